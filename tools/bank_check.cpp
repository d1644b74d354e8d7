/*
 * Checks a bank image the way the exam reads it, and gathers each problem as a Finding. A Checker
 * runs three passes in a fixed order. Config comes first, because its ksmode sets subject_ and its
 * explaindate sets explainDateProblem_, and the question checks consult both. Then come shiti's
 * rows: their pictures are judged in one batch beforehand, and their counts of types, chapters and
 * explanation pages feed checks that run after the last row. Last comes the picture folder, which
 * is compared against the named_ map filled while shiti was checked.
 */
#include "tools/bank_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

#include "bank/ascii.h"
#include "bank/bank_problems.h"
#include "bank/bank_schema.h"
#include "bank/field_value.h"
#include "bank/picture_file.h"
#include "bank/question_bank.h"
#include "bank/subject_rules.h"
#include "bank/table_rows.h"
#include "tools/bank_reading.h"
#include "tools/picture_judge.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using bank::numberText;
using Severity = Finding::Severity;
using Row = std::span<const bank::Value>;
using bank::shiti::Id, bank::shiti::Type, bank::shiti::Title, bank::shiti::Picture, bank::shiti::Answer,
    bank::shiti::ExplainId, bank::shiti::Chapter;
// A table's columns in the order of the schema's fields.
using Columns = std::vector<const bank::JetColumn*>;

// Wraps bank text in double quotes, so that an empty value or one with blanks at its ends stays
// visible in a message.
std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// Holds the state of one check. image_ is a reference, so the image must outlive the Checker;
// checkImage meets this by using a temporary.
class Checker {
 public:
  Checker(const bank::BankImage& image, std::string bankFolder) : image_(image), folder_(std::move(bankFolder)) {}

  // The order matters: checkShiti reads subject_ and explainDateProblem_ as checkConfig left them,
  // and checkPictureFolder reads the named_ map that checkShiti filled. findings_ is moved out, so
  // the result is handed over without a copy.
  std::vector<Finding> run() {
    checkConfig();
    checkShiti();
    checkPictureFolder();
    return std::move(findings_);
  }

 private:
  // A row of 0 and an empty id mark a finding that is not about one question. The arguments are
  // reordered into Finding's field order: severity, table, id, row, field, message.
  void add(Severity severity, std::string table, std::string field, std::string message, std::size_t row = 0,
           std::string id = "") {
    findings_.push_back({severity, std::move(table), std::move(id), row, std::move(field), std::move(message)});
  }

  // The columns of the schema's fields in `table`, each one that cannot be read reported (only
  // practice's as a warning), and each missing one that the exam reads; nullptr where a column is
  // missing or unreadable.
  Columns columnsOf(const bank::JetTable& table, const bank::BankTable& schema) {
    // There is one slot per schema field, and each stays nullptr unless a readable column is
    // found. Callers index by the field enum and test the slot before reading it.
    Columns columns(schema.fields.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const bank::BankField& field = schema.fields[i];
      const std::string name(field.name);
      const bank::JetColumn* column = table.findColumn(field.name);
      if (!column) {
        // A missing column that only practice reads is not reported at all.
        if (field.readBy == bank::ReadBy::Exam) add(Severity::Error, table.name, name, "the table has no field " + name);
      } else if (!bank::readable(field.read, column->type)) {
        const bool exam = field.readBy == bank::ReadBy::Exam;
        // A readable check that fails is an error when the exam reads the field and a warning when
        // only practice does. The message names the stored Jet type and how it is read.
        add(exam ? Severity::Error : Severity::Warning, table.name, name,
            "a " + bank::jetTypeName(column->type) + " field, but " + (exam ? "the exam" : "practice") +
                " reads it as " + std::string(bank::readAsText(field.read)));
      } else {
        columns[i] = column;
      }
    }
    return columns;
  }

  void checkConfig() {
    const bank::JetTable* table = image_.findTable(bank::config::kTable.name);
    if (!table) {
      add(Severity::Error, "config", "", bank::missingTable("config"));
      return;
    }
    namespace config = bank::config;
    const Columns columns = columnsOf(*table, config::kTable);
    // Every row is counted, but only the first is checked, as the exam reads only the first.
    std::size_t count = 0;
    bank::forEachRow(image_, *table, columns, [&](Row row) {
      if (++count > 1) return;
      if (columns[config::Ksmode]) checkKsmode(text(row, columns, config::Ksmode));
      // explainDateProblem_ keeps its initial "is empty" when the column is missing or the table
      // has no row.
      if (columns[config::ExplainDate]) explainDateProblem_ = explainDateProblem(row[config::ExplainDate]);
      if (columns[config::Title] && text(row, columns, config::Title).empty())
        add(Severity::Warning, "config", "title", "the title is empty: the exam's window has no caption", 1);
    });
    if (count == 0) add(Severity::Error, "config", "", bank::kNoSettingsRow);
    if (count > 1)
      add(Severity::Warning, "config", "", "the table has " + std::to_string(count) + " rows; the exam reads only the first");
  }

