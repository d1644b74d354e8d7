/*
 * Translates between the type names a CSV header uses and Jet column types, supplies a default
 * type from the bank schema when a header gives none, and turns one field's text into a bank value
 * or a problem message. typeNamed and nameOfType search the same table in opposite directions.
 * parseField only checks syntax; value ranges are checked later by the writer.
 */
#include "tools/field_types.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "bank/bank_schema.h"
#include "tools/ole_date.h"

namespace tools {
namespace {

using bank::JetType;

// One list serves both directions, so a type added here is both accepted and named. Types missing
// from it, such as Boolean, get no name.
constexpr std::array<std::pair<std::string_view, JetType>, 7> kTypes{{
    {"byte", JetType::Byte},
    {"integer", JetType::Integer},
    {"long", JetType::LongInteger},
    {"double", JetType::Double},
    {"datetime", JetType::DateTime},
    {"text", JetType::Text},
    {"memo", JetType::Memo},
}};

// Succeeds only when from_chars consumes every byte: "12 " and "+3" fail, as does a value outside
// T's range.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string quotedText(std::string_view text) {
  std::string out(1, '"');
  out.append(text).push_back('"');
  return out;
}

}  // namespace

std::optional<JetType> typeNamed(std::string_view name) {
  for (const auto& [typeName, type] : kTypes) {
    if (typeName == name) return type;
  }
  return std::nullopt;
}

std::optional<std::string_view> nameOfType(JetType type) {
  for (const auto& [typeName, known] : kTypes) {
    if (known == type) return typeName;
  }
  return std::nullopt;
}

JetType defaultType(std::string_view table, std::string_view field) {
  for (const bank::BankTable& known : bank::kBankTables) {
    if (known.name != table) continue;
    for (const bank::BankField& f : known.fields)
      if (f.name == field) return f.buildType;
  }
  return JetType::Text;
}

FieldValue parseField(JetType type, std::string_view text, bool quoted) {
  if (text.empty()) {
    // Only text and memo columns keep a quoted "" as empty text; for a number column "" is NULL
    // whether quoted or not.
    if (quoted && (type == JetType::Text || type == JetType::Memo)) return {std::string(), ""};
    return {};
  }
  switch (type) {
    case JetType::Byte:
    case JetType::Integer:
    case JetType::LongInteger: {
      const auto n = parseWhole<std::int64_t>(text);
      if (!n) return {{}, quotedText(text) + " is not a whole number"};
      return {*n, ""};
    }
    case JetType::Double: {
      const auto x = parseWhole<double>(text);
      if (!x) return {{}, quotedText(text) + " is not a number"};
      return {*x, ""};
    }
    case JetType::DateTime: {
      if (const auto date = parseOleDate(text)) return {*date, ""};
      // For doubles, from_chars also accepts "inf" and "nan", which a day count must not be.
      const auto days = parseWhole<double>(text);
      if (!days || !std::isfinite(*days)) {
        return {{}, quotedText(text) + " is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS or a day count"};
      }
      return {*days, ""};
    }
    default:
      return {std::string(text), ""};
  }
}

}  // namespace tools
