#pragma once
// The handset as the USB gadget plays it. A thread of its own reads what the
// host writes to the command interface, decodes it as the virtual handset
// does and puts commands and screen lines into the transcript; the same
// thread announces the handset when auto-start is on. Key reports go out
// through the key interface on the caller's thread. Every action of the
// handset goes into the transcript on the channel "gadget".

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "usb_handset/auto_start.h"
#include "usb_handset/gadget_port.h"
#include "usb_handset/handset_transcript.h"
#include "world/handset_report_decoder.h"

namespace usbhandset {

class GadgetHandset {
public:
    static constexpr uint8_t kKeyReportId = 3;
    static constexpr size_t kKeyReportLength = 9;
    static constexpr uint8_t kStartedCode = 240;

    struct Options {
        std::function<uint64_t()> nowMs;  // the clock of the announcements
        AutoStart::Timing autoStart;
        bool autoStartOn = false;
        // How long a report may wait for the host to take the one before it.
        int writeLimitMs = 5000;
        // The longest the reader sleeps: how soon it looks again for a
        // command node that was missing, and notices that the clock passed
        // an announcement's time.
        int tickMs = 100;
    };

    // Starts the reader, which opens the command node as soon as there is one.
    GadgetHandset(GadgetPort& port, HandsetTranscript& transcript, Options options);
    // Stops and joins the reader. The gadget stays as it is (plugged or not).
    ~GadgetHandset();
    GadgetHandset(const GadgetHandset&) = delete;
    GadgetHandset& operator=(const GadgetHandset&) = delete;

    bool Plug(std::string& error);
    bool Unplug(std::string& error);
    // A key report: report id 3, the hardware code (0: released), zeros.
    bool Press(uint8_t code, std::string& error);
    // An input report of exactly these bytes.
    bool SendReport(const std::vector<uint8_t>& bytes, std::string& error);
    void SetAutoStart(bool on);

private:
    void ReadLoop();
    int PollTimeoutMs();
    bool WaitForReport(int fd);
    bool ReadOneReport(int fd);
    void OnEvent(const world::HandsetEvent& event);
    void AnnounceIfDue();
    bool WriteKeyReport(const std::vector<uint8_t>& bytes, std::string& error);
    void CloseKeyNode();
    void RequestReopen();
    bool TakeReopenRequest();
    bool Stopping();
    void Wake();

    GadgetPort& port_;
    HandsetTranscript& transcript_;
    const Options options_;
    world::HandsetReportDecoder decoder_;  // the reader's alone

    std::mutex stateMutex_;  // the reader's requests and the announcements
    AutoStart autoStart_;
    bool reopenCommandNode_ = false;
    bool stop_ = false;

    std::mutex keyMutex_;  // one key report at a time; the key node
    int keyFd_ = -1;

    int wakeFd_ = -1;  // an eventfd that ends the reader's wait
    std::thread reader_;
};

}  // namespace usbhandset
