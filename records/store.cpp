/*
 * Keeps the candidate's exams, wrong-question book, practice tallies and answer log, favourites,
 * practice places, settings and unfinished papers in an SQLite file, and opens the file only after
 * looking at what is at its path. Every public call runs its SQL through attempt or write, and
 * both go through tryWork. tryWork opens the file when no connection is held, retries busy errors
 * until a deadline, moves a damaged file aside once and starts afresh, and otherwise turns the
 * store off with a notice. Each write runs in its own transaction. A write that meets another
 * process's lock is queued in waiting_, and waitForLock starts a thread that polls for the lock
 * and calls wake_; resume, or the destructor, then writes the queue in order. Notices gather in
 * notice_ until takeNotice, and changed_ is called once the outermost call has finished after
 * something was told.
 */
#include "records/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <map>
#include <random>
#include <string_view>
#include <thread>
#include <utility>

#include "records/schema.h"
#include "sqlite/error.h"

namespace records {
namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Query;
using sqlite::Transaction;
namespace {

using FileId = std::pair<std::uintmax_t, std::uintmax_t>;  // device, inode

// The 16 bytes every SQLite 3 database file starts with; the explicit length keeps the trailing
// NUL inside the view.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
// SQLite's database header is 100 bytes; lookAt reads at most this many, and usableHeader rejects
// anything shorter.
constexpr std::size_t kHeaderSize = 100;

// What is at the records file's place. It is looked at without opening anything but a regular
// file, and that without blocking: a pipe opened to read would wait for a writer for ever.
struct Place {
  // Missing when lstat fails, Regular for a regular file or a link to one, and Other for anything
  // else, including a link whose target is gone.
  enum class Kind { Missing, Regular, Other };
  Kind kind = Kind::Missing;
  std::optional<std::string> header;  // a regular file's first bytes, when it can be read
  // Device and inode of the file that was opened, kept so that replaceDamaged can tell whether the
  // file at the path is still the same one.
  std::optional<FileId> id;
  std::string detail;  // what something other than a regular file is
};

std::string whatIs(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

Place lookAt(const fs::path& file) {
  Place place;
  struct stat status {};
  // Nothing at the path at all: kind stays Missing, and open lets SQLite create the file.
  if (lstat(file.c_str(), &status) != 0) return place;
  // lstat succeeds on a link whose target is gone while stat, which follows links, fails; that
  // tells a dangling link from a missing path.
  if (stat(file.c_str(), &status) != 0) return {Place::Kind::Other, std::nullopt, std::nullopt, "a broken link"};
  // Because stat follows links, a link to a folder is judged by the folder.
  if (!S_ISREG(status.st_mode)) return {Place::Kind::Other, std::nullopt, std::nullopt, whatIs(status.st_mode)};
  place.kind = Place::Kind::Regular;
  place.id = FileId(status.st_dev, status.st_ino);
  // O_NONBLOCK keeps the open from waiting on a pipe put there since the stat, O_NOCTTY keeps a
  // terminal device from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out
  // of child processes.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // A regular file that cannot be read stays Regular with no header, so SQLite's own open reports
  // what is wrong.
  if (fd < 0) return place;
  // Another process may have put something else there since the stat.
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    // The id of what was actually opened replaces the one from stat, in case the path was swapped
    // in between.
    place.id = FileId(status.st_dev, status.st_ino);
    std::string head(kHeaderSize, '\0');
    // A short read keeps only the bytes got. An empty file gives an empty header, which open lets
    // through as a new database.
    const ssize_t got = pread(fd, head.data(), head.size(), 0);
    if (got >= 0) place.header = head.substr(0, static_cast<std::size_t>(got));
  } else {
    // Reached when fstat fails or the thing opened is not a regular file; either way the store
    // does not open it.
    place = {Place::Kind::Other, std::nullopt, std::nullopt, whatIs(status.st_mode)};
  }
  close(fd);
  return place;
}

// Read as unsigned char so that bytes above 127 give 128 to 255 rather than negative values.
unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Bytes 00 00 00 03 at the given offset give 3.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  return byteAt(bytes, at) << 24 | byteAt(bytes, at + 1) << 16 | byteAt(bytes, at + 2) << 8 | byteAt(bytes, at + 3);
}

// An SQLite header whose fields SQLite can open and write by: the magic, a page size, the
// format versions, the payload fractions, the schema format and the text encoding. A file
// short of a header is no database either (an empty one is a new database to SQLite).
bool usableHeader(std::string_view header) {
  if (header.size() < kHeaderSize || header.substr(0, kSqliteMagic.size()) != kSqliteMagic) return false;
  // The page size is the two-byte big-endian field at offset 16, where 1 stands for 65536. Bytes
  // 10 00 give 4096, a power of two, which is accepted; 768 is refused because 768 & 767 is 512,
  // not 0.
  const unsigned pageSize = byteAt(header, 16) << 8 | byteAt(header, 17);
  const bool pageSizeKnown = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
  // Offsets 18 and 19 are the write and read format versions: 1 for a rollback journal and 2 for
  // WAL.
  const auto knownVersion = [&](std::size_t at) { return byteAt(header, at) == 1 || byteAt(header, at) == 2; };
  // Bytes 21 to 23 are the maximum and minimum embedded payload fractions and the leaf payload
  // fraction, which SQLite requires to be 64, 32 and 32.
  const bool fractions = byteAt(header, 21) == 64 && byteAt(header, 22) == 32 && byteAt(header, 23) == 32;
  // Offset 44 is the schema format number, at most 4, and offset 56 is the text encoding, at most
  // 3; both are 0 in a database that has not set them yet.
  return pageSizeKnown && knownVersion(18) && knownVersion(19) && fractions && bigEndian32(header, 44) <= 4 &&
         bigEndian32(header, 56) <= 3;
}

// Gives the first column of the first row, or 0 when the query returns no row.
std::int64_t count(Connection& db, const char* sql) {
  Query query(db, sql);
  return query.step() ? query.integer(0) : 0;
}

// Ours: marked so, or from before files were marked: empty, or holding our first tables.
bool isOurs(Connection& db) {
  // SQLite's application_id is 0 until it is set, so any nonzero id decides on its own.
  const auto id = db.integerPragma("application_id");
  if (id != 0) return id == schema::kApplicationId;
  const auto tables = count(db, "SELECT count(*) FROM sqlite_schema");
  const auto ours = count(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                              "name IN ('banks', 'exams', 'book', 'papers_in_progress')");
  // An empty file has 0 tables and is ours. A file with banks, exams, book and papers_in_progress
  // is ours even if it holds other tables as well. A file with only three of the four is not ours.
  return tables == 0 || ours == 4;
}

// Damage anywhere in the file, found before a write could spread it.
void checkPages(Connection& db) {
  // quick_check returns a single "ok" row when it finds nothing wrong, and rows describing each
  // problem otherwise; only the first row is read.
  Query check(db, "PRAGMA quick_check");
  const std::string verdict = check.step() ? check.text(0) : std::string("no answer");
  // Thrown as SQLITE_CORRUPT so that classify reports Damaged and tryWork moves the file aside.
  if (verdict != "ok") throw sqlite::Error("quick_check: " + verdict, SQLITE_CORRUPT, 0);
}

// Follows links, as lookAt does, and gives nullopt when nothing is at the path.
std::optional<FileId> fileId(const fs::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileId(status.st_dev, status.st_ino);
}

Problem classify(const sqlite::Error& error) {
  // The low byte of an extended result code is its primary code; SQLITE_IOERR_WRITE, for example,
  // reduces to SQLITE_IOERR, which is why it is also compared in full below.
  const int primary = error.sqliteCode() & 0xff;
  const int system = error.systemError();
  // SQLite tells a full disk as SQLITE_FULL only when the system said ENOSPC; a file-size limit
  // or a quota comes as a failed write, and by then the system's errno is often gone.
  if (primary == SQLITE_FULL || error.sqliteCode() == SQLITE_IOERR_WRITE || system == ENOSPC || system == EFBIG ||
      system == EDQUOT)
    return Problem::Full;
  // Damaged makes tryWork move the file aside and open a new one, at most once per call.
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return Problem::Damaged;
  // SQLite does not wait for some locks (another process switching the file to WAL, or
  // recovering its log): those come back at once.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Problem::Busy;
  // Unwritable covers files or folders the process may not write to, as well as a read-only file
  // system.
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || system == EACCES ||
      system == EPERM || system == EROFS)
    return Problem::Unwritable;
  // Anything else, including any I/O error other than a failed write, turns the store off with the
  // error's text.
  return Problem::Other;
}

