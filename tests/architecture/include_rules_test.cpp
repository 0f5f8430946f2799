// The layout's include rules, checked over the whole source tree:
// - project headers are named in quotes by their path from src/, never in
//   angle brackets or relative to the including file, so that the layering
//   below sees every one of them;
// - outside the platform's backend folders only the system headers listed
//   here may be included, each where its reason holds: the windowing, HID,
//   audio, text-rendering, code-page and operating-system kinds stay behind
//   the ports, and so do threads and time, which the core reaches through
//   the clock port alone;
// - each subsystem includes only the subsystems below it, so none of them
//   include each other in circles.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders whose files may take the system's own headers.
const std::vector<std::string> kBackendFolders = {"platform/posix/", "platform/win32/", "platform/linux/"};

// The terminal library is for the interactive simulator alone, and there
// for the one file that draws and reads keys.
const std::vector<std::string> kTerminalHeaders = {"curses.h", "ncurses", "ncursesw/", "term.h", "langinfo.h"};
const std::string kTerminalFile = "main/interactive/terminal.cpp";

// Where a system header may be included, as starts of paths below src/.
const std::vector<std::string> kAnywhere = {""};
// The ports' own code, the simulated world, the SIP phone and the entry
// points: everything but the core, which must stay runnable in virtual time.
const std::vector<std::string> kBesideTheCore = {"platform/", "world/", "sip/", "main/"};

// The system headers allowed outside the backend folders. A header missing
// here is refused there, whatever its kind.
const std::map<std::string, std::vector<std::string>> kAllowedSystemHeaders = {
    // The language's own containers, texts, algorithms, numbers, atomics and
    // locks: they reach no platform service.
    {"algorithm", kAnywhere}, {"array", kAnywhere}, {"atomic", kAnywhere}, {"bit", kAnywhere},
    {"cassert", kAnywhere}, {"cctype", kAnywhere}, {"charconv", kAnywhere}, {"climits", kAnywhere},
    {"cmath", kAnywhere}, {"cstdarg", kAnywhere}, {"cstddef", kAnywhere}, {"cstdint", kAnywhere},
    {"cstring", kAnywhere}, {"cwchar", kAnywhere}, {"cwctype", kAnywhere}, {"deque", kAnywhere},
    {"functional", kAnywhere}, {"initializer_list", kAnywhere}, {"iosfwd", kAnywhere}, {"limits", kAnywhere},
    {"list", kAnywhere}, {"map", kAnywhere}, {"memory", kAnywhere}, {"mutex", kAnywhere}, {"new", kAnywhere},
    {"optional", kAnywhere}, {"ostream", kAnywhere}, {"set", kAnywhere}, {"span", kAnywhere}, {"sstream", kAnywhere},
    {"string", kAnywhere}, {"string_view", kAnywhere}, {"tuple", kAnywhere}, {"unordered_map", kAnywhere},
    {"utility", kAnywhere}, {"variant", kAnywhere}, {"vector", kAnywhere},
    // snprintf for the fixed log and screen texts.
    {"cstdio", kAnywhere},
    // Settings, language and wave files are plain files beside the program
    // on every platform, read and written with the standard streams.
    {"filesystem", kAnywhere}, {"fstream", kAnywhere},
    // Threads, time and timed waits are what the clock port stands for; the
    // core calls the port, so the simulated world can run it in virtual time.
    {"thread", kBesideTheCore}, {"chrono", kBesideTheCore}, {"ctime", kBesideTheCore},
    {"condition_variable", kBesideTheCore},
    // Error numbers of the file and number-parsing calls of the portable
    // profile and the script reader.
    {"cerrno", kBesideTheCore}, {"system_error", {"platform/"}},
    // Names of the simulated world's own folders.
    {"random", {"platform/sim/"}},
    // The simulator's command line: its output, its numbers and its exit.
    {"iostream", {"main/"}}, {"cstdlib", {"main/"}},
    // The simulator's pictures of the display.
    {"png.h", {"main/sim/png_writer.cpp"}},
    // The interactive simulator's terminal: the library, and the locale it
    // needs to draw Braille cells.
    {"curses.h", {kTerminalFile}}, {"langinfo.h", {kTerminalFile}}, {"clocale", {kTerminalFile}},
};

// Files outside src/ that sources include by their bare name: the settings
// pages' table in resources/, which the Windows build also turns into
// dialog templates.
const std::set<std::string> kResourceIncludes = {"settings_pages.def"};

