/*
 * Builds the fixture tables that the writer tests pass to jet4::buildDatabase and writeDatabase,
 * and that the round-trip and mdb-reader tests compare against what they read back. Each builder
 * returns a jet4::Table holding a name, typed columns and rows of bank::Value. The small
 * text/integer/real helpers wrap values, and kNull fills NULL cells. Text comes from repeatText
 * over the Chinese and Latin alphabets. Every entry in those alphabets is a single character of
 * one to three UTF-8 bytes, so lengths count characters, not bytes. Every call builds its tables
 * afresh; the two alphabets are the only shared state.
 */
#include "fixture_tables.h"

#include <limits>

namespace jet4test {
namespace {

using bank::JetType;
using jet4::Table;
using bank::Value;

// A default Value, used for every NULL cell in the tables below.
const Value kNull;
Value text(std::string s) { return Value{std::move(s)}; }
Value integer(std::int64_t i) { return Value{i}; }
Value real(double d) { return Value{d}; }

}  // namespace

const std::vector<std::string> kChinese = {"驾", "驶", "机", "动", "车", "在", "道", "路", "上", "行", "一"};
const std::vector<std::string> kLatin = {"a", "b", "c", "d", "é", "ß", "Ω", "ж", "€", " "};

// Appends whole alphabet entries, so the result has exactly `characters` characters. For example,
// 13 Chinese characters are all 11 entries followed by 驾驶. Zero characters gives an empty string.
std::string repeatText(const std::vector<std::string>& alphabet, std::size_t characters) {
  std::string out;
  for (std::size_t i = 0; i < characters; ++i) out += alphabet[i % alphabet.size()];
  return out;
}

// The order b, i, l, d, t, s, m fixes the position each value must take in a row.
Table allTypesTable(std::vector<jet4::Row> rows) {
  return Table{"cases",
               {{"b", JetType::Byte},
                {"i", JetType::Integer},
                {"l", JetType::LongInteger},
                {"d", JetType::Double},
                {"t", JetType::DateTime},
                {"s", JetType::Text},
                {"m", JetType::Memo}},
               std::move(rows)};
}

// The rows reach each integer type's extremes. They also hold an all-NULL row and a partly NULL
// row, empty text beside NULL, signed zero, the smallest subnormal and largest doubles, and Text
// at its 255-character limit in both alphabets.
Table limitsTable() {
  using limits = std::numeric_limits<double>;
  // Long Integer holds 32 bits, so its limits come from int32_t even though values are carried as
  // int64_t.
  const std::int64_t longMin = std::numeric_limits<std::int32_t>::min();
  const std::int64_t longMax = std::numeric_limits<std::int32_t>::max();
  return allTypesTable({
      {integer(0), integer(-32768), integer(longMin), real(-1.5), real(0.0), text(""), text("")},
      {integer(255), integer(32767), integer(longMax), real(2.3333333333333335), real(43831.75), text("x"), text("y")},
      {kNull, kNull, kNull, kNull, kNull, kNull, kNull},
      {integer(1), integer(-1), integer(0), real(limits::denorm_min()), real(-657434.0),
       text(repeatText(kLatin, 255)), text(repeatText(kChinese, 300))},
      {integer(128), integer(0), integer(-1), real(limits::max()), real(2958465.999988426),
       text(repeatText(kChinese, 255)), kNull},
      {integer(7), integer(12), integer(100000), real(-limits::max()), real(-1.25), text("正确"),
       text("A\r\nB\tC \"quoted\" 'single' \\ /")},
      {integer(9), integer(9), integer(9), real(-0.0), real(-36525.5), text(" leading and trailing "),
       text(repeatText(kLatin, 1000))},
      {kNull, integer(3), kNull, real(1e-300), kNull, kNull, text("")},
  });
}

Table memoTable() {
  // 2038 UCS-2 characters fill one LVAL row exactly; longer memos need chains.
  const std::size_t sizes[] = {0, 1, 64, 1900, 2038, 2039, 4072, 10000, 100000};
  std::vector<jet4::Row> rows;
  // Each of the 9 sizes is written once per alphabet, giving 18 rows. The l column records the
  // length, so a mismatch report shows which size failed.
  for (const std::size_t n : sizes) {
    for (const auto* alphabet : {&kChinese, &kLatin}) {
      rows.push_back({integer(1), kNull, integer(static_cast<std::int64_t>(n)), real(0.5), real(1.0),
                      text(alphabet == &kChinese ? "chinese" : "latin"), text(repeatText(*alphabet, n))});
    }
  }
  // Reuses the all-types columns and only renames the table.
  Table table = allTypesTable(std::move(rows));
  table.name = "memos";
  return table;
}

// There are 30 rows. Each holds memos of 1,500 to 1,529 Chinese, 900 Latin and 1,200 down to 1,171
// Chinese characters, plus a full 255-character Text.
Table multiMemoTable() {
  Table table{"multimemo",
              {{"a", JetType::Memo}, {"b", JetType::Memo}, {"c", JetType::Memo}, {"s", JetType::Text}},
              {}};
  for (int i = 0; i < 30; ++i) {
    table.rows.push_back({text(repeatText(kChinese, 1500 + i)), text(repeatText(kLatin, 900)),
                          text(repeatText(kChinese, 1200 - i)), text(repeatText(kChinese, 255))});
  }
  return table;
}

// Row i has id i+1, a type cycling 0 to 2, and a title of its index followed by 60 to 109 Chinese
// characters. Every seventh row, starting at row 0, has a NULL item2, and answers cycle 1 to 4.
// The date rises by one second per row, because i / 86400.0 is that fraction of a day.
Table questionTable(int rows) {
  Table shiti{"shiti",
              {{"id", JetType::LongInteger},
               {"type", JetType::Integer},
               {"title", JetType::Text},
               {"item1", JetType::Text},
               {"item2", JetType::Text},
               {"answer", JetType::Integer},
               {"explaindate", JetType::DateTime}},
              {}};
  for (int i = 0; i < rows; ++i) {
    shiti.rows.push_back({integer(i + 1), integer(i % 3), text(std::to_string(i) + repeatText(kChinese, 60 + i % 50)),
                          text(repeatText(kChinese, i % 20)), i % 7 == 0 ? kNull : text("选项"),
                          integer(i % 4 + 1), real(40000.0 + i / 86400.0)});
  }
  return shiti;
}

// Each name is 列, the index, then 'x' padding to 61 characters, so column 7 is 列7 followed by 59
// x. Types cycle Text, Long Integer, Double by index mod 3.
Table wideTable() {
  Table wide{"wide", {}, {}};
  for (int c = 0; c < 255; ++c) {
    const std::string number = std::to_string(c);
    const JetType type = c % 3 == 0 ? JetType::Text : c % 3 == 1 ? JetType::LongInteger : JetType::Double;
    wide.columns.push_back({std::string("列").append(number).append(60 - number.size(), 'x'), type});
  }
  for (int r = 0; r < 5; ++r) {
    jet4::Row row;
    for (int c = 0; c < 255; ++c) {
      // A NULL falls wherever r + c is a multiple of 5, so each row puts its NULLs in different
      // columns. Other cells follow their column's type; for example, row 1, column 3 holds the
      // text v1003.
      if ((r + c) % 5 == 0) row.push_back(kNull);
      else if (c % 3 == 0) row.push_back(text(std::string("v").append(std::to_string(r * 1000 + c))));
      else if (c % 3 == 1) row.push_back(integer(r * 1000 + c));
      else row.push_back(real(r + c / 7.0));
    }
    wide.rows.push_back(row);
  }
  return wide;
}

// These are tables with no rows, a Chinese table and column name, and a one-column Byte table. The
// 题库 rows hold text, then NULL, then empty text, so a reader must keep NULL and "" apart.
std::vector<Table> smallTables() {
  Table types = allTypesTable({});
  types.name = "emptytypes";
  return {
      Table{"empty", {{"id", JetType::LongInteger}, {"name", JetType::Text}}, {}},
      Table{"题库", {{"题目", JetType::Text}}, {{text("第一题")}, {kNull}, {text("")}}},
      Table{"bytes", {{"v", JetType::Byte}}, {{integer(1)}, {kNull}, {integer(255)}}},
      types,
  };
}

}  // namespace jet4test
