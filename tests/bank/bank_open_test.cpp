// Opening banks through the bank source and its bank-import helper: the import cache, imports
// begun early, damaged and foreign files, and helpers that crash, hang or answer nonsense. Each
// must end in a failed open with a reason of its kind, in bounded time, and never take the test
// process down.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bank/bank_errors.h"
#include "bank/bank_problems.h"
#include "bank/bank_image.h"
#include "bank/bank_import.h"
#include "bank/bank_paper_drawer.h"
#include "bank/bank_source.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank_fixture.h"
#include "jet3_bank.h"

namespace bank {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string script(const std::string& path, const std::string& body) {
  writeFile(path, "#!/bin/sh\n" + body + "\n");
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

std::string questionsCsv(int count) {
  std::string csv = "id:long,type:integer,title:memo,item1,item2,item3,item4,picture,answer:long,explainid:long\n";
  for (int id = 1; id <= count; ++id)
    csv += std::to_string(id) + "," + std::to_string(id % 3) + ",题目 " + std::to_string(id) + ",A,B,C,D,,1,0\n";
  return csv;
}

// The questions of a bank whose types are 0 to 2.
std::size_t questionCount(const BankImage& image) {
  const std::vector<QuestionType> types = {Judgement, SingleChoice, MultipleChoice};
  return image.questionsOfTypes(types).size();
}

// The failure of an open, or nothing when it opened.
std::optional<PaperError> openFailure(BankSource& source, const std::string& path, const TableList& tables = {}) {
  try {
    source.open(path, tables);
    return std::nullopt;
  } catch (...) {
    return currentFailure(path);
  }
}

class BankOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bank_.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,2020-01-02,t\n"}, {"shiti", questionsCsv(60)}});
  }

  std::string path() const { return bank_.folder() + "/data.mdb"; }
  std::string file(const std::string& name) const { return bank_.folder() + "/" + name; }

  // A helper that counts its runs in a file and then runs the real one.
  std::string countingHelper() const {
    return script(file("counting-helper"), "echo run >> '" + file("runs") + "'\nexec '" + helperOfProgramIn(programDirectory()) + "' \"$@\"");
  }
  std::size_t helperRuns() const {
    const std::string runs = readFile(file("runs"));
    return static_cast<std::size_t>(std::count(runs.begin(), runs.end(), '\n'));
  }
  // Waits, within reason, until the helper has run `runs` times.
  bool awaitHelperRuns(std::size_t runs) const {
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    while (helperRuns() < runs && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return helperRuns() >= runs;
  }

  // Opens with the given limits and expects a failure of that kind whose reason mentions each of
  // `mentions` and none of `absent`.
  void expectFailedOpen(const std::string& bankPath, const ImportLimits& limits, PaperError::Kind kind,
                        const std::vector<std::string>& mentions, const std::vector<std::string>& absent = {}) {
    const auto start = Clock::now();
    BankSource source(limits);
    const std::optional<PaperError> failure = openFailure(source, bankPath);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
    ASSERT_TRUE(failure) << "opened";
    EXPECT_EQ(failure->kind, kind) << failure->detail;
    for (const std::string& mention : mentions)
      EXPECT_NE(failure->detail.find(mention), std::string::npos) << "'" << mention << "' not in: " << failure->detail;
    for (const std::string& text : absent)
      EXPECT_EQ(failure->detail.find(text), std::string::npos) << "'" << text << "' in: " << failure->detail;
  }

  testbank::TempBank bank_;
};

TEST_F(BankOpenTest, ASecondOpenOfAnUnchangedFileRunsNoHelper) {
  ImportLimits limits;
  limits.helperPath = countingHelper();
  BankSource source(limits);
  for (int paper = 0; paper < 3; ++paper) EXPECT_EQ(questionCount(*source.open(path())), 60u);
  EXPECT_EQ(helperRuns(), 1u);
}

// Each list of tables is an import of its own; a table not asked for is not in the image.
TEST_F(BankOpenTest, AnImportHoldsTheTablesAskedFor) {
  bank_.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,2020-01-02,t\n"},
                     {"shiti", questionsCsv(60)},
                     {"pictures", "name,data:memo\na.jpg,xyz\n"}});
  ImportLimits limits;
  limits.helperPath = countingHelper();
  BankSource source(limits);
  const auto paper = source.open(path(), paperTables());
  EXPECT_NE(paper->findTable("config"), nullptr);
  EXPECT_EQ(questionCount(*paper), 60u);
  EXPECT_EQ(paper->findTable("pictures"), nullptr);
  EXPECT_EQ(paper->tables().size(), 2u);
  EXPECT_EQ(source.open(path(), {"SHITI"})->tables().size(), 1u) << "names match as Jet matches them";
  EXPECT_EQ(source.open(path())->tables().size(), 3u);
  EXPECT_EQ(source.open(path(), paperTables()), paper);
  EXPECT_EQ(helperRuns(), 3u);
}

