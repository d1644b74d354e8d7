#pragma once
// One imported bank: a read-only in-memory SQLite database deserialised from the helper's
// answer, with Jet's Rnd registered, the Jet names and column types of its tables, and the typed
// reads the exam makes of it. Every read takes a field's value through the one set of value
// rules (field_value.h): a NULL integer is 0, a NULL text "", and so is a field the bank lacks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bank/jet_types.h"
#include "bank/paper.h"
#include "sqlite/handles.h"

namespace bank {

struct JetColumn {
  std::string name;
  JetType type;
  std::string sqlName;
};

struct JetTable {
  std::string name;
  std::string sqlName;
  std::vector<JetColumn> columns;

  const JetColumn* findColumn(std::string_view jetName) const;
};

// Questions asked for by id, in the order asked, and the ids the bank does not hold.
struct QuestionsById {
  std::vector<Question> questions;
  std::vector<std::int32_t> missing;
};

class BankImage {
 public:
  // Takes the helper's whole answer (the framed image). Throws OpenError when it is malformed.
  explicit BankImage(std::vector<unsigned char> frame);
  ~BankImage();
  BankImage(const BankImage&) = delete;
  BankImage& operator=(const BankImage&) = delete;

  // For the bank keepers' tools, which read any table.
  sqlite3* db() const { return db_.get(); }
  const JetTable* findTable(std::string_view jetName) const;
  const std::vector<JetTable>& tables() const { return tables_; }  // in the file's order

  // The reads below throw OpenError: MissingTable or MissingField when config lacks ksmode, or
  // shiti one of id, title, type and answer (the last two as whole numbers: Byte, Integer or
  // Long Integer); Damaged when SQLite fails on the data.

  // The first row of config; a config without rows is an OpenError of kind NoSettings.
  Settings settings() const;
  // Checks shiti as every question read does, for a caller that has to know before it reads.
  void checkQuestionTable() const;
  // The paper's blocks in order, each up to its size of questions of its type in ascending
  // Rnd key (ties by id), block i keyed by seed i.
  std::vector<Question> paper(const PaperPlan& plan, const PaperSeeds& seeds) const;
  // Every question of the types, in ascending id.
  std::vector<Question> questionsOfTypes(std::span<const QuestionType> types) const;
  // The first question of each id, in the order of `ids`.
  QuestionsById questionsWithIds(std::span<const std::int32_t> ids) const;
  // The questions whose chapter (shiti's optional field `chapter`, read as text) is `chapter`, in
  // ascending id; none for "" and when the bank has no such field.
  std::vector<Question> questionsOfChapter(std::string_view chapter) const;
  // The chapters' names in the order of their first question's id; "" is no chapter and left out.
  std::vector<std::string> chapters() const;

 private:
  void configure();
  void checkObjects() const;
  void loadTables();

  std::vector<unsigned char> frame_;  // SQLite reads the image in place, so it outlives db_
  sqlite::Database db_;
  std::vector<JetTable> tables_;
};

}  // namespace bank
