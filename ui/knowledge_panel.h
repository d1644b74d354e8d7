#pragma once
// 预计通过率 as the candidate reads it: the figure with its band, what it rests on, whether the
// candidate is ready or what stands between, what to practise next with what it would add, and
// the last mock scores beside it as evidence. The start page and the records page each hold one
// and are given the same report, so they agree.

#include <QGroupBox>

#include "practice/knowledge_report.h"

class QLabel;

namespace ui {

class KnowledgePanel final : public QGroupBox {
  Q_OBJECT

 public:
  explicit KnowledgePanel(QWidget* parent = nullptr);

  // Until the report comes: it is being worked out.
  void showPending();
  void showReport(const practice::KnowledgeReport& report);

  // The texts on show, as a screen reader reads them.
  QString figure() const;
  QString basis() const;
  QString verdict() const;
  QString next() const;
  QString scores() const;

 private:
  QLabel* figure_ = nullptr;
  QLabel* basis_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* next_ = nullptr;
  QLabel* scores_ = nullptr;
};

// "最近模拟考试：94　92　91 分", or that there are none yet.
QString scoresText(const std::vector<std::int32_t>& scores);
// "先练这些：练好数字题，预计通过率约 +9%；…", or "" when nothing would add.
QString nextText(const std::vector<practice::TopicGain>& best);

}  // namespace ui
