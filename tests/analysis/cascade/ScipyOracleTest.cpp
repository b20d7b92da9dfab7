// The approximations against scipy.signal, an independent computation of the same poles
// (tests/analysis/cascade/scipy_reference.py, run with Debian's python3 and python3-scipy):
// the normalised f0 and Q of every section of every type and order, and the chain's target
// response over its sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "OracleRun.h"
#include "analysis/cascade/Approximation.h"
#include "analysis/cascade/CascadeDesign.h"
#include "analysis/cascade/ChainAnalysis.h"

namespace velmora::cascade {
namespace {

using nlohmann::json;

constexpr double SectionTolerance = 1e-12;    // relative, f0 and Q
constexpr double ResponseToleranceDb = 1e-9;  // over the sweep

json CaseJson(const Approximation& a) {
    static const char* const types[] = {"butterworth", "bessel", "chebyshev", "linkwitz-riley"};
    static const char* const norms[] = {"mag", "delay", "phase"};
    return {{"type", types[static_cast<int>(a.type)]},
            {"order", a.order},
            {"ripple", a.rippleDb},
            {"norm", norms[static_cast<int>(a.besselNorm)]},
            {"cutoff", a.chebyshevCutoff == ChebyshevCutoff::RippleEdge ? "ripple" : "3db"}};
}

std::string CaseName(const Approximation& a) {
    std::string name = TypeName(a.type) + std::string(" order ") + std::to_string(a.order);
    if (a.type == ApproximationType::Bessel) {
        static const char* const norms[] = {" mag", " delay", " phase"};
        name += norms[static_cast<int>(a.besselNorm)];
    }
    if (a.type == ApproximationType::Chebyshev) {
        name += " ripple " + std::to_string(a.rippleDb) +
                (a.chebyshevCutoff == ChebyshevCutoff::RippleEdge ? " edge" : " 3db");
    }
    return name;
}

// Every type and order offered; Bessel in its three normalisations, Chebyshev over the
// ripple range with both meanings of fc.
std::vector<Approximation> EveryApproximation() {
    std::vector<Approximation> cases;
    for (int order = MinOrder; order <= MaxOrder; ++order) {
        cases.push_back({ApproximationType::Butterworth, order});
        for (const BesselNorm norm : {BesselNorm::Magnitude, BesselNorm::Delay, BesselNorm::Phase}) {
            cases.push_back({ApproximationType::Bessel, order, 0, norm});
        }
        for (const double ripple : {0.01, 0.1, 0.5, 1.0, 2.0, 3.0}) {
            for (const ChebyshevCutoff cutoff : {ChebyshevCutoff::RippleEdge, ChebyshevCutoff::MinusThreeDb}) {
                cases.push_back({ApproximationType::Chebyshev, order, ripple, BesselNorm::Magnitude, cutoff});
            }
        }
        if (OffersOrder(ApproximationType::LinkwitzRiley, order)) cases.push_back({ApproximationType::LinkwitzRiley, order});
    }
    return cases;
}

// Chains of every type and order in both forms whose stages can all be built (a Chebyshev
// of high order and large ripple needs a Q over 20).
std::vector<CascadeRequest> EveryChain() {
    std::vector<CascadeRequest> requests;
    for (const FilterForm form : {FilterForm::LowPass, FilterForm::HighPass}) {
        for (const Approximation& a : EveryApproximation()) {
            if (a.type == ApproximationType::Bessel && a.besselNorm != BesselNorm::Magnitude && a.order % 3 != 0) continue;
            if (a.type == ApproximationType::Chebyshev && a.rippleDb != 0.5 && a.rippleDb != 1.0) continue;
            CascadeRequest r;
            r.form = form;
            r.approximation = a;
            r.fc = form == FilterForm::LowPass ? 1000 : 250;
            r.gain = 2.5;
            r.search = false;  // the target does not depend on the parts
            if (DesignCascade(r).problem) continue;
            requests.push_back(r);
        }
    }
    return requests;
}

class Scipy : public testing::Test {
protected:
    // One run of the script for every case of both tests.
    static void SetUpTestSuite() {
        approximations_ = EveryApproximation();
        chains_ = EveryChain();
        json request{{"sections", json::array()}, {"responses", json::array()}};
        for (const Approximation& a : approximations_) request["sections"].push_back(CaseJson(a));
        for (const CascadeRequest& r : chains_) {
            json c = CaseJson(r.approximation);
            c["form"] = r.form == FilterForm::LowPass ? "lowpass" : "highpass";
            c["fc"] = r.fc;
            std::vector<double> f;
            for (const ChainPoint& p : AnalyseChain(DesignCascade(r), analysis::OpAmp::Ideal(), DefaultSweep(r.fc)).sweep) {
                f.push_back(p.f_hz);
            }
            c["f_hz"] = f;
            request["responses"].push_back(c);
        }
        run_ = testing_support::RunWithInput("scipy", std::string("'") + SCIPY_PYTHON + "' -B '" + SCIPY_SCRIPT + "'",
                                             request.dump());
    }

