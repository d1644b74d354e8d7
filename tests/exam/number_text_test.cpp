/*
 * Checks the text and number helpers. readNumber and readInteger take the decimal number at the
 * start of a text, after leading spaces, tabs or ideographic spaces, and accept full-width digits,
 * sign and point. toAsciiForms maps the full-width block and the ideographic space to ASCII.
 * decimalText prints an int32, and truncateToInt32 turns a double into one.
 */
#include "exam/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
  const char* text;
  double number;
  // The integer column is the double truncated toward zero and clamped to the int32 range, so 3e9
  // gives the int32 maximum.
  std::int32_t integer;
};

class ReadNumber : public testing::TestWithParam<NumberCase> {};

// Reading stops at the first character that cannot extend the number, so a dangling e or e+ is
// dropped and 3e reads as 3. Hex, inf and nan read as 0, and so does a text with no digit around
// the point. Overflow gives an infinite double and the int32 extreme of its sign, and underflow
// gives 0.
TEST_P(ReadNumber, ReadsTheNumberAtTheBeginning) {
  const NumberCase& c = GetParam();
  EXPECT_DOUBLE_EQ(exam::readNumber(c.text), c.number) << c.text;
  EXPECT_EQ(exam::readInteger(c.text), c.integer) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumber,
    testing::Values(NumberCase{"12", 12, 12}, NumberCase{"100", 100, 100},
                    NumberCase{"", 0, 0}, NumberCase{"abc", 0, 0}, NumberCase{"题5", 0, 0},
                    NumberCase{"5.9", 5.9, 5}, NumberCase{"-5.9", -5.9, -5},
                    NumberCase{"+7", 7, 7}, NumberCase{"  42x", 42, 42},
                    NumberCase{"\t3", 3, 3}, NumberCase{".5", 0.5, 0}, NumberCase{"5.", 5, 5},
                    NumberCase{".", 0, 0}, NumberCase{"-", 0, 0}, NumberCase{"+.e3", 0, 0},
                    NumberCase{"1e2", 100, 100}, NumberCase{"1E+2", 100, 100},
                    NumberCase{"25e-1", 2.5, 2}, NumberCase{"3e", 3, 3},
                    NumberCase{"3e+", 3, 3}, NumberCase{"0x1A", 0, 0},
                    NumberCase{"inf", 0, 0}, NumberCase{"nan", 0, 0},
                    NumberCase{"007", 7, 7}, NumberCase{"1 2", 1, 1},
                    // Full-width digits, sign, point and the ideographic space.
                    NumberCase{"１２", 12, 12}, NumberCase{"１2", 12, 12},
                    NumberCase{"　　３", 3, 3}, NumberCase{"－４．５", -4.5, -4},
                    NumberCase{"５ｅ１", 50, 50}, NumberCase{"１２题", 12, 12},
                    NumberCase{"1e400", std::numeric_limits<double>::infinity(),
                               std::numeric_limits<std::int32_t>::max()},
                    NumberCase{"-1e400", -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<std::int32_t>::min()},
                    NumberCase{"1e-400", 0, 0}, NumberCase{"3000000000", 3e9,
                                                           std::numeric_limits<std::int32_t>::max()}));

TEST(AsciiForms, ReplacesFullWidthFormsAndIdeographicSpaceOnly) {
  // The full-width block maps onto printable ASCII, so Ｚ becomes Z and U+3000 becomes a space.
  // Everything else is copied byte for byte.
  EXPECT_EQ(exam::toAsciiForms("！～ＡＺａｚ０９　"), "!~AZaz09 ");
  // Characters around the range stay: U+FF00, U+FF5F, CJK text, and a cut-off sequence.
  EXPECT_EQ(exam::toAsciiForms("\xEF\xBC\x80"), "\xEF\xBC\x80");
  EXPECT_EQ(exam::toAsciiForms("｟"), "｟");
  EXPECT_EQ(exam::toAsciiForms("跳转到第"), "跳转到第");
  EXPECT_EQ(exam::toAsciiForms("1\xEF\xBC"), "1\xEF\xBC");
}

TEST(DecimalText, PlainDigitsWithMinusSign) {
  EXPECT_EQ(exam::decimalText(0), "0");
  EXPECT_EQ(exam::decimalText(100), "100");
  EXPECT_EQ(exam::decimalText(-61), "-61");
  // The int32 minimum has no positive int32 counterpart, yet its digits must still come out in
  // full.
  EXPECT_EQ(exam::decimalText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(TruncateToInt32, TowardZeroAndSaturating) {
  EXPECT_EQ(exam::truncateToInt32(2.999), 2);
  EXPECT_EQ(exam::truncateToInt32(-2.999), -2);
  EXPECT_EQ(exam::truncateToInt32(-0.5), 0);
  EXPECT_EQ(exam::truncateToInt32(1e300), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(exam::truncateToInt32(-1e300), std::numeric_limits<std::int32_t>::min());
  // NaN has no integer value and maps to 0, while values out of range saturate at the int32 limits
  // rather than wrapping.
  EXPECT_EQ(exam::truncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
