// Practice on runs of questions made in the test: presentation, answering each type with its
// feedback, judged questions kept for the run, 背题模式, navigation, and the random order.

#include "practice/practice_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exam/spoken_text.h"
#include "paper_values.h"
#include "recording_practice_view.h"

namespace {

using practice::PracticeMode;
using practice::PracticeOptions;
using practice::PracticeSession;
using examtest::RecordingPracticeView;
using Flags = std::array<bool, 4>;
using Practised = RecordingPracticeView::Practised;

// A judgement (key 对), a single choice (key C), a multiple choice (key ACD), a judgement (key 错)
// with an explanation page, each with a picture named for its id.
std::vector<bank::Question> mixedRun() {
  // Ids run from 11 to 14 in run order, so the question at position p has id 10 + p; reachedIds
  // and answers are checked against that.
  std::vector<bank::Question> run = examtest::concat({examtest::questions(bank::Judgement, 11, 1, 1),
                                                      examtest::questions(bank::SingleChoice, 12, 1, 3),
                                                      examtest::questions(bank::MultipleChoice, 13, 1, 134),
                                                      examtest::questions(bank::Judgement, 14, 1, 2)});
  for (bank::Question& q : run) q.picture = "p" + std::to_string(q.id) + ".jpg";
  // Only the fourth question has an explanation page, so explainId is 40 there and 0 everywhere
  // else.
  run[3].explainId = 40;
  return run;
}

class PracticeTest : public testing::Test {
 protected:
  // A new run on a view that has been told nothing yet.
  void open(std::vector<bank::Question> run, PracticeOptions options = {}) {
    // A fresh view drops everything logged by an earlier open in the same test, so the loops over
    // cases can compare whole logs.
    view = RecordingPracticeView();
    session = std::make_unique<PracticeSession>(std::move(run), view, options);
    // The view observes before start, so the report that the opening question was reached ends up
    // in its log.
    session->observe(view);
    session->start();
  }
  PracticeSession& s() { return *session; }

