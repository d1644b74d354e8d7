// The program's two windows on the km4 sample bank as the build lays it out, read through the
// real import helper, with a real records store: practice opens on the bank, 模拟考试 opens the
// exam on it, and the exam's review offers 错题练习 on its paper and a star found in 收藏.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <memory>
#include <optional>

#include "app/exam_run.h"
#include "app/program_windows.h"
#include "bank/bank_source.h"
#include "drawn_paper.h"
#include "exam/clock.h"
#include "practice/practice_runs.h"
#include "practice/record_keys.h"
#include "recording_desktop.h"
#include "recording_speech.h"
#include "records/file_size_limit.h"
#include "records/store.h"
#include "sqlite/connection.h"
#include "ui/exam_records_page.h"
#include "ui/owner_drawn_button.h"
#include "ui/practice_page.h"
#include "ui/practice_window.h"
#include "window_controls.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSampleBank = fs::path(SAMPLE_BANK_DIR) / "km4";

// The questions of km4's three types in the sample's source table, whose rows hold no quoted
// field: the type is the second field.
int sampleQuestionCount() {
  std::ifstream table(fs::path(SAMPLE_SOURCE_DIR) / "km4" / "shiti.csv");
  std::string line;
  std::getline(table, line);
  int count = 0;
  while (std::getline(table, line)) {
    const auto comma = line.find(',');
    const std::string type = line.substr(comma + 1, line.find(',', comma + 1) - comma - 1);
    count += type == "0" || type == "1" || type == "2";
  }
  return count;
}

class ProgramWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<records::Store>(recordsDir.filePath(QStringLiteral("records.sqlite")).toStdString());
    windows = std::make_unique<app::ProgramWindows>(
        app::ExamRunParts{source, kSampleBank.string(), "", desktop, clock, speech, store.get(), {}});
    failOnModalBoxes();
  }

  // No box of these tests waits for the candidate: a modal box would wait inside the test's next
  // wait until the test's time limit. One that opens fails the test with its text and is closed,
  // so that the test goes on and ends with what went wrong.
  void failOnModalBoxes() {
    boxWatch.callOnTimeout([] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      const auto* message = qobject_cast<QMessageBox*>(box);
      ADD_FAILURE() << "a modal box opened: " << (message ? message->text() : box->windowTitle()).toStdString();
      box->reject();
    });
    boxWatch.start(100);
  }

  // Opens the exam from the practice window and hands the paper in, with only question 1
  // answered (option A) when asked.
  ui::ExamWindow& handInAnExam(bool answerFirst = false) {
    ui::PracticeWindow& practice = windows->openPractice();
    uitest::control<QPushButton>(practice, QStringLiteral("mockExam"))->click();
    EXPECT_NE(windows->exam(), nullptr);
    ui::ExamWindow& exam = windows->exam()->window();
    EXPECT_TRUE(uitest::waitForPaper(exam));
    // While the paper is answered nothing of practice shows.
    for (const char* name : {"practiseMistakes", "star"}) {
      EXPECT_TRUE(uitest::control<QPushButton>(exam, QString::fromLatin1(name))->isHidden()) << name;
    }
    QTest::keyClick(&exam, Qt::Key_S);
    EXPECT_TRUE(store->favourites(practice::bankName(exam.session().paper().settings)).empty());
    if (answerFirst) uitest::control<QRadioButton>(exam, uitest::numbered("optionRadio", 1))->click();
    uitest::control<QPushButton>(exam, QStringLiteral("submit"))->click();
    EXPECT_EQ(exam.session().state(), exam::State::Reviewing);
    return exam;
  }

  QTemporaryDir recordsDir;
  std::unique_ptr<records::Store> store;
  bank::BankSource source;
  uitest::RecordingDesktop desktop;
  uitest::RecordingSpeech speech;
  exam::SystemClock clock;
  // Read ahead as the program does with --practice; it outlives the windows.
  std::optional<practice::PracticeBankReading> reading;
  std::unique_ptr<app::ProgramWindows> windows;
  QTimer boxWatch;
};

