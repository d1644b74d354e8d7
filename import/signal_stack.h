#pragma once
// A stack of its own for the signal handlers of the calling thread, while this object lives.
// libmdb can run a thread out of its stack on a damaged file; the handler that reports why the
// helper ended then still has room to run, instead of the kernel ending the process in silence.

#include <cstddef>

namespace bank {

class SignalStack {
 public:
  SignalStack();
  ~SignalStack();
  SignalStack(const SignalStack&) = delete;
  SignalStack& operator=(const SignalStack&) = delete;

 private:
  void* memory_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace bank
