// A handed-in exam reopened for review from a real records store and a real bank built by
// exam-bank: the paper comes back in its order with the answers given and their verdicts, a
// question the bank changed or lost since marked so in its place.

#include "app/exam_review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "bank/bank_image.h"
#include "bank/question_bank.h"
#include "bank_fixture.h"
#include "records/fingerprint.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace app {
namespace {

// The caption is also the second half of the bank name the exam is recorded under. Rebuilding with
// another caption therefore makes the record unfindable, as the last test shows.
const testbank::Settings kSettings{"km4", "", "科目四模拟考试"};

// 20 judgements, 25 single choices and 5 multiple choices with ids 1.., 101.., 201...
std::vector<testbank::Question> km4Questions() {
  // The groups are appended in order, so index 20 + k holds id 101 + k and index 45 + k holds id
  // 201 + k.
  auto all = testbank::questions(0, 1, 20, 2);
  for (auto& q : testbank::questions(1, 101, 25, 3)) all.push_back(q);
  for (auto& q : testbank::questions(2, 201, 5, 134)) all.push_back(q);
  return all;
}

// The paper as a candidate handed it in, in a shuffled order, with fingerprints of the questions
// as the bank holds them and a few answers given.
records::ExamRecord handedIn(const std::string& bankFolder) {
  bank::BankSource source;
  const auto image = source.open(bank::bankPath(bankFolder), bank::paperTables());
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= 20; ++id) ids.push_back(id);
  for (std::int32_t id = 101; id <= 125; ++id) ids.push_back(id);
  for (std::int32_t id = 201; id <= 205; ++id) ids.push_back(id);
  // Only the 20 judgements are reversed, so the recorded paper runs 20 to 1, then 101 to 125, then
  // 201 to 205.
  std::reverse(ids.begin(), ids.begin() + 20);
  records::ExamRecord exam;
  exam.handedInAt = 1'765'000'000;
  // Seeds are stored as given, negative values included; the review checks -3.5 comes back.
  exam.seeds = {0.25, -3.5, 7};
  std::int32_t n = 0;
  for (const bank::Question& q : image->questionsWithIds(ids).questions) {
    // Every third question (n = 3, 6, …, 48, 16 in all) is left at 0 and the rest get the key.
    // That makes 34 right answers and a score of 68.
    const bank::AnswerCode answer = ++n % 3 == 0 ? 0 : q.answer;
    exam.questions.push_back(
        {q.id, records::fingerprint(q.title, {q.items[0], q.items[1], q.items[2], q.items[3]}, q.answer), answer,
         answer == q.answer});
  }
  exam.score = 2 * static_cast<std::int32_t>(std::count_if(exam.questions.begin(), exam.questions.end(),
                                                           [](const auto& q) { return q.right; }));
  return exam;
}

class ExamReviewTest : public testing::Test {
 protected:
  // The bank is built first because handedIn() reads its questions, and the exam's id is taken
  // back from the store.
  void SetUp() override {
    bankFolder.build(kSettings, km4Questions());
    store.recordExam({"km4", "科目四模拟考试"}, handedIn(bankFolder.folder()), 0);
    examId = store.exams({"km4", "科目四模拟考试"}).at(0).id;
  }
  // Each call opens the bank through a new BankSource, so a bank rebuilt between calls is read as
  // it is now.
  std::variant<ReopenedExam, std::string> reopen(std::int64_t id) {
    bank::BankSource source;
    return reopenExam(source, bankFolder.folder(), store, id);
  }

  testbank::TempBank bankFolder;
  jet4test::TempDir dir;
  records::Store store{dir / "records.sqlite"};
  std::int64_t examId = 0;
};

