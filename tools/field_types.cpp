#include "tools/field_types.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "tools/ole_date.h"

namespace tools {
namespace {

using jet4::ColumnType;

constexpr std::array<std::pair<std::string_view, ColumnType>, 7> kTypes{{
    {"byte", ColumnType::Byte},
    {"integer", ColumnType::Integer},
    {"long", ColumnType::LongInteger},
    {"double", ColumnType::Double},
    {"datetime", ColumnType::DateTime},
    {"text", ColumnType::Text},
    {"memo", ColumnType::Memo},
}};

struct KnownField {
  std::string_view table, field;
  ColumnType type;
};

constexpr std::array<KnownField, 5> kKnownFields{{
    {"config", "explaindate", ColumnType::DateTime},
    {"shiti", "id", ColumnType::LongInteger},
    {"shiti", "type", ColumnType::Integer},
    {"shiti", "answer", ColumnType::Integer},
    {"shiti", "explainid", ColumnType::LongInteger},
}};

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

std::optional<ColumnType> typeNamed(std::string_view name) {
  for (const auto& [typeName, type] : kTypes) {
    if (typeName == name) return type;
  }
  return std::nullopt;
}

ColumnType defaultType(std::string_view table, std::string_view field) {
  for (const KnownField& known : kKnownFields) {
    if (known.table == table && known.field == field) return known.type;
  }
  return ColumnType::Text;
}

FieldValue parseField(ColumnType type, std::string_view text, bool quoted) {
  if (text.empty()) {
    if (quoted && (type == ColumnType::Text || type == ColumnType::Memo)) return {std::string(), ""};
    return {};
  }
  switch (type) {
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::LongInteger: {
      const auto n = parseWhole<std::int64_t>(text);
      if (!n) return {{}, quotedText(text) + " is not a whole number"};
      return {*n, ""};
    }
    case ColumnType::Double: {
      const auto x = parseWhole<double>(text);
      if (!x) return {{}, quotedText(text) + " is not a number"};
      return {*x, ""};
    }
    case ColumnType::DateTime: {
      if (const auto date = parseOleDate(text)) return {*date, ""};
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
