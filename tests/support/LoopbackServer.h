#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace cellworks {

// A real HTTP peer on a free loopback port, which answers every GET and POST from a thread of its own.
class LoopbackServer {
 public:
  struct Request {
    std::string path;
    std::string contentType;
    std::string body;
  };
  struct Answer {
    std::string body;
    int status = 200;
    // Keeps the client waiting until the server goes.
    bool silent = false;
    std::map<std::string, std::string> headers;
  };

  explicit LoopbackServer(std::function<Answer(const Request&)> answer);
  ~LoopbackServer();

  // Without a slash at its end.
  std::string Url() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cellworks
