#pragma once
// A client of baresip's TCP control on loopback: commands go out as JSON in
// netstrings, each with a token of its own; responses and events come back
// on a reader thread of its own, which Stop ends (it shuts the socket, so a
// blocked read returns) and Join waits for.
//
// The reader is a plain thread, not a program thread of the clock: it blocks
// in the socket, which the simulated world's clock cannot see. The socket
// calls are the posix backend's.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sip/flat_json.h"

namespace sip {

struct HostPort {
    std::string host;
    uint16_t port = 0;
};
// "HOST:PORT"; nothing when either part is missing or the port is no number.
std::optional<HostPort> ParseHostPort(const std::string& text);

class ControlClient {
public:
    // Called on the reader thread: each message (response or event), and
    // once when the stream ends without Stop.
    using MessageHandler = std::function<void(const FlatObject&)>;
    using ClosedHandler = std::function<void()>;

    ControlClient(MessageHandler onMessage, ClosedHandler onClosed);
    ~ControlClient();
    ControlClient(const ControlClient&) = delete;
    ControlClient& operator=(const ControlClient&) = delete;

    // Connects and starts the reader; false (with a log line) when nothing
    // listens there.
    bool Connect(const HostPort& address);
    // Takes a connected stream socket (tests hand one end of a pair).
    void Adopt(int socket);
    // Sends a command; returns its token, or an empty text when the
    // connection is gone.
    std::string Send(const std::string& command, const std::string& params = std::string());
    void Stop();
    void Join();
    bool Connected() const { return socket_.load() >= 0; }

private:
    void Read(int socket);

    MessageHandler onMessage_;
    ClosedHandler onClosed_;
    std::atomic<int> socket_{-1};
    std::atomic<bool> stopping_{false};
    std::mutex sendMutex_;  // one frame at a time on the socket
    uint64_t nextToken_ = 1;
    std::thread reader_;
};

}  // namespace sip
