#pragma once
// A paper drawn exactly as `exam-bank paper` and the exam draw it, as a value the printer can
// lay out.

#include <optional>
#include <string>
#include <vector>

#include "bank/paper.h"

namespace tools {

struct DrawnPaper {
  bank::DrawResult result;
  int minutes = 0;  // the time the subject allows; 0 when there is no subject
};

// seeds: the three paper seeds; empty to draw them from the clock, as the exam does.
DrawnPaper drawPaperFrom(const std::string& bankFolder, const std::vector<double>& seeds);

}  // namespace tools
