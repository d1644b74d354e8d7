#pragma once
// What the practice window does, without the window: which questions each mode runs and where
// it opens, the switches the candidate sets (the official rules for 模拟考试, 背题模式,
// auto-advance), the wrong-answer book's rule and clearing the exam history, all kept in the
// candidate's records when there are any. The window is a front end (PracticeFront): it shows
// what the controller hands it and passes on what the candidate chooses.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/knowledge_request.h"
#include "practice/practice_bank.h"
#include "practice/topics.h"
#include "practice/practice_overview.h"
#include "practice/practice_runs.h"
#include "practice/practice_session.h"
#include "practice/record_keys.h"

namespace records {
class Store;
}

namespace practice {

class Favourites;
class PracticeRecorder;
class StoreFavourites;

// The window's entries in the order of its list.
enum class Entry { InOrder, Random, Chapters, Topics, Smart, Book, Favourites, ExamRecords };
inline constexpr std::array<std::string_view, 8> kEntryNames = {"顺序练习", "随机练习", "章节练习", "专项练习",
                                                                 "智能练习", "错题本",   "收藏",     "考试记录"};
std::string entryName(Entry entry);

// A run to practise: its questions, how it is practised and what it is called.
struct Run {
  std::vector<bank::Question> questions;
  PracticeOptions options;
  std::string title;
};

// A handed-in mock exam as the exam records show it.
struct PastExam {
  std::int64_t id = 0;
  std::int64_t handedInAt = 0;  // Unix seconds
  std::int32_t score = 0;
  bool passed = false;
  std::int64_t secondsUsed = 0;
  bool operator==(const PastExam&) const = default;
};

class PracticeFront {
 public:
  virtual ~PracticeFront() = default;
  // The figures as the records hold them now: the list's, the start page's and the status line's.
  virtual void showFigures(const PracticeOverview& overview) = 0;
  // The start page, with the focus where the entry chosen has its choices (the chapters, the
  // topics, 智能练习's start).
  virtual void showStart(Entry focus) = 0;
  // The run on show; observer (none without records) hears of its answers and moves and lives
  // until the next run has begun.
  virtual void practise(Run run, PracticeObserver* observer) = 0;
  // The bank's handed-in exams, oldest first; subjectName: the subject as the candidate calls it.
  virtual void showExams(const std::vector<PastExam>& exams, const std::string& subjectName) = 0;
};

class PracticeController {
 public:
  // store: the candidate's records; none keeps nothing (--no-records). It must outlive the
  // controller. The bank (folder and siteBase, with no questions yet) is given by setBank().
  // now: the time records are kept at; seed: 随机练习's order.
  PracticeController(std::string folder, std::string siteBase, records::Store* store,
                     std::function<std::int64_t()> now = unixNow, std::function<std::uint64_t()> seed = clockSeed);
  ~PracticeController();
  PracticeController(const PracticeController&) = delete;
  PracticeController& operator=(const PracticeController&) = delete;

  // The front must outlive the controller; nothing is shown before one is given.
  void useFront(PracticeFront& front) { front_ = &front; }
  // The bank's questions and settings, once read.
  void setBank(PracticeBank bank);
  const PracticeBank& bank() const { return bank_; }

  // Whether there are records at all, and whether practice is written into them.
  bool keepsRecords() const { return store_ != nullptr; }
  bool savesRecords() const;
  // The starred questions in the records; none without records.
  Favourites* favourites();
  // The figures last shown.
  const PracticeOverview& overview() const { return overview_; }
  // What the pass probability and the rest of the knowledge report are computed from, as the
  // records hold it now; the report is computed from it off the window's thread.
  KnowledgeRequest knowledgeRequest() const { return practice::knowledgeRequest(bank_, store_, now_()); }

  // As choosing the entry in the window's list.
  void choose(Entry entry);
  // The start page with fresh figures.
  void showStart();
  // The records changed outside practice (a paper handed in, a damaged file moved aside,
  // recording stopped): the figures, the status line and the exam records, if they are on show,
  // show them as they now are. Practice's own answers and the book's rule refresh the figures
  // as they are kept.
  void recordsChanged();
  // 顺序练习 where it was left (or from the first question), memorising when asked: for this run
  // only, as setMemorise is the lasting switch.
  void resumeInOrder(bool fromStart, bool memorise);
  // 章节练习 on the chapter, where it was left.
  void startChapter(const std::string& chapter);
  // 专项练习 on the topic (practice/topics.h), where it was left.
  void startTopic(const std::string& topic);
  // 智能练习: a run of smartRunSize() questions where the candidate is weakest now.
  void startSmart();
  // The questions of a 智能练习 run, kept in the records; kRunSize without them.
  std::int32_t smartRunSize() const;
  void setSmartRunSize(std::int32_t size);
  // A run made elsewhere (a handed-in paper's mistakes) under title.
  void practise(PracticeMode mode, std::vector<bank::Question> questions, std::string title);

  // The switches, as the records keep them; off without records except auto-advance.
  bool officialRules() const;
  void setOfficialRules(bool on);
  bool memorise() const;
  void setMemorise(bool on);
  bool autoAdvance() const;
  void setAutoAdvance(bool on);
  // The practice window's zoom in percent; none kept yet (nor without records).
  std::optional<std::int32_t> zoom() const;
  void setZoom(std::int32_t percent);
  // 夜间模式 as the candidate chose it; none before they chose, when it is the desktop's.
  std::optional<bool> nightLook() const;
  void setNightLook(bool on);
  // The book's rule: right answers in a row before a question leaves it.
  void setBookLeaveAfter(std::int32_t rightInARow);
  // Deletes the bank's handed-in exams and shows the records again.
  void clearExams();

 private:
  void start(PracticeMode mode, std::vector<bank::Question> questions, std::string title, std::int32_t startAt,
             bool memorise, const std::string& place);
  void refresh();
  void showExams();
  records::BankName bankName() const;

  PracticeBank bank_;
  records::Store* store_;
  std::function<std::int64_t()> now_;
  std::function<std::uint64_t()> seed_;
  PracticeFront* front_ = nullptr;
  std::unique_ptr<StoreFavourites> favourites_;
  std::unique_ptr<PracticeRecorder> recorder_;  // the run's, while it runs
  std::optional<BankTopics> topics_;            // the bank's, found when first asked for
  PracticeOverview overview_;
  bool examsOnShow_ = false;  // the exam records are the front's page
};

}  // namespace practice
