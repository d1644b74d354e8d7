#include "ui/exam_window.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <utility>

#include "bank/question_bank.h"
#include "ui/card_look.h"
#include "ui/etched_frame_style.h"
#include "ui/owner_drawn_button.h"
#include "ui/picture_box.h"
#include "ui/window_design.h"

namespace ui {
namespace {

constexpr int kClockPeriodMs = 1000;

// A picture file larger than this is not read: no picture of a question comes near it, and
// reading it whole would only waste memory before the decoder rejects it.
constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// Only a regular file is read. Opening a pipe would wait for a writer for ever (hence the
// non-blocking open), and a device can hand out bytes without end.
QByteArray readPictureFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return QByteArray();
  QByteArray bytes;
  struct stat status{};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMaxPictureFileBytes) {
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly)) bytes = file.read(kMaxPictureFileBytes);
  }
  ::close(fd);
  return bytes;
}

QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont fontOf(const FontSpec& design) {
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

void place(QWidget* widget, const Place& p) { widget->setGeometry(p.left, p.top, p.width, p.height); }

// A control of the design: its place and font; the kind's own settings follow in make().
template <typename Widget>
Widget* make(QWidget* parent, const ControlDesign& design) {
  auto* widget = new Widget(parent);
  place(widget, design.place);
  widget->setFont(fontOf(design.font));
  if constexpr (std::is_same_v<Widget, QLabel>) {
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

}  // namespace

ExamWindow::ExamWindow(Desktop& desktop, bank::PaperDrawer& drawer, const bank::Clock& clock,
                       std::string bankFolder, std::string explainBaseUrl)
    : desktop_(desktop),
      bankFolder_(std::move(bankFolder)),
      session_(drawer, clock, *this, {bankFolder_, std::move(explainBaseUrl)}) {
  setWindowTitle(qtext(kWindowCaption));
  move(kWindowLeft, kWindowTop);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(fontOf(FontSpec{}));
  setPaletteColour(this, QPalette::Window, kButtonFace);
  setPaletteColour(this, QPalette::Button, kButtonFace);
  setAutoFillBackground(true);
  makeControls();
  connectControls();
}

ExamWindow::~ExamWindow() = default;

void ExamWindow::makeControls() {
  const WindowDesign& d = windowDesign();
  questionText_ = make<QLabel>(this, d.questionText);
  picture_ = make<PictureBox>(this, d.picture);
  explain_ = make<OwnerDrawnButton>(this, d.explain);
  verdict_ = make<QLabel>(this, d.verdict);
  correctLabel_ = make<QLabel>(this, d.correctLabel);
  correctAnswer_ = make<QLabel>(this, d.correctAnswer);
  remainingLabel_ = make<QLabel>(this, d.remainingLabel);
  time_ = make<QLabel>(this, d.time);
  previous_ = make<QPushButton>(this, d.previous);
  next_ = make<QPushButton>(this, d.next);
  submit_ = make<QPushButton>(this, d.submit);
  newPaper_ = make<QPushButton>(this, d.newPaper);
  jumpLabel_ = make<QLabel>(this, d.jumpLabel);
  jump_ = make<QLineEdit>(this, d.jump);
  jumpUnit_ = make<QLabel>(this, d.jumpUnit);
  score_ = make<QLabel>(this, d.score);
  autoAdvance_ = make<QCheckBox>(this, d.autoAdvance);
  cardFrame_ = make<QGroupBox>(this, d.cardFrame);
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
    place(boxes_[i], optionPlace(k));
    radios_[i] = make<QRadioButton>(this, d.radio);
    place(radios_[i], optionPlace(k));
    radios_[i]->setAutoExclusive(false);
    radioGroup_->addButton(radios_[i]);
  }
  for (std::int32_t k = 1; k <= 4; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    letters_[i] = make<QPushButton>(this, d.letter);
    place(letters_[i], letterPlace(k));
    letters_[i]->setText(qtext(kLetters[i]));
  }
  for (std::int32_t k = 1; k <= 2; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    judgements_[i] = make<QPushButton>(this, d.judgement);
    place(judgements_[i], judgementPlace(k));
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
  connect(jump_, &QLineEdit::textChanged, this,
          [this](const QString& text) { session_.jump(text.toStdString()); });
  connect(submit_, &QAbstractButton::clicked, this, [this] { session_.submit(); });
  connect(newPaper_, &QAbstractButton::clicked, this, [this] { session_.newPaper(); });
  connect(explain_, &QAbstractButton::clicked, this, [this] {
    if (const std::string address = session_.explain(); !address.empty()) desktop_.openAddress(address);
  });
  // The time left is worked out afresh from the clock on every tick, so late or lost ticks
  // never make the display drift.
  connect(clock_, &QTimer::timeout, this,
          [this] { time_->setText(QString::fromStdString(session_.countdownText())); });
}

void ExamWindow::open() {
  session_.start();
  show();
}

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

QByteArray ExamWindow::pictureBytes(const std::string& picture) const {
  if (picture.empty()) return QByteArray();
  const std::string path = bank::picturePath(bankFolder_, picture);
  if (path.empty()) return QByteArray();
  return readPictureFile(path);
}

// The group keeps one radio checked against the candidate; the window may clear them all.
void ExamWindow::setTicked(QAbstractButton* button, bool ticked) {
  if (button->isChecked() == ticked) return;
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  if (radio && !ticked) radioGroup_->setExclusive(false);
  button->setChecked(ticked);
  if (radio && !ticked) radioGroup_->setExclusive(true);
}

// The window and its card frame are shortened for a km4 paper, and nothing lengthens them again.
void ExamWindow::showSettings(const bank::Settings& settings) {
  setWindowTitle(QString::fromStdString(settings.caption));
  if (settings.subject == bank::Subject::Km4) {
    setFixedHeight(kShortClientHeight);
    cardFrame_->resize(cardFrame_->width(), kShortCardFrameHeight);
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
    place(card, cardPlace(n));
    card->setText(QString::number(n));
    connect(card, &QAbstractButton::clicked, this, [this, n] { session_.goToCard(n); });
    cards_[static_cast<std::size_t>(n - 1)] = card;
    card->show();
  }
}

void ExamWindow::showCardLook(std::int32_t number, exam::CardLook look) {
  OwnerDrawnButton* button = card(number);
  const CardColours colours = cardColours(look);
  button->setStandardColours(false);
  button->setBold(colours.bold);
  button->setNormalTextColour(colours.text);
  button->setNormalBackgroundColour(colours.background);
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

void ExamWindow::showQuestion(const exam::QuestionScreen& screen) {
  picture_->setPicture(pictureBytes(screen.picture));
  questionText_->setText(QString::fromStdString(screen.text));
  if (const auto& c = screen.controls) {
    for (std::size_t i = 0; i < 4; ++i) {
      boxes_[i]->setVisible(c->boxes[i]);
      radios_[i]->setVisible(c->radios[i]);
      if (c->radioCaptions[i]) radios_[i]->setText(QString::fromStdString(*c->radioCaptions[i]));
      if (c->boxCaptions[i]) boxes_[i]->setText(QString::fromStdString(*c->boxCaptions[i]));
      letters_[i]->setVisible(c->letters);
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
  if (review.correctAnswer) correctAnswer_->setText(QString::fromStdString(*review.correctAnswer));
  explain_->setVisible(review.explainOffered);
}

void ExamWindow::showScore(const std::string& label) {
  score_->setText(QString::fromStdString(label));
}

}  // namespace ui
