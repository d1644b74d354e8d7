#pragma once
// The questions of a sample bank as its CSV source has them, the same rows exam-bank build puts
// into the sample's data.mdb.

#include <string>
#include <vector>

#include "bank/paper.h"

namespace practicetest {

// withChapters false: as a keeper's bank without a chapter column would read.
std::vector<bank::Question> sampleQuestions(const std::string& sample, bool withChapters);

}  // namespace practicetest
