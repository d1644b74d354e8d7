// The Qt desktop: the modal message box and handing an address to the shell.

#include "ui/qt_desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

struct SeenBox {
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::Critical;
  int buttons = 0;
  Qt::WindowModality modality = Qt::NonModal;
  bool ownerless = false;
};

// Answers the next modal box as soon as it is open, remembering how it looked.
void answerNextBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = {box->text(), box->windowTitle(), box->icon(),
            static_cast<int>(box->buttons().size()), box->windowModality(),
            box->parentWidget() == nullptr};
    box->button(QMessageBox::Ok)->click();
  });
}

TEST(QtDesktop, MessageBoxIsModalWithOneOkButtonAndNoIcon) {
  ui::QtDesktop desktop;
  SeenBox seen;
  answerNextBox(seen);
  desktop.messageBox("恭喜您考试过关,您的得分为:95分", "信息：");
  EXPECT_EQ(seen.text.toStdString(), "恭喜您考试过关,您的得分为:95分");
  EXPECT_EQ(seen.title.toStdString(), "信息：");
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_TRUE(seen.ownerless);

  answerNextBox(seen);
  desktop.messageBox("no such table", "");
  EXPECT_EQ(seen.title.toStdString(), "错误");
}

// The box that gives an address to copy lets the candidate select its text, by mouse and by
// keyboard; the other boxes keep the style's behaviour.
TEST(QtDesktop, ASelectableBoxLetsItsTextBeSelected) {
  ui::QtDesktop desktop;
  struct Seen {
    QString text;
    Qt::TextInteractionFlags flags;
  };
  const auto answer = [](Seen& seen) {
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = {box->text(), box->textInteractionFlags()};
      box->button(QMessageBox::Ok)->click();
    });
  };
  Seen selectable, plain;
  answer(selectable);
  desktop.selectableMessageBox("无法打开\nhttps://explain.test/tiku/1.html", "信息：");
  EXPECT_EQ(selectable.text.toStdString(), "无法打开\nhttps://explain.test/tiku/1.html");
  EXPECT_TRUE(selectable.flags.testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(selectable.flags.testFlag(Qt::TextSelectableByKeyboard));
  answer(plain);
  desktop.messageBox("恭喜您考试过关,您的得分为:95分", "信息：");
  EXPECT_FALSE(plain.flags.testFlag(Qt::TextSelectableByKeyboard));
}

class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

TEST(QtDesktop, OpenAddressHandsTheAddressToTheShell) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  ui::QtDesktop desktop;
  EXPECT_TRUE(desktop.openAddress("https://explain.test/tiku/10001.html"));
  QDesktopServices::unsetUrlHandler("https");
  ASSERT_EQ(catcher.urls.size(), 1u);
  EXPECT_EQ(catcher.urls[0].toString().toStdString(), "https://explain.test/tiku/10001.html");
}

// An empty address is handed over and comes to nothing: no page of its own, no earlier page.
TEST(QtDesktop, AnEmptyAddressOpensNothing) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  QDesktopServices::setUrlHandler("http", &catcher, "open");
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  ui::QtDesktop desktop;
  desktop.openAddress("https://explain.test/tiku/1.html");
  desktop.openAddress("");
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("http");
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(catcher.urls.size(), 1u);
  EXPECT_EQ(catcher.urls[0].toString().toStdString(), "https://explain.test/tiku/1.html");
}

// The window is Chinese, whatever the desktop's language: so are the buttons of its boxes.
TEST(QtDesktop, MessageBoxButtonsReadInChinese) {
  ASSERT_TRUE(ui::installChineseTranslations());
  QString caption;
  QTimer::singleShot(0, [&caption] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->button(QMessageBox::Ok)->text();
    box->button(QMessageBox::Ok)->click();
  });
  ui::QtDesktop desktop;
  desktop.messageBox("恭喜您考试过关,您的得分为:95分", "信息：");
  EXPECT_EQ(caption.remove('&').toStdString(), "确定");
}

}  // namespace

#include "qt_desktop_test.moc"
