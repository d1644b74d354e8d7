#pragma once
// A flag that one thread raises to stop work under way on another, which can wait on it with
// poll() beside its other descriptors (an eventfd).

namespace bank {

class StopSignal {
 public:
  // Throws std::system_error when the kernel has no descriptor to give.
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // Safe from any thread; the signal stays raised until cleared.
  void raise();
  // Lowers a raise that came after the work it meant had already ended.
  void clear();
  // Readable while raised.
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace bank
