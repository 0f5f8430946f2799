#include "usb_handset/handset_script.h"

#include "main/sim/script.h"
#include "main/sim/default_key_code.h"

namespace usbhandset {

namespace {

using Words = std::vector<std::string>;
using Kind = ScriptStep::Kind;

constexpr uint64_t kDefaultHoldMs = 100;
constexpr size_t kPageColumns = 128;
constexpr long long kLastScreenLine = 3;

bool InRange(const std::string& word, long long low, long long high, long long& value) {
    return sim::ParseNumber(word, value) && value >= low && value <= high;
}

std::string Joined(const Words& w, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + w[i];
    return out;
}

// Each parser fills the step from the line's words or says what is wrong.

bool ParseHandsetKey(const Words& w, ScriptStep& step, std::string& problem) {
    const int code = w.size() >= 3 && w.size() <= 4 ? sim::DefaultCodeForKey(w[2]) : 0;
    long long hold = kDefaultHoldMs;
    if (w.size() < 3 || w.size() > 4) {
        problem = "usage: handset key <KEY_NAME> [<hold ms>]";
    } else if (code == 0) {
        problem = "no key of the default key map is '" + w[2] + "'";
    } else if (w.size() == 4 && (!sim::ParseNumber(w[3], hold) || hold < 0)) {
        problem = "bad hold time '" + w[3] + "'";
    } else {
        step.kind = Kind::Key;
        step.code = static_cast<uint8_t>(code);
        step.ms = static_cast<uint64_t>(hold);
        return true;
    }
    return false;
}

bool ParseHandsetReport(const Words& w, ScriptStep& step, std::string& problem) {
    if (w.size() < 3) {
        problem = "usage: handset report <byte> ...";
        return false;
    }
    step.kind = Kind::Report;
    for (size_t i = 2; i < w.size(); ++i) {
        long long byte = 0;
        if (!InRange(w[i], 0, 255, byte)) {
            problem = "bad report byte '" + w[i] + "'";
            return false;
        }
        step.bytes.push_back(static_cast<uint8_t>(byte));
    }
    return true;
}

bool ParseHandsetPress(const Words& w, ScriptStep& step, std::string& problem) {
    long long code = 0;
    if (w.size() != 3 || !InRange(w[2], 0, 255, code)) {
        problem = "usage: handset press <code 0...255>";
        return false;
    }
    step.kind = Kind::Press;
    step.code = static_cast<uint8_t>(code);
    return true;
}

bool ParseHandsetWithoutArguments(const Words& w, Kind kind, ScriptStep& step, std::string& problem) {
    if (w.size() != 2) {
        problem = "handset " + w[1] + " takes no arguments";
        return false;
    }
    step.kind = kind;
    return true;
}

bool ParseHandsetAutoStart(const Words& w, ScriptStep& step, std::string& problem) {
    if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) {
        problem = "usage: handset auto-start on|off";
        return false;
    }
    step.kind = Kind::AutoStart;
    step.on = w[2] == "on";
    return true;
}

bool ParseHandset(const Words& w, ScriptStep& step, std::string& problem) {
    const std::string what = w.size() >= 2 ? w[1] : "";
    if (what == "plug") return ParseHandsetWithoutArguments(w, Kind::Plug, step, problem);
    if (what == "unplug") return ParseHandsetWithoutArguments(w, Kind::Unplug, step, problem);
    if (what == "release") {
        step.code = 0;
        return ParseHandsetWithoutArguments(w, Kind::Press, step, problem);
    }
    if (what == "press") return ParseHandsetPress(w, step, problem);
    if (what == "key") return ParseHandsetKey(w, step, problem);
    if (what == "report") return ParseHandsetReport(w, step, problem);
    if (what == "auto-start") return ParseHandsetAutoStart(w, step, problem);
    problem = "usage: handset plug|unplug|press|release|key|report|auto-start ...";
    return false;
}

bool ParseWait(const Words& w, ScriptStep& step, std::string& problem) {
    long long ms = 0;
    if (w.size() != 2 || !sim::ParseNumber(w[1], ms) || ms < 0) {
        problem = "usage: wait <ms>";
        return false;
    }
    step.kind = Kind::Wait;
    step.ms = static_cast<uint64_t>(ms);
    return true;
}

// A trailing "count <n>" is taken off the words; false when its number is
// not a count of at least 1.
bool TakeCount(Words& w, size_t& count) {
    count = 1;
    if (w.size() < 2 || w[w.size() - 2] != "count") return true;
    long long n = 0;
    if (!sim::ParseNumber(w.back(), n) || n < 1) return false;
    count = static_cast<size_t>(n);
    w.resize(w.size() - 2);
    return true;
}

bool ParseAwait(Words w, ScriptStep& step, std::string& problem) {
    if (!TakeCount(w, step.count) || w.size() < 2) {
        problem = "usage: " + w[0] + " <channel> [<word> ...] [count <n of 1 or more>]";
        return false;
    }
    step.kind = w[0] == "await-new" ? Kind::AwaitNew : Kind::Await;
    step.match = LineMatch{w[1], Joined(w, 2, w.size())};
    return true;
}

bool ParseAwaitScreen(Words w, ScriptStep& step, std::string& problem) {
    long long line = 0;
    if (!TakeCount(w, step.count) || w.size() != 3 || !InRange(w[1], 0, kLastScreenLine, line) || w[2] != "blank") {
        problem = "usage: await-screen <line 0...3> blank [count <n of 1 or more>]";
        return false;
    }
    const std::string blankPage(2 * kPageColumns, '0');
    step.kind = Kind::Await;
    step.match = LineMatch{"handset-screen", std::to_string(line) + " " + blankPage + " " + blankPage};
    return true;
}

bool ParseExpectNone(const Words& w, ScriptStep& step, std::string& problem) {
    if (w.size() < 2) {
        problem = "usage: expect-none <channel> [<word> ...]";
        return false;
    }
    step.kind = Kind::ExpectNone;
    step.match = LineMatch{w[1], Joined(w, 2, w.size())};
    return true;
}

bool ParseAwaitLine(const Words& w, ScriptStep& step, std::string& problem) {
    long long count = 1;
    if ((w.size() != 3 && w.size() != 4) || (w.size() == 4 && (!sim::ParseNumber(w[3], count) || count < 1))) {
        problem = "usage: await-line <file> \"<text>\" [<count of 1 or more>]";
        return false;
    }
    step.kind = Kind::AwaitLine;
    step.file = w[1];
    step.text = w[2];
    step.count = static_cast<size_t>(count);
    return true;
}

bool ParseStep(const Words& w, ScriptStep& step, std::string& problem) {
    const std::string& command = w[0];
    if (command == "handset") return ParseHandset(w, step, problem);
    if (command == "wait") return ParseWait(w, step, problem);
    if (command == "await" || command == "await-new") return ParseAwait(w, step, problem);
    if (command == "await-screen") return ParseAwaitScreen(w, step, problem);
    if (command == "expect-none") return ParseExpectNone(w, step, problem);
    if (command == "await-line") return ParseAwaitLine(w, step, problem);
    problem = "unknown command '" + command + "'";
    return false;
}

}  // namespace

bool ParseSteps(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    steps.clear();
    for (const sim::ScriptLine& line : sim::ParseScript(text)) {
        ScriptStep step;
        step.line = line.number;
        step.command = Joined(line.words, 0, line.words.size());
        std::string problem;
        if (!ParseStep(line.words, step, problem)) {
            error = "line " + std::to_string(line.number) + ": " + step.command + ": " + problem;
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace usbhandset
