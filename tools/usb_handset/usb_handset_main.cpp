// usb-handset: plays the handset as a USB gadget (configfs, usb_f_hid) for
// the program under test on the host side of the controller, by a script,
// and writes what the host sends the handset to a transcript as the
// simulator does. Exit status: 0 when the script ran to its end, 2 when a
// step failed or a wait ran out, 1 for a bad command line or a file that
// cannot be read. The gadget is left plugged or not as the script left it.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "usb_handset/command_line.h"
#include "usb_handset/gadget_handset.h"
#include "usb_handset/gadget_nodes.h"
#include "usb_handset/handset_script.h"
#include "usb_handset/handset_transcript.h"
#include "usb_handset/script_player.h"

namespace {

using namespace usbhandset;

constexpr int kDone = 0;
constexpr int kBadStart = 1;
constexpr int kScriptFailed = 2;
const char kUdcClass[] = "/sys/class/udc";

int Fail(int status, const std::string& message) {
    std::cerr << "usb-handset: " << message << '\n';
    return status;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Milliseconds of a steady clock since the program started: the transcript's
// time stamps and the clock of the handset's announcements.
std::function<uint64_t()> MsSinceStart() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    };
}

void SleepMs(uint64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// SIGTERM and SIGINT are taken by one thread of their own (blocked in all
// others, set before any other thread starts): after the script's end they
// end a lingering handset with success, before it they are a failure. Every
// transcript line is flushed as it is written, so nothing is lost by ending
// the process from that thread.
std::atomic<bool> g_scriptDone{false};

sigset_t EndSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

void WatchEndSignals() {
    const sigset_t set = EndSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int signal = 0;
        sigwait(&set, &signal);
        if (g_scriptDone) std::_Exit(kDone);
        std::cerr << "usb-handset: ended by a signal before the script's end\n";
        std::_Exit(kScriptFailed);
    }).detach();
}

int Play(const CommandLine& options, const std::vector<ScriptStep>& steps, GadgetPort& gadget) {
    std::ofstream file(options.transcript);
    if (!file) return Fail(kBadStart, "cannot write " + options.transcript);
    const auto nowMs = MsSinceStart();
    HandsetTranscript transcript(nowMs);
    transcript.AddOutput(file);
    if (options.echo) transcript.AddOutput(std::cout);
    GadgetHandset::Options handsetOptions;
    handsetOptions.nowMs = nowMs;
    handsetOptions.autoStartOn = options.autoStart;
    GadgetHandset handset(gadget, transcript, handsetOptions);
    ScriptPlayer player(handset, transcript, ScriptPlayer::Options{options.waitLimitMs, SleepMs});
    std::string failure;
    if (!player.Play(steps, failure)) return Fail(kScriptFailed, failure);
    g_scriptDone = true;
    // Recording goes on until the signal's thread ends the process.
    while (options.linger) std::this_thread::sleep_for(std::chrono::hours(1));
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    // A node that goes away under a write fails it with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    WatchEndSignals();
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "usb-handset: " << error << '\n' << kUsage;
        return kBadStart;
    }
    std::string script;
    if (!ReadWholeFile(options.script, script)) return Fail(kBadStart, "cannot read " + options.script);
    std::vector<ScriptStep> steps;
    if (!ParseSteps(script, steps, error)) return Fail(kScriptFailed, error);
    if (options.udc.empty()) {
        const auto first = FirstUdc(kUdcClass, error);
        if (!first) return Fail(kBadStart, error);
        options.udc = *first;
    }
    ConfigfsGadget gadget(ConfigfsGadget::Paths{options.gadget, options.udc});
    if (!gadget.Check(error)) return Fail(kBadStart, "not a handset gadget: " + error);
    return Play(options, steps, gadget);
}
