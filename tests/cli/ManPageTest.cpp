// velmora-cli(1) against the command table: every command has its section under COMMANDS,
// which describes each option the command takes, names no option it lacks and shows the
// command in an example; the exit statuses are all listed. A command added to the table
// fails here, by name, until its page is written.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/CommandTable.h"
#include "cli/ExitCode.h"

namespace velmora::cli {
namespace {

// The page's lines with troff's escapes for minus signs, fonts and unbreakable spaces
// replaced by what they show.
std::vector<std::string> PageLines() {
    // VELMORA_CLI_MAN_PAGE is a macro holding the page's path. A missing file fails through EXPECT
    // but still yields an empty list, so the later checks report their own failures.
    std::ifstream file(VELMORA_CLI_MAN_PAGE);
    EXPECT_TRUE(file) << "cannot read " << VELMORA_CLI_MAN_PAGE;
    // \fB, \fI, \fR and \fP switch fonts and are dropped, \- becomes a plain hyphen and \~ a
    // space. Fonts go first, so \fB\-\-json\fR becomes --json and matches the option as typed.
    static const std::regex font(R"(\\f[BIRP])"), minus(R"(\\-)"), space(R"(\\~)");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        line = std::regex_replace(std::regex_replace(line, font, ""), minus, "-");
        lines.push_back(std::regex_replace(line, space, " "));
    }
    return lines;
}

// The lines of each ".SS" section under ".SH heading", by the section's name.
std::map<std::string, std::vector<std::string>> Subsections(const std::vector<std::string>& lines,
                                                            const std::string& heading) {
    std::map<std::string, std::vector<std::string>> sections;
    // inHeading turns on only at the exact ".SH heading" line and off at any other .SH. Lines
    // before the first .SS, or after a later .SH, are kept nowhere.
    bool inHeading = false;
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : lines) {
        if (line.starts_with(".SH ")) {
            inHeading = line == ".SH " + heading;
            current = nullptr;
        } else if (inHeading && line.starts_with(".SS ")) {
            // operator[] returns the existing list for a repeated .SS name, so two sections with
            // one name are merged.
            current = &sections[line.substr(4)];
        } else if (current) {
            current->push_back(line);
        }
    }
    return sections;
}

// The "--name" options written in the lines.
std::set<std::string> OptionsIn(const std::vector<std::string>& lines) {
    // The character before the dashes must not be a letter, digit or hyphen, so "a--b" and "---x"
    // yield nothing. Group 2 is the name without dashes: "see --band F1" gives band.
    static const std::regex option(R"((^|[^A-Za-z0-9-])--([a-z0-9][a-z0-9-]*))");
    std::set<std::string> names;
    for (const std::string& line : lines) {
        for (std::sregex_iterator m(line.begin(), line.end(), option), end; m != end; ++m) names.insert((*m)[2]);
    }
    return names;
}

// The options described: those in the tag line after each ".TP".
std::set<std::string> DescribedOptions(const std::vector<std::string>& lines) {
    std::vector<std::string> tags;
    // i + 1 < size keeps lines[i + 1] in range and runs no iteration for an empty list. A .TP on
    // the last line is ignored.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == ".TP") tags.push_back(lines[i + 1]);
    }
    return OptionsIn(tags);
}

// The lines between ".EX" and ".EE".
std::vector<std::string> ExampleLines(const std::vector<std::string>& lines) {
    std::vector<std::string> examples;
    bool inExample = false;
    for (const std::string& line : lines) {
        // .EX opens and .EE closes. An unclosed block runs to the end of the section, and a stray
        // .EE just leaves collection off.
        if (line == ".EX" || line == ".EE") {
            inExample = line == ".EX";
        } else if (inExample) {
            examples.push_back(line);
        }
    }
    return examples;
}

const std::map<std::string, std::vector<std::string>>& CommandSections() {
    // The static parses the page once for the whole test program, and every parameterized test
    // shares the result.
    static const auto sections = Subsections(PageLines(), "COMMANDS");
    return sections;
}

// "help COMMAND" is read before the table is consulted, so it has a section but no entry.
constexpr std::string_view HelpCommand = "help";

// Evaluated when the suite is instantiated, so there is one test instance per command in the
// table.
std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const Command* command : Commands()) names.emplace_back(command->name);
    return names;
}

