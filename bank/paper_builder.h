#pragma once
// buildPaper: opens the bank, applies its settings row to the window and leaves a freshly drawn
// paper open in the record set 记录集1.

#include <cstdint>
#include <string>

namespace bank {

class Clock;
class Connection;
class PaperWindow;
class RecordSet;
class SeedSource;

// The values of the exam state that buildPaper writes. The exam library owns them; the bank
// library only gets to them through these references.
struct PaperState {
  double& explainDate;
  double& examEndTime;
  std::int32_t& subjectCode;
};

class PaperBuilder {
 public:
  // bankFolder holds data.mdb (see bankPath).
  PaperBuilder(Connection& connection, RecordSet& recordSet, PaperWindow& window,
               const Clock& clock, SeedSource& seeds, std::string bankFolder, PaperState state);

  // Results of the database operations are not tested: a bank that cannot be opened shows the
  // record set's one message box and leaves empty settings and no paper.
  void buildPaper();

 private:
  Connection& connection_;
  RecordSet& recordSet_;
  PaperWindow& window_;
  const Clock& clock_;
  SeedSource& seeds_;
  std::string bankFolder_;
  PaperState state_;
};

}  // namespace bank
