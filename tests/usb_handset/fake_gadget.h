#pragma once
// The gadget's report nodes as socket pairs, for the gadget handset's tests:
// the handset gets the gadget's ends (non-blocking, as the kernel's nodes
// are opened), the test keeps the host's ends. Every open of the command
// node gives a fresh pair, as the kernel makes a new node on each plug.

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "usb_handset/gadget_port.h"

namespace usbhandset_test {

using Bytes = std::vector<uint8_t>;

// How long a test waits for something that must happen; generous, as it
// only bounds a test that fails.
constexpr int kBoundMs = 10000;

struct SocketPair {
    int host = -1, gadget = -1;

    SocketPair() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0) {
            host = ends[0];
            gadget = ends[1];
            fcntl(gadget, F_SETFL, O_NONBLOCK);
        }
    }
    ~SocketPair() {
        CloseHost();
        CloseGadget();
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;

    void CloseHost() {
        if (host >= 0) close(host);
        host = -1;
    }
    void CloseGadget() {
        if (gadget >= 0) close(gadget);
        gadget = -1;
    }
};

class FakeGadget : public usbhandset::GadgetPort {
public:
    bool Plug(std::string& error) override { return Bind("plug", error); }
    bool Unplug(std::string& error) override { return Bind("unplug", error); }

    int OpenCommandNode(std::string& error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!commandPending_) commands_.emplace_back(new SocketPair);
        commandPending_ = false;
        ++commandOpens_;
        opened_.notify_all();
        const int fd = dup(commands_.back()->gadget);
        if (fd < 0) error = "dup failed";
        return fd;
    }

    int OpenKeyNode(std::string& error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (keyNodeMissing_) {
            error = "no key node here";
            return -1;
        }
        return dup(key_.gadget);
    }

    // The host's side.

    // Waits until the handset has opened the command node `count` times in all.
    bool AwaitCommandOpens(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return opened_.wait_for(lock, std::chrono::milliseconds(kBoundMs), [&] { return commandOpens_ >= count; });
    }
    int CommandOpens() {
        std::lock_guard<std::mutex> lock(mutex_);
        return commandOpens_;
    }
    // Writes a report to the command node the handset opened last.
    bool WriteCommand(const Bytes& report) {
        std::lock_guard<std::mutex> lock(mutex_);
        return !commands_.empty() &&
               write(commands_.back()->host, report.data(), report.size()) == static_cast<ssize_t>(report.size());
    }
    // The node the handset reads breaks (its reads see the end); the next
    // open gives a new one.
    void BreakCommandNode() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!commands_.empty()) commands_.back()->CloseHost();
        commands_.emplace_back(new SocketPair);
        commandPending_ = true;
    }

    // The next key report, or none within the bound.
    std::optional<Bytes> ReadKey() {
        pollfd p{key_.host, POLLIN, 0};
        if (poll(&p, 1, kBoundMs) != 1) return std::nullopt;
        Bytes report(64);
        const ssize_t n = read(key_.host, report.data(), report.size());
        if (n < 0) return std::nullopt;
        report.resize(static_cast<size_t>(n));
        return report;
    }
    // True when no key report is waiting now.
    bool KeyQuiet() {
        pollfd p{key_.host, POLLIN, 0};
        return poll(&p, 1, 0) == 0;
    }
    // Fills the key node until it takes no more, as a host that stopped
    // reading leaves it; returns how many reports it holds.
    int FillKeyNode() {
        const Bytes report(9, 0xEE);
        int count = 0;
        while (write(key_.gadget, report.data(), report.size()) > 0) ++count;
        return count;
    }
    void DrainKeyNode() {
        Bytes report(64);
        while (!KeyQuiet() && read(key_.host, report.data(), report.size()) > 0) {
        }
    }

    void SetKeyNodeMissing(bool missing) {
        std::lock_guard<std::mutex> lock(mutex_);
        keyNodeMissing_ = missing;
    }
    void SetBindError(const std::string& error) {
        std::lock_guard<std::mutex> lock(mutex_);
        bindError_ = error;
    }
    std::vector<std::string> BindCalls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bindCalls_;
    }

private:
    bool Bind(const std::string& what, std::string& error) {
        std::lock_guard<std::mutex> lock(mutex_);
        bindCalls_.push_back(what);
        error = bindError_;
        return bindError_.empty();
    }

    std::mutex mutex_;
    std::condition_variable opened_;
    std::vector<std::unique_ptr<SocketPair>> commands_;
    bool commandPending_ = false;  // made by BreakCommandNode, not opened yet
    int commandOpens_ = 0;
    SocketPair key_;
    bool keyNodeMissing_ = false;
    std::string bindError_;
    std::vector<std::string> bindCalls_;
};

}  // namespace usbhandset_test
