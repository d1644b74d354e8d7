// theory-exam [--explain-base URL] [BANK_DIR]: the mock exam on the bank data.mdb and the
// pictures in picture/ of BANK_DIR, or of the folder that app/bank_location.h chooses when no
// folder is given.

#include "app/theory_exam.h"

int main(int argc, char** argv) { return app::runTheoryExam(argc, argv); }
