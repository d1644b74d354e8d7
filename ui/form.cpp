/*
 * Builds a Qt window and its controls from a window design and gives handle-based access to them.
 * Each control, the window included, is a Control entry in controls_, and a ControlRef holding the
 * form's id and the entry's 1-based index identifies it. Widget signals and timer ticks become
 * Events, which run the handler bound to the control's template; clones share their template's
 * handlers, and eventSource() tells a handler which control raised the event. The property
 * accessors check the control's kind first and stop the program through runtimeFatal when the
 * property does not apply to it.
 */
#include "ui/form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "exam/runtime_fatal.h"
#include "ui/etched_frame_style.h"
#include "ui/owner_drawn_button.h"
#include "ui/picture_box.h"

namespace ui {

// One control of the form: exactly one of widget and timer is set, except that the window's entry
// holds the window widget.
struct Form::Control {
  ControlRef ref;
  ControlKind kind = ControlKind::Window;
  std::string name;
  // Equals ref.control for a control made from the design; a clone holds its template's index
  // instead, so bindings and name lookups reach the template.
  std::uint32_t templateId = 0;
  // Null for a timer; QPointer also reads null once the widget is destroyed.
  QPointer<QWidget> widget;
  QTimer* timer = nullptr;
  // Free text kept for the program; never shown, and copied into clones.
  std::string tag;
};

namespace {

// The window is always added first, so its entry gets index 1.
constexpr std::uint32_t kWindowControlId = 1;

// Renders a reference for error messages, e.g. {2, 7} as "(2,7)".
std::string describe(ControlRef ref) {
  std::string text = "(";
  text += std::to_string(ref.window);
  text += ',';
  text += std::to_string(ref.control);
  text += ')';
  return text;
}

// Always uses kFontFace; a pixel size of zero or less falls back to kDefaultFontPixels.
QFont fontOf(const FontSpec& design) {
  QFont font{QString::fromUtf8(kFontFace.data(), static_cast<qsizetype>(kFontFace.size()))};
  font.setPixelSize(design.pixelSize > 0 ? design.pixelSize : kDefaultFontPixels);
  font.setBold(design.bold);
  return font;
}

QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void setPaletteColour(QWidget* widget, QPalette::ColorRole role, Colour colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, toQColor(colour));
  widget->setPalette(palette);
}

// Returns null for Window and Timer, which neither caller passes: makeControl handles timers
// itself and clone() refuses both.
QWidget* makeWidget(ControlKind kind, QWidget* parent) {
  switch (kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(parent);
      // Without auto fill a label would not paint the Window colour that applySpec sets as its
      // background.
      label->setAutoFillBackground(true);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);
      return button;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(parent);
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(parent);
      // Qt's auto-exclusivity only groups radios that share a parent; the form's single
      // radioGroup_ instead links every radio of the form.
      radio->setAutoExclusive(false);
      return radio;
    }
    case ControlKind::EditBox:
      return new QLineEdit(parent);
    case ControlKind::PictureBox:
      return new PictureBox(parent);
    case ControlKind::GroupBox: {
      auto* box = new QGroupBox(parent);
      // Parented to the box, so the style is deleted along with it.
      auto* style = new EtchedFrameStyle(QApplication::style()->name());
      style->setParent(box);
      box->setStyle(style);
      return box;
    }
    case ControlKind::OwnerDrawnButton:
      return new OwnerDrawnButton(parent);
    case ControlKind::Window:
    case ControlKind::Timer:
      break;
  }
  return nullptr;
}

