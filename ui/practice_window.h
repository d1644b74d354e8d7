#pragma once
// The practice window 练习: the modes down the left (顺序练习, 随机练习, 章节练习, 专项练习,
// 智能练习, 错题本, 收藏, 考试记录) with their figures, then 模拟考试 and whether it keeps the official rules; on the
// right the start page, a mode's questions (ui/practice_page.h) or the exam records. Laid out
// with Qt layouts and resizable. The window is a view of the practice controller
// (practice/practice_controller.h), which decides what each choice runs and keeps it.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "practice/practice_controller.h"
#include "practice/run_summary.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace ui {

class Desktop;
class ExamRecordsPage;
class KnowledgeFeed;
class PracticePage;
class PracticeStartPage;
class Speech;

class PracticeWindow final : public QWidget, private practice::PracticeFront {
  Q_OBJECT

 public:
  // The size the window opens at.
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 660;

  // The modes in the order of the list on the left.
  using Entry = practice::Entry;

  // The window on the controller's bank, made while the bank is still being read: it says so,
  // and nothing is practised before showBank(). The controller must outlive the window.
  PracticeWindow(Desktop& desktop, practice::PracticeController& controller, QWidget* parent = nullptr);
  // The bank's questions and settings (folder and siteBase as the controller had them), and the
  // start page.
  void showBank(practice::PracticeBank bank);
  ~PracticeWindow() override;
  // Until showBank(): the bank is still being read.
  bool reading() const;

  void useSpeech(Speech& speech);

  // As choosing the entry in the list.
  void choose(Entry entry);
  // The start page with fresh figures.
  void showStart();

  PracticePage& questionPage() { return *questionPage_; }
  const practice::PracticeOverview& overview() const { return controller_.overview(); }
  bool officialRules() const;
  // Whether the window wears 夜间模式.
  bool nightLook() const;
  // The knowledge report last shown on the start page and the records page; the default one
  // until the first has been worked out.
  const practice::KnowledgeReport& knowledge() const { return knowledge_; }
  ExamRecordsPage& examRecords() { return *examRecords_; }
  PracticeStartPage& startPage() { return *startPage_; }
  // The last run's summary once it has ended; "" before.
  QString runSummary() const;

 signals:
  // A knowledge report has come and is on show.
  void knowledgeShown();

  // 模拟考试: the exam on the same bank, under the official rules or not.
  void examWanted(bool officialRules);
  // A row of 考试记录: that exam's review again.
  void examReviewWanted(qint64 examId);

 protected:
  // Until the candidate chooses, 夜间模式 follows the desktop's palette as it changes, which the
  // application hears of.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* makeModes();
  void wearNight(bool night);
  void connectPages();

  void showFigures(const practice::PracticeOverview& overview) override;
  void showStart(Entry focus) override;
  // The list's texts: each entry with its figure.
  void showEntryFigures();
  void practise(practice::Run run, practice::PracticeObserver* observer) override;
  void showExams(const std::vector<practice::PastExam>& exams, const std::string& subjectName) override;
  void showKnowledge(const practice::KnowledgeReport& report);
  // The run has ended (each question judged, or left with some answered): its summary follows
  // with the next report.
  void endRun();

  Desktop& desktop_;
  practice::PracticeController& controller_;

  QListWidget* modes_ = nullptr;
  QPushButton* exam_ = nullptr;
  QCheckBox* officialRules_ = nullptr;
  QCheckBox* nightLook_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLabel* readingPage_ = nullptr;
  QWidget* modesColumn_ = nullptr;
  PracticeStartPage* startPage_ = nullptr;
  PracticePage* questionPage_ = nullptr;
  ExamRecordsPage* examRecords_ = nullptr;
  KnowledgeFeed* knowledgeFeed_ = nullptr;
  practice::KnowledgeReport knowledge_;
  QLabel* runSummary_ = nullptr;
  std::unique_ptr<practice::RunTally> tally_;  // the last run's: its session tells it to the end
  bool runEnded_ = false;
  practice::PassEstimate runStartEstimate_;
  std::optional<practice::RunTally> endedRun_;  // waiting for the report after it
  // The exams handed in when the figures were last shown (none before the first), and the score of
  // one handed in since, waiting for the report after it with the figure before it.
  std::optional<std::int32_t> examsSeen_;
  std::optional<std::int32_t> newExamScore_;
  practice::PassEstimate examStartEstimate_;
};

}  // namespace ui
