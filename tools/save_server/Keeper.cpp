#include "Keeper.h"

#include <SQLiteCpp/Transaction.h>
#include <spdlog/spdlog.h>

namespace cellworks::server {
namespace {

using platform::BackupStore;

// Enough to fold a burst of saves into one sync, few enough to bound the memory that waits on it.
constexpr size_t kLargestBatch = 64;

}  // namespace

Keeper::Keeper(BackupStore store) : store_(std::move(store)), writer_(store_.Open()) {
  // Readers then never block the writer, and a commit is synced before it is acknowledged.
  writer_.exec("PRAGMA journal_mode = WAL");
  writer_.exec("PRAGMA synchronous = FULL");
  thread_ = std::thread([this] { Write(); });
}

Keeper::~Keeper() {
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  thread_.join();
}

std::string Keeper::Answer(std::string_view path, std::string_view text) {
  auto request = BackupStore::Read(path, text);
  if (!request) return BackupStore::kFailure;
  if (!request->IsSave()) return Fetch(request->userId);

  std::future<bool> committed;
  {
    const std::scoped_lock lock(mutex_);
    committed = jobs_.emplace_back(Job{std::move(*request), {}}).committed.get_future();
  }
  queued_.notify_one();
  return committed.get() ? BackupStore::kSaved : BackupStore::kFailure;
}

std::string Keeper::Fetch(const std::string& userId) {
  try {
    // One connection for each thread that reads, kept for its life. A load reads a row once, so a few pages
    // of cache will do.
    thread_local const SQLite::Database reader = [this] {
      SQLite::Database database = store_.Open();
      database.exec("PRAGMA cache_size = 4");
      return database;
    }();
    return BackupStore::Fetch(reader, userId);
  } catch (const SQLite::Exception& error) {
    spdlog::error("Backup store: {}", error.what());
    return BackupStore::kFailure;
  }
}

void Keeper::Write() {
  for (;;) {
    std::deque<Job> batch;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      const size_t taken = std::min(jobs_.size(), kLargestBatch);
      std::move(jobs_.begin(), jobs_.begin() + static_cast<std::ptrdiff_t>(taken), std::back_inserter(batch));
      jobs_.erase(jobs_.begin(), jobs_.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    const bool committed = Commit(batch);
    for (Job& job : batch) job.committed.set_value(committed);
  }
}

bool Keeper::Commit(std::deque<Job>& batch) {
  try {
    SQLite::Transaction transaction(writer_);
    for (const Job& job : batch) BackupStore::Keep(writer_, job.request);
    transaction.commit();
    return true;
  } catch (const SQLite::Exception& error) {
    spdlog::error("Backup store: {}", error.what());
    return false;
  }
}

}  // namespace cellworks::server
