// Second opinion: mdb-reader (npm, tests/node) must read our files exactly as written.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "fixture_tables.h"
#include "jet4_test_support.h"

namespace {

using bank::JetType;

// The type name written into expected.json for each column. A value outside the listed enumerators
// gets an empty name.
const char* typeName(JetType type) {
  switch (type) {
    case JetType::Boolean: return "boolean";
    case JetType::Money: return "currency";
    case JetType::Float: return "float";
    case JetType::Byte: return "byte";
    case JetType::Integer: return "integer";
    case JetType::LongInteger: return "long";
    case JetType::Double: return "double";
    case JetType::DateTime: return "datetime";
    case JetType::Text: return "text";
    case JetType::Ole: return "ole";
    case JetType::Memo: return "memo";
    case JetType::Binary: return "binary";
    case JetType::Guid: return "repid";
    case JetType::Numeric: return "numeric";
  }
  return "";
}

void putJsonString(std::ostream& out, const std::string& s) {
  out << '"';
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out << escaped;
    } else {
      out << c;
    }
  }
  out << '"';
}

// NULL becomes JSON null and integers print as they are. Doubles print with 17 significant digits,
// enough to give back the exact value written.
void putJsonValue(std::ostream& out, const bank::Value& v) {
  if (std::holds_alternative<std::monostate>(v)) {
    out << "null";
  } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
    out << *i;
  } else if (const auto* d = std::get_if<double>(&v)) {
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", *d);
    out << number;
  } else {
    putJsonString(out, std::get<std::string>(v));
  }
}

// Writes the creation date and, for each table, its name, each column's name, type and declared
// size, and every row as an array in column order.
void writeExpected(const std::filesystem::path& file, const std::vector<jet4::Table>& tables) {
  std::ofstream out(file, std::ios::binary);
  out << "{\"creationDate\":" << jet4test::kCreationDate << ",\"tables\":[";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    out << (t ? "," : "") << "{\"name\":";
    putJsonString(out, tables[t].name);
    out << ",\"columns\":[";
    for (std::size_t c = 0; c < tables[t].columns.size(); ++c) {
      out << (c ? "," : "") << "{\"name\":";
      putJsonString(out, tables[t].columns[c].name);
      out << ",\"type\":\"" << typeName(tables[t].columns[c].type)
          << "\",\"size\":" << jet4test::declaredSize(tables[t].columns[c].type) << '}';
    }
    out << "],\"rows\":[";
    for (std::size_t r = 0; r < tables[t].rows.size(); ++r) {
      out << (r ? ",[" : "[");
      for (std::size_t c = 0; c < tables[t].rows[r].size(); ++c) {
        if (c) out << ',';
        putJsonValue(out, tables[t].rows[r][c]);
      }
      out << ']';
    }
    out << "]}";
  }
  out << "]}";
}

TEST(MdbReader, ReadsEveryTableOfOurFilesAsWritten) {
  // Fails early, naming the npm command, when the reader package is absent from the node test
  // folder.
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(NODE_TESTS_DIR) / "node_modules" / "mdb-reader"))
      << "run npm ci in " << NODE_TESTS_DIR;
  std::vector<jet4::Table> tables = jet4test::smallTables();
  // Each table is copied out of the initializer list, whose elements are const, and then moved
  // into `tables`.
  for (jet4::Table table : {jet4test::limitsTable(), jet4test::memoTable(), jet4test::multiMemoTable(),
                            jet4test::questionTable(20000), jet4test::wideTable()}) {
    tables.push_back(std::move(table));
  }
  jet4test::TempDir dir;
  // The database and the JSON come from the same tables, so the script compares the reader's view
  // with exactly what was written.
  jet4::writeDatabase(dir / "fixture.mdb", tables, jet4test::kCreationDate);
  writeExpected(dir / "expected.json", tables);

  const jet4test::RunResult result =
      jet4test::run(jet4test::quote(NODE_PATH) + " " + jet4test::quote(std::string(NODE_TESTS_DIR) + "/compare.mjs") +
                    " " + jet4test::quote((dir / "fixture.mdb").string()) + " " +
                    jet4test::quote((dir / "expected.json").string()));
  // The script's exit code decides success; its output is shown on failure.
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("tables, 20"), std::string::npos) << result.output;
}

}  // namespace
