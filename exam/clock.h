#pragma once

namespace exam {

// Local wall-clock time in whole seconds, as an OLE automation day count (day 0 is
// 30 December 1899). Tests substitute a clock they control.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

class SystemClock final : public Clock {
 public:
  double now() const override;
};

}  // namespace exam
