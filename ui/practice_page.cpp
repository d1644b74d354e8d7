/*
 * Shows a practice run as a page, where the page is itself the PracticeView of the PracticeSession
 * it owns. Controls and keys call into the session. The session calls back showQuestion,
 * showTicks, showFeedback and showConfirmOffered, and the page redraws the options, the picture,
 * the feedback line, the card and the screen-reader announcement. begin creates the session, and
 * until then every session-bound handler does nothing. Pictures go through a PictureLoader into
 * the PictureBox. The zoom sets the window's font and a ZoomStyle for every check box and radio
 * mark.
 */
#include "ui/practice_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "bank/question_bank.h"
#include "exam/explanation_address.h"
#include "exam/number_text.h"
#include "exam/spoken_text.h"
#include "ui/announcer.h"
#include "ui/designed_control.h"
#include "ui/desktop.h"
#include "ui/explanation_browser.h"
#include "practice/favourites.h"
#include "ui/key_watch.h"
#include "ui/picture_box.h"
#include "ui/picture_loader.h"
#include "ui/practice_card.h"
#include "ui/question_aids.h"
#include "ui/practice_options.h"
#include "ui/read_aloud_button.h"
#include "ui/screen_reader.h"
#include "ui/speech.h"
#include "ui/zoom.h"
#include "ui/zoom_style.h"

namespace ui {
namespace {

// These match the text colours of the right and wrong option rows.
const QColor kRightColour(0x11, 0x61, 0x1a);
const QColor kWrongColour(0xa3, 0x15, 0x15);
// The question's text is this much larger than the page's.
constexpr double kQuestionScale = 1.3;

// With no text interaction, a label cannot be selected or clicked into; it only shows text.
QLabel* wrappedLabel(QWidget* parent, const char* objectName) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  return label;
}

QPushButton* button(QWidget* parent, const char* objectName, const char* text) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(objectName));
  return b;
}

}  // namespace

PracticePage::PracticePage(Desktop& desktop, std::string bankFolder, std::string siteBase, QWidget* parent)
    : QWidget(parent), desktop_(desktop), bankFolder_(std::move(bankFolder)), siteBase_(std::move(siteBase)) {
  setObjectName(QStringLiteral("practicePage"));
  installAccessibleInterfaces();
  // The style is built from the application style's name and owned by the page. showZoom hands it
  // to every check box and radio in the window.
  markStyle_ = new ZoomStyle(QApplication::style()->name());
  markStyle_->setParent(this);
  makeControls();
  connectControls();
  // The loader is made after makeControls because its signal goes to picture_.
  pictures_ = new PictureLoader(bankFolder_, this);
  connect(pictures_, &PictureLoader::pictureReady, picture_, &PictureBox::setPicture);
  // When the box's size or zoom changes, the picture on show and its neighbours are decoded again
  // for the new fit.
  connect(picture_, &PictureBox::fitChanged, pictures_, [this] { pictures_->refit(picture_->fit()); });
  // The number box and the card keep the digits and the cursor keys, as the exam's jump box does.
  new KeyWatch(
      *this, [this](KeyAction action, QWidget* focus) { return actOnKey(action, focus); },
      [this](QWidget* focus) { return focus == jump_ || focus == card_ ? KeyFocus::JumpBox : KeyFocus::Window; });
  // Applied once here, since changeEvent only sees later font changes.
  showFonts();
}

PracticePage::~PracticePage() {
  // The speech callback captures this, so it is cleared before the page goes.
  if (speech_ != nullptr) speech_->onChange(nullptr);
}

