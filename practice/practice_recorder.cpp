/*
 * Turns a session's observer calls into writes on the records store. Each judged answer goes to
 * recordPracticeAnswer under its question's id and fingerprint. Each question reached is saved as
 * the place, under the name placeName built.
 */
#include "practice/practice_recorder.h"

#include <utility>

#include "practice/book_rule.h"

namespace practice {

// Chapter and topic places carry their name, so each chapter or topic resumes on its own place.
std::string placeName(practice::PracticeMode mode, std::string_view chapter) {
  switch (mode) {
    case practice::PracticeMode::InOrder:
      return "in_order";
    case practice::PracticeMode::Chapter:
      return "chapter:" + std::string(chapter);
    case practice::PracticeMode::Topic:
      return "topic:" + std::string(chapter);
    default:
      return std::string();
  }
}

PracticeRecorder::PracticeRecorder(records::Store& store, records::BankName bank, std::string place,
                                   std::function<std::int64_t()> now)
    : store_(store), bank_(std::move(bank)), place_(std::move(place)), now_(std::move(now)) {}

void PracticeRecorder::practised(const bank::Question& question, bool right) {
  store_.recordPracticeAnswer(bank_, recordKey(question), right, now_(), bookRule());
  if (recorded_) recorded_();
}

void PracticeRecorder::reached(practice::PracticeMode, std::int32_t, const bank::Question& question) {
  // Only the question's id is kept; mode and position are unused.
  if (!place_.empty()) store_.setPracticePlace(bank_, place_, question.id, now_());
}

}  // namespace practice