// Which top-level folders of src/ each folder may include. Every entry lists
// only folders listed before it, so the graph has no cycles.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {"platform"}},
    {"common", {"platform", "common"}},
    {"handset", {"platform", "common", "handset"}},
    {"audio", {"platform", "common", "audio"}},
    {"settings_ui", {"platform", "common", "settings_ui"}},
    {"skype", {"platform", "common", "handset", "audio", "settings_ui", "skype"}},
    {"modes", {"platform", "common", "handset", "audio", "settings_ui", "skype", "modes"}},
    {"app", {"platform", "common", "handset", "audio", "settings_ui", "skype", "modes", "app"}},
    {"world", {"platform", "world"}},
    {"sip", {"platform", "world", "sip"}},
    {"main", {"platform", "common", "handset", "audio", "settings_ui", "skype", "modes", "app", "world", "sip", "main"}},
};

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

bool InBackendFolder(const std::string& path) {
    return std::any_of(kBackendFolders.begin(), kBackendFolders.end(),
                       [&](const std::string& folder) { return StartsWith(path, folder); });
}

// The first folder of a path, or "" when it names no folder.
std::string FirstFolder(const std::string& name) {
    const size_t slash = name.find('/');
    return slash == std::string::npos ? "" : name.substr(0, slash);
}

bool IsProjectFolder(const std::string& folder) { return kMayInclude.count(folder) != 0; }

// One #include line: how its name is delimited ('<', '"', or 0 for a macro)
// and the name.
struct Include {
    char delimiter;
    std::string name;
};

// How the include names its file, whichever folder it is in.
std::string NamingProblem(const Include& inc) {
    if (inc.name.find("../") != std::string::npos || StartsWith(inc.name, "./")) {
        return "include by a relative path " + inc.name;
    }
    const bool project = IsProjectFolder(FirstFolder(inc.name));
    if (inc.delimiter == '<' && project) return "project header in angle brackets <" + inc.name + ">";
    if (inc.delimiter == '"' && !project && !kResourceIncludes.count(inc.name)) {
        return "quoted include not named from src/: \"" + inc.name + "\"";
    }
    return "";
}

bool AllowedIn(const std::vector<std::string>& places, const std::string& path) {
    return std::any_of(places.begin(), places.end(), [&](const std::string& place) { return StartsWith(path, place); });
}

// Whether the file at `path` may take this system header.
std::string SystemHeaderProblem(const std::string& path, const Include& inc) {
    // A project header in angle brackets is a naming problem, not a system one.
    if (inc.delimiter == '"' || IsProjectFolder(FirstFolder(inc.name))) return "";
    if (path != kTerminalFile) {
        for (const std::string& prefix : kTerminalHeaders) {
            if (StartsWith(inc.name, prefix)) return "terminal header " + inc.name;
        }
    }
    if (InBackendFolder(path)) return "";
    if (inc.delimiter == 0) return "system header through a macro " + inc.name;
    const auto allowed = kAllowedSystemHeaders.find(inc.name);
    if (allowed == kAllowedSystemHeaders.end()) return "system header <" + inc.name + "> outside the backend folders";
    if (!AllowedIn(allowed->second, path)) return "system header <" + inc.name + "> not allowed here";
    return "";
}

// Whether the subsystem of the file may include the subsystem named.
std::string LayeringProblem(const std::string& folder, const Include& inc) {
    const std::string target = FirstFolder(inc.name);
    if (inc.delimiter != '"' || !IsProjectFolder(target)) return "";
    const auto allowed = kMayInclude.find(folder);
    if (allowed == kMayInclude.end() || allowed->second.count(target)) return "";
    return folder + "/ includes " + inc.name;
}

// The problems of one file, given its path below src/ and its text.
std::vector<std::string> Violations(const std::string& path, const std::string& text) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"]?)([^>"\s]+)[>"]?)");
    std::vector<std::string> found;
    const std::string folder = FirstFolder(path);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const Include inc{m[1].length() ? m[1].str()[0] : '\0', m[2]};
        for (const std::string& problem :
             {NamingProblem(inc), SystemHeaderProblem(path, inc), LayeringProblem(folder, inc)}) {
            if (!problem.empty()) found.push_back(path + ": " + problem);
        }
    }
    return found;
}

