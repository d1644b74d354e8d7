#pragma once
// exam-bank paper BANK_DIR [--seeds A,B,C] [--query]: the paper a bank draws, as the exam
// program draws it.

namespace tools {

// argv[0] is "paper". Returns the process's exit code: 1 when the bank draws no paper, 2 for
// bad arguments.
int runPaperCommand(int argc, char** argv);

}  // namespace tools
