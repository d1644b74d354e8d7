// explanation-pages TEMPLATE SHITI_CSV EXPLANATIONS_CSV OUT_DIR: one page OUT_DIR/<explainid>.html
// for every question of a bank's shiti source that names an explanation page, from its text in
// the explanations source (fields explainid and text). Every named page needs a text, and every
// text a question, so that a slip in either file stops the build instead of leaving a page out.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <variant>

#include "tools/explanation_page.h"
#include "tools/source_table.h"

namespace {

namespace fs = std::filesystem;

// Typed access to one row of a source table by field name. It keeps a reference to the table, so
// it must not outlive it. A NULL field reads as 0 or as empty text, and a value of any other wrong
// type throws SourceError naming the field's place.
class Fields {
 public:
  Fields(const tools::SourceTable& source, std::size_t row) : source_(source), row_(row) {}

  std::int64_t integer(const std::string& name) const {
    const bank::Value& v = value(name);
    if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (std::holds_alternative<std::monostate>(v)) return 0;
    throw tools::SourceError(place(name) + ": not a whole number");
  }

  std::string text(const std::string& name) const {
    const bank::Value& v = value(name);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (std::holds_alternative<std::monostate>(v)) return "";
    throw tools::SourceError(place(name) + ": not a text");
  }

  std::string place(const std::string& name) const {
    return tools::sourcePlace(source_.file, source_.lines[row_], name);
  }

 private:
  const bank::Value& value(const std::string& name) const {
    const auto& columns = source_.table.columns;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].name == name) return source_.table.rows[row_][i];
    }
    throw tools::SourceError(tools::sourcePlace(source_.file, 1, "") + ": no field " + name);
  }

  const tools::SourceTable& source_;
  std::size_t row_;
};

struct Explanation {
  std::string text;
  std::string place;
  // Set when a question names this page, so that both a second question naming it and a text that
  // no question names can be caught.
  bool used = false;
};

// Maps each explainid to its text. A NULL explainid reads as 0, and because questions with
// explainid 0 are skipped, such a row always ends in the "no question names page 0" error. A NULL
// or empty text is refused, and emplace's false second rejects a repeated id.
std::map<std::int64_t, Explanation> readExplanations(const fs::path& file) {
  const tools::SourceTable source = tools::readSourceTable(file);
  std::map<std::int64_t, Explanation> explanations;
  for (std::size_t r = 0; r < source.table.rows.size(); ++r) {
    const Fields fields(source, r);
    const std::int64_t id = fields.integer("explainid");
    Explanation explanation{fields.text("text"), fields.place("explainid")};
    if (explanation.text.empty()) throw tools::SourceError(fields.place("text") + ": empty");
    if (!explanations.emplace(id, explanation).second) {
      throw tools::SourceError(explanation.place + ": " + std::to_string(id) + " is explained twice");
    }
  }
  return explanations;
}

// Binary mode writes the page bytes without newline translation. A file that cannot be opened
// fails at the write, so both cases throw the same error.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
    throw tools::SourceError(file.string() + ": cannot write the file");
  }
}

int writePages(const fs::path& templateFile, const fs::path& shitiFile, const fs::path& explanationsFile,
               const fs::path& outDir) {
  // All three inputs are read, and the explanations checked, before the output folder is created,
  // so a bad source leaves no folder behind. An error found inside the loop stops the run after
  // the pages of earlier rows have been written.
  const std::string pageTemplate = tools::readSourceFile(templateFile);
  std::map<std::int64_t, Explanation> explanations = readExplanations(explanationsFile);
  const tools::SourceTable shiti = tools::readSourceTable(shitiFile);
  fs::create_directories(outDir);
  for (std::size_t r = 0; r < shiti.table.rows.size(); ++r) {
    const Fields fields(shiti, r);
    tools::PageQuestion q{fields.integer("type"),
                          fields.text("title"),
                          {fields.text("item1"), fields.text("item2"), fields.text("item3"), fields.text("item4")},
                          fields.text("picture"),
                          fields.integer("answer"),
                          fields.integer("explainid")};
    // Questions without an explanation page carry 0 (or NULL) here and get no page.
    if (q.explainId == 0) continue;
    const auto found = explanations.find(q.explainId);
    if (found == explanations.end()) {
      throw tools::SourceError(fields.place("explainid") + ": page " + std::to_string(q.explainId) +
                               " has no text in " + explanationsFile.string());
    }
    if (found->second.used) {
      throw tools::SourceError(fields.place("explainid") + ": page " + std::to_string(q.explainId) +
                               " is named by an earlier question too");
    }
    found->second.used = true;
    writeFile(outDir / (std::to_string(q.explainId) + ".html"),
              tools::explanationPage(pageTemplate, q, found->second.text));
  }
  // Runs only after every question has been seen: a text that no question used stops the build,
  // reported at its own row.
  for (const auto& [id, explanation] : explanations) {
    if (!explanation.used) {
      throw tools::SourceError(explanation.place + ": no question names page " + std::to_string(id));
    }
  }
  return 0;
}

}  // namespace

// Exit status is 2 for wrong arguments, 1 for any std::exception from reading, checking or
// writing, and writePages' 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: explanation-pages TEMPLATE SHITI_CSV EXPLANATIONS_CSV OUT_DIR\n";
    return 2;
  }
  try {
    return writePages(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::cerr << "explanation-pages: " << e.what() << '\n';
    return 1;
  }
}
