#include "ui/explanation_browser.h"

#include <QUrl>

namespace ui {

ExplanationBrowser::ExplanationBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setObjectName(QStringLiteral("explanationPage"));
  setAccessibleName(QString::fromUtf8("题解"));
}

// A relative name is the page's own: it resolves against the page's file URL.
QVariant ExplanationBrowser::loadResource(int type, const QUrl& name) {
  const QUrl resolved = source().resolved(name);
  if (!resolved.isLocalFile()) return {};
  return QTextBrowser::loadResource(type, resolved);
}

}  // namespace ui
