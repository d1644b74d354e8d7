#pragma once
// The practice window's start page: how far 顺序练习 has gone and where it resumes, the chapters
// with their figures, the wrong-answer book with its rule, and
// 预计通过率 with the last mock exams beside it (ui/knowledge_panel.h). Its buttons ask the window
// for a run.

#include <QString>
#include <QWidget>

#include "practice/knowledge_report.h"
#include "practice/practice_overview.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace ui {
class KnowledgePanel;
}

namespace ui {

class PracticeStartPage final : public QWidget {
  Q_OBJECT

 public:
  explicit PracticeStartPage(QWidget* parent = nullptr);

  // keepsRecords: without records nothing is counted or kept, and the page says so.
  void showOverview(const practice::PracticeOverview& overview, bool keepsRecords);
  void focusChapters();
  // 专项练习's table, and 智能练习's start.
  void focusTopics();
  void focusSmart();
  // The topics with their figures and what 智能练习 would bring, from the knowledge report.
  void showKnowledge(const practice::KnowledgeReport& report);
  // 智能练习's run size as the records keep it.
  void showSmartRunSize(int size);
  // The default button: 继续练习.
  QPushButton* resumeButton() const { return resume_; }
  // 预计通过率, shown when the window has its report.
  KnowledgePanel* knowledge() const { return knowledge_; }

 signals:
  void inOrderWanted(bool fromStart, bool memorise);
  void chapterWanted(const QString& chapter);
  void bookWanted();
  void leaveAfterChosen(int rightInARow);
  void topicWanted(const QString& topic);
  void smartWanted();
  void smartRunSizeChosen(int size);

 private:
  QWidget* makeInOrder();
  QWidget* makeChapters();
  QWidget* makeBook();
  QWidget* makeTopics();
  QWidget* makeSmart();
  void showChapters(const practice::PracticeOverview& overview);

  QLabel* resumeText_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* progressText_ = nullptr;
  QPushButton* resume_ = nullptr;
  QPushButton* fromStart_ = nullptr;
  QPushButton* memorise_ = nullptr;
  QWidget* chapterBox_ = nullptr;
  QTableWidget* chapters_ = nullptr;
  QLabel* noChapters_ = nullptr;
  QTableWidget* topics_ = nullptr;
  QLabel* smartText_ = nullptr;
  QSpinBox* smartSize_ = nullptr;
  QPushButton* startSmart_ = nullptr;
  QLabel* bookText_ = nullptr;
  QSpinBox* leaveAfter_ = nullptr;
  QPushButton* practiseBook_ = nullptr;
  KnowledgePanel* knowledge_ = nullptr;
};

// "86%" for an accuracy, "—" for none.
QString accuracyText(const std::optional<double>& accuracy);

}  // namespace ui
