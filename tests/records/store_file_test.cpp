// The records file itself: every migration, a newer version, a damaged file moved aside, a
// folder that may not be written, a full disk, two writers at once and a writer
// killed while it writes.

#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/book_rule.h"
#include "records/schema.h"
#include "records/store.h"
#include "sqlite/connection.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;
using records::Store;
using recordstest::exam;
using recordstest::fileBytes;
using recordstest::inChild;
using recordstest::kKm1;
using recordstest::kKm4;
using recordstest::TempFolder;

// Opens the file directly, past Store, with the store's own busy wait, so a raw read or write
// waits for another connection's lock the way the store would.
sqlite::Connection rawConnection(const fs::path& file) {
  return sqlite::Connection(file, sqlite::Connection::Access::ReadWrite, Store::kBusyMilliseconds);
}

std::int64_t userVersion(const fs::path& file) { return rawConnection(file).integerPragma("user_version"); }

// Lists every schema object as "type name: sql", ordered by name, so two files compare equal only
// when each table and index has the same name and the same SQL text; objects without SQL show an
// empty text.
std::vector<std::string> schemaOf(const fs::path& file) {
  sqlite::Connection db = rawConnection(file);
  sqlite::Query query(db, "SELECT type || ' ' || name || ': ' || ifnull(sql, '') FROM sqlite_schema ORDER BY name");
  std::vector<std::string> rows;
  while (query.step()) rows.push_back(query.text(0));
  return rows;
}

// Collects the moved-aside files by their "records.sqlite.damaged-" prefix, skipping names that
// end in -wal so a companion log is not counted as a second moved-aside file.
std::vector<fs::path> asideFiles(const fs::path& store) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(store.parent_path()))
    if (entry.path().filename().string().starts_with("records.sqlite.damaged-") &&
        !entry.path().string().ends_with("-wal"))
      files.push_back(entry.path());
  // Sorted so tests that look at several moved-aside files see them in a fixed order.
  std::sort(files.begin(), files.end());
  return files;
}

// A file of an earlier version with the rows given, as the program that wrote it left it.
void writeVersion(const fs::path& file, int version, const char* rows) {
  // SQLite does not create missing folders, so the parent is made before the connection opens.
  fs::create_directories(file.parent_path());
  sqlite::Connection db = rawConnection(file);
  // Set before the transaction starts, because SQLite cannot switch into WAL mode inside an open
  // transaction.
  db.exec("PRAGMA journal_mode=WAL");
  sqlite::Transaction transaction(db);
  // Builds the tables of the given earlier version, so the INSERTs below must match that version's
  // columns.
  records::schema::migrate(db, version);
  db.exec(rows);
  transaction.commit();
}

// Version 1: one exam of three questions, the two it got wrong in the book, and the paper a
// killed window was answering.
void writeVersion1(const fs::path& file) {
  // Version 1 keeps an exam's questions as JSON text in the exams row; its last element 1 or 0
  // reads back as true or false, e.g. [12,-122,0,0] becomes {12, -122, 0, false}.
  writeVersion(file, 1, R"(
INSERT INTO banks VALUES(1, 'km4', '科目四模拟考试');
INSERT INTO exams VALUES(1, 1, 1000, 0.25, 0.5, 0.75, '[[11,111,1,1],[12,-122,0,0],[13,133,134,0]]', 2, 0, 600);
INSERT INTO book VALUES(1, 12, -122, 1, 1000, 0), (1, 13, 133, 1, 1000, 0);
INSERT INTO papers_in_progress VALUES(1, 1, 'ended', 2000, 0.125, 0.375, 0.625,
  '[[21,221],[22,222]]', '[4,0]', '[2,1]', 2, 1500);
)");
}

// Version 2: one exam of two questions, the wrong one in the book, and the book's rule set to
// four right answers in a row.
void writeVersion2(const fs::path& file) {
  // From version 2 each exam question is its own exam_questions row, numbered by position 0 and 1,
  // and the book row's last column, 2 here, reads back as the right streak.
  writeVersion(file, 2, R"(
INSERT INTO banks VALUES(1, 'km4', '科目四模拟考试');
INSERT INTO exams VALUES(1, 1, 1000, 0.25, 0.5, 0.75, 2, 0, 600);
INSERT INTO exam_questions VALUES(1, 0, 11, 111, 1, 1), (1, 1, 12, -122, 3, 0);
INSERT INTO book VALUES(1, 12, -122, 1, 1000, 2);
UPDATE settings SET value = 4 WHERE name = 'book_leave_after';
)");
}

