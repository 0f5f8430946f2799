#include "main/interactive/session.h"

#include <algorithm>
#include <fstream>

#include "main/interactive/text_cells.h"
#include "main/sim/script.h"
#include "main/sim/script_commands.h"

namespace interactive {

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The runner says "script line N: ..."; on the command line the line is the
// one just typed.
std::string WithoutLinePrefix(const std::string& message) {
    const size_t colon = message.find(": ");
    std::string text = message.rfind("script line ", 0) == 0 && colon != std::string::npos ? message.substr(colon + 2)
                                                                                           : message;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

std::vector<std::string> StartScript(const StartOptions& options) {
    std::vector<std::string> lines;
    if (options.noDisplay) lines.push_back("setting VAL_ENABLE_LCM 0");
    lines.insert(lines.end(), options.settings.begin(), options.settings.end());
    const char* const start[] = {
        "handset plug",
        "skype start",
        "start",
        "handset press 240",
        "wait 500",
        "skype contact alice ONLINE Alice Liddell",
        "skype contact bob AWAY Bob Kowalski",
        "skype contact chen OFFLINE Chen Jing",
        "wait 500",
    };
    lines.insert(lines.end(), std::begin(start), std::end(start));
    return lines;
}

std::vector<std::string> SettingLinesOf(const std::string& iniText) {
    std::vector<std::string> lines;
    std::istringstream in(iniText);
    for (std::string raw; std::getline(in, raw);) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '[' || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0) continue;
        const std::string value = Trim(line.substr(equals + 1));
        if (value.empty()) continue;
        lines.push_back("setting " + Trim(line.substr(0, equals)) + " " + value);
    }
    return lines;
}

bool Session::Run(const std::string& text, std::string& error) {
    const std::vector<sim::ScriptLine> parsed = sim::ParseScript(text);
    if (parsed.empty()) return true;  // a blank line or a comment
    if (parsed.size() > 1) {
        error = "one command at a time";
        return false;
    }
    sim::ScriptLine line = parsed[0];
    line.number = ++lineNumber_;
    FlushWait();
    errors_.str("");
    if (!runner_.RunLine(line)) {
        error = WithoutLinePrefix(errors_.str());
        if (error.empty()) error = "the simulated world can make no progress";
        return false;
    }
    kept_.push_back(Trim(text));
    return true;
}

void Session::Elapse(uint64_t ms) {
    if (ms == 0 || runner_.Stuck()) return;
    world_.Advance(ms);
    pendingWaitMs_ += ms;
}

void Session::FlushWait() {
    if (pendingWaitMs_ == 0) return;
    kept_.push_back("wait " + std::to_string(pendingWaitMs_));
    pendingWaitMs_ = 0;
}

std::string Session::Script() const {
    std::string text = "# An interactive session of corvane-sim; replay it with corvane-sim --script FILE.\n";
    for (const std::string& line : kept_) text += line + "\n";
    if (pendingWaitMs_ > 0) text += "wait " + std::to_string(pendingWaitMs_) + "\n";
    return text;
}

namespace {

CommandOutcome Saying(std::string message) {
    CommandOutcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

struct HelpEntry {
    std::string usage;
    std::string help;
};

// The simulator's own keys and commands, before the script language's.
std::vector<HelpEntry> HelpEntries() {
    std::vector<HelpEntry> entries = {
        {":help", "this list (PgUp PgDn page it, any other key closes it)"},
        {":save FILE", "the session so far as a script that replays it"},
        {":quit", "ends the program and the simulator"},
        {":show CHANNEL", "the transcript pane shows that channel's lines again"},
        {":hide CHANNEL", "the transcript pane hides them (screen: hidden at first)"},
        {"s", "shows or hides the screen lines"},
        {"PgUp PgDn", "scroll the transcript back and forth"},
    };
    for (const sim::ScriptCommand& command : sim::ScriptCommands()) {
        entries.push_back({":" + sim::Usage(command), std::string(command.help)});
    }
    return entries;
}

// ":show CHANNEL" and ":hide CHANNEL".
std::optional<CommandOutcome> ChannelCommand(const std::string& command) {
    const std::vector<sim::ScriptLine> parsed = sim::ParseScript(command);
    if (parsed.empty() || (parsed[0].words[0] != "show" && parsed[0].words[0] != "hide")) return std::nullopt;
    const std::vector<std::string>& w = parsed[0].words;
    if (w.size() != 2) return Saying("usage: :" + w[0] + " CHANNEL (e.g. :" + w[0] + " screen)");
    CommandOutcome outcome;
    outcome.channel = ChannelChange{w[1], w[0] == "show"};
    return outcome;
}

}  // namespace

std::vector<std::string> CommandHelp(int cells) {
    constexpr int kHelpColumn = 24;
    std::vector<std::string> lines;
    for (const HelpEntry& entry : HelpEntries()) {
        const int usageCells = TextCells(entry.usage);
        const int helpCells = TextCells(entry.help);
        const int gap = std::max(kHelpColumn - usageCells, 2);
        if (usageCells + gap + helpCells <= cells) {
            lines.push_back(entry.usage + std::string(static_cast<size_t>(gap), ' ') + entry.help);
        } else {
            // The help goes under a long usage, as far in as it fits.
            const int indent = std::clamp(cells - helpCells, 0, kHelpColumn);
            lines.push_back(entry.usage);
            lines.push_back(std::string(static_cast<size_t>(indent), ' ') + entry.help);
        }
    }
    return lines;
}

CommandOutcome RunCommandLine(Session& session, const std::string& text) {
    const std::string command = Trim(text);
    CommandOutcome outcome;
    if (command == "quit" || command == "q") {
        outcome.quit = true;
        return outcome;
    }
    if (command == "help") {
        outcome = Saying("PgUp PgDn page the list; any other key closes it");
        outcome.showHelp = true;
        return outcome;
    }
    if (auto channel = ChannelCommand(command)) return *channel;
    if (command.rfind("save", 0) == 0 && (command.size() == 4 || command[4] == ' ')) {
        const std::string path = Trim(command.substr(4));
        if (path.empty()) return Saying("usage: :save FILE");
        std::ofstream out(path);
        out << session.Script();
        if (!out) return Saying("cannot write " + path);
        return Saying("session saved to " + path);
    }
    std::string error;
    if (!session.Run(command, error)) return Saying(error);
    return Saying(command.empty() ? "" : "ran: " + command);
}

}  // namespace interactive
