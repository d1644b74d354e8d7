// theory-exam --report and --report --json through the built program on the km1 sample bank,
// each run with an XDG_DATA_HOME of its own: a candidate with no records gets a report that says
// it knows nothing yet and no records file; a store with every question practised right gets the
// figure the window shows, as text and as JSON; the store is read and never written; a store that
// the program would first have to bring up to date is said so and left as it was.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "bank/bank_source.h"
#include "bank/child_process.h"
#include "jet4_test_support.h"
#include "practice/book_rule.h"
#include "practice/knowledge_report.h"
#include "practice/practice_bank.h"
#include "practice/record_keys.h"
#include "records/store.h"

namespace {

namespace fs = std::filesystem;

// What one run of the program gave back: its exit code, which stays -1 until the run sets it, and
// the text it wrote to standard output and standard error.
struct Output {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the built program through env with the display variables removed and XDG_DATA_HOME set to
// the given folder, so it finds no display and keeps its data there alone. The given options come
// first and the km1 bank folder last.
Output report(const fs::path& dataHome, std::vector<std::string> options) {
  std::vector<std::string> argv{"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                                "XDG_DATA_HOME=" + dataHome.string(), THEORY_EXAM_PATH};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(SAMPLE_BANK_DIR "/km1");
  const bank::ChildOutcome outcome = bank::runChild(argv, {std::chrono::seconds(120), 1 << 22});
  // An EXPECT, not an ASSERT: a run that did not exit normally fails the test, but its code and
  // output still come back for the checks that follow.
  EXPECT_EQ(outcome.end, bank::ChildOutcome::End::Exited) << outcome.errors;
  return {outcome.code, std::string(outcome.output.begin(), outcome.output.end()), outcome.errors};
}

// The whole file as one string, so that the store can be compared byte for byte before and after a
// run.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ReportCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    bank::BankSource source;
    // The bank is read in this process the same way the program reads it. The 179 questions are
    // the count the report's first line has to name.
    bank = practice::readPracticeBank(source, SAMPLE_BANK_DIR "/km1", "");
    ASSERT_FALSE(bank.error);
    ASSERT_EQ(bank.questions.size(), 179u);
  }
  // The program's store under XDG_DATA_HOME, so the records written here are the ones the program
  // finds.
  fs::path storeFile() const { return home / "theory-exam" / records::Store::kFileName; }
  // Every question practised once, right or wrong, a day ago.
  void practiseEverything(bool right) {
    // The store is closed when this method returns, before any run of the program reads the file.
    records::Store store(storeFile());
    // 86400 seconds back, so each answer is one day old.
    const std::int64_t at = practice::unixNow() - 86400;
    for (const bank::Question& q : bank.questions)
      store.recordPracticeAnswer(practice::bankName(bank.settings), practice::recordKey(q), right, at,
                                 practice::bookRule());
  }

  jet4test::TempDir home;
  practice::PracticeBank bank;
};

TEST_F(ReportCommandTest, WithoutRecordsItSaysItKnowsNothingYetAndCreatesNothing) {
  const Output text = report(home.path(), {"--report"});
  EXPECT_EQ(text.code, 0) << text.err;
  for (const char* part : {"题库：机动车驾驶人科目一模拟考试（科目一，179 题）", "记录：还没有练习记录",
                           "预计通过率：作答还太少，暂不估计", "至少作答 50 次后再估计。", "错题本：0 题",
                           "还没有模拟考试成绩。", "专项 / 章节\t题数\t已练\t正确率\n判断题\t"})
    EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
  // The data home must stay empty: the report did not make even the program's own folder.
  EXPECT_TRUE(fs::is_empty(home.path())) << "the report made records of its own";
}

TEST_F(ReportCommandTest, ItReadsTheStoreAsTheWindowDoesAndNeverWritesIt) {
  practiseEverything(true);
  const std::string before = bytesOf(storeFile());
  // The figures worked out in this process from the same store, opened only for inspection. The
  // report's text and JSON are checked against them.
  const practice::KnowledgeReport expected = [&] {
    records::Store store(storeFile(), records::Store::Inspect{});
    return practice::knowledgeReport(bank.questions, bank.settings, store, practice::unixNow());
  }();
  // The verdict must be Ready, so the comparison covers a real estimate and not the "too few
  // answers" case.
  ASSERT_EQ(expected.estimate.verdict, practice::Verdict::Ready);

  const Output text = report(home.path(), {"--report"});
  EXPECT_EQ(text.code, 0) << text.err;
  for (const std::string& part : {expected.figure, expected.basis, expected.verdict, std::string("错题本：0 题")})
    EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;

  const Output json = report(home.path(), {"--report", "--json"});
  EXPECT_EQ(json.code, 0) << json.err;
  QJsonParseError error;
  const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out;
  const QJsonObject estimate = root["estimate"].toObject();
  EXPECT_EQ(estimate["verdict"].toString().toStdString(), "ready");
  EXPECT_EQ(estimate["answers"].toInt(), 179);
  EXPECT_EQ(estimate["never_seen"].toInt(), 0);
  EXPECT_NEAR(estimate["probability"].toDouble(), expected.estimate.probability, 1e-9);
  // low and high must enclose the probability, allowing 1e-9 for rounding.
  EXPECT_LE(estimate["low"].toDouble(), estimate["probability"].toDouble() + 1e-9);
  EXPECT_GE(estimate["high"].toDouble(), estimate["probability"].toDouble() - 1e-9);
  EXPECT_EQ(root["figure"].toString().toStdString(), expected.figure);
  const QJsonArray topics = root["topics"].toArray();
  ASSERT_EQ(topics.size(), static_cast<qsizetype>(expected.topics.size()));
  for (qsizetype i = 0; i < topics.size(); ++i) {
    const QJsonObject t = topics[i].toObject();
    EXPECT_EQ(t["name"].toString().toStdString(), expected.topics[static_cast<std::size_t>(i)].name);
    EXPECT_EQ(t["practised"].toInt(), t["questions"].toInt()) << "every question was practised";
    EXPECT_DOUBLE_EQ(t["accuracy"].toDouble(), 1.0);
  }
  // An unchanged file shows that neither run wrote anything to the store.
  EXPECT_EQ(bytesOf(storeFile()), before) << "the report wrote into the store";
}

TEST_F(ReportCommandTest, AStoreTheProgramWouldHaveToBringUpToDateIsSaidSoAndLeftAlone) {
  // Wrong answers here; what is recorded does not matter, because the store is refused before it
  // is read.
  practiseEverything(false);
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    // The schema version is set back to 3, so the store becomes one the program would first have
    // to upgrade. The program's message names 3 as lower than its own version.
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = bytesOf(storeFile());
  // Both the text and the JSON form refuse in the same way: exit code 1, nothing on standard
  // output, and the version on standard error.
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--report"}, {"--report", "--json"}}) {
    const Output out = report(home.path(), options);
    EXPECT_EQ(out.code, 1);
    EXPECT_EQ(out.out, "");
    EXPECT_NE(out.err.find("version 3 < "), std::string::npos) << out.err;
  }
  EXPECT_EQ(bytesOf(storeFile()), before);
}

TEST_F(ReportCommandTest, JsonAloneIsAUsageError) {
  const Output out = report(home.path(), {"--json"});
  // Exit code 2 is the usage error, which is kept apart from the 1 of a store that cannot be read.
  EXPECT_EQ(out.code, 2);
  EXPECT_NE(out.err.find("--json goes with --report."), std::string::npos) << out.err;
}

}  // namespace
