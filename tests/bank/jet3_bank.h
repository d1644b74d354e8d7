#pragma once
// Access 97 (Jet 3) files for tests. Our bank writer writes Jet 4 only, but schools keep banks
// made with Access 97, whose text is stored in the Windows code page of the machine that wrote
// it. This writer makes the small files the tests need: 2 KB pages, text in a given encoding and
// each table's rows on one data page. It refuses anything larger rather than write a file Access
// would not.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/jet4/jet4_writer.h"

namespace jet3test {

struct TextEncoding {
  std::string iconvName;   // what UTF-8 text is converted to, e.g. "GBK"
  std::uint16_t codePage;  // the Windows code page stored in the header, e.g. 936
};

// Byte, Integer, Long Integer, Double, Date/Time and Text columns, and OLE values kept in the row
// (a std::string of raw bytes). `properties` gives the raw property blob (the catalog's LvProp)
// of a table by its name; the others have none.
std::vector<std::uint8_t> buildJet3Database(const std::vector<jet4::Table>& tables, const TextEncoding& encoding,
                                            const std::map<std::string, std::string>& properties = {});

void writeJet3Database(const std::filesystem::path& path, const std::vector<jet4::Table>& tables,
                       const TextEncoding& encoding, const std::map<std::string, std::string>& properties = {});

// A bank's tables as an Access 97 bank kept them: config with its one row, and an empty shiti
// (id, type, title, item1, item2, picture, answer, explainid) for the caller's questions.
jet4::Table bankConfig(const std::string& ksmode, double explainDate, const std::string& title);
jet4::Table emptyShiti();

}  // namespace jet3test
