// The exam session on papers made in the test: start-up, presentation, answer input,
// navigation, the card, submission and scoring, review, a new paper and the countdown.

#include "exam/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/ole_date.h"
#include "fake_clock.h"
#include "paper_values.h"
#include "recording_view.h"

namespace {

using exam::CardLook;
using exam::State;
using exam::Verdict;
using examtest::FixedDrawer;
using examtest::RecordingView;

// The candidate's inputs.
struct Input {
  const char* what;
  void (*act)(exam::Session&);
};
// Each entry is one input the front end can hand the session. explain must return an empty address
// whenever it is tried while a paper is drawn.
const Input kInputs[] = {
    {"option radio", [](exam::Session& s) { s.chooseOption(1); }},
    {"option box", [](exam::Session& s) { s.toggleOption(2); }},
    {"letter", [](exam::Session& s) { s.pressLetter(3); }},
    {"judgement", [](exam::Session& s) { s.judge(true); }},
    {"previous", [](exam::Session& s) { s.previous(); }},
    {"next", [](exam::Session& s) { s.next(); }},
    {"jump", [](exam::Session& s) { s.jump("3"); }},
    {"card", [](exam::Session& s) { s.goToCard(2); }},
    {"submit", [](exam::Session& s) { s.submit(); }},
    {"new paper", [](exam::Session& s) { s.newPaper(); }},
    {"explain", [](exam::Session& s) { EXPECT_EQ(s.explain(), ""); }},
};

// Counts the papers the session asks for; the test hands each in with paperDrawn.
class CountingRequests final : public exam::PaperRequests {
 public:
  // Only counts the requests. The test itself hands the paper in through handInPaper, so a request
  // alone never draws anything.
  void requestPaper() override { ++asked; }
  int asked = 0;
};

class SessionTest : public testing::Test {
 protected:
  // Wraps one good paper as the only draw result, with an empty error part.
  void open(bank::Paper paper) { open(std::vector{bank::DrawResult{std::move(paper), {}}}); }
  // Starts a session whose draws hand out `results` in turn, and hands it the first.
  void open(std::vector<bank::DrawResult> results) {
    start(std::move(results));
    handInPaper();
  }
  // Starts a session whose draws hand out `results` in turn; its first paper is still drawn.
  void start(std::vector<bank::DrawResult> results) {
    // A fresh drawer, a reset request count and a new session for each open, so draws and counts
    // start over even when one test opens several papers.
    drawer = std::make_unique<FixedDrawer>(std::move(results));
    requests = CountingRequests();
    session = std::make_unique<exam::Session>(requests, clock, view, pages);
    // start puts the session in Drawing and asks for a paper once. Later tests count that as the
    // first request.
    session->start();
  }
  // What the front end does once the paper the session asked for is drawn.
  void handInPaper() {
    // A paper must only be handed in while the session waits for one, as the front end does.
    // Otherwise the test would not follow the real path.
    ASSERT_EQ(s().state(), State::Drawing);
    // The drawer's next result goes in, whether it is a paper or a failure.
    s().paperDrawn(drawer->draw());
  }
  // Every input the candidate has, as the front end hands it to a session that is drawing.
  void tryEveryInput() {
    for (const Input& input : kInputs) {
      SCOPED_TRACE(input.what);
      input.act(s());
      // Each input must leave the session drawing. A single call that started or answered the exam
      // would fail here.
      EXPECT_EQ(s().state(), State::Drawing);
    }
  }
  exam::Session& s() { return *session; }
  // No page beside the bank unless a test lays one there.
  exam::ExplanationPages pages{"/banks/km4", "https://explain.test", [](const std::filesystem::path&) { return false; }};
  std::int32_t firstOfType(std::int32_t type) { return examtest::firstOfType(s().paper(), type); }
  bank::AnswerCode bankAnswer(std::int32_t number) {
    // Question n sits at index n - 1 of the paper's questions.
    return s().paper().questions[static_cast<std::size_t>(number - 1)].answer;
  }
  // Enters code for the question on show by the options: a radio for a single answer, the
  // boxes of its digits for a multiple choice. 0 enters nothing.
  void enter(bank::AnswerCode code) {
    if (code == 0) return;
    if (s().currentType() == bank::MultipleChoice) {
      // Each decimal digit toggles its box, so 134 toggles boxes 1, 3 and 4 in that order.
      for (const char digit : std::to_string(code)) s().toggleOption(digit - '0');
    } else {
      s().chooseOption(code);
    }
  }
  // Answers questions 1 .. paperSize; question n gets the bank's answer when n <= right.
  void answerPaper(std::int32_t right) {
    // With auto-advance off, an answer never moves the session, so goToCard alone decides where
    // each answer lands.
    s().setAutoAdvance(false);
    for (std::int32_t n = 1; n <= s().paperSize(); ++n) {
      s().goToCard(n);
      const bank::AnswerCode a = bankAnswer(n);
      // wrongAnswer returns a code of that type that differs from the bank's, so question n scores
      // only when n <= right.
      enter(n <= right ? a : examtest::wrongAnswer(s().currentType(), a));
    }
  }
  std::int32_t currentCards() {
    std::int32_t count = 0;
    // Counts the current cards among all 100. Most tests expect exactly one after every move.
    for (std::int32_t n = 1; n <= 100; ++n) count += s().cardLook(n) == CardLook::Current;
    return count;
  }

