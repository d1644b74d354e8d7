#pragma once
// Column types of a bank's CSV sources and how their fields turn into values.

#include <optional>
#include <string>
#include <string_view>

#include "tools/jet4/jet4_writer.h"

namespace tools {

// "byte", "integer", "long", "double", "datetime", "text" or "memo".
std::optional<bank::JetType> typeNamed(std::string_view name);
inline constexpr std::string_view kTypeNames = "byte, integer, long, double, datetime, text, memo";
// The name of a type build writes, as typeNamed takes it; none for the other types.
std::optional<std::string_view> nameOfType(bank::JetType type);

// The type of a field whose header names none: the exam's own fields have the types the bank's
// schema gives them (names as written, letter case included), every other field is text.
bank::JetType defaultType(std::string_view table, std::string_view field);

struct FieldValue {
  bank::Value value;
  std::string problem;  // empty when `value` holds the field
};

// An empty field is NULL, but a quoted empty field of a text or memo column is the empty text.
// A date-time is a date as parseOleDate reads it or a day count. Ranges are left to the writer,
// which knows every column's limits.
FieldValue parseField(bank::JetType type, std::string_view text, bool quoted = false);

}  // namespace tools
