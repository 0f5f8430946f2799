#include "usb_handset/script_player.h"

#include "main/sim/record_lines.h"

namespace usbhandset {

using Kind = ScriptStep::Kind;

namespace {
// The other actor's record tells nobody when it grows: it is read again
// after each such pause until the wait limit's worth of pauses has passed.
constexpr uint64_t kRecordPollMs = 20;
}  // namespace

ScriptPlayer::ScriptPlayer(GadgetHandset& handset, HandsetTranscript& transcript, Options options)
    : handset_(handset), transcript_(transcript), options_(std::move(options)) {}

bool ScriptPlayer::Play(const std::vector<ScriptStep>& steps, std::string& failure) {
    for (const ScriptStep& step : steps) {
        std::string problem;
        if (!Run(step, problem)) {
            failure = "line " + std::to_string(step.line) + ": " + step.command + ": " + problem;
            return false;
        }
    }
    return true;
}

bool ScriptPlayer::Run(const ScriptStep& step, std::string& problem) {
    switch (step.kind) {
        case Kind::Plug: return handset_.Plug(problem);
        case Kind::Unplug: return handset_.Unplug(problem);
        case Kind::Press: return handset_.Press(step.code, problem);
        case Kind::Key: return PressKey(step, problem);
        case Kind::Report: return handset_.SendReport(step.bytes, problem);
        case Kind::AutoStart: handset_.SetAutoStart(step.on); return true;
        case Kind::Wait: options_.sleepMs(step.ms); return true;
        case Kind::Await: return Await(step, 0, problem);
        case Kind::AwaitNew: return Await(step, transcript_.Count(step.match), problem);
        case Kind::ExpectNone: return ExpectNone(step, problem);
        case Kind::AwaitLine: return AwaitLine(step, problem);
    }
    problem = "not a step";
    return false;
}

bool ScriptPlayer::PressKey(const ScriptStep& step, std::string& problem) {
    if (!handset_.Press(step.code, problem)) return false;
    options_.sleepMs(step.ms);
    return handset_.Press(0, problem);
}

bool ScriptPlayer::Await(const ScriptStep& step, size_t before, std::string& problem) {
    if (transcript_.Await(step.match, before + step.count, options_.waitLimitMs)) return true;
    problem = "not within " + std::to_string(options_.waitLimitMs) + " ms";
    if (step.count > 1 || before > 0) {
        problem += " (" + std::to_string(transcript_.Count(step.match) - before) + " so far)";
    }
    return false;
}

bool ScriptPlayer::ExpectNone(const ScriptStep& step, std::string& problem) {
    const auto first = transcript_.FirstMatch(step.match);
    if (!first) return true;
    problem = std::to_string(transcript_.Count(step.match)) + " matching, the first: " + *first;
    return false;
}

bool ScriptPlayer::AwaitLine(const ScriptStep& step, std::string& problem) {
    const auto wanted = static_cast<long long>(step.count);
    for (uint64_t waited = 0;; waited += kRecordPollMs) {
        const long long found = sim::CountLinesContaining(step.file, step.text);
        if (found >= wanted) return true;
        if (waited >= options_.waitLimitMs) {
            problem = "not within " + std::to_string(options_.waitLimitMs) + " ms (" + std::to_string(found) +
                      " so far)";
            return false;
        }
        options_.sleepMs(kRecordPollMs);
    }
}

}  // namespace usbhandset
