// Speed of the standard-value search: the top 10 for one request, averaged over a fixed mix
// of requests (fo log-uniform 10 Hz … 100 kHz, Q 0.3 … 5, H 0.1 … 10, Zref 1k … 100k, both
// forms). Targets on one core: 0.1 ms at E24/E12, 0.25 ms at E96/E24. Then each of the
// requests that once ran longest (WorstSearchRequests.h), with its steps: at most 1 s each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RandomSearchRequest.h"
#include "WorstSearchRequests.h"

namespace velmora::analysis {
namespace {

std::vector<SearchRequest> Requests(FilterForm form) {
    RandomStream random(2024);
    std::vector<SearchRequest> requests;
    for (int i = 0; i < 200; ++i) requests.push_back(RandomSearchRequest(random, form));
    return requests;
}

void BM_Search(benchmark::State& state, FilterForm form, std::int32_t er, std::int32_t ec) {
    SearchSpace space;
    space.er = er;
    space.ec = ec;
    const StandardValueSearch search(space);
    const std::vector<SearchRequest> requests = Requests(form);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(search.Find(requests[i], 10));
        i = (i + 1) % requests.size();
    }
}
BENCHMARK_CAPTURE(BM_Search, LowPassE24E12, FilterForm::LowPass, 24, 12)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, HighPassE24E12, FilterForm::HighPass, 24, 12)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, LowPassE96E24, FilterForm::LowPass, 96, 24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, HighPassE96E24, FilterForm::HighPass, 96, 24)->Unit(benchmark::kMicrosecond);

void BM_WorstRequest(benchmark::State& state, const NamedSearch& named) {
    const StandardValueSearch search(named.space);
    SearchResult result;
    for (auto _ : state) {
        result = search.Find(named.request, 10);
        benchmark::DoNotOptimize(result);
    }
    state.counters["steps"] = static_cast<double>(result.steps);
    state.counters["complete"] = result.complete ? 1 : 0;
}

const bool WorstRequestsRegistered = [] {
    for (const NamedSearch& named : WorstSearchRequests) {
        benchmark::RegisterBenchmark(("BM_WorstRequest/" + std::string(named.name)).c_str(), BM_WorstRequest, named)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace velmora::analysis
