#include "cli/ToleranceCommand.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Sensitivity.h"
#include "analysis/Tolerance.h"
#include "cli/AppendFormat.h"
#include "cli/JsonWriter.h"
#include "cli/ValueOptions.h"
#include "filter/FormParts.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

using analysis::Distribution;
using analysis::Tolerances;

constexpr std::string_view Synopsis =
    "  velmora-cli tolerance [--lpf|--hpf] PARTS [--tol-r P] [--tol-c P] [--dist uniform|normal]\n"
    "                        [--samples N] [--seed N] [--json]\n";

// A percentage of the help: 0.5 → "50".
std::string PercentText(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", 100 * fraction);
    return text;
}

std::string HelpText() {
    return "  PARTS: --r1 T --r2 T --r3 T --c1 T --c2 T (low-pass) or --c1 T --c2 T --c3 T --r1 T --r2 T\n"
           "         (high-pass), or --design with the design options (--fo T --q T --h T --zref T --er T --ec T)\n"
           "\n"
           "tolerance: sensitivities, the 2^5 corners and a Monte Carlo run of a set of parts. PARTS\n"
           "as for response: the form's five parts, or --design with the design options. Tolerances\n"
           "in percent (\"1\" or \"1%\" is +-1 %), each above 0 and at most " +
           PercentText(analysis::MaxTolerance) + ": R " + PercentText(Tolerances{}.r) + ", C " +
           PercentText(Tolerances{}.c) +
           " by default;\n"
           "--dist normal takes tol as 3 sigma; --samples 1 to " +
           std::to_string(analysis::MaxMonteCarloSamples) + " (" + std::to_string(analysis::DefaultMonteCarloSamples) +
           "); --seed 0 to\n"
           "2^64-1 (" +
           std::to_string(analysis::DefaultSeed) +
           "): the same seed gives the same numbers on every machine. --json writes one\n"
           "object with the parts, the tolerances, the nominal fo, Q and H, the sensitivities, the\n"
           "corners and the Monte Carlo statistics.\n";
}

std::vector<OptionSpec> ToleranceOptions() {
    std::vector<OptionSpec> options;
    for (const std::string_view flag : {"lpf", "hpf", "json", "design"}) options.push_back({flag, OptionKind::Flag});
    for (const std::string_view key : {"tol-r", "tol-c", "dist", "samples", "seed"}) {
        options.push_back({key, OptionKind::Value});
    }
    for (const Part part : AllParts) options.push_back({PartKey(part), OptionKind::Value});
    for (const std::string_view key : DesignKeys) options.push_back({key, OptionKind::Value});
    return options;
}

struct ToleranceRun {
    FilterForm form;
    FilterParts parts;
    Tolerances tol;
    std::uint64_t samples;
    std::uint64_t seed;
    bool json;
};

std::variant<ToleranceRun, CommandFailure> ReadRun(const Options& options) {
    ToleranceRun run{options.Form(), {}, {}, 0, 0, options.Flag("json")};
    const Checked tolR = Percent(options, "tol-r", 100 * Tolerances{}.r, 100 * analysis::MaxTolerance);
    const Checked tolC = Percent(options, "tol-c", 100 * Tolerances{}.c, 100 * analysis::MaxTolerance);
    for (const Checked* c : {&tolR, &tolC}) {
        if (const auto* failure = std::get_if<CommandFailure>(c)) return *failure;
    }
    run.tol.r = std::get<double>(tolR);
    run.tol.c = std::get<double>(tolC);
    if (options.Has("dist")) {
        const std::string dist = options.ValueOr("dist", "");
        if (dist == "uniform") {
            run.tol.dist = Distribution::Uniform;
        } else if (dist == "normal") {
            run.tol.dist = Distribution::Normal;
        } else {
            return UsageFailure("--dist \"" + dist + "\" must be uniform or normal");
        }
    }
    const auto samples = Count(options, "samples", analysis::DefaultMonteCarloSamples, 1, analysis::MaxMonteCarloSamples);
    if (const auto* failure = std::get_if<CommandFailure>(&samples)) return *failure;
    run.samples = std::get<std::uint64_t>(samples);
    const auto seed = Count(options, "seed", analysis::DefaultSeed, 0, UINT64_MAX);
    if (const auto* failure = std::get_if<CommandFailure>(&seed)) return *failure;
    run.seed = std::get<std::uint64_t>(seed);

    const auto parts = PartsFromOptions(options, run.form);
    if (const auto* failure = std::get_if<CommandFailure>(&parts)) return *failure;
    run.parts = std::get<FilterParts>(parts);
    return run;
}

