#pragma once
// Where each column lives in a row, and the table definition (TDEF) that tells readers so.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/jet4/jet4_writer.h"
#include "tools/jet4/page_image.h"

namespace jet4 {

struct ColumnPlace {
  bool fixed = false;
  std::uint16_t fixedOffset = 0;  // inside the fixed area of a row
  std::uint16_t varIndex = 0;     // variable columns: their order; fixed ones: variable columns before them
  std::uint16_t length = 0;       // bytes, as the TDEF states it
};

struct TableLayout {
  std::vector<ColumnPlace> places;
  unsigned fixedSize = 0;
  unsigned varCount = 0;
};

TableLayout layoutOf(const std::vector<Column>& columns);

// What is wrong with a table or column name, or "" when Access would accept it.
std::string nameProblem(const std::string& name);

struct DefinitionInfo {
  std::uint32_t rowCount = 0;
  bool system = false;
  std::uint32_t ownedMap = 0;  // page-row pointers of the two usage maps
  std::uint32_t freeMap = 0;
};

// The definition as one stream (the first page's 8 header bytes included, left zero).
std::vector<std::uint8_t> definitionBytes(const std::vector<Column>& columns, const TableLayout& layout,
                                          const DefinitionInfo& info);

// How many pages a definition of `size` bytes needs.
std::uint32_t definitionPages(std::size_t size);

// Spreads the stream over `pages` (the first holds its start), linking them.
void storeDefinition(PageImage& image, const std::vector<std::uint32_t>& pages,
                     const std::vector<std::uint8_t>& definition);

}  // namespace jet4