class ManPageSection : public testing::TestWithParam<std::string> {
protected:
    // FindCommand is dereferenced unchecked, which holds because every parameter comes from
    // CommandNames and so names a table entry.
    const Command& command() const { return *FindCommand(GetParam()); }
    std::string Where() const { return "velmora-cli(1), section \"" + std::string(command().name) + "\": "; }
    const std::vector<std::string>* Section() const {
        const auto found = CommandSections().find(std::string(command().name));
        return found == CommandSections().end() ? nullptr : &found->second;
    }
};

TEST_P(ManPageSection, Exists) {
    EXPECT_NE(Section(), nullptr) << "velmora-cli(1) has no section \".SS " << command().name
                                  << "\" under COMMANDS for the command " << command().name;
}

TEST_P(ManPageSection, DescribesEveryOptionOfTheCommand) {
    const auto* section = Section();
    if (!section) GTEST_SKIP() << "no section (see Exists)";
    const std::set<std::string> described = DescribedOptions(*section);
    for (const OptionSpec& option : command().options) {
        EXPECT_TRUE(described.contains(std::string(option.name)))
            << Where() << "option --" << option.name << " is not described (no .TP tag names it)";
    }
}

TEST_P(ManPageSection, NamesNoOptionTheCommandLacks) {
    const auto* section = Section();
    if (!section) GTEST_SKIP() << "no section (see Exists)";
    std::set<std::string> accepted = {"help"};  // every command takes --help
    for (const OptionSpec& option : command().options) accepted.insert(std::string(option.name));
    // Every --name anywhere in the section (tags, prose and examples alike) must be one the
    // command accepts or --help.
    for (const std::string& name : OptionsIn(*section)) {
        EXPECT_TRUE(accepted.contains(name)) << Where() << "names --" << name << ", which " << command().name
                                             << " does not take";
    }
}

TEST_P(ManPageSection, ShowsTheCommandInAnExample) {
    const auto* section = Section();
    if (!section) GTEST_SKIP() << "no section (see Exists)";
    const std::string call = "velmora-cli " + std::string(command().name);
    bool shown = false;
    for (const std::string& line : ExampleLines(*section)) {
        const auto at = line.find(call);
        // The call must end the line or be followed by a space, so an example running a longer
        // name that starts with this one does not count. Once shown is true it stays true.
        shown = shown || (at != std::string::npos && (at + call.size() == line.size() || line[at + call.size()] == ' '));
    }
    EXPECT_TRUE(shown) << Where() << "no example (.EX ... .EE) runs " << call;
}

INSTANTIATE_TEST_SUITE_P(Commands, ManPageSection, testing::ValuesIn(CommandNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // gtest test names allow only letters, digits and underscores, so any
                             // other character in a command name becomes an underscore.
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

TEST(ManPage, DocumentsOnlyCommandsThatExist) {
    for (const auto& [name, lines] : CommandSections()) {
        // help has a section without a table entry, so it is let through by name. Every other
        // section must name a command FindCommand knows.
        EXPECT_TRUE(name == HelpCommand || FindCommand(name))
            << "velmora-cli(1) has a section \".SS " << name << "\" but velmora-cli has no such command";
    }
    EXPECT_TRUE(CommandSections().contains(std::string(HelpCommand))) << "velmora-cli(1) has no section for help";
}

TEST(ManPage, ListsEveryExitStatus) {
    std::set<std::string> listed;
    const std::vector<std::string> lines = PageLines();
    bool inStatus = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // inStatus is recomputed at each .SH, so only the .TP entries between ".SH EXIT STATUS"
        // and the next heading count.
        if (lines[i].starts_with(".SH ")) inStatus = lines[i] == ".SH EXIT STATUS";
        // The status is the text after ".B " on the tag line, and it is compared with each code's
        // decimal value.
        if (inStatus && lines[i] == ".TP" && lines[i + 1].starts_with(".B ")) listed.insert(lines[i + 1].substr(3));
    }
    // The five codes are named here one by one, and only these are checked against the page.
    for (const ExitCode code : {ExitCode::Ok, ExitCode::Warning, ExitCode::Fault, ExitCode::Usage, ExitCode::Io}) {
        EXPECT_TRUE(listed.contains(std::to_string(static_cast<int>(code))))
            << "velmora-cli(1), EXIT STATUS: " << static_cast<int>(code) << " is not listed";
    }
}

}  // namespace
}  // namespace velmora::cli
