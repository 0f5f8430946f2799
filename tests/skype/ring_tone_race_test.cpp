// The ring tone is read for Skype's audio set-up on the receive thread while
// the Ring Tone page stores a new one on the user-interface thread. Both run
// here on real threads, so ThreadSanitizer sees true concurrency (the
// simulated world runs one thread at a time); the clock lets the handlers'
// pauses pass at once.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "app/corvane_app.h"
#include "common/settings.h"
#include "platform/backends.h"
#include "platform/log.h"
#include "platform/sync.h"
#include "skype/skype_monitor.h"
#include "skype/skype_parser.h"
#include "support/instant_clock.h"

namespace {

// Long enough that a copy torn by the other thread's store could not pass
// for either name.
const std::wstring kRingTones[] = {L"First ring tone with a long name.wav", L"Second.wav"};
const std::string kRingToneCommand = "SET RINGTONE 1 ";

bool EndsWithARingToneName(const std::string& command) {
    for (const std::wstring& name : kRingTones) {
        const std::string tail = platform::WideToUtf8(name) + "\n";
        if (command.size() >= tail.size() && command.compare(command.size() - tail.size(), tail.size(), tail) == 0) {
            return true;
        }
    }
    return false;
}

TEST(RingToneRace, NewCallsConfigureSkypeWhileTheRingTonePageStoresItsChoice) {
    testsupport::InstantClock clock;
    platform::ScopedBackends backends({.clock = &clock});
    app::ResetProcessState();
    common::g_Settings.VAL_RINGTONE.Set(kRingTones[0]);
    platform::LogCapture log;
    std::atomic<bool> done{false};
    platform::Thread receiver;
    receiver.Start("receiver", [&] {
        // Every call is new, so each first RINGING runs the audio set-up.
        for (int i = 0; i < 200; ++i) {
            const std::string id = std::to_string(i);
            skype::ProcessSkypeMessage("CALL " + id + " STATUS RINGING");
            skype::ProcessSkypeMessage("CALL " + id + " STATUS FINISHED");
        }
        done = true;
    });
    size_t stores = 0;
    while (!done) common::g_Settings.VAL_RINGTONE.Set(kRingTones[stores++ % 2]);
    receiver.Join();
    skype::g_SkypeMonitor.StopSkypeLink();  // joins the batch threads the calls started

    int configured = 0;
    for (const std::string& text : log.Texts()) {
        if (text.find(kRingToneCommand) == std::string::npos) continue;
        ++configured;
        EXPECT_TRUE(EndsWithARingToneName(text)) << text;
    }
    EXPECT_EQ(configured, 200) << "one audio set-up for every new call";
    EXPECT_GT(stores, 0u);
    app::ResetProcessState();
}

}  // namespace
