#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "exam/runtime_fatal.h"
#include "ui/control_ref.h"

namespace ui {

// A fixed number of control handles numbered from 1, zero-filled when made. An index outside
// 1..N is the runtime's fatal error.
template <std::int32_t N>
class ControlArray {
 public:
  explicit ControlArray(const char* name) : name_(name) {}

  static constexpr std::int32_t size() { return N; }

  ControlRef& operator[](std::int32_t k) { return elements_[index(k)]; }
  const ControlRef& operator[](std::int32_t k) const { return elements_[index(k)]; }

 private:
  std::size_t index(std::int32_t k) const {
    if (k < 1 || k > N) {
      exam::runtimeFatal(std::string("下标越界: ") + name_ + "(" + std::to_string(k) + ")");
    }
    return static_cast<std::size_t>(k - 1);
  }

  const char* name_;
  std::array<ControlRef, N> elements_{};
};

}  // namespace ui
