#include "bank/field_value.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "bank/ole_date.h"

namespace bank {
namespace {

// As Jet shows a date-time in text: the date alone at midnight, otherwise date and time.
std::string dateTimeText(double oleDate) {
  // Jet's dates run from the year 100 to 9999.
  if (!(std::fabs(oleDate) < 2958466.0)) return numberText(oleDate);
  const std::tm t = localTimeFromOleDate(oleDate);
  char buffer[48];
  if (t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0) {
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  } else {
    std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
  }
  return buffer;
}

// A date kept in a Text field, as Jet converts it (see oleDateFromText) or as a plain day count.
// Anything else, or a date that does not exist, reads as 0.
double dateTimeFromText(const std::string& text) {
  if (const auto date = oleDateFromText(text)) return *date;
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

// Leading blanks, a sign, then a decimal number; what follows it does not count.
double numberPrefix(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t\n\r\f\v");
  if (at == std::string_view::npos) return 0;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  if (at == text.size() || !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) return 0;
  double number = 0;
  std::from_chars(text.data() + at, text.data() + text.size(), number);
  return negative ? -number : number;
}

}  // namespace

std::string numberText(double number) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string valueAsText(const Value& value, JetType type) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    if (type == JetType::Boolean) return *integer ? "True" : "False";
    return std::to_string(*integer);
  }
  if (const auto* real = std::get_if<double>(&value))
    return type == JetType::DateTime ? dateTimeText(*real) : numberText(*real);
  return {};
}

double valueAsDateTime(const Value& value) {
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  if (const auto* text = std::get_if<std::string>(&value)) return dateTimeFromText(*text);
  return 0;
}

std::int32_t valueAsInteger(const Value& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    if (*integer < std::numeric_limits<std::int32_t>::min() || *integer > std::numeric_limits<std::int32_t>::max())
      return 0;
    return static_cast<std::int32_t>(*integer);
  }
  return 0;
}

std::optional<double> valueAsNumber(const Value& value) {
  if (const auto* real = std::get_if<double>(&value)) return *real;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  if (const auto* text = std::get_if<std::string>(&value)) return numberPrefix(*text);
  return std::nullopt;
}

}  // namespace bank
