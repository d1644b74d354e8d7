#pragma once
// The values the records store keeps. Dates are Unix seconds; answers are the exam's answer
// codes (0: none); a fingerprint is records/fingerprint.h's of the question as it was answered.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace records {

// A bank as its records know it: by its subject and caption, which stay with it when it is
// moved, copied or updated by its keeper. Two banks that share both share one book; the
// fingerprints keep either's questions from being shown as the other's.
struct BankName {
  std::string subject;  // the settings' ksmode as stored
  std::string caption;
  bool operator==(const BankName&) const = default;
};

using Seeds = std::array<double, 3>;

// One question as a handed-in paper had it.
struct AnsweredQuestion {
  std::int32_t id = 0;
  std::int64_t fingerprint = 0;
  std::int32_t answer = 0;
  bool right = false;
  bool operator==(const AnsweredQuestion&) const = default;
};

struct ExamRecord {
  std::int64_t id = 0;  // given by the store
  std::int64_t handedInAt = 0;
  Seeds seeds{};
  std::vector<AnsweredQuestion> questions;  // in paper order
  std::int32_t score = 0;
  bool passed = false;
  std::int64_t secondsUsed = 0;
  bool operator==(const ExamRecord&) const = default;
};

// A question of the wrong-answer book.
struct BookEntry {
  std::int32_t question = 0;
  std::int64_t fingerprint = 0;
  std::int32_t timesWrong = 0;
  std::int64_t lastWrong = 0;
  std::int32_t rightStreak = 0;  // right answers in practice since it was last got wrong
  bool operator==(const BookEntry&) const = default;
};

struct PaperQuestion {
  std::int32_t id = 0;
  std::int64_t fingerprint = 0;
  bool operator==(const PaperQuestion&) const = default;
};

// How a question has gone in practice since its fingerprint last changed.
struct PracticeStat {
  std::int32_t id = 0;
  std::int64_t fingerprint = 0;
  std::int32_t timesRight = 0;
  std::int32_t timesWrong = 0;
  std::int64_t lastAt = 0;
  bool operator==(const PracticeStat&) const = default;
};

// Where a practice mode was left: the question on show, and since when.
struct PracticePlace {
  std::int32_t questionId = 0;
  std::int64_t at = 0;
  bool operator==(const PracticePlace&) const = default;
};

// Where an answer was given. The values are stored.
enum class AnswerPlace : std::int32_t { Practice = 0, Exam = 1 };

// One answer the candidate gave, as the answers table keeps it.
struct Answer {
  std::int32_t question = 0;
  std::int64_t fingerprint = 0;
  std::optional<std::int64_t> at;  // none: given before the store kept answers one by one
  bool right = false;
  AnswerPlace place = AnswerPlace::Practice;
  bool operator==(const Answer&) const = default;
};

// A paper being answered, as last saved.
struct PaperInProgress {
  std::int64_t id = 0;  // given by the store at the first save; 0 before
  std::int64_t savedAt = 0;
  Seeds seeds{};
  std::vector<PaperQuestion> questions;  // in paper order
  std::vector<std::int32_t> answers;      // one a card
  std::vector<std::int32_t> looks;        // one a card, as the exam numbers its card looks
  std::int32_t current = 0;               // the question on show, 1-based
  std::int64_t secondsLeft = 0;
  bool operator==(const PaperInProgress&) const = default;
};

}  // namespace records