void PracticePage::makeControls() {
  auto* page = new QVBoxLayout(this);
  page->addLayout(makeHeader());
  questionText_ = wrappedLabel(this, "practiceQuestion");
  questionText_->setToolTip(keyHints({{"放大", KeyAction::ZoomIn}, {"缩小", KeyAction::ZoomOut}, {"还原", KeyAction::ZoomReset}}));
  page->addWidget(questionText_);
  auto* body = new QHBoxLayout;
  auto* answering = new QVBoxLayout;
  options_ = new PracticeOptions(this);
  answering->addWidget(options_);
  confirm_ = button(this, "confirmAnswer", "确认答案");
  confirm_->setToolTip(keyHints({{"确认所选的答案", KeyAction::Confirm}}));
  answering->addWidget(confirm_, 0, Qt::AlignLeft);
  answering->addStretch();
  body->addLayout(answering, 3);
  picture_ = new PictureBox(this);
  picture_->setObjectName(QStringLiteral("practicePicture"));
  picture_->setAccessibleName(QString::fromUtf8("题目图片"));
  picture_->setMinimumSize(280, 160);
  picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  body->addWidget(picture_, 2);
  page->addLayout(body, 1);
  auto* feedback = new QHBoxLayout;
  verdict_ = wrappedLabel(this, "practiceVerdict");
  correctAnswer_ = wrappedLabel(this, "practiceCorrectAnswer");
  explain_ = button(this, "practiceExplain", "查看题解");
  explain_->setToolTip(tabHint("在浏览器中打开本题的讲解"));
  noExplanation_ = wrappedLabel(this, "noExplanation");
  noExplanation_->setText(QString::fromUtf8("本题暂无题解"));
  feedback->addWidget(verdict_);
  feedback->addWidget(correctAnswer_);
  feedback->addWidget(explain_);
  feedback->addWidget(noExplanation_);
  feedback->addStretch();
  page->addLayout(feedback);
  explanation_ = new ExplanationBrowser(this);
  explanation_->setMinimumHeight(80);
  page->addWidget(explanation_, 2);
  page->addLayout(makeNavigation());
  card_ = new PracticeCard(this);
  card_->hide();
  page->addWidget(card_);
  keysLine_ = wrappedLabel(this, "practiceKeys");
  keysLine_->setText(QString::fromUtf8("A–D / 1–4 作答　Y/N 判断　Enter 确认　←/→ 换题　Home/End 首尾　G 跳题　K 答题卡　R 朗读　S 收藏　Esc 返回　Ctrl+加号 放大"));
  page->addWidget(keysLine_);
  // The feedback widgets stay hidden until showFeedback.
  hideFeedback();
  // This is the single-shot auto-advance timer. showFeedback starts it when advanceSoon is set. A
  // new question, Back, and switching auto advance off all stop it, as does begin.
  advance_ = new QTimer(this);
  advance_->setSingleShot(true);
  advance_->setInterval(kAdvanceMilliseconds);
  advance_->setObjectName(QStringLiteral("advanceTimer"));
  announcer_ = new Announcer(this);
}

QLayout* PracticePage::makeHeader() {
  auto* header = new QHBoxLayout;
  heading_ = wrappedLabel(this, "practiceHeading");
  header->addWidget(heading_, 1);
  star_ = button(this, "star", "☆ 收藏");
  star_->setCheckable(true);
  star_->setToolTip(keyHints({{"收藏本题，再按一次取消", KeyAction::Star}}));
  star_->hide();
  header->addWidget(star_);
  back_ = button(this, "backToStart", "返回");
  back_->setAccessibleName(QString::fromUtf8("返回练习首页"));
  back_->setToolTip(keyHints({{"返回练习首页", KeyAction::Back}}));
  header->addWidget(back_);
  return header;
}

