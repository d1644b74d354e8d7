/*
 * Reads a sample bank's shiti.csv from the source tree into questions, one per data row, finding
 * each field's column by its name in the header row so column order does not matter. The chapter
 * is read only when withChapters asks for it.
 */
#include "sample_questions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/csv_reader.h"

namespace practicetest {

std::vector<bank::Question> sampleQuestions(const std::string& name, bool withChapters) {
  std::ifstream in(std::string(SAMPLE_SOURCE_DIR) + "/" + name + "/shiti.csv");
  std::stringstream text;
  text << in.rdbuf();
  const auto records = tools::parseCsv(text.str());
  std::vector<bank::Question> questions;
  const auto& header = records.at(0).fields;
  // A name missing from the header gives header.size(), so the at call that uses it throws.
  const auto column = [&](std::string_view field) {
    return static_cast<std::size_t>(std::ranges::find(header, field) - header.begin());
  };
  // Row 0 is the header, so questions start at row 1.
  for (std::size_t r = 1; r < records.size(); ++r) {
    const auto& f = records[r].fields;
    bank::Question q;
    q.id = std::stoi(f.at(column("id")));
    q.type = std::stoi(f.at(column("type")));
    q.title = f.at(column("title"));
    for (std::size_t k = 0; k < 4; ++k) q.items[k] = f.at(column("item" + std::to_string(k + 1)));
    q.picture = f.at(column("picture"));
    q.answer = std::stoi(f.at(column("answer")));
    if (withChapters) q.chapter = f.at(column("chapter"));
    questions.push_back(std::move(q));
  }
  return questions;
}

}  // namespace practicetest
