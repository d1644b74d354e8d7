/*
 * Ignores SIGXFSZ process-wide, so over-limit writes fail with EFBIG instead.
 */
#include "records/file_size_limit.h"

#include <csignal>

namespace records {

void letWritesFailAtTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace records
