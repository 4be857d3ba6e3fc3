#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"

namespace cellworks::platform {

struct HttpResponse {
  // 0 when no whole reply came; `error` then says why.
  int status = 0;
  std::string error;
  // By lower-case name.
  std::map<std::string, std::string> headers;
  std::string body;

  bool Arrived() const { return status != 0; }
  bool Succeeded() const { return status >= 200 && status < 300; }
};

// Whether `text` begins with "http://" or "https://".
bool IsWebAddress(std::string_view text);

// An HTTP client that never blocks a frame. Certificates are verified, and every request ends by its
// time-out. A request ends in a later frame, or is dropped with the task that awaits it:
//
//   HttpResponse response;
//   co_await http.Get(url, response);
class Http {
 public:
  explicit Http(float timeoutSeconds);
  ~Http();

  Task Get(std::string url, HttpResponse& response);
  // What is posted is private, so plain http is refused unless the peer is on this machine.
  Task Post(std::string url, std::string contentType, std::string body, HttpResponse& response);

  // Blocks until no request is under way, for runs in which game time must not depend on the network.
  void Drain();

 private:
  class Transfer;
  struct Session;

  Task Complete(Transfer& transfer);
  // Returns how many transfers are still under way.
  int Advance();

  float timeoutSeconds_;
  // Made at the first request, since starting the library costs time and memory.
  std::shared_ptr<Session> session_;
};

}  // namespace cellworks::platform