    void SetUp() override {
        ASSERT_EQ(std::string(SCIPY_PYTHON).find("NOTFOUND"), std::string::npos)
            << "/usr/bin/python3 is not installed (Debian packages python3 and python3-scipy, scripts/install-deps)";
        ASSERT_EQ(run_.status, 0) << "scipy_reference.py failed: " << run_.err;
        answer_ = json::parse(run_.out);
    }

    static inline std::vector<Approximation> approximations_;
    static inline std::vector<CascadeRequest> chains_;
    static inline testing_support::RunResult run_;
    json answer_;
};

TEST_F(Scipy, GivesTheSameSectionsForEveryTypeAndOrder) {
    const json& sections = answer_["sections"];
    ASSERT_EQ(sections.size(), approximations_.size());
    double worst = 0;
    for (std::size_t i = 0; i < approximations_.size(); ++i) {
        const std::vector<Section> ours = NormalisedSections(approximations_[i]);
        const json& theirs = sections[i];
        SCOPED_TRACE(CaseName(approximations_[i]));
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t k = 0; k < ours.size(); ++k) {
            const double f0 = theirs[k][0].get<double>();
            EXPECT_NEAR(ours[k].f0 / f0, 1, SectionTolerance) << "section " << k;
            worst = std::max(worst, std::fabs(ours[k].f0 / f0 - 1));
            if (theirs[k][1].is_null()) {
                EXPECT_EQ(ours[k].kind, SectionKind::FirstOrder) << "section " << k;
            } else {
                const double Q = theirs[k][1].get<double>();
                EXPECT_EQ(ours[k].kind, SectionKind::SecondOrder) << "section " << k;
                EXPECT_NEAR(ours[k].Q / Q, 1, SectionTolerance) << "section " << k;
                worst = std::max(worst, std::fabs(ours[k].Q / Q - 1));
            }
        }
    }
    std::cout << "scipy agreement over " << approximations_.size() << " approximations: largest relative f0 or Q difference "
              << worst << "\n";
}

TEST_F(Scipy, GivesTheSameTargetResponseOverTheSweep) {
    const json& responses = answer_["responses"];
    ASSERT_EQ(responses.size(), chains_.size());
    double worst = 0;
    for (std::size_t i = 0; i < chains_.size(); ++i) {
        const CascadeRequest& r = chains_[i];
        SCOPED_TRACE(CaseName(r.approximation) + (r.form == FilterForm::LowPass ? " low-pass" : " high-pass"));
        const CascadeDesign design = DesignCascade(r);
        const std::vector<ChainPoint> sweep = AnalyseChain(design, analysis::OpAmp::Ideal(), DefaultSweep(r.fc)).sweep;
        ASSERT_EQ(sweep.size(), responses[i].size());
        const double gainDb = 20 * std::log10(r.gain);
        for (std::size_t k = 0; k < sweep.size(); ++k) {
            const double theirs = responses[i][k].get<double>();
            EXPECT_NEAR(sweep[k].target_gain_db - gainDb, theirs, ResponseToleranceDb) << "at " << sweep[k].f_hz << " Hz";
            worst = std::max(worst, std::fabs(sweep[k].target_gain_db - gainDb - theirs));
        }
    }
    std::cout << "scipy agreement over " << chains_.size() << " chains: largest target gain difference " << worst
              << " dB\n";
}

}  // namespace
}  // namespace velmora::cascade
