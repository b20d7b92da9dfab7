// Quality of the standard-value search against the design command over random requests:
// fo log-uniform 10 Hz … 100 kHz, Q 0.3 … 5, H 0.1 … 10, Zref log-uniform 1k … 100k.
// err = max(|fo/fo_req − 1|, |Q/Q_req − 1|, |H/H_req − 1|); prints median, p90 and max of
// err for the design command's parts and for the search's first result, and the p90 of the
// first result's larger fo or Q error.
// Usage: search_quality [requests per form, default 2000] [seed, default 1]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/RandomStream.h"
#include "analysis/Statistics.h"
#include "analysis/StandardValueSearch.h"
#include "filter/CalcState.h"
#include "filter/DesignFilter.h"

namespace {

using namespace velmora;
using namespace velmora::analysis;

double LogUniform(RandomStream& random, double lo, double hi) { return lo * std::pow(hi / lo, random.Uniform()); }

FilterParts Designed(const SearchRequest& r, std::int32_t er, std::int32_t ec) {
    TCalcState S{};
    const bool lpf = r.form == FilterForm::LowPass;
    S.IsLpf = lpf;
    S.Fo = r.fo;
    SetFirstStartingValue(S, r.zref);
    if (lpf) {
        SetLpfStartingValues(S);
    } else {
        SetHpfStartingValues(S);
    }
    DesignFilter(S, r.fo, r.Q, r.H, er, ec, lpf);
    return {S.R1.value(), S.R2.value(), lpf ? S.R3.value() : 0, S.C1.value(), S.C2.value(), lpf ? 0 : S.C3.value()};
}

struct Row {
    std::vector<double> design, search, searchFoQ;
};

void Print(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    std::printf(" | %6.2f %% | %6.2f %% | %6.2f %%", 100 * Percentile(v, 50), 100 * Percentile(v, 90), 100 * v.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::printf("| series | form | design median | p90 | max | search median | p90 | max | search fo/Q p90 |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& [er, ec] : {std::pair{24, 12}, std::pair{96, 24}, std::pair{24, 6}}) {
        SearchSpace space;
        space.er = er;
        space.ec = ec;
        const StandardValueSearch search(space);
        for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
            RandomStream random(seed);
            Row row;
            for (int i = 0; i < count; ++i) {
                SearchRequest r;
                r.form = form;
                r.fo = LogUniform(random, 10, 100e3);
                r.Q = 0.3 + 4.7 * random.Uniform();
                r.H = 0.1 + 9.9 * random.Uniform();
                r.zref = LogUniform(random, 1e3, 100e3);
                row.design.push_back(AssessParts(r, Designed(r, er, ec)).err);
                const SearchResult found = search.Find(r, 10);
                const SearchHit& best = found.hits.front();
                row.search.push_back(best.err);
                row.searchFoQ.push_back(std::max(best.errFo, best.errQ));
            }
            std::printf("| E%d/E%d | %s", er, ec, form == FilterForm::LowPass ? "LPF" : "HPF");
            Print(row.design);
            Print(row.search);
            std::sort(row.searchFoQ.begin(), row.searchFoQ.end());
            std::printf(" | %6.2f %% |\n", 100 * Percentile(row.searchFoQ, 90));
        }
    }
    return 0;
}
