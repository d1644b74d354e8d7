/*
 * Runs a helper program through posix_spawn with stdin on /dev/null and with stdout, stderr and
 * descriptor 3 each on a pipe. It then polls the three read ends and the stop descriptor until
 * every pipe reaches end of file, the deadline passes, stdout grows past its limit or a stop is
 * raised. Child holds the pid and kills and reaps it when destroyed, so a throw out of runChild
 * does not leave that child running. Pipe and SpawnSetup release their descriptors and spawn
 * structures in their destructors. Once all pipes close, the child is reaped within the same
 * deadline and its exit code or signal is reported.
 */
#include "bank/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

// Passed to posix_spawn so the child gets this process's environment.
extern char** environ;

namespace bank {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kMaxErrorText = 8192;
constexpr std::size_t kMaxMessage = 4096;
// Requested capacity of the stdout pipe, 1 MiB.
constexpr int kPipeSize = 1 << 20;
// One 256 KiB read buffer serves all three pipes.
constexpr std::size_t kReadSize = 1 << 18;

class Pipe {
 public:
  Pipe() {
    // O_CLOEXEC keeps these ends out of the child; the dup2 actions give it copies with that flag
    // cleared.
    if (::pipe2(fds_.data(), O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void closeRead() { closeFd(fds_[0]); }
  void closeWrite() { closeFd(fds_[1]); }

 private:
  // Resetting to -1 makes a later close a no-op, so closeWrite followed by the destructor closes
  // each descriptor once.
  static void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  std::array<int, 2> fds_{-1, -1};
};

// The child starts with default signal dispositions and no blocked signals, whatever the
// program around us has set up.
class SpawnSetup {
 public:
  SpawnSetup(const Pipe& out, const Pipe& err, const Pipe& message) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, out.writeEnd(), 1);
    posix_spawn_file_actions_adddup2(&actions_, err.writeEnd(), 2);
    posix_spawn_file_actions_adddup2(&actions_, message.writeEnd(), kChildMessageFd);
    posix_spawnattr_init(&attributes_);
    sigset_t signals;
    sigemptyset(&signals);
    // An empty mask unblocks everything, and every signal but SIGKILL and SIGSTOP, whose
    // dispositions cannot be changed, is reset to default.
    posix_spawnattr_setsigmask(&attributes_, &signals);
    sigfillset(&signals);
    sigdelset(&signals, SIGKILL);
    sigdelset(&signals, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes_, &signals);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  pid_t spawn(const std::vector<std::string>& argv) const {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn takes args[0] as a path and does not search PATH; it returns an error number
    // instead of setting errno.
    const int error = posix_spawn(&pid, args[0], &actions_, &attributes_, args.data(), environ);
    if (error != 0) throw std::runtime_error("cannot start '" + argv[0] + "': " + std::strerror(error));
    return pid;
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

[[noreturn]] void stopped() { throw ChildStopped(); }

// Waits up to `pause` for stopFd to become readable; poll ignores a negative fd.
bool stopRequested(int stopFd, std::chrono::microseconds pause) {
  pollfd fd{stopFd, POLLIN, 0};
  // The pause is at most 10,000 µs, which is 10,000,000 ns, so it fits in tv_nsec with tv_sec left
  // at 0.
  const timespec timeout{0, static_cast<long>(pause.count()) * 1000};
  return ::ppoll(&fd, 1, &timeout, nullptr) > 0;
}

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped so the count fits poll's int: a deadline 5 minutes away gives 300000 ms, a passed one
  // gives 0.
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1'000'000));
}

enum class Keep { Start, End };

// Reads what is available on fd, keeping at most `keep` bytes of its start or of its end; false
// at end of file.
bool drain(int fd, std::vector<unsigned char>& into, std::size_t keep, Keep which, std::vector<unsigned char>& buffer) {
  // End example: with keep 8192 and 262144 bytes read, only the last 8192 are appended, then
  // trimmed to 8192 overall. Start: bytes past the room are read and dropped, so the child never
  // blocks on a full pipe.
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got > 0) {
      const auto end = buffer.begin() + got;
      if (which == Keep::End) {
        into.insert(into.end(), end - static_cast<std::ptrdiff_t>(std::min(keep, static_cast<std::size_t>(got))), end);
        if (into.size() > keep) into.erase(into.begin(), into.end() - static_cast<std::ptrdiff_t>(keep));
        continue;
      }
      const std::size_t room = keep > into.size() ? keep - into.size() : 0;
      into.insert(into.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(room, static_cast<std::size_t>(got))));
      continue;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    // True means drained for now; any other read error counts as closed.
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) kill();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void kill() {
    ::kill(pid_, SIGKILL);
    // Blocking after SIGKILL reaps the child, so no zombie is left.
    waitBlocking();
  }