TEST_F(ProgramWindowsTest, PracticeOpensOnEveryQuestionOfTheSubject) {
  ui::PracticeWindow& practice = windows->openPractice();
  EXPECT_TRUE(practice.isVisible());
  EXPECT_TRUE(desktop.boxes.empty());
  // The km4 sample's questions of all three types, as the start page counts them.
  const auto& figures = practice.overview().all;
  EXPECT_EQ(figures.count, sampleQuestionCount());
  EXPECT_EQ(figures.practised, 0);
  EXPECT_EQ(&windows->openPractice(), &practice) << "one practice window";
}

// Read ahead on the bank's own folder, or on another one (so that the window reads its own).
TEST_F(ProgramWindowsTest, PracticeOpensWhileTheBankIsReadAndShowsItOnceRead) {
  for (const fs::path& readAhead : {kSampleBank, fs::path(SAMPLE_BANK_DIR) / "km1"}) {
    SCOPED_TRACE(readAhead.string());
    windows.reset();
    reading.emplace(source, readAhead.string(), "");
    windows = std::make_unique<app::ProgramWindows>(
        app::ExamRunParts{source, kSampleBank.string(), "", desktop, clock, speech, store.get(), {}});
    ui::PracticeWindow& practice = windows->openPractice(*reading);
    // Shown before any question is in: it says it reads, and offers nothing to practise.
    EXPECT_TRUE(practice.isVisible());
    EXPECT_TRUE(practice.reading());
    EXPECT_EQ(practice.overview().all.count, 0);
    const auto* modes = uitest::control<QListWidget>(practice, QStringLiteral("modes"));
    EXPECT_FALSE(modes->isEnabled());
    EXPECT_FALSE(uitest::control<QPushButton>(practice, QStringLiteral("mockExam"))->isEnabled());
    EXPECT_TRUE(uitest::control<QLabel>(practice, QStringLiteral("practiceReading"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!practice.reading(), 30000);
    EXPECT_EQ(practice.overview().all.count, sampleQuestionCount());
    EXPECT_TRUE(modes->isEnabled());
    EXPECT_TRUE(practice.windowTitle().startsWith(QString::fromUtf8("练习 — ")));
    EXPECT_TRUE(desktop.boxes.empty());
  }
}

TEST_F(ProgramWindowsTest, 模拟考试FollowsTheOfficialRulesBox) {
  for (const bool official : {true, false}) {
    SCOPED_TRACE(official);
    ui::PracticeWindow& practice = windows->openPractice();
    uitest::control<QCheckBox>(practice, QStringLiteral("officialRules"))->setChecked(official);
    uitest::control<QPushButton>(practice, QStringLiteral("mockExam"))->click();
    ASSERT_NE(windows->exam(), nullptr);
    ui::ExamWindow& exam = windows->exam()->window();
    ASSERT_TRUE(uitest::waitForPaper(exam));
    EXPECT_EQ(exam.session().rules(), official ? exam::ExamRules::Official : exam::ExamRules::Mock);
    EXPECT_EQ(exam.windowTitle().endsWith(QString::fromUtf8("（正式考试规则）")), official);
    EXPECT_TRUE(exam.close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows->exam() == nullptr; }, 5000));
  }
}

TEST_F(ProgramWindowsTest, TheReviewOffersMistakesPracticeOnItsPaper) {
  ui::ExamWindow& exam = handInAnExam();
  auto* mistakes = uitest::control<QPushButton>(exam, QStringLiteral("practiseMistakes"));
  ASSERT_TRUE(mistakes->isVisible());
  mistakes->click();
  const practice::PracticeSession* run = windows->practice()->questionPage().session();
  ASSERT_NE(run, nullptr);
  // Nothing was answered: every question of the paper is there, in paper order.
  ASSERT_EQ(run->count(), exam.session().paperSize());
  EXPECT_EQ(run->current()->id, exam.session().paper().questions.front().id);
  EXPECT_EQ(run->options().mode, practice::PracticeMode::PaperMistakes);
}