  examtest::FakeClock clock;
  RecordingView view;
  CountingRequests requests;
  std::unique_ptr<FixedDrawer> drawer;
  std::unique_ptr<exam::Session> session;
};

// Start-up tells the view, in order: the settings, the card count, card 1, the clock, the layout,
// then question 1. Auto-advance starts switched on.
TEST_F(SessionTest, StartOpensQuestionOneForAnsweringInTheOrderOfStartUp) {
  open(examtest::km1Paper());
  EXPECT_EQ(view.log, (std::vector<std::string>{"settings", "cards 100", "card 1", "clock on",
                                                "layout", "question 1"}));
  EXPECT_EQ(s().state(), State::Answering);
  EXPECT_EQ(view.layout, State::Answering);
  EXPECT_EQ(s().currentQuestion(), 1);
  EXPECT_EQ(s().subjectCode(), 1);
  EXPECT_EQ(s().cardLook(1), CardLook::Current);
  EXPECT_EQ(s().cardLook(2), CardLook::Template);
  EXPECT_EQ(view.settings.at(0).caption, "模拟考试 km1");
  EXPECT_EQ(view.question.text, "1、题0-1");
  EXPECT_TRUE(s().autoAdvance());
  EXPECT_TRUE(view.messages.empty());
}

// Only subject km4 with exactly 50 questions gets 50 cards. A km1 paper of 50, a km4 paper of 49,
// and the caption "KM1", which is not taken as a subject, all keep 100.
TEST_F(SessionTest, TheCardHasTwoRowsOnlyForAPaperOfExactlyFifty) {
  const struct {
    const char* what;
    bank::Paper paper;
    std::int32_t cards;
  } cases[] = {
      {"km4", examtest::km4Paper(), 50},
      {"km1", examtest::km1Paper(), 100},
      {"km1 of 50", examtest::paper("km1", examtest::questions(0, 1, 50)), 50},
      {"km4 of 49", examtest::paper("km4", examtest::questions(0, 1, 49)), 100},
      {"no subject", examtest::paper("KM1", examtest::questions(0, 1, 50)), 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view = RecordingView();
    open(c.paper);
    EXPECT_EQ(s().cardCount(), c.cards);
    EXPECT_EQ(view.cardCount, c.cards);
  }
}

// Each failure kind gives exactly one message, with an empty caption, naming the bank's path and
// the kind. The session still lays out 100 cards and an empty question 1 with judgement controls.
// It shows no countdown, and moves do nothing.
TEST_F(SessionTest, ABankThatCannotBeOpenedShowsOneMessageAndNoGarbage) {
  using Kind = bank::PaperError::Kind;
  const struct {
    Kind kind;
    const char* words;
  } cases[] = {{Kind::NotFound, "文件不存在"},
               {Kind::NotAccessFile, "不是 Access 数据库文件"},
               {Kind::Damaged, "文件已损坏"},
               {Kind::MissingTable, "缺少表 config 或 shiti"},
               {Kind::MissingField, "缺少所需的字段"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    view = RecordingView();
    open({examtest::failure(c.kind, "/考场/data.mdb")});
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].text.find("/考场/data.mdb"), std::string::npos);
    EXPECT_NE(view.messages[0].text.find(c.words), std::string::npos);
    EXPECT_EQ(view.messages[0].caption, "");
    EXPECT_EQ(view.settings.at(0).caption, "");
    EXPECT_EQ(s().cardCount(), 100);
    EXPECT_EQ(view.question.text, "1、");
    ASSERT_TRUE(view.question.controls);
    EXPECT_TRUE(view.question.controls->judgement);
    EXPECT_EQ(view.question.controls->radioCaptions[0], "");
    // Even ten days on the countdown stays empty, as no paper started the clock.
    clock.time = 46000.5 + 10;
    EXPECT_EQ(s().countdownText(), "");
    s().next();
    s().jump("5");
    EXPECT_EQ(s().currentQuestion(), 1);
  }
}

// The settings row still gives its caption, but subject 0 draws no questions and starts no
// countdown.
TEST_F(SessionTest, ASettingsRowWithoutAKnownSubjectDrawsNoPaperAndNoClock) {
  open(examtest::paper("KM1", examtest::questions(0, 1, 100)));
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(s().subjectCode(), 0);
  EXPECT_EQ(s().paperSize(), 0);
  EXPECT_EQ(view.settings.at(0).caption, "模拟考试 KM1");
  EXPECT_EQ(view.question.text, "1、");
  EXPECT_EQ(s().countdownText(), "");
}

// Questions 1 to 3 are a judgement, a single choice and a multiple choice, and question 4 has type
// 7. Review keeps each type's option controls but drops letters and judgement buttons. Each shown
// caption is the question's id followed by the option letter, for example 2 and B for the second
// radio of question 2.
TEST_F(SessionTest, EachTypeShowsItsControlsWhileAnsweringAndOnlyOptionsInReview) {
  auto qs = examtest::concat({examtest::questions(0, 1, 1), examtest::questions(1, 2, 1),
                              examtest::questions(2, 3, 1), examtest::questions(7, 4, 1)});
  open(examtest::paper("km4", qs));
  const struct {
    std::int32_t number;
    std::array<bool, 4> radios, boxes;
    bool letters, judgement;
  } cases[] = {{1, {true, true, false, false}, {}, false, true},
               {2, {true, true, true, true}, {}, true, false},
               {3, {}, {true, true, true, true}, true, false}};
  for (const bool answering : {true, false}) {
    // The second pass submits first, so the same questions are checked again in review.
    if (!answering) s().submit();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.number);
      s().goToCard(c.number);
      ASSERT_TRUE(view.question.controls);
      const exam::OptionControls& shown = *view.question.controls;
      EXPECT_EQ(shown.radios, c.radios);
      EXPECT_EQ(shown.boxes, c.boxes);
      EXPECT_EQ(shown.letters, answering && c.letters);
      EXPECT_EQ(shown.judgement, answering && c.judgement);
      const std::string id = std::to_string(c.number);
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown.radioCaptions[i].has_value(), c.radios[i]);
        EXPECT_EQ(shown.boxCaptions[i].has_value(), c.boxes[i]);
        const auto& caption = c.radios[i] ? shown.radioCaptions[i] : shown.boxCaptions[i];
        if (caption) {
          EXPECT_EQ(*caption, id + static_cast<char>('A' + i));
        }
      }
    }
    // A type outside 0..2 keeps the controls as they were.
    s().goToCard(4);
    EXPECT_EQ(view.question.text, "4、题7-4");
    // An empty controls field in the screen is how the session leaves the controls as they were.
    EXPECT_FALSE(view.question.controls);
    EXPECT_EQ(s().currentType(), 7);
  }
}

// Answers go in on questions of every type. Tests then read them back by leaving and arriving
// again, and each arrival must end with showTicks. Questions 1 and 2 are judgements, 3 and 4
// single choices, 5 to 8 multiple choices, and 9 has type 9. The rows for 4, 7 and 9 store
// nothing.
TEST_F(SessionTest, NavigationPutsTheStoredAnswerBackInTheOptions) {
  auto qs = examtest::concat({examtest::questions(0, 1, 2), examtest::questions(1, 3, 2),
                              examtest::questions(2, 5, 4), examtest::questions(9, 9, 1)});
  open(examtest::paper("km4", qs));
  s().setAutoAdvance(false);
  using Ticks = std::array<bool, 4>;
  const struct {
    std::int32_t number;
    bank::AnswerCode stored;
    Ticks radios, boxes;
  } cases[] = {
      {2, 2, {false, true, false, false}, {}},
      {3, 3, {false, false, true, false}, {}},
      {4, 0, {}, {}},
      {5, 134, {}, {true, false, true, true}},
      {6, 13, {}, {true, false, true, false}},
      {7, 0, {}, {}},
      {9, 0, {}, {}},
  };
  for (const auto& c : cases) {
    s().goToCard(c.number);
    enter(c.stored);
    // Leaving through card 1 makes the later goToCard a real arrival, which must restore the
    // stored answer's ticks.
    s().goToCard(1);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    s().goToCard(c.number);
    EXPECT_EQ(s().answer(c.number), c.stored);
    EXPECT_EQ(view.ticks.radios, c.radios);
    EXPECT_EQ(view.ticks.boxes, c.boxes);
    EXPECT_EQ(view.log.back(), "ticks");
  }
}

