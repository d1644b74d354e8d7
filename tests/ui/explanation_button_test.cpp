// 查看题解 pressed in review in the window on the km1 sample bank as the build lays it out, with
// an explanation page beside it for every question, and on copies of that bank without pages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/bank_paper_drawer.h"
#include "exam/clock.h"
#include "bank/paper_seed.h"
#include "drawn_paper.h"
#include "recording_desktop.h"
#include "ui/exam_window.h"
#include "ui/qt_desktop.h"
#include "ui/owner_drawn_button.h"
#include "window_controls.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSampleBank = fs::path(SAMPLE_BANK_DIR) / "km1";

// A local file's address as Qt writes it, to compare with the one the window hands on.
std::string fileAddress(const fs::path& file) {
  return QUrl::fromLocalFile(QString::fromStdString(file.string())).toEncoded().toStdString();
}

class ExplanationButtonTest : public testing::Test {
 protected:
  // Opens the window on the bank, submits the empty paper and shows question `number`.
  void reviewQuestion(const fs::path& bankFolder, const std::string& siteBase, std::int32_t number) {
    reviewQuestion(desktop, bankFolder, siteBase, number);
  }
  void reviewQuestion(ui::Desktop& on, const fs::path& bankFolder, const std::string& siteBase,
                      std::int32_t number) {
    window.reset();
    drawer = std::make_unique<bank::BankPaperDrawer>(bankFolder.string(), seeds);
    window = std::make_unique<ui::ExamWindow>(on, *drawer, clock, bankFolder.string(), siteBase);
    window->open();
    ASSERT_TRUE(uitest::waitForPaper(*window));
    ASSERT_EQ(window->session().paperSize(), 100);
    uitest::control<QPushButton>(*window, QStringLiteral("submit"))->click();
    ASSERT_EQ(window->session().state(), exam::State::Reviewing);
    uitest::control<ui::OwnerDrawnButton>(*window, uitest::numbered("card", number))->click();
    ASSERT_TRUE(explainButton()->isVisible());
    desktop.boxes.clear();
  }

  ui::OwnerDrawnButton* explainButton() const {
    return uitest::control<ui::OwnerDrawnButton>(*window, QStringLiteral("explain"));
  }

  std::int32_t explainId(std::int32_t number) const {
    return window->session().paper().questions.at(static_cast<std::size_t>(number - 1)).explainId;
  }

  uitest::RecordingDesktop desktop;
  exam::SystemClock clock;  // the sample's explanation date has passed
  bank::FixedSeedSource seeds{{0.3141593, 0.2718282, 0.1414214}};
  std::unique_ptr<bank::BankPaperDrawer> drawer;
  std::unique_ptr<ui::ExamWindow> window;
};

TEST_F(ExplanationButtonTest, OnTheSampleBankHandsTheDesktopThePageBesideIt) {
  for (const std::int32_t number : {1, 41, 100}) {
    SCOPED_TRACE("question " + std::to_string(number));
    desktop.addresses.clear();
    reviewQuestion(kSampleBank, "https://tiku.example.org", number);
    explainButton()->click();
    const fs::path page = fs::canonical(kSampleBank) / "tiku" / (std::to_string(explainId(number)) + ".html");
    ASSERT_TRUE(fs::is_regular_file(page));
    ASSERT_EQ(desktop.addresses.size(), 1u);
    EXPECT_EQ(desktop.addresses[0], fileAddress(page));
    EXPECT_EQ(fs::path(QUrl(QString::fromStdString(desktop.addresses[0])).toLocalFile().toStdString()), page);
    EXPECT_TRUE(desktop.boxes.empty());
  }
}

struct SiteCase {
  const char* what;
  std::string siteBase;
  bool opensSite;  // otherwise the box 本题暂无题解
};

TEST_F(ExplanationButtonTest, WithoutPagesBesideTheBankOpensTheSiteOrSaysThereIsNone) {
  const fs::path copy = fs::path(testing::TempDir()) / "km1-without-pages";
  fs::remove_all(copy);
  fs::create_directories(copy);
  fs::copy_file(kSampleBank / "data.mdb", copy / "data.mdb");
  fs::copy(kSampleBank / "picture", copy / "picture", fs::copy_options::recursive);
  const SiteCase cases[] = {
      {"a site", "https://tiku.example.org", true},
      {"the build's placeholder", "https://tiku.theory-exam.invalid", false},
      {"no site", "", false},
  };
  for (const SiteCase& c : cases) {
    SCOPED_TRACE(c.what);
    desktop.addresses.clear();
    reviewQuestion(copy, c.siteBase, 7);
    explainButton()->click();
    if (c.opensSite) {
      ASSERT_EQ(desktop.addresses.size(), 1u);
      EXPECT_EQ(desktop.addresses[0], c.siteBase + "/tiku/" + std::to_string(explainId(7)) + ".html");
      EXPECT_TRUE(desktop.boxes.empty());
    } else {
      EXPECT_TRUE(desktop.addresses.empty());
      ASSERT_EQ(desktop.boxes.size(), 1u);
      EXPECT_EQ(desktop.boxes[0].text, "本题暂无题解");
    }
  }
  fs::remove_all(copy);
}

// A desktop that cannot open the page says so in a box whose address can be selected and copied.
TEST_F(ExplanationButtonTest, WhenTheDesktopCannotOpenThePageABoxGivesItsAddressToCopy) {
  desktop.opens = false;
  reviewQuestion(kSampleBank, "https://tiku.example.org", 41);
  explainButton()->click();
  ASSERT_EQ(desktop.addresses.size(), 1u);
  ASSERT_EQ(desktop.boxes.size(), 1u);
  EXPECT_TRUE(desktop.boxes[0].selectable);
  EXPECT_EQ(desktop.boxes[0].caption, "信息：");
  EXPECT_NE(desktop.boxes[0].text.find("无法"), std::string::npos);
  EXPECT_NE(desktop.boxes[0].text.find("\n" + desktop.addresses[0]), std::string::npos);
  // A desktop that opens it shows nothing of the kind.
  desktop.opens = true;
  desktop.boxes.clear();
  explainButton()->click();
  EXPECT_TRUE(desktop.boxes.empty());
}

// The real desktop where nothing opens web pages: the offscreen platform has no service that
// opens an address, so Qt's openUrl fails, and the box that says so lets the candidate select
// the address.
TEST_F(ExplanationButtonTest, WithNoBrowserTheRealDesktopShowsTheAddressSelectable) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  // Every box the real desktop opens, the result box first, is read and closed.
  struct Seen {
    QString text;
    Qt::TextInteractionFlags flags;
  };
  std::vector<Seen> seen;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen.push_back({box->text(), box->textInteractionFlags()});
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start(10);
  ui::QtDesktop qtDesktop;
  reviewQuestion(qtDesktop, kSampleBank, "https://tiku.example.org", 41);
  seen.clear();
  explainButton()->click();
  const std::string page =
      fileAddress(fs::canonical(kSampleBank) / "tiku" / (std::to_string(explainId(41)) + ".html"));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].text.toStdString().find(page), std::string::npos) << seen[0].text.toStdString();
  const Qt::TextInteractionFlags seenFlags = seen[0].flags;
  EXPECT_TRUE(seenFlags.testFlag(Qt::TextSelectableByMouse));
  EXPECT_TRUE(seenFlags.testFlag(Qt::TextSelectableByKeyboard));
}

}  // namespace
