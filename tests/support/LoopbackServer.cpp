/*
 * Runs an httplib server that passes each request to the test's callback and copies the answer
 * into the response. The callback runs on the server's threads, not the test's, so state that both
 * touch needs its own guard. The constructor returns once the server runs, or at once if no port
 * could be bound.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <future>
#include <thread>

namespace cellworks {

struct LoopbackServer::Impl {
  httplib::Server server;
  int port = 0;
  std::promise<void> ending;
  std::thread thread;
};

LoopbackServer::LoopbackServer(std::function<Answer(const Request&)> answer)
    : impl_(std::make_unique<Impl>()) {
  // The future is shared because the handler is copied, once for GET and once for POST.
  const auto handle = [answer = std::move(answer), ending = impl_->ending.get_future().share()](
                          const httplib::Request& request, httplib::Response& response) {
    const Answer given = answer({request.path, request.get_header_value("Content-Type"), request.body});
    if (given.silent) ending.wait();
    response.status = given.status;
    response.body = given.body;
    for (const auto& [name, value] : given.headers) response.set_header(name, value);
  };
  impl_->server.Get(".*", handle).Post(".*", handle).set_keep_alive_max_count(1);
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (impl_->port > 0 && !impl_->server.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  // Comes before the stop: a silent answer still waits on this, and the join would wait for it.
  impl_->ending.set_value();
  impl_->server.stop();
  impl_->thread.join();
}

std::string LoopbackServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

}  // namespace cellworks
