// What the store keeps and gives back: handed-in papers, the wrong-answer book and its rule, the
// paper in progress and which of those a new start is offered.

#include "records/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "practice/book_rule.h"
#include "records/fingerprint.h"
#include "store_fixture.h"

namespace {

using records::Store;
using recordstest::exam;
using recordstest::kKm1;
using recordstest::kKm4;
using recordstest::paper;
using recordstest::TempFolder;

// folder is declared before store, so it is built first and destroyed last. Each test therefore
// gets a Store on a fresh file, and the folder is removed only after that Store is gone.
class StoreTest : public testing::Test {
 protected:
  TempFolder folder;
  Store store{folder.store()};
};

// The file exists as soon as the Store is constructed, before anything has been recorded.
TEST_F(StoreTest, ANewStoreIsWritableAndSaysNothing) {
  EXPECT_EQ(store.mode(), Store::Mode::Writable);
  EXPECT_EQ(store.takeNotice(), "");
  EXPECT_TRUE(std::filesystem::exists(folder.store()));
  EXPECT_TRUE(store.exams(kKm1).empty());
  EXPECT_TRUE(store.book(kKm1).empty());
  EXPECT_EQ(store.bookLeaveAfter(), 2);
}

// The store assigns the id, so the expected copy takes it from the returned record before the
// whole record is compared. The third argument is 0 wherever no saved paper goes with the exam.
TEST_F(StoreTest, AHandedInPaperComesBackWithItsAnswersInOrder) {
  const records::ExamRecord handedIn = exam(1'700'000'000, 100, 501);
  store.recordExam(kKm1, handedIn, 0);
  const auto exams = store.exams(kKm1);
  ASSERT_EQ(exams.size(), 1u);
  records::ExamRecord expected = handedIn;
  expected.id = exams[0].id;
  EXPECT_EQ(exams[0], expected);
  EXPECT_TRUE(store.exams(kKm4).empty()) << "another bank's history";
}

// Scores depend only on the count: 10, 20, 30 and 40 questions score 5, 11, 16 and 21, so each
// score identifies its exam. The exams are recorded out of time order, with two at time 100.
TEST_F(StoreTest, TheScoresAloneComeInTheOrderOfTheExams) {
  const std::int64_t handedIn[] = {300, 100, 200, 100};
  const int counts[] = {10, 20, 30, 40};
  std::vector<std::int32_t> expected;
  for (std::size_t i = 0; i < 4; ++i) store.recordExam(kKm1, exam(handedIn[i], counts[i]), 0);
  store.recordExam(kKm4, exam(150, 50), 0);
  for (const records::ExamRecord& e : store.exams(kKm1)) expected.push_back(e.score);
  EXPECT_EQ(expected.size(), 4u);
  EXPECT_EQ(store.examScores(kKm1), expected);
  // Both exams at time 100 tie on time; the 20-question one, recorded first and scoring 11, must
  // come before the 40-question one, which scores 21.
  EXPECT_EQ(store.examScores(kKm1).front(), exam(100, 20).score) << "the earlier of two at the same time first";
  EXPECT_EQ(store.examScores(kKm4), std::vector<std::int32_t>{exam(150, 50).score});
  // The same subject code with another caption finds nothing, so the caption is part of what tells
  // banks apart.
  EXPECT_TRUE(store.examScores({"km1", "另一个题库"}).empty());
}

// exam(1000, 50) has 10 unanswered and 13 wrong questions. All 23 are expected in the book in
// question order, each with one wrong answer, lastWrong 1000 and no streak.
TEST_F(StoreTest, WrongAndUnansweredQuestionsEnterTheBookRightOnesDoNot) {
  const records::ExamRecord handedIn = exam(1000, 50);
  store.recordExam(kKm4, handedIn, 0);
  std::vector<std::int32_t> expected;
  for (const auto& q : handedIn.questions)
    if (!q.right) expected.push_back(q.id);
  std::vector<std::int32_t> inBook;
  for (const auto& entry : store.book(kKm4)) {
    inBook.push_back(entry.question);
    EXPECT_EQ(entry.timesWrong, 1);
    EXPECT_EQ(entry.lastWrong, 1000);
    EXPECT_EQ(entry.rightStreak, 0);
  }
  EXPECT_EQ(inBook, expected);
  EXPECT_TRUE(store.book(kKm1).empty());
}

// The two questions with id 7 differ only by a trailing 。 in the title, so their fingerprints
// differ. A second wrong answer adds to timesWrong only when the fingerprint matches. Otherwise
// the entry restarts at 1 under the new fingerprint, and lastWrong is 20 either way.
TEST_F(StoreTest, AQuestionGotWrongAgainCountsAgainUnlessItsTextChanged) {
  const records::PaperQuestion q{7, records::fingerprint("题", {"a", "b", "", ""}, 1)};
  const records::PaperQuestion changed{7, records::fingerprint("题。", {"a", "b", "", ""}, 1)};
  struct Case {
    const char* name;
    records::PaperQuestion second;
    std::int32_t timesWrong;
  };
  for (const Case& c : {Case{"same question", q, 2}, Case{"text changed by the keeper", changed, 1}}) {
    SCOPED_TRACE(c.name);
    // A separate folder and Store for each case, so every book starts empty.
    TempFolder other;
    Store s(other.store());
    s.recordPracticeAnswer(kKm1, q, false, 10, practice::bookRule());
    s.recordPracticeAnswer(kKm1, c.second, false, 20, practice::bookRule());
    const auto book = s.book(kKm1);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0], (records::BookEntry{7, c.second.fingerprint, c.timesWrong, 20, 0}));
  }
}

