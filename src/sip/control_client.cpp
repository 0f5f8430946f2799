#include "sip/control_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/log.h"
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
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(address.port);
    const std::string host = address.host == "localhost" ? "127.0.0.1" : address.host;
    if (inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1) {
        platform::LogA("sip: control address %s is no IPv4 address\n", address.host.c_str());
        return false;
    }
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        platform::LogA("sip: cannot reach the control at %s:%u (%s)\n", host.c_str(), address.port, std::strerror(errno));
        close(s);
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
    for (size_t sent = 0; sent < frame.size();) {
        const ssize_t n = send(s, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            platform::LogA("sip: control command %s not sent (%s)\n", command.c_str(), std::strerror(errno));
            return std::string();
        }
        sent += static_cast<size_t>(n);
    }
    return token;
}

void ControlClient::Stop() {
    std::lock_guard<std::mutex> lock(sendMutex_);  // the reader closes the socket under it
    stopping_ = true;
    const int s = socket_.load();
    if (s >= 0) shutdown(s, SHUT_RDWR);
}

void ControlClient::Join() {
    if (reader_.joinable()) reader_.join();
}

void ControlClient::Read(int socket) {
    NetstringDecoder decoder;
    char chunk[4096];
    for (;;) {
        const ssize_t n = recv(socket, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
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
        close(socket);
    }
    if (!stopping_ && onClosed_) onClosed_();
}

}  // namespace sip
