#include "main/sim/script_commands.h"

#include <algorithm>
#include <array>

#include "main/sim/handset_commands.h"
#include "main/sim/program_commands.h"
#include "main/sim/sheet_commands.h"
#include "main/sim/shell_commands.h"
#include "main/sim/skype_commands.h"
#include "main/sim/sound_commands.h"

namespace sim {

namespace {

// Every command of the script language. The manual's command table
// (docs/simulator.md) names each of them (a test holds the two together).
constexpr std::array kCommands = std::to_array<ScriptCommand>({
    {"setting", "<KEY> <value>", "before start: writes the key into Corvane.ini", Setting},
    {"start", "", "starts the program", Start},
    {"wait", "<ms>", "lets that much virtual time pass", Wait},
    {"handset plug", "", "puts the handset on the HID bus", HandsetPlug},
    {"handset unplug", "", "pulls the handset off the HID bus", HandsetUnplug},
    {"handset report", "<byte> ...", "the handset sends an input report of these bytes", HandsetReport},
    {"handset press", "<code>", "the handset reports a key code pressed (240: started)", HandsetPress},
    {"handset release", "", "the handset reports the key released", HandsetRelease},
    {"handset key", "<KEY_NAME> [<hold ms>]", "a key of the default key map, pressed and released", HandsetKey},
    {"skype start", "[<version>]", "starts the simulated Skype client", SkypeStart},
    {"skype attach", "0|1|2|3|none", "how Skype answers the program's discover from now on", SkypeAttach},
    {"skype available", "", "Skype announces its API again", SkypeAvailable},
    {"skype quit", "", "Skype ends", SkypeQuit},
    {"skype notify", "<text ...>", "Skype sends this notification", SkypeNotify},
    {"skype call-in", "<id> <handle> [<name>]", "a call comes in", SkypeCallIn},
    {"skype call-out", "<id> <handle>", "a call goes out", SkypeCallOut},
    {"skype end", "<id> [<status>]", "the call ends (FINISHED unless given)", SkypeEnd},
    {"skype conference", "<id> <conf id>", "the call joins a conference", SkypeConference},
    {"skype contact", "<handle> <status> [<name>]", "a contact's online status and name", SkypeContact},
    {"skype focus", "<handle>", "the contact gets the focus in Skype's list", SkypeFocus},
    {"skype voicemail", "<id> <handle> [<seconds>]", "a voicemail arrives", SkypeVoicemail},
    {"skype history", "<id> <type> <status> <handle> <timestamp>|now [<duration>]", "a call of Skype's history",
     SkypeHistory},
    {"skype balance", "<value> <currency>", "the credit balance (hundredths) and currency change", SkypeBalance},
    {"skype dial-fails", "on|off", "a number dialled from the dial pad fails from now on", SkypeDialFails},
    {"skype answer", "<id>", "the far end answers a call", SkypeAnswer},
    {"skype window main", "visible|hidden|none", "Skype's main window shown, hidden or closed", SkypeMainWindow},
    {"skype window open", "<class name>", "Skype opens a window of that class", SkypeOpenWindow},
    {"tray rclick", "<command id>", "right click on the tray icon; the menu picks the command", TrayRightClick},
    {"tray dblclick", "", "double click on the tray icon", TrayDoubleClick},
    {"sheet tab", "<page index>", "shows a page of the open settings sheet", SheetTab},
    {"sheet slide", "<control id> <position>", "moves a slider there and releases it", SheetSlide},
    {"sheet choose", "<control id> <index>", "picks an entry of a drop-down list", SheetChoose},
    {"sheet check", "<control id> on|off", "clicks a check box when its state differs", SheetCheck},
    {"sheet click", "<control id>", "clicks a push button or check box", SheetClick},
    {"sheet ok", "", "the sheet's OK button", SheetOk},
    {"sheet apply", "", "the sheet's Apply button", SheetApply},
    {"sheet cancel", "", "the sheet's Cancel button", SheetCancel},
    {"shell restart", "", "the shell restarts and broadcasts TaskbarCreated", ShellRestart},
    {"quit-message", "", "asks the program's window to quit (WM_USER + 1)", QuitMessage},
    {"second-instance", "", "starts the program a second time", SecondInstance},
    {"exit", "", "ends the program", Exit},
    {"sound devices", "<name> ...", "before start: the sound cards, in this order", SoundDevices},
    {"sound control", "<name> <channels> <maximum> <steps> [uniform]", "before start: a card's volume controls",
     SoundControl},
    {"sound version", "5|6", "before start: the platform's major version", SoundVersion},
    {"sound mute", "<name> out|in on|off", "the user switches a mute in the volume panel", SoundUserChange},
    {"sound volume", "<name> out|in <raw>", "the user moves a volume in the volume panel", SoundUserChange},
});

// How many words of the command's name the line begins with; the whole
// name's count when it selects the command.
size_t WordsMatched(std::string_view name, const std::vector<std::string>& words) {
    size_t matched = 0;
    for (size_t start = 0; start < name.size(); ++matched) {
        const size_t end = std::min(name.find(' ', start), name.size());
        if (matched >= words.size() || words[matched] != name.substr(start, end - start)) break;
        start = end + 1;
    }
    return matched;
}

size_t WordCount(std::string_view name) { return static_cast<size_t>(std::count(name.begin(), name.end(), ' ')) + 1; }

// The name's word at `index` ("call-in" of "skype call-in" at 1).
std::string_view WordAt(std::string_view name, size_t index) {
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) start = name.find(' ', start) + 1;
    return name.substr(start, name.find(' ', start) - start);
}

// A line no command takes: its first words start some commands' names
// ("skype ring"), or none ("ring").
std::string Unknown(const std::vector<std::string>& words, size_t known) {
    if (known == 0) return "unknown command '" + words[0] + "'";
    std::string group = words[0];
    for (size_t i = 1; i < known; ++i) group += " " + words[i];
    if (known < words.size()) return "unknown " + group + " command '" + words[known] + "'";
    std::vector<std::string_view> choices;
    for (const ScriptCommand& command : kCommands) {
        const std::string_view next = WordAt(command.name, known);
        if (WordsMatched(command.name, words) == known && std::ranges::find(choices, next) == choices.end()) {
            choices.push_back(next);
        }
    }
    std::string usage = "usage: " + group + " ";
    for (size_t i = 0; i < choices.size(); ++i) usage += (i > 0 ? "|" : "") + std::string(choices[i]);
    return usage + " ...";
}

}  // namespace

bool Refuse(CommandCall& call, std::string reason) {
    call.error = std::move(reason);
    return false;
}

std::span<const ScriptCommand> ScriptCommands() { return kCommands; }

std::string Usage(const ScriptCommand& command) {
    std::string usage(command.name);
    if (!command.arguments.empty()) usage += " " + std::string(command.arguments);
    return usage;
}

bool RunCommand(CommandCall& call) {
    const ScriptCommand* chosen = nullptr;
    size_t known = 0;
    for (const ScriptCommand& command : kCommands) {
        const size_t matched = WordsMatched(command.name, call.words);
        if (matched == WordCount(command.name) && (!chosen || matched > WordCount(chosen->name))) chosen = &command;
        known = std::max(known, matched);
    }
    if (!chosen) return Refuse(call, Unknown(call.words, known));
    if (chosen->run(call)) return true;
    if (call.error.empty()) call.error = "usage: " + Usage(*chosen);
    return false;
}

}  // namespace sim
