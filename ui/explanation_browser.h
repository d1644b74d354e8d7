#pragma once
// An explanation page from beside the bank (BANK_DIR/tiku/<id>.html) shown inside a window.
// Qt's text browser lays out the HTML it knows and runs no scripts; this one also follows no
// link and loads only local resources (the page's own pictures), so that showing a page never
// reaches the network or leaves the window. The bank's pages repeat the question, its picture and
// its options above the explanation, all of which the window shows already: a page opens at its
// last 解析 heading when it has one, at its top otherwise. A page is written in its own colours for
// white paper, and keeps that paper in a dark window.

#include <QTextBrowser>

namespace ui {

class ExplanationBrowser final : public QTextBrowser {
  Q_OBJECT

 public:
  explicit ExplanationBrowser(QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  void changeEvent(QEvent* event) override;
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};

}  // namespace ui
