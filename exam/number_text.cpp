/*
 * Reads numbers from text that may use full-width forms. The text is first mapped to ASCII,
 * leading blanks are skipped, the longest decimal prefix is measured and then parsed; text with no
 * number gives 0. Values beyond double's range are settled by hand into infinities or signed
 * zeros. readInteger then truncates and clamps the result into int32, and decimalText writes an
 * int32 back as text.
 */
#include "exam/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace exam {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;
constexpr char32_t kFullWidthLast = 0xFF5E;
constexpr char32_t kIdeographicSpace = 0x3000;

// Both U+3000 and U+FF01..U+FF5E are three-byte sequences: E3 80 80 and EF BC 81..EF BD 9E.
bool decodeThreeByte(std::string_view text, std::size_t i, char32_t& code) {
  // i + 2 must still be inside the text; near the end this fails and the byte is copied as it is.
  if (i + 2 >= text.size()) return false;
  const auto b0 = static_cast<unsigned char>(text[i]);
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  const auto b2 = static_cast<unsigned char>(text[i + 2]);
  // Only a lead byte of the form 1110xxxx followed by two continuation bytes (10xxxxxx) is
  // decoded; anything else passes through one byte at a time.
  if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return false;
  // Four bits come from the lead byte and six from each continuation byte: E3 80 80 gives 0x3000.
  code = (char32_t{b0} & 0x0F) << 12 | (char32_t{b1} & 0x3F) << 6 | (char32_t{b2} & 0x3F);
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && isDigit(s[i])) ++i;
  return i;
}

// Length of the longest prefix of s (starting at begin) that forms a decimal number, or 0.
std::size_t numberEnd(std::string_view s, std::size_t begin) {
  // The result is an end index, equal to begin when there is no number: "-.5e3x" read from 0 ends
  // at 5, before the x.
  std::size_t i = begin;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t intStart = i;
  i = skipDigits(s, i);
  bool digits = i > intStart;
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = i + 1;
    const std::size_t fracEnd = skipDigits(s, fracStart);
    // A lone "." or "-." is not a number; "5." is, and ends after the dot.
    if (digits || fracEnd > fracStart) {
      digits = true;
      i = fracEnd;
    }
  }
  if (!digits) return begin;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    const std::size_t expEnd = skipDigits(s, e);
    // An "e" with no digits after it is left out: "3e" and "3e+" both end after the 3.
    if (expEnd > e) i = expEnd;
  }
  return i;
}

// from_chars reports a number beyond double's range without a value: overflow becomes an
// infinity of the number's sign, underflow a zero.
double outOfRange(std::string_view number) {
  const bool negative = number.front() == '-';
  const std::size_t e = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, e);
  double m = 0;
  // A mantissa that is itself out of range is huge when it has a non-zero integer digit.
  const bool hugeMantissa =
      std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), m).ec ==
          std::errc::result_out_of_range &&
      mantissa.substr(0, mantissa.find('.')).find_first_of("123456789") != std::string_view::npos;
  double exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // When the exponent cannot be parsed, exponent keeps its 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  }
  // Overflow when the magnitude's power of ten is positive: "5e400" gives log10 5 + 400 > 0, so
  // infinity; "5e-400" gives a negative sum, so zero.
  const bool overflow = hugeMantissa || (m != 0 && std::log10(std::fabs(m)) + exponent > 0);
  // The zero keeps its sign: "-1e-999" gives -0.0.
  if (!overflow) return negative ? -0.0 : 0.0;
  return negative ? -std::numeric_limits<double>::infinity()
                  : std::numeric_limits<double>::infinity();
}

}  // namespace

std::string toAsciiForms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    if (decodeThreeByte(text, i, code)) {
      if (code >= kFullWidthFirst && code <= kFullWidthLast) {
        // U+FF01..U+FF5E map onto '!'..'~' by a fixed offset: U+FF11 gives '1'.
        out += static_cast<char>(code - kFullWidthFirst + 0x21);
        i += 3;
        continue;
      }
      if (code == kIdeographicSpace) {
        out += ' ';
        i += 3;
        continue;
      }
    }
    // Any other byte, including the bytes of other multibyte characters, is copied unchanged.
    out += text[i++];
  }
  return out;
}

double readNumber(std::string_view text) {
  const std::string ascii = toAsciiForms(text);
  std::size_t begin = 0;
  while (begin < ascii.size() && (ascii[begin] == ' ' || ascii[begin] == '\t')) ++begin;
  const std::size_t end = numberEnd(ascii, begin);
  // Text with no number at its start, such as "abc" or empty text, gives 0.
  if (end == begin) return 0;
  // from_chars takes no leading '+'.
  if (ascii[begin] == '+') ++begin;
  double value = 0;
  const auto result = std::from_chars(ascii.data() + begin, ascii.data() + end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Only the measured prefix goes on, its sign included: "1e999" gives +infinity.
    return outOfRange(std::string_view(ascii).substr(begin, end - begin));
  }
  return value;
}

std::int32_t truncateToInt32(double value) {
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  // NaN gives 0. Other values are truncated toward zero before clamping: -2.9 gives -2, and 3e10
  // or +infinity gives 2,147,483,647.
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (t <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(t);
}

// Full-width digits work here too: "１２.９" gives 12.
std::int32_t readInteger(std::string_view text) { return truncateToInt32(readNumber(text)); }

std::string decimalText(std::int32_t value) { return std::to_string(value); }

}  // namespace exam
