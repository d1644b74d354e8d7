// bank-import: reads the tables of an Access .mdb file with libmdb and writes them to stdout as
// a framed SQLite database image. It runs in a process of its own, under CPU and memory limits,
// so that a damaged file can crash or hang only this process and never the exam program.
//
//   bank-import [--cpu-seconds=N] [--memory-bytes=N] [--message-fd=N] [--table=NAME]... [--] FILE.mdb
//
// With --table, only the tables named (as Jet matches names, without regard to letter case) are
// read; without it, every table.
//
// Why it failed goes to stderr and, with --message-fd, also alone to that descriptor: libmdb
// prints page dumps and warnings to stdout and stderr at any time, so stderr cannot carry the
// reason to the program that ran us.

#include <glib.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bank/address_sanitizer.h"
#include "bank/bank_problems.h"
#include "import/background_reader.h"
#include "import/image_writer.h"
#include "bank/import_limits.h"
#include "bank/jet_name.h"
#include "import/mdb/mdb_file.h"
#include "import/signal_stack.h"

#ifdef THEORY_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr char kOutOfMemory[] = "the bank needs more memory than allowed, it is probably damaged";

struct Options {
  rlim_t cpuSeconds = static_cast<rlim_t>(bank::ImportLimits{}.wallMilliseconds + 999) / 1000;
  rlim_t memoryBytes = bank::ImportLimits{}.memoryBytes;
  std::optional<rlim_t> messageFd;
  std::vector<std::string> tables;  // empty: every table
  std::string path;
};

// Where the reason goes besides stderr; set once before any library runs.
int messageFd = -1;

bool writeAll(int fd, std::span<const char> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// The first reason is the one told. Async-signal-safe: only write(2).
void sayWhy(std::string_view reason) {
  static volatile sig_atomic_t said = 0;
  if (said) return;
  said = 1;
  if (messageFd >= 0) writeAll(messageFd, reason);
  writeAll(STDERR_FILENO, "bank-import: ");
  writeAll(STDERR_FILENO, reason);
  writeAll(STDERR_FILENO, "\n");
}

std::optional<rlim_t> number(std::string_view text) {
  rlim_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (!arg.starts_with("--")) break;
    if (arg.starts_with("--table=")) {
      if (arg.size() == 8) return std::nullopt;
      options.tables.emplace_back(arg.substr(8));
      continue;
    }
    const std::size_t equals = arg.find('=');
    const auto value = equals == std::string_view::npos ? std::nullopt : number(arg.substr(equals + 1));
    if (!value) return std::nullopt;
    if (arg.starts_with("--cpu-seconds=")) {
      options.cpuSeconds = *value;
    } else if (arg.starts_with("--memory-bytes=")) {
      options.memoryBytes = *value;
    } else if (arg.starts_with("--message-fd=")) {
      options.messageFd = *value;
    } else {
      return std::nullopt;
    }
  }
  if (i != argc - 1) return std::nullopt;
  options.path = argv[i];
  return options;
}

// Heap and private mappings in use now, from /proc/self/statm.
rlim_t dataBytes() {
  unsigned long pages[6] = {};
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu %lu %lu %lu %lu %lu", &pages[0], &pages[1], &pages[2], &pages[3], &pages[4],
                    &pages[5]) != 6)
      pages[5] = 0;
    std::fclose(statm);
  }
  return static_cast<rlim_t>(pages[5]) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// SIGXCPU at the soft CPU limit, SIGKILL a second later. The memory budget is what reading the
