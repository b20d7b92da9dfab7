#include "chain/ChainJob.h"

#include <algorithm>

#include "analysis/cascade/SectionResponse.h"
#include "analysis/cascade/StageResponse.h"
#include "numeric/Real.h"

namespace velmora {

cascade::SweepRange ChainSweepRange(const cascade::CascadeDesign& design) {
    cascade::SweepRange range = cascade::DefaultSweep(design.fc);
    if (design.bands) {
        const cascade::BandLimits& spec = design.bands->bands;
        range.from = std::min({range.from, spec.fp / cascade::DefaultSweepSpan, spec.fs / cascade::DefaultSweepSpan});
        range.to = std::max({range.to, spec.fp * cascade::DefaultSweepSpan, spec.fs * cascade::DefaultSweepSpan});
    }
    return range;
}

ChainOutcome RunChainJob(const ChainJob& job) {
    ChainOutcome outcome;
    outcome.job = job;
    outcome.design = cascade::DesignCascade(job.request);
    if (outcome.design.problem) return outcome;
    try {
        outcome.circuits = cascade::DescribeChain(outcome.design);
        outcome.range = ChainSweepRange(outcome.design);
        outcome.analysis = cascade::AnalyseChain(outcome.design, job.opamp, outcome.range);
        const double fc = outcome.design.fc;
        const auto stages = cascade::ChainTransferFunctions(outcome.design.stages, job.opamp);
        if (fc >= outcome.range.from && fc <= outcome.range.to) {
            outcome.atFc = GainPoint{fc, cascade::ChainGainDb(stages, stages.size(), fc)};
        }
        outcome.passbandPeakDb = 20 * std::log10(outcome.design.gain) + cascade::PassbandPeakDb(outcome.design.approximation);
    } catch (const ArithmeticFault& fault) {
        outcome.fault = fault.what();
    }
    return outcome;
}

}  // namespace velmora
