#pragma once
// theory-exam --report [--json] [BANK_DIR]: what the candidate's records say they know of the
// bank, printed without a window for a teacher at a lab machine or a script. The records are
// only read: a missing file counts as nothing practised and is not created; a file this program
// would first have to bring up to date, or cannot read, is said so and left as it is.

#include <string>

namespace app {

// Prints the report of the bank in folder on standard output (JSON when json); an error on
// standard error. Gives the exit code: 0, or 1 when the bank or the records cannot be read.
int printReport(const std::string& folder, const std::string& recordsFile, bool json);

}  // namespace app
