#pragma once
// The window 考试: a view of the exam session, composed of the answer card, the option panel,
// the key controller and the zoom geometry, with the question, the review, the clock and the
// buttons of the window itself. Its controls are made from the window's design and carry the
// design's object names; every action of the candidate goes to the session, and the window shows
// what the session tells it. It keeps no exam state of its own.

#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exam/session.h"
#include "ui/async_paper_drawer.h"
#include "ui/desktop.h"
#include "ui/key_map.h"
#include "ui/speech.h"
#include "ui/zoom_geometry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;
class QTimer;

namespace bank {
class PaperDrawer;
}  // namespace bank

namespace exam {
class Clock;
}

namespace practice {
class Favourites;
}

namespace ui {

class Announcer;
class AnswerCard;
class OptionPanel;
class OwnerDrawnButton;
class PictureBox;
class PictureLoader;
class QuietLabel;

class ExamWindow final : public QWidget, private exam::ExamView {
  Q_OBJECT

 public:
  // bankFolder holds the picture folder. Nothing is drawn or shown until open(). The drawer's
  // draws run on a thread of their own. The rules are those of every paper the window shows;
  // under the official rules the caption says so.
  ExamWindow(Desktop& desktop, bank::PaperDrawer& drawer, const exam::Clock& clock,
             std::string bankFolder, std::string explainBaseUrl = exam::defaultExplainBaseUrl(),
             exam::ExamRules rules = exam::ExamRules::Mock);
  ~ExamWindow() override;

  // Starts the exam: draws the first paper and shows the window with question 1 once it is
  // there. When the candidate gives up the reading of the bank instead, nothing shows and
  // startGivenUp() is emitted.
  void open();
  // Shows a paper handed in before, in review with the answers given (exam::Session's
  // reviewHandedIn), instead of drawing one; the window shows at once. 重新出卷 then draws a new
  // paper as it does after any review.
  void openReview(bank::DrawResult paper, const std::vector<exam::AnswerCode>& answers);

  // Reads the question on show aloud on the 朗读 button and the R key. Without a speech the
  // button stays disabled. The speech must outlive the window.
  void useSpeech(Speech& speech);

  // The review's 错题练习 button, which asks for practice on the paper's wrong and unanswered
  // questions (practiseMistakesWanted); hidden until offered.
  void offerMistakesPractice() { mistakesOffered_ = true; }
  // The review's star 收藏 (and the S key) for the question on show; hidden without favourites,
  // which must outlive the window.
  void useFavourites(practice::Favourites& favourites) { favourites_ = &favourites; }

  // The window's scale in percent, 100 to 200; every place, size, font and picture follows it.
  // It stops at the largest step whose window fits the available area of its screen, and
  // comes down to it when the window moves to a smaller screen.
  int zoom() const { return geometry_.zoom(); }
  void setZoom(int percent);

  // The exam the window shows, to be read; every change comes from the candidate's controls,
  // but for a paper a killed run left, which the program gives back.
  const exam::Session& session() const { return session_; }
  void observeSession(exam::SessionObserver& observer) { session_.observe(observer); }
  void resume(bank::DrawResult paper, const exam::Resumption& resumption) {
    session_.resume(std::move(paper), resumption);
  }

 signals:
  void startGivenUp();
  void practiseMistakesWanted();
  // The window has closed: the candidate closed it, and under the official rules confirmed it.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void makeControls();
  void connectControls();
  void describeControls();
  void orderTabs();
  void zoomByKey(KeyAction action);
  int screenZoomLimit() const;
  void followScreen(QScreen* screen);
  void fitScreen();
  void keepOnScreen();
  void showZoomHint();
  void readAloud();
  void showSpeech();
  void showClockName();
  void toggleStar();
  void showStar();
  void showCaption(const std::string& caption);
  void paperDrawn(bank::DrawResult drawn);
  QWidget* boxOwner();

  void showSettings(const bank::Settings& settings) override;
  void showMessage(const std::string& text, const std::string& caption) override;
  bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                    const std::string& proceed) override;
  void showCardCount(std::int32_t count) override;
  void showCardLook(std::int32_t number, exam::CardLook look) override;
  void showLayout(exam::State state) override;
  void showClockRunning(bool running) override;
  void showQuestion(const exam::QuestionScreen& screen) override;
  void showTicks(const exam::OptionTicks& ticks) override;
  void showReview(const exam::ReviewScreen& review) override;
  void showScore(const std::string& label) override;

  Desktop& desktop_;
  std::string bankFolder_;
  ZoomGeometry geometry_;

  QLabel* questionText_ = nullptr;
  PictureBox* picture_ = nullptr;
  PictureLoader* pictures_ = nullptr;  // reads and decodes the pictures for picture_
  OwnerDrawnButton* explain_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* correctLabel_ = nullptr;
  QLabel* correctAnswer_ = nullptr;
  QLabel* remainingLabel_ = nullptr;
  QuietLabel* time_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* readAloud_ = nullptr;
  QPushButton* submit_ = nullptr;
  QPushButton* newPaper_ = nullptr;
  QLabel* jumpLabel_ = nullptr;
  QLineEdit* jump_ = nullptr;
  QLabel* jumpUnit_ = nullptr;
  QLabel* score_ = nullptr;
  QCheckBox* autoAdvance_ = nullptr;
  QPushButton* practiseMistakes_ = nullptr;
  QPushButton* star_ = nullptr;
  AnswerCard* card_ = nullptr;
  QTimer* clock_ = nullptr;
  OptionPanel* options_ = nullptr;
  Announcer* announcer_ = nullptr;

  Speech* speech_ = nullptr;
  practice::Favourites* favourites_ = nullptr;
  bool mistakesOffered_ = false;
  QMetaObject::Connection screenWatch_;  // the available area of the screen the window is on

  AsyncPaperDrawer drawer_;
  bool opening_ = false;  // until the first paper's draw has ended
  // Made last: the session tells the controls above from its first action on.
  exam::Session session_;
};

}  // namespace ui
