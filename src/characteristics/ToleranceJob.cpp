#include "characteristics/ToleranceJob.h"

#include <algorithm>

namespace velmora {

ToleranceOutcome RunToleranceJob(const ToleranceJob& job, const std::atomic<bool>& cancel,
                                 const std::function<void(TolerancePhase, double)>& progress) {
    const auto control = [&](TolerancePhase phase) {
        analysis::RunControl c;
        c.cancel = &cancel;
        c.progress = [&progress, phase](std::size_t done, std::size_t total) {
            progress(phase, static_cast<double>(done) / static_cast<double>(total));
        };
        return c;
    };
    const FilterForm form = job.shown.form;
    const FilterParts& parts = job.shown.parts;
    ToleranceOutcome outcome;
    outcome.corners = analysis::AnalyseCorners(form, parts, job.tol);
    outcome.monteCarlo = analysis::RunMonteCarlo(form, parts, job.tol, job.samples, ToleranceSeed,
                                                 control(TolerancePhase::MonteCarlo));
    outcome.cancelled = outcome.monteCarlo.cancelled || cancel.load();
    if (outcome.cancelled || job.points < 2) return outcome;
    outcome.envelope = analysis::ComputeGainEnvelope(form, parts, job.tol, job.opamp, job.from, job.to, job.points,
                                                     std::min(job.samples, MaxEnvelopeSamples), ToleranceSeed,
                                                     control(TolerancePhase::Envelope));
    outcome.cancelled = outcome.envelope.cancelled;
    return outcome;
}

}  // namespace velmora
