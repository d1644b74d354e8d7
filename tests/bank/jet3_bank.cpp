/*
 * Builds a complete Jet 3 database image in memory from table descriptions and writes it to disk.
 * buildJet3Database lays the file out as fixed page slots: a masked header page, an empty data
 * page, then three pages per table (definition, usage maps, rows). The catalog occupies the first
 * triple and names every other table's definition page. writeTable fills the map and row pages
 * before the definition, because the definition must record where the usage-map rows landed;
 * encodeRow turns each row into row bytes and addRow stacks them down from the end of a page.
 * Every size limit throws rather than spilling onto another page.
 */
#include "jet3_bank.h"

#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/jet4/header_page.h"
#include "tools/jet4/page_image.h"
#include "tools/jet4/table_definition.h"

namespace jet3test {
namespace {

using bank::JetType;
using jet4::put16;
using jet4::put32;

constexpr std::size_t kPageSize = 2048;
constexpr std::size_t kMaskedSize = 126;
constexpr std::uint32_t kCatalogPage = 2;
constexpr std::uint32_t kPagesPerTable = 3;  // definition, usage maps, rows
// Each data page starts with its type, free-space count and owner; the row count sits at byte 8
// and the two-byte row start offsets follow from byte 10.
constexpr std::size_t kRowCountOffset = 8;
constexpr std::size_t kRowTableOffset = 10;
constexpr std::size_t kDefinitionHeader = 43;
constexpr std::size_t kColumnBlock = 18;
constexpr std::uint16_t kTextBytes = 255;  // a Text column holds at most 255 bytes
// Sixty-four bitmap bytes give an inline usage map room for 512 pages counted from its first page.
constexpr std::size_t kMapBitmapBytes = 64;
constexpr std::uint8_t kUserTable = 0x4E;
constexpr std::uint8_t kSystemTable = 0x53;
// Stored through putFixed, which keeps the low 32 bits, so this reaches the row as 0x80000000.
constexpr std::int64_t kSystemObjectFlags = INT32_MIN;

// Converts with iconv into a buffer of four bytes per input byte plus four, then trims it to what
// was written. An unknown target encoding or any conversion error, such as a character the target
// lacks, throws. An empty input yields an empty string.
std::string encoded(const std::string& utf8, const std::string& to) {
  const iconv_t converter = iconv_open(to.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no conversion to " + to);
  std::string out(utf8.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("\"" + utf8 + "\" has no " + to + " form");
  out.resize(out.size() - outLeft);
  return out;
}

// Jet 3 places columns as Jet 4 does; only the text is narrower and Memo values are left out.
jet4::TableLayout jet3Layout(const std::vector<jet4::Column>& columns) {
  for (const jet4::Column& column : columns) {
    if (column.type == JetType::Memo) throw std::runtime_error("this Jet 3 writer has no Memo columns");
  }
  jet4::TableLayout layout = jet4::layoutOf(columns);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // Only the Text length changes; offsets and variable indexes from layoutOf stay as they are,
    // and the 255-byte limit on values is checked separately in encodeRow.
    if (columns[c].type == JetType::Text) layout.places[c].length = kTextBytes;
  }
  return layout;
}

// Writes a non-null fixed-width value at its place. Double and DateTime take the double
// alternative; the other types read the int64 alternative, truncate it to 32 bits and write one,
// two or four bytes, so a Byte of 300 is stored as 44. A type outside these five writes nothing
// and leaves the zeros.
void putFixed(std::uint8_t* at, JetType type, const bank::Value& value) {
  if (type == JetType::Double || type == JetType::DateTime) {
    jet4::putDouble(at, std::get<double>(value));
    return;
  }
  const auto number = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::get<std::int64_t>(value)));
  if (type == JetType::Byte) at[0] = static_cast<std::uint8_t>(number);
  if (type == JetType::Integer) put16(at, number);
  if (type == JetType::LongInteger) put32(at, number);
}

// Jet 3 row offsets are single bytes. The jump table says, for each 256-byte boundary, at which
// variable column the offsets have passed it; a row long enough for one more boundary than its
// offsets cross ends the table with a dummy entry.
std::vector<std::uint8_t> jumpTable(const std::vector<std::size_t>& offsets, std::size_t rowSize) {
  std::vector<std::uint8_t> jumps;
  // One entry per multiple of 256 below rowSize: the index of the first offset at or past that
  // boundary, or 0xFF when none is. For the 260-byte row whose end offset is 252, boundary 256
  // finds no offset and yields 0xFF, the dummy entry.
  for (std::size_t boundary = 256; boundary < rowSize; boundary += 256) {
    const auto past = std::find_if(offsets.begin(), offsets.end(), [&](std::size_t o) { return o >= boundary; });
    jumps.push_back(past == offsets.end() ? 0xFF : static_cast<std::uint8_t>(past - offsets.begin()));
  }
  // crossed counts the boundaries the end-of-data offset has passed; more entries than that plus
  // one would mean the tail after the data straddles two boundaries, and that case is refused.
  const std::size_t crossed = offsets.back() / 256;
  if (jumps.size() > crossed + 1) throw std::runtime_error("a row's tail spans more than one 256-byte boundary");
  return jumps;
}

// num_cols, the fixed columns, the variable ones, their offsets (end first, then last to first
// column), the jump table (last entry first), the variable column count and the null mask (a set
// bit is a value).
std::vector<std::uint8_t> encodeRow(const jet4::Table& table, const jet4::Row& row, const jet4::TableLayout& layout,
                                    const TextEncoding& encoding) {
  const std::size_t columns = table.columns.size();
  // Byte 0 holds the column count and the fixed area follows from byte 1 zero-filled, so a null
  // fixed column simply leaves zeros.
  std::vector<std::uint8_t> bytes(1 + layout.fixedSize, 0);
  bytes[0] = static_cast<std::uint8_t>(columns);
  std::vector<std::uint8_t> mask((columns + 7) / 8, 0);
  std::vector<std::size_t> offsets;
  for (std::size_t c = 0; c < columns; ++c) {
    const JetType type = table.columns[c].type;
    const bool null = std::holds_alternative<std::monostate>(row.at(c));
    // Bit c%8 of byte c/8 marks column c present; eight columns need a one-byte mask.
    if (!null) mask[c / 8] |= static_cast<std::uint8_t>(1u << (c % 8));
    if (layout.places[c].fixed) {
      if (!null) putFixed(bytes.data() + 1 + layout.places[c].fixedOffset, type, row[c]);
      continue;
    }
    // Each variable column records its start even when null, so a null one has zero length: its
    // start equals the next column's start.
    offsets.push_back(bytes.size());
    if (null) continue;
    if (type == JetType::Ole) {
      // Kept in the row: the length with the inline flag, eight bytes that name no page, the bytes.
      const std::string& data = std::get<std::string>(row[c]);
      std::uint8_t header[12] = {};
      put32(header, static_cast<std::uint32_t>(data.size()) | 0x80000000u);
      bytes.insert(bytes.end(), std::begin(header), std::end(header));
      bytes.insert(bytes.end(), data.begin(), data.end());
      continue;
    }
    const std::string text = encoded(std::get<std::string>(row[c]), encoding.iconvName);
    // The limit applies after conversion, so it counts encoded bytes, not characters: a Chinese
    // character in GBK takes two.
    if (text.size() > kTextBytes) throw std::runtime_error("a Text value of " + table.name + " is over 255 bytes");
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  // Rows without variable columns end with the mask alone, with no offsets, jump table or count.
  if (layout.varCount > 0) {
    offsets.push_back(bytes.size());
    // One byte per offset (each variable column plus the end offset), one count byte and the mask.
    const std::size_t tail = offsets.size() + 1 + mask.size();
    std::size_t jumpCount = 0;
    while ((bytes.size() + tail + jumpCount - 1) / 256 > jumpCount) ++jumpCount;
    const std::vector<std::uint8_t> jumps = jumpTable(offsets, bytes.size() + tail + jumpCount);
    // Offsets keep only their low byte; the jump table tells which 256-byte block each falls in.
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) bytes.push_back(static_cast<std::uint8_t>(*it));
    bytes.insert(bytes.end(), jumps.rbegin(), jumps.rend());
    bytes.push_back(static_cast<std::uint8_t>(layout.varCount));
  }
  bytes.insert(bytes.end(), mask.begin(), mask.end());
  return bytes;
}

// Marks a data page, records its owner and counts everything past the empty row table as free. The
// row count is not cleared, so the page must start zeroed, as the file buffer does.
void startDataPage(std::uint8_t* page, std::uint32_t owner) {
  page[0] = 0x01;
  page[1] = 0x01;
  put16(page + 2, kPageSize - kRowTableOffset);
  put32(page + 4, owner);
}

// Rows fill the page downward from its end: each new row sits just below the previous one, whose
// start is the last row-table entry. The check also reserves the new two-byte table entry. The
// result packs the page number above the row index held in the low byte, so the first row on page
// 4 gives 0x400; definition stores the usage maps in this form.
std::uint32_t addRow(std::uint8_t* page, std::uint32_t number, const std::vector<std::uint8_t>& row) {
  const unsigned count = page[kRowCountOffset] | page[kRowCountOffset + 1] << 8;
  const std::size_t lowest =
      count == 0 ? kPageSize : (page[kRowTableOffset + 2 * count - 2] | page[kRowTableOffset + 2 * count - 1] << 8);
  const std::size_t tableEnd = kRowTableOffset + 2 * (count + 1);
  if (lowest < tableEnd + row.size()) throw std::runtime_error("the rows of a table fill more than one page");
  const std::size_t start = lowest - row.size();
  std::memcpy(page + start, row.data(), row.size());
  put16(page + kRowTableOffset + 2 * count, static_cast<std::uint32_t>(start));
  put16(page + kRowCountOffset, count + 1);
  put16(page + 2, static_cast<std::uint32_t>(start - tableEnd));
  return number << 8 | count;
}

// An inline usage map: its first page, then one bit per page from there.
std::vector<std::uint8_t> usageMap(std::uint32_t page, bool used) {
  // Byte 0 stays zero and the page number follows at byte 1; when used, bit 0 of the bitmap marks
  // that first page itself.
  std::vector<std::uint8_t> map(5 + kMapBitmapBytes, 0);
  put32(map.data() + 1, page);
  map[5] = used ? 0x01 : 0x00;
  return map;
}

std::vector<std::uint8_t> definition(const jet4::Table& table, const jet4::TableLayout& layout, bool system,
                                     std::uint32_t ownedMap, std::uint32_t freeMap, const TextEncoding& encoding) {
  const std::size_t columns = table.columns.size();
  // The fixed header and one 18-byte block per column come first; encoded names are appended after
  // them, so the total size is known only at the end.
  std::vector<std::uint8_t> d(kDefinitionHeader + kColumnBlock * columns, 0);
  d[0] = 0x02;
  d[1] = 0x01;
  d[2] = 'V';
  d[3] = 'C';
  put32(d.data() + 12, static_cast<std::uint32_t>(table.rows.size()));
  d[20] = system ? kSystemTable : kUserTable;
  put16(d.data() + 21, static_cast<std::uint32_t>(columns));
  put16(d.data() + 23, layout.varCount);
  put16(d.data() + 25, static_cast<std::uint32_t>(columns));
  // The row pointers returned by addRow for the owned and free maps.
  put32(d.data() + 35, ownedMap);
  put32(d.data() + 39, freeMap);
  for (unsigned c = 0; c < columns; ++c) {
    std::uint8_t* b = d.data() + kDefinitionHeader + kColumnBlock * c;
    const JetType type = table.columns[c].type;
    const jet4::ColumnPlace& place = layout.places[c];
    b[0] = static_cast<std::uint8_t>(type);
    put16(b + 1, c);
    put16(b + 3, place.varIndex);
    put16(b + 5, c);
    if (type == JetType::Text) {
      put16(b + 7, 0x0409);  // sort order "General"
      put16(b + 9, encoding.codePage);
    }
    b[13] = place.fixed ? 0x03 : 0x02;
    put16(b + 14, place.fixedOffset);
    put16(b + 16, place.length);
  }
  for (const jet4::Column& column : table.columns) {
    const std::string name = encoded(column.name, encoding.iconvName);
    // Each name is a length byte followed by its encoded bytes, so the length counts encoded
    // bytes.
    d.push_back(static_cast<std::uint8_t>(name.size()));
    d.insert(d.end(), name.begin(), name.end());
  }
  d.push_back(0xFF);
  d.push_back(0xFF);
  // Two 0xFF bytes close the definition, and its final length is patched in at byte 8 afterwards.
  put32(d.data() + 8, static_cast<std::uint32_t>(d.size()));
  // Checked only after building, so an oversized definition is discarded whole.
  if (d.size() > kPageSize) throw std::runtime_error("the definition of " + table.name + " is over one page");
  return d;
}

// Fills the header fields on a zeroed page and then XORs the masked block with the shared
// keystream. Masking comes last so it applies to the values written just before, as far as they
// lie inside the block. sizeof counts the terminator, so sixteen bytes are copied.
void writeHeader(std::uint8_t* page, const TextEncoding& encoding) {
  static constexpr char kFormatId[] = "Standard Jet DB";
  page[0x01] = 0x01;
  std::memcpy(page + 0x04, kFormatId, sizeof kFormatId);
  page[0x14] = 0x00;  // Jet 3
  std::uint8_t* block = page + jet4::kHeaderMaskStart;
  put16(page + 0x3A, 0x0409);            // sort order
  put16(page + 0x3C, encoding.codePage);
  put32(page + 0x3E, 0);                 // database key 0: pages are not encrypted
  const auto keystream = jet4::headerMaskKeystream();
  for (std::size_t i = 0; i < kMaskedSize; ++i) block[i] ^= keystream[i];
}

// The table's three pages from `first` on: definition, usage maps, rows.
void writeTable(std::vector<std::uint8_t>& file, std::uint32_t first, const jet4::Table& table, bool system,
                const TextEncoding& encoding) {
  const jet4::TableLayout layout = jet3Layout(table.columns);
  std::uint8_t* maps = file.data() + (first + 1) * kPageSize;
  std::uint8_t* rows = file.data() + (first + 2) * kPageSize;
  startDataPage(maps, 0);
  // The two map rows become rows 0 and 1 of the maps page: the owned map marks the rows page used,
  // and the free map starts at page 0 with no bits set.
  const std::uint32_t ownedMap = addRow(maps, first + 1, usageMap(first + 2, true));
  const std::uint32_t freeMap = addRow(maps, first + 1, usageMap(0, false));
  // The rows page names the definition page as its owner.
  startDataPage(rows, first);
  for (const jet4::Row& row : table.rows) addRow(rows, first + 2, encodeRow(table, row, layout, encoding));
  // Built last because it needs both map pointers, then copied into the triple's first page; its
  // trailing bytes stay zero.
  const std::vector<std::uint8_t> d = definition(table, layout, system, ownedMap, freeMap, encoding);
  std::copy(d.begin(), d.end(), file.begin() + static_cast<std::ptrdiff_t>(first * kPageSize));
}

}  // namespace