// Version 3: two exams of the km4 bank (the later one first in the table), a km1 exam, and
// practice tallies on both banks, one of them of a question the exams had too.
void writeVersion3(const fs::path& file) {
  // Version 3 tallies reads back as answers: the row (1, 12, -122, 2, 1, 2500) becomes one wrong
  // and two right practice answers, as the version 3 test below expects.
  writeVersion(file, 3, R"(
INSERT INTO banks VALUES(1, 'km4', '科目四模拟考试'), (2, 'km1', '科目一模拟考试');
INSERT INTO exams VALUES(1, 1, 3000, 0.25, 0.5, 0.75, 2, 0, 600), (2, 1, 1000, 0.5, 0.5, 0.5, 4, 0, 700),
  (3, 2, 2000, 0.5, 0.5, 0.5, 1, 0, 800);
INSERT INTO exam_questions VALUES(1, 0, 11, 111, 1, 1), (1, 1, 12, -122, 3, 0),
  (2, 0, 12, -122, 1, 1), (2, 1, 13, 133, 0, 0), (3, 0, 11, 911, 2, 1);
INSERT INTO book VALUES(1, 12, -122, 1, 3000, 0), (1, 13, 133, 1, 1000, 0);
INSERT INTO practice_stats VALUES(1, 12, -122, 2, 1, 2500), (1, 14, 144, 0, 3, 2600), (2, 11, 911, 1, 0, 100);
)");
}

// A fresh store's schema is the reference: every earlier version must end with exactly those
// tables and that SQL.
TEST(StoreFile, EveryEarlierVersionIsMigratedToTheCurrentTablesKeepingItsRecords) {
  TempFolder fresh;
  { Store s(fresh.store()); }
  const auto currentSchema = schemaOf(fresh.store());
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
    std::size_t exams;
    std::int32_t leaveAfter;
  };
  // Each case gives the km4 exams the migration must keep and the book's leave-after rule: 4 only
  // for version 2, which set it, and 2 otherwise.
  const Case cases[] = {
      {"no file (version 0)", [](const fs::path&) {}, 0, 2},
      {"an empty file (version 0)", [](const fs::path& file) { recordstest::writeBytes(file, ""); }, 0, 2},
      {"version 1", writeVersion1, 1, 2},
      {"version 2", writeVersion2, 1, 4},
      {"version 3", writeVersion3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    c.make(folder.store());
    {
      Store s(folder.store());
      EXPECT_EQ(s.mode(), Store::Mode::Writable);
      EXPECT_EQ(s.takeNotice(), "");
      EXPECT_EQ(s.exams(kKm4).size(), c.exams);
      EXPECT_EQ(s.bookLeaveAfter(), c.leaveAfter);
      // Each kind of record is written after the migration, so every migrated table has to take
      // new rows, not only read old ones.
      s.recordExam(kKm4, exam(5000, 50), 0);
      EXPECT_EQ(s.exams(kKm4).size(), c.exams + 1) << "written after the migration";
      s.recordPracticeAnswer(kKm4, {31, 313}, true, 6000, practice::bookRule());
      s.setFavourite(kKm4, {32, 323}, true, 6001);
      s.setPracticePlace(kKm4, "in_order", 33, 6002);
      s.setSetting(records::Setting::AutoAdvance, 0);
      ASSERT_FALSE(s.practiceStats(kKm4).empty());
      // One right answer at time 6000 gives the tally {31, 313, 1, 0, 6000}: one right, none
      // wrong.
      EXPECT_EQ(s.practiceStats(kKm4).back(), (records::PracticeStat{31, 313, 1, 0, 6000}));
      EXPECT_EQ(s.answers(kKm4).back(), (records::Answer{31, 313, 6000, true, records::AnswerPlace::Practice}));
      EXPECT_EQ(s.favourites(kKm4), (std::vector<records::PaperQuestion>{{32, 323}}));
      EXPECT_EQ(s.practicePlace(kKm4, "in_order"), (records::PracticePlace{33, 6002}));
      EXPECT_EQ(s.setting(records::Setting::AutoAdvance), 0);
    }
    // Checked through a raw connection after the Store's scope has ended, so this is what was
    // written to the file.
    EXPECT_EQ(userVersion(folder.store()), records::schema::kVersion);
    // The application id marks the file as this program's; a file without it is not taken for a
    // records file.
    EXPECT_EQ(rawConnection(folder.store()).integerPragma("application_id"), records::schema::kApplicationId)
        << "marked as ours";
    EXPECT_EQ(schemaOf(folder.store()), currentSchema);
  }
}

