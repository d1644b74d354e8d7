#pragma once
// The page 考试记录: a bank's mock exams as a line chart of their scores against the pass line,
// 预计通过率 and whether the candidate is ready to book the real test (ui/knowledge_panel.h), and
// a table of the exams, newest first.
// A row asks for that exam's review again (Enter, a double click, its 查看试卷 cell or the
// 查看试卷 button); 清除记录 asks for the bank's exams to be deleted once the candidate has
// confirmed it in a box of the desktop's. The page is a view: it shows the values it is given
// and asks its owner to act.

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "practice/practice_controller.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ui {

class Desktop;
class KnowledgePanel;

class ExamRecordsPage final : public QWidget {
  Q_OBJECT

 public:
  // The columns of the table, left to right.
  enum Column { Date, Subject, Score, Result, TimeUsed, Review, ColumnCount };

  // The desktop asks before the exams are cleared; it must outlive the page.
  explicit ExamRecordsPage(Desktop& desktop, QWidget* parent = nullptr);

  // exams: as the store gives them, oldest first; subjectName: the bank's subject as the
  // candidate calls it (科目一). Replaces whatever the page showed.
  void showExams(const std::vector<practice::PastExam>& exams, const std::string& subjectName);
  // 预计通过率, shown when the window has its report.
  KnowledgePanel* knowledge() const { return knowledge_; }

 signals:
  void reviewAsked(qint64 examId);
  // The candidate has confirmed that the exams shown are to be deleted.
  void clearAsked();

 private:
  void showChart(const std::vector<practice::PastExam>& exams);
  void showTable(const std::vector<practice::PastExam>& exams, const QString& subjectName);
  void showSummary(const std::vector<practice::PastExam>& exams);
  void askReview(int row);
  void askClear();

  Desktop& desktop_;
  QChart* chart_ = nullptr;
  QChartView* chartView_ = nullptr;
  KnowledgePanel* knowledge_ = nullptr;
  QLabel* summary_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* review_ = nullptr;
  QPushButton* clear_ = nullptr;
};

}  // namespace ui
