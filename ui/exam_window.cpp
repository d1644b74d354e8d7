#include "ui/exam_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "bank/question_bank.h"
#include "bank/subject_rules.h"
#include "exam/spoken_text.h"
#include "ui/card_look.h"
#include "ui/etched_frame_style.h"
#include "ui/owner_drawn_button.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "ui/screen_reader.h"
#include "ui/zoom.h"
#include "ui/zoom_style.h"

namespace ui {
namespace {

constexpr int kClockPeriodMs = 1000;

QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont fontOf(const FontDesign& design) {
  QFont font{qtext(kFontFace)};
  font.setPixelSize(design.pixelSize > 0 ? design.pixelSize : kDefaultFontPixels);
  font.setBold(design.bold);
  return font;
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, toQColor(colour));
  widget->setPalette(palette);
}

// A control of the design: its font, then the kind's own settings. Its place, which follows the
// zoom, is set when the window remembers it.
template <typename Widget>
Widget* dress(Widget* widget, const ControlDesign& design) {
  widget->setFont(fontOf(design.font));
  if constexpr (std::is_base_of_v<QLabel, Widget>) {
    widget->setAutoFillBackground(true);
    widget->setTextFormat(Qt::PlainText);
    widget->setText(qtext(design.caption));
    widget->setWordWrap(design.wordWrap);
    widget->setAlignment(design.wordWrap ? Qt::AlignLeft | Qt::AlignTop
                                         : Qt::AlignLeft | Qt::AlignVCenter);
    setPaletteColour(widget, QPalette::WindowText, design.textColour.value_or(kBlack));
    setPaletteColour(widget, QPalette::Window, design.background.value_or(kButtonFace));
  } else if constexpr (std::is_same_v<Widget, OwnerDrawnButton>) {
    widget->setText(qtext(design.caption));
    widget->setLook(design.look);
  } else if constexpr (std::is_same_v<Widget, QPushButton>) {
    widget->setText(qtext(design.caption));
    widget->setAutoDefault(false);
  } else if constexpr (std::is_base_of_v<QAbstractButton, Widget>) {
    widget->setText(qtext(design.caption));
    widget->setChecked(design.checked);
  }
  return widget;
}

template <typename Widget>
Widget* make(QWidget* parent, const ControlDesign& design) {
  return dress(new Widget(parent), design);
}

// A tooltip that names what a control does and the keys that do it: "上一题（← 或 PageUp）；
// 第一题（Home）".
struct Hint {
  std::string what;
  KeyAction action;
};
QString hints(std::initializer_list<Hint> parts) {
  QStringList texts;
  for (const Hint& part : parts) {
    texts << QString::fromStdString(part.what) + QString::fromUtf8("（") + keyNames(part.action) +
                 QString::fromUtf8("）");
  }
  return texts.join(QString::fromUtf8("；"));
}

// What no single key does: Tab reaches the control and Space presses it.
QString byTab(const std::string& what) {
  return QString::fromStdString(what) + QString::fromUtf8("（按 Tab 键移到这里，再按空格键）");
}

KeyAction optionKey(int k) {
  return static_cast<KeyAction>(static_cast<int>(KeyAction::Option1) + k - 1);
}

std::string choose(int k) { return "选 " + std::string(exam::optionLetter(k)); }

}  // namespace

ExamWindow::ExamWindow(Desktop& desktop, bank::PaperDrawer& drawer, const bank::Clock& clock,
                       std::string bankFolder, std::string explainBaseUrl)
    : desktop_(desktop),
      bankFolder_(std::move(bankFolder)),
      session_(drawer, clock, *this, {bankFolder_, std::move(explainBaseUrl)}) {
  setWindowTitle(qtext(kWindowCaption));
  move(kWindowLeft, kWindowTop);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(fontOf(FontDesign{}));
  setPaletteColour(this, QPalette::Window, kButtonFace);
  setPaletteColour(this, QPalette::Button, kButtonFace);
  setAutoFillBackground(true);
  clientHeight_ = kClientHeight;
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
  // The exam's keys are seen before the control with the focus handles them: a radio button
  // would otherwise take the arrow keys for moving between the radios.
  QApplication::instance()->installEventFilter(this);
}

ExamWindow::~ExamWindow() {
  if (speech_ != nullptr) speech_->onChange(nullptr);
}

