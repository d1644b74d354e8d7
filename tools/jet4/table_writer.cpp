/*
 * Writes one table into a page image. It checks the table's shape and column names, then computes
 * the layout. It then reserves the definition pages and one page for the two usage-map rows before
 * the data pages are added. Rows are encoded one by one and appended to owned data pages. The
 * definition is written last, once the map row pointers it must hold are known. Its page count is
 * fixed earlier from a first build whose size does not depend on those pointers.
 */
#include "tools/jet4/table_writer.h"

#include "tools/jet4/long_values.h"
#include "tools/jet4/row_encoder.h"
#include "tools/jet4/table_definition.h"
#include "tools/jet4/usage_map.h"

namespace jet4 {
namespace {

constexpr std::size_t kMaxColumns = 255;  // readers take only the low byte of a column number

// Only column names are checked here. Errors carry the table's index and, for a bad name, the
// column's index.
void checkShape(const Table& table, std::size_t index) {
  const std::string where = "table " + table.name;
  if (table.columns.empty()) throw WriteError(where, "a table needs at least one column", index);
  if (table.columns.size() > kMaxColumns) throw WriteError(where, "a table holds at most 255 columns", index);
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const std::string problem = nameProblem(table.columns[i].name);
    if (!problem.empty()) throw WriteError(where + ", column " + table.columns[i].name, problem, index, kNoIndex, i);
  }
}

// Rows go onto data pages owned by the table, in order; returns those pages.
std::vector<std::uint32_t> writeRows(PageImage& image, const Table& table, std::size_t index,
                                     const TableLayout& layout, std::uint32_t owner) {
  // One encoder and one long-value store serve the whole table, so memo pages are added to the
  // image as rows are encoded.
  RowEncoder encoder(table, index, layout);
  LongValueStore longValues(image);
  std::vector<std::uint32_t> pages;
  std::vector<std::uint8_t> row;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    encoder.encode(r, longValues, row);
    // A new data page starts when there is none yet or the current one cannot take the row. Rows
    // never go back to an earlier page, so the returned pages follow row order.
    if (pages.empty() || !rowFits(image.page(pages.back()), row.size())) {
      pages.push_back(image.addPage());
      startDataPage(image.page(pages.back()), owner);
    }
    addRow(image.page(pages.back()), pages.back(), row);
  }
  return pages;
}

}  // namespace

std::uint32_t writeTable(PageImage& image, const Table& table, const TablePlacement& placement) {
  checkShape(table, placement.index);
  const TableLayout layout = layoutOf(table.columns);
  DefinitionInfo info;
  info.rowCount = static_cast<std::uint32_t>(table.rows.size());
  info.system = placement.system;
  // This first build only measures the stream. The map pointers are still zero, but they are
  // fixed-width fields, so the final stream has the same size and page count.
  const std::size_t definitionSize = definitionBytes(table.columns, layout, info).size();

  // A caller-given first page is used as is, and any continuation pages are appended after it.
  std::vector<std::uint32_t> definitionPageNumbers{placement.definitionPage ? placement.definitionPage
                                                                            : image.addPage()};
  while (definitionPageNumbers.size() < definitionPages(definitionSize)) {
    definitionPageNumbers.push_back(image.addPage());
  }
  // The map page is a data page owned by no table (owner 0). It holds the owned-pages map and the
  // free-space map as two rows.
  const std::uint32_t mapPage = image.addPage();
  startDataPage(image.page(mapPage), 0);
  // The definition's first page identifies the table. Data pages name it as their owner, and
  // writeTable returns it.
  const std::uint32_t owner = definitionPageNumbers.front();

  const std::vector<std::uint32_t> dataPages = writeRows(image, table, placement.index, layout, owner);
  // addRow returns the row pointer the definition stores. The owned map may append usage-bitmap
  // pages when the data pages span more than one inline bitmap.
  info.ownedMap = addRow(image.page(mapPage), mapPage, ownedPagesMap(image, dataPages));
  info.freeMap = addRow(image.page(mapPage), mapPage, emptyMap());
  storeDefinition(image, definitionPageNumbers, definitionBytes(table.columns, layout, info));
  return owner;
}

}  // namespace jet4
