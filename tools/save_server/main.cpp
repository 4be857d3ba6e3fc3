// Serves the backup store over plain HTTP. Beyond one machine it belongs behind a proxy that adds TLS.

#include <fmt/core.h>
#include <httplib.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "platform/records/BackupStore.h"

namespace {

using cellworks::platform::BackupStore;

// Some thirty times the size of a save at the end of the game.
constexpr size_t kLargestRequest = 4 << 20;
constexpr const char* kJson = "application/json";

void Route(httplib::Server& server, const BackupStore& store) {
  server.set_payload_max_length(kLargestRequest);
  // The library's limit covers neither chunked nor compressed bodies, so the body is counted as it arrives.
  server.Post(".*", [&store](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& read) {
    std::string body;
    const bool whole = !request.is_multipart_form_data() && read([&body](const char* data, size_t size) {
      return body.append(data, size).size() <= kLargestRequest;
    });
    response.set_content(whole ? store.Answer(request.path, body) : BackupStore::kFailure, kJson);
  });
  server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
    response.status = 405;
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_error_handler([](const httplib::Request& /*request*/, httplib::Response& response) {
    response.set_content(BackupStore::kFailure, kJson);
  });
  // What is left of a refused body must not be read as the next request.
  server.set_keep_alive_max_count(1);
}

}  // namespace

int main(int argc, char** argv) try {
  CLI::App app("Keeps one backup of a Cellworks save for each user id.");
  std::string host = "127.0.0.1";
  int port = 0;
  std::string file;
  app.add_option("--port", port, "The port; 0 takes a free one")->required()->check(CLI::Range(0, 65535));
  app.add_option("--store", file, "The SQLite file of the backups")->required();
  app.add_option("--host", host, "The address to listen on")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  const BackupStore store(file);
  store.Prepare();
  httplib::Server server;
  Route(server, store);

  if (port == 0) {
    port = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    port = -1;
  }
  if (port < 0) throw std::runtime_error("cannot listen on that address and port");
  fmt::print("Listening on http://{}:{}\n", host, port);
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
} catch (const std::exception& error) {
  spdlog::critical("cellworks-save-server: {}", error.what());
  return 1;
}