void ExamWindow::makeControls() {
  const WindowDesign& d = windowDesign();
  const auto add = [this](auto* widget, const ControlDesign& design) {
    remember(widget, design, design.place);
    return widget;
  };
  questionText_ = add(make<QLabel>(this, d.questionText), d.questionText);
  picture_ = add(make<PictureBox>(this, d.picture), d.picture);
  explain_ = add(make<OwnerDrawnButton>(this, d.explain), d.explain);
  verdict_ = add(make<QLabel>(this, d.verdict), d.verdict);
  correctLabel_ = add(make<QLabel>(this, d.correctLabel), d.correctLabel);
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
  cardFrame_ = add(make<QGroupBox>(this, d.cardFrame), d.cardFrame);
  auto* frameStyle = new EtchedFrameStyle(QApplication::style()->name());
  frameStyle->setParent(cardFrame_);
  cardFrame_->setStyle(frameStyle);
  clock_ = new QTimer(this);

  // The radios form one group: a click on one clears the others.
  radioGroup_ = new QButtonGroup(this);
  radioGroup_->setExclusive(true);
  for (std::int32_t k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    boxes_[i] = make<QCheckBox>(this, d.box);
    remember(boxes_[i], d.box, optionPlace(k));
    radios_[i] = make<QRadioButton>(this, d.radio);
    remember(radios_[i], d.radio, optionPlace(k));
    radioGroup_->addButton(radios_[i]);
  }
  zoomStyle_ = new ZoomStyle(QApplication::style()->name());
  zoomStyle_->setParent(this);
  autoAdvance_->setStyle(zoomStyle_);
  for (std::size_t i = 0; i < 4; ++i) {
    radios_[i]->setStyle(zoomStyle_);
    boxes_[i]->setStyle(zoomStyle_);
  }
  for (std::int32_t k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    letters_[i] = make<QPushButton>(this, d.letter);
    remember(letters_[i], d.letter, letterPlace(k));
    letters_[i]->setText(qtext(kLetters[i]));
  }
  for (std::int32_t k = 1; k <= 2; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    judgements_[i] = make<QPushButton>(this, d.judgement);
    remember(judgements_[i], d.judgement, judgementPlace(k));
    judgements_[i]->setText(qtext(kJudgements[i]));
  }
}

void ExamWindow::connectControls() {
  for (std::int32_t k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    connect(radios_[i], &QAbstractButton::clicked, this, [this, k] { session_.chooseOption(k); });
    connect(boxes_[i], &QAbstractButton::clicked, this, [this, k] { session_.toggleOption(k); });
    connect(letters_[i], &QAbstractButton::clicked, this, [this, k] { session_.pressLetter(k); });
  }
  connect(judgements_[0], &QAbstractButton::clicked, this, [this] { session_.judge(true); });
  connect(judgements_[1], &QAbstractButton::clicked, this, [this] { session_.judge(false); });
  connect(autoAdvance_, &QAbstractButton::toggled, this,
          [this](bool on) { session_.setAutoAdvance(on); });
  connect(previous_, &QAbstractButton::clicked, this, [this] { session_.previous(); });
  connect(next_, &QAbstractButton::clicked, this, [this] { session_.next(); });
  connect(readAloud_, &QAbstractButton::clicked, this, [this] { readAloud(); });
  connect(jump_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.jump(text.toStdString()); });
  connect(submit_, &QAbstractButton::clicked, this, [this] { session_.submit(); });
  connect(newPaper_, &QAbstractButton::clicked, this, [this] { session_.newPaper(); });
  connect(explain_, &QAbstractButton::clicked, this, [this] {
    if (const std::string address = session_.explain(); !address.empty()) desktop_.openAddress(address);
  });
  // The time left is worked out afresh from the clock on every tick, so late or lost ticks
  // never make the display drift.
  connect(clock_, &QTimer::timeout, this, [this] {
    time_->setText(QString::fromStdString(session_.countdownText()));
    showClockName();
  });
}

// Names and tooltips that do not change with the question. The tooltips name each control's
// keys; a screen reader reads them as the control's description.
void ExamWindow::describeControls() {
  using A = KeyAction;
  for (std::int32_t k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    letters_[i]->setToolTip(hints({{choose(k), optionKey(k)}}));
    letters_[i]->setAccessibleName(qtext(choose(k)));
    boxes_[i]->setToolTip(hints({{choose(k) + "，再按一次不选", optionKey(k)}}));
  }
  judgements_[0]->setToolTip(hints({{"正确", A::JudgeTrue}, {choose(1), A::Option1}}));
  judgements_[1]->setToolTip(hints({{"错误", A::JudgeFalse}, {choose(2), A::Option2}}));
  previous_->setToolTip(hints({{"上一题", A::Previous}, {"第一题", A::First}}));
  next_->setToolTip(hints({{"下一题", A::Next}, {"最后一题", A::Last}}));
  jump_->setAccessibleName(QString::fromUtf8("跳转到第几题"));
  jump_->setToolTip(QString::fromUtf8("输入题号跳到那一题；") +
                    hints({{"回到题目", A::LeaveJumpBox}}));
  autoAdvance_->setToolTip(byTab("答题后自动到下一题"));
  submit_->setToolTip(byTab("交卷"));
  newPaper_->setToolTip(byTab("重新出一份试卷"));
  explain_->setToolTip(byTab("在浏览器中打开本题的讲解"));
  questionText_->setToolTip(
      hints({{"放大窗口", A::ZoomIn}, {"缩小", A::ZoomOut}, {"还原", A::ZoomReset}}));
  picture_->setAccessibleName(QString::fromUtf8("题目图片"));
  cardFrame_->setAccessibleName(QString::fromUtf8("答题卡"));
  showSpeech();
}

