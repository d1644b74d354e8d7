#pragma once
// The candidate's records: the papers handed in, the wrong-answer book, the paper being
// answered, practice (each question's tally, the starred questions, where each mode was left)
// and the candidate's settings, in one SQLite file per user. Nothing here throws: a file that cannot be used turns
// the store off (or, when a newer program wrote it, read-only) and leaves one notice for the
// candidate; a damaged file is moved aside and a new one started. The file is checked when it
// opens, before anything is written into it. What is at the file's place and is not ours (a
// folder, a pipe, a device, another program's SQLite file) is told and left as it is; a regular
// file that is not a usable store counts as damaged.
//
// Every write is one transaction. The file is in WAL mode with synchronous=NORMAL: a crash of
// the program loses no committed write, and a power cut may lose the last ones but leaves a
// file that opens. Other processes may use the same file at once. A write that finds the file
// locked by one waits a moment on the caller's thread; then it and the writes after it wait in
// order, in memory, while a thread of the store's own waits for the lock, and are written by
// resume() once it is free. The candidate is told when they have waited longer than
// kBusyMilliseconds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <atomic>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

#include "records/book_rule.h"
#include "records/process_identity.h"
#include "records/record_types.h"
#include "records/setting_names.h"
#include "records/store_notice.h"
#include "sqlite/connection.h"

namespace records {

class Store {
 public:
  enum class Mode { Writable, ReadOnly, Off };
  // The file's name in the user's folder of this program.
  static constexpr const char* kFileName = "records.sqlite";
  static constexpr int kBusyMilliseconds = 5000;
  // How long a write waits for a lock on the caller's thread before it waits in memory.
  static constexpr int kCallerWaitMilliseconds = 100;
  static constexpr std::int32_t kDefaultLeaveAfter = 2;

  // Opens file, creating it and its folder when missing. The papers this store saves are
  // owner's (records/process_identity.h): this process's unless a test says otherwise.
  explicit Store(std::filesystem::path file, std::string owner = thisProcess());
  // Opens file only to read it, for a reader outside the windows: nothing is created, migrated,
  // moved aside or written. A file that is missing, damaged or not ours, or that an older
  // program wrote and this one would have to bring up to date first, leaves the store Off with
  // its notice.
  struct Inspect {};
  Store(std::filesystem::path file, Inspect);
  // Writes that still wait get one last try, as long as a write may wait.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  Mode mode() const { return mode_; }
  const std::filesystem::path& file() const { return file_; }
  // The notice for the candidate, once: "" when there is none or it was taken already.
  std::string takeNotice();
  // changed is called after any call that changed the store's state in this run (moved a
  // damaged file aside, turned off or read-only, dropped a damaged row), once the call is done,
  // so that it may read the store and take the notice. One at a time; {} removes it.
  void onChange(std::function<void()> changed) { changed_ = std::move(changed); }
  // wake is called from the store's own thread when writes wait and the lock is free, or they
  // have waited longer than kBusyMilliseconds: the owner then calls resume() on its thread.
  // Set before the first write.
  void onWake(std::function<void()> wake) { wake_ = std::move(wake); }
  // Writes what waits, if the lock is free; tells the candidate once when it has waited too long.
  // Every write calls it first.
  void resume();

  // Writes, each ignored unless the store is Writable.
  // The paper handed in goes into the history, its wrong and unanswered questions into the
  // book; the paper in progress paperInProgress (0: none) is cleared in the same transaction.
  void recordExam(const BankName& bank, const ExamRecord& exam, std::int64_t paperInProgress);
  // A question answered in practice: the question's practice tally counts it, the answer is
  // kept among answers(), and its entry in the book becomes what the rule makes of it (a right
  // answer leaves a question that is not in the book out of it). A handed-in paper's answers are
  // kept among answers() by recordExam.
  void recordPracticeAnswer(const BankName& bank, const PaperQuestion& question, bool right, std::int64_t at,
                            const BookRule& rule);
  // Stars the question (again: from `at`) or takes its star away.
  void setFavourite(const BankName& bank, const PaperQuestion& question, bool on, std::int64_t at);
  // The question on show in a practice mode (any name the caller gives its modes), since `at`.
  void setPracticePlace(const BankName& bank, std::string_view mode, std::int32_t questionId, std::int64_t at);
  // A setting of the candidate's. The book's rule has its own setter, which keeps it in its
  // range.
  void setSetting(Setting setting, std::int32_t value);
  // 1 to 5; the entries of every bank that the rule says are out under it leave the book.
  void setBookLeaveAfter(std::int32_t rightInARow, const BookRule& rule);
  // Saves the paper as this process's; gives its id (paper.id, or a new one when that is 0),
  // or 0 when nothing was saved.
  std::int64_t savePaper(const BankName& bank, const PaperInProgress& paper);
  void clearPaper(std::int64_t id);
  // Deletes the bank's handed-in papers with their answers; its book and papers in progress stay,
  // as what was got wrong is still worth practising.
  void clearExams(const BankName& bank);

