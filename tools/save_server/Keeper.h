#pragma once

#include <SQLiteCpp/Database.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "platform/records/BackupStore.h"

namespace cellworks::server {

// The one writer of the store. Saves wait in a queue and are committed in batches, and each is acknowledged
// only once its batch is on disk, so that no acknowledged copy is lost when the process is killed. Loads read
// beside the writer through the write-ahead log, each thread on a connection of its own: a process holds one
// keeper.
class Keeper {
 public:
  explicit Keeper(platform::BackupStore store);
  ~Keeper();
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;

  // The JSON reply to a request; blocks until a save is committed. Any thread may call it.
  std::string Answer(std::string_view path, std::string_view text);

 private:
  struct Job {
    platform::BackupStore::Request request;
    std::promise<bool> committed;
  };

  void Write();
  bool Commit(std::deque<Job>& batch);
  std::string Fetch(const std::string& userId);

  platform::BackupStore store_;
  SQLite::Database writer_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Job> jobs_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace cellworks::server