// Answers in practice after a question entered the book, and whether it is still there.
TEST_F(StoreTest, AQuestionLeavesTheBookAfterEnoughRightAnswersInARow) {
  struct Case {
    const char* name;
    std::int32_t leaveAfter;  // 0: the default
    std::vector<bool> answers;
    bool stays;
    std::int32_t streak;
  };
  // Each case first puts question 42 in the book with a wrong answer at time 1, then gives its
  // answers at times 2, 3 and so on. The cases expect the rule to be clamped to 1..5, so -3 acts
  // as 1, and under 9 four right answers still leave the question in with streak 4.
  const Case cases[] = {
      {"default two: one right", 0, {true}, true, 1},
      {"default two: two right", 0, {true, true}, false, 0},
      {"a wrong answer breaks the streak", 0, {true, false, true}, true, 1},
      {"one right is enough when set to 1", 1, {true}, false, 0},
      {"five: four right", 5, {true, true, true, true}, true, 4},
      {"five: five right", 5, {true, true, true, true, true}, false, 0},
      {"below 1 is 1", -3, {true}, false, 0},
      {"above 5 is 5", 9, {true, true, true, true}, true, 4},
  };
  // The id and fingerprint are given directly and stay the same for every answer.
  const records::PaperQuestion q{42, 4242};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder other;
    Store s(other.store());
    if (c.leaveAfter != 0) s.setBookLeaveAfter(c.leaveAfter, practice::bookRule());
    s.recordPracticeAnswer(kKm1, q, false, 1, practice::bookRule());
    std::int64_t at = 2;
    for (const bool right : c.answers) s.recordPracticeAnswer(kKm1, q, right, at++, practice::bookRule());
    const auto book = s.book(kKm1);
    // A question that has left is missing from book(), so its streak can be checked only while it
    // stays.
    ASSERT_EQ(book.size(), c.stays ? 1u : 0u);
    if (c.stays) {
      EXPECT_EQ(book[0].rightStreak, c.streak);
    }
  }
}

// The entry keeps fingerprint 111. Right answers under fingerprint 222 leave its streak at 0, even
// though two in a row would meet the default rule.
TEST_F(StoreTest, ARightAnswerToAChangedQuestionDoesNotCountForTheOldOne) {
  store.recordPracticeAnswer(kKm1, {3, 111}, false, 1, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {3, 222}, true, 2, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {3, 222}, true, 3, practice::bookRule());
  ASSERT_EQ(store.book(kKm1).size(), 1u);
  EXPECT_EQ(store.book(kKm1)[0].rightStreak, 0);
}

// Under rule 3, question 1 has two right answers and stays, while question 2 has none. Setting the
// rule to 2 removes question 1 at once, without another answer.
TEST_F(StoreTest, LoweringTheRuleLetsQuestionsGoThatAlreadyMeetIt) {
  store.setBookLeaveAfter(3, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {1, 1}, false, 1, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {2, 2}, false, 1, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {1, 1}, true, 2, practice::bookRule());
  store.recordPracticeAnswer(kKm1, {1, 1}, true, 3, practice::bookRule());
  ASSERT_EQ(store.book(kKm1).size(), 2u);
  store.setBookLeaveAfter(2, practice::bookRule());
  EXPECT_EQ(store.bookLeaveAfter(), 2);
  ASSERT_EQ(store.book(kKm1).size(), 1u);
  EXPECT_EQ(store.book(kKm1)[0].question, 2);
}

