#pragma once
// exam-bank paper BANK_DIR [--seeds A,B,C] [--query]: the paper a bank draws, as the exam
// program draws it.

#include <string>
#include <vector>

namespace tools {

// args are the words after "paper". Returns the process's exit code.
int runPaperCommand(const std::vector<std::string>& args);

}  // namespace tools
