#pragma once
// Plays the steps of a gadget handset script (handset_script.h) in order:
// the handset's actions, real-time waits, and awaits on the transcript, each
// of which ends as a failure after the wait limit.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "usb_handset/gadget_handset.h"
#include "usb_handset/handset_script.h"
#include "usb_handset/handset_transcript.h"

namespace usbhandset {

class ScriptPlayer {
public:
    struct Options {
        uint64_t waitLimitMs = 60000;
        // Lets real time pass (wait, a key's hold).
        std::function<void(uint64_t ms)> sleepMs;
    };

    ScriptPlayer(GadgetHandset& handset, HandsetTranscript& transcript, Options options);

    // False at the first step that fails, with "line <n>: <command>: <why>".
    bool Play(const std::vector<ScriptStep>& steps, std::string& failure);

private:
    bool Run(const ScriptStep& step, std::string& problem);
    bool PressKey(const ScriptStep& step, std::string& problem);
    // Waits for step.count matching lines more than `before`.
    bool Await(const ScriptStep& step, size_t before, std::string& problem);
    bool ExpectNone(const ScriptStep& step, std::string& problem);
    bool AwaitLine(const ScriptStep& step, std::string& problem);

    GadgetHandset& handset_;
    HandsetTranscript& transcript_;
    Options options_;
};

}  // namespace usbhandset
