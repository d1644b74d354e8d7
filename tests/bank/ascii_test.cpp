/*
 * Checks asciiLower and equalIgnoringAsciiCase byte by byte. Only the bytes 'A' to 'Z' fold, each
 * by adding 32. Every other byte passes through unchanged, including the high bytes of multibyte
 * GBK text and Latin-1 letters.
 */
#include "bank/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace bank {
namespace {

TEST(Ascii, FoldsOnlyTheLettersAToZ) {
  const std::string all = [] {
    std::string bytes;
    // Starts at 1, so the string holds the 255 bytes 0x01 to 0xFF and leaves out NUL.
    for (int c = 1; c < 256; ++c) bytes.push_back(static_cast<char>(c));
    return bytes;
  }();
  const std::string lower = asciiLower(all);
  ASSERT_EQ(lower.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(all[i]);
    // For example 'A' (65) must become 97 ('a'), while '[' (91), just past 'Z', stays 91.
    const unsigned char expected = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
    EXPECT_EQ(static_cast<unsigned char>(lower[i]), expected) << "byte " << int{c};
  }
  // GBK: 科 is BF C6, whose bytes would change under a Latin-1 folding.
  EXPECT_EQ(asciiLower("Picture\\\xBF\xC6.JPG"), "picture\\\xBF\xC6.jpg");
}

TEST(Ascii, ComparesWithoutRegardToLetterCase) {
  EXPECT_TRUE(equalIgnoringAsciiCase("ShiTi", "shiti"));
  EXPECT_TRUE(equalIgnoringAsciiCase("", ""));
  EXPECT_FALSE(equalIgnoringAsciiCase("shiti", "shit"));
  EXPECT_FALSE(equalIgnoringAsciiCase("\xC0", "\xE0")) << "Latin-1 letters do not fold";
  // '[' and '{' differ by 32, as case pairs do, but they are not letters, so they must stay
  // unequal; the same holds for '@' and '`'.
  EXPECT_FALSE(equalIgnoringAsciiCase("[", "{"));
  EXPECT_FALSE(equalIgnoringAsciiCase("@", "`"));
}

}  // namespace
}  // namespace bank
