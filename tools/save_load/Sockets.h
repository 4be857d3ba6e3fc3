#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace cellworks::load {

// A blocking connection to the server on 127.0.0.1, whose sends and receives each wait `wait` at most
// (0: for ever); -1 when it cannot be made.
int Connect(int port, std::chrono::seconds wait = std::chrono::seconds(0));

// Whether the server has closed or reset the connection, without reading what it sent.
bool ClosedByServer(int socket);

// What the system holds for the machine's TCP sockets, in bytes.
size_t TcpMemory();

// The bytes that have come in on the sockets of the server at `port` and that it has not read yet.
size_t UnreadByServer(int port);

// The TCP segments that the machine has sent again since it started.
int64_t Retransmitted();

}  // namespace cellworks::load
