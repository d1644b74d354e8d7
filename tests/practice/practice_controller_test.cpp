// The practice controller with a front end that records what it is told, on questions made in
// the test and a real records store: what each mode runs and where it opens, resuming, the
// switches, the book's rule, clearing the exams, and all of it without records.

#include "practice/practice_controller.h"
#include "practice/smart_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/book_rule.h"
#include "practice/favourites.h"
#include "paper_values.h"
#include "records/store.h"
#include "recording_practice_view.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace practice {
namespace {

// What the front end was last told.
class RecordingFront final : public PracticeFront {
 public:
  // Counts calls so a test can tell whether the figures were shown again.
  void showFigures(const PracticeOverview& shown) override {
    ++figuresShown;
    overview = shown;
  }
  void showStart(Entry focus) override {
    // Any other entry counts as the start page.
    page = focus == Entry::Chapters ? "chapters" : focus == Entry::Topics ? "topics" : focus == Entry::Smart ? "smart" : "start";
  }
  // Practises the run as the window does: a session observed by the run's recorder.
  void practise(Run run, PracticeObserver* observer) override {
    // Each practise replaces the view and the session, so give and next always act on the latest
    // run; the run is moved into place only after the session has been made from its questions and
    // options.
    page = "questions";
    observed = observer != nullptr;
    view = examtest::RecordingPracticeView();
    session = std::make_unique<PracticeSession>(run.questions, view, run.options);
    if (observer != nullptr) session->observe(*observer);
    session->start();
    this->run = std::move(run);
  }
  void showExams(const std::vector<PastExam>& shown, const std::string& name) override {
    page = "exams";
    exams = shown;
    subjectName = name;
  }

  // The name of the last page shown: start, chapters, topics, smart, questions or exams.
  std::string page;
  int figuresShown = 0;
  PracticeOverview overview;
  // Empty until a run is practised; tests reset it to tell an entry that only shows a page from
  // one that runs questions.
  std::optional<Run> run;
  bool observed = false;
  std::vector<PastExam> exams;
  std::string subjectName;
  examtest::RecordingPracticeView view;
  std::unique_ptr<PracticeSession> session;
};

std::vector<std::int32_t> idsOf(const Run& run) {
  std::vector<std::int32_t> ids;
  for (const bank::Question& q : run.questions) ids.push_back(q.id);
  return ids;
}

// Ids 1 to 10 with the key A; 1-4 in chapter 信号, 5-10 in 法规.
std::vector<bank::Question> subject() {
  auto questions = examtest::questions(bank::SingleChoice, 1, 10, 1);
  // Ids 1 to 4 go to 信号 and the rest to 法规.
  for (bank::Question& q : questions) q.chapter = q.id <= 4 ? "信号" : "法规";
  return questions;
}

PracticeBank km1Bank() {
  bank::Settings settings;
  settings.ksmode = "km1";
  settings.caption = "科目一题库";
  settings.subject = bank::Subject::Km1;
  // The same "/bank" path as the controller is made with.
  return {"/bank", "", settings, subject(), std::nullopt};
}

class PracticeControllerTest : public testing::Test {
 protected:
  void SetUp() override { controller = make(&store); }
  std::unique_ptr<PracticeController> make(records::Store* with) {
    // Every call of the clock returns a later second, and the random source is always 7, the same
    // seed the tests pass to shuffled to predict the random order.
    auto made = std::make_unique<PracticeController>(
        "/bank", "", with, [this] { return now++; }, [] { return std::uint64_t{7}; });
    made->useFront(front);
    made->setBank(km1Bank());
    return made;
  }
  // The records name of the bank: its ksmode and caption as set in km1Bank.
  const records::BankName bankName{"km1", "科目一题库"};
  void answer(std::int32_t id, bool right) {
    // Records straight into the store, bypassing the controller, under the question's record key
    // and the book rule, at the next second.
    store.recordPracticeAnswer(bankName, recordKey(subject()[static_cast<std::size_t>(id - 1)]), right, now++,
                               bookRule());
  }
  records::ExamRecord exam(std::int32_t score) {
    records::ExamRecord record;
    record.handedInAt = now++;
    record.score = score;
    // A score of 90 or more passes.
    record.passed = score >= 90;
    record.secondsUsed = 600;
    return record;
  }
  // Answers the question on show with A (right) or B (wrong).
  void give(bool right) { front.session->chooseOption(right ? 1 : 2); }