// Tab goes through the controls in reading order: the options, the answer buttons, the review's
// explanation link, the row of the navigation buttons from left to right, and the card. Hidden
// controls are passed over.
void ExamWindow::orderTabs() {
  std::vector<QWidget*> order;
  for (std::size_t i = 0; i < 4; ++i) {
    order.push_back(radios_[i]);
    order.push_back(boxes_[i]);
  }
  for (QPushButton* letter : letters_) order.push_back(letter);
  for (QPushButton* judgement : judgements_) order.push_back(judgement);
  for (QWidget* w : {static_cast<QWidget*>(explain_), static_cast<QWidget*>(previous_),
                     static_cast<QWidget*>(next_), static_cast<QWidget*>(readAloud_),
                     static_cast<QWidget*>(jump_), static_cast<QWidget*>(autoAdvance_),
                     static_cast<QWidget*>(submit_), static_cast<QWidget*>(newPaper_)}) {
    order.push_back(w);
  }
  for (OwnerDrawnButton* card : cards_) {
    if (card != nullptr) order.push_back(card);
  }
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void ExamWindow::remember(QWidget* widget, const ControlDesign& design, const Place& place) {
  designed_.push_back(
      {widget, place, design.font.pixelSize > 0 ? design.font.pixelSize : kDefaultFontPixels});
  applyZoom(designed_.back());
}

void ExamWindow::applyZoom(const Designed& control) {
  const Place& p = control.place;
  control.widget->setGeometry(zoomed(QRect(p.left, p.top, p.width, p.height), zoom_));
  QFont font = control.widget->font();
  const int pixels = zoomed(control.fontPixels, zoom_);
  if (font.pixelSize() != pixels) {
    font.setPixelSize(pixels);
    control.widget->setFont(font);
  }
}

void ExamWindow::setDesignedHeight(QWidget* widget, int height) {
  for (Designed& control : designed_) {
    if (control.widget != widget) continue;
    control.place.height = height;
    applyZoom(control);
  }
}

void ExamWindow::setZoom(int percent) {
  percent = std::clamp(percent, kZoomMinimum, kZoomMaximum);
  if (percent == zoom_) return;
  zoom_ = percent;
  QFont windowFont = font();
  windowFont.setPixelSize(zoomed(kDefaultFontPixels, zoom_));
  setFont(windowFont);
  zoomStyle_->setZoom(zoom_);
  for (const Designed& control : designed_) applyZoom(control);
  picture_->setZoom(zoom_);
  setFixedSize(zoomed(kClientWidth, zoom_), zoomed(clientHeight_, zoom_));
}

void ExamWindow::useSpeech(Speech& speech) {
  if (speech_ != nullptr) speech_->onChange(nullptr);
  speech_ = &speech;
  speech_->onChange([this] { showSpeech(); });
  showSpeech();
}

void ExamWindow::showSpeech() {
  const bool available = speech_ != nullptr && speech_->availability().available;
  readAloud_->setEnabled(available);
  if (speech_ == nullptr) {
    readAloud_->setToolTip(QString::fromUtf8("本程序没有接上语音，不能朗读"));
  } else if (!available) {
    readAloud_->setToolTip(qtext(speech_->availability().reason));
  } else if (speech_->state() == Speech::State::Speaking) {
    readAloud_->setToolTip(hints({{"停止朗读", KeyAction::ReadAloud}}));
  } else {
    readAloud_->setToolTip(hints({{"朗读本题和选项，再按一次停止", KeyAction::ReadAloud}}));
  }
}

void ExamWindow::readAloud() {
  if (speech_ == nullptr || !speech_->availability().available) return;
  if (speech_->state() == Speech::State::Speaking) {
    speech_->stop();
    return;
  }
  if (session_.currentQuestion() < 1) return;
  speech_->speak(session_.readAloudText());
}

void ExamWindow::showClockName() {
  time_->setSpokenName(qtext(exam::clockName(session_.secondsLeft())));
}

bool ExamWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != this) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const KeyFocus focus = widget == jump_ ? KeyFocus::JumpBox : KeyFocus::Window;
  return act(keyAction(key->key(), key->modifiers(), focus), widget);
}