TEST_F(ProgramWindowsTest, AStarInTheReviewIsFoundIn收藏) {
  ui::ExamWindow& exam = handInAnExam();
  uitest::control<ui::OwnerDrawnButton>(exam, uitest::numbered("card", 3))->click();
  auto* star = uitest::control<QPushButton>(exam, QStringLiteral("star"));
  ASSERT_TRUE(star->isVisible());
  EXPECT_EQ(star->text().toStdString(), "☆ 收藏");
  QTest::keyClick(&exam, Qt::Key_S);
  EXPECT_EQ(star->text().toStdString(), "★ 已收藏");
  const bank::Question& starred = exam.session().paper().questions.at(2);
  windows->practice()->choose(ui::PracticeWindow::Entry::Favourites);
  const practice::PracticeSession* run = windows->practice()->questionPage().session();
  ASSERT_EQ(run->count(), 1);
  EXPECT_EQ(run->current()->id, starred.id);
  EXPECT_EQ(store->favourites(practice::bankName(exam.session().paper().settings)),
            (std::vector<records::PaperQuestion>{practice::recordKey(starred)}));
}

TEST_F(ProgramWindowsTest, AClosedExamWindowEndsItsRunAndTheNextIsNew) {
  ui::ExamWindow& first = handInAnExam();
  EXPECT_TRUE(first.close());
  EXPECT_TRUE(QTest::qWaitFor([&] { return windows->exam() == nullptr; }, 5000));
  windows->practice()->findChild<QPushButton*>(QStringLiteral("mockExam"))->click();
  ASSERT_NE(windows->exam(), nullptr);
  ASSERT_TRUE(uitest::waitForPaper(windows->exam()->window()));
  EXPECT_EQ(windows->exam()->window().session().state(), exam::State::Answering);
}

// 模拟考试 means a new paper: one handed in is on record and gives way to it, while one being
// answered is only raised, its answers kept.
TEST_F(ProgramWindowsTest, 模拟考试WhileAHandedInPaperIsOnShowStartsANewPaper) {
  handInAnExam();
  ui::PracticeWindow& practice = *windows->practice();
  const std::int64_t handedIn = store->exams(practice::bankName(windows->exam()->window().session().paper().settings)).size();
  uitest::control<QPushButton>(practice, QStringLiteral("mockExam"))->click();
  ASSERT_NE(windows->exam(), nullptr);
  ui::ExamWindow& second = windows->exam()->window();
  ASSERT_TRUE(uitest::waitForPaper(second));
  EXPECT_EQ(second.session().state(), exam::State::Answering);
  EXPECT_TRUE(second.isVisible());
  const records::BankName name = practice::bankName(second.session().paper().settings);
  EXPECT_EQ(static_cast<std::int64_t>(store->exams(name).size()), handedIn) << "nothing more on record";

  uitest::control<QRadioButton>(second, uitest::numbered("optionRadio", 1))->click();
  uitest::control<QPushButton>(practice, QStringLiteral("mockExam"))->click();
  EXPECT_EQ(&windows->exam()->window(), &second);
  EXPECT_EQ(second.session().state(), exam::State::Answering);
  EXPECT_EQ(second.session().answer(1), 1) << "the paper being answered is kept";
}

