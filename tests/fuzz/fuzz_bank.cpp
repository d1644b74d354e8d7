// libFuzzer target: any bytes as data.mdb, drawn from as the exam draws (so libmdb runs in the
// import helper under its limits), then a paper of each subject and the settings read back
// through the record set. Nothing may crash, leak or hang in this process, whatever the helper
// makes of the file.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bank/error_reporter.h"
#include "bank/paper_draw.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/record_set.h"

namespace {
namespace fs = std::filesystem;

class QuietReporter final : public bank::ErrorReporter {
 public:
  void showDatabaseError(const std::string&) override {}
};

class BankFolder {
 public:
  BankFolder(const std::uint8_t* data, std::size_t size) {
    std::string pattern = (fs::temp_directory_path() / "fuzz-bank-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    path_ = pattern;
    std::ofstream(bank::bankPath(path_), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ~BankFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void readEveryRow(bank::RecordSet& records, const std::string& folder) {
  const std::int32_t count = records.recordCount();
  for (std::int32_t position = -1; position <= count; ++position) {
    records.moveTo(position);
    std::int32_t value = 0;
    for (const char* field : {"id", "type", "answer", "explainid", "title", "nosuchfield"}) {
      records.readInteger(field, value);
    }
    for (const char* field : {"title", "item1", "item2", "item3", "item4", "id", "nosuchfield"}) {
      (void)records.readText(field);
    }
    (void)bank::picturePath(folder, records.readText("picture"));
    (void)records.readDateTime("explaindate");
    (void)records.readDateTime("title");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BankFolder folder(data, size);
  bank::FixedSeedSource seeds({0.1234567, 0.7654321, 0.0000999});
  bank::ImportLimits limits;
  limits.memoryBytes = 512ull << 20;
  limits.wallMilliseconds = 8000;
  bank::Connection connection(limits);
  const bank::DrawResult result = bank::buildPaper(connection, folder.path(), seeds);
  // A draw is either an error or a paper, and only a named subject has questions.
  if ((result.error && !result.paper.questions.empty()) ||
      (!result.paper.settings.subject && !result.paper.questions.empty()))
    abort();
  for (const bank::Question& question : result.paper.questions) (void)bank::picturePath(folder.path(), question.picture);

  QuietReporter reporter;
  bank::RecordSet records(reporter);
  records.bindRecordSet(connection);
  for (const bank::Subject subject : {bank::Subject::Km1, bank::Subject::Km4}) {
    records.openQuery(bank::paperQuery(subject, {0.5, 1, 0.0000001}), 1);
    readEveryRow(records, folder.path());
  }
  records.openQuery("select * from config", 1);
  readEveryRow(records, folder.path());
  return 0;
}
