#include "sip/control_client.h"

#include "platform/log.h"
#include "platform/posix/loopback_socket.h"
#include "sip/netstring.h"

namespace sip {

std::optional<HostPort> ParseHostPort(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
    const std::string port = text.substr(colon + 1);
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const unsigned long number = std::stoul(port);
    if (number == 0 || number > 65535) return std::nullopt;
    return HostPort{text.substr(0, colon), static_cast<uint16_t>(number)};
}

ControlClient::ControlClient(MessageHandler onMessage, ClosedHandler onClosed)
    : onMessage_(std::move(onMessage)), onClosed_(std::move(onClosed)) {}

ControlClient::~ControlClient() {
    Stop();
    Join();
}

bool ControlClient::Connect(const HostPort& address) {
    const std::string host = address.host == "localhost" ? "127.0.0.1" : address.host;
    std::string error;
    const int s = platform::posix::ConnectStream(host, address.port, error);
    if (s < 0) {
        platform::LogA("sip: cannot reach the control at %s:%u (%s)\n", host.c_str(), address.port, error.c_str());
        return false;
    }
    Adopt(s);
    return true;
}

void ControlClient::Adopt(int socket) {
    Stop();
    Join();
    stopping_ = false;
    socket_ = socket;
    reader_ = std::thread([this, socket] { Read(socket); });
}

std::string ControlClient::Send(const std::string& command, const std::string& params) {
    std::lock_guard<std::mutex> lock(sendMutex_);
    const int s = socket_.load();
    if (s < 0) return std::string();
    const std::string token = std::to_string(nextToken_++);
    std::vector<std::pair<std::string, std::string>> members = {{"command", command}};
    if (!params.empty()) members.emplace_back("params", params);
    members.emplace_back("token", token);
    const std::string frame = EncodeNetstring(WriteFlatObject(members));
    std::string error;
    if (!platform::posix::SendAll(s, frame, error)) {
        platform::LogA("sip: control command %s not sent (%s)\n", command.c_str(), error.c_str());
        return std::string();
    }
    return token;
}

void ControlClient::Stop() {
    std::lock_guard<std::mutex> lock(sendMutex_);  // the reader closes the socket under it
    stopping_ = true;
    const int s = socket_.load();
    if (s >= 0) platform::posix::ShutdownSocket(s);
}

void ControlClient::Join() {
    if (reader_.joinable()) reader_.join();
}

void ControlClient::Read(int socket) {
    NetstringDecoder decoder;
    char chunk[4096];
    for (;;) {
        const long n = platform::posix::ReceiveSome(socket, chunk, sizeof chunk);
        if (n <= 0) break;
        decoder.Feed(chunk, static_cast<size_t>(n));
        for (std::string frame; decoder.Next(frame);) {
            if (auto message = ParseFlatObject(frame)) {
                onMessage_(*message);
            } else {
                platform::LogA("sip: dropped a control message that is no JSON object: %.80s\n", frame.c_str());
            }
        }
    }
    {
        std::lock_guard<std::mutex> lock(sendMutex_);
        socket_ = -1;
        platform::posix::CloseSocket(socket);
    }
    if (!stopping_ && onClosed_) onClosed_();
}

}  // namespace sip
