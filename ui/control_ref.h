#pragma once
#include <cstdint>

namespace ui {

// The handle of one control instance on a window: the window's identifier, then the control's.
// A plain value, copied freely and never owned; the all-zero value names no control.
struct ControlRef {
  std::uint32_t window = 0;
  std::uint32_t control = 0;

  bool empty() const { return window == 0 && control == 0; }
  friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

}  // namespace ui