TEST_F(BankOpenTest, AChangedFileIsImportedAgain) {
  ImportLimits limits;
  limits.helperPath = countingHelper();
  BankSource source(limits);
  source.open(path());

  // Only the modification time changes.
  struct stat status {};
  ASSERT_EQ(::stat(path().c_str(), &status), 0);
  const timespec times[2] = {status.st_atim, {status.st_mtim.tv_sec - 100, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path().c_str(), times, 0), 0);
  source.open(path());
  EXPECT_EQ(helperRuns(), 2u);

  // A new bank in the same place: the new content is read.
  bank_.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm1,2020-01-02,t\n"}, {"shiti", questionsCsv(90)}});
  EXPECT_EQ(questionCount(*source.open(path())), 90u);
  EXPECT_EQ(helperRuns(), 3u);
}

TEST_F(BankOpenTest, AFailedOpenIsNotKept) {
  ImportLimits limits;
  limits.helperPath = countingHelper();
  BankSource source(limits);
  const std::string good = readFile(path());
  writeFile(path(), good.substr(0, good.size() - 100));
  EXPECT_TRUE(openFailure(source, path()));
  writeFile(path(), good);
  const auto failure = openFailure(source, path());
  EXPECT_FALSE(failure) << failure->detail;
}

TEST_F(BankOpenTest, AnImportBegunEarlyStandsInForTheHelperRunOfTheFirstOpen) {
  ImportLimits limits;
  limits.helperPath = countingHelper();
  BankSource source(limits);
  source.prefetch(path());
  ASSERT_TRUE(awaitHelperRuns(1));
  source.prefetch(path());
  source.wait(path());
  for (int paper = 0; paper < 2; ++paper) EXPECT_EQ(questionCount(*source.open(path())), 60u);
  EXPECT_EQ(helperRuns(), 1u);
}

// The exam's drawer takes the import the program begins before its window exists.
TEST_F(BankOpenTest, ADrawerDrawsItsFirstPaperFromAnImportBegunEarly) {
  ImportLimits limits;
  limits.helperPath = countingHelper();
  BankSource source(limits);
  source.prefetch(path(), paperTables());
  ASSERT_TRUE(awaitHelperRuns(1));
  FixedSeedSource seeds({0.5});
  BankPaperDrawer drawer(source, bank_.folder(), seeds);
  for (int paper = 0; paper < 2; ++paper) {
    const DrawResult result = drawer.draw();
    ASSERT_FALSE(result.error) << result.error->detail;
    EXPECT_EQ(result.paper.questions.size(), 45u) << "20 of each type: 20, 20 and 5";
  }
  EXPECT_EQ(helperRuns(), 1u);
}

// An import of another file, of other tables, or of a file that has changed since is not used:
// the open runs the helper itself and reads what is there now.
TEST_F(BankOpenTest, AnImportBegunEarlyIsUsedOnlyForTheSameTablesOfTheSameFile) {
  enum class Change { OtherFile, OtherTables, NewBank };
  for (const Change change : {Change::OtherFile, Change::OtherTables, Change::NewBank}) {
    SCOPED_TRACE(static_cast<int>(change));
    bank_.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,2020-01-02,t\n"}, {"shiti", questionsCsv(60)}});
    fs::remove(file("runs"));
    ImportLimits limits;
    limits.helperPath = countingHelper();
    BankSource source(limits);
    std::string prefetchPath = path();
    if (change == Change::OtherFile) {
      fs::copy_file(path(), file("other.mdb"), fs::copy_options::overwrite_existing);
      prefetchPath = file("other.mdb");
    }
    source.prefetch(prefetchPath, change == Change::OtherTables ? TableList{"shiti"} : TableList{});
    ASSERT_TRUE(awaitHelperRuns(1));
    if (change == Change::NewBank)
      bank_.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm1,2020-01-02,t\n"}, {"shiti", questionsCsv(90)}});
    EXPECT_EQ(questionCount(*source.open(path())), change == Change::NewBank ? 90u : 60u);
    EXPECT_EQ(helperRuns(), 2u);
  }
}

