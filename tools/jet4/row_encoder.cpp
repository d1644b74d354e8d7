/*
 * Turns each row of one table into Jet 4 row bytes: a 2-byte column count, the fixed-size area at
 * the offsets the layout gives, the variable area with its offset table, and a null mask at the
 * end. encode drives this for each row. putValue writes fixed values in place and collects texts
 * and memos into per-column buffers. placeMemos moves memos out to LVAL pages until the row fits,
 * and appendVariableArea and the mask complete the row. The buffers and the presence flags are
 * members reused for every row, so encode clears them first.
 */
#include "tools/jet4/row_encoder.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "tools/jet4/ucs2_text.h"

namespace jet4 {

using bank::JetType;

namespace {

// Jackcess' row limit; it leaves room on the page for the row's offset entry.
constexpr std::size_t kMaxRowSize = 4060;
constexpr std::size_t kMemoHeader = 12;
constexpr std::size_t kMaxMemoBytes = 0xFFFFFF;
constexpr std::size_t kMaxTextCharacters = 255;
constexpr std::uint32_t kInlineMemo = 0x80;
// Jet's date range: 100-01-01 to 9999-12-31 23:59:59.
constexpr double kFirstDate = -657434.0;
constexpr double kLastDate = 2958466.0;

}  // namespace

// var_[j] belongs to column varColumns_[j], in column order. encodeText reaches a buffer through
// layout.places[i].varIndex, so that index must count the non-fixed columns in the same way.
RowEncoder::RowEncoder(const Table& table, std::size_t tableIndex, const TableLayout& layout)
    : table_(table), tableIndex_(tableIndex), layout_(layout), present_(table.columns.size()) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (layout.places[i].fixed) continue;
    varColumns_.push_back(i);
    var_.push_back(VarValue{{}, table.columns[i].type == JetType::Memo});
  }
}

// Messages count rows from 1, while WriteError keeps the 0-based index: row index 0 reads as "row
// 1".
void RowEncoder::fail(std::size_t row, std::size_t column, const std::string& detail) const {
  std::string where = "table " + table_.name + ", row " + std::to_string(row + 1);
  if (column != kNoIndex) where += ", column " + table_.columns[column].name;
  throw WriteError(where, detail, tableIndex_, row, column);
}

