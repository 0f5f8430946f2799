#include "usb_handset/gadget_handset.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "usb_handset/report_io.h"
#include "world/handset_event_line.h"

namespace usbhandset {

namespace {

// A report bigger than the command interface's 32 bytes still fits whole:
// the node hands out one report per read.
constexpr size_t kReadBuffer = 64;

void CloseNode(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

GadgetHandset::GadgetHandset(GadgetPort& port, HandsetTranscript& transcript, Options options)
    : port_(port), transcript_(transcript), options_(std::move(options)), autoStart_(options_.autoStart) {
    autoStart_.SetEnabled(options_.autoStartOn);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    reader_ = std::thread([this] { ReadLoop(); });
}

GadgetHandset::~GadgetHandset() {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        stop_ = true;
    }
    Wake();
    reader_.join();
    CloseKeyNode();
    CloseNode(wakeFd_);
}

bool GadgetHandset::Plug(std::string& error) {
    if (!port_.Plug(error)) return false;
    transcript_.Add("gadget", "plug");
    // The kernel made the report nodes anew.
    CloseKeyNode();
    RequestReopen();
    return true;
}

bool GadgetHandset::Unplug(std::string& error) {
    if (!port_.Unplug(error)) return false;
    transcript_.Add("gadget", "unplug");
    // The report nodes went away with the binding.
    CloseKeyNode();
    RequestReopen();
    return true;
}

bool GadgetHandset::Press(uint8_t code, std::string& error) {
    std::vector<uint8_t> report(kKeyReportLength, 0);
    report[0] = kKeyReportId;
    report[1] = code;
    if (!WriteKeyReport(report, error)) return false;
    transcript_.Add("gadget", "press " + std::to_string(code));
    return true;
}

bool GadgetHandset::SendReport(const std::vector<uint8_t>& bytes, std::string& error) {
    if (!WriteKeyReport(bytes, error)) return false;
    transcript_.Add("gadget", "report " + HexBytes(bytes));
    return true;
}

void GadgetHandset::SetAutoStart(bool on) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    autoStart_.SetEnabled(on);
}

// A node that fails is dropped and opened again a tick later: after an
// unplug and a plug the kernel has made a new one. While there is none (the
// gadget is unplugged) the reader looks for it every tick.
void GadgetHandset::ReadLoop() {
    int fd = -1;
    bool retryLater = false;
    while (!Stopping()) {
        if (TakeReopenRequest()) {
            CloseNode(fd);
            decoder_.Reset();
            retryLater = false;
        }
        std::string ignored;
        if (fd < 0 && !retryLater) fd = port_.OpenCommandNode(ignored);
        retryLater = false;
        // A due announcement goes out after every wait, whether the wait
        // ended for a report or for time, so that a busy host does not hold
        // it back.
        const bool readable = WaitForReport(fd);
        AnnounceIfDue();
        if (readable && !ReadOneReport(fd)) {
            CloseNode(fd);
            retryLater = true;
        }
    }
    CloseNode(fd);
}

int GadgetHandset::PollTimeoutMs() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    const auto due = autoStart_.Due();
    if (!due) return options_.tickMs;
    const uint64_t now = options_.nowMs();
    const uint64_t left = *due > now ? *due - now : 0;
    return left < static_cast<uint64_t>(options_.tickMs) ? static_cast<int>(left) : options_.tickMs;
}

// True when the command node has something (a report, or an error).
bool GadgetHandset::WaitForReport(int fd) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {fd, POLLIN, 0}};
    if (poll(fds, 2, PollTimeoutMs()) <= 0) return false;
    uint64_t wakes = 0;
    if (fds[0].revents & POLLIN) {
        const ssize_t drained = read(wakeFd_, &wakes, sizeof(wakes));
        static_cast<void>(drained);
    }
    return fd >= 0 && fds[1].revents != 0;
}

// The host wrote report id 0 and the report's bytes; the id does not travel
// over the wire, so it is put back for the decoder.
bool GadgetHandset::ReadOneReport(int fd) {
    std::vector<uint8_t> report(1 + kReadBuffer, 0);
    const ssize_t n = read(fd, report.data() + 1, kReadBuffer);
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    if (n == 0) return false;
    report.resize(1 + static_cast<size_t>(n));
    if (const auto event = decoder_.Decode(report)) OnEvent(*event);
    return true;
}

void GadgetHandset::OnEvent(const world::HandsetEvent& event) {
    if (const auto* command = std::get_if<world::HandsetCommand>(&event)) {
        std::lock_guard<std::mutex> lock(stateMutex_);
        autoStart_.OnCommand(command->name, options_.nowMs());
    }
    if (const auto line = world::TranscriptLineOf(event)) transcript_.Add(line->channel, line->text);
}

// The start report is a press of code 240 and its release.
void GadgetHandset::AnnounceIfDue() {
    bool due;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        due = autoStart_.TakeDue(options_.nowMs());
    }
    if (!due) return;
    std::string error;
    if (!Press(kStartedCode, error) || !Press(0, error)) transcript_.Add("gadget", "failed start report: " + error);
}

// The key node is opened when a report is to go out and dropped when a
// write fails, so that the next report opens the node the kernel has now.
bool GadgetHandset::WriteKeyReport(const std::vector<uint8_t>& bytes, std::string& error) {
    std::lock_guard<std::mutex> lock(keyMutex_);
    if (keyFd_ < 0) keyFd_ = port_.OpenKeyNode(error);
    if (keyFd_ < 0) return false;
    if (WriteReportWithin(keyFd_, bytes, options_.writeLimitMs, error)) return true;
    CloseNode(keyFd_);
    return false;
}

void GadgetHandset::CloseKeyNode() {
    std::lock_guard<std::mutex> lock(keyMutex_);
    CloseNode(keyFd_);
}

void GadgetHandset::RequestReopen() {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        reopenCommandNode_ = true;
    }
    Wake();
}

bool GadgetHandset::TakeReopenRequest() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    const bool requested = reopenCommandNode_;
    reopenCommandNode_ = false;
    return requested;
}

bool GadgetHandset::Stopping() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return stop_;
}

void GadgetHandset::Wake() {
    const uint64_t one = 1;
    const ssize_t written = write(wakeFd_, &one, sizeof(one));
    static_cast<void>(written);
}

}  // namespace usbhandset