// A failed open reads the same with an import begun early as without, and the failure of a
// helper that did run is not run again.
TEST_F(BankOpenTest, AnOpenWithAnImportBegunEarlyFailsAsWithout) {
  struct Case {
    std::string name;
    std::string bankPath;
    std::string helperBody;
    std::size_t helperRuns;
  };
  const std::string runs = "echo run >> '" + file("runs") + "'\n";
  const std::vector<Case> cases = {
      {"status", path(), runs + "echo 'bank-import: cannot read the catalog' >&2; exit 3", 1},
      {"segv", path(), runs + "kill -SEGV $$", 1},
      {"garbage", path(), runs + "echo hello", 1},
      {"nosuch", file("nosuch.mdb"), runs + "exit 3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportLimits limits;
    limits.helperPath = script(file(c.name), c.helperBody);
    BankSource plain(limits);
    const auto plainFailure = openFailure(plain, c.bankPath);
    ASSERT_TRUE(plainFailure);
    fs::remove(file("runs"));

    BankSource source(limits);
    source.prefetch(c.bankPath);
    const auto failure = openFailure(source, c.bankPath);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->detail, plainFailure->detail);
    EXPECT_EQ(failure->kind, plainFailure->kind);
    EXPECT_EQ(helperRuns(), c.helperRuns);
  }
}

// A helper that would run for far longer than the test is killed when its import is dropped
// unused, whether it still writes or has closed its output: with its source, or by an open of
// the file as it has changed since.
TEST_F(BankOpenTest, DroppingAnUnfinishedImportDoesNotWaitForTheHelper) {
  enum class Drop { WithItsSource, ByAnOpenOfTheChangedFile };
  const std::string runs = "echo run >> '" + file("runs") + "'\n";
  const std::string real = "exec '" + helperOfProgramIn(programDirectory()) + "' \"$@\"";
  const std::vector<std::string> helpers = {"exec sleep 30", "exec 1>&- 2>&-; exec sleep 30"};
  for (const std::string& helper : helpers) {
    for (const Drop drop : {Drop::WithItsSource, Drop::ByAnOpenOfTheChangedFile}) {
      SCOPED_TRACE(helper + " / " + std::to_string(static_cast<int>(drop)));
      fs::remove(file("runs"));
      fs::remove(file("fast"));
      ImportLimits limits;
      limits.helperPath = script(file("sleeper"), runs + "if [ -e '" + file("fast") + "' ]; then " + real + "; fi\n" + helper);
      limits.wallMilliseconds = 60000;
      auto source = std::make_unique<BankSource>(limits);
      source->prefetch(path());
      ASSERT_TRUE(awaitHelperRuns(1));
      const auto start = Clock::now();
      if (drop == Drop::WithItsSource) {
        source.reset();
      } else {
        writeFile(file("fast"), "");
        bank_.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm1,2020-01-02,t\n"}, {"shiti", questionsCsv(90)}});
        EXPECT_EQ(questionCount(*source->open(path())), 90u);
      }
      EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    }
  }
}

TEST_F(BankOpenTest, FilesThatAreNoBankFailBeforeAnyHelperRuns) {
  ImportLimits limits;
  limits.helperPath = countingHelper();
  const std::string good = readFile(path());
  writeFile(file("empty.mdb"), "");
  writeFile(file("text.mdb"), std::string(8192, 'x'));
  writeFile(file("cut.mdb"), good.substr(0, good.size() - 1));
  std::string future = good;
  future[0x14] = 7;
  writeFile(file("future.mdb"), future);
  fs::create_directory(file("folder.mdb"));

  expectFailedOpen(file("nosuch.mdb"), limits, PaperError::Kind::NotFound, {"Could not find file", "nosuch.mdb"});
  expectFailedOpen(file("empty.mdb"), limits, PaperError::Kind::NotAccessFile, {"empty.mdb", "empty"});
  expectFailedOpen(file("text.mdb"), limits, PaperError::Kind::NotAccessFile, {"text.mdb", "not a Microsoft Access database"});
  expectFailedOpen(file("cut.mdb"), limits, PaperError::Kind::Damaged, {"cut.mdb", "truncated"});
  expectFailedOpen(file("future.mdb"), limits, PaperError::Kind::NotAccessFile, {"future.mdb", "unknown Jet version byte 7"});
  expectFailedOpen(file("folder.mdb"), limits, PaperError::Kind::NotAccessFile, {"not a file"});
  EXPECT_EQ(helperRuns(), 0u);
}

