#include "ui/exam_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "bank/subject_rules.h"
#include "exam/spoken_text.h"
#include "exam/texts.h"
#include "ui/announcer.h"
#include "ui/answer_card.h"
#include "ui/designed_control.h"
#include "practice/favourites.h"
#include "ui/key_controller.h"
#include "ui/option_panel.h"
#include "ui/owner_drawn_button.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "ui/question_aids.h"
#include "ui/read_aloud_button.h"
#include "ui/screen_reader.h"
#include "ui/zoom.h"

namespace ui {
namespace {

constexpr int kClockPeriodMs = 1000;

}  // namespace

ExamWindow::ExamWindow(Desktop& desktop, bank::PaperDrawer& drawer, const exam::Clock& clock,
                       std::string bankFolder, std::string explainBaseUrl, exam::ExamRules rules)
    : desktop_(desktop),
      bankFolder_(std::move(bankFolder)),
      geometry_(*this),
      drawer_(drawer, [this](bank::DrawResult drawn) { paperDrawn(std::move(drawn)); }),
      session_(drawer_, clock, *this, {bankFolder_, std::move(explainBaseUrl)}, rules) {
  showCaption(std::string(kWindowCaption));
  move(kWindowLeft, kWindowTop);
  setPaletteColour(this, QPalette::Window, kButtonFace);
  setPaletteColour(this, QPalette::Button, kButtonFace);
  setAutoFillBackground(true);
  installAccessibleInterfaces();
  makeControls();
  connectControls();
  describeControls();
  orderTabs();
  pictures_ = new PictureLoader(bankFolder_, this);
  pictures_->setObjectName(QStringLiteral("pictureLoader"));
  connect(pictures_, &PictureLoader::pictureReady, picture_, &PictureBox::setPicture);
  connect(picture_, &PictureBox::fitChanged, pictures_,
          [this] { pictures_->refit(picture_->fit()); });
}

ExamWindow::~ExamWindow() {
  if (speech_ != nullptr) speech_->onChange(nullptr);
}

// The window's own controls, then the card and the options, in the order in which they are
// drawn and first reached.
void ExamWindow::makeControls() {
  const WindowDesign& d = windowDesign();
  const auto add = [this](auto* widget, const ControlDesign& design) {
    geometry_.add(widget, design);
    return widget;
  };
  questionText_ = add(make<QLabel>(this, d.questionText), d.questionText);
  picture_ = add(make<PictureBox>(this, d.picture), d.picture);
  explain_ = add(make<OwnerDrawnButton>(this, d.explain), d.explain);
  verdict_ = add(make<QLabel>(this, d.verdict), d.verdict);
  correctLabel_ = add(make<EchoedLabel>(this, d.correctLabel), d.correctLabel);
  correctAnswer_ = add(make<QLabel>(this, d.correctAnswer), d.correctAnswer);
  remainingLabel_ = add(make<QLabel>(this, d.remainingLabel), d.remainingLabel);
  time_ = add(dress(new QuietLabel(this, QString::fromUtf8("剩余时间")), d.time), d.time);
  previous_ = add(make<QPushButton>(this, d.previous), d.previous);
  next_ = add(make<QPushButton>(this, d.next), d.next);
  readAloud_ = add(make<QPushButton>(this, d.readAloud), d.readAloud);
  submit_ = add(make<QPushButton>(this, d.submit), d.submit);
  newPaper_ = add(make<QPushButton>(this, d.newPaper), d.newPaper);
  jumpLabel_ = add(make<QLabel>(this, d.jumpLabel), d.jumpLabel);
  jump_ = add(make<QLineEdit>(this, d.jump), d.jump);
  jumpUnit_ = add(make<QLabel>(this, d.jumpUnit), d.jumpUnit);
  score_ = add(make<QLabel>(this, d.score), d.score);
  autoAdvance_ = add(make<QCheckBox>(this, d.autoAdvance), d.autoAdvance);
  autoAdvance_->setStyle(geometry_.markStyle());
  practiseMistakes_ = add(make<QPushButton>(this, d.practiseMistakes), d.practiseMistakes);
  star_ = add(make<QPushButton>(this, d.star), d.star);
  card_ = new AnswerCard(this, geometry_);
  clock_ = new QTimer(this);
  clock_->setObjectName(qtext(kClockObjectName));
  options_ = new OptionPanel(this, geometry_);
  announcer_ = new Announcer(this);
}

void ExamWindow::connectControls() {
  connect(options_, &OptionPanel::optionChosen, this,
          [this](std::int32_t k) { session_.chooseOption(k); });
  connect(options_, &OptionPanel::optionToggled, this,
          [this](std::int32_t k) { session_.toggleOption(k); });
  connect(options_, &OptionPanel::letterPressed, this,
          [this](std::int32_t k) { session_.pressLetter(k); });
  connect(options_, &OptionPanel::judged, this, [this](bool isTrue) { session_.judge(isTrue); });
  connect(card_, &AnswerCard::cardClicked, this,
          [this](std::int32_t n) { session_.goToCard(n); });
  connect(autoAdvance_, &QAbstractButton::toggled, this,
          [this](bool on) { session_.setAutoAdvance(on); });
  connect(previous_, &QAbstractButton::clicked, this, [this] { session_.previous(); });
  connect(next_, &QAbstractButton::clicked, this, [this] { session_.next(); });
  connect(readAloud_, &QAbstractButton::clicked, this, [this] { readAloud(); });
  connect(jump_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.jump(text.toStdString()); });
  // Once the result box is closed the focus is on the question, where 交卷 no longer is: a key
  // meant for the review must not press 重新出卷 and throw the review away.
  connect(submit_, &QAbstractButton::clicked, this, [this] {
    session_.submit();
    if (session_.state() == exam::State::Reviewing) options_->focusFirst();
  });
  connect(newPaper_, &QAbstractButton::clicked, this, [this] { session_.newPaper(); });
  connect(practiseMistakes_, &QAbstractButton::clicked, this, [this] { emit practiseMistakesWanted(); });
  connect(star_, &QAbstractButton::clicked, this, [this] { toggleStar(); });
  connect(explain_, &QAbstractButton::clicked, this, [this] {
    const std::string address = session_.explain();
    if (!address.empty() && !desktop_.openAddress(address)) {
      desktop_.selectableMessageBox(exam::explanationNotOpenedMessage(address), exam::kResultCaption);
    }
  });
  // The time left is worked out afresh from the clock on every tick, so late or lost ticks
  // never make the display drift. The session hears of the tick after the time shows: a paper
  // handed in at the end of its time shows 0:0 behind the result box.
  connect(clock_, &QTimer::timeout, this, [this] {
    time_->setText(QString::fromStdString(session_.countdownText()));
    showClockName();
    session_.clockTicked();
  });
  auto* keys = new KeyController(*this, session_, {previous_, next_, jump_, options_, card_});
  connect(keys, &KeyController::readAloudPressed, this, [this] { readAloud(); });
  connect(keys, &KeyController::starPressed, this, [this] { toggleStar(); });
  connect(keys, &KeyController::zoomPressed, this, [this](KeyAction action) { zoomByKey(action); });
  connect(keys, &KeyController::focusNextWanted, this, [this] { focusNextChild(); });
}