  // As the exam reads the date: a text that is no date, like an empty field, reads as day 0.
  static std::string explainDateProblem(const bank::Value& value) {
    // Any value that converts to day 0 counts as no date, including a date that names day 0
    // exactly. A non-empty text gives a "does not read as a date" message; NULL, an empty text or
    // a zero number gives "is empty".
    if (bank::valueAsDateTime(value) != 0) return "";
    if (const auto* text = std::get_if<std::string>(&value); text != nullptr && !text->empty())
      return inQuotes(*text) + " does not read as a date";
    return "is empty";
  }

  void checkKsmode(const std::string& ksmode) {
    // An unknown ksmode leaves subject_ empty. That turns off the subject-dependent type check and
    // the whole of checkCounts.
    subject_ = bank::subjectOf(ksmode);
    if (subject_) return;
    // The hint names the form that subjectOf would accept once the text is lowercased and stripped
    // of spaces. The error still stands, because the stored text itself was rejected.
    std::string folded = bank::asciiLower(ksmode);
    std::erase(folded, ' ');
    const std::string hint =
        bank::subjectOf(folded) ? " (it differs from " + inQuotes(folded) + " in letter case or blanks)" : "";
    add(Severity::Error, "config", "ksmode", bank::unknownKsmode(ksmode) + hint, 1);
  }

  // A field as the exam reads text; only for a column the check reads.
  static std::string text(Row row, const Columns& columns, std::size_t field) {
    // Precondition: columns[field] is not null. Every caller tests that slot first.
    return bank::valueAsText(row[field], columns[field]->type);
  }

  void checkShiti() {
    const bank::JetTable* table = image_.findTable(bank::shiti::kTable.name);
    if (!table) {
      add(Severity::Error, "shiti", "", bank::missingTable("shiti"));
      return;
    }
    // Kept as a member, because checkQuestion and the helpers it calls index into it.
    columns_ = columnsOf(*table, bank::shiti::kTable);
    // Without a picture column nothing is judged and named_ stays empty, so checkPictureFolder
    // later warns about every file in the folder.
    if (columns_[Picture]) judgePicturesOf(*table);
    std::size_t row = 0;
    // row is incremented before the call, so rows are 1-based, as Finding requires.
    bank::forEachRow(image_, *table, columns_, [&](Row values) { checkQuestion(values, ++row); });
    // This warns only when config gives a usable date but no question has a nonzero explainid. A
    // broken date is reported per question instead.
    if (explainDateProblem_.empty() && explained_ == 0 && columns_[ExplainId])
      add(Severity::Warning, "config", "explaindate", "explaindate is set, but no question names an explanation page (explainid)", 1);
    if (columns_[Type]) checkCounts();
    // The total row count is passed so that the chapter warning can say "N of M".
    checkChapters(row);
  }

  void checkQuestion(Row r, std::size_t row) {
    // Without an id column the id stays "", and findingLine then names the row instead.
    const std::string id = columns_[Id] ? checkId(r[Id], row) : "";
    // The paper query picks questions by the stored type itself, so an empty one matches no block.
    const bool typeEmpty = columns_[Type] && std::holds_alternative<std::monostate>(r[Type]);
    // -1 stands for "no usable type", whether the column is missing or the value is NULL. The
    // range tests below then skip the type-dependent checks.
    const std::int64_t type = columns_[Type] && !typeEmpty ? bank::valueAsInteger(r[Type]) : -1;
    // Only types 0 to 2 are counted; checkCounts compares these counts with the paper blocks.
    if (type >= 0 && type <= 2) ++ofType_[static_cast<std::size_t>(type)];
    if (typeEmpty) {
      add(Severity::Warning, "shiti", "type", "the type is empty (NULL): the question never enters a paper", row, id);
    } else if (columns_[Type]) {
      checkType(type, row, id);
    }
    if (columns_[Title] && text(r, columns_, Title).empty()) add(Severity::Error, "shiti", "title", "the title is empty", row, id);
    checkItems(r, type, row, id);
    // The answer is checked only for a known type, since its rules depend on the type.
    if (columns_[Answer] && type >= 0 && type <= 2) checkAnswer(bank::valueAsInteger(r[Answer]), type, row, id);
    if (columns_[Picture]) checkPicture(text(r, columns_, Picture), row, id);
    if (columns_[Chapter]) countChapter(text(r, columns_, Chapter).empty(), row, id);
    const std::int32_t explainId = bank::valueAsInteger(r[ExplainId]);
    // An explainid of 0 means that the question names no explanation page.
    if (columns_[ExplainId] && explainId != 0) {
      ++explained_;
      if (!explainDateProblem_.empty())
        add(Severity::Warning, "shiti", "explainid",
            "the question names explanation page " + std::to_string(explainId) + ", but config's explaindate " +
                explainDateProblem_ + ", so the date that offers the link is day 0 (1899-12-30)",
            row, id);
    }
  }

