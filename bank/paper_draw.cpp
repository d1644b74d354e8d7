#include "bank/paper_draw.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <string_view>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/query_result.h"
#include "bank/query_runner.h"
#include "bank/record_set.h"

namespace bank {
namespace {

// The fields without which there is no paper to sit: the subject, what the paper query selects
// by, the question and what it is scored against. The integer fields must be Byte, Integer or
// Long Integer, as readInteger reads nothing from other columns. Every other field a question
// shows reads as the record set reads a field its result lacks: "" or 0.
enum class Read { Any, Integer };

struct Field {
  std::string_view name;
  Read read;
};

constexpr std::array kConfigFields{Field{"ksmode", Read::Any}};
constexpr std::array kShitiFields{Field{"id", Read::Any}, Field{"type", Read::Integer}, Field{"title", Read::Any},
                                  Field{"answer", Read::Integer}};

// What the table lacks of the fields, if anything.
template <std::size_t N>
std::optional<PaperError> missingPart(const BankImage& image, std::string_view name, const std::array<Field, N>& fields,
                                      const std::string& file) {
  const JetTable* table = image.findTable(name);
  if (!table) return PaperError{PaperError::Kind::MissingTable, file, "The bank has no table '" + std::string(name) + "'."};
  for (const Field& field : fields) {
    const JetColumn* column = table->findColumn(field.name);
    const std::string where = "The table '" + table->name + "' ";
    if (!column)
      return PaperError{PaperError::Kind::MissingField, file, where + "has no field '" + std::string(field.name) + "'."};
    if (field.read == Read::Integer && !isJetIntegerType(column->type))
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
  if (auto missing = missingPart(*image, "config", kConfigFields, path)) return failure(std::move(*missing));
  if (auto missing = missingPart(*image, "shiti", kShitiFields, path)) return failure(std::move(*missing));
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
