#include "import/signal_stack.h"

#include <signal.h>
#include <sys/mman.h>

namespace bank {
namespace {

// Room for the reporting handler and the sanitizer's, whatever the platform's minimum is.
constexpr std::size_t kStackBytes = 256 * 1024;

}  // namespace

// A stack already set (the address sanitizer sets one on every thread) is kept. Without memory
// the thread goes on with its own stack alone, as it would have anyway.
SignalStack::SignalStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  void* memory = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  stack_t stack{};
  stack.ss_sp = memory;
  stack.ss_size = kStackBytes;
  if (sigaltstack(&stack, nullptr) != 0) {
    munmap(memory, kStackBytes);
    return;
  }
  memory_ = memory;
  size_ = kStackBytes;
}

SignalStack::~SignalStack() {
  if (memory_ == nullptr) return;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
  munmap(memory_, size_);
}

}  // namespace bank