TEST(StoreFile, Version1RecordsReadBackAsTheyWereWritten) {
  TempFolder folder;
  writeVersion1(folder.store());
  Store s(folder.store());
  const auto exams = s.exams(kKm4);
  ASSERT_EQ(exams.size(), 1u);
  EXPECT_EQ(exams[0], (records::ExamRecord{1, 1000, {0.25, 0.5, 0.75},
                                           {{11, 111, 1, true}, {12, -122, 0, false}, {13, 133, 134, false}},
                                           2, false, 600}));
  EXPECT_EQ(s.book(kKm4), (std::vector<records::BookEntry>{{12, -122, 1, 1000, 0}, {13, 133, 1, 1000, 0}}));
  // The unfinished paper from version 1 must come back with every field it was saved with.
  EXPECT_EQ(s.unfinishedPaper(kKm4),
            (records::PaperInProgress{1, 2000, {0.125, 0.375, 0.625}, {{21, 221}, {22, 222}}, {4, 0}, {2, 1}, 2, 1500}));
}

TEST(StoreFile, Version2RecordsReadBackAsTheyWereWritten) {
  TempFolder folder;
  writeVersion2(folder.store());
  Store s(folder.store());
  const auto exams = s.exams(kKm4);
  ASSERT_EQ(exams.size(), 1u);
  EXPECT_EQ(exams[0], (records::ExamRecord{1, 1000, {0.25, 0.5, 0.75}, {{11, 111, 1, true}, {12, -122, 3, false}}, 2,
                                           false, 600}));
  EXPECT_EQ(s.book(kKm4), (std::vector<records::BookEntry>{{12, -122, 1, 1000, 2}}));
  EXPECT_TRUE(s.practiceStats(kKm4).empty()) << "practice before version 3 kept no tally";
  // The streak was 2 in version 2; one more right answer makes 3, still under the kept rule of 4,
  // so the entry stays.
  s.recordPracticeAnswer(kKm4, {12, -122}, true, 2000, practice::bookRule());
  const auto book = s.book(kKm4);
  ASSERT_EQ(book.size(), 1u) << "three in a row stay in the book under the rule kept from version 2";
  EXPECT_EQ(book[0].rightStreak, 3) << "the streak goes on from where version 2 left it";
  // The fourth right answer in a row reaches 4 and the entry leaves the book.
  s.recordPracticeAnswer(kKm4, {12, -122}, true, 2001, practice::bookRule());
  EXPECT_TRUE(s.book(kKm4).empty()) << "four in a row, as the rule kept from version 2 says";
}

// Tallies carry no time, so they become timeless practice answers listed first; exams follow by
// time, so exam 2 at 1000 comes before exam 1 at 3000 although exam 1 is first in the table.
TEST(StoreFile, Version3ExamsAndTalliesBecomeAnswersTalliesFirstThenExamsByTime) {
  TempFolder folder;
  writeVersion3(folder.store());
  Store s(folder.store());
  using records::Answer;
  constexpr auto practice = records::AnswerPlace::Practice;
  constexpr auto exam = records::AnswerPlace::Exam;
  EXPECT_EQ(s.answers(kKm4), (std::vector<Answer>{
                                 {12, -122, std::nullopt, false, practice},
                                 {12, -122, std::nullopt, true, practice},
                                 {12, -122, std::nullopt, true, practice},
                                 {14, 144, std::nullopt, false, practice},
                                 {14, 144, std::nullopt, false, practice},
                                 {14, 144, std::nullopt, false, practice},
                                 {12, -122, 1000, true, exam},
                                 {13, 133, 1000, false, exam},
                                 {11, 111, 3000, true, exam},
                                 {12, -122, 3000, false, exam},
                             }));
  EXPECT_EQ(s.answers(kKm1), (std::vector<Answer>{{11, 911, std::nullopt, true, practice}, {11, 911, 2000, true, exam}}));
  s.recordPracticeAnswer(kKm1, {11, 911}, false, 4000, practice::bookRule());
  // The exam's second question has answer 0 and is not right; the expectations below require it
  // stored as a wrong exam answer.
  s.recordExam(kKm1, records::ExamRecord{0, 5000, {}, {{11, 911, 1, true}, {15, 155, 0, false}}, 1, false, 60}, 0);
  const auto km1 = s.answers(kKm1);
  ASSERT_EQ(km1.size(), 5u);
  // A new practice answer has a time, 4000, and comes after the two migrated km1 answers.
  EXPECT_EQ(km1[2], (Answer{11, 911, 4000, false, practice})) << "kept after the migrated ones";
  EXPECT_EQ(km1[3], (Answer{11, 911, 5000, true, exam}));
  EXPECT_EQ(km1[4], (Answer{15, 155, 5000, false, exam})) << "an unanswered question was not answered right";
  EXPECT_EQ(s.answers(kKm4).size(), 10u) << "each bank keeps its own";
}

