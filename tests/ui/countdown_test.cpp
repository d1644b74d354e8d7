// The countdown: the text of the remaining time, exact whole seconds on both sides of zero, and
// the label 标签时间 driven by the timer's ticks and a clock the test sets.

#include <gtest/gtest.h>

#include "bank/ole_date.h"
#include "exam_session_fixture.h"
#include "ui/countdown_text.h"

namespace {

using uitest::ExamSessionTest;

class CountdownTest : public ExamSessionTest {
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
    build(c.ksmode, std::string(c.ksmode) == "km1" ? km1Varied() : km4Varied());
    clock.time = drawn;
    open();
    EXPECT_EQ(timeText(), "");
    const ui::ControlRef timer = named("时钟1");
    EXPECT_TRUE(form().timerActive(timer));
    EXPECT_EQ(form().period(timer), 1000);
    after(1);
    tick();
    EXPECT_EQ(timeText(), c.firstTick);
    after(std::string(c.ksmode) == "km1" ? 45 * 60 : 30 * 60);
    tick();
    EXPECT_EQ(timeText(), c.atLimit);
  }
}

TEST_F(CountdownTest, TheTimersOwnTicksRewriteTheLabel) {
  build("km4", km4Varied());
  clock.time = drawn;
  open();
  after(30 * 60 - 605);
  QTimer* timer = form().timer(named("时钟1"));
  ASSERT_NE(timer, nullptr);
  // One real period, waited for with a bound; no sleeping beyond it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return timeText() == "10:5"; }, 5000));
}

TEST_F(CountdownTest, AfterTheTimeHasRunOutTheLabelGoesNegativeAndTheExamGoesOn) {
  build("km1", km1Varied());
  clock.time = drawn;
  open();
  const std::int64_t limit = 45 * 60;
  for (const Shown& s : kTable) {
    after(limit - s.seconds);
    tick();
    EXPECT_EQ(timeText(), s.text);
  }
  EXPECT_EQ(exam().examState, exam::Answering);
  EXPECT_TRUE(shown("交卷"));
  click(radio(1));
  EXPECT_EQ(exam().answers[1], 1);
  click("交卷");
  EXPECT_EQ(exam().examState, exam::Reviewing);
  EXPECT_EQ(desktop.boxes.size(), 1u);
}

TEST_F(CountdownTest, SettingTheComputersClockForwardOrBackJumpsAtTheNextTick) {
  build("km4", km4Varied());
  clock.time = drawn;
  open();
  after(60);
  tick();
  EXPECT_EQ(timeText(), "29:0");
  // Forward by ten minutes and a second.
  after(60 + 601);
  EXPECT_EQ(timeText(), "29:0");
  tick();
  EXPECT_EQ(timeText(), "18:59");
  // Back by an hour: more time left than the limit.
  after(60 + 601 - 3600);
  tick();
  EXPECT_EQ(timeText(), "78:59");
  // Forward across the end, into the second minute over.
  after(30 * 60 + 61);
  tick();
  EXPECT_EQ(timeText(), "-1:-1");
}

TEST_F(CountdownTest, SubmissionStopsTheClockAndANewPaperCountsAgainFromItsLimit) {
  build("km1", km1Varied());
  clock.time = drawn;
  open();
  const ui::ControlRef timer = named("时钟1");
  after(125);
  tick();
  EXPECT_EQ(timeText(), "42:55");
  click("交卷");
  EXPECT_FALSE(form().timerActive(timer));
  EXPECT_EQ(form().period(timer), 0);
  after(400);
  EXPECT_EQ(timeText(), "42:55");

  drawn = bank::addSeconds(drawn, 3 * 3600);
  clock.time = drawn;
  click("重新出卷");
  EXPECT_TRUE(form().timerActive(timer));
  EXPECT_EQ(form().period(timer), 1000);
  EXPECT_EQ(exam().examEndTime, bank::addSeconds(drawn, 45 * 60));
  // The label keeps the last text until the next tick.
  EXPECT_EQ(timeText(), "42:55");
  after(1);
  tick();
  EXPECT_EQ(timeText(), "44:59");
}

// With no subject the end time stays at day 0 until a new paper: the label then shows the whole
// minutes since 30 December 1899, counted from the clock.
TEST_F(CountdownTest, WithoutAPaperTheCountRunsFromDayZero) {
  build("km9", km4Varied());
  clock.time = 46000.5;
  open();
  EXPECT_EQ(exam().examEndTime, 0.0);
  tick();
  EXPECT_EQ(timeText(), "-66240720:0");
  clock.time = bank::addSeconds(46000.5, 59);
  tick();
  EXPECT_EQ(timeText(), "-66240720:-59");
}

}  // namespace