  // Reads: nothing when the store is Off or the file cannot be read.
  std::int32_t bookLeaveAfter();
  std::vector<ExamRecord> exams(const BankName& bank);  // oldest first
  // The bank's handed-in paper of that id; none when the bank has no such paper.
  std::optional<ExamRecord> exam(const BankName& bank, std::int64_t id);
  // The scores alone, oldest first: what a summary needs, without every exam's questions.
  std::vector<std::int32_t> examScores(const BankName& bank);
  std::vector<BookEntry> book(const BankName& bank);     // by question id
  std::vector<PaperQuestion> favourites(const BankName& bank);  // by the time starred, then id
  std::vector<PracticeStat> practiceStats(const BankName& bank);  // by question id
  // Every answer given to the bank's questions, in practice and in handed-in papers, in the order
  // they were given (those of unknown time first).
  std::vector<Answer> answers(const BankName& bank);
  std::optional<PracticePlace> practicePlace(const BankName& bank, std::string_view mode);
  std::optional<std::int32_t> setting(Setting setting);
  // The last saved paper of the bank whose process no longer runs; none unless Writable.
  std::optional<PaperInProgress> unfinishedPaper(const BankName& bank);
  // Every paper being answered on the bank that can be read back, whichever process answers it,
  // newest first.
  std::vector<PaperInProgress> papersInProgress(const BankName& bank);

 private:
  void open();
  void openReadOnly(const std::string& detail);
  void openToInspect();
  // Adds text to the notice not yet taken; the listener hears of it when the call ends.
  void tell(const std::string& text);
  // The listener hears of what was told, unless a call is still under way.
  void announce();
  // Moves the damaged file aside; false when it cannot be.
  bool replaceDamaged();
  void stop(Problem problem, const std::string& detail);
  enum class Outcome { Done, Failed, Locked };
  // Runs work, opening the file first when it is not open; true when it succeeded. A damaged
  // file is moved aside and the work run once more on a new one; work that found the file
  // locked runs again until kBusyMilliseconds have passed.
  template <typename Work>
  bool attempt(Work work);
  // The same, giving up on a lock after waitMilliseconds: Locked, and the store stays as it was.
  template <typename Work>
  Outcome tryWork(Work work, int waitMilliseconds);
  // Runs work in a write transaction; it waits in memory when the file is locked. work must own
  // what it writes.
  void write(std::function<void()> work);
  Outcome writeNow(const std::function<void()>& work);
  void waitForLock();
  // Runs read with the bank's row when the store can be read and knows the bank; read starts
  // afresh when a damaged file had it run once before.
  template <typename Read>
  void readBank(const BankName& bank, Read read);
  std::optional<std::int64_t> findBank(const BankName& bank);
  std::int64_t bankId(const BankName& bank);
  std::int32_t readLeaveAfter();
  std::optional<BookEntry> readBookEntry(std::int64_t bankRow, std::int32_t question);
  void keepBookEntry(std::int64_t bankRow, const BookEntry& entry);
  void dropBookEntry(std::int64_t bankRow, std::int32_t question);
  // The paper of row (its id first), or none when it cannot be read or holds values no paper has.
  std::optional<PaperInProgress> readPaper(sqlite::Query& row);
  struct OwnedPaper {
    std::int64_t id;
    std::string owner;
    std::optional<PaperInProgress> paper;  // none: the row is damaged
  };
  // Adds answers given at the same time to the bank's answers, inside the caller's transaction.
  void keepAnswers(std::int64_t bankRow, const std::vector<std::pair<PaperQuestion, bool>>& given, std::int64_t at,
                   AnswerPlace place);
  // The bank's papers being answered with the process that owns each, newest first.
  std::vector<OwnedPaper> ownedPapers(std::int64_t bankRow);
  // The bank's handed-in papers, oldest first; only the one of id when it is given.
  std::vector<ExamRecord> readExams(std::int64_t bankRow, std::optional<std::int64_t> id);

  std::filesystem::path file_;
  std::string owner_;
  Mode mode_ = Mode::Off;
  bool inspecting_ = false;
  std::string notice_;
  std::function<void()> changed_;
  bool told_ = false;  // the state changed since the listener last heard
  int depth_ = 0;      // calls of attempt() under way: the listener hears when the outermost ends
  std::optional<sqlite::Connection> db_;
  // The file that was opened, so that a damaged one is moved aside only while it is still
  // the one at file_ (another process may have replaced it already).
  std::optional<std::pair<std::uintmax_t, std::uintmax_t>> openedFile_;  // device, inode
  // Writes that found the file locked, oldest first, and what the thread that waits found.
  std::deque<std::function<void()>> waiting_;
  std::function<void()> wake_;
  std::atomic<bool> lockFree_ = false;
  std::atomic<bool> waitedTooLong_ = false;
  bool toldWaiting_ = false;
  // Last: stopped and joined before what it uses goes.
  std::jthread waiter_;
};

}  // namespace records
