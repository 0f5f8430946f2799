#include "sip/loopback_ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sip {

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

uint16_t FreeLoopbackPort() { return Bind(SOCK_STREAM, 0); }

uint16_t FreeLoopbackPortPair() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const uint16_t port = Bind(SOCK_DGRAM, 0);
        if (port == 0 || port == 65535) continue;
        if (FreeForBoth(port) && FreeForBoth(static_cast<uint16_t>(port + 1))) return port;
    }
    return 0;
}

}  // namespace sip
