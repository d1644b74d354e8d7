#pragma once
// What the wrong-answer book does with a question. Practice decides it (practice/book_rule.h);
// the store keeps what it decides, each change in the transaction of the answer that caused it.

#include <cstdint>
#include <optional>

#include "records/record_types.h"

namespace records {

class BookRule {
 public:
  virtual ~BookRule() = default;
  // The question's entry once it was got wrong at `at`; entry: its entry until now, if any.
  virtual BookEntry wrong(const std::optional<BookEntry>& entry, const PaperQuestion& question,
                          std::int64_t at) const = 0;
  // The entry once the question was answered right in practice; none: it leaves the book.
  virtual std::optional<BookEntry> right(const BookEntry& entry, const PaperQuestion& question,
                                         std::int32_t leaveAfter) const = 0;
  // Whether the entry is out of the book under a rule of leaveAfter right answers in a row.
  virtual bool leaves(const BookEntry& entry, std::int32_t leaveAfter) const = 0;
};

}  // namespace records
