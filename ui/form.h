#pragma once
// The window layer: one window built from its template, its controls addressed by ControlRef or
// by their template name, clones of template controls, the properties the exam uses, and event
// delivery to the handler bound to a control's template with the raising control as the source.
//
// Every access through an empty or unknown ControlRef, and every property a control's kind does
// not have, is the runtime's fatal error.

#include <QByteArray>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control_ref.h"
#include "ui/window_template.h"

class QButtonGroup;
class QTimer;
class QWidget;

namespace ui {

class Form {
 public:
  using Handler = std::function<void()>;

  // Builds the window and every template control from design; nothing is shown yet.
  Form(const WindowSpec& design, std::uint32_t windowId);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  ControlRef window() const;
  // The template control of that name; an unknown name is the runtime's fatal error.
  ControlRef control(std::string_view name) const;
  ControlKind kind(ControlRef ref) const;
  // The template a control was cloned from (a template is its own).
  ControlRef templateOf(ControlRef ref) const;

  // A new control of the template's kind and properties, in the template's container, directly
  // behind it in the drawing order, hidden. Its events go to the template's handler.
  ControlRef clone(ControlRef templateControl);

  // Binds the handler of one event of a template control (or of the window).
  void bind(ControlRef templateControl, Event event, Handler handler);
  // Runs the handler bound to the event of source's template, with source as the event's
  // source. This is how the widgets' signals reach the handlers.
  void raise(ControlRef source, Event event);
  // Runs the handler bound to target's template with any control as the source, as a toolkit
  // would that routes one control's message to another's handler.
  void deliver(ControlRef target, Event event, ControlRef source);
  // The control that raised the event being handled (all-zero outside a handler). A source of
  // another kind than expected is the runtime's fatal error.
  ControlRef eventSource(ControlKind expected) const;

  // Runs the window's created event, then shows the window.
  void open();

  int left(ControlRef ref) const;
  int top(ControlRef ref) const;
  void setLeft(ControlRef ref, int left);
  void setTop(ControlRef ref, int top);
  // Window and group box: the outer height.
  int height(ControlRef ref) const;
  void setHeight(ControlRef ref, int height);
  bool visible(ControlRef ref) const;
  void setVisible(ControlRef ref, bool shown);
  std::string tag(ControlRef ref) const;
  void setTag(ControlRef ref, const std::string& tag);
  std::string caption(ControlRef ref) const;
  void setCaption(ControlRef ref, const std::string& caption);
  std::string text(ControlRef ref) const;
  void setText(ControlRef ref, const std::string& text);
  // Setting it from code raises no click event.
  bool checked(ControlRef ref) const;
  void setChecked(ControlRef ref, bool checked);
  void setPicture(ControlRef ref, const QByteArray& bytes);
  Colour textColour(ControlRef ref) const;
  void setTextColour(ControlRef ref, Colour colour);
  bool bold(ControlRef ref) const;
  void setBold(ControlRef ref, bool bold);
  bool standardColours(ControlRef ref) const;
  void setStandardColours(ControlRef ref, bool on);
  Colour normalTextColour(ControlRef ref) const;
  void setNormalTextColour(ControlRef ref, Colour colour);
  Colour normalBackgroundColour(ControlRef ref) const;
  void setNormalBackgroundColour(ControlRef ref, Colour colour);
  // Writing the period it has changes nothing; 0 or less stops the timer; any other value
  // starts it anew with that period.
  int period(ControlRef ref) const;
  void setPeriod(ControlRef ref, int milliseconds);
  bool timerActive(ControlRef ref) const;

  // The widget behind a control, for drawing checks, tests and benchmarks; null for a timer.
  QWidget* widget(ControlRef ref) const;
  QTimer* timer(ControlRef ref) const;
  // The control of a widget, all-zero when the widget is none of this form's.
  ControlRef find(const QWidget* widget) const;

 private:
  struct Control;
  struct Binding {
    std::uint32_t control;
    Event event;
    Handler handler;
  };

  const Control& at(ControlRef ref) const;
  Control& at(ControlRef ref);
  const Control& require(ControlRef ref, std::initializer_list<ControlKind> kinds,
                         std::string_view property) const;
  // A control that is drawn: every kind but the timer.
  const Control& visual(ControlRef ref, std::string_view property) const;
  ControlRef add(Control control);
  void makeControl(const ControlSpec& design);
  void connectEvents(ControlRef ref);
  void run(std::uint32_t templateId, Event event, ControlRef source);

  std::uint32_t windowId_;
  int heightOffset_ = 0;  // the template's outer height less its client height
  std::vector<Control> controls_;
  std::vector<Binding> bindings_;
  std::unique_ptr<QWidget> window_;
  QButtonGroup* radioGroup_ = nullptr;
  ControlRef source_;
};

}  // namespace ui