// Each key works as the control it stands for: an option key clicks the option's radio or box,
// so that the group, the tick and the auto-advance are exactly a click's.
bool ExamWindow::act(KeyAction action, QWidget* focus) {
  using A = KeyAction;
  const bool answering = session_.state() == exam::State::Answering;
  if (const int k = optionOf(action)) {
    const auto i = static_cast<std::size_t>(k - 1);
    if (!answering) return true;
    if (controls_.radios[i]) {
      radios_[i]->click();
    } else if (controls_.boxes[i]) {
      boxes_[i]->click();
    }
    return true;
  }
  switch (action) {
    case A::None:
      return false;
    case A::JudgeTrue:
    case A::JudgeFalse: {
      if (answering && controls_.judgement) judgements_[action == A::JudgeTrue ? 0 : 1]->click();
      return true;
    }
    case A::Previous:
      previous_->click();
      return true;
    case A::Next:
      next_->click();
      return true;
    case A::First:
    case A::Last: {
      const std::int32_t n = action == A::First ? 1 : session_.paperSize();
      if (n >= 1 && n <= session_.cardCount()) card(n)->click();
      return true;
    }
    case A::PreviousOption:
      return moveAmongOptions(focus, -1);
    case A::NextOption:
      return moveAmongOptions(focus, 1);
    case A::ReadAloud:
      readAloud();
      return true;
    case A::LeaveJumpBox:
      leaveJumpBox();
      return true;
    case A::ZoomIn:
      setZoom(zoomedIn(zoom_));
      return true;
    case A::ZoomOut:
      setZoom(zoomedOut(zoom_));
      return true;
    case A::ZoomReset:
      setZoom(kZoomMinimum);
      return true;
    default:
      return false;
  }
}

