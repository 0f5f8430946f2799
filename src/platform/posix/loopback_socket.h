#pragma once
// Stream sockets on loopback for the SIP phone's control connection, and
// free ports for a baresip we start. Sockets are plain descriptors; every
// call that fails says why in `error`.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::posix {

// A connected socket, or -1.
int ConnectStream(const std::string& ipv4Host, uint16_t port, std::string& error);
// Writes every byte (retrying short writes); false when the peer is gone.
bool SendAll(int socket, const std::string& bytes, std::string& error);
// Bytes read into buffer: more than 0, 0 at the end of the stream, less than
// 0 on an error.
long ReceiveSome(int socket, char* buffer, size_t size);
// Ends both directions: a read blocked on the socket returns.
void ShutdownSocket(int socket);
void CloseSocket(int socket);

// A port free for TCP; 0 when none could be found. Free when we could bind
// it just now; another program may still take it before the one we tell.
uint16_t FreeLoopbackPort();
// A port that is free together with the one after it, for both TCP and UDP
// (baresip binds its SIP port and the next one); 0 when none was found.
uint16_t FreeLoopbackPortPair();

}  // namespace platform::posix
