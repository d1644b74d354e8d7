// The countdown: the text of the remaining time, exact whole seconds on both sides of zero, and
// the label 标签时间 driven by the timer's ticks and a clock the test sets.

#include <gtest/gtest.h>

#include "bank/ole_date.h"
#include "exam_session_fixture.h"
#include "ui/countdown_text.h"

namespace {

using uitest::ExamSessionTest;

struct Shown {
  std::int64_t seconds;
  const char* text;
};

constexpr Shown kTable[] = {
    {2700, "45:0"}, {2699, "44:59"}, {605, "10:5"},  {59, "0:59"},    {1, "0:1"},
    {0, "0:0"},     {-1, "0:-1"},    {-59, "0:-59"}, {-60, "-1:0"},   {-61, "-1:-1"},
    {-119, "-1:-59"}, {-120, "-2:0"}, {-3600, "-60:0"}, {-3661, "-61:-1"},
};

TEST(CountdownText, MinutesAndSecondsTruncatedTowardZeroWithoutPadding) {
  for (const Shown& s : kTable) EXPECT_EQ(ui::countdownText(s.seconds), s.text) << s.seconds;
}

// Day counts are doubles: end - now rarely lands on a whole number of seconds. Every second
// from two minutes before to two minutes after the end must come out exact, from clock times
// spread over a day and over the years, whatever way the end time was made.
TEST(SecondsLeft, ExactWholeSecondsAroundZeroAndMinusSixty) {
  const double days[] = {1.0, 36526.0, 45999.999988425926, 46000.5, 46000.123456790125,
                         47483.99998842592, 2958465.0};
  for (const double day : days) {
    for (std::int64_t offset = 0; offset < 3 * 86400; offset += 7919) {
      const double now = bank::addSeconds(day, offset);
      for (std::int64_t s = -125; s <= 125; ++s) {
        const double end = bank::addSeconds(now, s);
        ASSERT_EQ(ui::secondsLeft(end, now), s) << "day " << day << " offset " << offset;
        const double endBySum = now + static_cast<double>(s) / 86400.0;
        ASSERT_EQ(ui::secondsLeft(endBySum, now), s) << "day " << day << " offset " << offset;
      }
    }
  }
}

TEST(SecondsLeft, ReadsTheTableFromEndAndClockTimes) {
  const double now = 46000.5 + 37.0 / 86400;
  for (const Shown& s : kTable) {
    EXPECT_EQ(ui::countdownText(ui::secondsLeft(bank::addSeconds(now, s.seconds), now)), s.text);
  }
}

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
