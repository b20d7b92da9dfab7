#include "cli/ToleranceCommand.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "analysis/PartIndex.h"
#include "analysis/Sensitivity.h"
#include "analysis/Tolerance.h"
#include "cli/AppendFormat.h"
#include "cli/ToleranceSearchOptions.h"
#include "numeric/Real.h"

namespace velmora::cli {

namespace {

using analysis::Distribution;
using analysis::Tolerances;
using Json = nlohmann::ordered_json;

constexpr std::uint64_t DefaultSamples = 100000;
constexpr std::uint64_t MaxSamples = 10000000;

struct ToleranceRun {
    FilterForm form;
    FilterParts parts;
    Tolerances tol;
    std::uint64_t samples;
    std::uint64_t seed;
    bool json;
};

std::variant<ToleranceRun, CommandFailure> ReadRun(const std::vector<std::string>& args) {
    std::set<std::string_view> valued = {"tol-r", "tol-c", "dist", "samples", "seed"};
    for (const auto key : PartOptions) valued.insert(key);
    for (const auto key : DesignOptions) valued.insert(key);
    const auto read = ReadOptions(args, {"lpf", "hpf", "json", "design"}, valued);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) return *failure;
    const OptionValues& options = std::get<OptionValues>(read);

    ToleranceRun run{FormOf(args), {}, {}, 0, 0, options.flags.count("json") != 0};
    const Checked tolR = Percent(options, "tol-r", 1, 50);
    const Checked tolC = Percent(options, "tol-c", 5, 50);
    for (const Checked* c : {&tolR, &tolC}) {
        if (const auto* failure = std::get_if<CommandFailure>(c)) return *failure;
    }
    run.tol.r = std::get<double>(tolR);
    run.tol.c = std::get<double>(tolC);
    if (options.Has("dist")) {
        const std::string& dist = options.values.at("dist");
        if (dist == "uniform") {
            run.tol.dist = Distribution::Uniform;
        } else if (dist == "normal") {
            run.tol.dist = Distribution::Normal;
        } else {
            return CommandFailure{ExitUsageStatus, "--dist \"" + dist + "\" must be uniform or normal"};
        }
    }
    const auto samples = Count(options, "samples", DefaultSamples, 1, MaxSamples);
    if (const auto* failure = std::get_if<CommandFailure>(&samples)) return *failure;
    run.samples = std::get<std::uint64_t>(samples);
    const auto seed = Count(options, "seed", 1, 0, UINT64_MAX);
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
const std::array<double, analysis::PartCount>& RowOf(const analysis::Sensitivities& s, int q) {
    return q == 0 ? s.fo : q == 1 ? s.Q : s.H;
}
double ValueOf(const SecondOrder& r, int q) { return q == 0 ? r.fo : q == 1 ? r.Q : r.H; }

constexpr const char* Quantities[] = {"fo", "Q", "H"};


std::string JsonText(const ToleranceRun& run, const Outcome& o) {
    Json json;
    json["form"] = FormName(run.form);
    json["parts"] = PartsJson(run.form, run.parts);
    json["tol_r"] = run.tol.r;
    json["tol_c"] = run.tol.c;
    json["dist"] = run.tol.dist == Distribution::Uniform ? "uniform" : "normal";
    json["samples"] = run.samples;
    json["seed"] = run.seed;
    json["nominal"] = {{"fo", o.nominal.fo}, {"Q", o.nominal.Q}, {"H", o.nominal.H}};
    Json sensitivity = Json::object();
    Json corners = Json::object();
    Json monteCarlo = Json::object();
    for (int q = 0; q < 3; ++q) {
        Json row = Json::object();
        for (const analysis::Part p : analysis::FormParts(run.form)) {
            row[std::string(analysis::PartName(p))] = RowOf(o.sensitivity, q)[static_cast<std::size_t>(p)];
        }
        sensitivity[Quantities[q]] = row;
        const analysis::Extent& e = ExtentOf(o.corners, q);
        corners[Quantities[q]] = {{"min", e.min}, {"max", e.max}};
        const analysis::Spread& s = SpreadOf(o.monteCarlo, q);
        monteCarlo[Quantities[q]] = {{"mean", s.mean},   {"std", s.std},       {"min", s.min},
                                     {"p0.135", s.p0_135}, {"p2.5", s.p2_5},   {"p50", s.p50},
                                     {"p97.5", s.p97_5}, {"p99.865", s.p99_865}, {"max", s.max}};
    }
    corners["faulted"] = o.corners.faulted;
    monteCarlo["faulted"] = o.monteCarlo.faulted;
    json["sensitivity"] = sensitivity;
    json["corners"] = corners;
    json["monte_carlo"] = monteCarlo;
    return json.dump() + "\n";
}

std::string TableText(const ToleranceRun& run, const Outcome& o) {
    std::string out;
    AppendFormat(out, "%s", run.form == FilterForm::LowPass ? "Low-pass:" : "High-pass:");
    for (const analysis::Part p : analysis::FormParts(run.form)) {
        AppendFormat(out, " %s %.6g", analysis::PartName(p).data(), analysis::PartValue(run.parts, p));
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
    for (const analysis::Part p : analysis::FormParts(run.form)) {
        const auto i = static_cast<std::size_t>(p);
        row((std::string("  ") + std::string(analysis::PartName(p))).c_str(), [&](int q) { return RowOf(o.sensitivity, q)[i]; });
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

}  // namespace

int RunToleranceCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const auto read = ReadRun(args);
    if (const auto* failure = std::get_if<CommandFailure>(&read)) {
        err = failure->message;
        return failure->status;
    }
    const ToleranceRun& run = std::get<ToleranceRun>(read);
    Outcome o;
    try {
        o.nominal = AnalyseParts(run.form, run.parts);
        o.sensitivity = analysis::ComputeSensitivities(run.form, run.parts);
    } catch (const ArithmeticFault& fault) {
        err = fault.what();
        return ExitFaultStatus;
    }
    o.corners = analysis::AnalyseCorners(run.form, run.parts, run.tol);
    o.monteCarlo = analysis::RunMonteCarlo(run.form, run.parts, run.tol, run.samples, run.seed);
    out = run.json ? JsonText(run, o) : TableText(run, o);
    return 0;
}

}  // namespace velmora::cli
