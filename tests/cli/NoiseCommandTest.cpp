// velmora-cli noise through RunCaptured: its numbers are the noise library's for the parts,
// op-amp and sources given, its JSON has exactly the documented keys, and every bad input is
// a usage error naming the option, a diverging band a fault with the reason.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/noise/BandNoise.h"
#include "analysis/noise/NoiseSweep.h"
#include "analysis/noise/NoiseSweepCsv.h"
#include "cli/CapturedRun.h"
#include "filter/FilterParts.h"

namespace velmora::cli {
namespace {

using analysis::FrequencyBand;
using analysis::NoiseSources;
using analysis::OpAmp;
// Keys in the order written, so that the order is checked too.
using json = nlohmann::ordered_json;

// The low-pass form takes R1 to R3 with C1 and C2. The high-pass list leads with --hpf, adds C3
// and has no R3.
const std::vector<std::string> LowPassParts = {"--r1", "13k", "--r2", "13k", "--r3", "18k", "--c1", "33n", "--c2", "3.3n"};
const std::vector<std::string> HighPassParts = {"--hpf", "--c1", "10n", "--c2", "10n", "--c3", "10n", "--r1", "5.1k", "--r2", "51k"};

// Builds "noise PARTS REST", so each test varies only the options after the parts.
std::vector<std::string> Noise(const std::vector<std::string>& parts, const std::vector<std::string>& rest) {
    std::vector<std::string> args = {"noise"};
    args.insert(args.end(), parts.begin(), parts.end());
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
}

// Fails the test unless the run exits Ok with an empty standard error. The standard output is then
// parsed, and parse throws if it is not JSON.
json RunJson(const std::vector<std::string>& args) {
    const CapturedRun run = RunCaptured(args);
    EXPECT_EQ(run.code, ExitCode::Ok) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    return json::parse(run.out);
}

// The parts as the command read them, from its JSON (null for the one the form lacks).
FilterParts PartsOf(const json& j) {
    // A part the form lacks is null in the JSON and becomes 0.0 in the FilterParts handed to the
    // library.
    const auto value = [&](const char* name) { return j["parts"][name].is_null() ? 0.0 : j["parts"][name].get<double>(); };
    return {value("R1"), value("R2"), value("R3"), value("C1"), value("C2"), value("C3")};
}

// The tolerance scales with |expected|: an expected 100 with the default 1e-12 allows 1e-10, and
// an expected 0 allows no error.
void ExpectClose(double actual, double expected, double relative = 1e-12) {
    EXPECT_NEAR(actual, expected, relative * std::abs(expected)) << actual << " against " << expected;
}

std::vector<std::string> Keys(const json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST(NoiseCommand, JsonHasExactlyTheDocumentedKeys) {
    // --en is given and --gbw, --a0, --fce and --fci are not, which is why opamp's gbw, a0, fce
    // and fci must be null below.
    const json j = RunJson(Noise(LowPassParts, {"--en", "10n", "--points", "3", "--json"}));
    using Names = std::vector<std::string>;
    EXPECT_EQ(Keys(j), (Names{"form", "parts", "opamp", "temperature_k", "band", "output_rms_v", "input_rms_v", "sources", "sweep"}));
    EXPECT_EQ(Keys(j["opamp"]), (Names{"gbw", "a0", "en", "in", "fce", "fci"}));
    EXPECT_EQ(Keys(j["band"]), (Names{"from", "to"}));
    EXPECT_EQ(Keys(j["sweep"]), (Names{"f_hz", "output_density", "input_density", "per_source"}));
    // The low-pass form has five contributors, its three resistors and the op-amp's en and in.
    // per_source and sources must both list them in this order.
    EXPECT_EQ(Keys(j["sweep"]["per_source"]), (Names{"R1", "R2", "R3", "en", "in"}));
    Names sources;
    for (const json& s : j["sources"]) {
        EXPECT_EQ(Keys(s), (Names{"name", "rms_v", "share"}));
        sources.push_back(s["name"]);
    }
    EXPECT_EQ(sources, (Names{"R1", "R2", "R3", "en", "in"}));
    EXPECT_EQ(j["form"], "LPF");
    EXPECT_TRUE(j["opamp"]["gbw"].is_null() && j["opamp"]["a0"].is_null());
    EXPECT_TRUE(j["opamp"]["fce"].is_null() && j["opamp"]["fci"].is_null());  // no corners given

    const json h = RunJson(Noise(HighPassParts, {"--points", "2", "--json"}));
    // The high-pass parts have no R3, so R3 drops out of per_source and parts.R3 is null.
    EXPECT_EQ(Keys(h["sweep"]["per_source"]), (Names{"R1", "R2", "en", "in"}));
    EXPECT_TRUE(h["parts"]["R3"].is_null());
}

// Each figure is the library's for the same parts, op-amp, sources and band; the default band
// is the sweep, two decades either side of fo.
struct LibraryCase {
    std::string name;
    // form picks which typed parts list the case runs with, LowPassParts or HighPassParts.
    FilterForm form;
    std::vector<std::string> args;
    // opamp and sources are what the case's typed options should amount to. For example, --en 10n
    // is 10e-9, and --temp 85 is 273.15 + 85 kelvin.
    OpAmp opamp;
    NoiseSources sources;
};
void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }

class MatchesTheLibrary : public testing::TestWithParam<LibraryCase> {};

TEST_P(MatchesTheLibrary, InTheJsonAndTheCsv) {
    const LibraryCase& c = GetParam();
    const bool lpf = c.form == FilterForm::LowPass;
    const std::vector<std::string>& typed = lpf ? LowPassParts : HighPassParts;
    std::vector<std::string> rest = c.args;
    // Seven points keep the arrays small while still comparing interior frequencies. rest is
    // reused for the CSV run, so both runs describe one sweep.
    rest.insert(rest.end(), {"--points", "7"});

    // The lambda copies rest before adding --json, leaving rest free of it for the CSV run.
    const json j = RunJson(Noise(typed, [&] { auto a = rest; a.push_back("--json"); return a; }()));
    const FilterParts parts = PartsOf(j);
    // fo comes from the parts as the command read them, so both sides use the same doubles.
    // Without --band, --from or --to, the band is fo/100 to fo*100: fo = 1 kHz gives 10 Hz to 100
    // kHz.
    const double fo = NaturalFrequency(c.form, parts);
    ExpectClose(j["band"]["from"], fo / 100);
    ExpectClose(j["band"]["to"], fo * 100);
    const FrequencyBand band{j["band"]["from"], j["band"]["to"]};
    // std::get throws if IntegrateNoise returns its other alternative, so a band that diverges
    // fails this test.
    const auto expected = std::get<analysis::BandNoise>(analysis::IntegrateNoise(c.form, parts, c.opamp, c.sources, band));
    // The doubles are compared exactly: the printed JSON must read back to the library's very
    // value.
    EXPECT_EQ(j["output_rms_v"].get<double>(), expected.output_rms_v);
    EXPECT_EQ(j["input_rms_v"].get<double>(), std::get<double>(expected.input_rms_v));
    const auto contributors = analysis::NoiseContributors(c.form);
    for (std::size_t k = 0; k < contributors.size(); ++k) {
        // The JSON lists sources in the form's contributor order k, while the library's arrays are
        // indexed by ContributorIndex; this maps one to the other.
        const std::size_t i = analysis::ContributorIndex(contributors[k]);
        EXPECT_EQ(j["sources"][k]["rms_v"].get<double>(), expected.rms_v[i]);
        EXPECT_EQ(j["sources"][k]["share"].get<double>(), expected.share[i]);
    }
    // Only the kelvin temperature is compared within a tolerance, since it is the Celsius value
    // plus 273.15.
    ExpectClose(j["temperature_k"], c.sources.temperature);
    EXPECT_EQ(j["opamp"]["en"].get<double>(), c.sources.en);
    EXPECT_EQ(j["opamp"]["in"].get<double>(), c.sources.in);

    const analysis::NoiseSweep sweep =
        analysis::SweepNoise(c.form, parts, c.opamp, c.sources, j["sweep"]["f_hz"].front(), j["sweep"]["f_hz"].back(), 7);
    EXPECT_EQ(j["sweep"]["f_hz"].get<std::vector<double>>(), sweep.f_hz);
    EXPECT_EQ(j["sweep"]["output_density"].get<std::vector<double>>(), sweep.output);
    EXPECT_EQ(j["sweep"]["input_density"].get<std::vector<double>>(), sweep.input);
    for (const auto contributor : contributors) {
        const std::string name(analysis::NoiseContributorName(contributor));
        EXPECT_EQ(j["sweep"]["per_source"][name].get<std::vector<double>>(), sweep.perSource[analysis::ContributorIndex(contributor)]);
    }

    rest.push_back("--csv");
    const CapturedRun csv = RunCaptured(Noise(typed, rest));
    EXPECT_EQ(csv.code, ExitCode::Ok);
    // The CSV output must equal the library's CSV text for the same sweep, character for
    // character.
    EXPECT_EQ(csv.out, analysis::NoiseSweepCsv(c.form, sweep));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MatchesTheLibrary,
    testing::Values(
        LibraryCase{"LowPassResistorsAlone", FilterForm::LowPass, {}, OpAmp::Ideal(), {}},
        LibraryCase{"LowPassEveryOption", FilterForm::LowPass,
                    {"--en", "10n", "--in", "2p", "--fce", "100", "--fci", "1k", "--temp", "85", "--gbw", "1M", "--a0", "200k"},
                    OpAmp::SinglePole(1e6, 2e5), {10e-9, 2e-12, 100, 1e3, 273.15 + 85}},
        LibraryCase{"HighPassColdFastOpAmp", FilterForm::HighPass, {"--en", "4n", "--in", "1p", "--temp", "-40", "--gbw", "10M"},
                    OpAmp::SinglePole(10e6), {4e-9, 1e-12, 0, 0, 273.15 - 40}}),
    [](const auto& info) { return info.param.name; });

TEST(NoiseCommand, FromAndToMoveTheSweepAndTheBandButTheBandCanBeItsOwn) {
    // With --from and --to alone the band follows the sweep, and 2 points give exactly its ends,
    // 100 and 2000.
    const json swept = RunJson(Noise(LowPassParts, {"--from", "100", "--to", "2k", "--points", "2", "--json"}));
    EXPECT_EQ(swept["band"], json::parse(R"({"from":100,"to":2000})"));
    EXPECT_EQ(swept["sweep"]["f_hz"].get<std::vector<double>>(), (std::vector<double>{100, 2000}));

    // The spaced --band 20 20k and the joined --band=20 20k must read alike, even after --json.
    // The band then differs from the sweep, which stays 100 to 2000.
    for (const std::vector<std::string>& band : {std::vector<std::string>{"--band", "20", "20k"}, {"--band=20", "20k"}}) {
        const json banded = RunJson(Noise(LowPassParts, [&] {
            std::vector<std::string> a = {"--from", "100", "--to", "2k", "--points", "2", "--json"};
            a.insert(a.end(), band.begin(), band.end());
            return a;
        }()));
        EXPECT_EQ(banded["band"], json::parse(R"({"from":20,"to":20000})"));
        EXPECT_EQ(banded["sweep"]["f_hz"].get<std::vector<double>>(), (std::vector<double>{100, 2000}));
        const auto expected = std::get<analysis::BandNoise>(
            analysis::IntegrateNoise(FilterForm::LowPass, PartsOf(banded), OpAmp::Ideal(), {}, FrequencyBand{20, 20e3}));
        EXPECT_EQ(banded["output_rms_v"].get<double>(), expected.output_rms_v);
    }
}

// A low-pass band to ∞: the output converges (finite GBW) while the input-referred noise,
// the output over a falling |H|, does not; the input RMS is null with the reason in words.
TEST(NoiseCommand, InputReferredNoiseThatDivergesIsNullAndExplained) {
    // Both the word inf and the ∞ sign are read as an infinite upper end.
    for (const char* infinity : {"inf", "∞"}) {
        const json j = RunJson(Noise(LowPassParts, {"--en", "4n", "--gbw", "1M", "--band", "0", infinity, "--points", "2", "--json"}));
        EXPECT_TRUE(j["input_rms_v"].is_null());
        // The infinite upper end is written as null.
        EXPECT_TRUE(j["band"]["to"].is_null());
        EXPECT_EQ(j["band"]["from"].get<double>(), 0);
        const auto expected = std::get<analysis::BandNoise>(analysis::IntegrateNoise(
            FilterForm::LowPass, PartsOf(j), OpAmp::SinglePole(1e6), {4e-9}, FrequencyBand{0, std::numeric_limits<double>::infinity()}));
        EXPECT_EQ(j["output_rms_v"].get<double>(), expected.output_rms_v);
    }
    // Without --json the summary shows the band as ∞ and explains the divergence in words. It
    // still exits Ok, since the output RMS is finite.
    const CapturedRun summary = RunCaptured(Noise(LowPassParts, {"--en", "4n", "--gbw", "1M", "--band", "0", "inf"}));
    EXPECT_EQ(summary.code, ExitCode::Ok);
    EXPECT_NE(summary.out.find("band          0 Hz to ∞ Hz\n"), std::string::npos) << summary.out;
    EXPECT_NE(summary.out.find("input RMS     diverges: the input-referred noise of R1 falls no faster than 1/f towards ∞ Hz"),
              std::string::npos)
        << summary.out;

    // Starting the high-pass band at 0 Hz makes the input RMS diverge, while the output RMS stays
    // finite and positive.
    const json h = RunJson(Noise(HighPassParts, {"--band", "0", "10k", "--points", "2", "--json"}));
    EXPECT_TRUE(h["input_rms_v"].is_null());  // |H| of the high-pass falls towards 0 Hz
    EXPECT_GT(h["output_rms_v"].get<double>(), 0);
}

// The resistors' noise power is proportional to the temperature in kelvin.
TEST(NoiseCommand, TemperatureIsInDegreesCelsius) {
    const json warm = RunJson(Noise(LowPassParts, {"--temp", "100", "--points", "2", "--json"}));
    // -173.15 °C is 100 K and 100 °C is 373.15 K.
    const json cold = RunJson(Noise(LowPassParts, {"--temp", "-173.15", "--points", "2", "--json"}));
    ExpectClose(warm["temperature_k"], 373.15);
    ExpectClose(cold["temperature_k"], 100);
    const double ratio = warm["output_rms_v"].get<double>() / cold["output_rms_v"].get<double>();
    // Power goes as temperature, so the RMS ratio squared must be 373.15 / 100 = 3.7315. The
    // looser 1e-9 allows for rounding through the square root and the division.
    ExpectClose(ratio * ratio, 3.7315, 1e-9);
}

TEST(NoiseCommand, SummaryListsTheFormsSourcesWithTheirShares) {
    // The high-pass form with --fce 10: the en line shows its corner, the in line, with no --fci,
    // shows none, and R3 appears nowhere.
    const CapturedRun run = RunCaptured(Noise(HighPassParts, {"--en", "4n", "--in", "1p", "--fce", "10"}));
    ASSERT_EQ(run.code, ExitCode::Ok) << run.err;
    EXPECT_NE(run.out.find("en            4e-09 V/sqrt(Hz), 1/f corner 10 Hz\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("in            1e-12 A/sqrt(Hz)\n"), std::string::npos) << run.out;
    // The header row must be followed directly by the first source row, which starts with R1.
    EXPECT_NE(run.out.find("source        RMS (V)       share\nR1 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("R3"), std::string::npos) << run.out;
}

struct BadInput {
    std::string name;
    std::vector<std::string> args;
    ExitCode end;
    std::string message;  // the whole first line for usage errors, a part of it otherwise
};
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class Rejects : public testing::TestWithParam<BadInput> {};

TEST_P(Rejects, WithAMessageNamingTheProblem) {
    const BadInput& c = GetParam();
    const CapturedRun run = RunCaptured(c.args);
    EXPECT_EQ(run.code, c.end);
    EXPECT_TRUE(run.out.empty()) << run.out;
    // Strips the 13-character program prefix from the first line of standard error.
    std::string message = run.err.substr(0, run.err.find('\n'));
    if (message.starts_with("velmora-cli: ")) message.erase(0, 13);
    // Usage errors must match the whole line. Warnings and faults only need to contain the
    // expected text, since their messages carry further detail.
    if (c.end == ExitCode::Usage) {
        EXPECT_EQ(message, c.message);
    } else {
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// The -273.15 bound is exclusive, so that value itself is refused. --json after one band value is
// not taken as F2, and inf as F1 cannot be read. Only the last four cases expect a non-usage exit.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Rejects,
    testing::Values(
        BadInput{"TextAfterEn", Noise(LowPassParts, {"--en", "13 x"}), ExitCode::Usage, "--en: cannot read \"13 x\""},
        BadInput{"UnitAfterIn", Noise(LowPassParts, {"--in", "1pA"}), ExitCode::Usage, "--in: cannot read \"1pA\""},
        BadInput{"TextAfterCorner", Noise(LowPassParts, {"--fce", "10Hz"}), ExitCode::Usage, "--fce: cannot read \"10Hz\""},
        BadInput{"TextAfterTemperature", Noise(LowPassParts, {"--temp", "25C"}), ExitCode::Usage, "--temp: cannot read \"25C\""},
        BadInput{"TextAfterPart", Noise({"--r1", "13k ohm", "--r2", "1k", "--r3", "1k", "--c1", "1n", "--c2", "1n"}, {}),
                 ExitCode::Usage, "--r1: cannot read \"13k ohm\""},
        BadInput{"TextAfterGbw", Noise(LowPassParts, {"--gbw", "1MHz"}), ExitCode::Usage, "--gbw: cannot read \"1MHz\""},
        BadInput{"TextAfterFrom", Noise(LowPassParts, {"--from", "10 x"}), ExitCode::Usage, "--from: cannot read \"10 x\""},
        BadInput{"TextAfterBand", Noise(LowPassParts, {"--band", "10", "20k x"}), ExitCode::Usage, "--band: cannot read \"20k x\""},
        BadInput{"NegativeEn", Noise(LowPassParts, {"--en", "-1n"}), ExitCode::Usage, "--en must not be negative"},
        BadInput{"NegativeCorner", Noise(LowPassParts, {"--fci", "-1"}), ExitCode::Usage, "--fci must not be negative"},
        BadInput{"BelowAbsoluteZero", Noise(LowPassParts, {"--temp", "-273.15"}), ExitCode::Usage,
                 "--temp must be above -273.15 (degrees C)"},
        BadInput{"BandOneValue", Noise(LowPassParts, {"--band", "10"}), ExitCode::Usage, "--band needs two values"},
        BadInput{"BandSecondValueForgotten", Noise(LowPassParts, {"--band", "10", "--json"}), ExitCode::Usage,
                 "--band needs two values"},
        BadInput{"BandFalling", Noise(LowPassParts, {"--band", "20k", "20"}), ExitCode::Usage, "--band: F1 must be below F2"},
        BadInput{"BandNegative", Noise(LowPassParts, {"--band", "-1", "20"}), ExitCode::Usage, "--band: F1 must not be negative"},
        BadInput{"BandFromInfinity", Noise(LowPassParts, {"--band", "inf", "inf"}), ExitCode::Usage, "--band: cannot read \"inf\""},
        BadInput{"CsvAndJson", Noise(LowPassParts, {"--json", "--csv"}), ExitCode::Usage, "--csv and --json exclude each other"},
        BadInput{"PointsOutOfRange", Noise(LowPassParts, {"--points", "100001"}), ExitCode::Usage,
                 "--points must be a whole number from 2 to 100000"},
        BadInput{"PartOfTheOtherForm", Noise(LowPassParts, {"--c3", "1n"}), ExitCode::Usage, "--c3 is not part of the low-pass form"},
        BadInput{"DesignWarning", {"noise", "--design", "--q", "abc"}, ExitCode::Warning, "Q"},
        BadInput{"OutputDivergesAtInfinity", Noise(LowPassParts, {"--en", "1n", "--band", "0", "inf"}), ExitCode::Fault,
                 "no finite RMS over the band: the output noise of en falls no faster than 1/f towards ∞ Hz: end the band "
                 "at a finite frequency, or give the op-amp's --gbw"},
        BadInput{"OutputDivergesAtZeroHertz", Noise(LowPassParts, {"--in", "1p", "--fci", "10", "--band", "0", "1k"}),
                 ExitCode::Fault,
                 "no finite RMS over the band: the output noise of in rises at least as fast as 1/f towards 0 Hz (its 1/f "
                 "corner): start the band above 0 Hz"},
        BadInput{"SourceBeyondTheDoubleRange", Noise(LowPassParts, {"--en", "1e200"}), ExitCode::Fault, "Floating point"}),
    [](const auto& info) { return info.param.name; });

TEST(NoiseCommand, HelpAndTheCommandList) {
    const CapturedRun help = RunCaptured({"noise", "--help"});
    EXPECT_EQ(help.code, ExitCode::Ok);
    // The spacing after noise in the synopsis and in the command list is part of the expected
    // text, so a change in column width fails here.
    EXPECT_TRUE(help.out.starts_with("Usage:\n  velmora-cli noise    [--lpf|--hpf] PARTS")) << help.out;
    EXPECT_NE(help.out.find("--band F1 F2"), std::string::npos);
    const CapturedRun list = RunCaptured({"--help"});
    // The leading newline anchors noise at the start of a line in the command list.
    EXPECT_NE(list.out.find("\n  noise      "), std::string::npos) << list.out;
}

}  // namespace
}  // namespace velmora::cli