// Applies a design entry to a freshly made widget; the kind of widget selects which fields are
// used, and any other widget takes only its geometry, font and visibility.
void applySpec(QWidget* widget, const ControlSpec& design) {
  widget->setGeometry(design.left, design.top, design.width, design.height);
  widget->setFont(fontOf(design.font));
  const QString caption = qtext(design.caption);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(caption);
    label->setWordWrap(design.wordWrap);
    // Wrapping labels start at the top; single-line ones are centred vertically.
    label->setAlignment(design.wordWrap ? Qt::AlignLeft | Qt::AlignTop
                                      : Qt::AlignLeft | Qt::AlignVCenter);
    // Labels without their own colours get black text on kButtonFace.
    setPaletteColour(label, QPalette::WindowText, design.textColour.value_or(kBlack));
    setPaletteColour(label, QPalette::Window, design.background.value_or(kButtonFace));
  } else if (auto* owner = qobject_cast<OwnerDrawnButton*>(widget)) {
    owner->setText(caption);
    owner->setLook(design.ownerDrawn);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(caption);
    // Only check boxes and radios become checkable; a push button's checked flag in the design is
    // applied but has no effect.
    button->setCheckable(qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget));
    button->setChecked(design.checked);
  } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(caption);
  }
  widget->setVisible(design.shown);
}

// Every property a clone takes over from its template.
void copyProperties(const QWidget* from, QWidget* to) {
  // The casts on from succeed because clone() makes to with the same kind as from; visibility is
  // not copied, and clone() hides the new widget.
  to->setGeometry(from->geometry());
  to->setFont(from->font());
  to->setPalette(from->palette());
  to->setAutoFillBackground(from->autoFillBackground());
  if (auto* label = qobject_cast<QLabel*>(to)) {
    const auto* source = qobject_cast<const QLabel*>(from);
    label->setText(source->text());
    label->setWordWrap(source->wordWrap());
    label->setAlignment(source->alignment());
  } else if (auto* owner = qobject_cast<OwnerDrawnButton*>(to)) {
    const auto* source = qobject_cast<const OwnerDrawnButton*>(from);
    owner->setText(source->text());
    owner->setLook(source->look());
  } else if (auto* button = qobject_cast<QAbstractButton*>(to)) {
    const auto* source = qobject_cast<const QAbstractButton*>(from);
    button->setText(source->text());
    button->setCheckable(source->isCheckable());
    button->setChecked(source->isChecked());
  } else if (auto* edit = qobject_cast<QLineEdit*>(to)) {
    edit->setText(qobject_cast<const QLineEdit*>(from)->text());
  } else if (auto* picture = qobject_cast<PictureBox*>(to)) {
    picture->setPicture(qobject_cast<const PictureBox*>(from)->picture());
  }
}

// Names a kind in error messages; "control" covers a value outside the enum.
const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Window: return "window";
    case ControlKind::Label: return "label";
    case ControlKind::PushButton: return "push button";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::RadioButton: return "radio button";
    case ControlKind::EditBox: return "edit box";
    case ControlKind::PictureBox: return "picture box";
    case ControlKind::GroupBox: return "group box";
    case ControlKind::OwnerDrawnButton: return "owner-drawn button";
    case ControlKind::Timer: return "timer";
  }
  return "control";
}

}  // namespace

// The design's size includes more than the client area; the widget is fixed to the client size,
// and heightOffset_ keeps the difference so that height() and setHeight() work in the design's
// measure.
Form::Form(const WindowSpec& design, std::uint32_t windowId)
    : windowId_(windowId), window_(std::make_unique<QWidget>()) {
  const ClientArea client = clientArea(design);
  heightOffset_ = design.height - client.height;
  window_->setWindowTitle(qtext(design.caption));
  window_->move(design.left, design.top);
  window_->setFixedSize(client.width, client.height);
  window_->setFont(fontOf(FontSpec{}));
  setPaletteColour(window_.get(), QPalette::Window, kButtonFace);
  setPaletteColour(window_.get(), QPalette::Button, kButtonFace);
  window_->setAutoFillBackground(true);
  radioGroup_ = new QButtonGroup(window_.get());
  radioGroup_->setExclusive(true);
  // Added before any other control so that its index matches kWindowControlId, which window()
  // relies on.
  add(Control{.ref = {}, .kind = ControlKind::Window, .name = std::string(design.name),
              .templateId = kWindowControlId, .widget = window_.get(), .timer = nullptr, .tag = {}});
  // Made in design order; a control naming a parent needs that parent earlier in the list, or
  // control() stops the program.
  for (const ControlSpec& c : design.controls) makeControl(c);
}

