/*
 * Converts UTF-8 text to the UCS-2LE form Jet 4 stores, stopping at the first character it cannot
 * hold and giving the reason. nextCodePoint decodes one sequence and flags malformed input.
 * appendUcs2 applies the storage rules, appends two bytes per character and counts characters.
 * Bytes appended before a problem stay in `out`.
 */
#include "tools/jet4/ucs2_text.h"

#include <cstdio>

namespace jet4 {
namespace {

// This value lies above every code point, so it cannot be mistaken for a decoded character.
constexpr char32_t kInvalid = 0xFFFFFFFF;

std::string codePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; kInvalid for malformed, overlong or
// surrogate encodings.
char32_t nextCodePoint(std::string_view s, std::size_t& pos) {
  // Callers loop only while pos < s.size(), so this read is in range.
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  char32_t lowest = 0;
  // For example, "é" is C3 A9. The lead C3 gives extra = 1 and c = 0x03. The next byte makes c =
  // 0x03 << 6 | 0x29 = 0xE9, which is at least 0x80, giving U+00E9. The overlong C0 80 decodes to
  // 0, which is below `lowest`, so it is rejected.
  if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; lowest = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; lowest = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; lowest = 0x10000; }
  else return kInvalid;
  for (int i = 0; i < extra; ++i) {
    // A sequence cut off by the end of the text is malformed.
    if (pos >= s.size()) return kInvalid;
    const auto next = static_cast<unsigned char>(s[pos]);
    if ((next & 0xC0) != 0x80) return kInvalid;
    c = c << 6 | (next & 0x3F);
    ++pos;
  }
  // The check rejects overlong forms, values past U+10FFFF and UTF-16 surrogate halves.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kInvalid;
  return c;
}

}  // namespace

Ucs2Result appendUcs2(std::string_view utf8, std::vector<std::uint8_t>& out) {
  Ucs2Result result;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, pos);
    if (c == kInvalid) {
      result.problem = "the text is not valid UTF-8";
    } else if (c == 0) {
      result.problem = "the text contains a NUL character";
    } else if (c > 0xFFFF) {
      result.problem = "the character " + codePointName(c) +
                       " lies outside the Basic Multilingual Plane, which Jet 4 text cannot hold";
    } else if (c == 0xFEFF && result.characters == 0) {
      // Stored first, it would read as the marker of compressed text.
      result.problem = "the text begins with U+FEFF (a byte order mark)";
    }
    // The loop returns at the first problem, so `characters` counts only the characters appended.
    if (!result.problem.empty()) return result;
    // The low byte goes first, so U+00E9 becomes E9 00.
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
    ++result.characters;
  }
  return result;
}

}  // namespace jet4