// bank may add to what the process holds before it starts: the data limit counts heap and
// private mappings and leaves alone the terabytes of address space AddressSanitizer reserves.
void limitResources(const Options& options) {
  const rlimit cpu{options.cpuSeconds, options.cpuSeconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  const rlim_t data = dataBytes() + options.memoryBytes;
  const rlimit memory{data, data};
  setrlimit(RLIMIT_DATA, &memory);
}

// GLib ends the process when an allocation fails, after logging it: that log line is our last
// chance to say that the bank ran into the memory budget.
GLogWriterOutput logWriter(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  if (level & G_LOG_LEVEL_ERROR) {
    for (gsize i = 0; i < count; ++i) {
      if (std::strcmp(fields[i].key, "MESSAGE") != 0 || fields[i].length != -1) continue;
      const std::string_view message = static_cast<const char*>(fields[i].value);
      sayWhy(message.find("failed to allocate") != std::string_view::npos ? kOutOfMemory : message);
    }
  }
  return g_log_writer_default(level, fields, count, data);
}

// Whether a fresh megabyte can no longer be mapped: the budget is spent. Async-signal-safe.
bool budgetSpent() {
  constexpr std::size_t kProbe = 1 << 20;
  void* probe = mmap(nullptr, kProbe, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) return true;
  munmap(probe, kProbe);
  return false;
}

// When even that log line cannot be had (an allocation fails while GLib reports the first), GLib
// aborts at once. libmdb also allocates with plain malloc in places and uses the result unchecked,
// so a spent budget may end the helper in a segmentation fault as well: which allocation fails
// first depends on the heap's layout.
// A fault with budget to spare is libmdb tripping over the file.
void onFatalSignal(int sig) {
  sayWhy(budgetSpent() ? kOutOfMemory : bank::kLibraryFault);
  signal(sig, SIG_DFL);
  raise(sig);
}

#ifdef THEORY_ADDRESS_SANITIZER
// The sanitizer's own bookkeeping may be the first to find no memory left; it then ends the
// process with a report of its own.
void onSanitizerDeath() { sayWhy(budgetSpent() ? kOutOfMemory : bank::kLibraryFault); }
#endif

void reportMemoryExhaustion() {
  g_log_set_writer_func(logWriter, nullptr, nullptr);
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  action.sa_flags = SA_ONSTACK;
  for (const int sig : {SIGABRT, SIGTRAP, SIGSEGV, SIGBUS}) sigaction(sig, &action, nullptr);
#ifdef THEORY_ADDRESS_SANITIZER
  __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

// Only the image goes to the real stdout; anything a library prints there goes to stderr.
int takeStdout() {
  const int image = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  return image;
}

}  // namespace

#ifdef THEORY_ADDRESS_SANITIZER
// A failed allocation then reaches GLib and the reporting above, as in a plain build, instead of
// ending in the sanitizer's own report; a smaller quarantine keeps freed memory from eating the
// budget.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1:quarantine_size_mb=16"; }
#endif

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: bank-import [--cpu-seconds=N] [--memory-bytes=N] [--message-fd=N] [--table=NAME]... [--] FILE.mdb\n");
    return 2;
  }
  if (options->messageFd) messageFd = static_cast<int>(*options->messageFd);
  const bank::SignalStack signalStack;
  reportMemoryExhaustion();
  limitResources(*options);
  // Before the reader's thread starts, which then finds nothing left to change.
  bank::mdb::cleanLibmdbEnvironment();
  // SQLite is used by this thread only: no mutexes and no memory statistics to keep.
  sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  const int imageFd = takeStdout();
  try {
    bank::ImageWriter writer;
    const auto wanted = [&](const std::string& table) {
      return options->tables.empty() || std::ranges::any_of(options->tables, [&](const std::string& name) {
               return bank::jetNamesEqual(name, table);
             });
    };
    bank::readInBackground(
        [&](const bank::mdb::TableVisitor& visitor) { bank::mdb::readTables(options->path, wanted, visitor); },
        writer.sink());
    const bank::ImageWriter::Frame frame = writer.finish();
    if (!writeAll(imageFd, frame.header) ||
        !writeAll(imageFd, {reinterpret_cast<const char*>(frame.image.data()), frame.image.size()})) {
      sayWhy(std::string("cannot write the image: ") + std::strerror(errno));
      return 1;
    }
  } catch (const std::bad_alloc&) {
    sayWhy(kOutOfMemory);
    return 1;
  } catch (const std::system_error& e) {
    // The reader's thread gets its stack from the same budget.
    sayWhy(e.code() == std::errc::resource_unavailable_try_again ? kOutOfMemory : e.what());
    return 1;
  } catch (const std::exception& e) {
    sayWhy(e.what());
    return 1;
  }
  return 0;
}
