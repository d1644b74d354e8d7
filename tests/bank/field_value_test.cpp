/*
 * Checks the value rules that turn a stored Value into text, a Jet date-time number or a 32-bit
 * integer, and which Jet types count as whole numbers. Each case pairs an input with its expected
 * result, so no database is needed.
 */
#include "bank/field_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bank {
namespace {

using bank::JetType;
using bank::Value;

struct TextCase {
  Value value;
  JetType type;
  std::string text;
};

TEST(FieldValue, ValuesAsText) {
  // A NULL reads as "" whatever the type, and a Boolean as True or False; a whole date-time shows
  // only the date, and -1.25 is day -1 (1899-12-29) plus .25 of a day, 6 hours; 1e300, past any
  // calendar date, reads as a number.
  const std::vector<TextCase> cases = {
      {std::monostate{}, JetType::Text, ""},
      {std::string("题目"), JetType::Memo, "题目"},
      {std::int64_t{-32768}, JetType::Integer, "-32768"},
      {std::int64_t{255}, JetType::Byte, "255"},
      {std::int64_t{1}, JetType::Boolean, "True"},
      {std::int64_t{0}, JetType::Boolean, "False"},
      {2.5, JetType::Double, "2.5"},
      {0.1, JetType::Double, "0.1"},
      {-1e20, JetType::Double, "-1e+20"},
      {43832.0, JetType::DateTime, "2020-01-02"},
      {43832.5, JetType::DateTime, "2020-01-02 12:00:00"},
      {-1.25, JetType::DateTime, "1899-12-29 06:00:00"},
      {1e300, JetType::DateTime, "1e+300"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(valueAsText(c.value, c.type), c.text) << c.text;
}

TEST(FieldValue, ValuesAsDateTimeAndInteger) {
  EXPECT_EQ(valueAsDateTime(Value{43832.25}), 43832.25);
  EXPECT_EQ(valueAsDateTime(Value{std::int64_t{7}}), 7.0);
  EXPECT_EQ(valueAsDateTime(Value{std::monostate{}}), 0.0);
  // Dates kept as text convert as Jet converts them.
  const std::vector<std::pair<std::string, double>> texts = {
      {"2020-01-02", 43832},          {"2020/1/2", 43832},       {" 2020-01-02 12:00 ", 43832.5},
      {"2020-01-02 18:00:00", 43832.75}, {"43832.25", 43832.25}, {"2020-02-30", 0},
      {"2020-01-02 25:00", 0},        {"2020-01/02", 0},         {"tomorrow", 0},
      {"2020-01-02 x", 0},            {"", 0},
  };
  // Both - and / separate date parts, outer blanks are dropped and seconds may be left out, so
  // 12:00 adds 0.5; an impossible day or hour, mixed separators, trailing words and the empty text
  // all read as 0.
  for (const auto& [text, date] : texts) EXPECT_DOUBLE_EQ(valueAsDateTime(Value{text}), date) << text;
  EXPECT_EQ(valueAsInteger(Value{std::int64_t{-2147483648LL}}), -2147483647 - 1);
  EXPECT_EQ(valueAsInteger(Value{std::int64_t{134}}), 134);
  EXPECT_EQ(valueAsInteger(Value{std::monostate{}}), 0);
  // Boolean is not counted as a whole-number type, though its values are held as integers in the
  // cases above.
  for (JetType type : {JetType::Byte, JetType::Integer, JetType::LongInteger}) EXPECT_TRUE(isJetIntegerType(type));
  for (JetType type : {JetType::Boolean, JetType::Double, JetType::Float, JetType::DateTime, JetType::Text,
                       JetType::Memo, JetType::Money, JetType::Numeric})
    EXPECT_FALSE(isJetIntegerType(type));
}

}  // namespace
}  // namespace bank