  // dir is declared before store, so it exists when the store is opened and is removed only after
  // the store is gone.
  jet4test::TempDir dir;
  records::Store store{dir / "records.sqlite"};
  std::int64_t now = 1'765'000'000;
  RecordingFront front;
  std::unique_ptr<PracticeController> controller;
};

TEST_F(PracticeControllerTest, EachEntryShowsItsPageOrRunsItsQuestions) {
  // Wrong answers to 3 and 8 fill the book, the question at index 5 (id 6) is starred, and one
  // passed exam with 92 is kept.
  answer(3, false);
  answer(8, false);
  controller->favourites()->setStarred(km1Bank().settings, subject()[5], true);
  store.recordExam(bankName, exam(92), 0);
  const std::vector<bank::Question> shuffledOnce = shuffled(subject(), 7);

  struct Case {
    Entry entry;
    const char* page;
    std::optional<PracticeMode> mode;
    std::vector<std::int32_t> ids;
  };
  std::vector<std::int32_t> randomIds;
  for (const bank::Question& q : shuffledOnce) randomIds.push_back(q.id);
  const Case cases[] = {
      {Entry::InOrder, "start", std::nullopt, {}},
      {Entry::Chapters, "chapters", std::nullopt, {}},
      {Entry::Topics, "topics", std::nullopt, {}},
      {Entry::Smart, "smart", std::nullopt, {}},
      {Entry::Random, "questions", PracticeMode::Random, randomIds},
      {Entry::Book, "questions", PracticeMode::Book, {3, 8}},
      {Entry::Favourites, "questions", PracticeMode::Favourites, {6}},
      {Entry::ExamRecords, "exams", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(entryName(c.entry));
    // Reset so an entry that only shows a page leaves no run behind.
    front.run.reset();
    controller->choose(c.entry);
    EXPECT_EQ(front.page, c.page);
    ASSERT_EQ(front.run.has_value(), c.mode.has_value());
    if (!c.mode) continue;
    EXPECT_EQ(front.run->options.mode, *c.mode);
    EXPECT_EQ(front.run->title, entryName(c.entry));
    EXPECT_EQ(front.run->options.startAt, 1);
    EXPECT_EQ(idsOf(*front.run), c.ids);
    EXPECT_TRUE(front.observed) << "a run with records is recorded";
  }
  ASSERT_EQ(front.exams.size(), 1u);
  EXPECT_EQ(front.exams[0].score, 92);
  EXPECT_TRUE(front.exams[0].passed);
  EXPECT_EQ(front.subjectName, "科目一");
}

// 专项练习 keeps a place per topic: a topic resumes after the question it was left on, another
// topic starts from its first.
TEST_F(PracticeControllerTest, ATopicRunResumesWhereItStopped) {
  controller->startTopic("信号");
  ASSERT_TRUE(front.run);
  EXPECT_EQ(idsOf(*front.run), (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(front.run->options.mode, PracticeMode::Topic);
  EXPECT_EQ(front.run->title, "专项练习：信号");
  // Right on 1, then wrong on 2: the topic was left on 2, so 信号 should reopen at 3.
  give(true);
  front.session->next();
  give(false);
  controller->startTopic("法规");
  EXPECT_EQ(front.run->options.startAt, 1);
  EXPECT_EQ(front.run->questions.front().id, 5);
  controller->startTopic("信号");
  EXPECT_EQ(front.run->options.startAt, 3);
  // An unknown topic still runs, with no questions.
  controller->startTopic("没有的专项");
  EXPECT_TRUE(front.run->questions.empty());
}

// 智能练习 brings the kept number of questions (10 to 50), the weak ones first.
TEST_F(PracticeControllerTest, ASmartRunHasTheKeptSizeAndTheWeakQuestionsFirst) {
  EXPECT_EQ(controller->smartRunSize(), kRunSize);
  // Every question is got right except 7.
  for (std::int32_t id = 1; id <= 10; ++id) answer(id, id != 7);
  controller->startSmart();
  ASSERT_TRUE(front.run);
  EXPECT_EQ(front.run->options.mode, PracticeMode::Smart);
  EXPECT_EQ(front.run->questions.size(), 10u) << "the bank has ten";
  EXPECT_EQ(front.run->questions.front().id, 7) << "the one got wrong comes first";
  const struct {
    std::int32_t asked, kept;
  } sizes[] = {{35, 35}, {5, kShortestRun}, {80, kLongestRun}};
  for (const auto& c : sizes) {
    controller->setSmartRunSize(c.asked);
    EXPECT_EQ(controller->smartRunSize(), c.kept);
    // A new controller on the same store reads the size back.
    EXPECT_EQ(make(&store)->smartRunSize(), c.kept) << "kept in the records";
  }
}

TEST_F(PracticeControllerTest, TheStartPageShowsFreshFigures) {
  controller->showStart();
  EXPECT_EQ(front.overview.all.practised, 0);
  answer(2, true);
  answer(4, false);
  controller->choose(Entry::InOrder);
  EXPECT_EQ(front.page, "start");
  EXPECT_EQ(front.overview.all.count, 10);
  EXPECT_EQ(front.overview.all.practised, 2);
  EXPECT_EQ(front.overview.bookCount, 1);
  EXPECT_EQ(controller->overview().all.practised, 2);
}

TEST_F(PracticeControllerTest, InOrderAndEachChapterResumeWhereTheyWereLeft) {
  controller->showStart();
  controller->resumeInOrder(false, false);
  EXPECT_EQ(front.run->options.startAt, 1) << "nothing practised yet";
  // Only shown, not answered, so resuming opens on 4 again.
  front.session->goTo(4);  // shown, not answered: it opens there again
  controller->showStart();
  controller->resumeInOrder(false, false);
  EXPECT_EQ(front.run->options.mode, PracticeMode::InOrder);
  EXPECT_EQ(front.run->options.startAt, 4);
  EXPECT_EQ(front.run->questions.size(), 10u);
  give(true);  // answered where it was left: on with the next
  controller->showStart();
  controller->resumeInOrder(false, false);
  EXPECT_EQ(front.run->options.startAt, 5);
  controller->showStart();
  // The first argument starts in-order practice from the beginning.
  controller->resumeInOrder(true, false);
  EXPECT_EQ(front.run->options.startAt, 1) << "从头开始";

  controller->startChapter("法规");
  EXPECT_EQ(front.run->options.mode, PracticeMode::Chapter);
  EXPECT_EQ(front.run->title, "法规");
  EXPECT_EQ(idsOf(*front.run), (std::vector<std::int32_t>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(front.run->options.startAt, 1);
  front.session->goTo(3);
  controller->showStart();
  controller->startChapter("法规");
  EXPECT_EQ(front.run->options.startAt, 3) << "the chapter keeps a place of its own";
  controller->startChapter("信号");
  EXPECT_EQ(front.run->options.startAt, 1);
}

TEST_F(PracticeControllerTest, AnswersInARunGoIntoTheRecords) {
  controller->choose(Entry::Random);
  give(false);
  controller->choose(Entry::Book);
  EXPECT_EQ(idsOf(*front.run), (std::vector<std::int32_t>{shuffled(subject(), 7)[0].id}));
  // A run of the first two questions, titled as given; giving right records question 1.
  controller->practise(PracticeMode::PaperMistakes, {subject()[0], subject()[1]}, "错题练习");
  EXPECT_EQ(front.run->title, "错题练习");
  EXPECT_EQ(front.run->options.mode, PracticeMode::PaperMistakes);
  give(true);
  // If the shuffle put 1 first, both answers fall on question 1 and one question has statistics;
  // otherwise there are two.
  const std::size_t practised = shuffled(subject(), 7)[0].id == 1 ? 1 : 2;
  EXPECT_EQ(store.practiceStats(bankName).size(), practised);
}

TEST_F(PracticeControllerTest, TheSwitchesAreKeptAndGoIntoEveryRun) {
  EXPECT_FALSE(controller->officialRules());
  EXPECT_FALSE(controller->memorise());
  EXPECT_TRUE(controller->autoAdvance()) << "on until the candidate turns it off";
  controller->choose(Entry::Random);
  EXPECT_FALSE(front.run->options.memorise);
  EXPECT_TRUE(front.run->options.autoAdvance);

  controller->setOfficialRules(true);
  controller->setMemorise(true);
  controller->setAutoAdvance(false);
  const auto again = make(&store);
  EXPECT_TRUE(again->officialRules());
  EXPECT_TRUE(again->memorise());
  EXPECT_FALSE(again->autoAdvance());
  for (const Entry entry : {Entry::Random, Entry::Book, Entry::Favourites}) {
    again->choose(entry);
    EXPECT_TRUE(front.run->options.memorise) << entryName(entry);
    EXPECT_FALSE(front.run->options.autoAdvance) << entryName(entry);
  }

  again->setMemorise(false);
  again->showStart();
  // The second argument turns on memorising for this run only, leaving the kept setting off.
  again->resumeInOrder(false, true);
  EXPECT_TRUE(front.run->options.memorise) << "背题 on the start page";
  EXPECT_FALSE(again->memorise()) << "for that run only";
  EXPECT_EQ(store.setting(records::Setting::Memorise), 0);
  again->showStart();
  again->resumeInOrder(false, false);
  EXPECT_FALSE(front.run->options.memorise) << "继续练习 asks again";
}

TEST_F(PracticeControllerTest, NightLookIsTheDesktopsUntilChosenAndThenKept) {
  // No value until one is chosen; false is kept in the store as 0.
  EXPECT_EQ(controller->nightLook(), std::nullopt);
  controller->setNightLook(true);
  EXPECT_EQ(controller->nightLook(), true);
  controller->setNightLook(false);
  EXPECT_EQ(controller->nightLook(), false);
  EXPECT_EQ(store.setting(records::Setting::NightLook), 0);
}

TEST_F(PracticeControllerTest, TheBookRuleTakesOutWhatHasBeenAnsweredRightOftenEnough) {
  // Question 1 now has a streak of one right answer and 2 has none; with the rule at 3 both stay
  // in the book.
  answer(1, false);
  answer(2, false);
  answer(1, true);
  controller->setBookLeaveAfter(3);
  controller->showStart();
  EXPECT_EQ(front.overview.bookCount, 2);
  EXPECT_EQ(front.overview.leaveAfter, 3);
  controller->setBookLeaveAfter(1);
  controller->showStart();
  EXPECT_EQ(front.overview.bookCount, 1) << "a streak that reaches the new rule leaves at once";
  controller->choose(Entry::Book);
  EXPECT_EQ(idsOf(*front.run), (std::vector<std::int32_t>{2}));
}

TEST_F(PracticeControllerTest, ClearingTheExamsKeepsOtherBanksAndTheBook) {
  records::ExamRecord wrong = exam(80);
  // A wrong answer to question 4 in a paper puts it in the book, where it stays after the exams
  // are cleared.
  wrong.questions = {{4, fingerprintOf(subject()[3]), 2, false}};
  store.recordExam(bankName, wrong, 0);
  store.recordExam(bankName, exam(95), 0);
  // Another bank's exam, which clearing must leave alone.
  store.recordExam({"km4", "科目四题库"}, exam(70), 0);
  controller->showStart();
  EXPECT_EQ(front.overview.examCount, 2);
  const int shownBefore = front.figuresShown;

  controller->clearExams();
  EXPECT_EQ(front.page, "exams");
  EXPECT_TRUE(front.exams.empty());
  EXPECT_GT(front.figuresShown, shownBefore) << "the list's figures follow";
  EXPECT_EQ(front.overview.examCount, 0);
  EXPECT_EQ(front.overview.bookCount, 1) << "what was got wrong is still worth practising";
  EXPECT_EQ(store.examScores({"km4", "科目四题库"}), (std::vector<std::int32_t>{70}));
}

TEST_F(PracticeControllerTest, WithoutRecordsEveryModeRunsAndNothingIsKept) {
  // A controller with no store.
  const auto without = make(nullptr);
  EXPECT_FALSE(without->keepsRecords());
  EXPECT_FALSE(without->savesRecords());
  EXPECT_EQ(without->favourites(), nullptr);
  without->setMemorise(true);
  // Without a store these settings are ignored, as the checks below show.
  without->setOfficialRules(true);
  without->setBookLeaveAfter(1);
  EXPECT_FALSE(without->memorise());
  EXPECT_FALSE(without->officialRules());
  without->choose(Entry::Random);
  EXPECT_FALSE(front.observed);
  EXPECT_EQ(front.run->questions.size(), 10u);
  give(false);
  // The wrong answer was not kept, so the book is empty.
  without->choose(Entry::Book);
  EXPECT_TRUE(front.run->questions.empty());
  without->choose(Entry::ExamRecords);
  EXPECT_TRUE(front.exams.empty());
  without->clearExams();
  EXPECT_EQ(front.overview.all.practised, 0);
  EXPECT_TRUE(store.practiceStats(bankName).empty());
  // The fixture's controller, on its store, still saves.
  EXPECT_TRUE(controller->savesRecords());
}

// The figures follow the store as it changes: each answer given in practice, the book's rule,
// and a paper handed in elsewhere, which also refreshes the exam records when they are on show.
TEST_F(PracticeControllerTest, TheFiguresFollowTheRecordsAsTheyChange) {
  controller->showStart();
  controller->resumeInOrder(true, false);
  // Answering inside a run refreshes the figures at once, without showing the start page again.
  give(false);
  EXPECT_EQ(front.overview.all.practised, 1);
  EXPECT_EQ(front.overview.bookCount, 1);
  front.session->next();
  give(true);
  EXPECT_EQ(front.overview.all.practised, 2);
  EXPECT_EQ(front.overview.all.lastRight, 1);

  // Recorded straight into the store; with the rule as it stood, one right answer is not enough to
  // leave the book.
  answer(1, true);  // one right answer in a row: enough once the rule asks for one
  EXPECT_EQ(front.overview.bookCount, 1);
  // Changing the rule refreshes the figures by itself: question 1's streak of one now takes it
  // out.
  controller->setBookLeaveAfter(1);
  EXPECT_EQ(front.overview.leaveAfter, 1);
  EXPECT_EQ(front.overview.bookCount, 0);

  controller->choose(Entry::ExamRecords);
  store.recordExam(bankName, exam(94), 0);
  // The exam list is refreshed only while it is on show; after showStart, the second exam updates
  // the figures but the list stays at one.
  controller->recordsChanged();
  EXPECT_EQ(front.overview.examCount, 1);
  EXPECT_EQ(front.overview.recentScores, std::vector<std::int32_t>{94});
  EXPECT_EQ(front.page, "exams");
  ASSERT_EQ(front.exams.size(), 1u);
  controller->showStart();
  store.recordExam(bankName, exam(96), 0);
  controller->recordsChanged();
  EXPECT_EQ(front.overview.examCount, 2);
  EXPECT_EQ(front.page, "start");
  EXPECT_EQ(front.exams.size(), 1u);
}

}  // namespace
}  // namespace practice