// The header of the ACE formats of Access 2007 to 2019 on a Jet 4 file: libmdb reads them as
// Jet 4, and so does the import.
TEST_F(BankOpenTest, AceHeadersOpen) {
  std::string ace = readFile(path());
  ace.replace(4, 16, std::string("Standard ACE DB\0", 16));
  for (const char version : {2, 3, 4, 5, 6}) {
    SCOPED_TRACE(static_cast<int>(version));
    ace[0x14] = version;
    writeFile(file("ace.mdb"), ace);
    BankSource source;
    EXPECT_EQ(questionCount(*source.open(file("ace.mdb"))), 60u);
  }
}

TEST_F(BankOpenTest, DamagedBanksAreContainedInTheHelper) {
  const std::string good = readFile(path());
  // Whole pages, but the tables are gone.
  writeFile(file("short.mdb"), good.substr(0, 3 * 4096));
  // The owned-pages usage map of the first user table pointed at an empty row, which makes
  // libmdb 1.0.0 dereference NULL.
  std::string crashing = good;
  for (std::size_t page = 0; page < crashing.size(); page += 4096) {
    if (crashing[page] == 0x02 && static_cast<unsigned char>(crashing[page + 40]) == 0x4E) {
      crashing.replace(page + 55, 4, std::string("\x01\x01\x00\x00", 4));
      break;
    }
  }
  writeFile(file("crash.mdb"), crashing);
  expectFailedOpen(file("short.mdb"), {}, PaperError::Kind::Damaged, {"short.mdb"});
  expectFailedOpen(file("crash.mdb"), {}, PaperError::Kind::Damaged, {"crash.mdb", kLibraryFault});
}