QLayout* PracticePage::makeNavigation() {
  auto* row = new QHBoxLayout;
  previous_ = button(this, "practicePrevious", "上一题");
  previous_->setToolTip(keyHints({{"上一题", KeyAction::Previous}, {"第一题", KeyAction::First}}));
  next_ = button(this, "practiceNext", "下一题");
  next_->setToolTip(keyHints({{"下一题", KeyAction::Next}, {"最后一题", KeyAction::Last}}));
  readAloud_ = button(this, "practiceReadAloud", "朗读");
  // The button is shown without speech until useSpeech supplies it.
  showReadAloud(*readAloud_, nullptr);
  autoAdvance_ = new QCheckBox(QString::fromUtf8("答对后自动下一题"), this);
  autoAdvance_->setObjectName(QStringLiteral("practiceAutoAdvance"));
  autoAdvance_->setToolTip(tabHint("答对后过一秒自动到下一题"));
  auto* jumpLabel = new QLabel(QString::fromUtf8("跳到第"), this);
  jump_ = new QLineEdit(this);
  jump_->setObjectName(QStringLiteral("practiceJump"));
  jump_->setAccessibleName(QString::fromUtf8("跳到第几题"));
  jump_->setToolTip(QString::fromUtf8("输入题号，按 Enter 跳到那一题（G）"));
  // The box is wide enough for five digits plus 12 pixels.
  jump_->setMaximumWidth(jump_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  auto* jumpUnit = new QLabel(QString::fromUtf8("题"), this);
  cardButton_ = button(this, "practiceCardButton", "答题卡");
  cardButton_->setCheckable(true);
  cardButton_->setToolTip(keyHints({{"显示或收起本轮的答题卡", KeyAction::Card}}));
  memorise_ = new QCheckBox(QString::fromUtf8("背题模式"), this);
  memorise_->setObjectName(QStringLiteral("memorise"));
  memorise_->setToolTip(tabHint("直接显示正确答案和题解，不作答"));
  for (QWidget* w : {static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_),
                     static_cast<QWidget*>(jumpLabel), static_cast<QWidget*>(jump_), static_cast<QWidget*>(jumpUnit),
                     static_cast<QWidget*>(cardButton_), static_cast<QWidget*>(readAloud_),
                     static_cast<QWidget*>(autoAdvance_), static_cast<QWidget*>(memorise_)}) {
    row->addWidget(w);
  }
  row->addStretch();
  return row;
}

void PracticePage::connectControls() {
  connect(options_, &PracticeOptions::optionChosen, this, [this](std::int32_t k) {
    // Each handler does nothing before begin has made a session.
    if (session_) session_->chooseOption(k);
  });
  connect(options_, &PracticeOptions::optionToggled, this, [this](std::int32_t k) {
    if (session_) session_->toggleOption(k);
  });
  connect(confirm_, &QAbstractButton::clicked, this, [this] {
    if (session_) session_->confirm();
  });
  connect(previous_, &QAbstractButton::clicked, this, [this] {
    if (session_) session_->previous();
  });
  connect(next_, &QAbstractButton::clicked, this, [this] {
    if (session_) session_->next();
  });
  connect(advance_, &QTimer::timeout, this, [this] {
    if (session_) session_->next();
  });
  connect(readAloud_, &QAbstractButton::clicked, this, [this] { readAloud(); });
  connect(cardButton_, &QAbstractButton::clicked, this, [this] { toggleCard(); });
  connect(card_, &PracticeCard::questionChosen, this, [this](std::int32_t position) { goTo(position); });
  connect(star_, &QAbstractButton::clicked, this, [this] { toggleStar(); });
  connect(back_, &QAbstractButton::clicked, this, [this] {
    // Stopping the timer keeps a pending advance from moving the run after the page is left.
    advance_->stop();
    emit backWanted();
  });
  connect(explain_, &QAbstractButton::clicked, this, [this] { desktop_.openAddress(explainAddress_); });
  connect(autoAdvance_, &QAbstractButton::toggled, this, [this](bool on) {
    // Switching off also cancels an advance already counting down.
    if (!on) advance_->stop();
    if (session_) session_->setAutoAdvance(on);
    emit autoAdvanceChosen(on);
  });
  connect(memorise_, &QAbstractButton::toggled, this, [this](bool on) {
    if (session_) session_->setMemorise(on);
    emit memoriseChosen(on);
  });
}

void PracticePage::useSpeech(Speech& speech) {
  // The earlier speech is detached first, so only one speech calls back into the page.
  if (speech_ != nullptr) speech_->onChange(nullptr);
  speech_ = &speech;
  speech_->onChange([this] { showReadAloud(*readAloud_, speech_); });
  showReadAloud(*readAloud_, speech_);
}

void PracticePage::useFavourites(practice::Favourites& favourites, const bank::Settings& bank) {
  favourites_ = &favourites;
  bank_ = bank;
  showStar();
}