TEST(StoreFile, ANewerVersionIsOnlyReadAndNeverChanged) {
  TempFolder folder;
  {
    Store s(folder.store(), "a run that has ended");
    s.recordExam(kKm1, exam(1000), 0);
    s.savePaper(kKm1, recordstest::paper(500, 100, 10));
    ASSERT_TRUE(s.unfinishedPaper(kKm1));
  }
  // Raises the file's version one past the current one, from outside the store.
  rawConnection(folder.store()).exec("PRAGMA user_version = " + std::to_string(records::schema::kVersion + 1));
  // The bytes before the open; every write call below must leave them unchanged.
  const std::string before = fileBytes(folder.store());
  {
    Store s(folder.store());
    EXPECT_EQ(s.mode(), Store::Mode::ReadOnly);
    const std::string notice = s.takeNotice();
    EXPECT_NE(notice.find("较新版本"), std::string::npos) << notice;
    EXPECT_NE(notice.find(folder.store().string()), std::string::npos) << notice;
    EXPECT_EQ(s.takeNotice(), "") << "told once";
    EXPECT_EQ(s.exams(kKm1).size(), 1u) << "still read";
    // The saved paper exists but is not offered, since a read-only store could not go on saving
    // it.
    EXPECT_EQ(s.unfinishedPaper(kKm1), std::nullopt) << "a paper it could not go on saving";
    s.recordExam(kKm1, exam(2000), 0);
    s.recordPracticeAnswer(kKm1, {1, 1}, false, 3000, practice::bookRule());
    s.setBookLeaveAfter(5, practice::bookRule());
    s.setFavourite(kKm1, {1, 1}, true, 3000);
    s.setPracticePlace(kKm1, "in_order", 1, 3000);
    s.setSetting(records::Setting::Memorise, 1);
    // savePaper gives 0 when nothing was saved.
    EXPECT_EQ(s.savePaper(kKm1, recordstest::paper(1, 100, 1)), 0);
    s.clearExams(kKm1);
    EXPECT_EQ(s.exams(kKm1).size(), 1u);
  }
  EXPECT_EQ(fileBytes(folder.store()), before);
}

// Overwrites one page of a store that holds one exam; page 0 is the first.
void damagePage(const fs::path& file, std::size_t page, std::size_t from = 0) {
  std::string bytes = fileBytes(file);
  const std::size_t pageSize = 4096;
  // Strictly greater, so the file has a page after the one overwritten.
  ASSERT_GT(bytes.size(), (page + 1) * pageSize);
  // With from = 100 on page 0, the 100-byte SQLite header stays intact, so the file still opens as
  // a database and only its table list is harmed.
  for (std::size_t i = page * pageSize + from; i < (page + 1) * pageSize; ++i) bytes[i] = '\xA5';
  recordstest::writeBytes(file, bytes);
}