// Hanging helpers get half a second and what their file adds; the others have ample time, so that a busy machine cannot
// turn their failure into a timeout. The helper's own reason comes on descriptor 3; libmdb
// prints page dumps to stdout and stderr, before the reason, after it, or both.
TEST_F(BankOpenTest, MisbehavingHelpersGiveAFailedOpenWithTheReason) {
  struct Case {
    std::string name;
    std::string body;
    int wallMilliseconds;
    std::vector<std::string> mentions;
    std::vector<std::string> absent;
  };
  const std::string dump = "yes '1424x  02 00 00 0f 0b 80 62 58  3a be 53 a' | head -c 200000";
  const std::string reason = "echo 'cannot read the definition of table Table1' >&3";
  const std::vector<std::string> why = {"status 1", "cannot read the definition of table Table1"};
  ImportLimits hasty;
  hasty.wallMilliseconds = 500;
  const std::vector<std::string> tooLong = {
      "longer than " + std::to_string(importBudget(hasty, fs::file_size(path())).wallMilliseconds) + " ms"};
  const std::vector<Case> cases = {
      {"hang", "exec sleep 10", 500, tooLong, {}},
      {"hang-in-child", "sleep 10; echo done", 500, tooLong, {}},
      {"silent-hang", "exec 1>&- 2>&- 3>&-; exec sleep 10", 500, tooLong, {}},
      {"segv", "kill -SEGV $$", 10000, {"signal 11"}, {}},
      {"status", "echo 'libmdb: something' >&2; echo 'bank-import: cannot read the catalog' >&2; exit 3", 10000,
       {"status 3", "cannot read the catalog"}, {}},
      {"dump-after-reason", reason + "; " + dump + " >&2; exit 1", 10000, why, {"0f 0b"}},
      {"dump-before-reason", dump + " >&2; " + reason + "; exit 1", 10000, why, {"0f 0b"}},
      {"dump-around-reason", dump + " >&2; " + reason + "; " + dump + " >&2; exit 1", 10000, why, {"0f 0b"}},
      {"dump-on-stdout", dump + "; " + reason + "; " + dump + "; exit 1", 10000, why, {"0f 0b", "malformed"}},
      {"reason-then-abort", "echo 'the bank needs more memory than allowed, it is probably damaged' >&3; kill -ABRT $$",
       10000, {"failed: the bank needs more memory than allowed, it is probably damaged."}, {"signal"}},
      {"garbage", "echo hello", 10000, {"malformed", "header"}, {}},
      {"truncated", "printf 'JETBANK\\001\\350\\003\\000\\000\\000\\000\\000\\000abc'", 10000,
       {"malformed", "1000 bytes"}, {}},
      {"not-sqlite", "printf 'JETBANK\\001\\003\\000\\000\\000\\000\\000\\000\\000abc'", 10000, {"malformed"}, {}},
      {"missing-exec", "exec /nonexistent/program", 10000, {"status 127"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportLimits limits;
    limits.wallMilliseconds = c.wallMilliseconds;
    limits.helperPath = script(file(c.name), c.body);
    std::vector<std::string> mentions = c.mentions;
    mentions.push_back(path());
    expectFailedOpen(path(), limits, PaperError::Kind::Damaged, mentions, c.absent);
  }
}

TEST_F(BankOpenTest, HelperLimitsAreEnforced) {
  ImportLimits limits;
  limits.memoryBytes = 1 << 20;
  limits.helperPath = script(file("flood"), "exec yes");
  const std::uint64_t memory = importBudget(limits, fs::file_size(path())).memoryBytes;
  expectFailedOpen(path(), limits, PaperError::Kind::Damaged, {"memory limit of " + std::to_string(memory) + " bytes"});

  limits = {};
  limits.wallMilliseconds = 10000;
  limits.helperPath = script(file("spin"), "ulimit -S -t 1; while :; do :; done");
  expectFailedOpen(path(), limits, PaperError::Kind::Damaged, {"processor time"});

  limits = {};
  limits.helperPath = file("nosuch-helper");
  expectFailedOpen(path(), limits, PaperError::Kind::NoHelper, {"nosuch-helper", "missing"});
}

TEST_F(BankOpenTest, TheHelperGetsItsBudgetAndTheBankPath) {
  ImportLimits limits;
  limits.wallMilliseconds = 6500;
  limits.memoryBytes = 123456789;
  limits.helperPath = script(file("echo-args"), "echo \"$@\" >&3; exit 1");
  const ImportBudget budget = importBudget(limits, fs::file_size(path()));
  EXPECT_EQ(budget.cpuSeconds, 7);
  expectFailedOpen(path(), limits, PaperError::Kind::Damaged, {"--cpu-seconds=7 --memory-bytes=" + std::to_string(budget.memoryBytes) + " --message-fd=3 -- " + path()});
  limits.helperPath = script(file("echo-tables"), "echo \"$@\" >&3; exit 1");
  BankSource source(limits);
  const auto failure = openFailure(source, path(), paperTables()).value_or(PaperError{});
  EXPECT_NE(failure.detail.find("--message-fd=3 --table=config --table=shiti -- " + path()), std::string::npos)
      << failure.detail;
}

// A draw that has to run the helper can be stopped from another thread: the helper is killed at
// once and the draw says it was stopped. A stop that comes when no draw runs stops nothing later.
TEST_F(BankOpenTest, StoppingADrawKillsItsHelperAndLeavesNoStopBehind) {
  ImportLimits limits;
  limits.wallMilliseconds = 60000;
  limits.helperPath = script(file("sometimes-slow"), "echo $$ >> '" + file("runs") + "'\n" +
                                                         "if [ -e '" + file("slow") + "' ]; then exec sleep 30; fi\n" +
                                                         "exec '" + helperOfProgramIn(programDirectory()) + "' \"$@\"");
  writeFile(file("slow"), "");
  FixedSeedSource seeds({0.5});
  BankPaperDrawer drawer(bank_.folder(), seeds, limits);
  std::thread stopper([&] {
    if (awaitHelperRuns(1)) drawer.stopDrawing();
  });
  const auto start = Clock::now();
  const DrawResult stopped = drawer.draw();
  stopper.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
  ASSERT_TRUE(stopped.error);
  EXPECT_EQ(stopped.error->kind, PaperError::Kind::Stopped) << stopped.error->detail;
  EXPECT_NE(stopped.error->detail.find("stopped"), std::string::npos) << stopped.error->detail;
  EXPECT_TRUE(stopped.paper.questions.empty());
  const pid_t helper = std::stoi(readFile(file("runs")));
  EXPECT_NE(::kill(helper, 0), 0) << "the helper still runs";

  fs::remove(file("slow"));
  drawer.stopDrawing();
  const DrawResult drawn = drawer.draw();
  ASSERT_FALSE(drawn.error) << drawn.error->detail;
  EXPECT_EQ(drawn.paper.questions.size(), 45u);
  EXPECT_EQ(helperRuns(), 2u);
}

// A small bank that keeps libmdb busy is given up on in well under the old twenty seconds.
TEST_F(BankOpenTest, ASmallBankThatKeepsTheHelperBusyIsRefusedWithinTwoSeconds) {
  ImportLimits limits;
  limits.helperPath = script(file("busy"), "exec sleep 30");
  const int budget = importBudget(limits, fs::file_size(path())).wallMilliseconds;
  EXPECT_LE(budget, 2000);
  const auto start = Clock::now();
  expectFailedOpen(path(), limits, PaperError::Kind::Damaged, {"longer than " + std::to_string(budget) + " ms"});
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(budget + 1000));
}

TEST(ImportBudget, GrowsWithTheFileUpToACeilingUnlessTheBaseIsHigher) {
  constexpr std::uint64_t kMiB = 1 << 20;
  constexpr int k = static_cast<int>(kHelperSlowdown);
  struct Case {
    int baseWall;
    std::uint64_t baseMemory;
    std::uint64_t fileSize;
    int wall;
    std::uint64_t memory;
  };
  const Case cases[] = {
      {1500, 256 * kMiB, 0, 1500, 256 * kMiB},
      {1500, 256 * kMiB, 64 * 1024, 1500 + 125 * k, 258 * kMiB},
      {1500, 256 * kMiB, 4 * kMiB, std::min(1500 + 8000 * k, 20000 * k), 384 * kMiB},
      {1500, 256 * kMiB, 100 * kMiB, 20000 * k, 1024 * kMiB},
      {200000, 2048 * kMiB, 100 * kMiB, 200000, 2048 * kMiB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileSize);
    ImportLimits limits;
    limits.wallMilliseconds = c.baseWall;
    limits.memoryBytes = c.baseMemory;
    const ImportBudget budget = importBudget(limits, c.fileSize);
    EXPECT_EQ(budget.wallMilliseconds, c.wall);
    EXPECT_EQ(budget.cpuSeconds, (c.wall + 999) / 1000);
    EXPECT_EQ(budget.memoryBytes, c.memory);
  }
}

// The helper itself says that the bank needs more memory than its budget, however the
// allocation that failed ends it.
TEST_F(BankOpenTest, ABankThatNeedsMoreMemoryThanAllowedIsToldSo) {
  ImportLimits limits;
  limits.memoryBytes = (6 << 20) - 32 * fs::file_size(path());
  ASSERT_EQ(importBudget(limits, fs::file_size(path())).memoryBytes, 6u << 20);
  expectFailedOpen(path(), limits, PaperError::Kind::Damaged, {"the bank needs more memory than allowed, it is probably damaged"}, {"signal"});
}

void putLe16(std::string& bytes, std::size_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8 & 0xFF));
}

