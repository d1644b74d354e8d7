#pragma once

#include "tools/subcommand.h"

namespace tools {

// exam-bank paper BANK_DIR [--seeds A,B,C] [--query]: the paper a bank draws, as the exam
// program draws it.
extern const Subcommand kPaperCommand;

}  // namespace tools
