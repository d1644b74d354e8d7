#include "bank/bank_errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace bank {
namespace {

// Each way a read fails keeps a kind of its own, so that the candidate is not told, say, that
// the file is missing when the program ran out of memory.
TEST(CurrentFailure, EveryFailureKeepsItsKind) {
  using Kind = PaperError::Kind;
  struct Case {
    const char* what;
    std::function<void()> fail;
    Kind kind;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {"open error", [] { throw OpenError(Kind::NotAccessFile, "not Access"); }, Kind::NotAccessFile, "not Access"},
      {"stopped", [] { throw OpenError(Kind::Stopped, "stopped"); }, Kind::Stopped, "stopped"},
      {"damaged data", [] { throw DamagedBank("disk image is malformed"); }, Kind::Damaged, "malformed"},
      {"no memory", [] { throw std::bad_alloc(); }, Kind::OutOfMemory, "memory"},
      {"no thread",
       [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread"); },
       Kind::NoThread, "thread"},
      {"no descriptor",
       [] { throw std::system_error(std::make_error_code(std::errc::too_many_files_open), "eventfd"); },
       Kind::NoHelper, "eventfd"},
      {"anything else", [] { throw std::runtime_error("odd"); }, Kind::Damaged, "odd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.fail();
      FAIL() << "no failure";
    } catch (...) {
      const PaperError error = currentFailure("/bank/data.mdb");
      EXPECT_EQ(error.kind, c.kind);
      EXPECT_EQ(error.file, "/bank/data.mdb");
      EXPECT_NE(error.detail.find(c.mention), std::string::npos) << error.detail;
    }
  }
}

}  // namespace
}  // namespace bank
