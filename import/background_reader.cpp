/*
 * A reader thread runs the TableReader and packs what it visits into batches of at most 256 rows,
 * each batch carrying the table start that comes before its rows. A queue holding at most 16
 * batches passes them to the calling thread. That thread unpacks each row into views over the
 * batch buffer and replays it on the sink. The queue's finish and abandon flags let either side
 * stop the other, and a reader exception is kept in the queue and rethrown after the join.
 */
#include "import/background_reader.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "import/signal_stack.h"

namespace bank {
namespace {

// A batch is flushed as soon as its row count reaches this.
constexpr std::size_t kRowsPerBatch = 256;
// The reader blocks in push while this many batches wait, which bounds the memory held between the
// threads.
constexpr std::size_t kQueuedBatches = 16;

struct TableStart {
  std::string name;
  std::vector<mdb::Column> columns;
};

// Rows packed one after another: a 4-byte value count, then per value a tag byte and an 8-byte
// number or a 4-byte length and the text.
struct Batch {
  // A batch has at most one table start, and it precedes all of its rows, because the table
  // callback flushes before recording it.
  std::optional<TableStart> table;  // rows after a table start belong to that table
  std::string rows;
  std::size_t rowCount = 0;
};

// Any tag byte other than the three value tags reads back as null.
enum Tag : char { kNull, kInteger, kReal, kText };

template <typename T>
void appendRaw(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T takeRaw(const char*& in) {
  T value;
  // memcpy, because a value packed after a tag byte or a text need not be aligned.
  std::memcpy(&value, in, sizeof value);
  in += sizeof value;
  return value;
}

// Example: the row {7, "ab", null} packs to 4 bytes of count, 1+8 for the integer, 1+4+2 for the
// text and 1 for the null, 21 bytes in all.
void appendRow(std::string& out, const std::vector<Value>& row) {
  appendRaw(out, static_cast<std::uint32_t>(row.size()));
  for (const Value& value : row) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      out.push_back(kInteger);
      appendRaw(out, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      out.push_back(kReal);
      appendRaw(out, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      out.push_back(kText);
      appendRaw(out, static_cast<std::uint32_t>(text->size()));
      out.append(*text);
    } else {
      out.push_back(kNull);
    }
  }
}

// The row is reused from call to call. Its text views point into the batch's buffer, so they are
// valid only while that batch lives.
void takeRow(const char*& in, std::vector<FieldView>& row) {
  row.resize(takeRaw<std::uint32_t>(in));
  for (FieldView& value : row) {
    switch (*in++) {
      case kInteger:
        value = takeRaw<std::int64_t>(in);
        break;
      case kReal:
        value = takeRaw<double>(in);
        break;
      case kText: {
        const auto length = takeRaw<std::uint32_t>(in);
        value = std::string_view(in, length);
        in += length;
        break;
      }
      default:
        value = std::monostate{};
    }
  }
}

// Thrown inside the reader when the writing side has given up.
struct Abandoned {};

class BatchQueue {
 public:
  void push(Batch batch) {
    std::unique_lock lock(mutex_);
    // The abandoned flag also ends the wait, so a reader whose consumer has failed cannot block
    // here forever.
    spaceFree_.wait(lock, [this] { return batches_.size() < kQueuedBatches || abandoned_; });
    // Throwing unwinds out of read(), so the reader stops at its next push.
    if (abandoned_) throw Abandoned{};
    batches_.push_back(std::move(batch));
    batchReady_.notify_one();
  }

  // Empty when the reader has finished.
  std::optional<Batch> pop() {
    std::unique_lock lock(mutex_);
    // After finish, the batches still queued are drained before pop reports the end.
    batchReady_.wait(lock, [this] { return !batches_.empty() || finished_; });
    if (batches_.empty()) return std::nullopt;
    Batch batch = std::move(batches_.front());
    batches_.pop_front();
    spaceFree_.notify_one();
    return batch;
  }

  // produce calls this on each of its exits, which is what lets the consumer's last pop return.
  void finish(std::exception_ptr error) {
    std::lock_guard lock(mutex_);
    finished_ = true;
    error_ = error;
    batchReady_.notify_one();
  }

  // Only the reader can be waiting at this point, in push, so only spaceFree_ needs waking.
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
  const SignalStack signalStack;
  Batch batch;
  // Each batch starts with the room the previous one needed, so that packing rarely reallocates.
  const auto flush = [&] {
    // A batch with a table start and no rows is still sent, so an empty table reaches the sink.
    if (!batch.table && batch.rowCount == 0) return;
    const std::size_t room = batch.rows.size();
    queue.push(std::exchange(batch, Batch{}));
    batch.rows.reserve(room);
  };
  try {
    read({[&](const std::string& name, const std::vector<mdb::Column>& columns) {
            // The flush comes first so that the previous table's rows go out with their own table
            // start.
            flush();
            batch.table = TableStart{name, columns};
          },
          [&](const std::vector<Value>& row) {
            appendRow(batch.rows, row);
            if (++batch.rowCount == kRowsPerBatch) flush();
          }});
    // Sends the last, partly filled batch.
    flush();
    queue.finish(nullptr);
  } catch (const Abandoned&) {
    // Being abandoned is not an error here; readInBackground rethrows the consumer's own exception
    // instead.
    queue.finish(nullptr);
  } catch (...) {
    queue.finish(std::current_exception());
  }
}

void consume(BatchQueue& queue, const RowSink& sink) {
  std::vector<FieldView> row;
  // The loop ends once the reader has finished and every batch has been taken.
  while (std::optional<Batch> batch = queue.pop()) {
    if (batch->table) sink.onTable(batch->table->name, batch->table->columns);
    const char* in = batch->rows.data();
    for (std::size_t i = 0; i < batch->rowCount; ++i) {
      takeRow(in, row);
      sink.onRow(row);
    }
  }
}

}  // namespace

void readInBackground(const TableReader& read, const RowSink& sink) {
  BatchQueue queue;
  // read and queue are passed by reference; both outlive the thread because it is joined on every
  // path out of this function.
  std::thread reader(produce, std::cref(read), std::ref(queue));
  try {
    consume(queue, sink);
  } catch (...) {
    // Abandon before joining: a reader waiting in push with a full queue would otherwise never
    // return, and the join would hang.
    queue.abandon();
    reader.join();
    throw;
  }
  reader.join();
  // The reader's error is rethrown only when consuming ended normally; if the consumer threw, its
  // exception is the one that propagates.
  if (const std::exception_ptr error = queue.error()) std::rethrow_exception(error);
}

}  // namespace bank
