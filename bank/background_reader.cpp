/*
 * Moves tables and rows from a reader thread to the calling thread through a bounded queue of
 * batches: produce groups what the reader visits, consume replays each batch on the visitor, and
 * readInBackground starts and joins the pair. finish and abandon are each side's way out, so
 * neither thread waits forever on the other.
 */
#include "bank/background_reader.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace bank {
namespace {

// A batch is flushed at 256 rows and at most 16 wait in the queue, so the reader runs at most 16
// batches ahead of the visitor.
constexpr std::size_t kRowsPerBatch = 256;
constexpr std::size_t kQueuedBatches = 16;

struct TableStart {
  std::string name;
  std::vector<mdb::Column> columns;
};

struct Batch {
  std::optional<TableStart> table;  // rows after a table start belong to that table
  std::vector<std::vector<mdb::Value>> rows;
};

// Thrown inside the reader when the writing side has given up.
struct Abandoned {};

class BatchQueue {
 public:
  void push(Batch batch) {
    std::unique_lock lock(mutex_);
    // abandon wakes a blocked push, so a reader whose visitor has failed stops instead of waiting
    // for space that never frees.
    spaceFree_.wait(lock, [this] { return batches_.size() < kQueuedBatches || abandoned_; });
    if (abandoned_) throw Abandoned{};
    batches_.push_back(std::move(batch));
    batchReady_.notify_one();
  }

  // Empty when the reader has finished.
  std::optional<Batch> pop() {
    std::unique_lock lock(mutex_);
    batchReady_.wait(lock, [this] { return !batches_.empty() || finished_; });
    if (batches_.empty()) return std::nullopt;
    Batch batch = std::move(batches_.front());
    batches_.pop_front();
    spaceFree_.notify_one();
    return batch;
  }

  void finish(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = error;
    batchReady_.notify_one();
  }

  void abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    spaceFree_.notify_one();
  }

  std::exception_ptr error() {
    std::lock_guard lock(mutex_);
    return error_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable batchReady_;
  std::condition_variable spaceFree_;
  std::deque<Batch> batches_;
  bool finished_ = false;
  bool abandoned_ = false;
  std::exception_ptr error_;
};

void produce(const TableReader& read, BatchQueue& queue) {
  Batch batch;
  const auto flush = [&] {
    // Swapping in a fresh batch pushes the old one whole; a batch with neither a table start nor
    // rows is never queued.
    if (batch.table || !batch.rows.empty()) queue.push(std::exchange(batch, Batch{}));
  };
  try {
    read({[&](const std::string& name, const std::vector<mdb::Column>& columns) {
            // Rows already gathered belong to the previous table, so they go out before the new
            // table start.
            flush();
            batch.table = TableStart{name, columns};
          },
          [&](const std::vector<mdb::Value>& row) {
            batch.rows.push_back(row);
            if (batch.rows.size() == kRowsPerBatch) flush();
          }});
    flush();
    queue.finish(nullptr);
  } catch (const Abandoned&) {
    // Giving up came from the consumer, which rethrows its own exception.
    queue.finish(nullptr);
  } catch (...) {
    queue.finish(std::current_exception());
  }
}

void consume(BatchQueue& queue, const mdb::TableVisitor& visitor) {
  while (std::optional<Batch> batch = queue.pop()) {
    if (batch->table) visitor.onTable(batch->table->name, batch->table->columns);
    for (const auto& row : batch->rows) visitor.onRow(row);
  }
}

}  // namespace

void readInBackground(const TableReader& read, const mdb::TableVisitor& visitor) {
  BatchQueue queue;
  std::thread reader(produce, std::cref(read), std::ref(queue));
  try {
    consume(queue, visitor);
  } catch (...) {
    // The reader may be blocked in push, and only abandon frees it; joining first could never
    // return.
    queue.abandon();
    reader.join();
    throw;
  }
  reader.join();
  // The reader's failure surfaces only once every batch before it has been replayed.
  if (const std::exception_ptr error = queue.error()) std::rethrow_exception(error);
}

}  // namespace bank