struct Outcome {
    SecondOrder nominal;
    analysis::Sensitivities sensitivity;
    analysis::CornerResult corners;
    analysis::MonteCarloResult monteCarlo;
};

const analysis::Spread& SpreadOf(const analysis::MonteCarloResult& m, int q) { return q == 0 ? m.fo : q == 1 ? m.Q : m.H; }
const analysis::Extent& ExtentOf(const analysis::CornerResult& c, int q) { return q == 0 ? c.fo : q == 1 ? c.Q : c.H; }
const std::array<double, PartCount>& RowOf(const analysis::Sensitivities& s, int q) {
    return q == 0 ? s.fo : q == 1 ? s.Q : s.H;
}
double ValueOf(const SecondOrder& r, int q) { return q == 0 ? r.fo : q == 1 ? r.Q : r.H; }

constexpr const char* Quantities[] = {"fo", "Q", "H"};


std::string JsonText(const ToleranceRun& run, const Outcome& o) {
    std::string out;
    JsonWriter json(out, JsonWriter::Numbers::Decimal);
    json.BeginObject().Member("form", FormName(run.form)).Key("parts");
    WriteParts(json, run.form, run.parts);
    json.Member("tol_r", run.tol.r)
        .Member("tol_c", run.tol.c)
        .Member("dist", run.tol.dist == Distribution::Uniform ? "uniform" : "normal")
        .Member("samples", run.samples)
        .Member("seed", run.seed);
    json.Key("nominal").BeginObject().Member("fo", o.nominal.fo).Member("Q", o.nominal.Q).Member("H", o.nominal.H).EndObject();
    json.Key("sensitivity").BeginObject();
    for (int q = 0; q < 3; ++q) {
        json.Key(Quantities[q]).BeginObject();
        for (const Part p : FormParts(run.form)) json.Member(PartName(p), RowOf(o.sensitivity, q)[static_cast<std::size_t>(p)]);
        json.EndObject();
    }
    json.EndObject();
    json.Key("corners").BeginObject();
    for (int q = 0; q < 3; ++q) {
        const analysis::Extent& e = ExtentOf(o.corners, q);
        json.Key(Quantities[q]).BeginObject().Member("min", e.min).Member("max", e.max).EndObject();
    }
    json.Member("faulted", o.corners.faulted).EndObject();
    json.Key("monte_carlo").BeginObject();
    for (int q = 0; q < 3; ++q) {
        const analysis::Spread& s = SpreadOf(o.monteCarlo, q);
        json.Key(Quantities[q])
            .BeginObject()
            .Member("mean", s.mean)
            .Member("std", s.std)
            .Member("min", s.min)
            .Member("p0.135", s.p0_135)
            .Member("p2.5", s.p2_5)
            .Member("p50", s.p50)
            .Member("p97.5", s.p97_5)
            .Member("p99.865", s.p99_865)
            .Member("max", s.max)
            .EndObject();
    }
    json.Member("faulted", o.monteCarlo.faulted).EndObject().EndObject();
    out.push_back('\n');
    return out;
}

