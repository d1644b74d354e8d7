/*
 * Works out where each column's value sits in a row, checks names, and builds the table definition
 * as one byte stream spread over linked pages. layoutOf walks the columns in order, giving fixed
 * columns offsets in the fixed area and variable columns their indices. definitionBytes writes a
 * header, then one 25-byte block per column from that layout, then each name as a length-prefixed
 * UCS-2LE string. definitionPages says how many pages that stream needs, and storeDefinition
 * copies it onto exactly those pages. The first page carries the stream's start and the later ones
 * an 8-byte header each.
 */
#include "tools/jet4/table_definition.h"

#include <algorithm>
#include <cstring>

#include "tools/jet4/ucs2_text.h"

namespace jet4 {

using bank::JetType;

namespace {

constexpr std::size_t kHeaderSize = 63;
constexpr std::size_t kColumnBlockSize = 25;
// Each page after the first keeps this many bytes for the page header that storeDefinition writes,
// so it holds that much less of the stream.
constexpr std::size_t kContinuationHeader = 8;
constexpr std::uint32_t kMagic = 1625;  // found in every definition Access writes
constexpr std::uint8_t kUserTable = 0x4E;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint8_t kFixedFlag = 0x01;
constexpr std::uint8_t kOrdinaryFlag = 0x02;
constexpr std::uint32_t kSortGeneral = 0x0409;
constexpr unsigned kTextLength = 510;  // 255 UCS-2 characters
constexpr std::size_t kMaxNameLength = 64;

// Bytes in a row's fixed area. A Yes/No value takes none: it is the column's null-mask bit.
unsigned fixedSize(JetType type) {
  // A zero result makes layoutOf treat the column as variable unless it is a Yes/No column. Text
  // and Memo fall to the default and get zero.
  switch (type) {
    case JetType::Byte: return 1;
    case JetType::Integer: return 2;
    case JetType::LongInteger: case JetType::Float: return 4;
    case JetType::Money: case JetType::Double: case JetType::DateTime: return 8;
    default: return 0;
  }
}

// Access declares a Yes/No column one byte long, at the start of the fixed area.
constexpr unsigned kBooleanLength = 1;

bool isText(JetType type) { return type == JetType::Text || type == JetType::Memo; }

// Fills one block that definitionBytes has already zeroed, so bytes 16 to 20 and, for non-text
// columns, the sort field stay zero. The column number goes into two fields. Fixed columns carry
// both flags and variable ones only the ordinary flag.
void putColumnBlock(std::uint8_t* b, const Column& column, const ColumnPlace& place, unsigned number) {
  b[0] = static_cast<std::uint8_t>(column.type);
  put32(b + 1, kMagic);
  put16(b + 5, number);
  put16(b + 7, place.varIndex);
  put16(b + 9, number);
  if (isText(column.type)) put32(b + 11, kSortGeneral);
  b[15] = place.fixed ? kFixedFlag | kOrdinaryFlag : kOrdinaryFlag;
  put16(b + 21, place.fixedOffset);
  put16(b + 23, place.length);
}

}  // namespace

// Worked through for the columns Integer, Text, Double, Yes/No, Memo. Integer gets offset 0,
// length 2 and var index 0. Text gets var index 0 and length 510, and varCount becomes 1. Double
// gets offset 2, length 8 and var index 1, and fixedSize becomes 10. Yes/No gets var index 1,
// length 1 and offset 0, without growing fixedSize. Memo gets var index 1 and length 0, and
// varCount ends at 2.
TableLayout layoutOf(const std::vector<Column>& columns) {
  TableLayout layout;
  for (const Column& column : columns) {
    ColumnPlace place;
    const unsigned size = fixedSize(column.type);
    // A Yes/No column has a fixed size of 0 but still counts as fixed. It keeps fixedOffset 0 and
    // adds nothing to fixedSize.
    place.fixed = size > 0 || column.type == JetType::Boolean;
    if (column.type == JetType::Boolean) {
      place.varIndex = static_cast<std::uint16_t>(layout.varCount);
      place.length = kBooleanLength;
    } else if (place.fixed) {
      place.fixedOffset = static_cast<std::uint16_t>(layout.fixedSize);
      place.varIndex = static_cast<std::uint16_t>(layout.varCount);
      place.length = static_cast<std::uint16_t>(size);
      layout.fixedSize += size;
    } else {
      place.varIndex = static_cast<std::uint16_t>(layout.varCount++);
      place.length = column.type == JetType::Text ? kTextLength : 0;
    }
    layout.places.push_back(place);
  }
  return layout;
}

// The UCS-2 conversion runs first, so bad UTF-8, a NUL or a character outside the BMP is reported
// before length or spelling. The 64-character limit counts UCS-2 characters, not bytes.
// name.front() is reached only when at least one character was decoded, so the string is not empty
// there.
std::string nameProblem(const std::string& name) {
  std::vector<std::uint8_t> units;
  const Ucs2Result text = appendUcs2(name, units);
  if (!text.problem.empty()) return text.problem;
  if (text.characters == 0) return "the name is empty";
  if (text.characters > kMaxNameLength) return "the name is longer than 64 characters";
  if (name.front() == ' ') return "the name begins with a blank";
  for (const char c : name) {
    // The cast keeps the bytes of multi-byte UTF-8 characters (0x80 and up) out of the
    // control-character test. A NUL byte never gets this far.
    if (static_cast<unsigned char>(c) < 0x20 || std::strchr(".!`[]", c) != nullptr) {
      return "the name contains one of the characters Access forbids: . ! ` [ ] or a control character";
    }
  }
  return "";
}

// The stream starts at 63 + 25 × columns bytes, for example 138 for three columns, before any
// names. The names follow in column order, each as a 2-byte byte count and its UCS-2LE units, so
// "Id" adds 04 00 49 00 64 00. Bytes 0 to 11 stay zero for storeDefinition to fill.
std::vector<std::uint8_t> definitionBytes(const std::vector<Column>& columns, const TableLayout& layout,
                                          const DefinitionInfo& info) {
  std::vector<std::uint8_t> d(kHeaderSize + kColumnBlockSize * columns.size(), 0);
  put32(d.data() + 12, kMagic);
  put32(d.data() + 16, info.rowCount);
  d[24] = 0x01;
  d[40] = info.system ? kSystemTable : kUserTable;
  put16(d.data() + 41, static_cast<std::uint32_t>(columns.size()));
  put16(d.data() + 43, layout.varCount);
  put16(d.data() + 45, static_cast<std::uint32_t>(columns.size()));
  put32(d.data() + 55, info.ownedMap);
  put32(d.data() + 59, info.freeMap);
  for (unsigned i = 0; i < columns.size(); ++i) {
    putColumnBlock(d.data() + kHeaderSize + kColumnBlockSize * i, columns[i], layout.places[i], i);
  }
  for (const Column& column : columns) {
    std::vector<std::uint8_t> name;
    appendUcs2(column.name, name);
    const std::size_t at = d.size();
    d.resize(at + 2 + name.size());
    put16(d.data() + at, static_cast<std::uint32_t>(name.size()));
    std::copy(name.begin(), name.end(), d.begin() + static_cast<std::ptrdiff_t>(at + 2));
  }
  d.push_back(0xFF);  // no long-value column maps
  d.push_back(0xFF);
  return d;
}

// The first page holds kPageSize bytes of the stream and each later one kPageSize − 8, rounded up.
// With P = kPageSize, a size of P gives 1 page, P + 1 gives 2, 2P − 8 gives 2 and 2P − 7 gives 3.
std::uint32_t definitionPages(std::size_t size) {
  if (size <= kPageSize) return 1;
  const std::size_t perPage = kPageSize - kContinuationHeader;
  return static_cast<std::uint32_t>(1 + (size - kPageSize + perPage - 1) / perPage);
}

// `pages` should number definitionPages(definition.size()) so the stream ends on the last page.
// The stream's own first 8 bytes are copied onto the first page and then overwritten by its
// header.
void storeDefinition(PageImage& image, const std::vector<std::uint32_t>& pages,
                     const std::vector<std::uint8_t>& definition) {
  std::size_t done = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::uint8_t* page = image.page(pages[i]);
    const std::size_t start = i == 0 ? 0 : kContinuationHeader;
    // On the last page `take` is what remains of the stream. On the others it fills the page after
    // the header.
    const std::size_t take = std::min(kPageSize - start, definition.size() - done);
    std::memcpy(page + start, definition.data() + done, take);
    done += take;
    page[0] = kTdefPage;
    page[1] = 0x01;
    // This is the page's free space, which is zero on every page but the last.
    put16(page + 2, static_cast<std::uint32_t>(kPageSize - start - take));
    // Each page points to the next one, and the last gets 0.
    put32(page + 4, i + 1 < pages.size() ? pages[i + 1] : 0);
  }
  // This goes after the loop so the stream's copied bytes 8 to 11, which definitionBytes leaves
  // zero, do not overwrite the total length.
  put32(image.page(pages[0]) + 8, static_cast<std::uint32_t>(definition.size()));
}

}  // namespace jet4