// Names and tooltips that do not change with the question. The tooltips name each control's
// keys; a screen reader reads them as the control's description.
void ExamWindow::describeControls() {
  using A = KeyAction;
  previous_->setToolTip(keyHints({{"上一题", A::Previous}, {"第一题", A::First}}));
  next_->setToolTip(keyHints({{"下一题", A::Next}, {"最后一题", A::Last}}));
  jump_->setAccessibleName(QString::fromUtf8("跳转到第几题"));
  jump_->setToolTip(QString::fromUtf8("输入题号跳到那一题；") +
                    keyHints({{"回到题目", A::LeaveJumpBox}}));
  autoAdvance_->setToolTip(tabHint("答题后自动到下一题"));
  submit_->setToolTip(tabHint("交卷"));
  newPaper_->setToolTip(tabHint("重新出一份试卷"));
  explain_->setToolTip(tabHint("在浏览器中打开本题的讲解"));
  practiseMistakes_->setToolTip(tabHint("练习这份试卷答错和未答的题"));
  star_->setToolTip(keyHints({{"收藏本题，再按一次取消", KeyAction::Star}}));
  showZoomHint();
  picture_->setAccessibleName(QString::fromUtf8("题目图片"));
  showSpeech();
}

// Tab goes through the controls in reading order: the options, the answer buttons, the review's
// explanation link, the row of the navigation buttons from left to right, and the card. Hidden
// controls are passed over.
void ExamWindow::orderTabs() {
  std::vector<QWidget*> order = options_->tabOrder();
  for (QWidget* w : {static_cast<QWidget*>(explain_), static_cast<QWidget*>(previous_),
                     static_cast<QWidget*>(next_), static_cast<QWidget*>(readAloud_),
                     static_cast<QWidget*>(practiseMistakes_), static_cast<QWidget*>(star_),
                     static_cast<QWidget*>(jump_), static_cast<QWidget*>(autoAdvance_),
                     static_cast<QWidget*>(submit_), static_cast<QWidget*>(newPaper_)}) {
    order.push_back(w);
  }
  for (QWidget* card : card_->cards()) order.push_back(card);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void ExamWindow::setZoom(int percent) {
  if (geometry_.setZoom(std::min(percent, screenZoomLimit()))) {
    picture_->setZoom(geometry_.zoom());
    keepOnScreen();
  }
  showZoomHint();
}

// The frame is the desktop's: nothing around the client area before the window is shown.
int ExamWindow::screenZoomLimit() const {
  const QScreen* on = screen();
  if (on == nullptr) return kZoomMaximum;
  return largestFittingZoom(geometry_.designedClientSize(), frameGeometry().size() - size(),
                            on->availableGeometry().size());
}

void ExamWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (screenWatch_) return;
  // Queued: the window's new size would not hold while the move that took it to the screen
  // is still being told.
  connect(windowHandle(), &QWindow::screenChanged, this,
          [this](QScreen* screen) { followScreen(screen); }, Qt::QueuedConnection);
  followScreen(windowHandle()->screen());
}

