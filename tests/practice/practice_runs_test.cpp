// The questions each practice mode runs through: a chapter's, the book's and the stars' (those
// whose record still matches the question), and a handed-in paper's wrong and unanswered ones.

#include "practice/practice_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/record_keys.h"
#include "immediate_papers.h"
#include "fake_clock.h"
#include "paper_values.h"
#include "recording_view.h"

namespace practice {
namespace {

// The ids in run order, which is the form every expectation below compares.
std::vector<std::int32_t> idsOfRun(const std::vector<bank::Question>& run) {
  std::vector<std::int32_t> ids;
  for (const bank::Question& q : run) ids.push_back(q.id);
  return ids;
}

// Chapter names must match whole: 甲章 must not join 甲, and the empty name is a chapter holding id
// 4. 乙 is spread over ids 2 and 6 to show that a run keeps bank order.
std::vector<bank::Question> withChapters() {
  auto questions = examtest::questions(bank::Judgement, 1, 6);
  const char* chapters[] = {"甲", "乙", "甲", "", "甲章", "乙"};
  for (std::size_t i = 0; i < questions.size(); ++i) questions[i].chapter = chapters[i];
  return questions;
}

TEST(PracticeRuns, AChapterRunsItsOwnQuestionsInOrder) {
  struct Case {
    const char* chapter;
    std::vector<std::int32_t> ids;
  };
  // A chapter the bank doesn't have gives an empty run.
  const Case cases[] = {{"甲", {1, 3}}, {"乙", {2, 6}}, {"甲章", {5}}, {"", {4}}, {"丙", {}}};
  for (const Case& c : cases) EXPECT_EQ(idsOfRun(chapterRun(withChapters(), c.chapter)), c.ids) << c.chapter;
}

// Favourites and the book must pick the same questions from the same records. They follow the
// records' order and drop any record whose fingerprint no longer matches or whose id the bank
// lacks.
TEST(PracticeRuns, TheBookAndTheStarsRunWhatStillMatchesInTheirOwnOrder) {
  const auto read = examtest::questions(bank::SingleChoice, 1, 5);
  const auto key = [&](std::size_t i) { return recordKey(read[i]); };
  struct Case {
    const char* name;
    std::vector<records::PaperQuestion> records;
    std::vector<std::int32_t> ids;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"all, in the records' order", {key(3), key(0), key(4)}, {4, 1, 5}},
      {"a changed question is left out", {key(1), {3, key(2).fingerprint + 1}, key(4)}, {2, 5}},
      {"an id the bank did not give", {key(0), {42, 7}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idsOfRun(favouritesRun(read, c.records)), c.ids);
    std::vector<records::BookEntry> book;
    // The book entries copy each record's id and fingerprint, so both runs see the same keys.
    for (const records::PaperQuestion& q : c.records) book.push_back({q.id, q.fingerprint, 1, 0, 0});
    EXPECT_EQ(idsOfRun(bookRun(read, book)), c.ids);
    std::vector<std::int32_t> wanted;
    for (const records::PaperQuestion& q : c.records) wanted.push_back(q.id);
    // idsOf also reads ids from records and from book entries, keeping their order.
    EXPECT_EQ(idsOf(c.records), wanted);
    EXPECT_EQ(idsOf(book), wanted);
  }
}

// The session is built last because it takes papers, clock and view, and members are built in the
// order they are declared. The papers are served to the session before it starts.
class PaperMistakesTest : public testing::Test {
 protected:
  void SetUp() override {
    papers.serve(session);
    session.setAutoAdvance(false);
    session.start();
  }
  // Answers question number right or wrong.
  void answer(std::int32_t number, bool right) {
    const bank::Question& q = session.paper().questions[static_cast<std::size_t>(number - 1)];
    session.jump(std::to_string(number));
    // A right answer gives the key; a wrong one gives the code that wrongAnswer returns for the
    // type and key.
    const bank::AnswerCode given = right ? q.answer : examtest::wrongAnswer(q.type, q.answer);
    if (q.type == bank::MultipleChoice) {
      for (std::int32_t k = 1; k <= 4; ++k) {
        // A multiple-choice code is entered box by box, with one toggle for each option it
        // contains.
        if (exam::hasOption(given, k)) session.toggleOption(k);
      }
    } else if (q.type == bank::Judgement) {
      // For a judgement, code 1 is 正确.
      session.judge(given == 1);
    } else {
      session.chooseOption(given);
    }
  }

  examtest::FixedDrawer drawer{examtest::km4Paper()};
  apptest::ImmediatePapers papers{drawer};
  examtest::FakeClock clock;
  examtest::RecordingView view;
  exam::Session session{papers, clock, view};
};

// Multiples of 5 are left unanswered, and the rest are wrong when divisible by 3. So 3, 5, 6, 9,
// 10, 12, 15 and so on are expected, in paper order, as their question ids.
TEST_F(PaperMistakesTest, TheWrongAndUnansweredQuestionsOfAHandedInPaperInPaperOrder) {
  for (std::int32_t number = 1; number <= 50; ++number) {
    if (number % 5 != 0) answer(number, number % 3 != 0);
  }
  EXPECT_TRUE(paperMistakesRun(session).empty()) << "not handed in yet";
  session.submit();
  std::vector<std::int32_t> expected;
  for (std::int32_t number = 1; number <= 50; ++number) {
    if (number % 5 == 0 || number % 3 == 0) expected.push_back(session.paper().questions[number - 1].id);
  }
  EXPECT_EQ(idsOfRun(paperMistakesRun(session)), expected);
}

TEST_F(PaperMistakesTest, APaperAllRightHasNoMistakes) {
  for (std::int32_t number = 1; number <= 50; ++number) answer(number, true);
  session.submit();
  EXPECT_EQ(session.score(), 100);
  EXPECT_TRUE(paperMistakesRun(session).empty());
}

}  // namespace
}  // namespace practice
