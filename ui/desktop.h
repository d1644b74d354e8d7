#pragma once
#include <string>

class QWidget;

namespace ui {

// What the window asks of the desktop beyond its own controls: the modal message box and the
// shell's "open this address". The program uses QtDesktop; tests record and answer instead, so
// that no box can wait for a person.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // A modal box with a single OK button and no icon, owned by no window, or by `over`, which it
  // then opens over; returns once closed. An empty caption stands for the desktop's default caption.
  virtual void messageBox(const std::string& text, const std::string& caption, QWidget* over = nullptr) = 0;
  // The same box with a text that can be selected and copied, such as an address.
  virtual void selectableMessageBox(const std::string& text, const std::string& caption) = 0;
  // The same box with the information icon, for what the candidate is told about their records.
  virtual void noticeBox(const std::string& text, const std::string& caption) = 0;
  // A modal box with the buttons `stay` (the default) and `proceed`, owned as messageBox's;
  // returns once closed, true for `proceed`. Escape and closing the box choose `stay`.
  virtual bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                            const std::string& proceed, QWidget* over = nullptr) = 0;
  // Hands the address to the desktop shell for the default browser; false when the desktop
  // could not open it (no browser, or one that would not start).
  virtual bool openAddress(const std::string& address) = 0;
};

}  // namespace ui
