#pragma once
// Turns one row of values into the bytes of a Jet 4 data row, moving memos that do not fit the
// row onto LVAL pages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/jet4/jet4_writer.h"
#include "tools/jet4/long_values.h"
#include "tools/jet4/table_definition.h"

namespace jet4 {

class RowEncoder {
 public:
  RowEncoder(const Table& table, std::size_t tableIndex, const TableLayout& layout);

  // Replaces `out` with the encoded row `rowIndex` of the table. Throws WriteError for a value
  // that does not fit its column or a row too large for a page.
  void encode(std::size_t rowIndex, LongValueStore& longValues, std::vector<std::uint8_t>& out);

 private:
  struct VarValue {
    std::vector<std::uint8_t> bytes;  // UCS-2LE text
    bool memo = false;
    bool inlined = true;              // memos only
    LongValueRef ref{};
  };

  void putValue(std::size_t row, std::size_t column, std::vector<std::uint8_t>& out);
  std::int64_t integerIn(std::size_t row, std::size_t column, std::int64_t low, std::int64_t high) const;
  double checkedDouble(std::size_t row, std::size_t column) const;
  void encodeText(std::size_t row, std::size_t column);
  void placeMemos(std::size_t row, LongValueStore& longValues);
  void appendVariableArea(std::vector<std::uint8_t>& out) const;
  [[noreturn]] void fail(std::size_t row, std::size_t column, const std::string& detail) const;

  const Table& table_;
  std::size_t tableIndex_;
  const TableLayout& layout_;
  std::vector<std::size_t> varColumns_;  // column index of each variable column, in order
  std::vector<VarValue> var_;            // by variable index
  std::vector<bool> present_;            // by column
};

}  // namespace jet4