TEST_F(ExamReviewTest, ThePaperComesBackInItsOrderWithTheAnswersGiven) {
  const records::ExamRecord recorded = *store.exam({"km4", "科目四模拟考试"}, examId);
  const auto reopened = reopen(examId);
  ASSERT_TRUE(std::holds_alternative<ReopenedExam>(reopened)) << std::get<std::string>(reopened);
  const ReopenedExam& exam = std::get<ReopenedExam>(reopened);
  ASSERT_EQ(exam.paper.questions.size(), 50u);
  ASSERT_EQ(exam.questions.size(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(exam.paper.questions[i].id, recorded.questions[i].id) << i;
    // With the bank unchanged, every question comes back with its recorded answer and verdict and
    // marked as answered.
    EXPECT_EQ(exam.questions[i],
              (exam::HandedInQuestion{recorded.questions[i].answer, recorded.questions[i].right, exam::Standing::AsAnswered}))
        << i;
  }
  EXPECT_EQ(exam.paper.questions[0].id, 20) << "the recorded order, not the bank's";
  EXPECT_EQ(exam.paper.settings.caption, "科目四模拟考试");
  EXPECT_EQ(exam.paper.seeds.second, -3.5);
}

// Positions in the paper as handed in: question 110 is the 30th, question 4 the 17th (the
// judgements were handed in in reverse order), question 205 the 50th.
TEST_F(ExamReviewTest, ABankThatChangedReopensTheRestOfThePaperAndMarksWhatChanged) {
  const records::ExamRecord recorded = *store.exam({"km4", "科目四模拟考试"}, examId);
  const struct {
    const char* what;
    std::function<void(std::vector<testbank::Question>&)> change;
    std::size_t position;
    exam::Standing standing;
  } cases[] = {
      {"a title reworded", [](auto& qs) { qs[110 - 101 + 20].title += "。"; }, 29, exam::Standing::Changed},
      {"an answer corrected", [](auto& qs) { qs[3].answer = 1; }, 16, exam::Standing::Changed},
      {"a question removed", [](auto& qs) { qs.erase(qs.begin() + 49); }, 49, exam::Standing::Gone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto qs = km4Questions();
    c.change(qs);
    bankFolder.build(kSettings, qs);
    const auto reopened = reopen(examId);
    ASSERT_TRUE(std::holds_alternative<ReopenedExam>(reopened)) << std::get<std::string>(reopened);
    const ReopenedExam& exam = std::get<ReopenedExam>(reopened);
    ASSERT_EQ(exam.paper.questions.size(), 50u);
    ASSERT_EQ(exam.questions.size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(exam.paper.questions[i].id, recorded.questions[i].id) << "every question keeps its place";
      EXPECT_EQ(exam.questions[i].answer, recorded.questions[i].answer);
      // A corrected key does not rejudge the answer; the verdict stays as recorded.
      EXPECT_EQ(exam.questions[i].right, recorded.questions[i].right) << "judged as when handed in";
      EXPECT_EQ(exam.questions[i].standing, i == c.position ? c.standing : exam::Standing::AsAnswered);
    }
    const bank::Question& marked = exam.paper.questions[c.position];
    const auto now = std::find_if(qs.begin(), qs.end(), [&](const auto& q) { return q.id == marked.id; });
    // A gone question keeps its place with an empty title, while a changed one shows the bank's
    // current text and key.
    if (c.standing == exam::Standing::Gone) {
      EXPECT_EQ(now, qs.end());
      EXPECT_TRUE(marked.title.empty());
    } else {
      ASSERT_NE(now, qs.end());
      EXPECT_EQ(marked.title, now->title) << "as the bank holds it now";
      EXPECT_EQ(marked.answer, now->answer);
    }
  }
}

TEST_F(ExamReviewTest, AnExamNotOnRecordOrABankThatCannotBeReadOpensNothingAndSaysWhy) {
  const struct {
    const char* what;
    std::function<void(testbank::TempBank&)> change;  // rebuilds the bank, or leaves it
    std::int64_t idOffset;
    const char* says;
  } cases[] = {
      {"another bank by its caption",
       [](testbank::TempBank& b) { b.build({"km4", "", "另一个题库"}, km4Questions()); }, 0, "找不到这次考试的记录"},
      {"an id not on record", [](testbank::TempBank&) {}, 1, "找不到这次考试的记录"},
      {"the bank gone", [](testbank::TempBank& b) { std::filesystem::remove(bank::bankPath(b.folder())); }, 0,
       "题库无法读取"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row leaves the bank or the id wrong. The bank is then rebuilt as at first, so the next
    // row starts clean, and reopening the real id must work again.
    c.change(bankFolder);
    const auto reopened = reopen(examId + c.idOffset);
    ASSERT_TRUE(std::holds_alternative<std::string>(reopened));
    EXPECT_NE(std::get<std::string>(reopened).find(c.says), std::string::npos) << std::get<std::string>(reopened);
    bankFolder.build(kSettings, km4Questions());
    EXPECT_TRUE(std::holds_alternative<ReopenedExam>(reopen(examId))) << "the bank as it was opens again";
  }
}

}  // namespace
}  // namespace app
