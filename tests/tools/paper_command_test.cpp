/*
 * Runs the exam-bank binary's paper command as a child process and checks its exit status,
 * standard output and standard error exactly. One shared bank is built once per suite in
 * SetUpTestSuite and freed in TearDownTestSuite. Tests that need other contents build their own
 * TempBank. examBank sends both streams to files in the given bank's folder and reads them back,
 * so each run overwrites the last run's output there. Exit status 0 goes with a printed paper, 1
 * with a bank that yields no paper, and 2 with a bad command line.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "bank_fixture.h"

namespace {

using testbank::TempBank;

struct Outcome {
  int exitCode;
  std::string out;
  std::string err;
};

// The binary path and the two output files are single-quoted for the shell, but args is pasted as
// it is, so callers quote their own paths and seeds.
Outcome examBank(const TempBank& scratch, const std::string& args) {
  const std::string out = scratch.folder() + "/out.txt";
  const std::string err = scratch.folder() + "/err.txt";
  const std::string command =
      std::string("'") + EXAM_BANK_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  // A child killed by a signal has no exit code and reports -1, which no test expects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testbank::fileText(out), testbank::fileText(err)};
}

class PaperCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new TempBank;
    bank_->build({"km1", "", "科目一"},
                 [] {
                   auto all = testbank::questions(0, 1, 5, 1);
                   for (auto& q : testbank::questions(1, 1, 5, 3)) all.push_back(q);
                   for (auto& q : testbank::questions(2, 6, 5, 24)) all.push_back(q);
                   all[2].title = "tab\there, line\nbreak";
                   return all;
                 }());
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static TempBank* bank_;
};

// Static member storage: the bank lives from SetUpTestSuite to TearDownTestSuite and is shared by
// every test in the suite.
TempBank* PaperCommandTest::bank_ = nullptr;

// A paper with blocks that came out short is printed, and the short blocks are told.
TEST_F(PaperCommandTest, PrintsThePaperTheSeedsDraw) {
  // The km1 paper asks for 40 type 0 and 60 type 1 questions, and the bank holds 5 of each. So 10
  // lines come out, type 2 questions never appear, and the shortfall goes to stderr while the exit
  // status stays 0.
  const Outcome run = examBank(*bank_, "paper '" + bank_->folder() + "' --seeds 0.1234567,0.7654321,0.5");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "1\t1\t0\t1\ttype 0 id 1\n"
            "2\t4\t0\t1\ttype 0 id 4\n"
            "3\t5\t0\t1\ttype 0 id 5\n"
            "4\t2\t0\t1\ttype 0 id 2\n"
            "5\t3\t0\t1\ttab\\x09here, line\\x0abreak\n"
            "6\t4\t1\t3\ttype 1 id 4\n"
            "7\t1\t1\t3\ttype 1 id 1\n"
            "8\t2\t1\t3\ttype 1 id 2\n"
            "9\t5\t1\t3\ttype 1 id 5\n"
            "10\t3\t1\t3\ttype 1 id 3\n");
  EXPECT_EQ(run.err,
            "exam-bank paper: the paper is short: the bank gave 5 of 40 judgement questions (type 0), 5 of 60 "
            "single-choice questions (type 1)\n");
}

TEST_F(PaperCommandTest, PrintsTheQueryItSends) {
  const Outcome run =
      examBank(*bank_, "paper --query '" + bank_->folder() + "' --seeds 0.0000999,1,0.5");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Only the first two seeds show in the query text, 0.0000999 printed as 9.99e-005. The expected
  // string must match byte for byte, including the three spaces before the second ORDER BY.
  EXPECT_EQ(run.out,
            "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(9.99e-005-id)) union all "
            "(SELECT top 60 * FROM shiti where type=1   ORDER BY Rnd(1-id))\n");
}

// Clock seeds give an unpredictable order, so only the count of lines (10, as in the seeded run)
// is checked.
TEST_F(PaperCommandTest, DrawsFromTheClockWithoutSeeds) {
  const Outcome run = examBank(*bank_, "paper '" + bank_->folder() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 10);
}

TEST_F(PaperCommandTest, RejectsBadSeeds) {
  // Each set breaks one rule: zero is outside (0, 1], there are too few or too many values, a
  // value is out of range, there are words, an empty field, nan, inf, a blank, or hex. Single
  // quotes keep blanks and empty fields in one shell argument.
  for (const char* seeds : {"0,0.5,0.5", "0.5,0.5", "0.5,0.5,0.5,0.5", "1.5,0.5,0.5",
                            "-0.5,0.5,0.5", "a,b,c", "0.5,,0.5", "0.5,0.5,nan", "0.5,0.5,inf",
                            "0.5 ,0.5,0.5", "0x0.8,0.5,0.5"}) {
    const Outcome run = examBank(*bank_, "paper '" + bank_->folder() + "' --seeds '" + seeds + "'");
    EXPECT_EQ(run.exitCode, 2) << seeds;
    EXPECT_NE(run.err.find("--seeds needs three decimal numbers in (0, 1]"), std::string::npos)
        << seeds << ": " << run.err;
    EXPECT_EQ(run.out, "") << seeds;
  }
  const std::string folder = "'" + bank_->folder() + "'";
  // Usage errors: no bank, two banks, an empty bank path, --seeds with no value, and an unknown
  // option. Each must exit 2 and write nothing to stdout.
  const std::pair<std::string, const char*> usages[] = {
      {"paper", "usage: exam-bank paper BANK_DIR [--seeds A,B,C] [--query]\n(exam-bank help paper"},
      {"paper " + folder + " " + folder, "usage: exam-bank paper"},
      {"paper ''", "usage: exam-bank paper"},
      {"paper " + folder + " --seeds", "--seeds needs three decimal numbers"},
      {"paper " + folder + " --bogus", "exam-bank paper: unknown option \"--bogus\"\nusage: exam-bank paper"},
  };
  for (const auto& [arguments, said] : usages) {
    const Outcome run = examBank(*bank_, arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.err.find(said), std::string::npos) << arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << arguments;
  }
}

TEST_F(PaperCommandTest, MissingBankIsAnErrorWithTheReason) {
  TempBank empty;
  const Outcome run = examBank(empty, "paper '" + empty.folder() + "/nowhere'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  const std::string said = "cannot open the bank " + empty.folder() + "/nowhere/data.mdb: ";
  const std::size_t at = run.err.find(said);
  ASSERT_NE(at, std::string::npos) << run.err;
  // The text after the colon comes from the failed open and is not checked. A single newline shows
  // it is not repeated on a second line.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "the reason is told once: " << run.err;
}

TEST_F(PaperCommandTest, ModeWithoutAPaperIsAnError) {
  TempBank other;
  other.build({"km2", "", "科目二"}, testbank::questions(0, 1, 3));
  const Outcome run = examBank(other, "paper '" + other.folder() + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("ksmode is \"km2\""), std::string::npos) << run.err;
}

// The page that holds the text `marker`, stored compressed or as UCS-2, zeroed.
void zeroPageHolding(const std::string& bankFile, const std::string& marker) {
  // The marker is looked for as plain bytes first, then as UCS-2 little-endian with a zero after
  // each character. Only the first match counts.
  std::string bytes = testbank::fileText(bankFile);
  std::string wide;
  for (char c : marker) wide += std::string{c, '\0'};
  std::size_t at = bytes.find(marker);
  if (at == std::string::npos) at = bytes.find(wide);
  ASSERT_NE(at, std::string::npos) << marker;
  constexpr std::size_t kPage = 4096;
  // at / kPage * kPage rounds down to the start of the page; a match at offset 9000 zeroes bytes
  // 8192 to 12287.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at / kPage * kPage), kPage, '\0');
  std::ofstream(bankFile, std::ios::binary | std::ios::trunc) << bytes;
}

// A bank whose questions are all lost: the table shiti is there, its one data page is zeros.
TEST_F(PaperCommandTest, AnEmptyPaperIsAnErrorThatNamesTheShortBlocks) {
  TempBank bank;
  bank.build({"km4", "", "科目四"}, testbank::questions(0, 1, 3));
  zeroPageHolding(bank.folder() + "/data.mdb", "type 0 id 2");
  const Outcome run = examBank(bank, "paper '" + bank.folder() + "' --seeds 0.5,0.5,0.5");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  // With no rows at all, exit status is 1 and stderr names the three km4 blocks: 20 type 0, 25
  // type 1 and 5 type 2 questions.
  EXPECT_EQ(run.err,
            "exam-bank paper: the paper is empty: the bank gave 0 of 20 judgement questions (type 0), 0 of 25 "
            "single-choice questions (type 1), 0 of 5 multiple-choice questions (type 2)\n");
}

TEST_F(PaperCommandTest, ABankWithoutQuestionsTableSaysWhichTableIsMissing) {
  TempBank bank;
  // Only the config table exists, so the bank opens but holds no shiti table.
  bank.buildTables({{"config", "ksmode,explaindate:datetime,title\nkm4,,无题库\n"}});
  const Outcome run = examBank(bank, "paper '" + bank.folder() + "'");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "exam-bank paper: no paper from the bank " + bank.folder() +
                         "/data.mdb: the bank has no table 'shiti': the exam draws no paper\n");
}

}  // namespace
