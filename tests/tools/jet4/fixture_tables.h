#pragma once
// Tables that exercise the writer: every type at its limits, memos of every storage kind, a
// table spread over more than 512 pages, a definition longer than a page.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/jet4/jet4_writer.h"

namespace jet4test {

extern const std::vector<std::string> kChinese;
extern const std::vector<std::string> kLatin;

// The given number of characters, cycling through `alphabet`.
std::string repeatText(const std::vector<std::string>& alphabet, std::size_t characters);

// Byte, Integer, Long Integer, Double, Date/Time, Text and Memo columns b, i, l, d, t, s, m.
jet4::Table allTypesTable(std::vector<jet4::Row> rows);
jet4::Table limitsTable();
// Memos inline, in one LVAL row and in chains, Chinese and Latin.
jet4::Table memoTable();
// Rows holding several memos that cannot all stay in the row.
jet4::Table multiMemoTable();
// A question table of `rows` rows, about 200 bytes each.
jet4::Table questionTable(int rows);
// 255 columns with long names.
jet4::Table wideTable();
std::vector<jet4::Table> smallTables();

}  // namespace jet4test
