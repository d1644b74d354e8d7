#pragma once
// Builds the SQLite image of a bank from the tables and rows that the libmdb reader streams.

#include <span>
#include <string>
#include <vector>

#include "import/background_reader.h"
#include "import/mdb/mdb_file.h"
#include "sqlite/handles.h"

namespace bank {

class ImageWriter {
 public:
  ImageWriter();
  ~ImageWriter();
  ImageWriter(const ImageWriter&) = delete;
  ImageWriter& operator=(const ImageWriter&) = delete;

  void addTable(const std::string& name, const std::vector<mdb::Column>& columns);
  void addRow(std::span<const FieldView> row);  // to the last table added

  // Feeds addTable and addRow.
  RowSink sink();

  // The frame header (see image_frame.h) and the image, which stays valid while the writer
  // lives. Ends the writer.
  struct Frame {
    std::string header;
    std::span<const unsigned char> image;
  };
  Frame finish();

 private:
  void exec(const std::string& sql);
  void step(sqlite3_stmt* statement);  // runs it to the end and resets it
  void finishTable();

  sqlite3* db() const { return db_.get(); }

  sqlite::Database db_;
  sqlite::Statement insert_;
  std::size_t tables_ = 0;
  std::size_t columns_ = 0;
};

}  // namespace bank
