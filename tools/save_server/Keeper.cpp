#include "Keeper.h"

#include <SQLiteCpp/Transaction.h>
#include <fmt/core.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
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
// The thread that copies the log copies it again while more than this is left, as often as this at most; the
// writer copies the rest before it starts the log again from its beginning.
constexpr int kLeftForWriter = 32;
constexpr int kMostCopies = 4;
// What the log's file is cut back to when it starts again, after it has grown while it could not.
constexpr int64_t kLogFileKept = 64 << 20;

SQLite::Database OpenWriter(const BackupStore& store) {
  SQLite::Database writer = store.Open();
  // Readers then never block the writer, and a commit is synced before it is acknowledged.
  writer.exec("PRAGMA journal_mode = WAL");
  writer.exec("PRAGMA synchronous = FULL");
  // The log is copied into the file on a thread of its own, so that no commit waits for most of that.
  writer.exec("PRAGMA wal_autocheckpoint = 0");
  writer.exec(fmt::format("PRAGMA journal_size_limit = {}", kLogFileKept));
  return writer;
}

// Copies the log into the file as `mode` does, and gives the pages of the log left to copy, 0 on a fault.
int CopyLog(SQLite::Database& database, std::string_view mode) {
  try {
    SQLite::Statement checkpoint(database, fmt::format("PRAGMA wal_checkpoint({})", mode));
    if (!checkpoint.executeStep()) return 0;
    return std::max(checkpoint.getColumn(1).getInt() - checkpoint.getColumn(2).getInt(), 0);
  } catch (const SQLite::Exception& error) {
    spdlog::error("Backup store: {}", error.what());
    return 0;
  }
}

// Whether `piece` goes into a JSON string as it is: printable ASCII but for a quote and a backslash. Sixteen
// bytes at a time in vector registers, which a loop over bytes is not made into at this optimisation level:
// that loop was half of what building the replies of large loads took.
bool IsPlain(std::string_view piece) {
  using Bytes = signed char __attribute__((vector_size(16)));
  Bytes escaped{};
  size_t at = 0;
  for (; at + sizeof(Bytes) <= piece.size(); at += sizeof(Bytes)) {
    Bytes bytes;
    std::memcpy(&bytes, piece.data() + at, sizeof bytes);
    // Signed, the bytes past ASCII are below ' '.
    escaped |= (bytes < ' ') | (bytes > '~') | (bytes == '"') | (bytes == '\\');
  }
  std::array<uint64_t, 2> words;
  std::memcpy(words.data(), &escaped, sizeof words);
  bool tail = false;
  for (const char c : piece.substr(at)) tail |= c < ' ' || c > '~' || c == '"' || c == '\\';
  return (words[0] | words[1]) == 0 && !tail;
}

// A stored copy read through a blob handle, which gives its size without reading it and its bytes in steps,
// inside a read of its own, so that its date and its bytes are of the same save.
class FoundCopy {
 public:
  explicit FoundCopy(SQLite::Database& reader) : reader_(reader) { reader_.exec("BEGIN"); }
  ~FoundCopy() {
    sqlite3_blob_close(blob_);
    try {
      reader_.exec("COMMIT");
    } catch (const SQLite::Exception& error) {
      spdlog::error("Backup store: {}", error.what());
    }
  }
  FoundCopy(const FoundCopy&) = delete;
  FoundCopy& operator=(const FoundCopy&) = delete;

  bool Open(int64_t row) {
    return sqlite3_blob_open(reader_.getHandle(), "main", "Backup", "binary", row, 0, &blob_) == SQLITE_OK;
  }
  size_t Size() const { return static_cast<size_t>(std::max(sqlite3_blob_bytes(blob_), 0)); }

  // Whether it goes into a JSON string as it is, as every copy that passed the checks does.
  bool Plain() const { return Read(IsPlain); }
  bool Write(const std::function<bool(std::string_view)>& put) const { return Read(put); }

 private:
  template <typename Put>
  bool Read(const Put& put) const {
    std::array<char, kStep> buffer;
    const size_t size = Size();
    for (size_t at = 0; at < size; at += buffer.size()) {
      const int step = static_cast<int>(std::min(buffer.size(), size - at));
      if (sqlite3_blob_read(blob_, buffer.data(), step, static_cast<int>(at)) != SQLITE_OK ||
          !put(std::string_view(buffer.data(), static_cast<size_t>(step)))) {
        return false;
      }
    }
    return true;
  }