Form::~Form() = default;

// Assigns the next index as the reference, e.g. with three controls present the new one becomes
// {windowId_, 4}; it is connected only after it is stored, since connectEvents looks it up through
// at().
ControlRef Form::add(Control control) {
  control.ref = ControlRef{windowId_, static_cast<std::uint32_t>(controls_.size() + 1)};
  // Zero marks a control made from the design, which is its own template; clones arrive with their
  // template's id already set.
  if (control.templateId == 0) control.templateId = control.ref.control;
  controls_.push_back(std::move(control));
  const ControlRef ref = controls_.back().ref;
  connectEvents(ref);
  return ref;
}

void Form::makeControl(const ControlSpec& design) {
  Control control{.ref = {}, .kind = design.kind, .name = std::string(design.name), .templateId = 0,
                  .widget = nullptr, .timer = nullptr, .tag = {}};
  if (design.kind == ControlKind::Timer) {
    control.timer = new QTimer(window_.get());
    // A period of zero or less leaves the timer stopped until setPeriod().
    if (design.period > 0) control.timer->start(design.period);
  } else {
    // Parents are looked up by name, so they resolve to the template of that name, never to a
    // clone.
    QWidget* parent = design.parent.empty() ? window_.get() : widget(this->control(design.parent));
    control.widget = makeWidget(design.kind, parent);
    applySpec(control.widget, design);
    if (design.kind == ControlKind::RadioButton) {
      radioGroup_->addButton(static_cast<QAbstractButton*>(control.widget.data()));
    }
  }
  add(std::move(control));
}

// Timers raise Tick, any button (check boxes and radios included) raises Clicked and edit boxes
// raise TextChanged; labels, picture boxes, group boxes and the window raise nothing here.
void Form::connectEvents(ControlRef ref) {
  const Control& c = at(ref);
  if (c.timer != nullptr) {
    // The timer or widget is the connection's context, so the connection ends when that object is
    // destroyed.
    QObject::connect(c.timer, &QTimer::timeout, c.timer, [this, ref] { raise(ref, Event::Tick); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget.data())) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [this, ref] { raise(ref, Event::Clicked); });
  } else if (auto* edit = qobject_cast<QLineEdit*>(c.widget.data())) {
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [this, ref] { raise(ref, Event::TextChanged); });
  }
}

// Rejects an empty reference, one of another form, index zero and any index beyond the list;
// {windowId_, 3} reads controls_[2].
const Form::Control& Form::at(ControlRef ref) const {
  if (ref.empty()) exam::runtimeFatal("空的控件引用");
  if (ref.window != windowId_ || ref.control == 0 || ref.control > controls_.size()) {
    exam::runtimeFatal("无效的控件引用 " + describe(ref));
  }
  return controls_[ref.control - 1];
}

Form::Control& Form::at(ControlRef ref) {
  return const_cast<Control&>(static_cast<const Form&>(*this).at(ref));
}

const Form::Control& Form::require(ControlRef ref, std::initializer_list<ControlKind> kinds,
                                   std::string_view property) const {
  const Control& c = at(ref);
  if (std::find(kinds.begin(), kinds.end(), c.kind) == kinds.end()) {
    exam::runtimeFatal(std::string(kindName(c.kind)) + " " + c.name + " 没有属性 " +
                       std::string(property));
  }
  return c;
}

// Like at(), but the control must own a widget, so asking a timer for a geometry or visibility
// property stops the program.
const Form::Control& Form::visual(ControlRef ref, std::string_view property) const {
  const Control& c = at(ref);
  if (c.widget == nullptr) {
    exam::runtimeFatal(std::string(kindName(c.kind)) + " " + c.name + " 没有属性 " +
                       std::string(property));
  }
  return c;
}

