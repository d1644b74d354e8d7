// Every kind of harm a records file meets in use, one case each: the store is started in a
// process of its own on a good store so harmed, used as a run uses it, and must tell the
// candidate once, lose nothing of the good store, and record again at the next start.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "practice/book_rule.h"
#include "records/file_size_limit.h"
#include "records/store.h"
#include "sqlite/connection.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;
using records::Store;
using recordstest::exam;
using recordstest::fileBytes;
using recordstest::kKm1;
using recordstest::kKm4;
using recordstest::TempFolder;

constexpr std::int64_t kGoodExamAt = 1000;

sqlite::Connection rawConnection(const fs::path& file) {
  return sqlite::Connection(file, sqlite::Connection::Access::ReadWrite, Store::kBusyMilliseconds);
}

void execute(const fs::path& file, const std::string& sql) { rawConnection(file).exec(sql); }

// A store after some use: an exam handed in (so a book), a practice answer, a star, and the
// paper a killed run left.
void makeGoodStore(const fs::path& file) {
  Store s(file, "a run that has ended");
  s.recordExam(kKm1, exam(kGoodExamAt), 0);
  s.recordPracticeAnswer(kKm1, {7, 77}, false, 1100, practice::bookRule());
  s.setFavourite(kKm1, {8, 88}, true, 1200);
  s.savePaper(kKm1, recordstest::paper(1300, 100, 5));
  ASSERT_EQ(s.mode(), Store::Mode::Writable) << s.takeNotice();
}

std::size_t pageCount(const fs::path& file) { return fs::file_size(file) / 4096; }

std::size_t rootPageOf(const fs::path& file, const std::string& table) {
  sqlite::Connection db = rawConnection(file);
  sqlite::Query query(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1");
  query.bind(1, table);
  return query.step() ? static_cast<std::size_t>(query.integer(0) - 1) : 0;
}

void changeBytes(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes = fileBytes(file);
  change(bytes);
  recordstest::writeBytes(file, bytes);
}

// What is at a path, as far as a test can tell it apart: its kind and its contents.
std::string whatIsAt(const fs::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return "nothing";
  if (S_ISLNK(status.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISFIFO(status.st_mode)) return "pipe";
  if (S_ISDIR(status.st_mode)) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text = "folder:";
    for (const auto& name : names) text += " " + name;
    return text;
  }
  return "file: " + fileBytes(path);
}

std::vector<fs::path> asideFiles(const fs::path& store) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(store.parent_path()))
    if (entry.path().filename().string().starts_with("records.sqlite.damaged-") &&
        !entry.path().string().ends_with("-wal"))
      files.push_back(entry.path());
  return files;
}

// A process that holds the store's write lock until it is killed.
pid_t holdWriteLock(const fs::path& file) {
  int held[2];
  if (pipe(held) != 0) return -1;
  const pid_t holder = fork();
  if (holder == 0) {
    close(held[0]);
    sqlite::Connection db = rawConnection(file);
    db.exec("BEGIN IMMEDIATE");
    (void)write(held[1], "x", 1);
    for (;;) pause();
  }
  close(held[1]);
  char byte = 0;
  const bool ready = read(held[0], &byte, 1) == 1;
  close(held[0]);
  return ready ? holder : -1;
}

// A small disk of its own at folder, in a mount namespace of this test process alone; unmounted
// when the case ends. Needs root (or CAP_SYS_ADMIN).
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& folder) : folder_(folder) {
    static const bool ownMounts = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    fs::create_directories(folder_);
    mounted_ = ownMounts && mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=2m,mode=0755") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Fills the disk up to about room bytes.
  static void fill(const fs::path& folder, std::size_t room) {
    const fs::path filler = folder / "filler";
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, '\0');
    while (write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size())) {
    }
    const auto full = lseek(fd, 0, SEEK_END);
    (void)ftruncate(fd, std::max<off_t>(0, full - static_cast<off_t>(room)));
    close(fd);
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

enum class Kept {
  Records,     // the store goes on: every record of the good store is there at the next start
  MovedAside,  // the harmed file is kept aside byte for byte and a new store started
  LeftAlone,   // what is at the store's place is not ours and stays exactly as it was
};

struct Case {
  const char* name;
  std::function<void(const fs::path& store)> harm;  // done to the good store before the start
  Kept kept;
  const char* told;  // words of the notice
  int changes;       // how often the run's listener hears of a change, after the store opened
  // In the started process: done before the store opens (a limit) ...
  std::function<void(const fs::path& store)> beforeOpen = {};
  // ... and once it has opened; gives what ends it (a lock held by another process).
  std::function<std::function<void()>(const fs::path& file, Store& store)> whileOpen = {};
  // What the candidate (or the machine) does before the next start.
  std::function<void(const fs::path& store)> clear = {};
  bool smallDisk = false;
  // The exams of the run that the next start must find; -1: as many as were written before the
  // store stopped.
  int runExams = -1;
};

