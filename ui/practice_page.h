#pragma once
// The practice window's question page: a view of one practice session. The question with the
// exam's picture box, its options (ui/practice_options.h), 确认答案 for a multiple choice, and
// once judged the verdict, the correct answer and the explanation: the bank's own page shown
// inside, else 查看题解 for the site, else 本题暂无题解. The exam's keys work here too, with S
// for the star and Enter for 确认答案. The page keeps no practice state of its own.

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bank/paper.h"
#include "practice/practice_session.h"
#include "ui/key_map.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace practice {
class Favourites;
}

namespace ui {

class Announcer;
class Desktop;
class ExplanationBrowser;
class PictureBox;
class PictureLoader;
class PracticeCard;
class PracticeOptions;
class Speech;
class ZoomStyle;

class PracticePage final : public QWidget, private practice::PracticeView {
  Q_OBJECT

 public:
  // How long a right answer stays on show before the next question when auto-advance is on.
  static constexpr int kAdvanceMilliseconds = 1000;

  // bankFolder holds picture/ and tiku/; siteBase is the explanation site's (may be empty).
  PracticePage(Desktop& desktop, std::string bankFolder, std::string siteBase, QWidget* parent = nullptr);
  ~PracticePage() override;

  // The speech must outlive the page; without one 朗读 stays disabled.
  void useSpeech(Speech& speech);
  // The star shows with favourites (which must outlive the page); bank names the questions' bank.
  void useFavourites(practice::Favourites& favourites, const bank::Settings& bank);

  // Practises the run from options.startAt; the title names the run ("顺序练习"). The observer,
  // when given, hears of every answer and move and must outlive the run.
  void begin(std::vector<bank::Question> run, const practice::PracticeOptions& options, const QString& title,
             practice::PracticeObserver* observer);
  // The run on show; none before the first.
  const practice::PracticeSession* session() const { return session_.get(); }

  // The scale in percent, 100 to 200, of the window that holds the page: every font, the marks
  // of the radios and boxes and the picture follow it. Told on by zoomChosen.
  int zoom() const { return zoom_; }
  void setZoom(int percent);
  // What the page said last to a screen reader.
  QString announced() const;

 signals:
  void backWanted();  // 返回: the start page again
  void autoAdvanceChosen(bool on);
  void memoriseChosen(bool on);
  void zoomChosen(int percent);

 private:
  void makeControls();
  QLayout* makeHeader();
  QLayout* makeNavigation();
  void connectControls();
  bool actOnKey(KeyAction action, QWidget* focus);
  void readAloud();
  void toggleStar();
  void showStar();
  void showExplanation(std::int32_t explainId);
  void hideFeedback();
  void showFonts();
  void showCard();
  void toggleCard();
  void goTo(std::int32_t position);
  void leaveNumberBox(QWidget* focus);
  void showZoom();
  void changeEvent(QEvent* event) override;

  void showQuestion(const practice::PracticeScreen& screen) override;
  void showTicks(const exam::OptionTicks& ticks) override;
  void showFeedback(const practice::PracticeFeedback& feedback) override;
  void showConfirmOffered(bool offered) override;

  Desktop& desktop_;
  std::string bankFolder_;
  std::string siteBase_;
  Speech* speech_ = nullptr;
  practice::Favourites* favourites_ = nullptr;
  bank::Settings bank_;
  int zoom_ = 100;
  QString title_;
  std::vector<std::string> pictureNames_;  // the run's pictures by position - 1
  std::string explainAddress_;             // what 查看题解 opens

  QLabel* heading_ = nullptr;
  QPushButton* star_ = nullptr;
  QPushButton* back_ = nullptr;
  QLabel* questionText_ = nullptr;
  PracticeOptions* options_ = nullptr;
  PictureBox* picture_ = nullptr;
  PictureLoader* pictures_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* correctAnswer_ = nullptr;
  ExplanationBrowser* explanation_ = nullptr;
  QPushButton* explain_ = nullptr;
  QLabel* noExplanation_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* readAloud_ = nullptr;
  QLineEdit* jump_ = nullptr;
  QPushButton* cardButton_ = nullptr;
  PracticeCard* card_ = nullptr;
  QCheckBox* autoAdvance_ = nullptr;
  QCheckBox* memorise_ = nullptr;
  QLabel* keysLine_ = nullptr;
  QTimer* advance_ = nullptr;  // the next question after a right answer
  Announcer* announcer_ = nullptr;
  ZoomStyle* markStyle_ = nullptr;  // the radios' and boxes' marks at the zoom

  // Made last, for each run: it tells the controls above from its start on.
  std::unique_ptr<practice::PracticeSession> session_;
};

}  // namespace ui