ControlRef Form::window() const { return ControlRef{windowId_, kWindowControlId}; }

// Skips clones, which carry their template's name, so the design's control is returned; with
// duplicate names in the design the first one wins.
ControlRef Form::control(std::string_view name) const {
  for (const Control& c : controls_) {
    if (c.name == name && c.templateId == c.ref.control) return c.ref;
  }
  exam::runtimeFatal("没有名为 " + std::string(name) + " 的控件");
}

ControlKind Form::kind(ControlRef ref) const { return at(ref).kind; }

ControlRef Form::templateOf(ControlRef ref) const {
  return ControlRef{windowId_, at(ref).templateId};
}

// The clone gets the template's kind, parent, properties, name, tag and template id. Cloning a
// clone therefore links to the original template: if control 5 is cloned as 9, a clone of 9 also
// holds template id 5.
ControlRef Form::clone(ControlRef templateControl) {
  const Control& source = at(templateControl);
  if (source.widget == nullptr || source.kind == ControlKind::Window) {
    exam::runtimeFatal(std::string(kindName(source.kind)) + " 不能复制");
  }
  QWidget* from = source.widget;
  QWidget* to = makeWidget(source.kind, from->parentWidget());
  copyProperties(from, to);
  // Placed directly beneath the template in stacking order and hidden, so it stays out of sight
  // until the program moves and shows it.
  to->stackUnder(from);
  to->hide();
  if (source.kind == ControlKind::RadioButton) {
    radioGroup_->addButton(static_cast<QAbstractButton*>(to));
  }
  return add(Control{.ref = {}, .kind = source.kind, .name = source.name,
                     .templateId = source.templateId, .widget = to, .timer = nullptr,
                     .tag = source.tag});
}

// Binding goes through the template id, so binding a clone binds its template and all its clones.
// Each pair of template and event keeps one handler: a new bind replaces the old one.
void Form::bind(ControlRef templateControl, Event event, Handler handler) {
  const std::uint32_t id = at(templateControl).templateId;
  std::erase_if(bindings_, [&](const Binding& b) { return b.control == id && b.event == event; });
  bindings_.push_back(Binding{id, event, std::move(handler)});
}

void Form::raise(ControlRef source, Event event) { run(at(source).templateId, event, source); }

// Runs target's handler while eventSource() reports source, so one control's event can be handled
// as another's.
void Form::deliver(ControlRef target, Event event, ControlRef source) {
  run(at(target).templateId, event, source);
}

// The handler is copied before it is called because a handler that calls bind() for its own pair
// erases the binding from bindings_ while it is still running.
void Form::run(std::uint32_t templateId, Event event, ControlRef source) {
  const auto binding = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
    return b.control == templateId && b.event == event;
  });
  if (binding == bindings_.end()) return;
  // A handler may open a modal box, during which other events are handled.
  const Handler handler = binding->handler;
  // Saved and restored so that an event handled inside a modal box does not leave the outer
  // handler with the wrong eventSource().
  const ControlRef outer = source_;
  source_ = source;
  handler();
  source_ = outer;
}

// Only valid inside a handler; the kind check catches a handler bound to a control of a different
// kind than it assumes.
ControlRef Form::eventSource(ControlKind expected) const {
  if (source_.empty()) exam::runtimeFatal("没有正在处理的事件");
  const ControlKind actual = at(source_).kind;
  if (actual != expected) {
    exam::runtimeFatal(std::string("事件来自") + kindName(actual) + ", 而不是" + kindName(expected));
  }
  return source_;
}

void Form::open() {
  // Created is raised before the window is shown, so its handler can set up the controls before
  // they are first seen.
  raise(window(), Event::Created);
  window_->show();
}

int Form::left(ControlRef ref) const { return visual(ref, "left").widget->x(); }

