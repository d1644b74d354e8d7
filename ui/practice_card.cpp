/*
 * Shows a run's answer card as a wrapping grid of list items, one per question. showRun reuses the
 * items already there, rewrites each cell's number, mark, spoken text and background from lookOf,
 * sizes the grid to the largest number, and selects the current question. Activating a cell emits
 * questionChosen with its position counted from 1.
 */
#include "ui/practice_card.h"

namespace ui {
namespace {

struct CellLook {
  const char* mark;
  const char* word;
  QColor background;
};

// No verdict gives no mark and an invalid colour, which showRun turns into the default brush. True
// gives green with "✓", and false gives red with "✗".
CellLook lookOf(const std::optional<bool>& verdict) {
  if (!verdict) return {"", "未答", QColor()};
  if (*verdict) return {" ✓", "答对", QColor(0xdc, 0xf2, 0xdc)};
  return {" ✗", "答错", QColor(0xfa, 0xdc, 0xdc)};
}

}  // namespace

PracticeCard::PracticeCard(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("practiceCard"));
  setAccessibleName(QString::fromUtf8("答题卡：方向键选题，按 Enter 转到这一题"));
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // row is counted from 0 and positions from 1, so the fifth cell emits 5.
  connect(this, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { emit questionChosen(row(item) + 1); });
}

void PracticeCard::showRun(const std::vector<std::optional<bool>>& verdicts, std::int32_t current) {
  // Cells are reused. A run of 30 after a run of 50 deletes cells 31 to 50 from the end and
  // rewrites the first 30, and a longer run appends blank cells.
  const int count = static_cast<int>(verdicts.size());
  while (this->count() > count) delete takeItem(this->count() - 1);
  while (this->count() < count) addItem(new QListWidgetItem);
  for (int i = 0; i < count; ++i) {
    const CellLook look = lookOf(verdicts[static_cast<std::size_t>(i)]);
    QListWidgetItem* cell = item(i);
    cell->setText(QString::number(i + 1) + QString::fromUtf8(look.mark));
    cell->setData(Qt::AccessibleTextRole, QString::fromUtf8("第%1题，%2").arg(i + 1).arg(QString::fromUtf8(look.word)));
    cell->setBackground(look.background.isValid() ? QBrush(look.background) : QBrush());
  }
  // Every cell as wide as the widest number with its mark, at the font of the moment (the zoom).
  const QFontMetrics metrics(font());
  // The widest text is the count with " ✗" after it, plus one line height of padding. For 120
  // questions that is "120 ✗". Each cell is one and a half lines high.
  setGridSize(QSize(metrics.horizontalAdvance(QString::number(count) + QString::fromUtf8(" ✗")) + metrics.height(),
                    metrics.height() * 3 / 2));
  // At most four rows of cells show before the list scrolls.
  setMaximumHeight(gridSize().height() * 4 + 2 * frameWidth());
  // A current position outside 1 to count leaves the selection as it was.
  if (current >= 1 && current <= count) setCurrentRow(current - 1);
}

}  // namespace ui
