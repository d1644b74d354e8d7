/*
 * Wraps a nonblocking eventfd: raise adds one to its counter and makes it readable, and clear
 * reads the counter straight back to zero.
 */
#include "bank/stop_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace bank {

StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

StopSignal::~StopSignal() { ::close(fd_); }

void StopSignal::raise() {
  const std::uint64_t one = 1;
  (void)!::write(fd_, &one, sizeof one);
}

void StopSignal::clear() {
  // Nonblocking, so clearing a signal that was never raised returns at once.
  std::uint64_t count = 0;
  (void)!::read(fd_, &count, sizeof count);
}

}  // namespace bank
