#pragma once
// Writes what a practice session reports into the candidate's records: every judged answer (the
// question's tally and the wrong-answer book) and, for a mode that resumes, the question on show.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "practice/record_keys.h"
#include "practice/practice_session.h"
#include "records/store.h"

namespace practice {

// The name under which a mode's place is kept: 顺序练习's, and each chapter's of its own; "" for
// the modes that do not resume (their runs change from one time to the next).
std::string placeName(practice::PracticeMode mode, std::string_view chapterOrTopic = {});

class PracticeRecorder final : public practice::PracticeObserver {
 public:
  // place: where the question on show is kept (placeName); "" keeps none.
  PracticeRecorder(records::Store& store, records::BankName bank, std::string place,
                   std::function<std::int64_t()> now = unixNow);

  // recorded is called after each answer has been written, as the figures change with it.
  void onRecorded(std::function<void()> recorded) { recorded_ = std::move(recorded); }

  void practised(const bank::Question& question, bool right) override;
  void reached(practice::PracticeMode mode, std::int32_t position, const bank::Question& question) override;

 private:
  records::Store& store_;
  records::BankName bank_;
  std::string place_;
  std::function<std::int64_t()> now_;
  std::function<void()> recorded_;
};

}  // namespace practice
