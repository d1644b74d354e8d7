// The countdown: the text of the remaining time, exact whole seconds on both sides of zero, and
// the label 标签时间 driven by the timer's ticks and a clock the test sets.

#include <gtest/gtest.h>

#include "bank/ole_date.h"
#include "exam_window_fixture.h"

namespace {

using uitest::ExamWindowTest;

class CountdownTest : public ExamWindowTest {
 protected:
  // Sets the clock the given whole seconds after the paper was drawn.
  void after(std::int64_t seconds) { clock.time = bank::addSeconds(drawn, seconds); }

  double drawn = 46000.5;
};

TEST_F(CountdownTest, TheLabelIsBlankUntilTheFirstTickThenCountsFromTheLimit) {
  struct Case {
    const char* ksmode;
    const char* firstTick;
    const char* atLimit;
  };
  for (const Case& c : {Case{"km1", "44:59", "0:0"}, Case{"km4", "29:59", "0:0"}}) {
    SCOPED_TRACE(c.ksmode);
    
    clock.time = drawn;
    open(std::string(c.ksmode) == "km1" ? examtest::km1Paper() : examtest::km4Paper());
    EXPECT_EQ(text(label("time")), "");
    EXPECT_TRUE(examClock()->isActive());
    EXPECT_EQ(examClock()->interval(), 1000);
    after(1);
    tick();
    EXPECT_EQ(text(label("time")), c.firstTick);
    after(std::string(c.ksmode) == "km1" ? 45 * 60 : 30 * 60);
    tick();
    EXPECT_EQ(text(label("time")), c.atLimit);
  }
}

TEST_F(CountdownTest, TheTimersOwnTicksRewriteTheLabel) {
  clock.time = drawn;
  open(examtest::km4Paper());
  after(30 * 60 - 605);
  // One real period, waited for with a bound; no sleeping beyond it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return text(label("time")) == "10:5"; }, 5000));
}

TEST_F(CountdownTest, AfterTheTimeHasRunOutTheLabelGoesNegativeAndTheExamGoesOn) {
  clock.time = drawn;
  open(examtest::km1Paper());
  const std::int64_t limit = 45 * 60;
  const struct {
    std::int64_t seconds;
    const char* text;
  } table[] = {{605, "10:5"}, {0, "0:0"}, {-1, "0:-1"}, {-59, "0:-59"}, {-60, "-1:0"},
               {-61, "-1:-1"}, {-3600, "-60:0"}};
  for (const auto& s : table) {
    after(limit - s.seconds);
    tick();
    EXPECT_EQ(text(label("time")), s.text);
  }
  EXPECT_EQ(session().state(), exam::State::Answering);
  EXPECT_TRUE(shown(button("submit")));
  click(radio(1));
  EXPECT_EQ(session().answer(1), 1);
  click(button("submit"));
  EXPECT_EQ(session().state(), exam::State::Reviewing);
  EXPECT_EQ(desktop.boxes.size(), 1u);
}

TEST_F(CountdownTest, SettingTheComputersClockForwardOrBackJumpsAtTheNextTick) {
  clock.time = drawn;
  open(examtest::km4Paper());
  after(60);
  tick();
  EXPECT_EQ(text(label("time")), "29:0");
  // Forward by ten minutes and a second.
  after(60 + 601);
  EXPECT_EQ(text(label("time")), "29:0");
  tick();
  EXPECT_EQ(text(label("time")), "18:59");
  // Back by an hour: more time left than the limit.
  after(60 + 601 - 3600);
  tick();
  EXPECT_EQ(text(label("time")), "78:59");
  // Forward across the end, into the second minute over.
  after(30 * 60 + 61);
  tick();
  EXPECT_EQ(text(label("time")), "-1:-1");
}

TEST_F(CountdownTest, SubmissionStopsTheClockAndANewPaperCountsAgainFromItsLimit) {
  clock.time = drawn;
  open(examtest::km1Paper());
  after(125);
  tick();
  EXPECT_EQ(text(label("time")), "42:55");
  click(button("submit"));
  EXPECT_FALSE(examClock()->isActive());
  after(400);
  EXPECT_EQ(text(label("time")), "42:55");

  drawn = bank::addSeconds(drawn, 3 * 3600);
  clock.time = drawn;
  click(button("newPaper"));
  EXPECT_TRUE(examClock()->isActive());
  EXPECT_EQ(examClock()->interval(), 1000);
  // The label keeps the last text until the next tick.
  EXPECT_EQ(text(label("time")), "42:55");
  after(1);
  tick();
  EXPECT_EQ(text(label("time")), "44:59");
}

// Without a paper no end time was ever set: the label stays empty.
TEST_F(CountdownTest, WithoutAPaperTheLabelStaysEmpty) {
  clock.time = 46000.5;
  open(examtest::paper("km9", examtest::questions(0, 1, 50)));
  tick();
  EXPECT_EQ(text(label("time")), "");
  clock.time = bank::addSeconds(46000.5, 59);
  tick();
  EXPECT_EQ(text(label("time")), "");
}

}  // namespace