std::vector<std::uint8_t> buildJet3Database(const std::vector<jet4::Table>& tables, const TextEncoding& encoding,
                                            const std::map<std::string, std::string>& properties) {
  // Table t's definition page is 2 + 3(t+1): the catalog takes pages 2 to 4, the first table
  // starts at 5 and the second at 8.
  const auto firstPageOf = [](std::size_t table) {
    return static_cast<std::uint32_t>(kCatalogPage + kPagesPerTable * (table + 1));
  };
  // The catalog lists itself first as a system object, then one row per table whose Id is that
  // table's definition page; LvProp is null unless properties has an entry under the table's name.
  jet4::Table catalog{"MSysObjects",
                      {{"Id", JetType::LongInteger},
                       {"Name", JetType::Text},
                       {"Type", JetType::Integer},
                       {"Flags", JetType::LongInteger},
                       {"LvProp", JetType::Ole}},
                      {{std::int64_t{kCatalogPage}, std::string("MSysObjects"), std::int64_t{1}, kSystemObjectFlags, {}}}};
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const auto blob = properties.find(tables[t].name);
    catalog.rows.push_back({std::int64_t{firstPageOf(t)}, tables[t].name, std::int64_t{1}, std::int64_t{0},
                            blob == properties.end() ? bank::Value{} : bank::Value{blob->second}});
  }
  // firstPageOf(tables.size()) is one past the last page, so two tables make an 11-page,
  // 22528-byte file, all zero to start.
  std::vector<std::uint8_t> file(kPageSize * firstPageOf(tables.size()), 0);
  writeHeader(file.data(), encoding);
  // Page 1 is an empty data page with owner 0.
  startDataPage(file.data() + kPageSize, 0);
  writeTable(file, kCatalogPage, catalog, true, encoding);
  for (std::size_t t = 0; t < tables.size(); ++t) writeTable(file, firstPageOf(t), tables[t], false, encoding);
  return file;
}

jet4::Table bankConfig(const std::string& ksmode, double explainDate, const std::string& title) {
  return {"config",
          {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"title", JetType::Text}},
          {{ksmode, explainDate, title}}};
}

// Eight columns and no rows; callers append rows in the same column order.
jet4::Table emptyShiti() {
  return {"shiti",
          {{"id", JetType::LongInteger},
           {"type", JetType::Integer},
           {"title", JetType::Text},
           {"item1", JetType::Text},
           {"item2", JetType::Text},
           {"picture", JetType::Text},
           {"answer", JetType::Integer},
           {"explainid", JetType::LongInteger}},
          {}};
}

void writeJet3Database(const std::filesystem::path& path, const std::vector<jet4::Table>& tables,
                       const TextEncoding& encoding, const std::map<std::string, std::string>& properties) {
  // The whole image is built before the file is opened, so a refused table leaves any existing
  // file untouched; open or write failures show in the stream state checked afterwards.
  const std::vector<std::uint8_t> bytes = buildJet3Database(tables, encoding, properties);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace jet3test
