#include "records/schema.h"

#include <array>
#include <string>

namespace records::schema {
namespace {

// Dates are Unix seconds; seeds are the paper query's three seeds; a fingerprint is
// records/fingerprint.h's of the question as it was; an answer is the exam's AnswerCode.
constexpr const char* kVersion1 = R"(
CREATE TABLE banks(
  id INTEGER PRIMARY KEY,
  subject TEXT NOT NULL,
  caption TEXT NOT NULL,
  UNIQUE(subject, caption));
CREATE TABLE exams(
  id INTEGER PRIMARY KEY,
  bank INTEGER NOT NULL REFERENCES banks(id),
  handed_in INTEGER NOT NULL,
  seed1 REAL NOT NULL, seed2 REAL NOT NULL, seed3 REAL NOT NULL,
  questions TEXT NOT NULL, -- JSON: [[id, fingerprint, answer, right], ...] in paper order
  score INTEGER NOT NULL,
  passed INTEGER NOT NULL,
  seconds_used INTEGER NOT NULL);
CREATE TABLE book(
  bank INTEGER NOT NULL REFERENCES banks(id),
  question INTEGER NOT NULL,
  fingerprint INTEGER NOT NULL,
  times_wrong INTEGER NOT NULL,
  last_wrong INTEGER NOT NULL,
  right_streak INTEGER NOT NULL,
  PRIMARY KEY(bank, question)) WITHOUT ROWID;
CREATE TABLE papers_in_progress(
  id INTEGER PRIMARY KEY,
  bank INTEGER NOT NULL REFERENCES banks(id),
  owner TEXT NOT NULL, -- records/process_identity.h
  saved_at INTEGER NOT NULL,
  seed1 REAL NOT NULL, seed2 REAL NOT NULL, seed3 REAL NOT NULL,
  questions TEXT NOT NULL, -- JSON: [[id, fingerprint], ...] in paper order
  answers TEXT NOT NULL,   -- JSON: one answer a card
  looks TEXT NOT NULL,     -- JSON: one look a card
  current INTEGER NOT NULL,
  seconds_left INTEGER NOT NULL);
)";

constexpr const char* kVersion2 = R"(
CREATE TABLE exam_questions(
  exam INTEGER NOT NULL REFERENCES exams(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  question INTEGER NOT NULL,
  fingerprint INTEGER NOT NULL,
  answer INTEGER NOT NULL,
  right INTEGER NOT NULL,
  PRIMARY KEY(exam, position)) WITHOUT ROWID;
INSERT INTO exam_questions
  SELECT exams.id, q.key, q.value->>0, q.value->>1, q.value->>2, q.value->>3
  FROM exams, json_each(exams.questions) AS q;
ALTER TABLE exams DROP COLUMN questions;
CREATE INDEX exams_by_bank ON exams(bank, handed_in);
CREATE TABLE settings(
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO settings VALUES('book_leave_after', 2);
)";

// A tally, a star or a place is about the question as its fingerprint says; a changed question
// starts afresh.
constexpr const char* kVersion3 = R"(
CREATE TABLE practice_stats(
  bank INTEGER NOT NULL REFERENCES banks(id),
  question INTEGER NOT NULL,
  fingerprint INTEGER NOT NULL,
  times_right INTEGER NOT NULL,
  times_wrong INTEGER NOT NULL,
  last_at INTEGER NOT NULL,
  PRIMARY KEY(bank, question)) WITHOUT ROWID;
CREATE TABLE favourites(
  bank INTEGER NOT NULL REFERENCES banks(id),
  question INTEGER NOT NULL,
  fingerprint INTEGER NOT NULL,
  starred_at INTEGER NOT NULL,
  PRIMARY KEY(bank, question)) WITHOUT ROWID;
CREATE TABLE practice_places(
  bank INTEGER NOT NULL REFERENCES banks(id),
  mode TEXT NOT NULL,
  question INTEGER NOT NULL,
  placed_at INTEGER NOT NULL,
  PRIMARY KEY(bank, mode)) WITHOUT ROWID;
)";

// Every answer given, one row each, so that what the candidate knows can be told question by
// question. answered_at is NULL for an answer whose time was never kept: version 3 kept practice
// only as tallies, which come along as that many answers of unknown time, the wrong ones first
// (a question is usually got wrong before it is learnt). A handed-in paper's questions come
// along as answered when it was handed in. seq numbers a bank's answers in the order they were
// given, so that the model reads them as one range of the table.
constexpr const char* kVersion4 = R"(
CREATE TABLE answers(
  bank INTEGER NOT NULL REFERENCES banks(id),
  seq INTEGER NOT NULL,
  question INTEGER NOT NULL,
  fingerprint INTEGER NOT NULL,
  answered_at INTEGER,
  right INTEGER NOT NULL,
  place INTEGER NOT NULL, -- records::AnswerPlace
  PRIMARY KEY(bank, seq)) WITHOUT ROWID;
WITH RECURSIVE
  n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n
           WHERE k < (SELECT max(max(times_right), max(times_wrong)) FROM practice_stats)),
  given(bank, question, fingerprint, at, right, place, exam, position) AS (
    SELECT s.bank, s.question, s.fingerprint, NULL, 0, 0, 0, n.k FROM practice_stats s JOIN n ON n.k <= s.times_wrong
    UNION ALL
    SELECT s.bank, s.question, s.fingerprint, NULL, 1, 0, 0, s.times_wrong + n.k
    FROM practice_stats s JOIN n ON n.k <= s.times_right
    UNION ALL
    SELECT e.bank, q.question, q.fingerprint, e.handed_in, q.right, 1, e.id, q.position
    FROM exam_questions q JOIN exams e ON e.id = q.exam)
INSERT INTO answers
  SELECT bank, row_number() OVER (PARTITION BY bank ORDER BY at NULLS FIRST, exam, question, position),
         question, fingerprint, at, right, place
  FROM given;
)";

constexpr std::array kMigrations{kVersion1, kVersion2, kVersion3, kVersion4};
static_assert(kMigrations.size() == kVersion);

}  // namespace

void migrate(sqlite::Connection& db, int toVersion) {
  for (auto version = db.integerPragma("user_version"); version < toVersion; ++version) {
    db.exec(kMigrations[static_cast<std::size_t>(version)]);
    db.exec("PRAGMA user_version = " + std::to_string(version + 1));
  }
}

}  // namespace records::schema