void PracticePage::begin(std::vector<bank::Question> run, const practice::PracticeOptions& options,
                         const QString& title, practice::PracticeObserver* observer) {
  advance_->stop();
  title_ = title;
  // Picture names are kept by position because the run moves into the session; showQuestion reads
  // them for the neighbours.
  pictureNames_.clear();
  for (const bank::Question& q : run) pictureNames_.push_back(q.picture);
  {
    // The blockers keep these setChecked calls from reaching the old session and from emitting the
    // chosen signals.
    const QSignalBlocker autoAdvance(autoAdvance_);
    const QSignalBlocker memorise(memorise_);
    autoAdvance_->setChecked(options.autoAdvance);
    memorise_->setChecked(options.memorise);
  }
  practice::PracticeView& view = *this;
  session_ = std::make_unique<practice::PracticeSession>(std::move(run), view, options);
  // The observer is attached before start, so it sees the first question.
  if (observer != nullptr) session_->observe(*observer);
  // An empty run has no question to show, so the page writes its own word and clears options,
  // picture, confirm button and feedback.
  if (session_->count() == 0) {
    heading_->setText(title_);
    questionText_->setText(QString::fromUtf8("这里还没有题目。"));
    questionText_->setAccessibleName(questionText_->text());
    options_->showQuestion({});
    picture_->setPicture({});
    confirm_->hide();
    hideFeedback();
  }
  session_->start();
  showStar();
  options_->focusFirst();
}

bool PracticePage::actOnKey(KeyAction action, QWidget* focus) {
  using A = KeyAction;
  if (!session_) return false;
  // The focus goes to the option answered, so that a screen reader follows the answer.
  const auto answer = [this](std::int32_t k) {
    options_->clickOption(k);
    if (QAbstractButton* option = options_->option(k)) option->setFocus(Qt::OtherFocusReason);
  };
  // optionOf gives an option number for the answer keys and 0 for any other key.
  if (const int k = optionOf(action)) {
    answer(k);
    return true;
  }
  switch (action) {
    case A::JudgeTrue:
    case A::JudgeFalse:
      // Y answers option 1 and N option 2, but only on a judgement question. On other types the
      // key is still taken and does nothing.
      if (session_->current() != nullptr && session_->current()->type == bank::Judgement) {
        answer(action == A::JudgeTrue ? 1 : 2);
      }
      return true;
    // These go through the buttons, so the same slots run as for a click.
    case A::Previous: previous_->click(); return true;
    case A::Next: next_->click(); return true;
    case A::First: session_->first(); return true;
    case A::Last: session_->last(); return true;
    // False when the focus is on no option row, which leaves the key unhandled.
    case A::PreviousOption: return options_->moveFocus(focus, -1);
    case A::NextOption: return options_->moveFocus(focus, 1);
    case A::ReadAloud: readAloud(); return true;
    case A::Star: toggleStar(); return true;
    case A::Back: back_->click(); return true;
    case A::Confirm:
      // On a question without a shown, enabled confirm button, Enter is left unhandled.
      if (!confirm_->isVisible() || !confirm_->isEnabled()) return false;
      confirm_->click();
      return true;
    case A::GoTo:
      jump_->setFocus(Qt::ShortcutFocusReason);
      jump_->selectAll();
      return true;
    case A::Card: toggleCard(); return true;
    case A::LeaveJumpBox: leaveNumberBox(focus); return true;
    case A::ZoomIn: setZoom(zoomedIn(zoom_)); return true;
    case A::ZoomOut: setZoom(zoomedOut(zoom_)); return true;
    case A::ZoomReset: setZoom(kZoomMinimum); return true;
    default: return false;
  }
}

void PracticePage::setZoom(int percent) {
  // Zooming in at the maximum clamps to the same value, so nothing changes and no signal is sent.
  const int held = std::clamp(percent, kZoomMinimum, kZoomMaximum);
  if (held == zoom_) return;
  zoom_ = held;
  showZoom();
  emit zoomChosen(zoom_);
}

QString PracticePage::announced() const { return announcer_->said(); }