// One chunk of a property blob: its length with this six-byte head, its type, its payload.
std::string propertyChunk(int type, const std::string& payload) {
  std::string chunk;
  putLe16(chunk, payload.size() + 6);
  putLe16(chunk, 0);
  putLe16(chunk, static_cast<std::size_t>(type));
  return chunk + payload;
}

// The property blob Access 97 keeps for a table in the catalog: a chunk that lists the property
// names, then a block of values. This block sets "Caption" twice, as binary data; libmdb 1.0.0
// then loses the first value and the second copy of the name, and LeakSanitizer reports both.
std::string propertiesWithARepeatedName() {
  std::string names;
  putLe16(names, 7);
  names += "Caption";
  std::string values;
  putLe16(values, 0);  // the block's length, which libmdb does not use
  putLe16(values, 0);
  putLe16(values, 0);  // the block has no name
  for (const char* data : {"ab", "cd"}) {
    putLe16(values, 8 + 2);
    values.push_back('\0');
    values.push_back('\x09');  // binary
    putLe16(values, 0);         // the first name
    putLe16(values, 2);
    values += data;
  }
  return std::string("KKD\0", 4) + propertyChunk(0x80, names) + propertyChunk(0x00, values);
}

// A small Access 97 bank whose config table has the given property blob.
std::string writeJet3BankWithProperties(const testbank::TempBank& bank, const std::string& properties) {
  jet4::Table shiti = jet3test::emptyShiti();
  shiti.rows.push_back({std::int64_t{1}, std::int64_t{0}, std::string("题目"), bank::Value{}, bank::Value{},
                        bank::Value{}, std::int64_t{1}, std::int64_t{0}});
  const std::string path = bank.folder() + "/data.mdb";
  jet3test::writeJet3Database(path, {jet3test::bankConfig("km1", 45000.0, "九七版"), shiti}, {"GBK", 936},
                              {{"config", properties}});
  return path;
}

