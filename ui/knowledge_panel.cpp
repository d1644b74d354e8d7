/*
 * Shows a knowledge report in a titled group box of five word-wrapped plain-text labels, or a
 * pending line until a report arrives. Every label is written through say, so its text, accessible
 * name and visibility change together and an empty text hides the label. scoresText and nextText
 * build two of the texts as free functions.
 */
#include "ui/knowledge_panel.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "ui/designed_control.h"
#include "ui/night_look.h"

namespace ui {
namespace {

QLabel* line(QWidget* parent, const char* objectName) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(objectName));
  l->setWordWrap(true);
  // Plain text keeps report text from being read as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A label is read by its text; an empty one is left out of the reading.
void say(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleName(text);
  label->setVisible(!text.isEmpty());
}

}  // namespace

// Scores are joined with a full-width space in the order given; an empty list gives a fixed
// sentence instead.
QString scoresText(const std::vector<std::int32_t>& scores) {
  if (scores.empty()) return QString::fromUtf8("还没有模拟考试成绩。");
  QStringList shown;
  for (const std::int32_t s : scores) shown << QString::number(s);
  return QString::fromUtf8("最近模拟考试：") + shown.join(QString::fromUtf8("　")) + QString::fromUtf8(" 分");
}

QString nextText(const std::vector<practice::TopicGain>& best) {
  // An empty string here becomes a hidden label through say.
  if (best.empty()) return {};
  QStringList gains;
  for (const practice::TopicGain& gain : best) gains << qtext(practice::gainText(gain));
  return QString::fromUtf8("先练这些：") + gains.join(QString::fromUtf8("；")) + QString::fromUtf8("。");
}

KnowledgePanel::KnowledgePanel(QWidget* parent) : QGroupBox(QString::fromUtf8("预计通过率"), parent) {
  setObjectName(QStringLiteral("knowledge"));
  setAccessibleName(title());
  auto* layout = new QVBoxLayout(this);
  figure_ = line(this, "passFigure");
  QFont large = figure_->font();
  // The figure is 1.4 times the label's point size and bold, e.g. 10 pt becomes 14 pt.
  large.setPointSizeF(large.pointSizeF() * 1.4);
  large.setBold(true);
  figure_->setFont(large);
  basis_ = line(this, "passBasis");
  verdict_ = line(this, "passVerdict");
  next_ = line(this, "practiseNext");
  scores_ = line(this, "recentScores");
  for (QLabel* l : {figure_, basis_, verdict_, next_, scores_}) layout->addWidget(l);
  // The panel starts pending, so it never shows blank labels before the first report.
  showPending();
}

void KnowledgePanel::showPending() {
  say(figure_, QString::fromUtf8("预计通过率：正在估算…"));
  for (QLabel* l : {basis_, verdict_, next_, scores_}) say(l, {});
}

void KnowledgePanel::showReport(const practice::KnowledgeReport& report) {
  say(figure_, qtext(report.figure));
  const bool figured = report.estimate.verdict == practice::Verdict::Ready ||
                       report.estimate.verdict == practice::Verdict::NotReady ||
                       report.estimate.verdict == practice::Verdict::TooLittle;
  // The basis shows only for Ready, NotReady and TooLittle; any other verdict hides it.
  say(basis_, figured ? qtext(report.basis) : QString());
  say(verdict_, qtext(report.verdict));
  // Green for ready, as the right answers; red for what stands between; in colours readable on
  // the window's palette, 夜间模式's too. A palette rather than a style sheet, so that the label's
  // font follows the window's zoom.
  const practice::Verdict verdict = report.estimate.verdict;
  QPalette palette = verdict_->palette();
  // Only Ready and NotReady take a mark colour, the right one for Ready and the wrong one for
  // NotReady; every other verdict gets the panel's own text colour, which also clears a colour
  // left by an earlier report.
  palette.setColor(QPalette::WindowText, verdict == practice::Verdict::Ready || verdict == practice::Verdict::NotReady
                                             ? markColours(this->palette(), verdict == practice::Verdict::Ready).text
                                             : this->palette().color(QPalette::WindowText));
  verdict_->setPalette(palette);
  // The practice advice shows only for NotReady.
  say(next_, report.estimate.verdict == practice::Verdict::NotReady ? nextText(report.best) : QString());
  say(scores_, scoresText(report.lastScores));
}

// Each getter returns its label's text, empty while that label is hidden.
QString KnowledgePanel::figure() const { return figure_->text(); }
QString KnowledgePanel::basis() const { return basis_->text(); }
QString KnowledgePanel::verdict() const { return verdict_->text(); }
QString KnowledgePanel::next() const { return next_->text(); }
QString KnowledgePanel::scores() const { return scores_->text(); }

}  // namespace ui