// The window's font at the zoom, which every control inherits, and the marks of every radio and
// box in it, the window's switches as well as the options.
void PracticePage::showZoom() {
  QWidget* whole = window();
  QFont font = whole->font();
  // The zoom scales the application's font, not the window's current one. At 200, a 10 pt base
  // gives 20 pt, whatever the zoom was before.
  font.setPointSizeF(QApplication::font().pointSizeF() * zoom_ / 100.0);
  whole->setFont(font);
  markStyle_->setZoom(zoom_);
  // The whole window is searched, so the page's own switches get the zoomed marks as well as the
  // options. setStyle runs only where the style differs, and updateGeometry lets layouts take the
  // new mark size.
  for (QAbstractButton* b : whole->findChildren<QAbstractButton*>()) {
    if (qobject_cast<QCheckBox*>(b) == nullptr && qobject_cast<QRadioButton*>(b) == nullptr) continue;
    if (b->style() != markStyle_) b->setStyle(markStyle_);
    b->updateGeometry();
    b->update();
  }
  picture_->setZoom(zoom_);
}

void PracticePage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // showZoom changes the window's font, which arrives here as FontChange, so the question and
  // verdict fonts follow the zoom.
  if (event->type() == QEvent::FontChange) showFonts();
}

// The question's text larger and bold, the verdict bold, both from the font the page inherits.
void PracticePage::showFonts() {
  QFont question = font();
  // A 10 pt page gives a 13 pt question.
  question.setPointSizeF(font().pointSizeF() * kQuestionScale);
  question.setBold(true);
  questionText_->setFont(question);
  QFont verdict = font();
  verdict.setBold(true);
  verdict_->setFont(verdict);
}

// The card opens on the question on show, with the focus, so that the arrows move through it.
void PracticePage::toggleCard() {
  card_->setVisible(!card_->isVisible());
  // The button follows the card's visibility, so it stays right when the K key toggles the card.
  cardButton_->setChecked(card_->isVisible());
  if (!card_->isVisible()) return;
  showCard();
  card_->setFocus(Qt::ShortcutFocusReason);
}

void PracticePage::showCard() {
  // A hidden card is not rebuilt; toggleCard fills it as it opens.
  if (!card_->isVisible() || !session_) return;
  std::vector<std::optional<bool>> verdicts;
  // judgedRight is asked for each position from 1 to count.
  for (std::int32_t p = 1; p <= session_->count(); ++p) verdicts.push_back(session_->judgedRight(p));
  card_->showRun(verdicts, session_->position());
}

// The question chosen, and the focus back on it, so that the next key answers it.
void PracticePage::goTo(std::int32_t position) {
  // Positions outside the run are ignored.
  if (!session_ || position < 1 || position > session_->count()) return;
  session_->goTo(position);
  options_->focusFirst();
}

// Enter or Escape in the number box goes to the number typed; on the card, to the cell chosen.
void PracticePage::leaveNumberBox(QWidget* focus) {
  // From the card, the cell chosen is used, which is 0 when none is current; otherwise the typed
  // number is used.
  const std::int32_t position = focus == card_ ? card_->chosen() : exam::readInteger(jump_->text().toStdString());
  // For a number outside the run, the focus goes back to the options and the question stays.
  if (session_ && (position < 1 || position > session_->count())) {
    options_->focusFirst();
    return;
  }
  goTo(position);
}

void PracticePage::readAloud() {
  if (!session_) return;
  readAloudOrStop(speech_, [this] { return session_->readAloudText(); });
}

void PracticePage::toggleStar() {
  const bank::Question* q = session_ ? session_->current() : nullptr;
  // This does nothing until useFavourites has run or while no question is current.
  if (favourites_ == nullptr || q == nullptr) return;
  toggleStarred(*star_, *favourites_, bank_, *q);
}

void PracticePage::showStar() {
  const bank::Question* q = session_ ? session_->current() : nullptr;
  // The star shows only with favourites and a current question, and it is refreshed after begin,
  // useFavourites and each question.
  star_->setVisible(favourites_ != nullptr && q != nullptr);
  if (!star_->isVisible()) return;
  showStarred(*star_, favourites_->starred(bank_, *q));
}