void ExamWindow::followScreen(QScreen* screen) {
  disconnect(screenWatch_);
  screenWatch_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] { fitScreen(); });
  fitScreen();
}

void ExamWindow::fitScreen() {
  if (zoom() > screenZoomLimit()) setZoom(screenZoomLimit());
  showZoomHint();
}

// A window that grew past the edge of the screen's available area is moved back inside it.
void ExamWindow::keepOnScreen() {
  const QScreen* on = screen();
  if (on == nullptr || !isVisible()) return;
  const QPoint inside = placedInside(frameGeometry(), on->availableGeometry());
  if (inside != frameGeometry().topLeft()) move(inside);
}

// The zoom keys are the window's, and the window says why a larger zoom is refused.
void ExamWindow::showZoomHint() {
  using A = KeyAction;
  QString hint = keyHints({{"放大窗口", A::ZoomIn}, {"缩小", A::ZoomOut}, {"还原", A::ZoomReset}});
  if (zoom() < kZoomMaximum && zoom() >= screenZoomLimit()) {
    hint += QString::fromUtf8("；窗口已放大到屏幕能容纳的最大尺寸，不能再放大");
  }
  setToolTip(hint);
}

void ExamWindow::zoomByKey(KeyAction action) {
  if (action == KeyAction::ZoomIn) {
    setZoom(zoomedIn(zoom()));
  } else if (action == KeyAction::ZoomOut) {
    setZoom(zoomedOut(zoom()));
  } else {
    setZoom(kZoomMinimum);
  }
}

void ExamWindow::useSpeech(Speech& speech) {
  if (speech_ != nullptr) speech_->onChange(nullptr);
  speech_ = &speech;
  speech_->onChange([this] { showSpeech(); });
  showSpeech();
}

void ExamWindow::showSpeech() { showReadAloud(*readAloud_, speech_); }

void ExamWindow::readAloud() {
  readAloudOrStop(speech_, [this] { return session_.currentQuestion() < 1 ? std::string() : session_.readAloudText(); });
}

void ExamWindow::showClockName() {
  time_->setSpokenName(qtext(exam::clockName(session_.secondsLeft())));
}

void ExamWindow::showCaption(const std::string& caption) {
  const bool official = session_.rules() == exam::ExamRules::Official;
  setWindowTitle(qtext(official ? caption + exam::kOfficialRulesCaptionSuffix : caption));
}

void ExamWindow::open() {
  opening_ = true;
  session_.start();
}

void ExamWindow::openReview(bank::DrawResult paper, const std::vector<exam::AnswerCode>& answers) {
  session_.reviewHandedIn(std::move(paper), answers);
  show();
}

void ExamWindow::paperDrawn(bank::DrawResult drawn) {
  session_.paperDrawn(std::move(drawn));
  if (!std::exchange(opening_, false)) return;
  if (session_.state() == exam::State::NotStarted) {
    emit startGivenUp();
  } else {
    show();
  }
}

// The window and its card frame are shortened for a subject with a short card (km4), and nothing
// lengthens them again.
void ExamWindow::showSettings(const bank::Settings& settings) {
  showCaption(settings.caption);
  if (bank::subjectRules(settings.subject).cardRows == kShortCardRows) {
    geometry_.setClientHeight(kShortClientHeight);
    geometry_.setDesignedHeight(card_, kShortCardFrameHeight);
  }
}

// The official rules' boxes open over this window, whichever window is active meanwhile; the
// mock rules' result box keeps its design, owned by no window.
QWidget* ExamWindow::boxOwner() { return session_.rules() == exam::ExamRules::Official ? this : nullptr; }