// A paper saved by a child process that has ended since, as a killed window leaves it.
std::int64_t saveInEndedProcess(const std::filesystem::path& file, const records::BankName& bank,
                                const std::vector<records::PaperInProgress>& saves) {
  // The saves run in a forked child, so by the time the test looks, the paper belongs to a process
  // that has ended. Each save after the first carries the id returned by the one before, so later
  // saves overwrite the same paper. The last id is sent back as text.
  const auto outcome = recordstest::inChild([&] {
    Store s(file);
    std::int64_t id = 0;
    for (records::PaperInProgress save : saves) {
      save.id = id;
      id = s.savePaper(bank, save);
    }
    return std::to_string(id);
  });
  // A child that threw reports "", and stoll then throws.
  EXPECT_EQ(outcome.exitCode, 0);
  return std::stoll(outcome.report);
}

// Whether asked through this Store or a second one opened on the same file, a paper saved by this
// process is not offered.
TEST_F(StoreTest, APaperOfARunningProcessIsNotOffered) {
  records::PaperInProgress progress = paper(100, 50, 3);
  progress.id = store.savePaper(kKm4, progress);
  ASSERT_NE(progress.id, 0);
  EXPECT_EQ(store.savePaper(kKm4, progress), progress.id) << "saved again in place";
  EXPECT_EQ(store.unfinishedPaper(kKm4), std::nullopt);
  Store second(folder.store());
  EXPECT_EQ(second.unfinishedPaper(kKm4), std::nullopt) << "a second window of this process";
}

// The offer holds the second save (saved at 130, 10 answered) together with the id the child
// reported.
TEST_F(StoreTest, APaperOfAnEndedProcessIsOfferedAsLastSaved) {
  const std::int64_t id = saveInEndedProcess(folder.store(), kKm4, {paper(100, 50, 3), paper(130, 50, 10)});
  records::PaperInProgress expected = paper(130, 50, 10);
  expected.id = id;
  EXPECT_EQ(store.unfinishedPaper(kKm4), expected);
  EXPECT_EQ(store.unfinishedPaper(kKm1), std::nullopt) << "another bank";
}

// Three separate children save papers at 300, 400 and 200. The one with savedAt 400 is offered,
// not the one saved last in real time.
TEST_F(StoreTest, OfTwoEndedPapersTheLastSavedIsOffered) {
  saveInEndedProcess(folder.store(), kKm1, {paper(300, 100, 40)});
  const std::int64_t later = saveInEndedProcess(folder.store(), kKm1, {paper(400, 100, 5)});
  saveInEndedProcess(folder.store(), kKm1, {paper(200, 100, 60)});
  const auto offered = store.unfinishedPaper(kKm1);
  ASSERT_TRUE(offered);
  EXPECT_EQ(offered->id, later);
}

// What a reader outside the program sees: every paper of the bank, a running process's too, the
// last saved first; the offer still skips the running one.
TEST_F(StoreTest, EveryPaperInProgressIsListedWhoeverAnswersIt) {
  const std::int64_t ended = saveInEndedProcess(folder.store(), kKm4, {paper(100, 50, 3)});
  records::PaperInProgress running = paper(200, 50, 7);
  running.id = store.savePaper(kKm4, running);
  records::PaperInProgress offered = paper(100, 50, 3);
  offered.id = ended;
  // running has savedAt 200, so it is listed before the ended paper saved at 100.
  EXPECT_EQ(store.papersInProgress(kKm4), (std::vector{running, offered}));
  EXPECT_EQ(store.unfinishedPaper(kKm4), offered);
  EXPECT_TRUE(store.papersInProgress(kKm1).empty()) << "another bank";
}

// recordExam's third argument names the paper that the hand-in ends. clearPaper ends a paper by
// its id without recording an exam.
TEST_F(StoreTest, AHandInOrAClearEndsThePaper) {
  const std::int64_t handedIn = saveInEndedProcess(folder.store(), kKm4, {paper(100, 50, 3)});
  store.recordExam(kKm4, exam(200, 50), handedIn);
  EXPECT_EQ(store.unfinishedPaper(kKm4), std::nullopt);
  EXPECT_EQ(store.exams(kKm4).size(), 1u);
  const std::int64_t closed = saveInEndedProcess(folder.store(), kKm4, {paper(300, 50, 3)});
  ASSERT_TRUE(store.unfinishedPaper(kKm4));
  store.clearPaper(closed);
  EXPECT_EQ(store.unfinishedPaper(kKm4), std::nullopt);
}