void PracticePage::hideFeedback() {
  for (QWidget* w : {static_cast<QWidget*>(verdict_), static_cast<QWidget*>(correctAnswer_),
                     static_cast<QWidget*>(explanation_), static_cast<QWidget*>(explain_),
                     static_cast<QWidget*>(noExplanation_)}) {
    w->hide();
  }
}

void PracticePage::showQuestion(const practice::PracticeScreen& screen) {
  // A new question cancels a pending auto advance and any speech from the one before.
  advance_->stop();
  if (speech_ != nullptr) speech_->stop();
  const auto type = exam::typeName(screen.type);
  heading_->setText(QString::fromUtf8("%1　第 %2 / %3 题").arg(title_).arg(screen.position).arg(screen.count) +
                    (type ? QString::fromUtf8("　") + qtext(*type) : QString()));
  questionText_->setText(qtext(screen.text));
  questionText_->setAccessibleName(qtext(screen.spokenName));
  // Another question's picture beside this question's text would mislead.
  picture_->setPicture({});
  // The neighbours' pictures come from pictureNames_, indexed by position minus 1, so they can be
  // decoded ahead.
  pictures_->show(screen.picture,
                  neighbourPictures(screen.position, static_cast<std::int32_t>(pictureNames_.size()),
                                    [this](std::int32_t p) { return pictureNames_[static_cast<std::size_t>(p - 1)]; }),
                  picture_->fit());
  options_->showQuestion(screen);
  // Only a multiple choice shows the confirm button, and it stays disabled until
  // showConfirmOffered enables it.
  confirm_->setVisible(screen.type == bank::MultipleChoice);
  confirm_->setEnabled(false);
  hideFeedback();
  showStar();
  showCard();
  // The question's read-aloud text is announced to a screen reader; showFeedback later adds to it.
  announcer_->announce(qtext(session_->readAloudText()));
}

void PracticePage::showTicks(const exam::OptionTicks& ticks) { options_->showTicks(ticks); }

void PracticePage::showFeedback(const practice::PracticeFeedback& feedback) {
  options_->showMarks(feedback);
  // Confirm is disabled once the answer is judged.
  confirm_->setEnabled(false);
  verdict_->setText(qtext(feedback.verdictText));
  QPalette palette = verdict_->palette();
  palette.setColor(QPalette::WindowText, feedback.right ? kRightColour : kWrongColour);
  verdict_->setPalette(palette);
  // An empty verdict hides the label and drops the comma from the announcement.
  verdict_->setVisible(!feedback.verdictText.empty());
  correctAnswer_->setText(QString::fromUtf8("正确答案：") + qtext(feedback.correctAnswerText));
  correctAnswer_->setAccessibleName(qtext(exam::correctAnswerName(feedback.correctAnswerText)));
  correctAnswer_->show();
  showExplanation(feedback.explainId);
  showCard();
  announcer_->addToAnnouncement(verdict_->text() + QString::fromUtf8(verdict_->text().isEmpty() ? "" : "，") +
                       correctAnswer_->accessibleName());
  // advanceSoon starts the single-shot timer, whose timeout calls next.
  if (feedback.advanceSoon) advance_->start();
}

// The bank's own page inside the window; else the site's in the browser; else a plain word.
void PracticePage::showExplanation(std::int32_t explainId) {
  // A local-file address shows inside the window, and any other non-empty address gets the browser
  // button. An empty address shows the "本题暂无题解" word.
  explainAddress_ = exam::explanationAddress(bankFolder_, explainId, siteBase_, exam::isRegularFile);
  const QUrl address(QString::fromStdString(explainAddress_));
  const bool inside = address.isLocalFile();
  if (inside) {
    explanation_->clear();
    explanation_->setSource(address);
  }
  explanation_->setVisible(inside);
  explain_->setVisible(!inside && !explainAddress_.empty());
  noExplanation_->setVisible(explainAddress_.empty());
}

// The session decides when a multiple-choice answer may be confirmed.
void PracticePage::showConfirmOffered(bool offered) { confirm_->setEnabled(offered); }

}  // namespace ui
