// The exam's reads of an imported bank: the settings row and the questions, each selection one
// SQLite statement on the image whose rows are read through SelectedFields.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "bank/bank_errors.h"
#include "bank/bank_problems.h"
#include "bank/bank_image.h"
#include "bank/bank_schema.h"
#include "bank/field_value.h"
#include "bank/image_rows.h"
#include "sqlite/handles.h"

namespace bank {
namespace {

// The message below names the integer types: only integer fields are refused for their type.
constexpr bool onlyIntegersRefused(const BankTable& table) {
  for (const BankField& field : table.fields)
    if (field.paperNeed == PaperNeed::Readable && field.read != ReadAs::Integer) return false;
  return true;
}
static_assert(onlyIntegersRefused(config::kTable) && onlyIntegersRefused(shiti::kTable));

// The table, once it has every field the exam's reads need (bank_schema.h).
const JetTable& requiredTable(const BankImage& image, const BankTable& schema) {
  const JetTable* table = image.findTable(schema.name);
  if (!table) throw OpenError(PaperError::Kind::MissingTable, missingTable(schema.name));
  for (const BankField& field : schema.fields) {
    if (field.paperNeed == PaperNeed::None) continue;
    const JetColumn* column = table->findColumn(field.name);
    const std::string where = "The table '" + table->name + "' ";
    if (!column)
      throw OpenError(PaperError::Kind::MissingField, where + "has no field '" + std::string(field.name) + "'.");
    if (field.paperNeed == PaperNeed::Readable && !readable(field.read, column->type))
      throw OpenError(PaperError::Kind::MissingField,
                      where + "has a field '" + column->name + "' that is not a whole number (Byte, Integer or Long Integer).");
  }
  return *table;
}

constexpr auto kSettingsNames = fieldNames(config::kFields);
constexpr auto kQuestionNames = fieldNames(shiti::kFields);

// A paper selects NULL in place of the fields only practice reads, which then read as "" and 0.
constexpr auto kPaperNames = [] {
  auto names = kQuestionNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (shiti::kFields[i].readBy == ReadBy::Practice) names[i] = {};
  return names;
}();

const std::string& sqlNameOf(const JetTable& table, shiti::Field field) {
  return table.findColumn(shiti::kFields[field].name)->sqlName;
}

bool step(sqlite3* db, sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  if (result != SQLITE_ROW && result != SQLITE_DONE) throw DamagedBank(sqlite3_errmsg(db));
  return result == SQLITE_ROW;
}

Question readQuestion(const SelectedFields& fields, sqlite3_stmt* row) {
  using namespace shiti;
  Question question;
  question.id = fields.integer(row, Id);
  question.type = fields.integer(row, Type);
  question.title = fields.text(row, Title);
  question.items = {fields.text(row, Item1), fields.text(row, Item2), fields.text(row, Item3), fields.text(row, Item4)};
  question.picture = fields.text(row, Picture);
  question.answer = fields.integer(row, Answer);
  question.explainId = fields.integer(row, ExplainId);
  question.chapter = fields.text(row, Chapter);
  return question;
}

void appendQuestions(sqlite3* db, const SelectedFields& fields, sqlite3_stmt* statement, std::vector<Question>& into) {
  while (step(db, statement)) into.push_back(readQuestion(fields, statement));
}

std::string idOrder(const JetTable& table) { return " ORDER BY " + sqlNameOf(table, shiti::Id) + ", rowid"; }

// Calls visit(fields, row) for each row of shiti whose chapter is not NULL, in ascending id, with
// the fields `names` selected; never when shiti has no field chapter.
template <typename Visit>
void forEachChapteredRow(const BankImage& image, std::span<const std::string_view> names, Visit visit) {
  const JetTable& table = requiredTable(image, shiti::kTable);
  const JetColumn* column = table.findColumn(shiti::kFields[shiti::Chapter].name);
  if (!column) return;
  const SelectedFields fields(table, names);
  const sqlite::Statement statement = sqlite::prepareStatement<DamagedBank>(
      image.db(), "SELECT " + fields.selectList() + " FROM " + table.sqlName + " WHERE " + column->sqlName +
                      " IS NOT NULL" + idOrder(table));
  while (step(image.db(), statement.get())) visit(fields, statement.get());
}

}  // namespace

Settings BankImage::settings() const {
  const JetTable& table = requiredTable(*this, config::kTable);
  const SelectedFields fields(table, kSettingsNames);
  const sqlite::Statement row = sqlite::prepareStatement<DamagedBank>(
      db(), "SELECT " + fields.selectList() + " FROM " + table.sqlName + " ORDER BY rowid LIMIT 1");
  Settings settings;
  if (!step(db(), row.get())) throw OpenError(PaperError::Kind::NoSettings, kNoSettingsRow);
  settings.ksmode = fields.text(row.get(), config::Ksmode);
  settings.explainDate = fields.dateTime(row.get(), config::ExplainDate);
  settings.caption = fields.text(row.get(), config::Title);
  settings.subject = subjectOf(settings.ksmode);
  return settings;
}

void BankImage::checkQuestionTable() const { requiredTable(*this, shiti::kTable); }

// SQLite allows no ORDER BY or LIMIT inside a compound select's members and leaves the order of
// a compound's rows open, so each block is a statement of its own and the blocks are appended in
// order. A block's rows are picked by rowid and key alone and fetched afterwards, so that the
// sort never carries the long text fields of the rows it drops.
std::vector<Question> BankImage::paper(const PaperPlan& plan, const PaperSeeds& seeds) const {
  const JetTable& table = requiredTable(*this, shiti::kTable);
  const SelectedFields fields(table, kPaperNames, "row.");
  const std::string& id = sqlNameOf(table, shiti::Id);
  const std::string& type = sqlNameOf(table, shiti::Type);
  const std::string argument = plan.key == RndKey::SeedMinusId ? "?2 - " + id : "-(" + id + " + ?2)";
  const sqlite::Statement statement = sqlite::prepareStatement<DamagedBank>(
      db(), "SELECT " + fields.selectList() + " FROM (SELECT rowid AS picked, Rnd(" + argument + ") AS rnd_key, " + id +
                " AS tie FROM " + table.sqlName + " WHERE " + type + " = ?1 ORDER BY rnd_key, tie LIMIT ?3)" +
                " CROSS JOIN " + table.sqlName + " AS row ON row.rowid = picked ORDER BY rnd_key, tie");
  std::vector<Question> questions;
  for (std::size_t i = 0; i < plan.blocks.size(); ++i) {
    sqlite3_reset(statement.get());
    sqlite3_bind_int64(statement.get(), 1, plan.blocks[i].type);
    sqlite3_bind_double(statement.get(), 2, blockSeed(seeds, i));
    sqlite3_bind_int64(statement.get(), 3, plan.blocks[i].size);
    appendQuestions(db(), fields, statement.get(), questions);
  }
  return questions;
}

std::vector<Question> BankImage::questionsOfTypes(std::span<const QuestionType> types) const {
  const JetTable& table = requiredTable(*this, shiti::kTable);
  const SelectedFields fields(table, kQuestionNames);
  std::string list;
  for (const QuestionType type : types) list += (list.empty() ? "" : ", ") + std::to_string(type);
  const sqlite::Statement statement = sqlite::prepareStatement<DamagedBank>(
      db(), "SELECT " + fields.selectList() + " FROM " + table.sqlName + " WHERE " +
                sqlNameOf(table, shiti::Type) + " IN (" + list + ")" + idOrder(table));
  std::vector<Question> questions;
  appendQuestions(db(), fields, statement.get(), questions);
  return questions;
}

QuestionsById BankImage::questionsWithIds(std::span<const std::int32_t> ids) const {
  const JetTable& table = requiredTable(*this, shiti::kTable);
  const SelectedFields fields(table, kQuestionNames);
  const sqlite::Statement statement = sqlite::prepareStatement<DamagedBank>(
      db(), "SELECT " + fields.selectList() + " FROM " + table.sqlName + " WHERE " + sqlNameOf(table, shiti::Id) +
                " = ?1 ORDER BY rowid LIMIT 1");
  QuestionsById found;
  for (const std::int32_t id : ids) {
    sqlite3_reset(statement.get());
    sqlite3_bind_int64(statement.get(), 1, id);
    if (step(db(), statement.get())) {
      found.questions.push_back(readQuestion(fields, statement.get()));
    } else {
      found.missing.push_back(id);
    }
  }
  return found;
}

// The chapter is compared as practice reads it (the value rules), not as SQLite compares the
// stored value, so a chapter column of any type selects what chapters() names.
std::vector<Question> BankImage::questionsOfChapter(std::string_view chapter) const {
  std::vector<Question> questions;
  if (chapter.empty()) return questions;
  forEachChapteredRow(*this, kQuestionNames, [&](const SelectedFields& fields, sqlite3_stmt* row) {
    if (fields.text(row, shiti::Chapter) == chapter) questions.push_back(readQuestion(fields, row));
  });
  return questions;
}

std::vector<std::string> BankImage::chapters() const {
  static constexpr std::array<std::string_view, 1> kChapterName{shiti::kFields[shiti::Chapter].name};
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  forEachChapteredRow(*this, kChapterName, [&](const SelectedFields& fields, sqlite3_stmt* row) {
    std::string name = fields.text(row, 0);
    if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
  });
  return names;
}

}  // namespace bank
