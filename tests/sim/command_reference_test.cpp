// The user's reference of the script language names every command of the
// command table, with the arguments the table gives it, and no command the
// table does not have.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "main/sim/script_commands.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Where the reference lives: the file, and the title of the section whose
// table lists the commands (a heading of any level).
const fs::path kReferenceFile = fs::path(CORVANE_SOURCE_DIR) / "docs" / "simulator.md";
constexpr char kSectionTitle[] = "Script language";

bool IsHeading(const std::string& line) { return !line.empty() && line[0] == '#'; }

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The code spans of a table row's first cell ("`a b` / `a c`"), with the
// table's escaped bars ("\|") as bars.
void AddCommandsOfRow(const std::string& row, std::set<std::string>& commands) {
    const std::string cell = row.substr(0, row.find(" | "));
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        std::string span = cell.substr(open + 1, close - open - 1);
        for (size_t at; (at = span.find("\\|")) != std::string::npos;) span.replace(at, 2, "|");
        commands.insert(span);
        open = close + 1;
    }
}

// The commands the section's table rows name, as "name arguments".
std::set<std::string> DocumentedCommands() {
    std::istringstream in(testing_support::FileBytes(kReferenceFile));
    std::set<std::string> commands;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (IsHeading(line)) inSection = EndsWith(line, std::string(" ") + kSectionTitle);
        if (inSection && line.rfind("| `", 0) == 0) AddCommandsOfRow(line, commands);
    }
    return commands;
}

// A row of the reference's table for a command, ready to paste.
std::string RowFor(const sim::ScriptCommand& command) {
    std::string usage = sim::Usage(command);
    for (size_t at = 0; (at = usage.find('|', at)) != std::string::npos; at += 2) usage.replace(at, 1, "\\|");
    return "| `" + usage + "` | " + std::string(command.help) + " |\n";
}

TEST(CommandReferenceTest, ReferenceTableNamesEveryCommandWithItsArguments) {
    const std::set<std::string> documented = DocumentedCommands();
    ASSERT_FALSE(documented.empty()) << "no command table under \"" << kSectionTitle << "\" in " << kReferenceFile;
    std::string missing;
    std::set<std::string> known;
    for (const sim::ScriptCommand& command : sim::ScriptCommands()) {
        known.insert(sim::Usage(command));
        if (!documented.contains(sim::Usage(command))) missing += RowFor(command);
    }
    std::string unknown;
    for (const std::string& command : documented) {
        if (!known.contains(command)) unknown += "`" + command + "`\n";
    }
    EXPECT_EQ(missing, "") << kReferenceFile << " lacks these rows of the command table:\n" << missing;
    EXPECT_EQ(unknown, "") << kReferenceFile << " names commands (or arguments) the table does not have:\n"
                           << unknown;
}

}  // namespace
