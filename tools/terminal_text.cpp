#include "tools/terminal_text.h"

#include <cstdint>
#include <cstdio>

namespace tools {
namespace {

// The length of the UTF-8 sequence at text[at] and its code point; 0 when it is no sequence.
std::size_t utf8At(std::string_view text, std::size_t at, char32_t& point) {
  // byte reads relative to at; bytes after the first are read only once the length check below has
  // kept at + length within the text.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, point = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    point = point << 6 | (byte(i) & 0x3F);
  }
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  // Overlong forms are refused by comparing with the least code point for each length: C0 80
  // decodes to 0 but two bytes need at least 0x80, so it gives 0 and both bytes are escaped one by
  // one.
  return point < least || point > 0x10FFFF || surrogate ? 0 : length;
}

bool printsAsItself(char32_t point) {
  if (point < 0x20 || point == 0x7F) return false;
  if (point >= 0x80 && point <= 0x9F) return false;                      // C1 controls
  if ((point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069)) return false;  // direction
  return true;
}

std::string escaped(const char* format, unsigned value) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string terminalText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t point = 0;
    const std::size_t length = utf8At(text, at, point);
    if (length == 0) {
      shown += escaped("\\x%02x", static_cast<std::uint8_t>(text[at]));
      ++at;
      continue;
    }
    if (printsAsItself(point)) {
      shown += text.substr(at, length);
    } else {
      shown += point < 0x80 ? escaped("\\x%02x", point) : escaped("\\u%04x", point);
    }
    at += length;
  }
  return shown;
}

}  // namespace tools