// Leaks inside libmdb are suppressed in the sanitizer build: the helper imports this file.
TEST(Jet3Bank, AnAccess97BankWithPropertiesThatLibmdbLeaksOpens) {
  testbank::TempBank bank;
  const std::string path = writeJet3BankWithProperties(bank, propertiesWithARepeatedName());
  BankSource source;
  const auto questions = source.open(path)->questionsOfTypes(std::vector<QuestionType>{Judgement});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].title, "题目");
}

// A property chunk that says it is 0 bytes long: libmdb 1.0.0 reads it again and again, for
// ever, silently. The 22 KB bank is given up on as soon as its budget runs out.
TEST(Jet3Bank, ADamagedSmallBankThatSendsLibmdbRoundInALoopIsRefusedWithinTwoSeconds) {
  testbank::TempBank bank;
  const std::string endless("KKD\0\0\0\0\0\x80\0", 10);  // a list of names, 0 bytes long
  const std::string path = writeJet3BankWithProperties(bank, endless);
  const int budget = importBudget({}, fs::file_size(path)).wallMilliseconds;
  EXPECT_LE(budget, 2000);
  const auto start = Clock::now();
  BankSource source;
  const auto failure = openFailure(source, path);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(budget + 1000));
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->detail.find("longer than " + std::to_string(budget) + " ms"), std::string::npos)
      << failure->detail;
}

// A property value that says it is 0 bytes long: libmdb 1.0.0 stores it again and again, each
// time in new memory, until an allocation fails and GLib aborts the helper.
TEST(Jet3Bank, ADamagedBankThatRunsOutOfItsMemoryBudgetIsToldSo) {
  testbank::TempBank bank;
  std::string names;
  putLe16(names, 7);
  names += "Caption";
  std::string values(6, '\0');
  values += std::string("\0\0\0\x09\0\0\x02\0ab", 10);
  const std::string path =
      writeJet3BankWithProperties(bank, std::string("KKD\0", 4) + propertyChunk(0x80, names) + propertyChunk(0x00, values));
  ImportLimits limits;
  limits.memoryBytes = 32 << 20;
  limits.wallMilliseconds = 60000;
  BankSource source(limits);
  const auto failure = openFailure(source, path);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->detail.find("the bank needs more memory than allowed, it is probably damaged"), std::string::npos)
      << failure->detail;
  EXPECT_EQ(failure->detail.find("signal"), std::string::npos) << failure->detail;
}

TEST(LargeBank, AHundredThousandQuestionsOpen) {
  testbank::TempBank bank;
  bank.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm1,2020-01-02,t\n"}, {"shiti", questionsCsv(100000)}});
  BankSource source;
  const auto image = source.open(bank.folder() + "/data.mdb");
  EXPECT_EQ(questionCount(*image), 100000u);
  const std::vector<std::int32_t> last = {100000};
  EXPECT_EQ(image->questionsWithIds(last).questions.at(0).title, "题目 100000");
  EXPECT_EQ(image->paper(paperPlan(Subject::Km1), {0.5, 0.25, 0.5}).size(), 100u);
}

}  // namespace
}  // namespace bank