// For each way of answering, question n + 1 is first given answer 1 with auto-advance off.
// Answering question n with auto-advance on then moves to n + 1 and shows it with no ticks,
// although 1 is stored there. The card of n + 1 turns Answered only once it is left.
TEST_F(SessionTest, ASingleAnswerIsStoredAndAdvancesToAClearedNextQuestion) {
  open(examtest::km1Paper());
  enum class How { Radio, Letter, True, False };
  const struct {
    const char* what;
    std::int32_t type;
    How how;
    std::int32_t option;
    bank::AnswerCode stored;
  } cases[] = {{"single, radio 3", 1, How::Radio, 3, 3},
               {"single, letter D", 1, How::Letter, 4, 4},
               {"judgement, radio 2", 0, How::Radio, 2, 2},
               {"judgement, 正确", 0, How::True, 0, 1},
               {"judgement, 错误", 0, How::False, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The three judgement rows share one n. Answering n again just overwrites its stored code.
    const std::int32_t n = firstOfType(c.type);
    // The next question was answered before: advancing onto it does not put it back.
    s().goToCard(n + 1);
    s().setAutoAdvance(false);
    s().chooseOption(1);
    s().setAutoAdvance(true);
    s().goToCard(n);
    switch (c.how) {
      case How::Radio: s().chooseOption(c.option); break;
      case How::Letter: s().pressLetter(c.option); break;
      case How::True: s().judge(true); break;
      case How::False: s().judge(false); break;
    }
    EXPECT_EQ(s().answer(n), c.stored);
    EXPECT_EQ(s().currentQuestion(), n + 1);
    EXPECT_EQ(view.log.back(), "question " + std::to_string(n + 1));
    // An advance shows the next question cleared, unlike navigation, which puts the stored answer
    // back.
    EXPECT_EQ(s().ticks(), exam::OptionTicks{});
    EXPECT_EQ(s().cardLook(n), CardLook::Answered);
    EXPECT_EQ(s().cardLook(n + 1), CardLook::Current);
    EXPECT_EQ(s().answer(n + 1), 1);
    s().next();
    EXPECT_EQ(s().cardLook(n + 1), CardLook::Answered);
  }
}

// judge(false) stores 2 and ticks radio 2, while judge(true) stores 1 and ticks radio 1. With
// auto-advance off the question stays.
TEST_F(SessionTest, JudgementButtonsTickTheFirstTwoRadios) {
  open(examtest::km1Paper());
  s().setAutoAdvance(false);
  s().judge(false);
  EXPECT_EQ(s().answer(1), 2);
  EXPECT_EQ(view.ticks.radios, (std::array<bool, 4>{false, true, false, false}));
  s().judge(true);
  EXPECT_EQ(s().answer(1), 1);
  EXPECT_EQ(view.ticks.radios, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(s().currentQuestion(), 1);
}

// Question 100 has no next question, so even with auto-advance on it stays, with the radio of
// letter C ticked.
TEST_F(SessionTest, WithoutAutoAdvanceOrOnTheLastQuestionTheQuestionStaysOnShow) {
  open(examtest::km1Paper());
  s().setAutoAdvance(false);
  s().chooseOption(2);
  EXPECT_EQ(s().currentQuestion(), 1);
  EXPECT_EQ(s().answer(1), 2);
  s().setAutoAdvance(true);
  s().goToCard(100);
  s().pressLetter(3);
  EXPECT_EQ(s().currentQuestion(), 100);
  EXPECT_EQ(s().answer(100), 3);
  EXPECT_EQ(view.ticks.radios, (std::array<bool, 4>{false, false, true, false}));
}

// Boxes and letters toggle the same digit, and the code always lists digits in ascending order.
// Box 3 then letter 1 give 13, and letter 4 plus box 2 give 1234. Pressing all four letters again
// clears the code to 0. A code of 0 leaves the card Unanswered when it is left.
TEST_F(SessionTest, MultipleChoiceByBoxesAndLettersInAnyMixStoresAscendingDigits) {
  open(examtest::km4Paper());
  const std::int32_t n = firstOfType(2);
  s().goToCard(n);
  s().toggleOption(3);
  EXPECT_EQ(s().answer(n), 3);
  s().pressLetter(1);
  EXPECT_EQ(s().answer(n), 13);
  s().pressLetter(4);
  s().toggleOption(2);
  EXPECT_EQ(s().answer(n), 1234);
  EXPECT_EQ(s().currentQuestion(), n) << "a multiple choice never advances";
  for (const std::int32_t k : {1, 2, 3, 4}) s().pressLetter(k);
  EXPECT_EQ(s().answer(n), 0);
  s().pressLetter(2);
  EXPECT_EQ(s().answer(n), 2);
  s().pressLetter(2);
  EXPECT_EQ(s().answer(n), 0);
  EXPECT_EQ(view.ticks.boxes, (std::array<bool, 4>{}));
  s().next();
  EXPECT_EQ(s().cardLook(n), CardLook::Unanswered);
}

// After submission each answer input is ignored, and the view hears nothing at all.
TEST_F(SessionTest, InputOutsideAnsweringStoresNothing) {
  open(examtest::km4Paper());
  s().submit();
  const std::size_t told = view.log.size();
  s().chooseOption(2);
  s().toggleOption(1);
  s().pressLetter(3);
  s().judge(true);
  EXPECT_EQ(s().answer(1), 0);
  EXPECT_EQ(view.log.size(), told);
}

// previous on question 1 and next on question 100 both stay put. Every step leaves exactly one
// current card.
TEST_F(SessionTest, NextAndPreviousMoveOneQuestionAndStopAtTheEnds) {
  open(examtest::km1Paper());
  const struct {
    void (exam::Session::*move)();
    std::int32_t shown;
  } steps[] = {{&exam::Session::previous, 1}, {&exam::Session::next, 2},
               {&exam::Session::next, 3},     {&exam::Session::previous, 2}};
  for (const auto& step : steps) {
    (s().*step.move)();
    EXPECT_EQ(s().currentQuestion(), step.shown);
    EXPECT_EQ(view.question.number, step.shown);
    EXPECT_EQ(currentCards(), 1);
  }
  s().jump("100");
  s().next();
  EXPECT_EQ(s().currentQuestion(), 100);
  s().previous();
  EXPECT_EQ(s().currentQuestion(), 99);
}

// next, jump and previous tell the old card, then the new card, then the question. goToCard shows
// the question before the two cards. Every move ends with ticks, and a move in review adds the
// review screen last.
TEST_F(SessionTest, TheMovesTellTheViewInTheirOrder) {
  open(examtest::km4Paper());
  const struct {
    const char* what;
    std::function<void()> move;
    std::vector<std::string> told;
  } cases[] = {
      {"next", [this] { s().next(); }, {"card 1", "card 2", "question 2", "ticks"}},
      {"card", [this] { s().goToCard(5); }, {"question 5", "card 2", "card 5", "ticks"}},
      {"jump", [this] { s().jump("7"); }, {"card 5", "card 7", "question 7", "ticks"}},
      {"previous", [this] { s().previous(); }, {"card 7", "card 6", "question 6", "ticks"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view.log.clear();
    c.move();
    EXPECT_EQ(view.log, c.told);
  }
  s().submit();
  view.log.clear();
  s().next();
  EXPECT_EQ(view.log, (std::vector<std::string>{"card 1", "card 2", "question 2", "ticks",
                                                "review"}));
}

// jump reads the leading number of the text. Full-width digits and a leading ideographic space
// count, a fraction is cut off, and trailing text is ignored, while 3e1 reads as 30. A number
// outside 1 to 100, or no number, leaves question 50 on show.
TEST_F(SessionTest, TheJumpBoxReadsNumbersAsTyped) {
  open(examtest::km1Paper());
  const struct {
    const char* text;
    std::int32_t shown;  // 0: stays where it is
  } cases[] = {{"1", 1},      {"12", 12},      {"5.9", 5},     {"１２", 12}, {"　７", 7},
               {"100", 100},  {"101", 0},      {"0", 0},       {"-3", 0},    {"abc", 0},
               {"  42题", 42}, {"3e1", 30},     {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    s().goToCard(50);
    s().jump(c.text);
    EXPECT_EQ(s().currentQuestion(), c.shown == 0 ? 50 : c.shown);
    EXPECT_EQ(view.question.number, c.shown == 0 ? 50 : c.shown);
    EXPECT_EQ(currentCards(), 1);
  }
}

// A card that is left takes Answered or Unanswered from its stored code.
TEST_F(SessionTest, LeavingACardGivesItTheLookOfItsState) {
  open(examtest::km1Paper());
  s().setAutoAdvance(false);
  s().chooseOption(2);
  s().next();
  EXPECT_EQ(s().cardLook(1), CardLook::Answered);
  s().next();
  EXPECT_EQ(s().cardLook(2), CardLook::Unanswered);
  // The card on show clicked again stays current and shows its answer again.
  s().goToCard(1);
  // Clicking the current card again keeps it current and shows its ticks again.
  s().goToCard(1);
  EXPECT_EQ(s().cardLook(1), CardLook::Current);
  EXPECT_EQ(view.ticks.radios, (std::array<bool, 4>{false, true, false, false}));
  EXPECT_EQ(currentCards(), 1);
}

// A 15-question km1 paper still has 100 cards. next and jump stop at 15, but goToCard reaches 60
// and shows it with an empty title. previous from 60 does not move. Moving to 14 must clear card
// 60's current look.
TEST_F(SessionTest, AShortPaperKeepsAHundredCardsAndStopsAtItsEnd) {
  open(examtest::paper("km1", examtest::concat({examtest::questions(0, 1, 10),
                                                examtest::questions(1, 101, 5, 2)})));
  EXPECT_EQ(s().cardCount(), 100);
  s().jump("15");
  s().next();
  EXPECT_EQ(s().currentQuestion(), 15);
  s().jump("16");
  EXPECT_EQ(s().currentQuestion(), 15);
  s().goToCard(60);
  EXPECT_EQ(s().currentQuestion(), 60);
  EXPECT_EQ(view.question.text, "60、");
  s().previous();
  EXPECT_EQ(s().currentQuestion(), 60);
  s().goToCard(14);
  EXPECT_EQ(currentCards(), 1);
}

// After answering and moving to card 7, submit tells the score, the result box, the layout and the
// clock stopping in that order, and ends with the review screen. The result box's opening words
// change at 90 points. Review opens on question 1 with no ticks.
TEST_F(SessionTest, SubmissionScoresAnnouncesAndOpensReviewInItsOrder) {
  const struct {
    const char* what;
    bank::Paper paper;
    std::int32_t right;
    std::int32_t score;
  } cases[] = {
      {"km1 pass", examtest::km1Paper(), 90, 90},
      {"km1 fail", examtest::km1Paper(), 89, 89},
      {"km1 all", examtest::km1Paper(), 100, 100},
      {"km4 pass", examtest::km4Paper(), 45, 90},
      {"km4 fail", examtest::km4Paper(), 44, 88},
      {"km4 all", examtest::km4Paper(), 50, 100},
      {"none", examtest::km4Paper(), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view = RecordingView();
    open(c.paper);
    answerPaper(c.right);
    s().goToCard(7);
    view.log.clear();
    s().submit();
    EXPECT_EQ(s().score(), c.score);
    EXPECT_EQ(view.score, "本次得分:" + std::to_string(c.score) + "分");
    ASSERT_EQ(view.messages.size(), 1u);
    const std::string prefix = c.score >= 90 ? "恭喜您考试过关,您的得分为:"
                                             : "对不起,您末通过考试,您的得分为:";
    EXPECT_EQ(view.messages[0].text, prefix + std::to_string(c.score) + "分");
    EXPECT_EQ(view.messages[0].caption, "信息：");
    EXPECT_EQ(view.log.at(0), "score");
    EXPECT_EQ(view.log.at(1), "message");
    EXPECT_EQ(view.log.at(2), "layout");
    EXPECT_EQ(view.log.at(3), "clock off");
    EXPECT_EQ(view.log.back(), "review");
    EXPECT_EQ(s().state(), State::Reviewing);
    EXPECT_FALSE(view.clockRunning);
    EXPECT_EQ(s().currentQuestion(), 1);
    EXPECT_EQ(view.question.number, 1);
    EXPECT_EQ(s().ticks(), exam::OptionTicks{}) << "question 1 comes up cleared";
    // The loop starts at card 2, because card 1 is current after submission and so shows no
    // verdict look.
    for (std::int32_t n = 2; n <= s().paperSize(); ++n) {
      EXPECT_EQ(s().cardLook(n), n <= c.right ? CardLook::Right : CardLook::Wrong) << n;
    }
    EXPECT_EQ(currentCards(), 1);
  }
}

// The hook runs while the result box is open. The state, the clock and the card looks stay as they
// were until showMessage returns.
TEST_F(SessionTest, NothingChangesUntilTheResultBoxIsClosed) {
  open(examtest::km1Paper());
  view.duringMessage = [this] {
    EXPECT_EQ(s().state(), State::Answering);
    EXPECT_TRUE(view.clockRunning);
    EXPECT_EQ(s().cardLook(2), CardLook::Template);
  };
  s().submit();
  EXPECT_EQ(s().state(), State::Reviewing);
}

// With every answer right, unticking box 3 of 134 leaves 14, so that one question fails: 100 - 2 =
// 98.
TEST_F(SessionTest, AMultipleChoiceScoresOnlyWithExactlyTheBanksCode) {
  open(examtest::km4Paper());
  answerPaper(50);
  const std::int32_t n = firstOfType(2) + 2;  // bank answer 134
  s().goToCard(n);
  s().toggleOption(3);
  EXPECT_EQ(s().answer(n), 14);
  EXPECT_EQ(s().score(), 98);
}

// Nothing scores for nothing: not a question left unanswered whose bank answer is 0, and not a
// position past the end of a short paper.
TEST_F(SessionTest, UnansweredQuestionsAndPositionsWithoutAQuestionNeverScore) {
  // Questions 19 and 20 have a bank answer of 0, which no input can give.
  auto qs = examtest::concat({examtest::questions(0, 1, 10, 1), examtest::questions(1, 100, 8, 2),
                              examtest::questions(1, 200, 2, 0)});
  open(examtest::paper("km1", qs));
  ASSERT_EQ(s().paperSize(), 20);
  EXPECT_EQ(s().score(), 0);
  s().submit();
  EXPECT_EQ(view.messages.at(0).text, "对不起,您末通过考试,您的得分为:0分");
  // Card 19, whose bank answer is 0 and which has no answer, counts as Wrong. So does card 60,
  // which has no question.
  EXPECT_EQ(s().cardLook(19), CardLook::Wrong);
  EXPECT_EQ(s().cardLook(60), CardLook::Wrong);
  s().goToCard(19);
  EXPECT_EQ(view.review.verdict, Verdict::Unanswered);

  view = RecordingView();
  open(examtest::paper("km1", qs));
  answerPaper(20);
  s().setAutoAdvance(false);
  s().goToCard(60);
  s().chooseOption(1);
  EXPECT_EQ(s().score(), 18) << "18 right; answer 0 cannot be given, position 60 is empty";
}

// A km5 paper with 100 questions gets subject 0, with 50 positions at one point each. km1 gets 100
// positions at one point, and km4 gets 50 positions at two points, whatever the paper's size.
TEST_F(SessionTest, WithoutASubjectFiftyPositionsScoreAtOnePoint) {
  open(examtest::paper("km5", examtest::questions(0, 1, 100)));
  EXPECT_EQ(s().questionCount(), 50);
  EXPECT_EQ(s().pointsPerRightAnswer(), 1);
  const struct {
    std::int32_t subject, count, points;
  } cases[] = {{1, 100, 1}, {4, 50, 2}};
  for (const auto& c : cases) {
    view = RecordingView();
    open(examtest::paper(c.subject == 1 ? "km1" : "km4", examtest::questions(0, 1, 3)));
    EXPECT_EQ(s().subjectCode(), c.subject);
    EXPECT_EQ(s().questionCount(), c.count);
    EXPECT_EQ(s().pointsPerRightAnswer(), c.points);
  }
}

// Card 50 of a 50-card paper, and card 60 of an empty paper with an unknown subject, are current
// at submission. Afterwards card 1 must be the only current card.
TEST_F(SessionTest, ACardPastTheQuestionCountDoesNotStayHighlighted) {
  open(examtest::paper("km1", examtest::questions(0, 1, 50)));
  ASSERT_EQ(s().cardCount(), 50);
  s().goToCard(50);
  s().submit();
  EXPECT_EQ(currentCards(), 1);

  view = RecordingView();
  open(examtest::paper("km9", {}));
  s().goToCard(60);
  s().submit();
  EXPECT_EQ(s().cardLook(60), CardLook::Wrong);
  EXPECT_EQ(s().cardLook(1), CardLook::Current);
  EXPECT_EQ(currentCards(), 1);
}

// Bank answers are set by position. A judgement shows one of two words by its code, and single
// choice 4 shows D. The single choice with code 0 and the multiple choice with code 56 show an
// empty answer. Multiple choice 421 shows ABD in fixed letter order. The type 5 question shows no
// correct answer at all.
TEST_F(SessionTest, ReviewShowsTheVerdictAndTheCorrectAnswer) {
  auto qs = examtest::concat({examtest::questions(0, 1, 3), examtest::questions(1, 4, 2),
                              examtest::questions(2, 6, 3), examtest::questions(5, 9, 1)});
  const bank::AnswerCode answers[] = {1, 2, 3, 4, 0, 124, 421, 56, 2};
  for (std::size_t i = 0; i < qs.size(); ++i) qs[i].answer = answers[i];
  open(examtest::paper("km4", qs));
  s().setAutoAdvance(false);
  const struct {
    std::int32_t number;
    bank::AnswerCode given;  // 0: not answered
    Verdict verdict;
    const char* text;
    std::optional<std::string> correct;
  } cases[] = {
      {1, 1, Verdict::Right, "恭喜您，答对了", "对"},
      {2, 1, Verdict::Wrong, "遗憾，您答错了", "错"},
      {3, 0, Verdict::Unanswered, "您没有作答", "错"},
      {4, 4, Verdict::Right, "恭喜您，答对了", "D"},
      {5, 0, Verdict::Unanswered, "您没有作答", ""},
      {6, 124, Verdict::Right, "恭喜您，答对了", "ABD"},
      {7, 124, Verdict::Wrong, "遗憾，您答错了", "ABD"},
      {8, 0, Verdict::Unanswered, "您没有作答", ""},
      {9, 0, Verdict::Unanswered, "您没有作答", std::nullopt},
  };
  for (const auto& c : cases) {
    // A row with nothing given enters nothing, so its verdict must be Unanswered.
    if (c.given == 0) continue;
    s().goToCard(c.number);
    enter(c.given);
  }
  s().submit();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    s().goToCard(c.number);
    EXPECT_EQ(view.review.verdict, c.verdict);
    EXPECT_EQ(view.review.verdictText, c.text);
    EXPECT_EQ(view.review.correctAnswer, c.correct);
  }
}

// An explanation is offered only when the question has a nonzero page and the paper's date lies
// strictly before the clock's. The address joins the site base with the page number. Equal dates,
// one second ahead, and the largest date all fail.
TEST_F(SessionTest, TheExplanationNeedsAPageAndADateStrictlyInThePast) {
  const double now = 46000.5;
  const struct {
    const char* what;
    std::int32_t explainId;
    double explainDate;
    bool offered;
  } cases[] = {{"past", 77, 45000, true},
               {"no page", 0, 45000, false},
               {"this second", 77, now, false},
               {"next second", 77, now + 1.0 / 86400, false},
               {"far future", 77, 2958465, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto qs = examtest::questions(0, 1, 2);
    qs[0].explainId = c.explainId;
    qs[1].explainId = 12;
    view = RecordingView();
    open(examtest::paper("km4", qs, c.explainDate));
    s().submit();
    EXPECT_EQ(view.review.explainOffered, c.offered);
    EXPECT_EQ(s().explainAddress(), c.offered ? "https://explain.test/tiku/77.html" : "");
  }
  // An address once offered stays until another is.
  auto qs = examtest::questions(0, 1, 2);
  qs[0].explainId = 5;
  view = RecordingView();
  open(examtest::paper("km4", qs));
  s().submit();
  s().next();
  EXPECT_FALSE(view.review.explainOffered);
  EXPECT_EQ(s().explainAddress(), "https://explain.test/tiku/5.html");
}

struct ExplainCase {
  const char* what;
  std::string siteBase;
  std::vector<std::string> pagesBesideBank;  // file names in /banks/km4/tiku
  std::string address;                        // "" shows 本题暂无题解 instead
};

// The button of question 1 (page 77) in review: the page beside the bank, else the site's page,
// else a message and nothing handed on.
TEST_F(SessionTest, TheButtonOpensThePageBesideTheBankElseTheSitesElseSaysThereIsNone) {
  // The site base that the build uses as its placeholder counts as no site at all.
  const ExplainCase cases[] = {
      {"page beside the bank", "https://explain.test", {"77.html"}, "file:///banks/km4/tiku/77.html"},
      {"page beside the bank, no site", "", {"77.html"}, "file:///banks/km4/tiku/77.html"},
      {"another page beside the bank", "https://explain.test", {"12.html"}, "https://explain.test/tiku/77.html"},
      {"site", "https://explain.test", {}, "https://explain.test/tiku/77.html"},
      {"the build's placeholder", "https://tiku.theory-exam.invalid", {}, ""},
      {"no site", "", {}, ""},
  };
  for (const ExplainCase& c : cases) {
    SCOPED_TRACE(c.what);
    pages.siteBase = c.siteBase;
    // A page exists only in the tiku folder beside the bank, and only when the row lists its file
    // name. The lambda holds c by reference, which stays valid because explain is called in the
    // same pass of the loop.
    pages.fileExists = [&c](const std::filesystem::path& file) {
      return file.parent_path() == "/banks/km4/tiku" &&
             std::find(c.pagesBesideBank.begin(), c.pagesBesideBank.end(), file.filename()) != c.pagesBesideBank.end();
    };
    auto qs = examtest::questions(0, 1, 2);
    qs[0].explainId = 77;
    view = RecordingView();
    open(examtest::paper("km4", qs));
    s().submit();
    ASSERT_TRUE(view.review.explainOffered);
    view.messages.clear();
    EXPECT_EQ(s().explain(), c.address);
    if (c.address.empty()) {
      ASSERT_EQ(view.messages.size(), 1u);
      EXPECT_EQ(view.messages[0].text, "本题暂无题解");
      EXPECT_EQ(view.messages[0].caption, "信息：");
    } else {
      EXPECT_TRUE(view.messages.empty());
    }
  }
}

// After a reviewed paper, newPaper asks for a second draw. The draw's caption and first title
// show, and every answer goes back to 0. Card 1 is current, and each other card is Unanswered
// rather than Template. This log starts with settings and ends with card 1. km1's 45 minutes count
// from the asking, so one second later reads 44:59, even though 600 seconds passed since the first
// paper.
TEST_F(SessionTest, ANewPaperClearsEverythingAndAnswersAgain) {
  auto second = examtest::km1Paper();
  second.settings.caption = "第二套";
  second.questions[0].title = "新题";
  open({{examtest::km1Paper(), {}}, {second, {}}});
  answerPaper(100);
  s().submit();
  clock.time = bank::addSeconds(46000.5, 600);
  view.log.clear();
  s().newPaper();
  handInPaper();
  EXPECT_EQ(requests.asked, 2);
  EXPECT_EQ(view.settings.back().caption, "第二套");
  EXPECT_EQ(s().state(), State::Answering);
  EXPECT_EQ(view.layout, State::Answering);
  EXPECT_TRUE(view.clockRunning);
  EXPECT_EQ(view.question.text, "1、新题");
  ASSERT_TRUE(view.question.controls);
  EXPECT_TRUE(view.question.controls->judgement);
  for (std::int32_t n = 1; n <= 100; ++n) {
    EXPECT_EQ(s().answer(n), 0) << n;
    EXPECT_EQ(s().cardLook(n), n == 1 ? CardLook::Current : CardLook::Unanswered) << n;
  }
  EXPECT_EQ(view.log.front(), "settings");
  EXPECT_EQ(view.log.back(), "card 1");
  clock.time = bank::addSeconds(clock.time, 1);
  EXPECT_EQ(s().countdownText(), "44:59");
}

TEST_F(SessionTest, ANewPaperWithoutASubjectRunsThirtyMinutes) {
  open({{examtest::km1Paper(), {}}, {examtest::paper("km7", {}), {}}});
  s().submit();
  s().newPaper();
  handInPaper();
  EXPECT_EQ(s().subjectCode(), 1);
  EXPECT_EQ(s().paperSize(), 0);
  // The countdown prints minutes and seconds without padding, so thirty minutes reads 30:0.
  EXPECT_EQ(s().countdownText(), "30:0");
}

TEST_F(SessionTest, ANewPaperFromABankGoneMissingShowsTheMessage) {
  open({{examtest::km4Paper(), {}},
        examtest::failure(bank::PaperError::Kind::NotFound, "/bank/data.mdb")});
  s().submit();
  s().newPaper();
  handInPaper();
  // The first message is the result box, so the missing bank's message comes second.
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_NE(view.messages[1].text.find("文件不存在"), std::string::npos);
  EXPECT_EQ(s().paperSize(), 0);
  EXPECT_EQ(view.question.text, "1、");
}

// The candidate gave up waiting for the bank to be read: a new paper leaves the review exactly
// as it was, and a first paper leaves the exam unstarted, with no message either way.
TEST_F(SessionTest, AReadingGivenUpChangesNothing) {
  // A Stopped failure means the candidate gave up the reading.
  const auto stopped = examtest::failure(bank::PaperError::Kind::Stopped, "/bank/data.mdb");
  open({{examtest::km4Paper(), {}}, stopped});
  answerPaper(30);
  s().submit();
  const std::optional<std::int64_t> secondsLeft = s().secondsLeft();
  ASSERT_TRUE(secondsLeft);
  std::vector<CardLook> looks;
  for (std::int32_t n = 1; n <= 100; ++n) looks.push_back(s().cardLook(n));
  const std::size_t settingsShown = view.settings.size();
  view.log.clear();
  clock.time = bank::addSeconds(clock.time, 5);
  s().newPaper();
  handInPaper();
  EXPECT_EQ(requests.asked, 2);
  EXPECT_EQ(s().state(), State::Reviewing);
  EXPECT_EQ(s().paperSize(), 50);
  // 30 right answers on km4 at two points each give 60.
  EXPECT_EQ(s().score(), 60);
  EXPECT_EQ(s().secondsLeft(), *secondsLeft - 5) << "the old paper's time runs on";
  for (std::int32_t n = 1; n <= 100; ++n) EXPECT_EQ(s().cardLook(n), looks[static_cast<std::size_t>(n - 1)]) << n;
  EXPECT_EQ(s().answer(1), bankAnswer(1));
  EXPECT_EQ(view.messages.size(), 1u) << "only the result box";
  EXPECT_EQ(view.settings.size(), settingsShown);
  EXPECT_TRUE(view.log.empty());

  view = RecordingView();
  open({stopped});
  EXPECT_EQ(s().state(), State::NotStarted);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(s().countdownText(), "");
}

// While the first paper is drawn the exam has not begun: no input starts it, answers it or
// shows anything, and the clock stays off until the paper is there.
TEST_F(SessionTest, WhileTheFirstPaperIsDrawnEveryInputIsRefused) {
  start({{examtest::km1Paper(), {}}});
  ASSERT_EQ(s().state(), State::Drawing);
  tryEveryInput();
  EXPECT_EQ(requests.asked, 1);
  EXPECT_TRUE(view.log.empty());
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(s().currentQuestion(), 0);
  EXPECT_EQ(s().countdownText(), "");

  handInPaper();
  EXPECT_EQ(view.log, (std::vector<std::string>{"settings", "cards 100", "card 1", "clock on",
                                                "layout", "question 1"}));
  EXPECT_EQ(s().state(), State::Answering);
  for (std::int32_t n = 1; n <= 100; ++n) EXPECT_EQ(s().answer(n), 0) << n;
}

// While a new paper is drawn the review stays exactly as it is: no move, answer, submission,
// second paper or explanation, and no box; the clock that the submission stopped stays off.
TEST_F(SessionTest, WhileANewPaperIsDrawnEveryInputIsRefused) {
  auto qs = examtest::km4Paper().questions;
  // The page number equals the question id, so every question offers an explanation in review.
  for (auto& q : qs) q.explainId = q.id;
  open({{examtest::paper("km4", qs), {}}, {examtest::km1Paper(), {}}});
  answerPaper(30);
  s().submit();
  s().goToCard(2);
  ASSERT_TRUE(view.review.explainOffered);
  const std::string address = s().explainAddress();
  std::vector<CardLook> looks;
  std::vector<bank::AnswerCode> answers;
  for (std::int32_t n = 1; n <= 100; ++n) {
    looks.push_back(s().cardLook(n));
    answers.push_back(s().answer(n));
  }
  const std::size_t messages = view.messages.size();
  s().newPaper();
  ASSERT_EQ(s().state(), State::Drawing);
  view.log.clear();
  tryEveryInput();
  EXPECT_EQ(requests.asked, 2);
  EXPECT_TRUE(view.log.empty());
  EXPECT_EQ(view.messages.size(), messages);
  EXPECT_FALSE(view.clockRunning);
  EXPECT_EQ(s().currentQuestion(), 2);
  EXPECT_EQ(s().score(), 60);
  EXPECT_EQ(s().explainAddress(), address);
  for (std::int32_t n = 1; n <= 100; ++n) {
    EXPECT_EQ(s().cardLook(n), looks[static_cast<std::size_t>(n - 1)]) << n;
    EXPECT_EQ(s().answer(n), answers[static_cast<std::size_t>(n - 1)]) << n;
  }

  handInPaper();
  EXPECT_EQ(s().state(), State::Answering);
  EXPECT_EQ(s().subjectCode(), 1);
  EXPECT_EQ(view.settings.back().caption, "模拟考试 km1");
}

// The time limit counts from the asking: the candidate does not get the time the draw took.
TEST_F(SessionTest, APaperTimeCountsFromWhenItWasAskedFor) {
  // km4's limit is 30 minutes. Seven seconds pass before the hand-in and still count, leaving
  // 29:53.
  start({{examtest::km4Paper(), {}}, {examtest::km1Paper(), {}}});
  clock.time = bank::addSeconds(clock.time, 7);
  handInPaper();
  EXPECT_EQ(s().countdownText(), "29:53");

  s().submit();
  s().newPaper();
  clock.time = bank::addSeconds(clock.time, 3);
  handInPaper();
  EXPECT_EQ(s().countdownText(), "44:57") << "km1's own limit, from the asking";
}

// Giving up a reading leaves the review as it was, from which a new paper may be asked for again.
TEST_F(SessionTest, AfterAReadingGivenUpAPaperCanBeAskedForAgain) {
  const auto stopped = examtest::failure(bank::PaperError::Kind::Stopped, "/bank/data.mdb");
  open({{examtest::km4Paper(), {}}, stopped, {examtest::km1Paper(), {}}});
  s().submit();
  s().newPaper();
  handInPaper();
  ASSERT_EQ(s().state(), State::Reviewing);
  s().newPaper();
  EXPECT_EQ(requests.asked, 3);
  handInPaper();
  EXPECT_EQ(s().state(), State::Answering);
  EXPECT_EQ(s().paperSize(), 100);
}

// The countdown shows the limit minus the seconds since the paper was asked for. 605 seconds left
// shows 10:5. 61 seconds over shows -1:-1, with both parts negative. A clock set back 60 seconds
// shows 46:0, above km1's 45 minutes.
TEST_F(SessionTest, TheCountdownCountsFromTheLimitIntoNegativeValues) {
  const struct {
    const char* what;
    bank::Paper paper;
    std::int64_t after;
    const char* text;
  } cases[] = {{"km1 first tick", examtest::km1Paper(), 1, "44:59"},
               {"km4 first tick", examtest::km4Paper(), 1, "29:59"},
               {"km4 ten five", examtest::km4Paper(), 30 * 60 - 605, "10:5"},
               {"km4 over", examtest::km4Paper(), 30 * 60 + 61, "-1:-1"},
               {"km1 clock set back", examtest::km1Paper(), -60, "46:0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clock.time = 46000.5;
    open(c.paper);
    clock.time = bank::addSeconds(46000.5, c.after);
    EXPECT_EQ(s().countdownText(), c.text);
  }
}

// Logs into the view's log, so that each report's place among what the view was told shows.
class LoggingObserver final : public exam::SessionObserver {
 public:
  // Writes into the view's own log, so each report sits between the view calls it came between.
  explicit LoggingObserver(RecordingView& view) : view_(view) {}
  void paperStarted(const exam::Session& session) override {
    view_.log.push_back("observed start, question " + std::to_string(session.currentQuestion()));
  }
  void answerStored(const exam::Session& session) override {
    view_.log.push_back("observed answer, question " + std::to_string(session.currentQuestion()));
  }
  void handedIn(const exam::Session& session) override {
    view_.log.push_back("observed hand-in, score " + std::to_string(session.score()));
  }

 private:
  RecordingView& view_;
};

// Keeps only the observer's lines, in their order.
std::vector<std::string> observed(const std::vector<std::string>& log) {
  std::vector<std::string> reports;
  std::copy_if(log.begin(), log.end(), std::back_inserter(reports),
               [](const std::string& line) { return line.starts_with("observed"); });
  return reports;
}

// The start is reported only once a paper is handed in. Each stored answer is reported, a multiple
// choice once per toggle. The hand-in comes last, after the result box.
TEST_F(SessionTest, TheObserverHearsOfEachPaperEachAnswerAndTheHandInAfterTheResultBox) {
  start({bank::DrawResult{examtest::km4Paper(), {}}});
  LoggingObserver observer(view);
  s().observe(observer);
  EXPECT_TRUE(observed(view.log).empty()) << "nothing started while the paper is drawn";
  handInPaper();
  EXPECT_EQ(view.log.back(), "observed start, question 1");
  // The code given equals the judgement's bank answer when that is 1 or 2. Auto-advance then moves
  // on, so the report names question 2.
  s().judge(bankAnswer(1) == 1);  // right, and on to question 2
  s().next();                     // no answer: nothing to hear
  const std::int32_t multiple = firstOfType(bank::MultipleChoice);
  s().goToCard(multiple);
  s().toggleOption(1);
  s().pressLetter(2);
  EXPECT_EQ(observed(view.log),
            (std::vector<std::string>{"observed start, question 1", "observed answer, question 2",
                                      "observed answer, question " + std::to_string(multiple),
                                      "observed answer, question " + std::to_string(multiple)}));
  view.log.clear();
  s().submit();
  ASSERT_FALSE(view.log.empty());
  EXPECT_EQ(view.log.back(), "observed hand-in, score " + std::to_string(s().score()));
  EXPECT_LT(std::find(view.log.begin(), view.log.end(), "message") - view.log.begin(),
            std::find(view.log.begin(), view.log.end(), "review") - view.log.begin());
  s().newPaper();
  EXPECT_NE(view.log.back(), "observed start, question 1") << "not before the new paper is drawn";
  handInPaper();
  EXPECT_EQ(view.log.back(), "observed start, question 1");
}

// A resumption gives answers for questions 1 to 4, looks for cards 1 to 5, current question 5 and
// 754 seconds left, which shows as 12:34. Cards past the given looks stay Template. Leaving card
// 5, which has no answer, turns it Unanswered.
TEST_F(SessionTest, AResumedPaperHasItsAnswersLooksQuestionAndTimeBack) {
  bank::Paper resumed = examtest::km4Paper();
  for (auto& q : resumed.questions) q.title += "（上次的试卷）";
  open(std::vector{bank::DrawResult{examtest::km4Paper(), {}}});
  exam::Resumption resumption;
  resumption.answers = {1, 2, 0, 1};
  resumption.looks = {CardLook::Answered, CardLook::Answered, CardLook::Unanswered, CardLook::Answered,
                      CardLook::Current};
  resumption.current = 5;
  resumption.secondsLeft = 754;
  view.log.clear();
  s().resume(bank::DrawResult{resumed, {}}, resumption);
  EXPECT_EQ(s().state(), State::Answering);
  EXPECT_EQ(s().paper().questions[0].title, resumed.questions[0].title);
  EXPECT_EQ(s().currentQuestion(), 5);
  EXPECT_EQ(view.question.number, 5);
  for (std::int32_t n = 1; n <= 4; ++n) EXPECT_EQ(s().answer(n), resumption.answers[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(s().answer(5), 0);
  EXPECT_EQ(s().cardLook(3), CardLook::Unanswered);
  EXPECT_EQ(s().cardLook(5), CardLook::Current);
  EXPECT_EQ(s().cardLook(6), CardLook::Template);
  EXPECT_EQ(s().secondsLeft(), 754);
  EXPECT_EQ(s().countdownText(), "12:34");
  // Back to question 4: its answer shows as navigation shows any stored answer.
  s().previous();
  EXPECT_EQ(s().cardLook(5), CardLook::Unanswered);
  // Question 4's stored answer is 1, so radio 1 or box 1 must be ticked, depending on its type.
  const auto i = static_cast<std::size_t>(resumption.answers[3] - 1);
  EXPECT_TRUE(s().currentType() == bank::MultipleChoice ? view.ticks.boxes[i] : view.ticks.radios[i]);
}

// resume is ignored while the first paper is drawn, when the draw failed, and in review. Each time
// the session keeps its own question, answers and state.
TEST_F(SessionTest, NothingIsResumedFromAFailedDrawOrOutsideAnswering) {
  start({bank::DrawResult{examtest::km4Paper(), {}}});
  s().resume(bank::DrawResult{examtest::km4Paper(), {}}, exam::Resumption{{2}, {CardLook::Current}, 1, 100});
  EXPECT_EQ(s().state(), State::Drawing);
  handInPaper();
  const exam::Resumption resumption{{2, 2}, {CardLook::Answered, CardLook::Current}, 2, 100};
  s().resume(examtest::failure(bank::PaperError::Kind::NotFound, "/gone/data.mdb"), resumption);
  EXPECT_EQ(s().currentQuestion(), 1);
  EXPECT_EQ(s().answer(1), 0);
  s().submit();
  s().resume(bank::DrawResult{examtest::km4Paper(), {}}, resumption);
  EXPECT_EQ(s().state(), State::Reviewing);
  EXPECT_EQ(s().answer(1), 0);
}

// reviewHandedIn rebuilds the review from a paper and the answers given. It draws nothing, shows
// no result box and reports nothing to the observer. The score, label, card looks, answers and the
// review of question 1 must match what submission left.
TEST_F(SessionTest, AHandedInPaperReopensInReviewAsSubmissionLeftIt) {
  const struct {
    const char* what;
    bank::Paper paper;
    std::int32_t right;
  } cases[] = {
      {"km1 pass", examtest::km1Paper(), 90},
      {"km1 fail", examtest::km1Paper(), 89},
      {"km4 pass", examtest::km4Paper(), 45},
      {"km4 nothing right", examtest::km4Paper(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    view = RecordingView();
    open(c.paper);
    answerPaper(c.right);
    std::vector<bank::AnswerCode> given;
    for (std::int32_t n = 1; n <= s().cardCount(); ++n) given.push_back(s().answer(n));
    s().submit();
    const std::int32_t submittedScore = s().score();
    const std::string submittedLabel = view.score;
    std::vector<CardLook> submittedLooks;
    for (std::int32_t n = 1; n <= 100; ++n) submittedLooks.push_back(s().cardLook(n));

    RecordingView reopenedView;
    CountingRequests reopenedRequests;
    exam::Session reopened(reopenedRequests, clock, reopenedView, pages);
    LoggingObserver observer(reopenedView);
    reopened.observe(observer);
    reopened.reviewHandedIn(bank::DrawResult{c.paper, {}}, given);
    EXPECT_EQ(reopened.state(), State::Reviewing);
    EXPECT_EQ(reopenedRequests.asked, 0) << "no paper is drawn";
    EXPECT_TRUE(reopenedView.messages.empty()) << "no result box";
    EXPECT_TRUE(observed(reopenedView.log).empty()) << "already on record";
    EXPECT_EQ(reopened.score(), submittedScore);
    EXPECT_EQ(reopenedView.score, submittedLabel);
    EXPECT_EQ(reopenedView.layout, State::Reviewing);
    EXPECT_FALSE(reopenedView.clockRunning);
    EXPECT_EQ(reopenedView.cardCount, s().cardCount());
    EXPECT_EQ(reopened.currentQuestion(), 1);
    EXPECT_EQ(reopenedView.question.number, 1);
    EXPECT_EQ(reopenedView.review.verdict, view.review.verdict);
    EXPECT_EQ(reopenedView.review.correctAnswer, view.review.correctAnswer);
    for (std::int32_t n = 1; n <= 100; ++n) {
      EXPECT_EQ(reopened.cardLook(n), submittedLooks[static_cast<std::size_t>(n - 1)]) << n;
      EXPECT_EQ(reopened.answer(n), s().answer(n)) << n;
    }
  }
}

TEST_F(SessionTest, AReopenedPaperWithAnswersCutShortCountsTheMissingAsUnanswered) {
  const bank::Paper km4 = examtest::km4Paper();
  std::vector<bank::AnswerCode> given;
  for (const bank::Question& q : km4.questions) given.push_back(q.answer);
  // Only 30 of the 50 answers remain, all of them right, so the score is 30 × 2 = 60. From 31 on
  // the questions count as unanswered and Wrong.
  given.resize(30);
  exam::Session reopened(requests, clock, view, pages);
  reopened.reviewHandedIn(bank::DrawResult{km4, {}}, given);
  EXPECT_EQ(reopened.score(), 60);
  EXPECT_EQ(view.score, "本次得分:60分");
  EXPECT_EQ(reopened.cardLook(30), CardLook::Right);
  EXPECT_EQ(reopened.cardLook(31), CardLook::Wrong);
  EXPECT_EQ(reopened.answer(31), 0);
  reopened.goToCard(31);
  EXPECT_EQ(view.review.verdict, Verdict::Unanswered);
}

// Reopening works only on a session that has not started and only from a good read. A failed read
// leaves the session NotStarted, and a session drawing or answering keeps its state and answers.
TEST_F(SessionTest, AHandedInPaperIsReopenedOnlyBeforeTheStartAndFromAGoodRead) {
  const std::vector<bank::AnswerCode> given(50, 1);
  {
    SCOPED_TRACE("a read that failed");
    exam::Session reopened(requests, clock, view, pages);
    reopened.reviewHandedIn(examtest::failure(bank::PaperError::Kind::NotFound, "/gone/data.mdb"), given);
    EXPECT_EQ(reopened.state(), State::NotStarted);
    EXPECT_TRUE(view.log.empty());
  }
  {
    SCOPED_TRACE("while a paper is drawn");
    start({bank::DrawResult{examtest::km4Paper(), {}}});
    s().reviewHandedIn(bank::DrawResult{examtest::km4Paper(), {}}, given);
    EXPECT_EQ(s().state(), State::Drawing);
    handInPaper();
  }
  {
    SCOPED_TRACE("while answering");
    s().reviewHandedIn(bank::DrawResult{examtest::km4Paper(), {}}, given);
    EXPECT_EQ(s().state(), State::Answering);
    EXPECT_EQ(s().answer(1), 0);
  }
}

}  // namespace
