#include "bank/paper_draw.h"

#include <memory>
#include <optional>
#include <utility>
#include <string_view>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/bank_schema.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/query_result.h"
#include "bank/query_runner.h"
#include "bank/record_set.h"

namespace bank {
namespace {

// The message below names the integer types: only integer fields are refused for their type.
constexpr bool onlyIntegersRefused(const BankTable& table) {
  for (const BankField& field : table.fields)
    if (field.paperNeed == PaperNeed::Readable && field.read != ReadAs::Integer) return false;
  return true;
}
static_assert(onlyIntegersRefused(config::kTable) && onlyIntegersRefused(shiti::kTable));

// What the table lacks of the fields a paper needs, if anything.
std::optional<PaperError> missingPart(const BankImage& image, const BankTable& schema, const std::string& file) {
  const JetTable* table = image.findTable(schema.name);
  if (!table)
    return PaperError{PaperError::Kind::MissingTable, file, "The bank has no table '" + std::string(schema.name) + "'."};
  for (const BankField& field : schema.fields) {
    if (field.paperNeed == PaperNeed::None) continue;
    const JetColumn* column = table->findColumn(field.name);
    const std::string where = "The table '" + table->name + "' ";
    if (!column)
      return PaperError{PaperError::Kind::MissingField, file, where + "has no field '" + std::string(field.name) + "'."};
    if (field.paperNeed == PaperNeed::Readable && !readable(field.read, column->type))
      return PaperError{PaperError::Kind::MissingField, file,
                        where + "has a field '" + column->name +
                            "' that is not a whole number (Byte, Integer or Long Integer)."};
  }
  return std::nullopt;
}

// A row's fields by name, read as the record set reads them.
class RowReader {
 public:
  explicit RowReader(const QueryResult& result) : result_(result) {}

  std::string text(std::int64_t row, std::string_view field) const {
    const auto column = result_.findColumn(field);
    return column ? valueAsText(result_.value(row, *column), result_.columns()[*column].type) : std::string();
  }
  // 0 also from a column that readInteger would not read, which leaves its variable at 0.
  std::int32_t integer(std::int64_t row, std::string_view field) const {
    const auto column = result_.findColumn(field);
    return column && isJetIntegerType(result_.columns()[*column].type) ? valueAsInteger(result_.value(row, *column))
                                                                        : 0;
  }
  double dateTime(std::int64_t row, std::string_view field) const {
    const auto column = result_.findColumn(field);
    return column ? valueAsDateTime(result_.value(row, *column)) : 0;
  }

 private:
  const QueryResult& result_;
};

// The first row; a config table without rows gives empty settings.
Settings readSettings(const QueryResult& config) {
  Settings settings;
  if (config.rowCount() == 0) return settings;
  const RowReader row(config);
  settings.ksmode = row.text(0, "ksmode");
  settings.explainDate = row.dateTime(0, "explaindate");
  settings.caption = row.text(0, "title");
  settings.subject = subjectOf(settings.ksmode);
  return settings;
}

std::vector<Question> readQuestions(const QueryResult& paper) {
  const RowReader row(paper);
  std::vector<Question> questions;
  questions.reserve(static_cast<std::size_t>(paper.rowCount()));
  for (std::int64_t position = 0; position < paper.rowCount(); ++position) {
    Question& question = questions.emplace_back();
    question.id = row.integer(position, "id");
    question.type = row.integer(position, "type");
    question.title = row.text(position, "title");
    question.items = {row.text(position, "item1"), row.text(position, "item2"), row.text(position, "item3"),
                      row.text(position, "item4")};
    question.picture = row.text(position, "picture");
    question.answer = row.integer(position, "answer");
    question.explainId = row.integer(position, "explainid");
  }
  return questions;
}

DrawResult failure(PaperError error) {
  DrawResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

DrawResult buildPaper(Connection& connection, const std::string& bankFolder, SeedSource& seeds) {
  DrawResult result;
  Paper& paper = result.paper;
  paper.seeds.first = seeds.paperSeed();
  paper.seeds.second = seeds.paperSeed();
  paper.seeds.third = seeds.paperSeed();

  const std::string path = bankPath(bankFolder);
  connection.openConnection(path, "");
  const std::shared_ptr<const BankImage> image = connection.image();
  if (!image) return failure({connection.lastErrorKind(), path, connection.lastError()});
  for (const BankTable& table : kBankTables)
    if (auto missing = missingPart(*image, table, path)) return failure(std::move(*missing));
  try {
    paper.settings = readSettings(*runJetQuery(*image, "select * from config"));
    if (!paper.settings.subject) return result;
    paper.query = paperQuery(*paper.settings.subject, paper.seeds);
    paper.questions = readQuestions(*runJetQuery(*image, paper.query));
  } catch (const QueryError& e) {
    // The tables and fields are there, so the bank's data stopped the query.
    return failure({PaperError::Kind::Damaged, path, e.what()});
  }
  return result;
}

}  // namespace bank
