// Time and work of the standard-value search for the requests that once ran longest
// (WorstSearchRequests.h) and over random requests: per request the time of Find (top 10) as
// CPU time of the thread, so that other work on the machine does not count, its steps and
// whether it finished within its step budget. Random requests draw the form, both series
// from the seven, and fo, Q, H and Zref log-uniform from the ranges below (default: fo 1 …
// 1e6, Q 0.3 … 20, H 0.3 … 10, Zref 1k … 100k). Prints the percentiles and maximum of the
// time, the most steps, the count of incomplete searches and the five slowest requests.
// Usage: search_sweep [requests, default 2000] [seed, default 1] [fo lo hi Q lo hi H lo hi]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "WorstSearchRequests.h"
#include "analysis/RandomStream.h"
#include "analysis/Statistics.h"

namespace {

using namespace velmora;
using namespace velmora::analysis;

struct Timed {
    SearchSpace space;
    SearchRequest request;
    double seconds;
    SearchResult result;
};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

Timed Run(const SearchSpace& space, const SearchRequest& request) {
    const double start = CpuSeconds();
    SearchResult result = StandardValueSearch(space).Find(request, 10);
    return {space, request, CpuSeconds() - start, std::move(result)};
}

void PrintRow(const char* name, const Timed& t) {
    const SearchRequest& r = t.request;
    std::printf("| %s | %s E%d/E%d fo %g Q %g H %g Zref %g | %.3f s | %llu | %s | %s |\n", name,
                r.form == FilterForm::LowPass ? "LPF" : "HPF", t.space.er, t.space.ec, r.fo, r.Q, r.H, r.zref, t.seconds,
                static_cast<unsigned long long>(t.result.steps), t.result.complete ? "yes" : "no",
                t.result.hits.empty() ? "none" : std::to_string(100 * t.result.hits.front().err).append(" %").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::array<double, 6> ranges = {1, 1e6, 0.3, 20, 0.3, 10};
    for (int i = 0; i < 6 && 3 + i < argc; ++i) ranges[static_cast<std::size_t>(i)] = std::atof(argv[3 + i]);
    constexpr std::array<std::int32_t, 7> series = {3, 6, 12, 24, 48, 96, 192};

    std::printf("| request | | time | steps | complete | best |\n|---|---|---|---|---|---|\n");
    for (const NamedSearch& named : WorstSearchRequests) PrintRow(named.name, Run(named.space, named.request));

    RandomStream random(seed);
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, random.Uniform()); };
    const auto pick = [&] { return series[static_cast<std::size_t>(random.Uniform() * series.size())]; };
    std::vector<Timed> runs;
    for (int i = 0; i < count; ++i) {
        SearchSpace space;
        space.er = pick();
        space.ec = pick();
        SearchRequest r;
        r.form = random.Uniform() < 0.5 ? FilterForm::LowPass : FilterForm::HighPass;
        r.fo = logUniform(ranges[0], ranges[1]);
        r.Q = logUniform(ranges[2], ranges[3]);
        r.H = logUniform(ranges[4], ranges[5]);
        r.zref = logUniform(1e3, 100e3);
        runs.push_back(Run(space, r));
    }
    if (runs.empty()) return 0;
    std::vector<double> seconds;
    std::uint64_t mostSteps = 0;
    int incomplete = 0;
    for (const Timed& t : runs) {
        seconds.push_back(t.seconds);
        mostSteps = std::max(mostSteps, t.result.steps);
        incomplete += t.result.complete ? 0 : 1;
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("\n%d random requests (seed %llu, fo %g … %g, Q %g … %g, H %g … %g): time median %.2f ms, p90 %.2f ms, "
                "p99 %.2f ms, max %.1f ms; most steps %llu; incomplete %d\n",
                count, static_cast<unsigned long long>(seed), ranges[0], ranges[1], ranges[2], ranges[3], ranges[4],
                ranges[5], 1e3 * Percentile(seconds, 50), 1e3 * Percentile(seconds, 90), 1e3 * Percentile(seconds, 99),
                1e3 * seconds.back(), static_cast<unsigned long long>(mostSteps), incomplete);
    std::sort(runs.begin(), runs.end(), [](const Timed& a, const Timed& b) { return a.seconds > b.seconds; });
    std::printf("\n| slowest | | time | steps | complete | best |\n|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(5, runs.size()); ++i) PrintRow(std::to_string(i + 1).c_str(), runs[i]);
    return 0;
}
