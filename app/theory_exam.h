#pragma once
// theory-exam from its command line to the end of the exam window, apart from main() so that the
// start-up benchmark times the program's own start-up.

namespace app {

// argc and argv as main() has them; gives the exit status.
int runTheoryExam(int argc, char** argv);

}  // namespace app