  RecordingPracticeView view;
  std::unique_ptr<PracticeSession> session;
};

// Every input the candidate has.
struct Input {
  const char* what;
  std::function<void(PracticeSession&)> act;
};
// All nine answering inputs, whatever the question's type. Tests apply the whole list to check
// that a question takes only the inputs its type shows.
const Input kAnswerInputs[] = {
    {"radio 1", [](PracticeSession& s) { s.chooseOption(1); }},
    {"radio 2", [](PracticeSession& s) { s.chooseOption(2); }},
    {"radio 3", [](PracticeSession& s) { s.chooseOption(3); }},
    {"box 1", [](PracticeSession& s) { s.toggleOption(1); }},
    {"letter 2", [](PracticeSession& s) { s.pressLetter(2); }},
    {"letter 4", [](PracticeSession& s) { s.pressLetter(4); }},
    {"正确", [](PracticeSession& s) { s.judge(true); }},
    {"错误", [](PracticeSession& s) { s.judge(false); }},
    {"确认答案", [](PracticeSession& s) { s.confirm(); }},
};
// goTo takes a position in the run, counting from 1.
const Input kMoves[] = {
    {"next", [](PracticeSession& s) { s.next(); }},   {"previous", [](PracticeSession& s) { s.previous(); }},
    {"first", [](PracticeSession& s) { s.first(); }}, {"last", [](PracticeSession& s) { s.last(); }},
    {"go to 2", [](PracticeSession& s) { s.goTo(2); }},
};

// Even switching 背题模式 on must show nothing for an empty run. Position 0 and a null current
// question mean that nothing is on show.
TEST_F(PracticeTest, AnEmptyRunShowsNothingAndIgnoresEveryInput) {
  open({});
  for (const Input& input : kAnswerInputs) input.act(s());
  for (const Input& input : kMoves) input.act(s());
  s().setMemorise(true);
  EXPECT_TRUE(view.log.empty()) << testing::PrintToString(view.log);
  EXPECT_EQ(s().current(), nullptr);
  EXPECT_EQ(s().count(), 0);
  EXPECT_EQ(s().position(), 0);
  EXPECT_EQ(s().readAloudText(), "");
  EXPECT_TRUE(view.answers.empty());
}

TEST_F(PracticeTest, TheRunOpensOnItsStartClampedToTheRun) {
  // A start below 1 opens the first question, and a start past the run's end opens the last, here
  // 4.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {3, 3}, {4, 4}, {99, 4}};
  for (const auto& [startAt, shown] : cases) {
    SCOPED_TRACE(startAt);
    open(mixedRun(), {PracticeMode::Chapter, startAt});
    EXPECT_EQ(s().position(), shown);
    EXPECT_EQ(view.screen.position, shown);
    // Opening shows the question, withdraws 确认答案 and then reports the question as reached, in that
    // order.
    EXPECT_EQ(view.log, (std::vector<std::string>{"question " + std::to_string(shown), "confirm off",
                                                   "reached " + std::to_string(shown)}));
    EXPECT_EQ(view.reachedMode, PracticeMode::Chapter);
    EXPECT_EQ(view.reachedIds, std::vector<std::int32_t>{11 + shown - 1});
  }
}

TEST_F(PracticeTest, AQuestionIsPresentedUnderItsPositionInTheRun) {
  open(mixedRun(), {PracticeMode::InOrder, 3});
  const bank::Question q = mixedRun()[2];
  EXPECT_EQ(view.screen.count, 4);
  EXPECT_EQ(view.screen.type, bank::MultipleChoice);
  // The text is prefixed with the position and 、. The same position is passed to questionName and
  // readAloudText.
  EXPECT_EQ(view.screen.text, "3、" + q.title);
  EXPECT_EQ(view.screen.spokenName, exam::questionName(3, q.type, q.title));
  EXPECT_EQ(view.screen.picture, "p13.jpg");
  EXPECT_EQ(view.screen.questionId, 13);
  EXPECT_EQ(view.screen.controls.boxes, (Flags{true, true, true, true}));
  EXPECT_EQ(view.screen.controls.boxCaptions[3], q.items[3]);
  EXPECT_TRUE(view.screen.controls.letters);
  EXPECT_EQ(s().readAloudText(), exam::readAloudText(3, q.type, q.title, q.items));
  EXPECT_EQ(s().current()->id, 13);
}

// How each type is answered, and what the candidate sees of it.
struct Answering {
  const char* what;
  std::int32_t position;
  std::function<void(PracticeSession&)> answer;
  bool right;
  bank::AnswerCode given;
  exam::OptionTicks ticks;
  Flags givenOptions, correctOptions;
  const char* correctText;
};
// For a judgement, 正确 gives code 1 and 错误 gives 2, and radios give the same codes. A multiple
// choice's code lists the ticked letters in ascending order, whatever order they were ticked in:
// ticking 4, 1, 3 gives 134. Ticking 2 twice cancels it, giving 13.
const Answering kAnswering[] = {
    {"正确 on 对", 1, [](PracticeSession& s) { s.judge(true); }, true, 1, {{true, false}, {}}, {true}, {true}, "对"},
    {"错误 on 对", 1, [](PracticeSession& s) { s.judge(false); }, false, 2, {{false, true}, {}}, {false, true}, {true},
     "对"},
    {"radio 2 on 对", 1, [](PracticeSession& s) { s.chooseOption(2); }, false, 2, {{false, true}, {}}, {false, true},
     {true}, "对"},
    {"radio C on C", 2, [](PracticeSession& s) { s.chooseOption(3); }, true, 3, {{false, false, true}, {}},
     {false, false, true}, {false, false, true}, "C"},
    {"letter D on C", 2, [](PracticeSession& s) { s.pressLetter(4); }, false, 4, {{false, false, false, true}, {}},
     {false, false, false, true}, {false, false, true}, "C"},
    {"ACD confirmed on ACD", 3,
     [](PracticeSession& s) {
       s.toggleOption(4);
       s.pressLetter(1);
       s.toggleOption(3);
       s.confirm();
     },
     true, 134, {{}, {true, false, true, true}}, {true, false, true, true}, {true, false, true, true}, "ACD"},
    {"AC confirmed on ACD", 3,
     [](PracticeSession& s) {
       s.toggleOption(3);
       s.toggleOption(2);
       s.toggleOption(1);
       s.toggleOption(2);
       s.confirm();
     },
     false, 13, {{}, {true, false, true, false}}, {true, false, true, false}, {true, false, true, true}, "ACD"},
    {"正确 on 错", 4, [](PracticeSession& s) { s.judge(true); }, false, 1, {{true, false}, {}}, {true}, {false, true},
     "错"},
};

TEST_F(PracticeTest, EachTypeIsJudgedWhenAnsweredAndSaysWhatWasRight) {
  for (const Answering& c : kAnswering) {
    SCOPED_TRACE(c.what);
    open(mixedRun(), {PracticeMode::InOrder, c.position});
    c.answer(s());
    ASSERT_TRUE(view.feedback);
    const practice::PracticeFeedback& f = *view.feedback;
    EXPECT_EQ(f.right, c.right);
    EXPECT_FALSE(f.memorised);
    EXPECT_EQ(f.given, c.given);
    EXPECT_EQ(f.correct, mixedRun()[static_cast<std::size_t>(c.position - 1)].answer);
    EXPECT_EQ(f.givenOptions, c.givenOptions);
    EXPECT_EQ(f.correctOptions, c.correctOptions);
    EXPECT_EQ(f.verdictText, c.right ? "回答正确" : "回答错误");
    EXPECT_EQ(f.correctAnswerText, c.correctText);
    EXPECT_EQ(f.explainId, c.position == 4 ? 40 : 0);
    // advanceSoon is asked for only after a right answer that is not on the last question of the
    // run, which is position 4 here.
    EXPECT_EQ(f.advanceSoon, c.right && c.position < 4);
    EXPECT_EQ(view.ticks, c.ticks);
    EXPECT_EQ(view.answers, (std::vector<Practised>{{10 + c.position, c.right}}));
    EXPECT_EQ(s().answeredCount(), 1);
    EXPECT_EQ(s().rightCount(), c.right ? 1 : 0);
    EXPECT_EQ(s().position(), c.position) << "the session never moves on by itself";
    EXPECT_EQ(view.log.back(), "feedback") << "the feedback comes last, after the ticks";
  }
}

TEST_F(PracticeTest, AJudgedQuestionTakesNoMoreInput) {
  for (const Answering& c : kAnswering) {
    SCOPED_TRACE(c.what);
    open(mixedRun(), {PracticeMode::InOrder, c.position});
    c.answer(s());
    // Any input that reaches the view lengthens the log, so its size is taken before the extra
    // inputs.
    const auto logged = view.log.size();
    for (const Input& input : kAnswerInputs) input.act(s());
    EXPECT_EQ(view.log.size(), logged) << testing::PrintToString(view.log);
    EXPECT_EQ(view.answers.size(), 1u);
    EXPECT_EQ(view.feedback->given, c.given);
  }
}

TEST_F(PracticeTest, GoingBackToAJudgedQuestionShowsItsAnswerAndFeedbackAgain) {
  for (const Answering& c : kAnswering) {
    SCOPED_TRACE(c.what);
    open(mixedRun(), {PracticeMode::InOrder, c.position});
    c.answer(s());
    const practice::PracticeFeedback judged = *view.feedback;
    // The last question has no next, so it is left backwards and returned to forwards.
    c.position < 4 ? s().next() : s().previous();
    c.position < 4 ? s().previous() : s().next();
    EXPECT_EQ(s().position(), c.position);
    EXPECT_EQ(view.ticks, c.ticks);
    ASSERT_TRUE(view.feedback);
    EXPECT_EQ(view.feedback->given, judged.given);
    EXPECT_EQ(view.feedback->verdictText, judged.verdictText);
    EXPECT_EQ(view.feedback->givenOptions, judged.givenOptions);
    EXPECT_FALSE(view.feedback->advanceSoon) << "returning is no reason to move on";
    EXPECT_FALSE(view.confirmOffered);
    EXPECT_EQ(view.answers.size(), 1u) << "nothing judged again";
  }
}

// A judgement takes radios 1 and 2 and 正确/错误. A single choice takes radios and letters. A multiple
// choice takes boxes and letters, and takes 确认答案 only while a box is ticked. Each case below is an
// input outside its question's set.
TEST_F(PracticeTest, InputThatTheTypeDoesNotShowIsIgnored) {
  struct Case {
    std::int32_t position;
    const char* input;
  };
  const Case cases[] = {
      {1, "radio 3"}, {1, "box 1"}, {1, "letter 2"}, {1, "letter 4"}, {1, "确认答案"},
      {2, "box 1"},   {2, "正确"},   {2, "错误"},     {2, "确认答案"}, {3, "radio 1"},
      {3, "radio 2"}, {3, "正确"},   {3, "确认答案"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " " + c.input);
    open(mixedRun(), {PracticeMode::InOrder, c.position});
    const auto logged = view.log.size();
    const auto input = std::find_if(std::begin(kAnswerInputs), std::end(kAnswerInputs),
                                    [&](const Input& i) { return std::string(i.what) == c.input; });
    // This stops a case that names an input missing from the list before the end iterator is
    // dereferenced.
    ASSERT_NE(input, std::end(kAnswerInputs));
    input->act(s());
    EXPECT_EQ(view.log.size(), logged) << testing::PrintToString(view.log);
    EXPECT_EQ(s().answeredCount(), 0);
  }
}

TEST_F(PracticeTest, ConfirmIsOfferedWhileAMultipleChoiceHasABoxTicked) {
  open(mixedRun(), {PracticeMode::InOrder, 3});
  EXPECT_FALSE(view.confirmOffered);
  s().toggleOption(2);
  EXPECT_TRUE(view.confirmOffered);
  EXPECT_EQ(view.ticks.boxes, (Flags{false, true, false, false}));
  EXPECT_FALSE(view.feedback) << "a box alone judges nothing";
  // A letter toggles the same box as a click does, so pressing 2 unticks box 2 and withdraws 确认答案.
  s().pressLetter(2);
  EXPECT_FALSE(view.confirmOffered);
  s().confirm();
  EXPECT_FALSE(view.feedback) << "nothing ticked, nothing to confirm";
  s().pressLetter(4);
  EXPECT_TRUE(view.confirmOffered);
  s().confirm();
  EXPECT_FALSE(view.confirmOffered);
  ASSERT_TRUE(view.feedback);
  EXPECT_EQ(view.feedback->given, 4);
}

TEST_F(PracticeTest, ARightAnswerAsksToMoveOnOnlyWithAutoAdvanceAndNotOnTheLast) {
  struct Case {
    bool autoAdvance;
    std::int32_t position;
    bool right;
    bool advanceSoon;
  };
  const Case cases[] = {
      {true, 1, true, true},   {true, 1, false, false},  {false, 1, true, false},
      {true, 4, true, false},  {true, 3, true, true},    {false, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "auto " << c.autoAdvance << " at " << c.position << " right " << c.right);
    auto run = mixedRun();
    // Giving the fourth question the key 对 makes judge(true) right on the last question, where
    // advanceSoon must still stay false.
    run[3].answer = 1;
    open(run, {PracticeMode::InOrder, c.position, false, c.autoAdvance});
    if (c.position == 3) {
      // Ticking A, C and D answers the key ACD right.
      s().toggleOption(1);
      s().toggleOption(3);
      s().toggleOption(4);
      s().confirm();
    } else {
      s().judge(c.right);
    }
    ASSERT_TRUE(view.feedback);
    EXPECT_EQ(view.feedback->right, c.right);
    EXPECT_EQ(view.feedback->advanceSoon, c.advanceSoon);
  }
}

// The switch takes effect from the next judged answer. Id 11 judged 正确 is right but asks for
// nothing; after the switch is turned on, chooseOption(3) on id 12, whose key is C, asks to move
// on.
TEST_F(PracticeTest, TheAutoAdvanceSwitchCountsFromTheNextAnswer) {
  open(mixedRun());
  s().setAutoAdvance(false);
  EXPECT_FALSE(s().options().autoAdvance);
  s().judge(true);
  EXPECT_FALSE(view.feedback->advanceSoon);
  s().next();
  s().setAutoAdvance(true);
  s().chooseOption(3);
  EXPECT_TRUE(view.feedback->advanceSoon);
}

// In 背题模式 each question arrives with its key shown and nothing given. correctOptions uses boxes
// for a type answered with boxes and radios for the others. The inputs applied at the end of each
// pass must judge nothing.
TEST_F(PracticeTest, MemorisingShowsEveryAnswerAtOnceAndAsksNothing) {
  open(mixedRun(), {PracticeMode::Book, 1, true});
  for (std::int32_t position = 1; position <= 4; ++position) {
    SCOPED_TRACE(position);
    s().goTo(position);
    const bank::Question q = mixedRun()[static_cast<std::size_t>(position - 1)];
    ASSERT_TRUE(view.feedback);
    EXPECT_TRUE(view.feedback->memorised);
    EXPECT_FALSE(view.feedback->right);
    EXPECT_EQ(view.feedback->given, 0);
    EXPECT_EQ(view.feedback->givenOptions, Flags{});
    EXPECT_EQ(view.feedback->correctOptions, (exam::answeredWithBoxes(q.type) ? exam::ticksFor(q.type, q.answer).boxes
                                                                                : exam::ticksFor(q.type, q.answer).radios));
    EXPECT_EQ(view.feedback->verdictText, "");
    EXPECT_EQ(view.feedback->correctAnswerText, position == 3 ? "ACD" : position == 4 ? "错" : position == 1 ? "对" : "C");
    EXPECT_FALSE(view.feedback->advanceSoon);
    EXPECT_EQ(view.ticks, exam::OptionTicks{}) << "nothing was given";
    for (const Input& input : kAnswerInputs) input.act(s());
  }
  EXPECT_TRUE(view.answers.empty());
  EXPECT_EQ(s().answeredCount(), 0);
}

// 背题模式 looks at questions without practising them: the place where practice resumes is not
// moved by them, and leaving it makes the question on show the place.
TEST_F(PracticeTest, MemorisingNeverMovesThePlace) {
  open(mixedRun(), {PracticeMode::InOrder, 2, true});
  s().next();
  s().goTo(1);
  s().last();
  EXPECT_TRUE(view.reachedIds.empty());
  s().setMemorise(false);
  ASSERT_EQ(view.reachedIds.size(), 1u);
  EXPECT_EQ(view.reachedIds.back(), mixedRun().back().id);
  s().setMemorise(true);
  s().previous();
  EXPECT_EQ(view.reachedIds.size(), 1u);
}

TEST_F(PracticeTest, SwitchingMemorisingShowsTheSameQuestionTheNewWay) {
  open(mixedRun(), {PracticeMode::InOrder, 2});
  s().setMemorise(true);
  // Switching shows question 2 again, followed by its feedback; the first three entries come from
  // start.
  EXPECT_EQ(view.log, (std::vector<std::string>{"question 2", "confirm off", "reached 2", "question 2", "feedback",
                                                 "confirm off"}));
  EXPECT_TRUE(view.feedback->memorised);
  s().setMemorise(true);
  EXPECT_EQ(view.log.size(), 6u) << "no change, nothing shown";
  // Leaving 背题模式 on an unjudged question hides the key, so chooseOption(3) then judges it as
  // practice.
  s().setMemorise(false);
  EXPECT_FALSE(view.feedback) << "asked again, without the answer";
  s().chooseOption(3);
  EXPECT_EQ(view.answers, (std::vector<Practised>{{12, true}}));
  s().setMemorise(true);
  EXPECT_FALSE(view.feedback->memorised) << "a judged question keeps the candidate's answer";
  EXPECT_EQ(view.feedback->given, 3);
}

TEST_F(PracticeTest, MovesStayInsideTheRunAndEachChangeIsReached) {
  struct Case {
    std::int32_t from;
    const char* move;
    std::int32_t to;
  };
  // Next on the last question and previous on the first stay put. A move onto the position already
  // on show reports no new reached id.
  const Case cases[] = {
      {1, "next", 2},     {4, "next", 4},     {1, "previous", 1}, {3, "previous", 2}, {3, "first", 1},
      {1, "first", 1},    {2, "last", 4},     {4, "last", 4},     {4, "go to 2", 2},  {2, "go to 2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.move);
    open(mixedRun(), {PracticeMode::Favourites, c.from});
    const auto move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                   [&](const Input& i) { return std::string(i.what) == c.move; });
    move->act(s());
    EXPECT_EQ(s().position(), c.to);
    EXPECT_EQ(view.screen.position, c.to);
    std::vector<std::int32_t> reached{10 + c.from};
    if (c.to != c.from) reached.push_back(10 + c.to);
    EXPECT_EQ(view.reachedIds, reached);
  }
  // Positions outside 1 to 4 are ignored, and nothing is reported.
  for (const std::int32_t outside : {0, -1, 5}) {
    open(mixedRun(), {PracticeMode::InOrder, 3});
    s().goTo(outside);
    EXPECT_EQ(s().position(), 3) << outside;
    EXPECT_EQ(view.reachedIds.size(), 1u);
  }
}

// The tick on A is never confirmed, so after leaving and coming back no ticks are shown, and 确认答案
// has nothing to judge.
TEST_F(PracticeTest, AnUnconfirmedTickIsDroppedWhenTheQuestionIsLeft) {
  open(mixedRun(), {PracticeMode::InOrder, 3});
  s().toggleOption(1);
  s().next();
  s().previous();
  EXPECT_EQ(view.ticks, exam::OptionTicks{});
  EXPECT_FALSE(view.confirmOffered);
  s().confirm();
  EXPECT_FALSE(view.feedback);
  EXPECT_EQ(s().answeredCount(), 0);
}

// Id 11 judged 错误 against 对 is wrong, and id 12 given C is right. Id 13 is skipped unanswered, and
// id 14 judged 错误 matches its key 错. That makes three answers, two of them right.
TEST_F(PracticeTest, TheTalliesCountTheRunsJudgedAnswers) {
  open(mixedRun());
  s().judge(false);
  s().next();
  s().chooseOption(3);
  s().next();
  s().next();
  s().judge(false);
  EXPECT_EQ(s().answeredCount(), 3);
  EXPECT_EQ(s().rightCount(), 2);
  EXPECT_EQ(view.answers, (std::vector<Practised>{{11, false}, {12, true}, {14, true}}));
}

std::vector<std::int32_t> idsOf(const std::vector<bank::Question>& questions) {
  std::vector<std::int32_t> ids;
  for (const bank::Question& q : questions) ids.push_back(q.id);
  return ids;
}

// For each seed the order repeats, differs from the input and from the next seed's order, and
// holds the same fifty ids. For the largest seed, seed + 1 wraps to 0, as unsigned arithmetic
// does.
TEST(Shuffled, ASeedGivesOneOrderOfTheSameQuestions) {
  const auto questions = examtest::questions(bank::SingleChoice, 1, 50);
  for (const std::uint64_t seed : {0ULL, 1ULL, 42ULL, 0xffffffffffffffffULL}) {
    SCOPED_TRACE(seed);
    const auto order = idsOf(practice::shuffled(questions, seed));
    EXPECT_EQ(order, idsOf(practice::shuffled(questions, seed)));
    EXPECT_NE(order, idsOf(questions));
    EXPECT_NE(order, idsOf(practice::shuffled(questions, seed + 1)));
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, idsOf(questions));
  }
  // An empty list shuffles to an empty list, and a single question stays on its own.
  EXPECT_TRUE(practice::shuffled({}, 3).empty());
  EXPECT_EQ(idsOf(practice::shuffled(examtest::questions(0, 9, 1), 3)), std::vector<std::int32_t>{9});
}

// Over many seeds every question lands in every place about as often: a shuffle that never
// leaves a question where it was, or favours the ends, fails.
TEST(Shuffled, EveryPlaceIsAsLikelyForEveryQuestion) {
  // With 5 questions and 10000 seeds, each cell expects 2000 landings, give or take 200. The seeds
  // are spread out by multiplying by 7919.
  constexpr int kSize = 5;
  constexpr int kSeeds = 10000;
  const auto questions = examtest::questions(bank::Judgement, 0, kSize);
  std::array<std::array<int, kSize>, kSize> landed{};
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    const auto order = practice::shuffled(questions, seed * 7919);
    // Ids run from 0 to 4, so an id indexes landed directly.
    for (std::size_t place = 0; place < kSize; ++place) ++landed[static_cast<std::size_t>(order[place].id)][place];
  }
  for (std::size_t id = 0; id < kSize; ++id) {
    for (std::size_t place = 0; place < kSize; ++place) {
      EXPECT_NEAR(landed[id][place], kSeeds / kSize, kSeeds / kSize / 10) << "question " << id << " place " << place;
    }
  }
}

}  // namespace
