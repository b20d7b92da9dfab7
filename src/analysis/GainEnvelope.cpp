/*
 * Builds a Monte Carlo gain envelope. Each sample's parts are swept, and the gains are stored row
 * by row. EnvelopeOf then takes each frequency's column across all rows and gives its minimum, 2.5
 * and 97.5 percentiles, and maximum. Cancellation during the run or the summary leaves no points.
 */
#include "analysis/GainEnvelope.h"

#include <algorithm>
#include <cmath>

#include "analysis/Response.h"
#include "analysis/Statistics.h"
#include "numeric/Real.h"

namespace velmora::analysis {

GainEnvelope ComputeGainEnvelope(FilterForm form, const FilterParts& nominal, const Tolerances& tol,
                                 const OpAmp& opamp, double f1, double f2, int points, std::size_t samples,
                                 std::uint64_t seed, const RunControl& control) {
    std::vector<double> gains;  // row by row: one sample's gains at every frequency
    std::vector<double> frequencies;
    const SampleCount count =
        RunSamples(form, nominal, tol, samples, seed, control, EnvelopeCheckEvery, [&](const FilterParts& parts) {
            const std::vector<SweepPoint> sweep = Sweep(form, parts, opamp, f1, f2, points);
            // A sample with any non-finite gain returns false before storing anything, so every
            // stored row has the full width.
            if (!std::all_of(sweep.begin(), sweep.end(), [](const SweepPoint& p) { return std::isfinite(p.gain_db); })) {
                return false;
            }
            // The frequencies come from the first accepted sample; later rows are assumed to share
            // them.
            if (frequencies.empty()) {
                for (const SweepPoint& p : sweep) frequencies.push_back(p.f_hz);
            }
            for (const SweepPoint& p : sweep) gains.push_back(p.gain_db);
            return true;
        });
    GainEnvelope result;
    result.samples = count.samples;
    result.faulted = count.faulted;
    // After cancellation the points are never computed, and a cancellation seen afterwards still
    // clears them.
    if (!count.cancelled) result.points = EnvelopeOf(frequencies, gains, control);
    result.cancelled = count.cancelled || control.Cancelled();
    if (result.cancelled) result.points.clear();
    return result;
}

std::vector<EnvelopePoint> EnvelopeOf(const std::vector<double>& frequencies, const std::vector<double>& gains,
                                      const RunControl& control) {
    const std::size_t width = frequencies.size();
    // With no frequencies or no stored rows, the result is empty.
    const std::size_t rows = width == 0 ? 0 : gains.size() / width;
    std::vector<EnvelopePoint> points;
    if (rows == 0) return points;
    std::vector<double> column(rows);
    // The loop runs one step past the last column, so progress is reported once at completion and
    // cancellation is checked after the final column.
    for (std::size_t j = 0; j <= width; ++j) {
        control.Summarised(j, width);
        if (control.Cancelled()) return {};
        if (j == width) break;
        for (std::size_t r = 0; r < rows; ++r) column[r] = gains[r * width + j];
        std::sort(column.begin(), column.end());
        // The column is sorted, so its front and back are the minimum and maximum.
        points.push_back({frequencies[j], column.front(), Percentile(column, 2.5), Percentile(column, 97.5), column.back()});
    }
    return points;
}

}  // namespace velmora::analysis
