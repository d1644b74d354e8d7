/*
 * Builds bank images for tests with the helper's own ImageWriter: each table is added with its
 * columns, then its rows one by one, and the finished frame's header and image bytes are joined.
 * imageFrame returns those bytes as a string, makeImage wraps them in a BankImage, and shiti fills
 * a question table with one row per id.
 */
#include "image_fixture.h"

namespace banktest {

using bank::JetType;

std::string imageFrame(const std::vector<Table>& tables) {
  bank::ImageWriter writer;
  for (const Table& table : tables) {
    writer.addTable(table.name, table.columns);
    for (const auto& row : table.rows) {
      std::vector<bank::FieldView> view;
      for (const bank::Value& value : row)
        view.push_back(std::visit([](const auto& v) -> bank::FieldView { return v; }, value));
      writer.addRow(view);
    }
  }
  const bank::ImageWriter::Frame frame = writer.finish();
  return frame.header + std::string(frame.image.begin(), frame.image.end());
}

std::shared_ptr<const bank::BankImage> makeImage(const std::vector<Table>& tables) {
  const std::string frame = imageFrame(tables);
  return std::make_shared<const bank::BankImage>(std::vector<unsigned char>(frame.begin(), frame.end()));
}

Table shiti(const std::vector<std::int64_t>& ids, const std::vector<std::int64_t>& types) {
  Table table{"shiti",
              {{"id", JetType::LongInteger},
               {"type", JetType::Integer},
               {"title", JetType::Memo},
               {"item1", JetType::Text},
               {"answer", JetType::LongInteger}},
              {}};
  // types needs at least as many entries as ids; each row gets the title "question <id>", item1
  // "A" and answer 1.
  for (std::size_t i = 0; i < ids.size(); ++i)
    table.rows.push_back({ids[i], types[i], "question " + std::to_string(ids[i]), std::string("A"), std::int64_t{1}});
  return table;
}

}  // namespace banktest