  // The id as the paper query orders by it, and so as check names the question; "" when empty.
  std::string checkId(const bank::Value& value, std::size_t row) {
    // No number means NULL. The question is then reported by row alone, and its id is left out of
    // the duplicate map.
    const std::optional<double> number = bank::valueAsNumber(value);
    if (!number) {
      add(Severity::Error, "shiti", "id", "the id is empty (NULL): the question's place in a paper is undefined", row);
      return "";
    }
    // Findings carry the id in numberText form, so that messages match the way the id is shown
    // elsewhere.
    const std::string id = numberText(*number);
    if (*number <= 0)
      add(Severity::Error, "shiti", "id", "the id is " + id + "; an id of 0 or less changes how the paper is drawn", row, id);
    // Duplicates are found by numeric value, and the first row is kept. For example, if rows 3 and
    // 9 both hold id 17, row 9 gets "row 9 has the same id as row 3".
    const auto [at, fresh] = rowOfId_.emplace(*number, row);
    if (!fresh)
      add(Severity::Error, "shiti", "id",
          "row " + std::to_string(row) + " has the same id as row " + std::to_string(at->second), row, id);
    return id;
  }

  void checkType(std::int64_t type, std::size_t row, const std::string& id) {
    if (type < 0 || type > 2) {
      add(Severity::Warning, "shiti", "type",
          "type " + std::to_string(type) + " is not 0, 1 or 2: the question never enters a paper", row, id);
    } else if (subject_ && !bank::subjectRules(subject_).draws(type)) {
      add(Severity::Warning, "shiti", "type",
          "a " + std::string(bank::questionTypeName(type)) + " question never enters a " +
              std::string(bank::subjectRules(subject_).ksmode) + " paper",
          row, id);
    }
  }

