// The Qt desktop: the modal message box and handing an address to the shell.

#include "ui/qt_desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <utility>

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
  // A zero-delay timer fires only once the event loop runs, which here is the modal box's own
  // loop, because messageBox blocks until the box closes; so seen is still alive when the lambda
  // writes to it.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Ownerless means the box has no parent widget.
    seen = {box->text(), box->windowTitle(), box->icon(),
            static_cast<int>(box->buttons().size()), box->windowModality(),
            box->parentWidget() == nullptr};
    // Clicking Ok ends the box's loop, which lets messageBox return to the test.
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

  // The same SeenBox is reused; each answer overwrites all of its fields.
  answerNextBox(seen);
  desktop.messageBox("no such table", "");
  // An empty title is expected to be replaced with "错误".
  EXPECT_EQ(seen.title.toStdString(), "错误");
}

// Compares each button's whole caption with the UTF-8 text; on no match it records a failure and
// returns null.
QAbstractButton* buttonNamed(QMessageBox& box, const char* text) {
  for (QAbstractButton* b : box.buttons()) {
    if (b->text() == QString::fromUtf8(text)) return b;
  }
  ADD_FAILURE() << "no button " << text;
  return nullptr;
}

// How the candidate closes the two-button box, and what that must choose.
struct Choice {
  const char* how;
  void (*close)(QMessageBox& box);
  bool proceeds;
};

// Only a click on the proceed button may return true; Return, Escape and closing the window must
// all count as staying.
TEST(QtDesktop, TheTwoButtonBoxProceedsOnlyOnItsProceedButton) {
  const Choice choices[] = {
      {"确定交卷", [](QMessageBox& box) { buttonNamed(box, "确定交卷")->click(); }, true},
      {"继续考试", [](QMessageBox& box) { buttonNamed(box, "继续考试")->click(); }, false},
      {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
      {"closing the box", [](QMessageBox& box) { box.close(); }, false},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.how);
    // A fresh desktop is built for each way of closing, so no choice depends on the one before it.
    ui::QtDesktop desktop;
    QStringList buttonTexts;
    QString text;
    QString title;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      title = box->windowTitle();
      modality = box->windowModality();
      for (QAbstractButton* b : box->buttons()) buttonTexts << b->text();
      // Sorting makes the comparison ignore the order in which the style placed the buttons.
      buttonTexts.sort();
      c.close(*box);
    });
    // Arguments are text, title, the stay caption and the proceed caption; the last two are the
    // ones read back as button texts.
    EXPECT_EQ(desktop.askToProceed("您还有3题未作答，确定交卷吗？", "信息：", "继续考试", "确定交卷"), c.proceeds);
    EXPECT_EQ(text.toStdString(), "您还有3题未作答，确定交卷吗？");
    EXPECT_EQ(title.toStdString(), "信息：");
    EXPECT_EQ(modality, Qt::ApplicationModal);
    QStringList expected{QStringLiteral("继续考试"), QStringLiteral("确定交卷")};
    expected.sort();
    EXPECT_EQ(buttonTexts, expected);
  }
}

// The style's order of a button box, whatever the style it wraps.
class ButtonLayoutStyle final : public QProxyStyle {
 public:
  // Every hint except the button layout comes from the wrapped fusion style.
  explicit ButtonLayoutStyle(QDialogButtonBox::ButtonLayout layout)
      : QProxyStyle(QStyleFactory::create(QStringLiteral("fusion"))), layout_(layout) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // QDialogButtonBox asks for this hint to decide in which order it places its buttons.
    if (hint == SH_DialogButtonLayout) return layout_;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

 private:
  QDialogButtonBox::ButtonLayout layout_;
};

TEST(QtDesktop, TheTwoButtonBoxPutsStayFirstInEveryDesktopsButtonOrder) {
  const std::pair<const char*, QDialogButtonBox::ButtonLayout> layouts[] = {
      {"Windows", QDialogButtonBox::WinLayout}, {"macOS", QDialogButtonBox::MacLayout},
      {"KDE", QDialogButtonBox::KdeLayout},     {"GNOME", QDialogButtonBox::GnomeLayout},
      {"Android", QDialogButtonBox::AndroidLayout},
  };
  // The style's name is kept so the original style can be rebuilt by name once the loop ends.
  const QString before = QApplication::style()->name();
  for (const auto& [desktopName, layout] : layouts) {
    SCOPED_TRACE(desktopName);
    // QApplication takes ownership of the new style and deletes the previous one, so nothing here
    // deletes it.
    QApplication::setStyle(new ButtonLayoutStyle(layout));
    bool stayFirst = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // Both buttons sit in one row, so a smaller x means the stay button is to the left.
      stayFirst = buttonNamed(*box, "继续考试")->x() < buttonNamed(*box, "交卷")->x();
      // Closing counts as staying; the answer is not checked here, only the order.
      box->close();
    });
    ui::QtDesktop().askToProceed("您已答错11题，本次考试成绩不合格。", "信息：", "继续考试", "交卷");
    EXPECT_TRUE(stayFirst) << "继续考试 stands left of 交卷";
  }
  QApplication::setStyle(before);
}

// The box that gives an address to copy lets the candidate select its text, by mouse and by
// keyboard; the other boxes keep the style's behaviour.
TEST(QtDesktop, ASelectableBoxLetsItsTextBeSelected) {
  ui::QtDesktop desktop;
  struct Seen {
    QString text;
    Qt::TextInteractionFlags flags;
  };
  // Queues one reader for the next box; seen is taken by reference and must outlive that box,
  // which both locals below do.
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
  // For the plain box only keyboard selection is checked.
  EXPECT_FALSE(plain.flags.testFlag(Qt::TextSelectableByKeyboard));
}

// Q_OBJECT makes open a real slot, so QDesktopServices can call it by name; the moc include at the
// end of the file builds it.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

TEST(QtDesktop, OpenAddressHandsTheAddressToTheShell) {
  UrlCatcher catcher;
  // While this handler is set, https addresses reach the catcher rather than the shell.
  QDesktopServices::setUrlHandler("https", &catcher, "open");
  ui::QtDesktop desktop;
  EXPECT_TRUE(desktop.openAddress("https://explain.test/tiku/10001.html"));
  // The handler is removed before the assertions, so a failing ASSERT cannot leave it in place for
  // later tests.
  QDesktopServices::unsetUrlHandler("https");
  ASSERT_EQ(catcher.urls.size(), 1u);
  EXPECT_EQ(catcher.urls[0].toString().toStdString(), "https://explain.test/tiku/10001.html");
}

// An empty address is handed over and comes to nothing: no page of its own, no earlier page.
TEST(QtDesktop, AnEmptyAddressOpensNothing) {
  UrlCatcher catcher;
  // Catching three schemes means an empty address turned into any of them would show up as a
  // second recorded address.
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
  // The translations must be installed before the box is built, or its Ok button keeps the default
  // caption.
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
  // The ampersand is removed because a caption may carry a mnemonic marker.
  EXPECT_EQ(caption.remove('&').toStdString(), "确定");
}

}  // namespace

#include "qt_desktop_test.moc"
