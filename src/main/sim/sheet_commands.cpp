#include "main/sim/sheet_commands.h"

#include <climits>

#include "main/sim/script.h"

namespace sim {

namespace {

using platform::sim::SimSheetHost;

bool Int(const std::string& word, int& value) {
    long long v = 0;
    if (!ParseNumber(word, v) || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// Hands the user's action to the world's thread, where it meets the sheet
// that is open when its turn comes.
template <typename Action>
bool OnSheet(CommandCall& call, Action action) {
    SimSheetHost& sheet = call.world.Sheet();
    call.world.Deliver([&sheet, action] { action(sheet); });
    return true;
}

// "sheet <what> <control> <number>": the control and the number.
bool ControlAndNumber(const CommandCall& call, int& control, int& number) {
    return call.words.size() == 4 && Int(call.words[2], control) && Int(call.words[3], number);
}

}  // namespace

bool SheetTab(CommandCall& call) {
    int page = 0;
    if (call.words.size() != 3 || !Int(call.words[2], page)) return false;
    return OnSheet(call, [page](SimSheetHost& sheet) { sheet.UserSelectTab(page); });
}

bool SheetSlide(CommandCall& call) {
    int control = 0, position = 0;
    if (!ControlAndNumber(call, control, position)) return false;
    return OnSheet(call, [control, position](SimSheetHost& sheet) { sheet.UserSlide(control, position); });
}

bool SheetChoose(CommandCall& call) {
    int control = 0, index = 0;
    if (!ControlAndNumber(call, control, index)) return false;
    return OnSheet(call, [control, index](SimSheetHost& sheet) { sheet.UserChoose(control, index); });
}

bool SheetCheck(CommandCall& call) {
    const auto& w = call.words;
    int control = 0;
    if (w.size() != 4 || !Int(w[2], control) || (w[3] != "on" && w[3] != "off")) return false;
    return OnSheet(call, [control, on = w[3] == "on"](SimSheetHost& sheet) { sheet.UserCheck(control, on); });
}

bool SheetClick(CommandCall& call) {
    int control = 0;
    if (call.words.size() != 3 || !Int(call.words[2], control)) return false;
    return OnSheet(call, [control](SimSheetHost& sheet) { sheet.UserClick(control); });
}

bool SheetOk(CommandCall& call) {
    return call.words.size() == 2 && OnSheet(call, [](SimSheetHost& sheet) { sheet.UserPressOk(); });
}

bool SheetApply(CommandCall& call) {
    return call.words.size() == 2 && OnSheet(call, [](SimSheetHost& sheet) { sheet.UserPressApply(); });
}

bool SheetCancel(CommandCall& call) {
    return call.words.size() == 2 && OnSheet(call, [](SimSheetHost& sheet) { sheet.UserPressCancel(); });
}

}  // namespace sim