// Each paper handed in shows at once in the practice window beside it: the list, the start
// page's recent scores and the exam records on show, with no need to leave and come back.
TEST_F(ProgramWindowsTest, AHandedInPaperShowsAtOnceInThePracticeWindow) {
  ui::PracticeWindow& practice = windows->openPractice();
  const auto* modes = uitest::control<QListWidget>(practice, QStringLiteral("modes"));
  const auto* scores = uitest::control<QLabel>(practice, QStringLiteral("recentScores"));
  EXPECT_EQ(modes->item(static_cast<int>(practice::Entry::ExamRecords))->text().toStdString(), "考试记录　0 次");
  practice.choose(ui::PracticeWindow::Entry::ExamRecords);
  auto* page = practice.findChild<ui::ExamRecordsPage*>();
  ASSERT_NE(page, nullptr);
  for (int handedIn = 1; handedIn <= 2; ++handedIn) {
    const ui::ExamWindow& exam = handInAnExam();
    const std::string score = std::to_string(exam.session().score());
    EXPECT_EQ(modes->item(static_cast<int>(practice::Entry::ExamRecords))->text().toStdString(), "考试记录　" + std::to_string(handedIn) + " 次");
    // The scores come with the pass probability, which is worked out beside the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scores->text().endsWith(QString::fromStdString(score + " 分")); }, 10000))
        << scores->text().toStdString();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->findChild<QTableWidget*>()->rowCount(), handedIn);
  }
}

TEST_F(ProgramWindowsTest, AnExamHandedInIsIn考试记录AndOpensInReviewAgain) {
  ui::ExamWindow& first = handInAnExam(true);
  const std::vector<bank::Question> paper = first.session().paper().questions;
  const records::BankName name = practice::bankName(first.session().paper().settings);
  ui::PracticeWindow& practice = *windows->practice();
  practice.choose(ui::PracticeWindow::Entry::ExamRecords);
  auto* page = practice.findChild<ui::ExamRecordsPage*>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  ASSERT_EQ(page->findChild<QTableWidget*>()->rowCount(), 1);
  const std::int64_t id = store->exams(name).back().id;
  desktop.boxes.clear();
  emit page->reviewAsked(id);
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_EQ(desktop.boxes.back().text, "考试窗口还开着。请先关闭它，再查看以前的试卷。");
  EXPECT_EQ(&windows->exam()->window(), &first) << "the paper on show is kept";
  EXPECT_TRUE(first.close());
  ASSERT_TRUE(QTest::qWaitFor([&] { return windows->exam() == nullptr; }, 5000));
  emit page->reviewAsked(id);
  ASSERT_NE(windows->exam(), nullptr);
  ui::ExamWindow& reopened = windows->exam()->window();
  const exam::Session& again = reopened.session();
  EXPECT_EQ(again.state(), exam::State::Reviewing);
  ASSERT_EQ(again.paper().questions.size(), paper.size());
  EXPECT_EQ(again.paper().questions.front().id, paper.front().id);
  // Question 1 shows the answer given, and can be starred, from the first.
  EXPECT_EQ(again.currentQuestion(), 1);
  EXPECT_TRUE(uitest::control<QRadioButton>(reopened, uitest::numbered("optionRadio", 1))->isChecked());
  auto* star = uitest::control<QPushButton>(reopened, QStringLiteral("star"));
  EXPECT_TRUE(star->isVisible());
  EXPECT_EQ(star->text().toStdString(), "☆ 收藏");
}

// After 交卷 the review opens on question 1 with the star of question 1, not of the question that
// was on show when the paper was handed in.
TEST_F(ProgramWindowsTest, TheReviewsStarIsThatOfTheQuestionOnShow) {
  ui::PracticeWindow& practice = windows->openPractice();
  uitest::control<QPushButton>(practice, QStringLiteral("mockExam"))->click();
  ui::ExamWindow& exam = windows->exam()->window();
  ASSERT_TRUE(uitest::waitForPaper(exam));
  const records::BankName name = practice::bankName(exam.session().paper().settings);
  store->setFavourite(name, practice::recordKey(exam.session().paper().questions.at(4)), true, practice::unixNow());
  uitest::control<ui::OwnerDrawnButton>(exam, uitest::numbered("card", 5))->click();
  uitest::control<QPushButton>(exam, QStringLiteral("submit"))->click();
  ASSERT_EQ(exam.session().currentQuestion(), 1);
  auto* star = uitest::control<QPushButton>(exam, QStringLiteral("star"));
  EXPECT_TRUE(star->isVisible());
  EXPECT_EQ(star->text().toStdString(), "☆ 收藏");
  uitest::control<ui::OwnerDrawnButton>(exam, uitest::numbered("card", 5))->click();
  EXPECT_EQ(star->text().toStdString(), "★ 已收藏");
}

