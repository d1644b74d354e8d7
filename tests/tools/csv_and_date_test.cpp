// The pieces exam-bank build reads its sources with: the CSV reader and the date parser.

#include <gtest/gtest.h>

#include "tools/csv_reader.h"
#include "tools/ole_date.h"

namespace {

using tools::CsvRecord;

// The input begins with a UTF-8 byte order mark, which the reader drops, so the first field is
// plain "a". Quoted fields keep commas, doubled quotes and CRLF line breaks, and a trailing comma
// gives an empty last field.
TEST(CsvReader, ReadsWhatSpreadsheetsExport) {
  const std::vector<CsvRecord> records = tools::parseCsv(
      "\xEF\xBB\xBF" "a,b,c\r\n"
      "\"x, y\",\"say \"\"hi\"\"\",\r\n"
      "\"two\r\nlines\",,\"\"\r\n"
      "last,row,no newline");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].line, 1u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(records[1].line, 2u);
  EXPECT_EQ(records[1].fields, (std::vector<std::string>{"x, y", "say \"hi\"", ""}));
  EXPECT_EQ(records[2].line, 3u);
  EXPECT_EQ(records[2].fields, (std::vector<std::string>{"two\r\nlines", "", ""}));
  EXPECT_EQ(records[3].line, 5u);
  EXPECT_EQ(records[3].fields, (std::vector<std::string>{"last", "row", "no newline"}));
}

TEST(CsvReader, CountsLinesAcrossLfAndLoneCr) {
  const std::vector<CsvRecord> records = tools::parseCsv("a\n\"1\n2\n3\"\rb\r\nc\n");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1].fields[0], "1\n2\n3");
  EXPECT_EQ(records[2].line, 5u);
  EXPECT_EQ(records[3].line, 6u);
  EXPECT_TRUE(tools::parseCsv("").empty());
  EXPECT_TRUE(tools::parseCsv("\xEF\xBB\xBF").empty());
}

TEST(CsvReader, ReportsTheLineOfBrokenQuotes) {
  // Each expected line is where the trouble starts: the line where the unclosed quote opened, not
  // the last line read; the line of text after a closing quote; or the line of a quote inside an
  // unquoted field.
  const std::pair<const char*, std::size_t> cases[] = {
      {"a\n\"open\n\nnever closed", 2}, {"a\nb\n\"x\"y\n", 3}, {"a\nb\"c\n", 2}};
  for (const auto& [text, line] : cases) {
    SCOPED_TRACE(text);
    try {
      tools::parseCsv(text);
      ADD_FAILURE() << "accepted";
    } catch (const tools::CsvError& e) {
      EXPECT_EQ(e.line(), line);
    }
  }
}

// Before the epoch the day count is negative and the time of day is added to its magnitude, so
// 06:00 on day -1 gives -1.25, not -0.75. The calendar is the real one: 1900-03-01 is day 61, and
// 1900-02-29 is rejected below.
TEST(SourceDate, CountsDaysFrom1899December30WithTheTimeForwardAlsoBefore) {
  const std::pair<const char*, double> cases[] = {
      {"1899-12-30", 0.0},
      {"1899-12-31 12:00:00", 1.5},
      {"1900-03-01", 61.0},
      {"2020-01-01", 43831.0},
      {"2020-01-01 18:00:00", 43831.75},
      {"1899-12-29 06:00:00", -1.25},
      {"1800-01-01", -36522.0},
      {"0100-01-01", -657434.0},
      {"9999-12-31", 2958465.0},
      {"2000-02-29", 36585.0},
  };
  // value_or(1e9) turns a rejected date into a failed comparison rather than an exception.
  for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(tools::parseOleDate(text).value_or(1e9), expected) << text;
  // The rejected inputs are one-digit fields, a T separator, a time without seconds, impossible
  // days, month 13, a year before 100, minute 60 and a stray letter.
  for (const char* bad : {"", "2020-1-01", "2020-01-01 1:00:00", "2020-01-01T10:00:00", "1900-02-29", "2020-13-01",
                          "2020-04-31", "0099-12-31", "2020-01-01 23:60:00", "2020-01-01 12:00", "2020-01-0x"}) {
    EXPECT_FALSE(tools::parseOleDate(bad).has_value()) << bad;
  }
}

}  // namespace
