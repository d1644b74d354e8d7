#include "tools/bank_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <unordered_set>
#include <unordered_map>
#include <variant>

#include "bank/ascii.h"
#include "bank/bank_errors.h"
#include "bank/paper_query.h"
#include "bank/field_value.h"
#include "bank/image_rows.h"
#include "bank/question_bank.h"
#include "bank/sqlite_statement.h"
#include "tools/bank_reading.h"
#include "tools/picture_probe.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using bank::numberText;
using bank::mdb::JetType;
using Severity = Finding::Severity;

// How the exam reads a field, and so which column types it can read it from.
enum class ReadAs { Integer, Number, Text, DateTime };

bool readable(ReadAs how, JetType type) {
  switch (how) {
    case ReadAs::Integer:
      return bank::isJetIntegerType(type);
    case ReadAs::Number:
      return readable(ReadAs::Integer, type) || type == JetType::Float || type == JetType::Double ||
             type == JetType::Money || type == JetType::Numeric;
    case ReadAs::Text:
      return type != JetType::Ole && type != JetType::Binary;
    case ReadAs::DateTime:
      return type == JetType::DateTime || type == JetType::Text || type == JetType::Memo ||
             readable(ReadAs::Number, type);
  }
  return false;
}

const char* readAsText(ReadAs how) {
  switch (how) {
    case ReadAs::Integer: return "an integer (Byte, Integer or Long Integer)";
    case ReadAs::Number: return "a number";
    case ReadAs::Text: return "text";
    case ReadAs::DateTime: return "a date-time";
  }
  return "";
}

struct FieldRead {
  const char* name;
  ReadAs how;
};

constexpr std::array<FieldRead, 3> kConfigFields{{
    {"ksmode", ReadAs::Text}, {"explaindate", ReadAs::DateTime}, {"title", ReadAs::Text}}};

enum ShitiField { Id, Type, Title, Item1, Item2, Item3, Item4, Picture, Answer, ExplainId, kShitiFields };
constexpr std::array<FieldRead, kShitiFields> kShitiReads{{
    {"id", ReadAs::Number}, {"type", ReadAs::Integer}, {"title", ReadAs::Text}, {"item1", ReadAs::Text},
    {"item2", ReadAs::Text}, {"item3", ReadAs::Text}, {"item4", ReadAs::Text}, {"picture", ReadAs::Text},
    {"answer", ReadAs::Integer}, {"explainid", ReadAs::Integer}}};

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

class Checker {
 public:
  Checker(const bank::BankImage& image, std::string bankFolder) : image_(image), folder_(std::move(bankFolder)) {}

  std::vector<Finding> run() {
    checkConfig();
    checkShiti();
    checkPictureFolder();
    return std::move(findings_);
  }

 private:
  void add(Severity severity, std::string table, std::string field, std::string message, std::size_t row = 0,
           std::string id = "") {
    findings_.push_back({severity, std::move(table), std::move(id), row, std::move(field), std::move(message)});
  }

  // The columns of `fields` in `table`, each one that the exam cannot read reported; nullptr where
  // a column is missing or unreadable.
  template <std::size_t N>
  std::array<const bank::JetColumn*, N> columnsOf(const bank::JetTable& table, const std::array<FieldRead, N>& fields) {
    std::array<const bank::JetColumn*, N> columns{};
    for (std::size_t i = 0; i < N; ++i) {
      const bank::JetColumn* column = table.findColumn(fields[i].name);
      if (!column) {
        add(Severity::Error, table.name, fields[i].name, "the table has no field " + std::string(fields[i].name));
      } else if (!readable(fields[i].how, column->type)) {
        add(Severity::Error, table.name, fields[i].name,
            "a " + jetTypeName(column->type) + " field, but the exam reads it as " + readAsText(fields[i].how));
      } else {
        columns[i] = column;
      }
    }
    return columns;
  }