// The local time as year, month and day, a hyphen, then hours, minutes and seconds, all digits.
// The names of moved-aside files therefore sort by time.
std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills local rather than a buffer shared with other threads.
  localtime_r(&now, &local);
  char text[32];
  // 32 bytes hold the 15 characters and the NUL.
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Moves from to the first free name of base, base-2, base-3, ...: link() never replaces a file
// that is there.
std::optional<fs::path> moveToFreeName(const fs::path& from, const std::string& base) {
  // Tries base, base-2, up to base-999; when all of them are taken, the move fails.
  for (int n = 1; n < 1000; ++n) {
    const fs::path to = n == 1 ? base : base + "-" + std::to_string(n);
    // The file always keeps at least one name: the old name is removed only after the new one
    // exists.
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return to;
    }
    // Any failure other than a taken name, such as no permission or a different file system, gives
    // up at once.
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// A new paper's id, chosen before it is written, as the write may wait for the lock: at random,
// so that papers of other processes, written meanwhile, keep theirs.
std::int64_t newPaperId() {
  std::random_device random;
  const std::uint64_t high = random(), low = random();
  // high fills the upper 32 bits and low the lower ones. Shifting right by 11 leaves at most 53
  // bits, and adding 1 gives an id from 1 to 2^53. The id is never 0, which savePaper reads as a
  // paper with no id yet.
  return static_cast<std::int64_t>(((high << 32 | low) >> 11) + 1);
}

// Writes the values as a JSON array: {3, 0, 7} becomes "[3,0,7]". The first value gets no comma
// because text is still just "[".
template <typename Number>
std::string jsonArray(const std::vector<Number>& values) {
  std::string text = "[";
  for (const Number value : values) {
    if (text.size() > 1) text += ',';
    text += std::to_string(value);
  }
  return text + "]";
}

// Each question becomes a pair of id and fingerprint, as in "[[12,345],[7,89]]"; readPaper reads
// the pair back with ->>0 and ->>1.
std::string jsonQuestions(const std::vector<PaperQuestion>& questions) {
  std::string text = "[";
  for (const PaperQuestion& q : questions) {
    if (text.size() > 1) text += ',';
    text += '[' + std::to_string(q.id) + ',' + std::to_string(q.fingerprint) + ']';
  }
  return text + "]";
}

// A row whose text or values no paper could have: it is dropped, not the store.
struct DamagedRow {};

// The limits of a paper as the exam saves it: a paper of some hundred questions, a time left
// within a day, an answer or a look a small number.
constexpr std::size_t kMostQuestions = 10'000;
// One day is 86400 seconds; readPaper drops a paper whose time left is negative or above this.
constexpr std::int64_t kMostSecondsLeft = 24 * 3600;

// Reads one JSON array column of a paper row element by element through json_each, in array order.
// The column name is spliced into the SQL, so it must be one of the column names passed here.
std::vector<std::int32_t> integers(Connection& db, std::int64_t paper, const char* column) {
  Query query(db, std::string("SELECT j.type, j.value FROM papers_in_progress p, json_each(p.") + column +
                      ") AS j WHERE p.id = ?1 ORDER BY j.key");
  query.bind(1, paper);
  std::vector<std::int32_t> values;
  while (query.step()) {
    const std::int64_t value = query.integer(1);
    // An element that is not a JSON integer, or lies outside 0 to 65535, or would be value number
    // kMostQuestions + 1 marks the whole row as damaged. readPaper catches the DamagedRow and
    // drops the paper.
    if (query.text(0) != "integer" || value < 0 || value > 0xFFFF || values.size() == kMostQuestions) throw DamagedRow{};
    values.push_back(static_cast<std::int32_t>(value));
  }
  return values;
}

// A question got wrong (or left unanswered): into the book, or once more wrong there. A question
// whose fingerprint changed starts a new entry: the old one was about another text.
constexpr const char* kBookWrong = R"(
INSERT INTO book VALUES(?1, ?2, ?3, 1, ?4, 0)
ON CONFLICT(bank, question) DO UPDATE SET
  times_wrong = CASE WHEN fingerprint = excluded.fingerprint THEN times_wrong + 1 ELSE 1 END,
  fingerprint = excluded.fingerprint,
  last_wrong = excluded.last_wrong,
  right_streak = 0)";

