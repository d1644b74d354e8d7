#pragma once
// The records file's tables, versioned by PRAGMA user_version: version n is reached from n - 1 by
// one migration, and a new file (version 0) goes through all of them, so that every store of a
// version has the same tables whichever version it started from.
//
// Version 1 kept each handed-in paper's questions as one JSON text in its exams row. Version 2
// keeps them one row each in exam_questions, so that the wrong-answer book and the history can
// be queried by question, and adds settings (how many right answers in a row take a question
// out of the book). Version 3 adds practice: each question's tally (practice_stats), the starred
// questions (favourites) and where each practice mode was left (practice_places). Version 4 keeps
// every answer, in practice and in handed-in papers, with its time (answers).

#include <cstdint>

#include "sqlite/connection.h"

namespace records::schema {

inline constexpr int kVersion = 4;

// PRAGMA application_id of our files, so that another program's SQLite file is told from ours.
// Files of earlier versions have 0 and get it when they are next opened for writing; it is no
// change of tables, so the version stays.
inline constexpr std::int32_t kApplicationId = 0x6A6B7478;  // "jktx"

// Runs the migrations from the file's version up to toVersion inside the caller's transaction.
// toVersion is below kVersion only in tests that make older files.
void migrate(sqlite::Connection& db, int toVersion = kVersion);

}  // namespace records::schema
