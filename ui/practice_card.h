#pragma once
// The answer card of a practice run: one cell a question, in rows, green with "✓" for a question
// answered right, red with "✗" for one answered wrong, plain for one not yet answered, and the
// question on show selected. A screen reader hears each cell as "第12题，答对". The arrow keys
// move through the cells; Enter or a click goes to the question.

#include <QListWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

class PracticeCard final : public QListWidget {
  Q_OBJECT

 public:
  explicit PracticeCard(QWidget* parent = nullptr);

  // verdicts by position - 1: right, wrong, or none while not answered; current from 1.
  void showRun(const std::vector<std::optional<bool>>& verdicts, std::int32_t current);
  // The position of the cell the candidate is on; 0 for none.
  std::int32_t chosen() const { return currentRow() + 1; }

 signals:
  void questionChosen(std::int32_t position);
};

}  // namespace ui
