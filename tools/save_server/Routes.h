#pragma once

#include <httplib.h>

#include <optional>
#include <string>
#include <string_view>

#include "Keeper.h"

namespace cellworks::server {

// Answers a request that has been read whole, with the routes and limits of the library. Any thread may call
// `Answer` at the same time.
class Routes : private httplib::Server {
 public:
  // Some thirty times the size of a save at the end of the game.
  static constexpr size_t kLargestRequest = 4 << 20;
  // What the reply to a load of the largest copy holds at most, with its fields.
  static constexpr size_t kLargestReply = kLargestRequest + (8 << 10);

  explicit Routes(Keeper& keeper);

  // The most that answering a request may hold at once, from its first bytes and its whole size: a load, a
  // reply of some hundreds of KB and its copies; anything else, the copies of the request that a save makes
  // on its way.
  static size_t MostHeld(std::string_view start, size_t size);

  // The whole reply, which closes the connection; or nothing for a load whose reply and its copies would take
  // more than `room`, which is then set to what they take.
  std::optional<std::string> Answer(std::string request, size_t& room);
};

}  // namespace cellworks::server