// A practice answer's tally; a question whose fingerprint changed starts a new one.
constexpr const char* kTally = R"(
INSERT INTO practice_stats VALUES(?1, ?2, ?3, ?4, 1 - ?4, ?5)
ON CONFLICT(bank, question) DO UPDATE SET
  times_right = CASE WHEN fingerprint = excluded.fingerprint THEN times_right ELSE 0 END + excluded.times_right,
  times_wrong = CASE WHEN fingerprint = excluded.fingerprint THEN times_wrong ELSE 0 END + excluded.times_wrong,
  fingerprint = excluded.fingerprint,
  last_at = excluded.last_at)";

}  // namespace

// The first attempt runs empty work only to open the file, so a problem at the path is told at
// once and leaves the store Off rather than throwing.
Store::Store(fs::path file, std::string owner) : file_(std::move(file)), owner_(std::move(owner)) {
  attempt([] {});
}

// An inspecting store opens read-only through openToInspect, never migrates, never moves a damaged
// file aside, and owns papers as this process.
Store::Store(fs::path file, Inspect) : file_(std::move(file)), owner_(thisProcess()), inspecting_(true) {
  attempt([] {});
}

Store::~Store() {
  // Clearing changed_ keeps the callback from running out of a store that is being destroyed.
  // Assigning an empty jthread asks the waiter thread to stop and joins it.
  changed_ = {};
  waiter_ = {};
  // What is still queued is written with the full busy wait, in order, each in its own
  // transaction. If the store turns off on the way, the rest is not written.
  for (; !waiting_.empty() && mode_ == Mode::Writable; waiting_.pop_front()) {
    const auto& work = waiting_.front();
    tryWork(
        [&] {
          Transaction transaction(*db_);
          work();
          transaction.commit();
        },
        kBusyMilliseconds);
  }
}

// Hands over the notices gathered so far, one per line, and leaves none behind.
std::string Store::takeNotice() { return std::exchange(notice_, {}); }

