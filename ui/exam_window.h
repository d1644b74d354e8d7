#pragma once
// The window 考试: a view of the exam session. Its controls are made from the window's design;
// every action of the candidate goes to the session, and the window shows what the session
// tells it. It keeps no exam state of its own.

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exam/session.h"
#include "ui/desktop.h"
#include "ui/key_map.h"
#include "ui/speech.h"
#include "ui/window_design.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace bank {
class Clock;
class PaperDrawer;
}  // namespace bank

namespace ui {

class OwnerDrawnButton;
class PictureBox;
class PictureLoader;
class QuietLabel;
class ZoomStyle;

class ExamWindow final : public QWidget, private exam::ExamView {
  Q_OBJECT

 public:
  // bankFolder holds the picture folder. Nothing is drawn or shown until open().
  ExamWindow(Desktop& desktop, bank::PaperDrawer& drawer, const bank::Clock& clock,
             std::string bankFolder, std::string explainBaseUrl = exam::defaultExplainBaseUrl());
  ~ExamWindow() override;

  // Starts the exam on a fresh paper, then shows the window. False, with nothing shown, when the
  // candidate gave up the reading of the bank.
  bool open();

  // Reads the question on show aloud on the 朗读 button and the R key. Without a speech the
  // button stays disabled. The speech must outlive the window.
  void useSpeech(Speech& speech);

  // The window's scale in percent, 100 to 200; every place, size, font and picture follows it.
  int zoom() const { return zoom_; }
  void setZoom(int percent);

  exam::Session& session() { return session_; }
  const exam::Session& session() const { return session_; }

  // The controls, as the candidate sees them.
  QLabel* questionText() const { return questionText_; }
  PictureBox* picture() const { return picture_; }
  OwnerDrawnButton* explainButton() const { return explain_; }
  QLabel* verdict() const { return verdict_; }
  QLabel* correctLabel() const { return correctLabel_; }
  QLabel* correctAnswer() const { return correctAnswer_; }
  QLabel* remainingLabel() const { return remainingLabel_; }
  QLabel* time() const;
  QPushButton* previousButton() const { return previous_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* readAloudButton() const { return readAloud_; }
  QPushButton* submitButton() const { return submit_; }
  QPushButton* newPaperButton() const { return newPaper_; }
  QLabel* jumpLabel() const { return jumpLabel_; }
  QLineEdit* jumpBox() const { return jump_; }
  QLabel* jumpUnit() const { return jumpUnit_; }
  QLabel* score() const { return score_; }
  QCheckBox* autoAdvance() const { return autoAdvance_; }
  QGroupBox* cardFrame() const { return cardFrame_; }
  QTimer* clock() const { return clock_; }
  // k is 1 to 4 (2 for the judgement buttons); n is 1 to 100, null past the paper's cards.
  QRadioButton* optionRadio(std::int32_t k) const;
  QCheckBox* optionBox(std::int32_t k) const;
  QPushButton* letterButton(std::int32_t k) const;
  QPushButton* judgementButton(std::int32_t k) const;
  OwnerDrawnButton* card(std::int32_t n) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A control with its place and font height at 100%, from which every zoom is worked out.
  struct Designed {
    QWidget* widget;
    Place place;
    int fontPixels;
  };

  void makeControls();
  void connectControls();
  void describeControls();
  void orderTabs();
  void remember(QWidget* widget, const ControlDesign& design, const Place& place);
  void applyZoom(const Designed& control);
  void setDesignedHeight(QWidget* widget, int height);
  bool act(KeyAction action, QWidget* focus);
  bool moveAmongOptions(QWidget* focus, int step);
  // The radios and boxes the question on show uses, in reading order.
  std::vector<QAbstractButton*> shownOptions() const;
  void leaveJumpBox();
  void readAloud();
  void showSpeech();
  void showClockName();
  std::vector<std::string> neighbourPictures(std::int32_t number) const;
  void setTicked(QAbstractButton* button, bool ticked);

  void showSettings(const bank::Settings& settings) override;
  void showMessage(const std::string& text, const std::string& caption) override;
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
  QGroupBox* cardFrame_ = nullptr;
  QTimer* clock_ = nullptr;
  QButtonGroup* radioGroup_ = nullptr;
  std::array<QRadioButton*, 4> radios_{};
  std::array<QCheckBox*, 4> boxes_{};
  std::array<QPushButton*, 4> letters_{};
  std::array<QPushButton*, 2> judgements_{};
  std::array<OwnerDrawnButton*, 100> cards_{};

  Speech* speech_ = nullptr;
  int zoom_ = 100;
  ZoomStyle* zoomStyle_ = nullptr;  // of the option marks
  int clientHeight_ = 0;  // at 100%
  std::vector<Designed> designed_;

  // What the session last asked the option controls and answer buttons to be.
  exam::OptionControls controls_;

  // Made last: the session tells the controls above from its first action on.
  exam::Session session_;
};

}  // namespace ui
