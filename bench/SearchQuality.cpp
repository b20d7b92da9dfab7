// Quality of the standard-value search against the design command over random requests:
// fo log-uniform 10 Hz … 100 kHz, Q 0.3 … 5, H 0.1 … 10, Zref log-uniform 1k … 100k.
// err = max(|fo/fo_req − 1|, |Q/Q_req − 1|, |H/H_req − 1|); prints median, p90 and max of
// err for the design command's parts and for the search's first result, and the p90 of the
// first result's larger fo or Q error.
// Usage: search_quality [requests per form, default 2000] [seed, default 1]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RandomSearchRequest.h"
#include "analysis/Statistics.h"
#include "filter/DesignFilter.h"
#include "filter/FormParts.h"

namespace {

using namespace velmora;
using namespace velmora::analysis;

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
                const SearchRequest r = RandomSearchRequest(random, form);
                row.design.push_back(AssessParts(r, *DesignParts({r.form, r.fo, r.Q, r.H, r.zref, er, ec})).err);
                const SearchResult found = search.Find(r, 10);
                const SearchHit& best = found.hits.front();
                row.search.push_back(best.err);
                row.searchFoQ.push_back(std::max(best.errFo, best.errQ));
            }
            std::printf("| E%d/E%d | %s", er, ec, FormName(form).data());
            Print(row.design);
            Print(row.search);
            std::sort(row.searchFoQ.begin(), row.searchFoQ.end());
            std::printf(" | %6.2f %% |\n", 100 * Percentile(row.searchFoQ, 90));
        }
    }
    return 0;
}
