// Serves the backup store over plain HTTP. Beyond one machine it belongs behind a proxy that adds TLS.

#include <fmt/core.h>
#include <spdlog/spdlog.h>

#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "Keeper.h"
#include "LargeBuffers.h"
#include "Reception.h"
#include "Routes.h"

namespace {

constexpr int kMappedFrom = 256 << 10;

}  // namespace

int main(int argc, char** argv) try {
  using namespace cellworks::server;
  CLI::App app("Keeps one backup of a Cellworks save for each user id.");
  std::string host = "127.0.0.1";
  int port = 0;
  std::string file;
  size_t mostConnections = 0;
  app.add_option("--port", port, "The port; 0 takes a free one")->required()->check(CLI::Range(0, 65535));
  app.add_option("--store", file, "The SQLite file of the backups")->required();
  app.add_option("--host", host, "The address to listen on")->capture_default_str();
  app.add_option("--most-connections", mostConnections,
                 "Connections open at once at most; 0 for as many as the limit on open files allows")
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  // Requests and replies of megabytes are mapped on their own and given back when freed, so that what the
  // connections hold at once, which has a bound, is what the process holds.
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  large_buffers::Prepare(Routes::kLargestReply);
  // SQLite counts what it allocates under one lock of the process, which each allocation of every connection
  // takes: on a busy machine, a worker taken off its core while holding it kept the loads of all the others
  // waiting for tens of milliseconds. Nothing here reads the counts.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

  // The store holds the ids, which are the only keys to the copies: its files are for this user alone, also
  // those that an earlier server left open to others.
  umask(077);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::error_code ignored;
    std::filesystem::permissions(
        file + suffix, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
  }
  Keeper keeper{cellworks::platform::BackupStore(file)};
  Routes routes(keeper);
  Reception reception(
      host, port, mostConnections,
      [&routes](std::string request, size_t& room) { return routes.Answer(std::move(request), room); },
      Routes::MostHeld, [&keeper] { keeper.Prepare(); });
  fmt::print("Listening on http://{}:{}\n", host, port);
  std::fflush(stdout);
  reception.Serve();
  return 1;
} catch (const std::exception& error) {
  spdlog::critical("cellworks-save-server: {}", error.what());
  return 1;
}
