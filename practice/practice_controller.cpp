/*
 * Drives the practice window through a PracticeFront. Each entry or start call builds a run's
 * questions, picks where it opens and hands it to the front together with a recorder on the store.
 * Switches are kept in the records as integer settings and read back with defaults when there is
 * no store or nothing has been kept. refresh() recomputes the overview from the records and shows
 * it; it runs on each choice, on each recorded answer and when the records change. topics_ is
 * found from the bank when first needed and dropped with it.
 */
#include "practice/practice_controller.h"

#include <algorithm>
#include <utility>

#include "bank/subject_rules.h"
#include "practice/book_rule.h"
#include "practice/practice_recorder.h"
#include "practice/practice_runs.h"
#include "practice/smart_run.h"
#include "practice/store_favourites.h"
#include "records/store.h"

namespace practice {

namespace {

// No store reads as nothing kept, so each caller's value_or default applies.
std::optional<std::int32_t> settingIn(records::Store* store, records::Setting setting) {
  return store != nullptr ? store->setting(setting) : std::nullopt;
}

void keep(records::Store* store, records::Setting setting, bool on) {
  // Booleans are kept as 1 or 0; without a store nothing is kept and the switch reads back as its
  // default.
  if (store != nullptr) store->setSetting(setting, on ? 1 : 0);
}

}  // namespace

// kEntryNames follows Entry's order, so the enum's value indexes it: Entry::Smart, the fifth,
// gives 智能练习.
std::string entryName(Entry entry) { return std::string(kEntryNames[static_cast<std::size_t>(entry)]); }

PracticeController::PracticeController(std::string folder, std::string siteBase, records::Store* store,
                                       std::function<std::int64_t()> now, std::function<std::uint64_t()> seed)
    : bank_{std::move(folder), std::move(siteBase), {}, {}, std::nullopt},
      store_(store),
      now_(std::move(now)),
      seed_(std::move(seed)) {
  // Favourites exist only with records; otherwise favourites() returns null.
  if (store_ != nullptr) favourites_ = std::make_unique<StoreFavourites>(*store_, now_);
}

PracticeController::~PracticeController() = default;

void PracticeController::setBank(PracticeBank bank) {
  bank_ = std::move(bank);
  // The topics were found from the old bank's questions, so they are found again from the new ones
  // when next needed.
  topics_.reset();
}

bool PracticeController::savesRecords() const {
  // Records may be present but not writable: keepsRecords() is then true and this false.
  return store_ != nullptr && store_->mode() == records::Store::Mode::Writable;
}

Favourites* PracticeController::favourites() { return favourites_.get(); }

records::BankName PracticeController::bankName() const { return practice::bankName(bank_.settings); }

void PracticeController::choose(Entry entry) {
  // Chapters, topics and 智能练习 first need a choice, so they show the start page focused on it;
  // random, book and favourites runs start at once at their first question, with an empty place
  // name.
  switch (entry) {
    case Entry::InOrder:
      showStart();
      break;
    case Entry::Chapters:
    case Entry::Topics:
    case Entry::Smart:
      examsOnShow_ = false;
      refresh();
      front_->showStart(entry);
      break;
    case Entry::Random:
      // A fresh seed each time gives each 随机练习 its own order.
      start(PracticeMode::Random, shuffled(bank_.questions, seed_()), entryName(entry), 1, memorise(), "");
      break;
    case Entry::Book:
      start(PracticeMode::Book,
            bookRun(bank_.questions, store_ != nullptr ? store_->book(bankName()) : std::vector<records::BookEntry>{}),
            entryName(entry), 1, memorise(), "");
      break;
    case Entry::Favourites:
      start(PracticeMode::Favourites,
            favouritesRun(bank_.questions,
                          store_ != nullptr ? store_->favourites(bankName()) : std::vector<records::PaperQuestion>{}),
            entryName(entry), 1, memorise(), "");
      break;
    case Entry::ExamRecords:
      showExams();
      break;
  }
}

void PracticeController::showStart() {
  // Cleared so that recordsChanged stops redrawing the exam records over the start page.
  examsOnShow_ = false;
  refresh();
  front_->showStart(Entry::InOrder);
}

// The start page's 背题模式 is this run's; the question page's box is the lasting switch.
void PracticeController::resumeInOrder(bool fromStart, bool memorising) {
  // The start page's box can only turn memorising on, and only for this run. Otherwise the run
  // opens at overview_.resumeAt as of the last refresh.
  start(PracticeMode::InOrder, bank_.questions, entryName(Entry::InOrder), fromStart ? 1 : overview_.resumeAt,
        memorising || memorise(), placeName(PracticeMode::InOrder));
}

void PracticeController::startChapter(const std::string& chapter) {
  std::vector<bank::Question> run = chapterRun(bank_.questions, chapter);
  const auto figures = std::find_if(overview_.chapters.begin(), overview_.chapters.end(),
                                    [&](const ChapterFigures& c) { return c.name == chapter; });
  // The chapter's place comes from the figures of the last refresh; a chapter missing from them
  // opens at its first question.
  const std::int32_t at = figures == overview_.chapters.end() ? 1 : figures->resumeAt;
  start(PracticeMode::Chapter, std::move(run), chapter, at, memorise(), placeName(PracticeMode::Chapter, chapter));
}

void PracticeController::startTopic(const std::string& topic) {
  if (!topics_) topics_.emplace(bank_.questions);
  std::vector<bank::Question> run;
  // An unknown topic gives a negative index and so an empty run; questionsOf yields indexes into
  // bank_.questions.
  if (const std::int32_t t = topics_->find(topic); t >= 0) {
    for (const std::int32_t i : topics_->questionsOf(static_cast<std::size_t>(t)))
      run.push_back(bank_.questions[static_cast<std::size_t>(i)]);
  }
  const std::string place = placeName(PracticeMode::Topic, topic);
  // The overview holds no topic figures, so the topic's place is read from the store now.
  const std::int32_t at = resumePosition(run, store_, bankName(), place);
  start(PracticeMode::Topic, std::move(run), entryName(Entry::Topics) + "：" + topic, at, memorise(), place);
}

void PracticeController::startSmart() {
  if (!topics_) topics_.emplace(bank_.questions);
  const std::vector<records::Answer> answers =
      store_ != nullptr ? store_->answers(bankName()) : std::vector<records::Answer>{};
  // The model rests on every answer kept for the bank, weighed at the current time.
  const CandidateModel model(bank_.questions, *topics_, answers, now_());
  std::vector<bank::Question> run;
  for (const std::size_t i : smartRun(model, smartRunSize())) run.push_back(bank_.questions[i]);
  // 智能练习 always opens at its first question, with memorising off and no place.
  start(PracticeMode::Smart, std::move(run), entryName(Entry::Smart), 1, false, "");
}

std::int32_t PracticeController::smartRunSize() const {
  const std::int32_t size = settingIn(store_, records::Setting::SmartRunSize).value_or(kRunSize);
  // A kept size outside the limits is brought to the nearer of kShortestRun and kLongestRun.
  return std::clamp(size, kShortestRun, kLongestRun);
}

void PracticeController::setSmartRunSize(std::int32_t size) {
  // The size is clamped on writing too; without records it is not kept.
  if (store_ != nullptr) store_->setSetting(records::Setting::SmartRunSize, std::clamp(size, kShortestRun, kLongestRun));
}

void PracticeController::practise(PracticeMode mode, std::vector<bank::Question> questions, std::string title) {
  // A run made elsewhere opens at its first question, with no place.
  start(mode, std::move(questions), std::move(title), 1, memorise(), "");
}

// The run's recorder replaces the last one only once the front has begun the run, as the last
// run hears of its end.
void PracticeController::start(PracticeMode mode, std::vector<bank::Question> questions, std::string title,
                               std::int32_t startAt, bool memorising, const std::string& place) {
  std::unique_ptr<PracticeRecorder> recorder;
  if (store_ != nullptr) {
    recorder = std::make_unique<PracticeRecorder>(*store_, bankName(), place, now_);
    // Each answer the recorder keeps redraws the figures.
    recorder->onRecorded([this] { refresh(); });
  }
  examsOnShow_ = false;
  Run run{std::move(questions), PracticeOptions{mode, startAt, memorising, autoAdvance()}, std::move(title)};
  // The front gets the new recorder while recorder_ still holds the old one, so the old run's
  // recorder lives until the new run has begun. Without records the observer is null.
  front_->practise(std::move(run), recorder.get());
  recorder_ = std::move(recorder);
}


bool PracticeController::officialRules() const {
  return settingIn(store_, records::Setting::OfficialRules).value_or(0) != 0;
}

void PracticeController::setOfficialRules(bool on) { keep(store_, records::Setting::OfficialRules, on); }

// 背题模式 is off unless kept on, while auto-advance is on unless kept off.
bool PracticeController::memorise() const { return settingIn(store_, records::Setting::Memorise).value_or(0) != 0; }

void PracticeController::setMemorise(bool on) { keep(store_, records::Setting::Memorise, on); }

bool PracticeController::autoAdvance() const {
  return settingIn(store_, records::Setting::AutoAdvance).value_or(1) != 0;
}

void PracticeController::setAutoAdvance(bool on) { keep(store_, records::Setting::AutoAdvance, on); }

// None without records or before a zoom is kept.
std::optional<std::int32_t> PracticeController::zoom() const { return settingIn(store_, records::Setting::PracticeZoom); }

void PracticeController::setZoom(std::int32_t percent) {
  if (store_ != nullptr) store_->setSetting(records::Setting::PracticeZoom, percent);
}

std::optional<bool> PracticeController::nightLook() const {
  // Three states: nothing kept leaves the look to the desktop.
  const std::optional<std::int32_t> chosen = settingIn(store_, records::Setting::NightLook);
  if (!chosen) return std::nullopt;
  return *chosen != 0;
}

void PracticeController::setNightLook(bool on) { keep(store_, records::Setting::NightLook, on); }

void PracticeController::setBookLeaveAfter(std::int32_t rightInARow) {
  // The new count is kept with bookRule(); the figures are redrawn even without records.
  if (store_ != nullptr) store_->setBookLeaveAfter(rightInARow, bookRule());
  refresh();
}

void PracticeController::clearExams() {
  if (store_ != nullptr) store_->clearExams(bankName());
  refresh();
  // The exam records page is shown again after clearing.
  showExams();
}

void PracticeController::recordsChanged() {
  // Before a front is given, or while the bank has no questions, there is nothing to redraw.
  if (front_ == nullptr || bank_.questions.empty()) return;
  refresh();
  if (examsOnShow_) showExams();
}

void PracticeController::refresh() {
  overview_ = practiceOverview(bank_.questions, store_, bankName());
  front_->showFigures(overview_);
}

void PracticeController::showExams() {
  examsOnShow_ = true;
  std::vector<PastExam> exams;
  if (store_ != nullptr) {
    for (const records::ExamRecord& e : store_->exams(bankName()))
      exams.push_back({e.id, e.handedInAt, e.score, e.passed, e.secondsUsed});
  }
  // The page names the subject by the rules of the bank's settings.
  front_->showExams(exams, std::string(bank::subjectRules(bank_.settings.subject).name));
}

}  // namespace practice
