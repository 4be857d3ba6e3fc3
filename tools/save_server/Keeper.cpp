#include "Keeper.h"

#include <SQLiteCpp/Transaction.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace cellworks::server {
namespace {

using platform::BackupStore;

// Enough to fold a burst of saves into one sync, few enough to bound the memory that waits on it.
constexpr size_t kLargestBatch = 64;
// A copy larger than this makes a batch of its own, so that a normal save never waits for more than one large
// one, the one being written: some ten times the largest that the game writes.
constexpr size_t kLargeCopy = 2 << 20;
// The copies of a batch of smaller ones.
constexpr size_t kLargestBatchBytes = 8 << 20;
// Batches in a row that may leave the oldest save behind for smaller ones.
constexpr int kMostPasses = 4;
// The log is copied into the file once this much more is in it.
constexpr size_t kCheckpointEvery = 32 << 20;

}  // namespace

Keeper::Keeper(BackupStore store)
    : store_(std::move(store)), writer_(store_.Open()), checkpoints_(store_.Open()) {
  // Readers then never block the writer, and a commit is synced before it is acknowledged.
  writer_.exec("PRAGMA journal_mode = WAL");
  writer_.exec("PRAGMA synchronous = FULL");
  // The log is copied into the file on a thread of its own, so that no commit waits for that.
  writer_.exec("PRAGMA wal_autocheckpoint = 0");
  thread_ = std::thread([this] { Write(); });
  checkpointer_ = std::thread([this] { Checkpoint(); });
}

Keeper::~Keeper() {
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  queued_.notify_all();
  logged_.notify_all();
  thread_.join();
  checkpointer_.join();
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
      TakeBatch(batch);
    }
    const bool committed = Commit(batch);
    if (committed) {
      const std::scoped_lock lock(mutex_);
      for (const Job& job : batch) loggedBytes_ += job.request.binary.size();
      if (loggedBytes_ >= kCheckpointEvery) logged_.notify_one();
    }
    for (Job& job : batch) job.committed.set_value(committed);
  }
}

void Keeper::TakeBatch(std::deque<Job>& batch) {
  // The smaller copies first, so that a normal save does not wait behind a run of large ones, and the oldest
  // save first once a few batches in a row have left it behind; but never a save before an earlier one of the
  // same id, whose older copy would then replace it.
  std::vector<size_t> order(jobs_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order.begin() + (passes_ >= kMostPasses ? 1 : 0), order.end(), {},
                           [this](size_t i) { return jobs_[i].request.binary.size(); });
  std::unordered_map<std::string_view, size_t> earliest;
  for (size_t i = jobs_.size(); i-- > 0;) earliest[jobs_[i].request.userId] = i;
  std::vector<bool> taken(jobs_.size());
  size_t count = 0;
  size_t bytes = 0;
  bool alone = false;
  for (const size_t i : order) {
    const size_t size = jobs_[i].request.binary.size();
    if (count == kLargestBatch || alone) break;
    const bool large = size > kLargeCopy;
    if ((count > 0 && (large || bytes + size > kLargestBatchBytes)) ||
        earliest.at(jobs_[i].request.userId) != i) {
      continue;
    }
    taken[i] = true;
    alone = large;
    ++count;
    bytes += size;
  }
  passes_ = taken[0] ? 0 : passes_ + 1;
  std::deque<Job> left;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    (taken[i] ? batch : left).push_back(std::move(jobs_[i]));
  }
  jobs_.swap(left);
}

void Keeper::Checkpoint() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      logged_.wait(lock, [this] { return ending_ || loggedBytes_ >= kCheckpointEvery; });
      if (ending_) return;
      loggedBytes_ = 0;
    }
    try {
      // Copies what no reader still needs, and waits for no one.
      checkpoints_.exec("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const SQLite::Exception& error) {
      spdlog::error("Backup store: {}", error.what());
    }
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
