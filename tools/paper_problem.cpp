#include "tools/paper_problem.h"

#include <algorithm>

#include "bank/bank_problems.h"
#include "bank/question_bank.h"
#include "bank/subject_rules.h"

namespace tools {
namespace {

// Every failure but a missing table or field is one of reading the file.
bool isOpenFailure(bank::PaperError::Kind kind) {
  using Kind = bank::PaperError::Kind;
  return kind != Kind::MissingTable && kind != Kind::MissingField && kind != Kind::NoSettings;
}

// "0 of 40 judgement questions (type 0), ..." for each block that came out with fewer questions
// than it asks for.
std::string shortBlocks(const bank::Paper& paper) {
  std::string said;
  for (const bank::PaperBlock& block : bank::subjectRules(paper.settings.subject).blocks) {
    const auto drawn = std::ranges::count_if(paper.questions, [&](const bank::Question& q) { return q.type == block.type; });
    if (drawn >= block.size) continue;
    said += (said.empty() ? "" : ", ") + std::to_string(drawn) + " of " + std::to_string(block.size) + " " +
            bank::questionTypeName(block.type) + " questions (type " + std::to_string(block.type) + ")";
  }
  return said;
}

}  // namespace

std::optional<PaperProblem> paperProblem(const bank::DrawResult& result) {
  if (const auto& error = result.error)
    return PaperProblem{true, (isOpenFailure(error->kind) ? "cannot open the bank " : "no paper from the bank ") +
                                  error->file + ": " + error->detail};
  const bank::Paper& paper = result.paper;
  if (!paper.settings.subject)
    return PaperProblem{true, bank::unknownKsmode(paper.settings.ksmode)};
  if (paper.questions.empty()) return PaperProblem{true, "the paper is empty: the bank gave " + shortBlocks(paper)};
  if (const std::string missing = shortBlocks(paper); !missing.empty())
    return PaperProblem{false, "the paper is short: the bank gave " + missing};
  return std::nullopt;
}

}  // namespace tools