  void checkItems(Row r, std::int64_t type, std::size_t row, const std::string& id) {
    if (type < 0 || type > 2) return;
    // Only the options the type shows must be filled; items beyond shownOptionCount may stay
    // empty.
    const int shown = bank::shownOptionCount(type);
    for (int k = 0; k < shown; ++k) {
      const bank::shiti::Field item = bank::shiti::kItems[static_cast<std::size_t>(k)];
      if (!columns_[item] || !text(r, columns_, item).empty()) continue;
      const std::string field(bank::shiti::kFields[item].name);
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
      // Strictly ascending digits 1 to 4 are checked through adjacent_find with greater_equal,
      // which finds the first pair that is not increasing. For example, 13 fits; 31 and 133 fail
      // on order, 1 fails on length, and 125 fails on the digit 5. A negative answer fails on its
      // minus sign.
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

  // Every picture the questions name, judged before the questions are checked, all at once.
  void judgePicturesOf(const bank::JetTable& table) {
    // Distinct paths are collected, deduplicated by their normalized form. Names that give an
    // empty path, such as an empty picture or one outside the folder, are skipped here and
    // reported by checkPicture.
    std::vector<std::string> paths;
    bank::forEachRow(image_, table, columns_, [&](Row r) {
      const std::string path = bank::picturePath(folder_, text(r, columns_, Picture));
      if (!path.empty() && named_.try_emplace(normalPath(path)).second) paths.push_back(path);
    });
    // The loop relies on judgePictures returning one problem per path, in the same order.
    const std::vector<std::string> problems = judgePictures(paths);
    for (std::size_t i = 0; i < paths.size(); ++i) named_[normalPath(paths[i])] = problems[i];
  }

  // This is purely lexical: "picture/./a.png" and "picture/a.png" share a key without touching the
  // disk.
  static std::string normalPath(const std::string& path) { return fs::path(path).lexically_normal().string(); }

  void checkPicture(const std::string& picture, std::size_t row, const std::string& id) {
    if (picture.empty()) return;
    // An empty result means that the name leads outside the picture folder.
    const std::string path = bank::picturePath(folder_, picture);
    if (path.empty()) {
      add(Severity::Error, "shiti", "picture", bank::pictureOutsideFolder(picture), row, id);
      return;
    }
    // Judged already, unless the folder changed since.
    const auto [judged, fresh] = named_.try_emplace(normalPath(path));
    // A path missing from the batch is judged on its own, and the result is stored so that it is
    // judged only once.
    if (fresh) judged->second = judgePictures({path}).front();
    const std::string& problem = judged->second;
    if (!problem.empty())
      add(Severity::Error, "shiti", "picture", "picture/" + std::string(fs::path(path).lexically_relative(pictureDir()).string()) + ": " + problem, row, id);
  }

  fs::path pictureDir() const { return fs::path(bank::pictureFolder(folder_)).lexically_normal(); }

  void countChapter(bool none, std::size_t row, const std::string& id) {
    if (!none) {
      ++chaptered_;
    } else if (unchaptered_++ == 0) {
      firstUnchaptered_ = {row, id};
    }
  }

  // A bank whose questions all lack a chapter just has none; one with some is practised by
  // chapter, and a question without one is in no chapter.
  void checkChapters(std::size_t rows) {
    // No warning is given when every question has a chapter or none does.
    if (chaptered_ == 0 || unchaptered_ == 0) return;
    const auto& [row, id] = firstUnchaptered_;
    add(Severity::Warning, "shiti", "chapter",
        std::to_string(unchaptered_) + " of " + std::to_string(rows) +
            " questions have no chapter, the others have one: practice by chapter never offers those (this is the first)",
        row, id);
  }

  void checkCounts() {
    if (!subject_) return;
    const bank::SubjectRules& rules = bank::subjectRules(subject_);
    const auto have = [&](const bank::PaperBlock& block) { return ofType_[static_cast<std::size_t>(block.type)]; };
    std::size_t drawn = 0;
    // drawn adds, for each block, what the bank can actually supply. For example, with blocks of
    // 10 and 30 and a bank holding 10 and 20 questions of those types, drawn is 30, and only the
    // second block is reported.
    for (const bank::PaperBlock& block : rules.blocks) drawn += std::min(have(block), static_cast<std::size_t>(block.size));
    for (const bank::PaperBlock& block : rules.blocks) {
      if (have(block) >= static_cast<std::size_t>(block.size)) continue;
      add(Severity::Error, "shiti", "type",
          "a " + std::string(rules.ksmode) + " paper draws " + std::to_string(block.size) + " " +
              bank::questionTypeName(block.type) + " questions (type " + std::to_string(block.type) +
              "), the bank holds " + std::to_string(have(block)) + ": every paper has " + std::to_string(drawn) +
              " questions instead of " + std::to_string(rules.questionCount));
    }
  }

  void checkPictureFolder() {
    std::error_code ec;
    const fs::path folder = pictureDir();
    // A missing or unreadable folder gives no warnings; filesystem errors are kept in ec rather
    // than thrown.
    if (!fs::is_directory(folder, ec)) return;
    std::vector<std::string> unnamed;
    // The walk stops at the first error and keeps what it has listed so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string path = it->path().lexically_normal().string();
      // A file counts as named when its normalized path equals a key of named_, the form that
      // judgePicturesOf and checkPicture store.
      if (!named_.contains(path)) unnamed.push_back(it->path().lexically_relative(folder).string());
    }
    // Sorting makes the warnings independent of the order in which the directory is walked.
    std::ranges::sort(unnamed);
    for (const std::string& name : unnamed)
      add(Severity::Warning, "", "", "picture/" + name + ": no question names this picture");
  }

  const bank::BankImage& image_;
  std::string folder_;
  std::optional<bank::Subject> subject_;
  // How config's explaindate fails to give the exam a date; "" when it gives one.
  std::string explainDateProblem_ = "is empty";
  Columns columns_;  // shiti's
  // Maps each id value to the first row that holds it.
  std::unordered_map<double, std::size_t> rowOfId_;
  std::array<std::size_t, 3> ofType_{};  // questions of the types 0 to 2
  std::size_t explained_ = 0;            // questions that name an explanation page
  std::size_t chaptered_ = 0;            // questions with a chapter
  std::size_t unchaptered_ = 0;          // and without one
  std::pair<std::size_t, std::string> firstUnchaptered_;  // the first of those: its row and id
  // Each picture a question names, judged once, and why it does not show ("" when it does).
  std::unordered_map<std::string, std::string> named_;
  std::vector<Finding> findings_;
};

}  // namespace

// A temporary Checker serves exactly one run.
std::vector<Finding> checkImage(const bank::BankImage& image, const std::string& bankFolder) {
  return Checker(image, bankFolder).run();
}

// Any exception from reading or importing becomes a single error with no table, row or field.
std::vector<Finding> checkBank(const std::string& bankFolder) {
  try {
    return checkImage(*importBankFile(bank::bankPath(bankFolder)), bankFolder);
  } catch (const std::exception& e) {
    return {{Severity::Error, "", "", 0, "", e.what()}};
  }
}

// For example, an error for id 17's answer prints "error: shiti, id 17, answer: ...". A shiti
// finding without an id shows ", row N"; a config row is never shown. A picture-folder warning has
// no place, so it prints "warning: picture/x.png: ...".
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
