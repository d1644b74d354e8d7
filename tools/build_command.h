#pragma once

namespace tools {

// exam-bank build SOURCE_DIR OUT.mdb: one table per NAME.csv in SOURCE_DIR.
int runBuildCommand(int argc, char** argv);

}  // namespace tools