// The arrow keys of a radio would click the next radio, answering (and maybe moving on) while the
// candidate only looks through the options: here they move the focus alone. Outside the options
// they keep their usual work.
bool ExamWindow::moveAmongOptions(QWidget* focus, int step) {
  const std::vector<QAbstractButton*> shown = shownOptions();
  const auto at = std::find(shown.begin(), shown.end(), focus);
  if (at == shown.end()) return false;
  const auto index = (at - shown.begin()) + step;
  if (index >= 0 && index < static_cast<std::ptrdiff_t>(shown.size())) {
    shown[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
  }
  return true;
}

std::vector<QAbstractButton*> ExamWindow::shownOptions() const {
  std::vector<QAbstractButton*> shown;
  for (std::size_t i = 0; i < 4; ++i) {
    if (controls_.radios[i]) shown.push_back(radios_[i]);
    if (controls_.boxes[i]) shown.push_back(boxes_[i]);
  }
  return shown;
}

// Back to the question: its ticked option, else its first option.
void ExamWindow::leaveJumpBox() {
  const exam::OptionTicks& ticks = session_.ticks();
  for (std::size_t i = 0; i < 4; ++i) {
    if (controls_.radios[i] && ticks.radios[i]) {
      radios_[i]->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    if (controls_.boxes[i] && ticks.boxes[i]) {
      boxes_[i]->setFocus(Qt::ShortcutFocusReason);
      return;
    }
  }
  const std::vector<QAbstractButton*> shown = shownOptions();
  if (!shown.empty()) {
    shown.front()->setFocus(Qt::ShortcutFocusReason);
  } else {
    focusNextChild();
  }
}

bool ExamWindow::open() {
  session_.start();
  if (session_.state() == exam::State::NotStarted) return false;
  show();
  return true;
}

QLabel* ExamWindow::time() const { return time_; }

QRadioButton* ExamWindow::optionRadio(std::int32_t k) const {
  return radios_.at(static_cast<std::size_t>(k - 1));
}
QCheckBox* ExamWindow::optionBox(std::int32_t k) const {
  return boxes_.at(static_cast<std::size_t>(k - 1));
}
QPushButton* ExamWindow::letterButton(std::int32_t k) const {
  return letters_.at(static_cast<std::size_t>(k - 1));
}
QPushButton* ExamWindow::judgementButton(std::int32_t k) const {
  return judgements_.at(static_cast<std::size_t>(k - 1));
}
OwnerDrawnButton* ExamWindow::card(std::int32_t n) const {
  return cards_.at(static_cast<std::size_t>(n - 1));
}

// The next question first: candidates move forward more than back.
std::vector<std::string> ExamWindow::neighbourPictures(std::int32_t number) const {
  std::vector<std::string> pictures;
  for (const std::int32_t n : {number + 1, number - 1}) {
    if (n >= 1 && n <= session_.paperSize()) {
      pictures.push_back(session_.paper().questions[static_cast<std::size_t>(n - 1)].picture);
    }
  }
  return pictures;
}

// The group keeps one radio checked against the candidate; the window may clear them all.
void ExamWindow::setTicked(QAbstractButton* button, bool ticked) {
  if (button->isChecked() == ticked) return;
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  if (radio && !ticked) radioGroup_->setExclusive(false);
  button->setChecked(ticked);
  if (radio && !ticked) radioGroup_->setExclusive(true);
}

// The window and its card frame are shortened for a subject with a short card (km4), and nothing
// lengthens them again.
void ExamWindow::showSettings(const bank::Settings& settings) {
  setWindowTitle(QString::fromStdString(settings.caption));
  if (bank::subjectRules(settings.subject).cardRows == kShortCardRows) {
    clientHeight_ = kShortClientHeight;
    setFixedHeight(zoomed(clientHeight_, zoom_));
    setDesignedHeight(cardFrame_, kShortCardFrameHeight);
  }
}

void ExamWindow::showMessage(const std::string& text, const std::string& caption) {
  desktop_.messageBox(text, caption);
}

// The cards come after every other control in the order of the Tab key, as they are made last.
void ExamWindow::showCardCount(std::int32_t count) {
  const ControlDesign& design = windowDesign().card;
  for (std::int32_t n = 1; n <= count; ++n) {
    auto* card = make<OwnerDrawnButton>(cardFrame_, design);
    remember(card, design, cardPlace(n));
    card->setText(QString::number(n));
    card->setAccessibleName(qtext(exam::cardName(n, exam::CardLook::Template)));
    card->setToolTip(byTab("第" + std::to_string(n) + "题") + QString::fromUtf8("；") +
                     hints({{"第一题", KeyAction::First}, {"最后一题", KeyAction::Last}}));
    connect(card, &QAbstractButton::clicked, this, [this, n] { session_.goToCard(n); });
    cards_[static_cast<std::size_t>(n - 1)] = card;
    card->show();
  }
  orderTabs();
}

void ExamWindow::showCardLook(std::int32_t number, exam::CardLook look) {
  OwnerDrawnButton* button = card(number);
  const CardColours colours = cardColours(look);
  button->setStandardColours(false);
  button->setBold(colours.bold);
  button->setNormalTextColour(colours.text);
  button->setNormalBackgroundColour(colours.background);
  button->setAccessibleName(qtext(exam::cardName(number, look)));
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
  pictures_->show(screen.picture, neighbourPictures(screen.number), picture_->fit());
  questionText_->setText(QString::fromStdString(screen.text));
  questionText_->setAccessibleName(qtext(screen.spokenName));
  if (const auto& c = screen.controls) {
    controls_ = *c;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto k = static_cast<int>(i + 1);
      boxes_[i]->setVisible(c->boxes[i]);
      radios_[i]->setVisible(c->radios[i]);
      if (c->radioCaptions[i]) {
        radios_[i]->setText(qtext(*c->radioCaptions[i]));
        radios_[i]->setAccessibleName(qtext(exam::optionName(k, *c->radioCaptions[i])));
      }
      if (c->boxCaptions[i]) {
        boxes_[i]->setText(qtext(*c->boxCaptions[i]));
        boxes_[i]->setAccessibleName(qtext(exam::optionName(k, *c->boxCaptions[i])));
      }
      letters_[i]->setVisible(c->letters);
      if (screen.type == bank::Judgement && k <= 2) {
        radios_[i]->setToolTip(hints({{choose(k), optionKey(k)},
                                      {k == 1 ? "正确" : "错误",
                                       k == 1 ? KeyAction::JudgeTrue : KeyAction::JudgeFalse}}));
      } else {
        radios_[i]->setToolTip(hints({{choose(k), optionKey(k)}}));
      }
    }
    for (QPushButton* button : judgements_) button->setVisible(c->judgement);
  }
  showTicks(exam::OptionTicks{});
}

void ExamWindow::showTicks(const exam::OptionTicks& ticks) {
  for (std::size_t i = 0; i < 4; ++i) {
    setTicked(boxes_[i], ticks.boxes[i]);
    setTicked(radios_[i], ticks.radios[i]);
  }
}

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
