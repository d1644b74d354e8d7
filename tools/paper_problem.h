#pragma once
// What is wrong with a paper a bank drew, in the words exam-bank paper and print both use.

#include <optional>
#include <string>

#include "bank/paper.h"

namespace tools {

struct PaperProblem {
  // True when there is nothing to show: the bank cannot be read, names no subject, or gave no
  // question. Otherwise the paper is short and can still be shown.
  bool noPaper = false;
  std::string text;  // "the paper is short: the bank gave 5 of 40 judgement questions (type 0)"
};

// None for a whole paper.
std::optional<PaperProblem> paperProblem(const bank::DrawResult& result);

}  // namespace tools
