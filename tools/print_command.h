#pragma once

#include "tools/subcommand.h"

namespace tools {

// exam-bank print BANK_DIR OUT.pdf [--seeds A,B,C] [--no-key]: a paper as a PDF to print.
extern const Subcommand kPrintCommand;

}  // namespace tools
