#pragma once

#include "tools/subcommand.h"

namespace tools {

// exam-bank build SOURCE_DIR OUT.mdb: one table per NAME.csv in SOURCE_DIR.
extern const Subcommand kBuildCommand;

}  // namespace tools
