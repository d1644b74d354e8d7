#include "ui/explanation_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "bank/picture_file.h"
#include "ui/night_look.h"
#include "ui/picture_decoder.h"

namespace ui {
namespace {

// The page's pictures are the question's, already shown beside it: small here, so that the
// explanation below them stays in sight.
constexpr QSize kPagePictureBox(320, 160);
// The heading, a block of its own, that explanation-pages gives the explanation itself.
constexpr char kExplanationHeading[] = "解析";

}  // namespace

ExplanationBrowser::ExplanationBrowser(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setObjectName(QStringLiteral("explanationPage"));
  setAccessibleName(QString::fromUtf8("题解"));
}

// A relative name is the page's own: it resolves against the page's file URL. A picture is read
// and decoded as the picture box does it, so that a pipe, a huge file or a broken picture named
// by a page cannot stall the window or show half drawn.
QVariant ExplanationBrowser::loadResource(int type, const QUrl& name) {
  const QUrl resolved = source().resolved(name);
  if (!resolved.isLocalFile()) return {};
  if (type != QTextDocument::ImageResource) return QTextBrowser::loadResource(type, resolved);
  const bank::PictureFile file = bank::readPictureFile(resolved.toLocalFile().toStdString());
  const DecodedPicture picture = decodePicture(QByteArray::fromStdString(file.bytes), PictureFit{kPagePictureBox, 100});
  if (picture.isNull()) return {};
  return picture.still;
}

// Paper is never dark: setting it ends the changes.
void ExplanationBrowser::changeEvent(QEvent* event) {
  QTextBrowser::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && isDark(palette())) setPalette(paperPalette());
}

void ExplanationBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  QTextBrowser::doSetSource(name, type);
  const QString title = QString::fromUtf8(kExplanationHeading);
  QTextCursor heading = document()->find(title, document()->characterCount(), QTextDocument::FindBackward);
  while (!heading.isNull() && heading.block().text().trimmed() != title) {
    heading = document()->find(title, heading.selectionStart(), QTextDocument::FindBackward);
  }
  if (heading.isNull()) return;
  const QRectF place = document()->documentLayout()->blockBoundingRect(heading.block());
  verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

}  // namespace ui
