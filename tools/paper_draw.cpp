/*
 * Draws a paper the same way the exam does by running bank::PaperBuilder with collaborators that
 * keep what it hands them. Database errors are joined into one string and the window caption is
 * kept. The clock stands at day 0 and every seed drawn is recorded. After buildPaper, the
 * connection, exam state and record set are read into a DrawnPaper. That step needs the build to
 * have run first, since the caption, the seeds and the exam fields only exist afterwards.
 */
#include "tools/paper_draw.h"

#include "bank/clock.h"
#include "bank/error_reporter.h"
#include "bank/ole_date.h"
#include "bank/paper_builder.h"
#include "bank/paper_seed.h"
#include "bank/paper_window.h"
#include "bank/record_set.h"
#include "exam/exam_state.h"

namespace tools {
namespace {

class KeptErrors final : public bank::ErrorReporter {
 public:
  void showDatabaseError(const std::string& description) override {
    // Errors are joined with "; " in the order reported.
    text_ += (text_.empty() ? "" : "; ") + description;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The builder hands the settings' title to the window as its caption.
class CaptionOnly final : public bank::PaperWindow {
 public:
  void setWindowCaption(const std::string& caption) override { caption_ = caption; }
  const std::string& caption() const { return caption_; }
  void setWindowHeight(int) override {}
  void setCardFrameHeight(int) override {}

 private:
  std::string caption_;
};

// The builder sets the end of the exam from the clock; starting at day 0 turns it into the
// time allowed.
class DayZero final : public bank::Clock {
 public:
  // With now() at 0, the end time the builder sets equals the time the exam allows.
  double now() const override { return 0; }
};

class KeptSeeds final : public bank::SeedSource {
 public:
  explicit KeptSeeds(bank::SeedSource& inner) : inner_(inner) {}
  // Passes each seed through and records it in order. seeds() then takes the first three, and at()
  // throws if fewer were drawn.
  double paperSeed() override { return drawn_.emplace_back(inner_.paperSeed()); }
  bank::PaperSeeds seeds() const { return {drawn_.at(0), drawn_.at(1), drawn_.at(2)}; }

 private:
  bank::SeedSource& inner_;
  std::vector<double> drawn_;
};

// Moves the record set to `position` before reading, so each call reads one row's fields: id,
// type, title, four items, picture, answer and explanation id.
bank::Question questionAt(bank::RecordSet& records, std::int32_t position) {
  static constexpr const char* kItems[] = {"item1", "item2", "item3", "item4"};
  records.moveTo(position);
  bank::Question q;
  records.readInteger("id", q.id);
  records.readInteger("type", q.type);
  q.title = records.readText("title");
  for (std::size_t k = 0; k < 4; ++k) q.items[k] = records.readText(kItems[k]);
  q.picture = records.readText("picture");
  records.readInteger("answer", q.answer);
  records.readInteger("explainid", q.explainId);
  return q;
}

}  // namespace

DrawnPaper drawPaperFrom(const std::string& bankFolder, const std::vector<double>& seeds) {
  bank::SystemClock systemClock;
  bank::ClockSeedSource clockSeeds(systemClock);
  // Both seed sources are built either way. When `seeds` is empty the clock source is the one
  // used, and the fixed one is given {1}.
  bank::FixedSeedSource fixedSeeds(seeds.empty() ? std::vector<double>{1} : seeds);
  // The cast gives both branches of the conditional the common type SeedSource&.
  KeptSeeds kept(seeds.empty() ? static_cast<bank::SeedSource&>(clockSeeds) : fixedSeeds);
  KeptErrors errors;
  CaptionOnly window;
  DayZero dayZero;
  bank::Connection connection;
  bank::RecordSet records(errors);
  exam::Exam exam;
  bank::PaperBuilder(connection, records, window, dayZero, kept, bankFolder, exam::paperState(exam)).buildPaper();

  DrawnPaper drawn;
  bank::DrawResult& result = drawn.result;
  // A bank that cannot be opened yields only a Damaged error with the connection's last error.
  // Seeds, caption and questions are left empty.
  if (!connection.isOpen()) {
    result.error = bank::PaperError{bank::PaperError::Kind::Damaged, bank::bankPath(bankFolder), connection.lastError()};
    return drawn;
  }
  bank::Paper& paper = result.paper;
  paper.seeds = kept.seeds();
  paper.settings.caption = window.caption();
  paper.settings.explainDate = exam.explainDate;
  // Subject code 0 means no subject was set. Only the ksmode read from the record set is reported,
  // with no query and minutes left at 0.
  if (exam.subjectCode == 0) {
    paper.settings.ksmode = records.readText("ksmode");
    return drawn;
  }
  paper.settings.subject = static_cast<bank::Subject>(exam.subjectCode);
  // Subject 1 is "km1" and every other subject is "km4".
  paper.settings.ksmode = exam.subjectCode == 1 ? "km1" : "km4";
  paper.query = bank::paperQuery(*paper.settings.subject, paper.seeds);
  // Because the clock started at 0, the end time is the allowed time. An end of 2700 seconds gives
  // 45 minutes.
  drawn.minutes = static_cast<int>(bank::oleDateToSeconds(exam.examEndTime) / 60);
  // A negative record count is reported as a missing field, with the collected database errors as
  // its text.
  if (records.recordCount() < 0) {
    result.error = bank::PaperError{bank::PaperError::Kind::MissingField, bank::bankPath(bankFolder), errors.text()};
    return drawn;
  }
  for (std::int32_t position = 0; position < records.recordCount(); ++position)
    paper.questions.push_back(questionAt(records, position));
  return drawn;
}

}  // namespace tools