// Each case names the rule that must object, by a piece of its message, or
// none.
TEST(IncludeRulesTest, RulesCatchWhatTheyAreFor) {
    struct Case {
        std::string path;
        std::string text;
        std::string problem;  // "": no objection
    };
    const std::string outside = "outside the backend folders", here = "not allowed here";
    const Case cases[] = {
        // System headers of the kinds kept behind the ports.
        {"modes/text_renderer.cpp", "#include <ft2build.h>\n", outside},
        {"modes/text_renderer.cpp", "#include FT_FREETYPE_H\n", "through a macro"},
        {"skype/contact_list.cpp", "  #  include <iconv.h>\n", outside},
        {"app/corvane_dlg.cpp", "#include <windows.h>\n", outside},
        {"platform/portable/profile.cpp", "#include <unistd.h>\n", outside},
        {"platform/sim/virtual_clock.cpp", "#include <sys/time.h>\n", outside},
        {"platform/posix/file_replace.cpp", "#include <unistd.h>\n", ""},
        {"platform/win32/windows_api.h", "#include <windows.h>\n", ""},
        {"platform/posix/freetype_glyphs.cpp", "#include FT_FREETYPE_H\n", ""},
        {"app/corvane_dlg.cpp", "// #include <windows.h> in a comment\n", ""},
        // Standard headers: listed ones where their reason holds, no others.
        {"common/settings.cpp", "#include <regex>\n", outside},
        {"modes/mode_timer.cpp", "#include <thread>\n", here},
        {"skype/skype_monitor.cpp", "#include <chrono>\n", here},
        {"app/corvane_app.cpp", "#include <ctime>\n", here},
        {"app/corvane_app.cpp", "#include <iostream>\n", here},
        {"platform/sim/virtual_clock.cpp", "#include <chrono>\n#include <thread>\n", ""},
        {"main/corvane_sim_main.cpp", "#include <iostream>\n", ""},
        {"audio/wave.cpp", "#include <png.h>\n", here},
        {"main/sim/png_writer.cpp", "#include <png.h>\n", ""},
        // The terminal library.
        {"main/interactive/terminal.cpp", "#include <curses.h>\n#include <clocale>\n", ""},
        {"main/interactive/pane.cpp", "#include <curses.h>\n", "terminal header"},
        {"main/interactive/pane.cpp", "#include <clocale>\n", here},
        {"platform/posix/system_clock.cpp", "#include <ncursesw/curses.h>\n", "terminal header"},
        {"modes/virtual_display.cpp", "#include <term.h>\n", "terminal header"},
        // How project headers are named.
        {"modes/mode_machine.cpp", "#include <modes/screen_list.h>\n", "angle brackets"},
        {"platform/posix/system_clock.cpp", "#include <platform/clock.h>\n", "angle brackets"},
        {"modes/mode_machine.cpp", "#include \"../skype/skype_monitor.h\"\n", "relative path"},
        {"app/corvane_dlg.cpp", "#include \"modes/../app/tray.h\"\n", "relative path"},
        {"platform/posix/system_clock.cpp", "#include \"./clock_names.h\"\n", "relative path"},
        {"modes/mode_machine.cpp", "#include \"screen_list.h\"\n", "not named from src/"},
        {"settings_ui/page_templates.cpp", "#include \"settings_pages.def\"\n", ""},
        // Layering.
        {"modes/mode_machine.cpp", "#include <vector>\n#include \"skype/skype_monitor.h\"\n", ""},
        {"skype/skype_parser.cpp", "#include \"modes/mode_machine.h\"\n", "skype/ includes modes/"},
        {"common/settings.cpp", "#include \"app/corvane_dlg.h\"\n", "common/ includes app/"},
        {"platform/portable/log.cpp", "#include \"common/settings.h\"\n", "platform/ includes common/"},
        {"world/skype_peer.cpp", "#include \"skype/skype_monitor.h\"\n", "world/ includes skype/"},
        {"main/sim/sim_world.cpp", "#include \"world/skype_peer.h\"\n#include \"app/corvane_app.h\"\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " | " + c.text);
        const std::vector<std::string> found = Violations(c.path, c.text);
        if (c.problem.empty()) {
            EXPECT_EQ(found, std::vector<std::string>{});
        } else {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found[0].find(c.problem), std::string::npos) << found[0];
        }
    }
}

TEST(IncludeRulesTest, SourceTreeKeepsThem) {
    const fs::path src = fs::path(CORVANE_SOURCE_DIR) / "src";
    std::vector<std::string> problems;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string path = fs::relative(entry.path(), src).generic_string();
        for (const std::string& p : Violations(path, text.str())) problems.push_back(p);
    }
    EXPECT_GT(files, 50u) << "the source tree was not found";
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
