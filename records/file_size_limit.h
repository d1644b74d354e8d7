#pragma once
// A write beyond the file-size limit (ulimit -f) kills the process by SIGXFSZ unless the signal
// is ignored. Ignored, the write fails with EFBIG, and the store turns off and says why as it
// does on a full disk. The signal is the process's, so the program calls this once at start.

namespace records {

void letWritesFailAtTheFileSizeLimit();

}  // namespace records
