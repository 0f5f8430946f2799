#include "platform/posix/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::posix {

namespace {

// Binds the port (0: any) and returns the one bound; 0 when it is taken.
uint16_t Bind(int type, uint16_t port) {
    const int s = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (s < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t size = sizeof address;
    uint16_t bound = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        bound = ntohs(address.sin_port);
    }
    close(s);
    return bound;
}

bool FreeForBoth(uint16_t port) { return Bind(SOCK_STREAM, port) == port && Bind(SOCK_DGRAM, port) == port; }

}  // namespace

int ConnectStream(const std::string& ipv4Host, uint16_t port, std::string& error) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (inet_pton(AF_INET, ipv4Host.c_str(), &to.sin_addr) != 1) {
        error = ipv4Host + " is no IPv4 address";
        return -1;
    }
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = std::strerror(errno);
        return -1;
    }
    if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        error = std::strerror(errno);
        close(s);
        return -1;
    }
    return s;
}

bool SendAll(int socket, const std::string& bytes, std::string& error) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing sent";
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

long ReceiveSome(int socket, char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = recv(socket, buffer, size, 0);
        if (n < 0 && errno == EINTR) continue;
        return static_cast<long>(n);
    }
}

void ShutdownSocket(int socket) { shutdown(socket, SHUT_RDWR); }

void CloseSocket(int socket) { close(socket); }

uint16_t FreeLoopbackPort() { return Bind(SOCK_STREAM, 0); }

uint16_t FreeLoopbackPortPair() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const uint16_t port = Bind(SOCK_DGRAM, 0);
        if (port == 0 || port == 65535) continue;
        if (FreeForBoth(port) && FreeForBoth(static_cast<uint16_t>(port + 1))) return port;
    }
    return 0;
}

}  // namespace platform::posix