void Store::open() {
  std::error_code error;
  // create_directories also succeeds when the folder already exists. A failure is thrown as
  // SQLITE_CANTOPEN, which classify reports as Unwritable.
  fs::create_directories(file_.parent_path(), error);
  if (error) throw sqlite::Error("cannot create " + file_.parent_path().string() + ": " + error.message(), SQLITE_CANTOPEN,
                              error.value());
  // The path is looked at before SQLite opens it, so a pipe, folder or device is refused, and a
  // file without a database header is refused before SQLite could write to it.
  const Place place = lookAt(file_);
  // Remembered so that replaceDamaged moves aside only the file this store opened.
  openedFile_ = place.id;
  if (place.kind == Place::Kind::Other) return stop(Problem::NotAFile, place.detail);
  // An empty or missing file passes, and SQLite makes a new database of it. Any other header that
  // is not usable counts as Damaged through SQLITE_NOTADB, so tryWork moves that file aside.
  if (place.header && !place.header->empty() && !usableHeader(*place.header))
    throw sqlite::Error("not a usable SQLite file", SQLITE_NOTADB, 0);
  db_.emplace(file_, Connection::Access::ReadWrite, kCallerWaitMilliseconds);
  // A file that was missing is created by the open, so its id can only be taken now.
  if (!openedFile_) openedFile_ = fileId(file_);
  // Until the file is known as ours, closing it must not write its log into it.
  sqlite3_db_config(db_->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another program's database is left untouched: the store turns off and tells the application_id
  // it found.
  if (!isOurs(*db_)) return stop(Problem::NotADatabase, "application_id " + std::to_string(db_->integerPragma("application_id")));
  sqlite3_db_config(db_->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Runs before the switch to WAL and before migration, so damage is found before anything is
  // written.
  checkPages(*db_);
  const auto version = db_->integerPragma("user_version");
  // A file from a newer schema is only read: reads go on, but this program's older schema never
  // writes to it.
  if (version > schema::kVersion)
    return openReadOnly("version " + std::to_string(version) + " > " + std::to_string(schema::kVersion));
  // foreign_keys has to be set on each connection, since SQLite starts every connection with it
  // off.
  db_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
  // The migration and the application id are written in one transaction, so a failure leaves the
  // file as it was.
  Transaction transaction(*db_);
  schema::migrate(*db_);
  // Marks new files, and files made before the mark existed, so that later opens can decide by the
  // id alone.
  if (db_->integerPragma("application_id") != schema::kApplicationId)
    db_->exec("PRAGMA application_id = " + std::to_string(schema::kApplicationId));
  transaction.commit();
  // Only a complete open reaches Writable; every early return leaves mode_ at Off or ReadOnly.
  mode_ = Mode::Writable;
}

// Opens only to look: it creates no folder and no file, and it refuses a file older than the
// current schema instead of upgrading it.
void Store::openToInspect() {
  std::error_code error;
  // is_regular_file follows links and gives false, with error set, when nothing is at the path.
  if (!fs::is_regular_file(file_, error)) return stop(Problem::Other, "no records file");
  db_.emplace(file_, Connection::Access::ReadOnly, kCallerWaitMilliseconds);
  if (!isOurs(*db_)) return stop(Problem::NotADatabase, "application_id " + std::to_string(db_->integerPragma("application_id")));
  const auto version = db_->integerPragma("user_version");
  // A newer version is read as it is; only an older one stops the store.
  if (version < schema::kVersion)
    return stop(Problem::Other, "version " + std::to_string(version) + " < " + std::to_string(schema::kVersion) +
                                    ": the program brings it up to date when it next opens it");
  mode_ = Mode::ReadOnly;
}

// Replaces the read-write connection with a read-only one. The store tells the notice but stays
// open for reads.
void Store::openReadOnly(const std::string& detail) {
  db_.emplace(file_, Connection::Access::ReadOnly, kCallerWaitMilliseconds);
  mode_ = Mode::ReadOnly;
  tell(problemNotice(Problem::Newer, file_, detail));
}

// Notices gather one per line until takeNotice; setting told_ lets announce call changed_.
void Store::tell(const std::string& text) {
  if (!notice_.empty()) notice_ += '\n';
  notice_ += text;
  told_ = true;
}

// Each public call checks mode_ before working, so a store stopped here stays off.
void Store::stop(Problem problem, const std::string& detail) {
  db_.reset();
  mode_ = Mode::Off;
  tell(problemNotice(problem, file_, detail));
}

// Returns true when the path is free to open anew: either the damaged file was moved aside here,
// or what is there now is not the file this store opened. Returns false only when no free name
// could be linked, and tryWork then stops the store.
bool Store::replaceDamaged() {
  db_.reset();
  mode_ = Mode::Off;
  const auto id = fileId(file_);
  if (!id || id != openedFile_) {
    // Another process has moved it aside already; use the file that is there now.
    return true;
  }
  // The moved file gets a name such as the records file's path followed by ".damaged-" and the
  // stamp, with -2, -3 and so on when that name is taken.
  const std::string base = file_.string() + ".damaged-" + localTimeStamp();
  const auto aside = moveToFreeName(file_, base);
  if (!aside) return false;
  // The log belongs to the damaged file; the shared-memory index is rebuilt from a log.
  moveToFreeName(file_.string() + "-wal", aside->string() + "-wal");
  unlink((file_.string() + "-shm").c_str());
  tell(movedAsideNotice(*aside));
  return true;
}

// depth_ holds back announce until the outermost attempt or write is done, so changed_ runs only
// once no store call is in progress.
template <typename Work>
bool Store::attempt(Work work) {
  ++depth_;
  const Outcome outcome = tryWork(work, kBusyMilliseconds);
  --depth_;
  announce();
  return outcome == Outcome::Done;
}

// told_ is cleared whether or not a callback is set, so each batch of notices leads to at most one
// changed_ call.
void Store::announce() {
  if (depth_ == 0 && std::exchange(told_, false) && changed_) changed_();
}

template <typename Work>
Store::Outcome Store::tryWork(Work work, int waitMilliseconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  bool replaced = false;
  for (;;) {
    try {
      // Each pass opens again if an earlier pass or replaceDamaged dropped the connection.
      if (!db_) inspecting_ ? openToInspect() : open();
      // open and openToInspect may stop the store without throwing.
      if (mode_ == Mode::Off) return Outcome::Failed;
      work();
      return Outcome::Done;
    } catch (const sqlite::Error& error) {
      const Problem problem = classify(error);
      if (problem == Problem::Busy && std::chrono::steady_clock::now() < giveUp) {
        // An open that did not finish starts again.
        if (mode_ == Mode::Off) db_.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      // Only writeNow passes a wait below kBusyMilliseconds. Its Locked lets write queue the work
      // instead of turning the store off.
      if (problem == Problem::Busy && waitMilliseconds < kBusyMilliseconds && mode_ == Mode::Writable)
        return Outcome::Locked;
      // replaced allows one move per call, so a file found damaged again straight after its
      // replacement stops the store instead of being moved aside in a loop. An inspecting store
      // never moves files.
      if (problem == Problem::Damaged && !inspecting_ && !replaced && replaceDamaged()) {
        replaced = true;
        continue;
      }
      // Every other case, busy past the deadline included, turns the store off with the error
      // text.
      stop(problem, error.what());
      return Outcome::Failed;
    } catch (const std::exception& error) {
      // Any other standard exception also turns the store off instead of reaching the caller.
      stop(Problem::Other, error.what());
      return Outcome::Failed;
    }
  }
}

// Runs one write in its own transaction with kCallerWaitMilliseconds as the wait, and returns the
// outcome so that write can queue on Locked.
Store::Outcome Store::writeNow(const std::function<void()>& work) {
  ++depth_;
  const Outcome outcome = tryWork(
      [&] {
        Transaction transaction(*db_);
        work();
        transaction.commit();
      },
      kCallerWaitMilliseconds);
  --depth_;
  announce();
  return outcome;
}

// Keeps writes in call order: once anything is queued, later writes queue behind it instead of
// overtaking it. A write that meets the lock starts both the queue and the waiter thread. A store
// that is not writable drops the write without a notice.
void Store::write(std::function<void()> work) {
  if (mode_ != Mode::Writable) return;
  // A lock freed since the last call lets the queue drain before this write is looked at.
  resume();
  if (!waiting_.empty()) {
    waiting_.push_back(std::move(work));
  } else if (writeNow(work) == Outcome::Locked) {
    waiting_.push_back(std::move(work));
    waitForLock();
  }
}

// Drains the queue once the waiter thread has found the lock free. Each queued write runs through
// writeNow in order and leaves the queue after it has run. Meeting the lock again starts a new
// wait and keeps the rest in the queue.
void Store::resume() {
  if (waiting_.empty()) return;
  // The waiting notice is told at most once per queue; toldWaiting_ is reset only when the queue
  // empties.
  if (waitedTooLong_ && !std::exchange(toldWaiting_, true)) tell(waitingNotice(file_));
  if (lockFree_) {
    // Joins the waiter thread, which has already finished once it has set lockFree_.
    waiter_ = {};
    while (!waiting_.empty() && mode_ == Mode::Writable) {
      if (writeNow(waiting_.front()) == Outcome::Locked) {
        waitForLock();
        break;
      }
      waiting_.pop_front();
    }
    // A store that turned off has told why; what waited is not written.
    if (mode_ != Mode::Writable) waiting_.clear();
    if (waiting_.empty()) toldWaiting_ = false;
  }
  // Any notice told above, such as the waiting one, reaches changed_ when resume is not itself
  // running inside another call.
  announce();
}

// Takes the write lock and lets it go at once, on a connection of its own, until it gets it (or
// finds something other than a lock in the way, which the next write tells).
void Store::waitForLock() {
  // Both flags are reset before the thread starts, so a lockFree_ left over from an earlier wait
  // cannot drain the queue too early.
  lockFree_ = false;
  waitedTooLong_ = false;
  // The thread copies the path and wake_ and opens its own connection. It shares only the flags
  // with the store, and resetting waiter_ stops it and joins it.
  waiter_ = std::jthread([this, file = file_, wake = wake_](std::stop_token stop) {
    // This deadline is only for the waiting notice: the thread keeps trying until it gets the
    // lock, is stopped, or meets an error other than busy.
    const auto tooLong = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
    std::optional<Connection> db;
    while (!stop.stop_requested()) {
      try {
        if (!db) db.emplace(file, Connection::Access::ReadWrite, kCallerWaitMilliseconds);
        // BEGIN IMMEDIATE takes the write lock, or fails busy while another connection holds it.
        // Rolling back straight away lets the lock go again for the queued writes.
        db->exec("BEGIN IMMEDIATE");
        db->exec("ROLLBACK");
        break;
      } catch (const sqlite::Error& error) {
        // An error other than busy ends the loop, and lockFree_ is set just as when the lock was
        // got.
        if (classify(error) != Problem::Busy) break;
      }
      // wake is called here so that the store can run resume and tell the waiting notice while the
      // thread keeps trying.
      if (!waitedTooLong_ && std::chrono::steady_clock::now() >= tooLong) {
        waitedTooLong_ = true;
        if (wake) wake();
      }
    }
    // A thread that was asked to stop neither sets lockFree_ nor calls wake.
    if (stop.stop_requested()) return;
    lockFree_ = true;
    if (wake) wake();
  });
}

// Reads nothing from an Off store. A bank with no row is not added, and read is not called, so
// each reader keeps its empty result.
template <typename Read>
void Store::readBank(const BankName& bank, Read read) {
  if (mode_ == Mode::Off) return;
  // tryWork may run this work again after a busy retry or a replaced file, which is why every
  // reader clears or resets its result inside read.
  attempt([&] {
    if (const auto bankRow = findBank(bank)) read(*bankRow);
  });
}

// Looks a bank up by subject and caption, never adding it.
std::optional<std::int64_t> Store::findBank(const BankName& bank) {
  Query query(*db_, "SELECT id FROM banks WHERE subject = ?1 AND caption = ?2");
  query.bind(1, bank.subject).bind(2, bank.caption);
  if (!query.step()) return std::nullopt;
  return query.integer(0);
}

// Adds the bank on its first write; lastInsertId on the same connection gives this insert's rowid.
std::int64_t Store::bankId(const BankName& bank) {
  if (const auto id = findBank(bank)) return *id;
  Query(*db_, "INSERT INTO banks(subject, caption) VALUES(?1, ?2)").bind(1, bank.subject).bind(2, bank.caption).run();
  return db_->lastInsertId();
}

// Everything is captured by value because the queue may run the work later. One transaction writes
// the exam row, its questions in order, the book, the answer log, and the deletion of the paper
// the exam came from.
void Store::recordExam(const BankName& bank, const ExamRecord& exam, std::int64_t paperInProgress) {
  write([=, this] {
    const std::int64_t bankRow = bankId(bank);
    Query(*db_, "INSERT INTO exams(bank, handed_in, seed1, seed2, seed3, score, passed, seconds_used) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .bind(1, bankRow)
        .bind(2, exam.handedInAt)
        .bind(3, exam.seeds[0])
        .bind(4, exam.seeds[1])
        .bind(5, exam.seeds[2])
        .bind(6, std::int64_t{exam.score})
        .bind(7, std::int64_t{exam.passed})
        .bind(8, exam.secondsUsed)
        .run();
    // Read before any other insert on this connection changes lastInsertId.
    const std::int64_t examRow = db_->lastInsertId();
    // Both statements are prepared once and bound again for each question. position keeps the
    // paper's order, which readExams reads back by q.position.
    Query question(*db_, "INSERT INTO exam_questions VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    Query wrong(*db_, kBookWrong);
    std::int64_t position = 0;
    for (const AnsweredQuestion& q : exam.questions) {
      question.bind(1, examRow).bind(2, position++).bind(3, std::int64_t{q.id}).bind(4, q.fingerprint);
      question.bind(5, std::int64_t{q.answer}).bind(6, std::int64_t{q.right}).run();
      // In an exam, only a wrong answer touches the book; a right answer leaves the entry as it
      // is, unlike practice.
      if (!q.right) wrong.bind(1, bankRow).bind(2, std::int64_t{q.id}).bind(3, q.fingerprint).bind(4, exam.handedInAt).run();
    }
    std::vector<std::pair<PaperQuestion, bool>> given;
    for (const AnsweredQuestion& q : exam.questions) given.push_back({{q.id, q.fingerprint}, q.right});
    // Every question of the exam is logged under the hand-in time.
    keepAnswers(bankRow, given, exam.handedInAt, AnswerPlace::Exam);
    // Deleted in the same transaction, so a handed-in paper does not also remain to resume. A
    // paperInProgress of 0, which savePaper returns when it wrote nothing, matches no row, since
    // stored ids are never 0.
    Query(*db_, "DELETE FROM papers_in_progress WHERE id = ?1").bind(1, paperInProgress).run();
  });
}

// Writes the tally and then the answer log, and last updates the book through rule, using the book
// entry as it was before this answer.
void Store::recordPracticeAnswer(const BankName& bank, const PaperQuestion& question, bool right, std::int64_t at,
                                 const BookRule& rule) {
  write([=, this, &rule] {
    const std::int64_t bankRow = bankId(bank);
    Query(*db_, kTally)
        .bind(1, bankRow)
        .bind(2, std::int64_t{question.id})
        .bind(3, question.fingerprint)
        .bind(4, std::int64_t{right})
        .bind(5, at)
        .run();
    keepAnswers(bankRow, {{question, right}}, at, AnswerPlace::Practice);
    const std::optional<BookEntry> entry = readBookEntry(bankRow, question.id);
    // A wrong answer always goes into the book, new or updated by rule.wrong. A right answer
    // changes only an entry already there, and when rule.right gives nothing the entry is removed.
    if (!right) return keepBookEntry(bankRow, rule.wrong(entry, question, at));
    if (!entry) return;
    // Read within the same transaction, so a count written earlier by setBookLeaveAfter is seen.
    if (const auto next = rule.right(*entry, question, readLeaveAfter())) {
      keepBookEntry(bankRow, *next);
    } else {
      dropBookEntry(bankRow, question.id);
    }
  });
}

// With no 'book_leave_after' row, kDefaultLeaveAfter applies.
std::int32_t Store::readLeaveAfter() {
  Query query(*db_, "SELECT value FROM settings WHERE name = 'book_leave_after'");
  return query.step() ? static_cast<std::int32_t>(query.integer(0)) : kDefaultLeaveAfter;
}

std::optional<BookEntry> Store::readBookEntry(std::int64_t bankRow, std::int32_t question) {
  Query query(*db_, "SELECT question, fingerprint, times_wrong, last_wrong, right_streak FROM book "
                    "WHERE bank = ?1 AND question = ?2");
  query.bind(1, bankRow).bind(2, std::int64_t{question});
  if (!query.step()) return std::nullopt;
  return BookEntry{static_cast<std::int32_t>(query.integer(0)), query.integer(1),
                   static_cast<std::int32_t>(query.integer(2)), query.integer(3),
                   static_cast<std::int32_t>(query.integer(4))};
}

// Replaces the whole row for the bank and question, the same pair that kBookWrong's conflict
// target names.
void Store::keepBookEntry(std::int64_t bankRow, const BookEntry& entry) {
  Query(*db_, "INSERT OR REPLACE INTO book VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
      .bind(1, bankRow)
      .bind(2, std::int64_t{entry.question})
      .bind(3, entry.fingerprint)
      .bind(4, std::int64_t{entry.timesWrong})
      .bind(5, entry.lastWrong)
      .bind(6, std::int64_t{entry.rightStreak})
      .run();
}

void Store::dropBookEntry(std::int64_t bankRow, std::int32_t question) {
  Query(*db_, "DELETE FROM book WHERE bank = ?1 AND question = ?2").bind(1, bankRow).bind(2, std::int64_t{question}).run();
}

// Starring adds the bank if needed. Unstarring never adds it, since a bank that is not stored has
// nothing to unstar.
void Store::setFavourite(const BankName& bank, const PaperQuestion& question, bool on, std::int64_t at) {
  write([=, this] {
    if (on) {
      Query(*db_, "INSERT OR REPLACE INTO favourites VALUES(?1, ?2, ?3, ?4)")
          .bind(1, bankId(bank))
          .bind(2, std::int64_t{question.id})
          .bind(3, question.fingerprint)
          .bind(4, at)
          .run();
    } else if (const auto bankRow = findBank(bank)) {
      Query(*db_, "DELETE FROM favourites WHERE bank = ?1 AND question = ?2").bind(1, *bankRow).bind(2, std::int64_t{question.id}).run();
    }
  });
}

void Store::setPracticePlace(const BankName& bank, std::string_view mode, std::int32_t questionId, std::int64_t at) {
  write([=, this] {
    Query(*db_, "INSERT OR REPLACE INTO practice_places VALUES(?1, ?2, ?3, ?4)")
        .bind(1, bankId(bank))
        .bind(2, mode)
        .bind(3, std::int64_t{questionId})
        .bind(4, at)
        .run();
  });
}

// Stored under settingName's text, the same name setting reads by.
void Store::setSetting(Setting setting, std::int32_t value) {
  write([=, this] {
    Query(*db_, "INSERT OR REPLACE INTO settings VALUES(?1, ?2)")
        .bind(1, settingName(setting))
        .bind(2, std::int64_t{value})
        .run();
  });
}

void Store::setBookLeaveAfter(std::int32_t rightInARow, const BookRule& rule) {
  // 0 becomes 1, and 9 becomes 5.
  const std::int32_t value = std::clamp(rightInARow, 1, 5);
  write([=, this, &rule] {
    // The leaving entries are gathered first and deleted after the scan, so no rows are deleted
    // under the running SELECT.
    Query(*db_, "UPDATE settings SET value = ?1 WHERE name = 'book_leave_after'").bind(1, std::int64_t{value}).run();
    std::vector<std::pair<std::int64_t, std::int32_t>> leaving;  // bank row, question
    Query entries(*db_, "SELECT bank, question, fingerprint, times_wrong, last_wrong, right_streak FROM book");
    while (entries.step()) {
      const BookEntry entry{static_cast<std::int32_t>(entries.integer(1)), entries.integer(2),
                            static_cast<std::int32_t>(entries.integer(3)), entries.integer(4),
                            static_cast<std::int32_t>(entries.integer(5))};
      if (rule.leaves(entry, value)) leaving.emplace_back(entries.integer(0), entry.question);
    }
    for (const auto& [bankRow, question] : leaving) dropBookEntry(bankRow, question);
  });
}

// The id is chosen before write, so it can be returned even while the write waits in the queue.
// The caller passes it back on the next save so the same row is replaced.
std::int64_t Store::savePaper(const BankName& bank, const PaperInProgress& paper) {
  if (mode_ != Mode::Writable) return 0;
  const std::int64_t id = paper.id != 0 ? paper.id : newPaperId();
  write([=, this] {
    Query(*db_, "INSERT OR REPLACE INTO papers_in_progress VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
        .bind(1, id)
        .bind(2, bankId(bank))
        .bind(3, owner_)
        .bind(4, paper.savedAt)
        .bind(5, paper.seeds[0])
        .bind(6, paper.seeds[1])
        .bind(7, paper.seeds[2])
        .bind(8, jsonQuestions(paper.questions))
        .bind(9, jsonArray(paper.answers))
        .bind(10, jsonArray(paper.looks))
        .bind(11, std::int64_t{paper.current})
        .bind(12, paper.secondsLeft)
        .run();
  });
  // If the write turned the store off, 0 is returned, and the next save picks a new id.
  return mode_ == Mode::Writable ? id : 0;
}

// A bank that is not stored has no exams and is not added.
void Store::clearExams(const BankName& bank) {
  write([=, this] {
    if (const auto bankRow = findBank(bank)) Query(*db_, "DELETE FROM exams WHERE bank = ?1").bind(1, *bankRow).run();
  });
}

void Store::clearPaper(std::int64_t id) {
  write([=, this] { Query(*db_, "DELETE FROM papers_in_progress WHERE id = ?1").bind(1, id).run(); });
}

// An Off store, or a failed attempt, gives kDefaultLeaveAfter.
std::int32_t Store::bookLeaveAfter() {
  std::int32_t value = kDefaultLeaveAfter;
  if (mode_ == Mode::Off) return value;
  attempt([&] { value = readLeaveAfter(); });
  return value;
}

std::vector<ExamRecord> Store::exams(const BankName& bank) {
  std::vector<ExamRecord> exams;
  readBank(bank, [&](std::int64_t bankRow) { exams = readExams(bankRow, std::nullopt); });
  return exams;
}

// exam is reset inside the work because tryWork may run it more than once.
std::optional<ExamRecord> Store::exam(const BankName& bank, std::int64_t id) {
  std::optional<ExamRecord> exam;
  readBank(bank, [&](std::int64_t bankRow) {
    auto found = readExams(bankRow, id);
    exam.reset();
    if (!found.empty()) exam = std::move(found.front());
  });
  return exam;
}

// Lists the exams first, then reads all their questions in one pass and places each by index. The
// read transaction keeps both queries on the same snapshot. Without an id, every exam of the bank
// is read.
std::vector<ExamRecord> Store::readExams(std::int64_t bankRow, std::optional<std::int64_t> id) {
  std::vector<ExamRecord> exams;
  Transaction snapshot(*db_, Transaction::Kind::Read);
  Query exam(*db_, "SELECT id, handed_in, seed1, seed2, seed3, score, passed, seconds_used FROM exams "
                   "WHERE bank = ?1 AND (?2 IS NULL OR id = ?2) ORDER BY handed_in, id");
  exam.bind(1, bankRow);
  // An unbound parameter is NULL in SQLite, so without an id the ?2 test passes every row.
  if (id) exam.bind(2, *id);
  // Maps each exam id to its place in exams, so a question row finds its exam without a search.
  std::map<std::int64_t, std::size_t> index;
  while (exam.step()) {
    index[exam.integer(0)] = exams.size();
    exams.push_back({exam.integer(0), exam.integer(1), {exam.real(2), exam.real(3), exam.real(4)}, {},
                     static_cast<std::int32_t>(exam.integer(5)), exam.integer(6) != 0, exam.integer(7)});
  }
  Query question(*db_, "SELECT q.exam, q.question, q.fingerprint, q.answer, q.right FROM exam_questions q "
                       "JOIN exams e ON e.id = q.exam WHERE e.bank = ?1 AND (?2 IS NULL OR e.id = ?2) "
                       "ORDER BY q.exam, q.position");
  question.bind(1, bankRow);
  if (id) question.bind(2, *id);
  while (question.step()) {
    const auto exam = index.find(question.integer(0));
    // A question whose exam is not in the list is skipped.
    if (exam == index.end()) continue;
    exams[exam->second].questions.push_back(
        {static_cast<std::int32_t>(question.integer(1)), question.integer(2),
         static_cast<std::int32_t>(question.integer(3)), question.integer(4) != 0});
  }
  return exams;
}

// Scores come in hand-in order, the same order readExams uses.
std::vector<std::int32_t> Store::examScores(const BankName& bank) {
  std::vector<std::int32_t> scores;
  readBank(bank, [&](std::int64_t bankRow) {
    scores.clear();
    Query query(*db_, "SELECT score FROM exams WHERE bank = ?1 ORDER BY handed_in, id");
    query.bind(1, bankRow);
    while (query.step()) scores.push_back(static_cast<std::int32_t>(query.integer(0)));
  });
  return scores;
}

std::vector<BookEntry> Store::book(const BankName& bank) {
  std::vector<BookEntry> entries;
  readBank(bank, [&](std::int64_t bankRow) {
    entries.clear();
    Query query(*db_, "SELECT question, fingerprint, times_wrong, last_wrong, right_streak FROM book "
                      "WHERE bank = ?1 ORDER BY question");
    query.bind(1, bankRow);
    while (query.step())
      entries.push_back({static_cast<std::int32_t>(query.integer(0)), query.integer(1),
                         static_cast<std::int32_t>(query.integer(2)), query.integer(3),
                         static_cast<std::int32_t>(query.integer(4))});
  });
  return entries;
}

std::vector<PaperQuestion> Store::favourites(const BankName& bank) {
  std::vector<PaperQuestion> starred;
  readBank(bank, [&](std::int64_t bankRow) {
    starred.clear();
    // Ordered by when each question was starred, with ties broken by question id.
    Query query(*db_, "SELECT question, fingerprint FROM favourites WHERE bank = ?1 ORDER BY starred_at, question");
    query.bind(1, bankRow);
    while (query.step()) starred.push_back({static_cast<std::int32_t>(query.integer(0)), query.integer(1)});
  });
  return starred;
}

std::vector<PracticeStat> Store::practiceStats(const BankName& bank) {
  std::vector<PracticeStat> stats;
  readBank(bank, [&](std::int64_t bankRow) {
    stats.clear();
    Query query(*db_, "SELECT question, fingerprint, times_right, times_wrong, last_at FROM practice_stats "
                      "WHERE bank = ?1 ORDER BY question");
    query.bind(1, bankRow);
    while (query.step())
      stats.push_back({static_cast<std::int32_t>(query.integer(0)), query.integer(1),
                       static_cast<std::int32_t>(query.integer(2)), static_cast<std::int32_t>(query.integer(3)),
                       query.integer(4)});
  });
  return stats;
}

// Continues the bank's answer sequence from its highest seq, or 0 when there is none. With 41
// stored, three answers get 42, 43 and 44, and answers reads them back by seq.
void Store::keepAnswers(std::int64_t bankRow, const std::vector<std::pair<PaperQuestion, bool>>& given, std::int64_t at,
                        AnswerPlace place) {
  Query last(*db_, "SELECT ifnull(max(seq), 0) FROM answers WHERE bank = ?1");
  last.bind(1, bankRow);
  std::int64_t seq = last.step() ? last.integer(0) : 0;
  Query insert(*db_, "INSERT INTO answers VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  for (const auto& [question, right] : given)
    insert.bind(1, bankRow)
        .bind(2, ++seq)
        .bind(3, std::int64_t{question.id})
        .bind(4, question.fingerprint)
        .bind(5, at)
        .bind(6, std::int64_t{right})
        .bind(7, std::int64_t{static_cast<std::int32_t>(place)})
        .run();
}

std::vector<Answer> Store::answers(const BankName& bank) {
  std::vector<Answer> answers;
  readBank(bank, [&](std::int64_t bankRow) {
    answers.clear();
    Query query(*db_, "SELECT question, fingerprint, answered_at, right, place FROM answers WHERE bank = ?1 ORDER BY seq");
    query.bind(1, bankRow);
    while (query.step()) {
      Answer& answer = answers.emplace_back();
      answer.question = static_cast<std::int32_t>(query.integer(0));
      answer.fingerprint = query.integer(1);
      // answer.at is set only when answered_at is not NULL.
      if (!query.isNull(2)) answer.at = query.integer(2);
      answer.right = query.integer(3) != 0;
      // Any place other than the Exam value reads as Practice.
      answer.place = query.integer(4) == static_cast<std::int32_t>(AnswerPlace::Exam) ? AnswerPlace::Exam : AnswerPlace::Practice;
    }
  });
  return answers;
}

std::optional<PracticePlace> Store::practicePlace(const BankName& bank, std::string_view mode) {
  std::optional<PracticePlace> place;
  readBank(bank, [&](std::int64_t bankRow) {
    place.reset();
    Query query(*db_, "SELECT question, placed_at FROM practice_places WHERE bank = ?1 AND mode = ?2");
    query.bind(1, bankRow).bind(2, mode);
    if (query.step()) place = PracticePlace{static_cast<std::int32_t>(query.integer(0)), query.integer(1)};
  });
  return place;
}

// A setting that was never written gives nullopt, and the caller chooses the default.
std::optional<std::int32_t> Store::setting(Setting setting) {
  std::optional<std::int32_t> value;
  if (mode_ == Mode::Off) return value;
  attempt([&] {
    value.reset();
    Query query(*db_, "SELECT value FROM settings WHERE name = ?1");
    query.bind(1, settingName(setting));
    if (query.step()) value = static_cast<std::int32_t>(query.integer(0));
  });
  return value;
}

// Turns one row from ownedPapers into a paper: column 0 is the id, 2 saved_at, 3 to 5 the seeds, 6
// current and 7 seconds left. Returns nullopt when the JSON or the values could not come from a
// saved paper, so one bad row is dropped without turning the store off.
std::optional<PaperInProgress> Store::readPaper(Query& row) {
  PaperInProgress paper;
  paper.id = row.integer(0);
  paper.savedAt = row.integer(2);
  paper.seeds = {row.real(3), row.real(4), row.real(5)};
  const std::int64_t current = row.integer(6);
  paper.secondsLeft = row.integer(7);
  try {
    // ->>0 and ->>1 take the id and fingerprint of each pair, and json_type requires both to be
    // JSON integers, so pairs like [1.5,7] or ["3",7] are refused.
    Query questions(*db_, "SELECT j.value->>0, j.value->>1, json_type(j.value, '$[0]'), json_type(j.value, '$[1]') "
                          "FROM papers_in_progress p, json_each(p.questions) AS j WHERE p.id = ?1 ORDER BY j.key");
    questions.bind(1, paper.id);
    while (questions.step()) {
      const std::int64_t id = questions.integer(0);
      // The id must lie from 1 to INT32_MAX to fit an int32 question id.
      if (questions.text(2) != "integer" || questions.text(3) != "integer" || id < 1 || id > INT32_MAX ||
          paper.questions.size() == kMostQuestions)
        return std::nullopt;
      paper.questions.push_back({static_cast<std::int32_t>(id), questions.integer(1)});
    }
    paper.answers = integers(*db_, paper.id, "answers");
    paper.looks = integers(*db_, paper.id, "looks");
  } catch (const DamagedRow&) {
    return std::nullopt;
  } catch (const sqlite::Error& error) {
    // Text that is no JSON is the row's own damage; damage to the file goes on to the caller.
    if ((error.sqliteCode() & 0xff) != SQLITE_ERROR) throw;
    return std::nullopt;
  }
  // A paper needs at least one question and one answer and one look per question. current counts
  // from 1: with 40 questions it must be from 1 to 40.
  const auto count = static_cast<std::int64_t>(paper.questions.size());
  if (count == 0 || paper.answers.size() != paper.questions.size() || paper.looks.size() != paper.questions.size() ||
      current < 1 || current > count || paper.secondsLeft < 0 || paper.secondsLeft > kMostSecondsLeft)
    return std::nullopt;
  paper.current = static_cast<std::int32_t>(current);
  return paper;
}

// Offers the newest readable paper of the bank whose owner is not running. Damaged rows from
// owners that are not running, met before that paper, are deleted and told.
std::optional<PaperInProgress> Store::unfinishedPaper(const BankName& bank) {
  std::optional<PaperInProgress> paper;
  // A paper offered is answered on and saved again: a store that cannot write offers none.
  if (mode_ != Mode::Writable) return paper;
  readBank(bank, [&](std::int64_t bankRow) {
    paper.reset();
    std::vector<std::int64_t> damaged;
    for (auto& owned : ownedPapers(bankRow)) {
      // Papers of a running owner are skipped, damaged or not.
      if (isRunning(owned.owner)) continue;
      if (owned.paper) {
        paper = std::move(owned.paper);
        break;
      }
      damaged.push_back(owned.id);
    }
    if (damaged.empty()) return;
    // A busy error here makes tryWork run the whole read again, which is why paper starts empty on
    // each run.
    Transaction transaction(*db_);
    Query drop(*db_, "DELETE FROM papers_in_progress WHERE id = ?1");
    for (const std::int64_t id : damaged) drop.bind(1, id).run();
    transaction.commit();
    tell(droppedPaperNotice());
  });
  return paper;
}

// Lists every readable paper of the bank, newest first, including those of running owners. Damaged
// rows are skipped here, not deleted.
std::vector<PaperInProgress> Store::papersInProgress(const BankName& bank) {
  std::vector<PaperInProgress> papers;
  readBank(bank, [&](std::int64_t bankRow) {
    papers.clear();
    for (auto& owned : ownedPapers(bankRow)) {
      if (owned.paper) papers.push_back(std::move(*owned.paper));
    }
  });
  return papers;
}

// Newest first, with ties going to the larger id. paper is nullopt for a row that readPaper
// refuses, and the id and owner are kept so that such rows can still be deleted.
std::vector<Store::OwnedPaper> Store::ownedPapers(std::int64_t bankRow) {
  std::vector<OwnedPaper> papers;
  Query row(*db_, "SELECT id, owner, saved_at, seed1, seed2, seed3, current, seconds_left FROM papers_in_progress "
                  "WHERE bank = ?1 ORDER BY saved_at DESC, id DESC");
  row.bind(1, bankRow);
  while (row.step()) papers.push_back({row.integer(0), row.text(1), readPaper(row)});
  return papers;
}

}  // namespace records
