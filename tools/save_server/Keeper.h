#pragma once

#include <SQLiteCpp/Database.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>

#include "platform/records/BackupStore.h"

namespace cellworks::server {

// The one writer of the store. Saves wait in a queue and are committed in batches, and each is acknowledged
// only once its batch is on disk, so that no acknowledged copy is lost when the process is killed. Loads read
// beside the writer through the write-ahead log, each thread on a connection of its own: a process holds one
// keeper. The log is copied into the file beside the commits, and started again between two of them, so that
// it stays some tens of megabytes however long the saves keep coming.
class Keeper {
 public:
  explicit Keeper(platform::BackupStore store);
  ~Keeper();
  Keeper(const Keeper&) = delete;
  Keeper& operator=(const Keeper&) = delete;

  // A load's reply put out in pieces, its copy read straight from the store into what takes them, so that a
  // copy of megabytes is held once, in the reply, and never escaped byte by byte: Base64 needs none.
  struct Streamed {
    size_t size = 0;
    // Call it once, on the thread that answered; false once `put` refuses a piece or the store fails. The
    // reply is of the copy as it was when found.
    std::function<bool(const std::function<bool(std::string_view)>& put)> write;
  };
  using Reply = std::variant<std::string, Streamed>;

  // The JSON reply to a request; blocks until a save is committed. Any thread may call it. A load of a copy
  // larger than `mostCopy` is not answered: nothing, and `copy` set to its size.
  std::optional<Reply> Answer(std::string_view path, std::string_view text, size_t mostCopy, size_t& copy);
  // Opens this thread's connection for loads, which its first load would otherwise open.
  void Prepare();

 private:
  struct Job {
    platform::BackupStore::Request request;
    std::promise<bool> committed;
  };

  void Write();
  // Moves the next batch out of the queue; the queue holds one save at least.
  void TakeBatch(std::deque<Job>& batch);
  bool Commit(std::deque<Job>& batch);
  void Checkpoint();
  void Restart();
  std::optional<Reply> Fetch(const std::string& userId, size_t mostCopy, size_t& copy);
  // This thread's connection for loads.
  SQLite::Database& Reader();

  platform::BackupStore store_;
  SQLite::Database writer_;
  // Used only by the thread that copies the log into the file.
  SQLite::Database checkpoints_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Job> jobs_;
  // Batches in a row that have left the oldest save behind.
  int passes_ = 0;
  // Committed to the log since it was last copied into the file.
  size_t loggedBytes_ = 0;
  std::condition_variable logged_;
  // Set once the checkpoints' thread has copied most of the log, for the writer to finish and start it again,
  // which only a checkpoint that no commit runs beside can do.
  bool caughtUp_ = false;
  // The batches in a row that the start of the log has let go first.
  int restartWaits_ = 0;
  bool ending_ = false;
  std::thread thread_;
  std::thread checkpointer_;
};

}  // namespace cellworks::server