void RowEncoder::encode(std::size_t rowIndex, LongValueStore& longValues, std::vector<std::uint8_t>& out) {
  const Row& row = table_.rows[rowIndex];
  if (row.size() != table_.columns.size()) {
    fail(rowIndex, kNoIndex, "the row has " + std::to_string(row.size()) + " values for " +
                                 std::to_string(table_.columns.size()) + " columns");
  }
  out.assign(2 + layout_.fixedSize, 0);
  put16(out.data(), static_cast<std::uint32_t>(row.size()));
  for (VarValue& v : var_) v.bytes.clear();
  for (std::size_t i = 0; i < row.size(); ++i) {
    present_[i] = !std::holds_alternative<std::monostate>(row[i]);
    if (present_[i]) putValue(rowIndex, i, out);
    // A Yes/No value lives only in its null-mask bit: 1 sets it, while 0 and NULL leave it clear.
    // Because of the short-circuit, a NULL skips the 0-to-1 check.
    if (table_.columns[i].type == JetType::Boolean) present_[i] = present_[i] && integerIn(rowIndex, i, 0, 1) == 1;
  }
  placeMemos(rowIndex, longValues);
  appendVariableArea(out);
  const std::size_t maskAt = out.size();
  // One bit per column, low bit first: with 10 columns the mask takes 2 bytes, and column 9 is bit
  // 1 of the second byte.
  out.resize(maskAt + (row.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (present_[i]) out[maskAt + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  }
}

void RowEncoder::putValue(std::size_t row, std::size_t column, std::vector<std::uint8_t>& out) {
  std::uint8_t* at = out.data() + 2 + layout_.places[column].fixedOffset;
  switch (table_.columns[column].type) {
    case JetType::Boolean:
      break;  // the null-mask bit, set by encode
    case JetType::Byte:
      *at = static_cast<std::uint8_t>(integerIn(row, column, 0, 255));
      break;
    case JetType::Integer:
      put16(at, static_cast<std::uint32_t>(integerIn(row, column, -32768, 32767)));
      break;
    case JetType::LongInteger:
      put32(at, static_cast<std::uint32_t>(integerIn(row, column, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max())));
      break;
    case JetType::Float: {
      const double value = checkedDouble(row, column);
      const auto single = static_cast<float>(value);
      // Example: 0.5 passes, but 0.1 fails because the float nearest 0.1 differs from the double.
      if (static_cast<double>(single) != value) fail(row, column, "the number is not exactly a Single");
      std::uint32_t bits = 0;
      std::memcpy(&bits, &single, sizeof bits);
      put32(at, bits);
      break;
    }
    case JetType::Money: {
      // Currency stores ten-thousandths as a signed 64-bit integer: 1.25 becomes 12500, while
      // 1.00005 is refused. The 2^63 bound keeps the cast to int64 defined.
      const double tenThousandths = checkedDouble(row, column) * 10000;
      if (tenThousandths != std::trunc(tenThousandths) || std::fabs(tenThousandths) >= 0x1p63)
        fail(row, column, "the amount is not a whole number of ten-thousandths that Currency holds");
      const auto amount = static_cast<std::uint64_t>(static_cast<std::int64_t>(tenThousandths));
      put32(at, static_cast<std::uint32_t>(amount));
      put32(at + 4, static_cast<std::uint32_t>(amount >> 32));
      break;
    }
    case JetType::Double:
    case JetType::DateTime:
      putDouble(at, checkedDouble(row, column));
      break;
    case JetType::Text:
    case JetType::Memo:
      encodeText(row, column);
      break;
    case JetType::Ole:
      fail(row, column, "only NULL can be written to an OLE column");
    case JetType::Binary:
    case JetType::Guid:
    case JetType::Numeric:
      break;  // buildDatabase refuses such columns before any row is encoded
  }
}

std::int64_t RowEncoder::integerIn(std::size_t row, std::size_t column, std::int64_t low,
                                   std::int64_t high) const {
  const auto* v = std::get_if<std::int64_t>(&table_.rows[row][column]);
  if (v == nullptr) fail(row, column, "expected an integer");
  if (*v < low || *v > high) {
    fail(row, column, std::to_string(*v) + " does not fit a " + bank::jetTypeName(table_.columns[column].type) +
                          " column (" + std::to_string(low) + " to " + std::to_string(high) + ")");
  }
  return *v;
}

double RowEncoder::checkedDouble(std::size_t row, std::size_t column) const {
  const auto* v = std::get_if<double>(&table_.rows[row][column]);
  if (v == nullptr) fail(row, column, "expected a floating-point number");
  if (!std::isfinite(*v)) fail(row, column, "the number is not finite");
  if (table_.columns[column].type == JetType::DateTime && (*v < kFirstDate || *v >= kLastDate)) {
    fail(row, column, "the date lies outside the years 100 to 9999");
  }
  return *v;
}

void RowEncoder::encodeText(std::size_t row, std::size_t column) {
  const auto* text = std::get_if<std::string>(&table_.rows[row][column]);
  if (text == nullptr) fail(row, column, "expected text");
  VarValue& v = var_[layout_.places[column].varIndex];
  const Ucs2Result result = appendUcs2(*text, v.bytes);
  if (!result.problem.empty()) fail(row, column, result.problem);
  // Text columns are limited in characters and memos in bytes, because appendVariableArea keeps a
  // memo's length in the 24 low bits of its header.
  if (!v.memo && result.characters > kMaxTextCharacters) {
    fail(row, column, "the text has " + std::to_string(result.characters) +
                          " characters; a Text column holds at most 255 (use a Memo column)");
  }
  if (v.bytes.size() > kMaxMemoBytes) fail(row, column, "the memo is longer than 8 million characters");
}

// Memos stay in the row while it fits a page; the longest ones move out first.
void RowEncoder::placeMemos(std::size_t row, LongValueStore& longValues) {
  // Row size as it will be laid out: the count, the fixed area and the null mask. With variable
  // columns, add 2 bytes per offset for each column plus the end offset and the 2-byte column
  // count; a present memo also adds its 12-byte header. Example: 3 columns, 10 fixed bytes, a
  // 100-byte text and a 5000-byte memo give 2+10+1+8+100+5012 = 5133, so the memo moves out and
  // 133 bytes remain.
  std::size_t size = 2 + layout_.fixedSize + (table_.columns.size() + 7) / 8;
  if (!var_.empty()) size += 4 + 2 * var_.size();
  for (std::size_t j = 0; j < var_.size(); ++j) {
    var_[j].inlined = true;
    if (present_[varColumns_[j]]) size += var_[j].bytes.size() + (var_[j].memo ? kMemoHeader : 0);
  }
  while (size > kMaxRowSize) {
    VarValue* longest = nullptr;
    for (VarValue& v : var_) {
      // On a tie the first memo found is kept. A memo moved out leaves its 12-byte header in the
      // row, which is why only its bytes are subtracted.
      if (v.memo && v.inlined && !v.bytes.empty() && (!longest || v.bytes.size() > longest->bytes.size())) {
        longest = &v;
      }
    }
    // No movable memo is left: the remaining variable values are Text or empty memos.
    if (longest == nullptr) {
      fail(row, kNoIndex, "the row takes " + std::to_string(size) + " bytes, more than the " +
                              std::to_string(kMaxRowSize) + " a page holds (make long texts Memo columns)");
    }
    longest->inlined = false;
    longest->ref = longValues.store(longest->bytes);
    size -= longest->bytes.size();
  }
}

void RowEncoder::appendVariableArea(std::vector<std::uint8_t>& out) const {
  if (var_.empty()) return;
  std::vector<std::uint32_t> offsets;
  for (std::size_t j = 0; j < var_.size(); ++j) {
    // Offsets count from the row's start. An absent value still gets an offset, equal to the next
    // one, so its length reads as zero.
    offsets.push_back(static_cast<std::uint32_t>(out.size()));
    const VarValue& v = var_[j];
    if (!present_[varColumns_[j]]) continue;
    if (v.memo) {
      std::uint8_t header[kMemoHeader] = {};
      const auto length = static_cast<std::uint32_t>(v.bytes.size());
      // The low 24 bits hold the length, and the high byte holds 0x80 for inline data or the LVAL
      // flag. The pointer follows at +4 only when the memo is stored out, and the last 4 bytes
      // stay zero.
      put32(header, length | (v.inlined ? kInlineMemo : v.ref.flag) << 24);
      if (!v.inlined) put32(header + 4, v.ref.pointer);
      out.insert(out.end(), header, header + kMemoHeader);
      if (!v.inlined) continue;
    }
    out.insert(out.end(), v.bytes.begin(), v.bytes.end());
  }
  offsets.push_back(static_cast<std::uint32_t>(out.size()));  // end of the variable data
  const std::size_t at = out.size();
  out.resize(at + 2 * offsets.size() + 2);
  // The offsets are written in reverse, end offset first, followed by the count of variable
  // columns: offsets 20 and 30 with end 45 become 45, 30, 20, then 2.
  for (std::size_t k = 0; k < offsets.size(); ++k) put16(out.data() + at + 2 * k, offsets[offsets.size() - 1 - k]);
  put16(out.data() + at + 2 * offsets.size(), static_cast<std::uint32_t>(var_.size()));
}

}  // namespace jet4
