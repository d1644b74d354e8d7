// bank-import: reads every table of an Access .mdb file with libmdb and writes them to stdout as
// a framed SQLite database image. It runs in a process of its own, under CPU and memory limits,
// so that a damaged file can crash or hang only this process and never the exam program.
//
//   bank-import [--cpu-seconds=N] [--memory-bytes=N] [--] FILE.mdb

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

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

#include "bank/background_reader.h"
#include "bank/image_writer.h"
#include "bank/mdb/mdb_file.h"
#include "bank/record_set.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

struct Options {
  rlim_t cpuSeconds = static_cast<rlim_t>(bank::ImportLimits{}.cpuSeconds);
  rlim_t memoryBytes = bank::ImportLimits{}.memoryBytes;
  std::string path;
};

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
    const std::size_t equals = arg.find('=');
    const auto value = equals == std::string_view::npos ? std::nullopt : number(arg.substr(equals + 1));
    if (!value) return std::nullopt;
    if (arg.starts_with("--cpu-seconds=")) {
      options.cpuSeconds = *value;
    } else if (arg.starts_with("--memory-bytes=")) {
      options.memoryBytes = *value;
    } else {
      return std::nullopt;
    }
  }
  if (i != argc - 1) return std::nullopt;
  options.path = argv[i];
  return options;
}

// SIGXCPU at the soft CPU limit, SIGKILL a second later. AddressSanitizer reserves terabytes of
// address space, so its builds run without the address-space limit.
void limitResources(const Options& options) {
  const rlimit cpu{options.cpuSeconds, options.cpuSeconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  if (!kAddressSanitizer) {
    const rlimit memory{options.memoryBytes, options.memoryBytes};
    setrlimit(RLIMIT_AS, &memory);
  }
}

// Only the image goes to the real stdout; anything a library prints there goes to stderr.
int takeStdout() {
  const int image = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  return image;
}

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

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: bank-import [--cpu-seconds=N] [--memory-bytes=N] [--] FILE.mdb\n");
    return 2;
  }
  limitResources(*options);
  // Before the reader's thread starts, which then finds nothing left to change.
  bank::mdb::cleanLibmdbEnvironment();
  // SQLite is used by this thread only: no mutexes and no memory statistics to keep.
  sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  const int imageFd = takeStdout();
  try {
    bank::ImageWriter writer;
    bank::readInBackground([&](const bank::mdb::TableVisitor& visitor) { bank::mdb::readAllTables(options->path, visitor); },
                           writer.sink());
    const bank::ImageWriter::Frame frame = writer.finish();
    if (!writeAll(imageFd, frame.header) ||
        !writeAll(imageFd, {reinterpret_cast<const char*>(frame.image.data()), frame.image.size()})) {
      std::fprintf(stderr, "bank-import: cannot write the image: %s\n", std::strerror(errno));
      return 1;
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "bank-import: out of memory reading %s\n", options->path.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bank-import: %s\n", e.what());
    return 1;
  }
  return 0;
}
