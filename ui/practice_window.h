#pragma once
// The practice window 练习: the modes down the left (顺序练习, 随机练习, 章节练习, 错题本, 收藏,
// 考试记录) with their figures, then 模拟考试 and whether it keeps the official rules; on the
// right the start page, a mode's questions (ui/practice_page.h) or the exam records. Laid out
// with Qt layouts and resizable. Practice answers, places, favourites and the window's switches
// go into the candidate's records when there are any.

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/practice_bank.h"
#include "app/practice_overview.h"
#include "exam/practice_session.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace records {
class Store;
}

namespace app {
class PracticeRecorder;
class StoreFavourites;
}  // namespace app

namespace ui {

class Desktop;
class ExamRecordsPage;
class PracticePage;
class PracticeStartPage;
class Speech;

class PracticeWindow final : public QWidget {
  Q_OBJECT

 public:
  // The size the window opens at.
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 660;

  // The modes in the order of the list on the left.
  enum class Entry { InOrder, Random, Chapters, Book, Favourites, ExamRecords };

  // store: the candidate's records; none keeps nothing (--no-records). It must outlive the window.
  PracticeWindow(Desktop& desktop, app::PracticeBank bank, records::Store* store, QWidget* parent = nullptr);
  // The window on the bank in folder, made while the bank is still being read: it says so, and
  // nothing is practised before showBank().
  PracticeWindow(Desktop& desktop, std::string folder, std::string siteBase, records::Store* store,
                 QWidget* parent = nullptr);
  // The bank's questions and settings (folder and siteBase as given before), and the start page.
  void showBank(app::PracticeBank bank);
  ~PracticeWindow() override;
  // Until showBank(): the bank is still being read.
  bool reading() const;

  void useSpeech(Speech& speech);

  // Practises the run (a handed-in paper's wrong and unanswered questions) under title.
  void practise(exam::PracticeMode mode, std::vector<bank::Question> run, const QString& title);
  // As choosing the entry in the list.
  void choose(Entry entry);
  // The start page with fresh figures.
  void showStart();

  PracticePage& questionPage() { return *questionPage_; }
  const app::PracticeOverview& overview() const { return overview_; }
  bool officialRules() const;
  // Whether the window wears 夜间模式.
  bool nightLook() const;

 signals:
  // 模拟考试: the exam on the same bank, under the official rules or not.
  void examWanted(bool officialRules);
  // A row of 考试记录: that exam's review again.
  void examReviewWanted(qint64 examId);

 protected:
  // Until the candidate chooses, 夜间模式 follows the desktop's palette as it changes, which the
  // application hears of.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* makeModes();
  void wearNight(bool night);
  void connectPages();
  void refreshFigures();
  void showExamRecords();
  void start(exam::PracticeMode mode, std::vector<bank::Question> run, const QString& title,
             std::int32_t startAt, bool memorise, const std::string& place);
  void startChapter(const QString& chapter);
  bool switchOn(const char* name, bool byDefault) const;
  void remember(const char* name, bool on);
  records::BankName bankName() const;

  Desktop& desktop_;
  app::PracticeBank bank_;
  records::Store* store_;
  std::unique_ptr<app::StoreFavourites> favourites_;
  std::unique_ptr<app::PracticeRecorder> recorder_;  // the run's, while it runs
  app::PracticeOverview overview_;

  QListWidget* modes_ = nullptr;
  QPushButton* exam_ = nullptr;
  QCheckBox* officialRules_ = nullptr;
  QCheckBox* nightLook_ = nullptr;
  QLabel* statusLine_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QLabel* readingPage_ = nullptr;
  QWidget* modesColumn_ = nullptr;
  PracticeStartPage* startPage_ = nullptr;
  PracticePage* questionPage_ = nullptr;
  ExamRecordsPage* examRecords_ = nullptr;
};

}  // namespace ui
