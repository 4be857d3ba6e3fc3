#pragma once

#include <chrono>

namespace cellworks::load {

// A blocking connection to the server on 127.0.0.1, whose sends and receives each wait `wait` at most
// (0: for ever); -1 when it cannot be made.
int Connect(int port, std::chrono::seconds wait = std::chrono::seconds(0));

// Whether the server has closed or reset the connection, without reading what it sent.
bool ClosedByServer(int socket);

}  // namespace cellworks::load