int Form::top(ControlRef ref) const { return visual(ref, "top").widget->y(); }

void Form::setLeft(ControlRef ref, int left) {
  QWidget* w = visual(ref, "left").widget;
  w->move(left, w->y());
}

void Form::setTop(ControlRef ref, int top) {
  QWidget* w = visual(ref, "top").widget;
  w->move(w->x(), top);
}

// Only the window and group boxes have a height. The window's is in the design's measure: with a
// design height of 480 and a client height of 450, heightOffset_ is 30, so a 450-pixel window
// reads 480, and setHeight(500) fixes it at 470.
int Form::height(ControlRef ref) const {
  const Control& c = require(ref, {ControlKind::Window, ControlKind::GroupBox}, "height");
  return c.kind == ControlKind::Window ? c.widget->height() + heightOffset_ : c.widget->height();
}

void Form::setHeight(ControlRef ref, int height) {
  const Control& c = require(ref, {ControlKind::Window, ControlKind::GroupBox}, "height");
  if (c.kind == ControlKind::Window) {
    // Heights below the offset clamp to an empty client area rather than a negative size.
    window_->setFixedHeight(std::max(0, height - heightOffset_));
  } else {
    c.widget->resize(c.widget->width(), std::max(0, height));
  }
}

// isHidden() reflects the control's own flag, so a control reads as visible even while its parent
// or the window is hidden or not yet shown.
bool Form::visible(ControlRef ref) const { return !visual(ref, "visible").widget->isHidden(); }

void Form::setVisible(ControlRef ref, bool shown) { visual(ref, "visible").widget->setVisible(shown); }

// Any control has a tag, timers and the window included.
std::string Form::tag(ControlRef ref) const { return at(ref).tag; }

void Form::setTag(ControlRef ref, const std::string& tag) { at(ref).tag = tag; }

// Edit boxes have no caption; their contents go through text().
std::string Form::caption(ControlRef ref) const {
  const Control& c = require(ref, {ControlKind::Window, ControlKind::Label, ControlKind::PushButton,
                                   ControlKind::CheckBox, ControlKind::RadioButton,
                                   ControlKind::OwnerDrawnButton},
                             "caption");
  if (c.kind == ControlKind::Window) return c.widget->windowTitle().toStdString();
  if (c.kind == ControlKind::Label) return static_cast<QLabel*>(c.widget.data())->text().toStdString();
  return static_cast<QAbstractButton*>(c.widget.data())->text().toStdString();
}

void Form::setCaption(ControlRef ref, const std::string& caption) {
  const Control& c = require(ref, {ControlKind::Window, ControlKind::Label, ControlKind::PushButton,
                                   ControlKind::CheckBox, ControlKind::RadioButton,
                                   ControlKind::OwnerDrawnButton},
                             "caption");
  const QString text = QString::fromStdString(caption);
  if (c.kind == ControlKind::Window) {
    c.widget->setWindowTitle(text);
  } else if (c.kind == ControlKind::Label) {
    static_cast<QLabel*>(c.widget.data())->setText(text);
  } else {
    static_cast<QAbstractButton*>(c.widget.data())->setText(text);
  }
}

std::string Form::text(ControlRef ref) const {
  const Control& c = require(ref, {ControlKind::EditBox}, "text");
  return static_cast<QLineEdit*>(c.widget.data())->text().toStdString();
}

// A changed text makes QLineEdit emit textChanged, so this raises TextChanged just as typing does.
void Form::setText(ControlRef ref, const std::string& text) {
  const Control& c = require(ref, {ControlKind::EditBox}, "text");
  static_cast<QLineEdit*>(c.widget.data())->setText(QString::fromStdString(text));
}

bool Form::checked(ControlRef ref) const {
  const Control& c = require(ref, {ControlKind::CheckBox, ControlKind::RadioButton}, "checked");
  return static_cast<QAbstractButton*>(c.widget.data())->isChecked();
}

