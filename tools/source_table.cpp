/*
 * Turns one CSV file into a table: the file's stem names it, the first record gives its columns,
 * and each later record gives a row, with the line the row starts on kept beside it. Reading, CSV
 * parsing, column typing and field parsing each throw a SourceError whose message starts with the
 * place that sourcePlace builds, so a failure points at the file, line and field.
 */
#include "tools/source_table.h"

#include <fstream>

#include "bank/ascii.h"

#include "tools/csv_reader.h"
#include "tools/field_types.h"

namespace tools {
namespace {

std::vector<jet4::Column> columnsOf(const SourceTable& source, const CsvRecord& header) {
  std::vector<jet4::Column> columns;
  for (const std::string& field : header.fields) {
    // rfind takes the last colon, so a name may itself hold colons: "a:b:t" is column "a:b" with
    // type name "t". With no colon, substr(0, npos) keeps the whole field and the type falls back
    // to the default for this table and column.
    const std::size_t colon = field.rfind(':');
    jet4::Column column{field.substr(0, colon), bank::JetType::Text};
    if (colon == std::string::npos) {
      column.type = defaultType(source.table.name, column.name);
    } else {
      const std::string typeName = field.substr(colon + 1);
      const auto type = typeNamed(typeName);
      if (!type) {
        throw SourceError(sourcePlace(source.file, header.line, field) + ": unknown type \"" + typeName +
                          "\" (known: " + std::string(kTypeNames) + ")");
      }
      column.type = *type;
    }
    columns.push_back(column);
  }
  return columns;
}

jet4::Row rowOf(const SourceTable& source, const CsvRecord& record) {
  const std::vector<jet4::Column>& columns = source.table.columns;
  // Every record must have exactly as many fields as the header; a short or long record fails on
  // its own line, with no field named.
  if (record.fields.size() != columns.size()) {
    throw SourceError(sourcePlace(source.file, record.line, "") + ": the record has " +
                      std::to_string(record.fields.size()) + " fields, the header " +
                      std::to_string(columns.size()));
  }
  jet4::Row row;
  row.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    FieldValue field = parseField(columns[i].type, record.fields[i], record.quoted[i]);
    if (!field.problem.empty()) {
      throw SourceError(sourcePlace(source.file, record.line, columns[i].name) + ": " + field.problem);
    }
    row.push_back(std::move(field.value));
  }
  return row;
}

}  // namespace

std::string readSourceFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    throw SourceError(file.string() + ": not a regular file");
  }
  // The error from file_size is tested together with the read: on error the buffer is left empty
  // and the file is refused, and a read that gets fewer bytes than the size also fails.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  std::string text(ec ? 0 : size, '\0');
  if (ec || !in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    throw SourceError(file.string() + ": cannot read the file");
  }
  return text;
}

std::string sourcePlace(const std::filesystem::path& file, std::size_t line, const std::string& field) {
  std::string place = file.string();
  if (line > 0) place += ": line " + std::to_string(line);
  if (!field.empty()) place += (line > 0 ? ", field " : ": field ") + field;
  return place;
}

bool isCsvFileName(const std::filesystem::path& file) {
  return bank::asciiLower(file.extension().string()) == ".csv";
}

SourceTable readSourceTable(const std::filesystem::path& file) {
  SourceTable source;
  source.file = file;
  source.table.name = file.stem().string();
  std::vector<CsvRecord> records;
  try {
    records = parseCsv(readSourceFile(file));
  } catch (const CsvError& e) {
    // A CSV error's own line is rewritten into the place form, so it reads like the other
    // SourceErrors.
    throw SourceError(sourcePlace(file, e.line(), "") + ": " + e.what());
  }
  if (records.empty()) throw SourceError(sourcePlace(file, 1, "") + ": the file has no header row");
  source.table.columns = columnsOf(source, records.front());
  // Record 0 is the header, so rows and lines both start from record 1 and keep the same length,
  // with lines[i] belonging to rows[i].
  for (std::size_t r = 1; r < records.size(); ++r) {
    source.table.rows.push_back(rowOf(source, records[r]));
    source.lines.push_back(records[r].line);
  }
  return source;
}

}  // namespace tools