// Returns a 0-based page index for damagePage: SQLite numbers root pages from 1, so root page 3
// gives index 2. A table that is not found gives 0, the first page.
std::size_t rootPageOf(const fs::path& file, const std::string& table) {
  sqlite::Connection db = rawConnection(file);
  sqlite::Query query(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1");
  query.bind(1, table);
  return query.step() ? static_cast<std::size_t>(query.integer(0) - 1) : 0;
}

// A damaged file found when it is opened (its table list) or only when a write reaches the
// damaged table (the book): moved aside as it was, a new file started, the write kept there.
TEST(StoreFile, ADamagedFileIsMovedAsideAndANewOneStarted) {
  struct Case {
    const char* name;
    bool tableList;
  };
  for (const Case& c : {Case{"the table list", true}, Case{"the book's table", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    {
      Store s(folder.store());
      s.recordExam(kKm1, exam(1000), 0);
    }
    // Harms the table list, which the store reads as it opens.
    if (c.tableList)
      damagePage(folder.store(), 0, 100);
    else
      damagePage(folder.store(), rootPageOf(folder.store(), "book"));
    // Taken before the store opens, so the moved-aside file can be compared byte for byte.
    const std::string damaged = fileBytes(folder.store());
    Store s(folder.store());
    s.recordExam(kKm4, exam(2000, 50), 0);
    EXPECT_EQ(s.mode(), Store::Mode::Writable);
    const auto aside = asideFiles(folder.store());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fileBytes(aside[0]), damaged);
    const std::string notice = s.takeNotice();
    EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << notice;
    EXPECT_EQ(s.exams(kKm4).size(), 1u) << "the write that found the damage is kept";
    // The km1 exam went with the damaged file; the new file holds only the write made after the
    // move.
    EXPECT_TRUE(s.exams(kKm1).empty());
  }
}

TEST(StoreFile, ADamagedFileNeverReplacesOneMovedAsideBefore) {
  TempFolder folder;
  std::vector<std::string> damaged;
  for (int round = 0; round < 3; ++round) {
    {
      Store s(folder.store());
      s.recordExam(kKm1, exam(1000 + round), 0);
    }
    // A different start in each round, with a different exam time, makes each damaged file's bytes
    // differ, so one moved-aside file overwriting another would show as a missing content.
    damagePage(folder.store(), 0, 100 + static_cast<std::size_t>(round));
    damaged.push_back(fileBytes(folder.store()));
    Store s(folder.store());
    EXPECT_EQ(s.mode(), Store::Mode::Writable);
  }
  const auto aside = asideFiles(folder.store());
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> kept;
  for (const fs::path& file : aside) kept.push_back(fileBytes(file));
  // Both sides are sorted, since moved-aside names need not sort in the order they were made.
  std::sort(kept.begin(), kept.end());
  std::sort(damaged.begin(), damaged.end());
  EXPECT_EQ(kept, damaged);
}

// Runs body as a user who may not write the folder: root may write anywhere, so a test run as
// root drops to nobody in its child.
recordstest::ChildOutcome asUnprivileged(const std::function<std::string()>& body) {
  return inChild([&] {
    // Groups and gid are dropped before the uid, because once the uid is dropped the process may
    // no longer change them.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      return std::string("cannot drop privileges");
    return body();
  });
}

TEST(StoreFile, AFolderThatMayNotBeWrittenKeepsNoRecordsAndSaysWhy) {
  struct Case {
    const char* name;
    bool storeExists;
  };
  for (const Case& c : {Case{"no file yet", false}, Case{"a file already there", true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Made first, so its write bits can be removed even when no store file exists yet.
    fs::create_directories(folder.store().parent_path());
    if (c.storeExists) {
      Store s(folder.store());
      s.recordExam(kKm1, exam(1000), 0);
    }
    const std::string before = fileBytes(folder.store());
    // Without write on the folder no new file, journal or moved-aside file can be made there.
    fs::permissions(folder.store().parent_path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (c.storeExists)
      fs::permissions(folder.store(), fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    const auto outcome = asUnprivileged([&] {
      Store s(folder.store());
      s.recordExam(kKm1, exam(2000), 0);
      s.savePaper(kKm1, recordstest::paper(1, 100, 1));
      // The report's first line is the mode; the notice follows.
      return std::string(s.mode() == Store::Mode::Off ? "off\n" : "on\n") + s.takeNotice();
    });
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.report.starts_with("off\n")) << outcome.report;
    EXPECT_NE(outcome.report.find("不可写"), std::string::npos) << outcome.report;
    EXPECT_NE(outcome.report.find("不保存任何记录"), std::string::npos) << outcome.report;
    EXPECT_EQ(fileBytes(folder.store()), before);
  }
}

// The file-size limit stands for a full disk: writes beyond it fail as they would on one.
TEST(StoreFile, AFullDiskStopsTheRecordsNotTheExam) {
  TempFolder folder;
  { Store s(folder.store()); }
  const auto outcome = inChild([&] {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
    // process.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    Store s(folder.store());
    int written = 0;
    // The loop counts the write that fails too, since mode leaves Writable only after that write.
    for (; written < 2000 && s.mode() == Store::Mode::Writable; ++written) s.recordExam(kKm1, exam(written), 0);
    return std::to_string(written) + "\n" + s.takeNotice();
  });
  ASSERT_EQ(outcome.exitCode, 0) << outcome.report;
  const int attempted = std::stoi(outcome.report);
  EXPECT_LT(attempted, 2000) << "the limit was never reached";
  EXPECT_NE(outcome.report.find("磁盘空间可能已满"), std::string::npos) << outcome.report;
  // Opened in the parent, which has no size limit, so the store must be writable again.
  Store s(folder.store());
  EXPECT_EQ(s.mode(), Store::Mode::Writable);
  // The count includes the failed attempt: if the 300th write fails, written is 300 and 299 exams
  // are kept.
  EXPECT_EQ(s.exams(kKm1).size(), static_cast<std::size_t>(attempted - 1)) << "every write before the full one";
  sqlite::Connection db = rawConnection(folder.store());
  sqlite::Query check(db, "PRAGMA integrity_check");
  ASSERT_TRUE(check.step());
  EXPECT_EQ(check.text(0), "ok");
}

TEST(StoreFile, TwoProcessesWritingAtOnceBothRecordEverything) {
  TempFolder folder;
  constexpr int kEach = 40;
  // Each child blocks reading this pipe until the parent has closed both ends, when read returns
  // end-of-file.
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> writers;
  std::vector<int> reports;
  for (const records::BankName& bank : {kKm1, kKm4}) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(start[1]);
      char go;
      (void)read(start[0], &go, 1);  // returns when the parent closes its end: both start at once
      std::string text;
      {
        // Closed before the report, as the program closes it at its end: a write that waits
        // for the other's lock gets its last try.
        Store s(folder.store());
        for (int i = 0; i < kEach; ++i) {
          // The paper's id is handed in with the exam, which must clear the paper, as the checks
          // at the end require.
          const std::int64_t paper = s.savePaper(bank, recordstest::paper(i, 50, i % 50));
          s.recordPracticeAnswer(bank, {i, i}, false, i, practice::bookRule());
          s.recordExam(bank, exam(i, 50), paper);
        }
        // Any notice is appended to "writable", so the parent's exact compare fails if the store
        // said anything.
        text = std::string(s.mode() == Store::Mode::Writable ? "writable" : "not writable") + s.takeNotice();
      }
      (void)write(report[1], text.data(), text.size());
      // _exit skips atexit handlers and the test framework's static teardown in the forked child.
      _exit(0);
    }
    close(report[1]);
    writers.push_back(child);
    reports.push_back(report[0]);
  }
  close(start[0]);
  close(start[1]);
  for (std::size_t i = 0; i < writers.size(); ++i) {
    // One read of at most 256 bytes, since each child writes its report once, just before it
    // exits.
    std::string text(256, '\0');
    const ssize_t n = read(reports[i], text.data(), text.size());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    close(reports[i]);
    int status = 0;
    waitpid(writers[i], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(text, "writable");
  }
  Store s(folder.store());
  for (const records::BankName& bank : {kKm1, kKm4}) {
    // Each bank must have all 40 exams; no write may be lost while it waits for the other writer's
    // lock.
    EXPECT_EQ(s.exams(bank).size(), static_cast<std::size_t>(kEach));
    EXPECT_EQ(s.unfinishedPaper(bank), std::nullopt) << "each hand-in cleared its paper";
  }
}

// A writer killed between two writes loses none that it had committed, and the file opens.
TEST(StoreFile, AKilledWriterLosesNothingItWrote) {
  TempFolder folder;
  int committed[2];
  ASSERT_EQ(pipe(committed), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(committed[0]);
    Store s(folder.store());
    for (int i = 0;; ++i) {
      // Each byte goes out only after recordExam has returned, so 25 bytes mean 25 exams written.
      s.recordExam(kKm1, exam(i), 0);
      (void)write(committed[1], "x", 1);
    }
  }
  close(committed[1]);
  int seen = 0;
  char byte;
  while (seen < 25 && read(committed[0], &byte, 1) == 1) ++seen;
  // The kill can land in the middle of the next write.
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  close(committed[0]);
  ASSERT_EQ(seen, 25);
  Store s(folder.store());
  EXPECT_EQ(s.mode(), Store::Mode::Writable);
  // At least 25, since more writes can finish between the 25th byte and the kill.
  EXPECT_GE(s.exams(kKm1).size(), 25u);
  const auto exams = s.exams(kKm1);
  // Every exam must come back with 100 questions, so none was kept with only part of them.
  for (const auto& e : exams) EXPECT_EQ(e.questions.size(), 100u) << "no exam without its questions";
}

}  // namespace