  static constexpr size_t kStep = 64 << 10;
  SQLite::Database& reader_;
  sqlite3_blob* blob_ = nullptr;
};

}  // namespace

// The checkpoints' connection is opened once the store keeps a log: a connection learns of the log only when
// it reads, and a checkpoint on one that has not does nothing.
Keeper::Keeper(BackupStore store)
    : store_(std::move(store)), writer_(OpenWriter(store_)), checkpoints_(store_.Open()) {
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

std::optional<Keeper::Reply> Keeper::Answer(std::string_view path, std::string_view text, size_t mostCopy,
                                            size_t& copy) {
  auto request = BackupStore::Read(path, text);
  if (!request) return BackupStore::kFailure;
  if (!request->IsSave()) return Fetch(request->userId, mostCopy, copy);

  std::future<bool> committed;
  {
    const std::scoped_lock lock(mutex_);
    committed = jobs_.emplace_back(Job{std::move(*request), {}}).committed.get_future();
  }
  queued_.notify_one();
  return committed.get() ? BackupStore::kSaved : BackupStore::kFailure;
}

void Keeper::Prepare() {
  try {
    Reader();
  } catch (const SQLite::Exception& error) {
    spdlog::error("Backup store: {}", error.what());
  }
}

SQLite::Database& Keeper::Reader() {
  // One connection for each thread that reads, kept for its life. A load reads a row once, so a few pages of
  // cache will do.
  thread_local SQLite::Database reader = [this] {
    SQLite::Database database = store_.Open();
    database.exec("PRAGMA cache_size = 4");
    return database;
  }();
  return reader;
}

std::optional<Keeper::Reply> Keeper::Fetch(const std::string& userId, size_t mostCopy, size_t& copy) {
  try {
    SQLite::Database& reader = Reader();
    auto found = std::make_shared<FoundCopy>(reader);
    SQLite::Statement find(reader, "SELECT rowid, saveDate FROM Backup WHERE userid = ?");
    find.bind(1, userId);
    if (!find.executeStep()) return BackupStore::kFailure;
    const int64_t saveDate = find.getColumn(1).getInt64();
    if (!found->Open(find.getColumn(0).getInt64())) return BackupStore::Fetch(reader, userId);
    // Its reply needs room for it.
    copy = found->Size();
    if (copy > mostCopy) return std::nullopt;
    if (!found->Plain()) return BackupStore::Fetch(reader, userId);
    // As the store's own reply is written.
    std::string start = R"({"result":1,"items":{"binary":")";
    std::string end =
        fmt::format(R"(","saveDate":{},"userid":{}}}}})", saveDate, nlohmann::json(userId).dump());
    Streamed streamed{.size = start.size() + copy + end.size()};
    streamed.write = [found = std::move(found), start = std::move(start),
                      end = std::move(end)](const std::function<bool(std::string_view)>& put) {
      return put(start) && found->Write(put) && put(end);
    };
    return streamed;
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
      queued_.wait(lock, [this] { return ending_ || !jobs_.empty() || caughtUp_; });
      // A normal save that waits is committed first, unless the start has let a few batches go first already.
      const bool smallWaits =
          std::ranges::any_of(jobs_, [](const Job& job) { return job.request.binary.size() <= kLargeCopy; });
      if (caughtUp_ && (!smallWaits || ++restartWaits_ > kMostPasses)) {
        restartWaits_ = 0;
        lock.unlock();
        Restart();
        continue;
      }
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
      logged_.wait(lock, [this] { return ending_ || (!caughtUp_ && loggedBytes_ >= kCheckpointEvery); });
      if (ending_) return;
      loggedBytes_ = 0;
    }
    // Copies what no reader still needs, and waits for no one, while commits go on.
    for (int copy = 0; copy < kMostCopies && CopyLog(checkpoints_, "PASSIVE") > kLeftForWriter; ++copy) {
    }
    {
      const std::scoped_lock lock(mutex_);
      caughtUp_ = true;
    }
    queued_.notify_one();
  }
}

void Keeper::Restart() {
  // Copies the little that is left, waits for the readers of the log to finish, which takes moments, and
  // starts the log again from its beginning, so that it does not grow while saves keep coming.
  CopyLog(writer_, "RESTART");
  {
    const std::scoped_lock lock(mutex_);
    caughtUp_ = false;
  }
  logged_.notify_one();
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