// How the run went, in the child process that started it.
struct RunSeen {
  std::string mode;
  int changes = 0;
  std::string notice;
  std::string noticeAgain;
};

// Starts the store as the program does and uses it as a run would: looks for the paper left, hands
// in papers until the store stops or 40 are in, answers in practice.
recordstest::ChildOutcome startAndUse(const Case& c, const fs::path& store) {
  return recordstest::inChild([&] {
    alarm(60);  // a start that blocks fails instead of hanging the test
    if (c.beforeOpen) c.beforeOpen(store);
    Store s(store);
    int changes = 0;
    s.onChange([&] { ++changes; });
    const std::function<void()> end = c.whileOpen ? c.whileOpen(store, s) : std::function<void()>();
    s.unfinishedPaper(kKm1);
    for (int i = 0; i < 40 && s.mode() == Store::Mode::Writable; ++i) s.recordExam(kKm4, exam(2000 + i, 100, 1 + i), 0);
    s.recordPracticeAnswer(kKm4, {9, 99}, true, 3000, practice::bookRule());
    if (end) end();
    const std::string mode = s.mode() == Store::Mode::Writable ? "writable" : s.mode() == Store::Mode::Off ? "off" : "read-only";
    const std::string notice = s.takeNotice();
    return mode + "\n" + std::to_string(changes) + "\n" + s.takeNotice() + "\n" + notice;
  });
}

RunSeen parse(const std::string& report) {
  RunSeen run;
  const auto first = report.find('\n');
  const auto second = report.find('\n', first + 1);
  const auto third = report.find('\n', second + 1);
  if (third == std::string::npos) return run;
  run.mode = report.substr(0, first);
  run.changes = std::stoi(report.substr(first + 1, second - first - 1));
  run.noticeAgain = report.substr(second + 1, third - second - 1);
  run.notice = report.substr(third + 1);
  return run;
}