std::string TableText(const ToleranceRun& run, const Outcome& o) {
    std::string out;
    AppendFormat(out, "%s", run.form == FilterForm::LowPass ? "Low-pass:" : "High-pass:");
    for (const Part p : FormParts(run.form)) {
        AppendFormat(out, " %s %.6g", PartName(p).data(), ValueOf(run.parts, p));
    }
    AppendFormat(out, "\nTolerances: R ±%g %%, C ±%g %%, %s; %llu samples, seed %llu\n\n", run.tol.r * 100, run.tol.c * 100,
                 run.tol.dist == Distribution::Uniform ? "uniform" : "normal (tol = 3 sigma)",
                 static_cast<unsigned long long>(run.samples), static_cast<unsigned long long>(run.seed));
    AppendFormat(out, "%-14s %14s %14s %14s\n", "", "fo (Hz)", "Q", "H");
    auto row = [&](const char* label, auto pick) {
        AppendFormat(out, "%-14s %14.6g %14.6g %14.6g\n", label, pick(0), pick(1), pick(2));
    };
    row("nominal", [&](int q) { return ValueOf(o.nominal, q); });
    AppendFormat(out, "sensitivity\n");
    for (const Part p : FormParts(run.form)) {
        const auto i = static_cast<std::size_t>(p);
        row((std::string("  ") + std::string(PartName(p))).c_str(), [&](int q) { return RowOf(o.sensitivity, q)[i]; });
    }
    AppendFormat(out, "corners (2^5)\n");
    row("  min", [&](int q) { return ExtentOf(o.corners, q).min; });
    row("  max", [&](int q) { return ExtentOf(o.corners, q).max; });
    AppendFormat(out, "Monte Carlo\n");
    row("  mean", [&](int q) { return SpreadOf(o.monteCarlo, q).mean; });
    row("  std", [&](int q) { return SpreadOf(o.monteCarlo, q).std; });
    row("  min", [&](int q) { return SpreadOf(o.monteCarlo, q).min; });
    row("  p0.135", [&](int q) { return SpreadOf(o.monteCarlo, q).p0_135; });
    row("  p2.5", [&](int q) { return SpreadOf(o.monteCarlo, q).p2_5; });
    row("  p50", [&](int q) { return SpreadOf(o.monteCarlo, q).p50; });
    row("  p97.5", [&](int q) { return SpreadOf(o.monteCarlo, q).p97_5; });
    row("  p99.865", [&](int q) { return SpreadOf(o.monteCarlo, q).p99_865; });
    row("  max", [&](int q) { return SpreadOf(o.monteCarlo, q).max; });
    if (o.corners.faulted > 0 || o.monteCarlo.faulted > 0) {
        AppendFormat(out, "left out after an arithmetic fault: %d corners, %llu samples\n", o.corners.faulted,
                     static_cast<unsigned long long>(o.monteCarlo.faulted));
    }
    return out;
}

// Why a statistic the command would write is not a number: every corner or every sample
// faulted, or the statistic lies beyond the double range. None when all are finite.
std::optional<std::string> NotFinite(const Outcome& o) {
    for (int q = 0; q < 3; ++q) {
        const std::string quantity = Quantities[q];
        const analysis::Extent& e = ExtentOf(o.corners, q);
        if (std::isnan(e.min) || std::isnan(e.max)) return "no corner gives " + quantity + ": every one of them faulted";
        const analysis::Spread& m = SpreadOf(o.monteCarlo, q);
        const double statistics[] = {m.mean, m.std, m.min, m.p0_135, m.p2_5, m.p50, m.p97_5, m.p99_865, m.max};
        for (const double v : statistics) {
            if (std::isnan(v)) return "no sample gives " + quantity + ": every one of them faulted";
        }
        for (const double v : {e.min, e.max, ValueOf(o.nominal, q), m.mean, m.std, m.min, m.max}) {
            if (!std::isfinite(v)) {
                return std::string(ArithmeticFault(FaultKind::Overflow).what()) + ": a statistic of " + quantity +
                       " lies beyond the double range";
            }
        }
        for (const Part p : AllParts) {
            if (!std::isfinite(RowOf(o.sensitivity, q)[static_cast<std::size_t>(p)])) {
                return "the sensitivity of " + quantity + " to " + std::string(PartName(p)) + " is not a number";
            }
        }
    }
    return std::nullopt;
}

CommandResult Run(const Options& options, const Streams&) {
    const auto read = ReadRun(options);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) return {{}, *failure};
    const ToleranceRun& run = std::get<ToleranceRun>(read);
    Outcome o;
    try {
        o.nominal = AnalyseParts(run.form, run.parts);
        o.sensitivity = analysis::ComputeSensitivities(run.form, run.parts);
    } catch (const ArithmeticFault& fault) {
        return {{}, CommandFailure{ExitCode::Fault, fault.what()}};
    }
    o.corners = analysis::AnalyseCorners(run.form, run.parts, run.tol);
    o.monteCarlo = analysis::RunMonteCarlo(run.form, run.parts, run.tol, run.samples, run.seed);
    if (const auto why = NotFinite(o)) return {{}, CommandFailure{ExitCode::Fault, *why}};
    return {run.json ? JsonText(run, o) : TableText(run, o), {}};
}

}  // namespace

const Command& ToleranceCommand() {
    static const std::vector<OptionSpec> options = ToleranceOptions();
    static const std::string help = HelpText();
    static const Command command{"tolerance", "sensitivities, corners and a Monte Carlo spread of a set of parts",
                                 Synopsis, help, UsageGroup::ToleranceSearch, FailureVoice::Program, options, {},
                                 nullptr, Run};
    return command;
}

}  // namespace velmora::cli