// QAbstractButton::setChecked does not emit clicked, so setting the state from code raises no
// Clicked event.
void Form::setChecked(ControlRef ref, bool checked) {
  const Control& c = require(ref, {ControlKind::CheckBox, ControlKind::RadioButton}, "checked");
  auto* button = static_cast<QAbstractButton*>(c.widget.data());
  if (c.kind == ControlKind::RadioButton && !checked && button->isChecked()) {
    // The group keeps one radio checked against the user; code may clear them all.
    radioGroup_->setExclusive(false);
    button->setChecked(false);
    radioGroup_->setExclusive(true);
    return;
  }
  button->setChecked(checked);
}

void Form::setPicture(ControlRef ref, const QByteArray& bytes) {
  const Control& c = require(ref, {ControlKind::PictureBox}, "picture");
  static_cast<PictureBox*>(c.widget.data())->setPicture(bytes);
}

Colour Form::textColour(ControlRef ref) const {
  const Control& c = require(ref, {ControlKind::Label}, "text colour");
  return fromQColor(c.widget->palette().color(QPalette::WindowText));
}

void Form::setTextColour(ControlRef ref, Colour colour) {
  const Control& c = require(ref, {ControlKind::Label}, "text colour");
  setPaletteColour(c.widget, QPalette::WindowText, colour);
}

namespace {
OwnerDrawnButton* ownerDrawn(QWidget* widget) { return static_cast<OwnerDrawnButton*>(widget); }
}  // namespace

bool Form::bold(ControlRef ref) const {
  return ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "bold").widget)->bold();
}

void Form::setBold(ControlRef ref, bool bold) {
  ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "bold").widget)->setBold(bold);
}

bool Form::standardColours(ControlRef ref) const {
  return ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "standard colours").widget)
      ->look()
      .standardColours;
}

void Form::setStandardColours(ControlRef ref, bool on) {
  ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "standard colours").widget)
      ->setStandardColours(on);
}

Colour Form::normalTextColour(ControlRef ref) const {
  return ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "normal text colour").widget)
      ->look()
      .normalText;
}

void Form::setNormalTextColour(ControlRef ref, Colour colour) {
  ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "normal text colour").widget)
      ->setNormalTextColour(colour);
}

Colour Form::normalBackgroundColour(ControlRef ref) const {
  return ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "normal background colour").widget)
      ->look()
      .normalBackground;
}

void Form::setNormalBackgroundColour(ControlRef ref, Colour colour) {
  ownerDrawn(require(ref, {ControlKind::OwnerDrawnButton}, "normal background colour").widget)
      ->setNormalBackgroundColour(colour);
}

// A stopped timer reads 0 whatever interval it last had.
int Form::period(ControlRef ref) const {
  const Control& c = require(ref, {ControlKind::Timer}, "period");
  return c.timer->isActive() ? c.timer->interval() : 0;
}

void Form::setPeriod(ControlRef ref, int milliseconds) {
  const Control& c = require(ref, {ControlKind::Timer}, "period");
  // Returning early keeps a running timer from being restarted, which would reset its countdown:
  // setPeriod(1000) on a timer already running at 1000 leaves it alone, while a value of 0 or less
  // stops it.
  if (milliseconds == period(ref)) return;
  if (milliseconds <= 0) {
    c.timer->stop();
  } else {
    c.timer->start(milliseconds);
  }
}

bool Form::timerActive(ControlRef ref) const {
  return require(ref, {ControlKind::Timer}, "period").timer->isActive();
}

QWidget* Form::widget(ControlRef ref) const { return at(ref).widget; }

QTimer* Form::timer(ControlRef ref) const { return at(ref).timer; }

// Searches the controls in order and returns an empty reference when the widget belongs to none of
// them.
ControlRef Form::find(const QWidget* widget) const {
  for (const Control& c : controls_) {
    if (c.widget == widget) return c.ref;
  }
  return ControlRef{};
}

}  // namespace ui