  template <std::size_t N>
  bank::Statement select(const bank::JetTable& table, const std::array<const bank::JetColumn*, N>& columns) {
    std::string list;
    for (const bank::JetColumn* column : columns) list += (list.empty() ? "" : ", ") + (column ? column->sqlName : "NULL");
    return bank::prepareStatement<bank::QueryError>(image_.db(),
                                                  "SELECT " + list + " FROM " + table.sqlName + " ORDER BY rowid");
  }

  void checkConfig() {
    const bank::JetTable* table = image_.findTable("config");
    if (!table) {
      add(Severity::Error, "config", "", "the bank has no table config: the exam draws no paper");
      return;
    }
    const auto columns = columnsOf(*table, kConfigFields);
    const bank::Statement rows = select(*table, columns);
    std::size_t count = 0;
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
      if (++count > 1) continue;
      if (columns[0]) checkKsmode(text(rows.get(), 0));
      if (columns[1]) explainDateProblem_ = explainDateProblem(bank::columnValue(rows.get(), 1));
      if (columns[2] && text(rows.get(), 2).empty())
        add(Severity::Warning, "config", "title", "the title is empty: the exam's window has no caption", 1);
    }
    if (count == 0) add(Severity::Error, "config", "", "the table has no row: the exam reads empty settings and draws no paper");
    if (count > 1)
      add(Severity::Warning, "config", "", "the table has " + std::to_string(count) + " rows; the exam reads only the first");
  }

  // As the exam reads the date: a text that is no date, like an empty field, reads as day 0.
  static std::string explainDateProblem(const bank::mdb::Value& value) {
    if (bank::valueAsDateTime(value) != 0) return "";
    if (const auto* text = std::get_if<std::string>(&value); text != nullptr && !text->empty())
      return inQuotes(*text) + " does not read as a date";
    return "is empty";
  }

  void checkKsmode(const std::string& ksmode) {
    subject_ = bank::subjectOf(ksmode);
    if (subject_) return;
    std::string folded = bank::asciiLower(ksmode);
    std::erase(folded, ' ');
    const std::string hint = folded == "km1" || folded == "km4"
                                 ? ", which differs from " + inQuotes(folded) + " in letter case or blanks"
                                 : "";
    add(Severity::Error, "config", "ksmode",
        "ksmode is " + inQuotes(ksmode) + hint + "; only exactly \"km1\" or \"km4\" draws a paper", 1);
  }

  static std::string text(sqlite3_stmt* rows, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(rows, i));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(rows, i))) : std::string();
  }

  // As the exam reads an integer field: NULL and values outside 32 bits read as 0.
  static std::int64_t integer(sqlite3_stmt* rows, int i) { return bank::valueAsInteger(bank::columnValue(rows, i)); }

  void checkShiti() {
    const bank::JetTable* table = image_.findTable("shiti");
    if (!table) {
      add(Severity::Error, "shiti", "", "the bank has no table shiti: the exam draws no paper");
      return;
    }
    columns_ = columnsOf(*table, kShitiReads);
    const bank::Statement rows = select(*table, columns_);
    std::unordered_map<double, std::size_t> rowOfId;
    std::array<std::size_t, 3> ofType{};
    std::size_t explained = 0;
    std::size_t row = 0;
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
      ++row;
      sqlite3_stmt* r = rows.get();
      std::string id;
      if (columns_[Id]) {
        if (sqlite3_column_type(r, Id) == SQLITE_NULL) {
          add(Severity::Error, "shiti", "id", "the id is empty (NULL): the question's place in a paper is undefined", row);
        } else {
          const double value = sqlite3_column_double(r, Id);
          id = numberText(value);
          if (value <= 0)
            add(Severity::Error, "shiti", "id", "the id is " + id + "; an id of 0 or less changes how the paper is drawn",
                row, id);
          const auto [at, fresh] = rowOfId.emplace(value, row);
          if (!fresh)
            add(Severity::Error, "shiti", "id",
                "row " + std::to_string(row) + " has the same id as row " + std::to_string(at->second), row, id);
        }
      }
      // The paper query picks questions by the stored type itself, so an empty one matches no block.
      const bool typeEmpty = columns_[Type] && sqlite3_column_type(r, Type) == SQLITE_NULL;
      const std::int64_t type = columns_[Type] && !typeEmpty ? sqlite3_column_int64(r, Type) : -1;
      if (type >= 0 && type <= 2) ++ofType[static_cast<std::size_t>(type)];
      if (typeEmpty) {
        add(Severity::Warning, "shiti", "type", "the type is empty (NULL): the question never enters a paper", row, id);
      } else if (columns_[Type]) {
        checkType(type, row, id);
      }
      if (columns_[Title] && text(r, Title).empty()) add(Severity::Error, "shiti", "title", "the title is empty", row, id);
      checkItems(r, type, row, id);
      if (columns_[Answer] && type >= 0 && type <= 2) checkAnswer(integer(r, Answer), type, row, id);
      if (columns_[Picture]) checkPicture(text(r, Picture), row, id);
      if (columns_[ExplainId] && integer(r, ExplainId) != 0) {
        ++explained;
        if (!explainDateProblem_.empty())
          add(Severity::Warning, "shiti", "explainid",
              "the question names explanation page " + std::to_string(integer(r, ExplainId)) +
                  ", but config's explaindate " + explainDateProblem_ +
                  ", so the date that offers the link is day 0 (1899-12-30)",
              row, id);
      }
    }
    if (explainDateProblem_.empty() && explained == 0 && columns_[ExplainId])
      add(Severity::Warning, "config", "explaindate", "explaindate is set, but no question names an explanation page (explainid)", 1);
    if (columns_[Type]) checkCounts(ofType);
  }

  void checkType(std::int64_t type, std::size_t row, const std::string& id) {
    if (type < 0 || type > 2) {
      add(Severity::Warning, "shiti", "type",
          "type " + std::to_string(type) + " is not 0, 1 or 2: the question never enters a paper", row, id);
    } else if (type == bank::MultipleChoice && subject_ == bank::Subject::Km1) {
      add(Severity::Warning, "shiti", "type", "a multiple-choice question never enters a km1 paper", row, id);
    }
  }

  void checkItems(sqlite3_stmt* r, std::int64_t type, std::size_t row, const std::string& id) {
    if (type < 0 || type > 2) return;
    const int shown = bank::shownOptionCount(type);
    for (int k = 0; k < shown; ++k) {
      if (!columns_[Item1 + k] || !text(r, Item1 + k).empty()) continue;
      const std::string field = "item" + std::to_string(k + 1);
      add(Severity::Error, "shiti", field,
          field + " is empty, and a " + bank::questionTypeName(type) + " question shows it", row, id);
    }
  }

  void checkAnswer(std::int64_t answer, std::int64_t type, std::size_t row, const std::string& id) {
    const std::string shown = "the answer " + std::to_string(answer);
    if (type == bank::Judgement && answer != 1 && answer != 2) {
      add(Severity::Error, "shiti", "answer", shown + " does not fit a judgement: 1 (true) or 2 (false)", row, id);
    } else if (type == bank::SingleChoice && (answer < 1 || answer > 4)) {
      add(Severity::Error, "shiti", "answer", shown + " does not fit a single choice: 1 to 4 for A to D", row, id);
    } else if (type == bank::MultipleChoice) {
      const std::string digits = std::to_string(answer);
      const bool fits = digits.size() >= 2 && digits.size() <= 4 &&
                        std::ranges::all_of(digits, [](char c) { return c >= '1' && c <= '4'; }) &&
                        std::ranges::adjacent_find(digits, std::greater_equal<>()) == digits.end();
      if (!fits)
        add(Severity::Error, "shiti", "answer",
            shown + " does not fit a multiple choice: two to four distinct digits 1 to 4 in ascending order (A and C is 13)"
            + (answer > 0 ? ", so no candidate's answer can ever equal it" : ""),
            row, id);
    }
  }

  void checkPicture(const std::string& picture, std::size_t row, const std::string& id) {
    if (picture.empty()) return;
    const std::string path = bank::picturePath(folder_, picture);
    if (path.empty()) {
      add(Severity::Error, "shiti", "picture",
          "the picture " + inQuotes(picture) + " is an absolute path or leaves the picture folder", row, id);
      return;
    }
    named_.insert(fs::path(path).lexically_normal().string());
    const std::string problem = pictureProblem(path);
    if (!problem.empty())
      add(Severity::Error, "shiti", "picture", "picture/" + std::string(fs::path(path).lexically_relative(pictureDir()).string()) + ": " + problem, row, id);
  }

  fs::path pictureDir() const { return fs::path(bank::pictureFolder(folder_)).lexically_normal(); }

  void checkCounts(const std::array<std::size_t, 3>& ofType) {
    if (!subject_) return;
    const std::vector<bank::PaperBlock> blocks = bank::paperBlocks(*subject_);
    std::int64_t drawn = 0;
    for (const bank::PaperBlock& block : blocks)
      drawn += std::min<std::int64_t>(static_cast<std::int64_t>(ofType[static_cast<std::size_t>(block.type)]), block.size);
    const std::string subject = *subject_ == bank::Subject::Km1 ? "km1" : "km4";
    for (const bank::PaperBlock& block : blocks) {
      const std::size_t have = ofType[static_cast<std::size_t>(block.type)];
      if (have >= static_cast<std::size_t>(block.size)) continue;
      add(Severity::Error, "shiti", "type",
          "a " + subject + " paper draws " + std::to_string(block.size) + " " +
              bank::questionTypeName(block.type) + " questions (type " + std::to_string(block.type) +
              "), the bank holds " + std::to_string(have) +
              ": every paper has " + std::to_string(drawn) + " questions instead of " +
              std::to_string(bank::fullPaperSize(*subject_)));
    }
  }

  void checkPictureFolder() {
    std::error_code ec;
    const fs::path folder = pictureDir();
    if (!fs::is_directory(folder, ec)) return;
    std::vector<std::string> unnamed;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string path = it->path().lexically_normal().string();
      if (!named_.contains(path)) unnamed.push_back(it->path().lexically_relative(folder).string());
    }
    std::ranges::sort(unnamed);
    for (const std::string& name : unnamed)
      add(Severity::Warning, "", "", "picture/" + name + ": no question names this picture");
  }

  const bank::BankImage& image_;
  std::string folder_;
  std::optional<bank::Subject> subject_;
  // How config's explaindate fails to give the exam a date; "" when it gives one.
  std::string explainDateProblem_ = "is empty";
  std::array<const bank::JetColumn*, kShitiFields> columns_{};
  std::unordered_set<std::string> named_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> checkImage(const bank::BankImage& image, const std::string& bankFolder) {
  return Checker(image, bankFolder).run();
}

std::vector<Finding> checkBank(const std::string& bankFolder) {
  try {
    return checkImage(*importBankFile(bank::bankPath(bankFolder)), bankFolder);
  } catch (const std::exception& e) {
    return {{Severity::Error, "", "", 0, "", e.what()}};
  }
}

std::string findingLine(const Finding& f) {
  std::string line = f.severity == Severity::Error ? "error: " : "warning: ";
  std::string place = f.table;
  if (!f.id.empty()) {
    place += ", id " + f.id;
  } else if (f.row > 0 && f.table == "shiti") {
    place += ", row " + std::to_string(f.row);
  }
  if (!f.field.empty()) place += ", " + f.field;
  if (!place.empty()) line += place + ": ";
  return line + f.message;
}

}  // namespace tools
