#include "analysis/GainEnvelope.h"

#include <algorithm>
#include <cmath>

#include "analysis/Response.h"
#include "analysis/Statistics.h"
#include "numeric/Real.h"

namespace velmora::analysis {

namespace {

constexpr std::size_t ProgressEvery = 1 << 10;

}  // namespace

GainEnvelope ComputeGainEnvelope(FilterForm form, const FilterParts& nominal, const Tolerances& tol,
                                 const OpAmp& opamp, double f1, double f2, int points, std::size_t samples,
                                 std::uint64_t seed, const RunControl& control) {
    RandomStream random(seed);
    const auto width = static_cast<std::size_t>(points);
    std::vector<double> gains;  // row by row: one sample's gains at every frequency
    std::vector<double> frequencies;
    GainEnvelope result;
    for (std::size_t i = 0; i < samples; ++i) {
        if (i % ProgressEvery == 0 && i > 0) {
            if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
                result.cancelled = true;
                break;
            }
            if (control.progress) control.progress(i, samples);
        }
        const FilterParts parts = DrawSample(random, form, nominal, tol);
        ++result.samples;
        try {
            const std::vector<SweepPoint> sweep = Sweep(form, parts, opamp, f1, f2, points);
            if (!std::all_of(sweep.begin(), sweep.end(), [](const SweepPoint& p) { return std::isfinite(p.gain_db); })) {
                ++result.faulted;
                continue;
            }
            if (frequencies.empty()) {
                for (const SweepPoint& p : sweep) frequencies.push_back(p.f_hz);
            }
            for (const SweepPoint& p : sweep) gains.push_back(p.gain_db);
        } catch (const ArithmeticFault&) {
            ++result.faulted;
        }
    }
    if (control.progress && !result.cancelled) control.progress(result.samples, samples);
    const std::size_t rows = gains.size() / width;
    if (rows == 0) return result;
    std::vector<double> column(rows);
    for (std::size_t j = 0; j < width; ++j) {
        for (std::size_t r = 0; r < rows; ++r) column[r] = gains[r * width + j];
        std::sort(column.begin(), column.end());
        result.points.push_back({frequencies[j], column.front(), Percentile(column, 2.5), Percentile(column, 97.5),
                                 column.back()});
    }
    return result;
}

}  // namespace velmora::analysis
