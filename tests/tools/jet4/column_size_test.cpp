// Every column's declared size as real Access files state it, read straight from the table
// definition's bytes: libmdb rounds a Text length down, so reading back through it would not
// tell 510 from 511.

#include <gtest/gtest.h>

#include "jet4_test_support.h"

namespace {

using bank::JetType;

constexpr std::size_t kPage = 4096;
constexpr std::size_t kColumnCountAt = 45;
constexpr std::size_t kFirstColumnBlock = 63;  // no indexes
constexpr std::size_t kColumnBlock = 25;
constexpr std::size_t kSizeInBlock = 23;

std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

TEST(ColumnSize, TheDefinitionDeclaresEachTypeAsAccessDoes) {
  const std::vector<jet4test::DeclaredSize>& sizes = jet4test::kDeclaredSizes;
  jet4::Table table{"sizes", {}, {}};
  for (const jet4test::DeclaredSize& s : sizes) table.columns.push_back({s.name, s.type});
  const std::vector<std::uint8_t> file = jet4::buildDatabase({table}, jet4test::kCreationDate);

  std::size_t found = 0;
  for (std::size_t page = 3; page * kPage < file.size(); ++page) {
    const std::size_t at = page * kPage;
    if (file[at] != 0x02 || le16(file, at + kColumnCountAt) != sizes.size()) continue;
    ++found;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      SCOPED_TRACE(sizes[i].name);
      const std::size_t block = at + kFirstColumnBlock + kColumnBlock * i;
      EXPECT_EQ(file[block], static_cast<std::uint8_t>(sizes[i].type));
      EXPECT_EQ(le16(file, block + kSizeInBlock), sizes[i].bytes);
    }
  }
  EXPECT_EQ(found, 1u);
}

}  // namespace