  // Waits until the deadline; false when the child is still running then.
  bool waitUntil(Clock::time_point deadline, int stopFd) {
    // The pause doubles from 200 µs until it is capped: 200, 400, … 6400, then 10000.
    auto pause = std::chrono::microseconds(200);
    for (;;) {
      const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
      // A waitpid failure other than EINTR, such as ECHILD, also counts as finished, and status_
      // keeps its last value.
      if (done == pid_ || (done < 0 && errno != EINTR)) {
        pid_ = -1;
        return true;
      }
      if (Clock::now() >= deadline) return false;
      // Throws; the destructor then kills and reaps the child.
      if (stopRequested(stopFd, pause)) stopped();
      pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
  }

  int status() const { return status_; }

 private:
  void waitBlocking() {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  pid_t pid_;
  int status_ = 0;
};

}  // namespace

ChildOutcome runChild(const std::vector<std::string>& argv, const ChildLimits& limits) {
  // One deadline covers both reading the pipes and reaping the child.
  const Clock::time_point deadline = Clock::now() + limits.wallTime;
  Pipe out;
  Pipe err;
  Pipe message;
  Child child(SpawnSetup(out, err, message).spawn(argv));
  // The parent's write ends must close, or the read ends never reach end of file.
  out.closeWrite();
  err.closeWrite();
  message.closeWrite();
  // A larger pipe lets a big image through with fewer wake-ups; the default size still works.
  ::fcntl(out.readEnd(), F_SETPIPE_SZ, kPipeSize);
  // Non-blocking reads let drain stop at EAGAIN instead of hanging.
  for (const Pipe* pipe : {&out, &err, &message}) ::fcntl(pipe->readEnd(), F_SETFL, O_NONBLOCK);

  ChildOutcome outcome;
  outcome.output.reserve(std::min(limits.expectedOutput, limits.maxOutput + 1));
  std::vector<unsigned char> errors;
  std::vector<unsigned char> words;
  std::vector<unsigned char> buffer(kReadSize);
  bool outOpen = true;
  bool errOpen = true;
  bool messageOpen = true;
  while (outOpen || errOpen || messageOpen) {
    if (Clock::now() >= deadline) {
      child.kill();
      outcome.end = ChildOutcome::End::TimedOut;
      break;
    }
    // A closed pipe becomes -1, which poll ignores, as it does a stopFd of -1.
    std::array<pollfd, 4> fds{pollfd{outOpen ? out.readEnd() : -1, POLLIN, 0},
                              pollfd{errOpen ? err.readEnd() : -1, POLLIN, 0},
                              pollfd{messageOpen ? message.readEnd() : -1, POLLIN, 0}, pollfd{limits.stopFd, POLLIN, 0}};
    const int ready = ::poll(fds.data(), fds.size(), remainingMs(deadline));
    if (ready < 0 && errno != EINTR) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    // EINTR or a timeout loops back to the deadline check.
    if (ready <= 0) continue;
    if (fds[3].revents) stopped();
    // Keeping maxOutput + 1 bytes shows an overrun: with maxOutput 100 and 150 bytes written,
    // output holds 101 and the child is killed.
    if (outOpen && fds[0].revents) outOpen = drain(out.readEnd(), outcome.output, limits.maxOutput + 1, Keep::Start, buffer);
    if (errOpen && fds[1].revents) errOpen = drain(err.readEnd(), errors, kMaxErrorText, Keep::End, buffer);
    if (messageOpen && fds[2].revents) messageOpen = drain(message.readEnd(), words, kMaxMessage, Keep::Start, buffer);
    if (outcome.output.size() > limits.maxOutput) {
      child.kill();
      outcome.end = ChildOutcome::End::OutputTooLarge;
      break;
    }
  }
  outcome.errors.assign(errors.begin(), errors.end());
  outcome.message.assign(words.begin(), words.end());
  // After a timeout or overrun, kill() has already reaped the child and code stays 0.
  if (outcome.end != ChildOutcome::End::Exited) return outcome;

  if (!child.waitUntil(deadline, limits.stopFd)) {
    child.kill();
    outcome.end = ChildOutcome::End::TimedOut;
    return outcome;
  }
  if (WIFSIGNALED(child.status())) {
    outcome.end = ChildOutcome::End::Signaled;
    outcome.code = WTERMSIG(child.status());
  } else {
    outcome.code = WEXITSTATUS(child.status());
  }
  return outcome;
}

}  // namespace bank