std::size_t occurrences(const std::string& text, const std::string& words) {
  std::size_t n = 0;
  for (auto at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++n;
  return n;
}

void removeAll(const fs::path& store) { fs::remove_all(store); }

const std::vector<Case>& cases() {
  static const std::vector<Case> table{
      {"byte flips in every page's cell pointers",
       [](const fs::path& f) {
         changeBytes(f, [&](std::string& bytes) {
           for (std::size_t page = 1; page < bytes.size() / 4096; ++page) bytes[page * 4096 + 9] ^= 0x5A;
         });
       },
       Kept::MovedAside, "已损坏", 0},
      {"truncated to half", [](const fs::path& f) { fs::resize_file(f, pageCount(f) / 2 * 4096); }, Kept::MovedAside,
       "已损坏", 0},
      // A table the run neither reads nor writes: only a check at open finds it.
      {"the favourites' root page zeroed",
       [](const fs::path& f) {
         const std::size_t page = rootPageOf(f, "favourites");
         changeBytes(f, [&](std::string& bytes) { std::fill_n(bytes.begin() + static_cast<long>(page * 4096), 4096, '\0'); });
       },
       Kept::MovedAside, "已损坏", 0},
      {"a damaged header magic", [](const fs::path& f) { changeBytes(f, [](std::string& b) { b[3] = 'X'; }); },
       Kept::MovedAside, "已损坏", 0},
      {"a damaged header: the schema format", [](const fs::path& f) { changeBytes(f, [](std::string& b) { b[47] = 9; }); },
       Kept::MovedAside, "已损坏", 0},
      {"a damaged header: the write version", [](const fs::path& f) { changeBytes(f, [](std::string& b) { b[18] = 7; }); },
       Kept::MovedAside, "已损坏", 0},
      {"a regular file that is no database",
       [](const fs::path& f) { recordstest::writeBytes(f, "这是我的笔记，不是数据库。\n"); }, Kept::MovedAside, "已损坏", 0},
      {"a paper's answers that are no JSON",
       [](const fs::path& f) { execute(f, "UPDATE papers_in_progress SET answers = '[1,2'"); }, Kept::Records,
       "已将它删除", 1},
      {"a paper's time left of 2^63 - 1",
       [](const fs::path& f) { execute(f, "UPDATE papers_in_progress SET seconds_left = 9223372036854775807"); },
       Kept::Records, "已将它删除", 1},
      {"a named pipe",
       [](const fs::path& f) {
         removeAll(f);
         mkfifo(f.c_str(), 0600);
       },
       Kept::LeftAlone, "不是普通文件", 0, {}, {}, removeAll},
      {"a folder",
       [](const fs::path& f) {
         removeAll(f);
         fs::create_directories(f / "inside");
       },
       Kept::LeftAlone, "不是普通文件", 0, {}, {}, removeAll},
      {"a link to /dev/zero",
       [](const fs::path& f) {
         removeAll(f);
         fs::create_symlink("/dev/zero", f);
       },
       Kept::LeftAlone, "不是普通文件", 0, {}, {}, removeAll},
      {"another program's database",
       [](const fs::path& f) {
         removeAll(f);
         execute(f, "PRAGMA application_id = 1234567; CREATE TABLE banks(x); CREATE TABLE notes(text)");
       },
       Kept::LeftAlone, "不是本程序的记录文件", 0, {}, {}, removeAll},
      {"another program's database without an application id",
       [](const fs::path& f) {
         removeAll(f);
         execute(f, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')");
       },
       Kept::LeftAlone, "不是本程序的记录文件", 0, {}, {}, removeAll},
      {"a file-size limit", [](const fs::path&) {}, Kept::Records, "磁盘空间可能已满", 1,
       [](const fs::path& f) {
         records::letWritesFailAtTheFileSizeLimit();
         const auto size = static_cast<rlim_t>(fs::file_size(f) + 64 * 1024);
         const rlimit limit{size, size};
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
      {"a full disk", [](const fs::path& f) { SmallDisk::fill(f.parent_path(), 96 * 1024); }, Kept::Records,
       "磁盘空间可能已满", 1, {}, {}, [](const fs::path& f) { fs::remove(f.parent_path() / "filler"); }, true},
      // Writes wait in memory while another process holds the lock; the candidate is told once
      // they have waited too long, and they are written once the holder is killed.
      {"a lock another process holds", [](const fs::path&) {}, Kept::Records, "正被另一个程序占用", 1, {},
       [](const fs::path& f, Store& s) -> std::function<void()> {
         auto woken = std::make_shared<std::atomic<int>>(0);
         s.onWake([woken] { ++*woken; });
         const pid_t holder = holdWriteLock(f);
         return [holder, woken, &s] {
           const auto wokenAgain = [&](int times) {
             while (*woken < times) std::this_thread::sleep_for(std::chrono::milliseconds(10));
             s.resume();
           };
           wokenAgain(1);
           kill(holder, SIGKILL);
           waitpid(holder, nullptr, 0);
           wokenAgain(2);
         };
       },
       {}, false, 40},
  };
  return table;
}

// One case to its end; a failed assertion ends only this case.
void startHarmed(const Case& c) {
    TempFolder folder;
    const fs::path store = folder.store();
    std::optional<SmallDisk> disk;
    if (c.smallDisk) {
      disk.emplace(store.parent_path());
      if (!disk->mounted()) {
        std::cout << "[ SKIPPED  ] " << c.name << ": no tmpfs can be mounted here (needs root)\n";
        return;
      }
    }
    makeGoodStore(store);
    std::vector<records::ExamRecord> goodExams;
    std::vector<records::BookEntry> goodBook;
    {
      Store s(store);
      goodExams = s.exams(kKm1);
      goodBook = s.book(kKm1);
    }
    c.harm(store);
    const std::string harmed = whatIsAt(store);

    const auto outcome = startAndUse(c, store);
    ASSERT_EQ(outcome.exitCode, 0) << "the started process died or hung: " << outcome.report;
    const RunSeen run = parse(outcome.report);
    EXPECT_EQ(occurrences(run.notice, c.told), 1u) << run.notice;
    EXPECT_EQ(run.noticeAgain, "") << "told once";
    EXPECT_EQ(run.changes, c.changes) << run.notice;

    switch (c.kept) {
      case Kept::MovedAside: {
        EXPECT_EQ(run.mode, "writable");
        const auto aside = asideFiles(store);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ("file: " + fileBytes(aside[0]), harmed) << "kept byte for byte";
        EXPECT_NE(run.notice.find(aside[0].string()), std::string::npos) << run.notice;
        break;
      }
      case Kept::LeftAlone:
        EXPECT_EQ(run.mode, "off");
        EXPECT_EQ(whatIsAt(store), harmed);
        EXPECT_FALSE(fs::exists(store.string() + "-wal")) << "not switched to WAL";
        EXPECT_TRUE(asideFiles(store).empty());
        break;
      case Kept::Records:
        EXPECT_TRUE(asideFiles(store).empty());
        break;
    }

    if (c.clear) c.clear(store);
    Store next(store);
    EXPECT_EQ(next.mode(), Store::Mode::Writable);
    EXPECT_EQ(next.takeNotice(), "");
    if (c.kept == Kept::Records) {
      EXPECT_EQ(next.exams(kKm1), goodExams) << "nothing of the good store lost";
      EXPECT_EQ(next.book(kKm1), goodBook);
    }
    if (c.runExams >= 0) {
      EXPECT_EQ(next.exams(kKm4).size(), static_cast<std::size_t>(c.runExams)) << "nothing of the run lost";
    }
    const std::size_t before = next.exams(kKm4).size();
    next.recordExam(kKm4, exam(5000), 0);
    EXPECT_EQ(next.exams(kKm4).size(), before + 1) << "the next start records again";
    sqlite::Connection db = rawConnection(store);
    sqlite::Query check(db, "PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
}

TEST(StoreDamage, EveryHarmIsToldOnceLosesNothingAndTheNextStartRecords) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    startHarmed(c);
  }
}

}  // namespace