void ExamWindow::showMessage(const std::string& text, const std::string& caption) {
  desktop_.messageBox(text, caption, boxOwner());
}

bool ExamWindow::askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                              const std::string& proceed) {
  return desktop_.askToProceed(text, caption, stay, proceed, boxOwner());
}

void ExamWindow::closeEvent(QCloseEvent* event) {
  if (!session_.mayClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  emit closed();
}

// The cards come after every other control in the order of the Tab key, as they are made last.
void ExamWindow::showCardCount(std::int32_t count) {
  card_->makeCards(count);
  orderTabs();
}

void ExamWindow::showCardLook(std::int32_t number, exam::CardLook look) {
  std::optional<bool> right;
  if (session_.state() == exam::State::Reviewing) right = session_.answeredRight(number);
  card_->showLook(number, look, right);
}

void ExamWindow::showLayout(exam::State state) {
  const bool answering = state == exam::State::Answering;
  for (QWidget* w : {static_cast<QWidget*>(jumpLabel_), static_cast<QWidget*>(jump_),
                     static_cast<QWidget*>(jumpUnit_), static_cast<QWidget*>(autoAdvance_),
                     static_cast<QWidget*>(submit_)}) {
    w->setVisible(answering);
  }
  for (QWidget* w : {static_cast<QWidget*>(score_), static_cast<QWidget*>(newPaper_),
                     static_cast<QWidget*>(verdict_), static_cast<QWidget*>(correctLabel_),
                     static_cast<QWidget*>(correctAnswer_), static_cast<QWidget*>(explain_)}) {
    w->setVisible(!answering);
  }
  practiseMistakes_->setVisible(!answering && mistakesOffered_);
  showStar();
}

// In review only: the star belongs to a question looked back on, not to one being answered.
void ExamWindow::showStar() {
  const std::int32_t n = session_.currentQuestion();
  const bool shown = favourites_ != nullptr && session_.state() == exam::State::Reviewing && n >= 1 &&
                     n <= session_.paperSize();
  star_->setVisible(shown);
  if (!shown) return;
  showStarred(*star_, favourites_->starred(session_.paper().settings,
                                          session_.paper().questions[static_cast<std::size_t>(n - 1)]));
}

void ExamWindow::toggleStar() {
  if (!star_->isVisible()) return;
  const auto& q = session_.paper().questions[static_cast<std::size_t>(session_.currentQuestion() - 1)];
  toggleStarred(*star_, *favourites_, session_.paper().settings, q);
}

// Setting the period it already has does not restart the timer.
void ExamWindow::showClockRunning(bool running) {
  if (!running) {
    clock_->stop();
  } else if (!clock_->isActive()) {
    clock_->start(kClockPeriodMs);
  }
}

// Moving to a question, or showing the one on show anew, ends the reading of the last one.
void ExamWindow::showQuestion(const exam::QuestionScreen& screen) {
  if (speech_ != nullptr) speech_->stop();
  // Another question's picture beside this question's text would mislead: the box stays empty
  // until this one is decoded, which takes no time when it was decoded ahead.
  picture_->setPicture({});
  pictures_->show(screen.picture,
                  neighbourPictures(screen.number, session_.paperSize(),
                                    [this](std::int32_t n) {
                                      return session_.paper().questions[static_cast<std::size_t>(n - 1)].picture;
                                    }),
                  picture_->fit());
  questionText_->setText(QString::fromStdString(screen.text));
  questionText_->setAccessibleName(qtext(screen.spokenName));
  options_->showQuestion(screen);
  showStar();
  const std::int32_t n = screen.number;
  const bool real = n >= 1 && n <= session_.paperSize();
  const bank::Question blank;
  const bank::Question& q = real ? session_.paper().questions[static_cast<std::size_t>(n - 1)] : blank;
  announcer_->announce(qtext(exam::readAloudText(n, real ? q.type : screen.type, q.title, q.items)));
}

void ExamWindow::showTicks(const exam::OptionTicks& ticks) { options_->showTicks(ticks); }

void ExamWindow::showReview(const exam::ReviewScreen& review) {
  verdict_->setText(QString::fromStdString(review.verdictText));
  setPaletteColour(verdict_, QPalette::WindowText,
                   review.verdict == exam::Verdict::Right ? kBlue : kRed);
  if (review.correctAnswer) {
    correctAnswer_->setText(qtext(*review.correctAnswer));
    correctAnswer_->setAccessibleName(qtext(exam::correctAnswerName(*review.correctAnswer)));
  }
  explain_->setVisible(review.explainOffered);
}

void ExamWindow::showScore(const std::string& label) {
  score_->setText(QString::fromStdString(label));
}

}  // namespace ui