// A write in the middle of the run that fails (here at a file-size limit of 0, which the program
// lets fail instead of dying): the candidate is told at once and once, over the window, and the
// practice window's status line says that practice is no longer kept.
TEST_F(ProgramWindowsTest, RecordsThatStopInTheRunAreToldOnceAtOnceAndTheStatusLineFollows) {
  ui::PracticeWindow& practice = windows->openPractice();
  QApplication::processEvents();
  const auto* status = uitest::control<QLabel>(practice, QStringLiteral("practiceStatus"));
  EXPECT_TRUE(status->text().contains(QString::fromUtf8("练习记录保存在本机"))) << status->text().toStdString();
  ASSERT_TRUE(desktop.boxes.empty());

  records::letWritesFailAtTheFileSizeLimit();
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const rlimit none{0, before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  store->setSetting(records::Setting::AutoAdvance, 0);
  store->setSetting(records::Setting::Memorise, 1);
  setrlimit(RLIMIT_FSIZE, &before);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.boxes.empty(); }, 5000)) << "told at once";
  EXPECT_NE(desktop.boxes.front().text.find("磁盘空间可能已满"), std::string::npos) << desktop.boxes.front().text;
  EXPECT_TRUE(status->text().contains(QString::fromUtf8("不保存练习记录"))) << status->text().toStdString();
  handInAnExam();
  QApplication::processEvents();
  const auto aboutRecords = std::count_if(desktop.boxes.begin(), desktop.boxes.end(),
                                          [](const auto& box) { return box.text.find("考试记录文件") != std::string::npos; });
  EXPECT_EQ(aboutRecords, 1) << "told once, not again at the hand-in";
}

// A page of the store damaged beneath the running program (another program wrote to the file and
// the page was then zeroed), found when 考试记录 reads it: the damaged file is moved aside, the
// candidate is told so at once, and the window's figures are those of the new store.
TEST_F(ProgramWindowsTest, AStoreDamagedInTheRunIsToldAtOnceAndThePracticeFiguresFollow) {
  ui::ExamWindow& exam = handInAnExam();
  EXPECT_TRUE(exam.close());
  ui::PracticeWindow& practice = *windows->practice();
  practice.showStart();
  EXPECT_EQ(practice.overview().examCount, 1);
  const fs::path file = store->file();
  std::size_t rootPage = 0;
  {
    sqlite::Connection db(file, sqlite::Connection::Access::ReadWrite, records::Store::kBusyMilliseconds);
    db.exec("INSERT OR REPLACE INTO settings VALUES('another program', 1); PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite::Query root(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'exam_questions'");
    ASSERT_TRUE(root.step());
    rootPage = static_cast<std::size_t>(root.integer(0) - 1);
  }
  {
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(rootPage * 4096));
    const std::string zeros(4096, '\0');
    bytes.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  }
  desktop.boxes.clear();
  practice.choose(ui::PracticeWindow::Entry::ExamRecords);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.boxes.empty(); }, 5000)) << "told at once";
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_NE(desktop.boxes.front().text.find("已改名保留为"), std::string::npos) << desktop.boxes.front().text;
  EXPECT_EQ(practice.overview().examCount, 0) << "the figures are the new store's";
  const auto* status = uitest::control<QLabel>(practice, QStringLiteral("practiceStatus"));
  EXPECT_TRUE(status->text().contains(QString::fromUtf8("练习记录保存在本机"))) << status->text().toStdString();
}

}  // namespace