TEST_F(StoreTest, OneHandedInPaperIsFoundByItsIdOnItsOwnBankOnly) {
  store.recordExam(kKm1, exam(100, 100, 1), 0);
  store.recordExam(kKm1, exam(200, 100, 301), 0);
  store.recordExam(kKm4, exam(300, 50, 601), 0);
  const auto km1 = store.exams(kKm1);
  const auto km4 = store.exams(kKm4);
  ASSERT_EQ(km1.size(), 2u);
  ASSERT_EQ(km4.size(), 1u);
  struct Case {
    const char* name;
    records::BankName bank;
    std::int64_t id;
    std::optional<records::ExamRecord> expected;
  };
  // Each lookup must match both the id and the bank, so a real id on the wrong bank, or on a bank
  // with no records, finds nothing.
  const Case cases[] = {
      {"the older of two", kKm1, km1[0].id, km1[0]},
      {"the newer of two", kKm1, km1[1].id, km1[1]},
      {"the other bank's own", kKm4, km4[0].id, km4[0]},
      {"another bank's id", kKm1, km4[0].id, std::nullopt},
      {"an id never given", kKm1, km4[0].id + 1, std::nullopt},
      {"a bank without records", {"km1", "另一题库"}, km1[0].id, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(store.exam(c.bank, c.id), c.expected);
  }
}

TEST_F(StoreTest, ClearingABanksExamsKeepsItsBookItsPaperAndOtherBanks) {
  const std::int64_t inProgress = saveInEndedProcess(folder.store(), kKm1, {paper(50, 100, 3)});
  // The other bank's exam first: the next exam then takes the id of a cleared one, and answers
  // left behind would be taken for its own.
  store.recordExam(kKm4, exam(50, 50, 1), 0);
  store.recordExam(kKm1, exam(100, 100, 1), 0);
  store.recordExam(kKm1, exam(200, 100, 1), 0);
  const auto book = store.book(kKm1);
  const auto km4 = store.exams(kKm4);
  // The id of the km1 exam listed first, which is checked again after clearing.
  const std::int64_t cleared = store.exams(kKm1).front().id;
  store.clearExams(kKm1);
  EXPECT_TRUE(store.exams(kKm1).empty());
  EXPECT_EQ(store.exam(kKm1, cleared), std::nullopt);
  EXPECT_EQ(store.exams(kKm4), km4);
  EXPECT_EQ(store.book(kKm1), book);
  ASSERT_TRUE(store.unfinishedPaper(kKm1));
  EXPECT_EQ(store.unfinishedPaper(kKm1)->id, inProgress);
  store.recordExam(kKm1, exam(400, 100, 1), 0);
  const auto after = store.exams(kKm1);
  ASSERT_EQ(after.size(), 1u) << "answers of cleared papers must not come back";
  EXPECT_EQ(after[0].id, cleared) << "the fixture no longer reuses an id";
  EXPECT_EQ(after[0].handedInAt, 400);
  EXPECT_EQ(after[0].questions.size(), 100u);
  // A second Store on the same file reads back what was written, so the result does not rest on
  // state held by the first Store.
  Store reopened(folder.store());
  EXPECT_EQ(reopened.exams(kKm1), after);
}

// Several cases move a character between the title and the first option, or between two options,
// so a fingerprint that merely joined the texts would collide. Another case changes only the
// answer.
TEST(Fingerprint, EveryFieldCountsAndNoneRunsIntoTheNext) {
  const std::int64_t base = records::fingerprint("题目", {"甲", "乙", "丙", "丁"}, 1);
  EXPECT_EQ(base, records::fingerprint("题目", {"甲", "乙", "丙", "丁"}, 1));
  const std::int64_t others[] = {
      records::fingerprint("题目。", {"甲", "乙", "丙", "丁"}, 1),
      records::fingerprint("题目", {"甲", "乙", "丙", "戊"}, 1),
      records::fingerprint("题目", {"甲", "乙", "丙", "丁"}, 2),
      records::fingerprint("题目甲", {"", "乙", "丙", "丁"}, 1),
      records::fingerprint("题目", {"甲乙", "", "丙", "丁"}, 1),
  };
  for (const std::int64_t other : others) EXPECT_NE(other, base);
  // Stored in files: a change of the function would hide every question already recorded.
  EXPECT_EQ(records::fingerprint("", {"", "", "", ""}, 0), std::int64_t{404700307906214704});
}

}  // namespace
