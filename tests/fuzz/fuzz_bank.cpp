// libFuzzer target: any bytes as data.mdb, drawn from as the exam draws (so libmdb runs in the
// import helper under its limits), then every typed read of the image: the settings, a paper of
// each subject, and the selections. Nothing may crash, leak or hang in this process, whatever
// the helper makes of the file.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <vector>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/bank_source.h"
#include "bank/paper_draw.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"

namespace {
namespace fs = std::filesystem;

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

void usePictures(const std::vector<bank::Question>& questions, const std::string& folder) {
  for (const bank::Question& question : questions) (void)bank::picturePath(folder, question.picture);
}

// Every read the exam and the next features make, each of which may fail only as an OpenError.
void readEverything(const bank::BankImage& image, const std::string& folder) {
  try {
    (void)image.settings();
  } catch (const bank::OpenError&) {
  }
  try {
    for (const bank::Subject subject : {bank::Subject::Km1, bank::Subject::Km4})
      usePictures(image.paper(bank::paperPlan(subject), {0.5, 1, 0.0000001}), folder);
    const std::vector<bank::QuestionType> types = {bank::Judgement, bank::SingleChoice, bank::MultipleChoice};
    usePictures(image.questionsOfTypes(types), folder);
    const std::vector<std::int32_t> ids = {0, 1, -1, 2147483647};
    usePictures(image.questionsWithIds(ids).questions, folder);
    for (const std::string& chapter : image.chapters()) usePictures(image.questionsOfChapter(chapter), folder);
  } catch (const bank::OpenError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BankFolder folder(data, size);
  bank::FixedSeedSource seeds({0.1234567, 0.7654321, 0.0000999});
  bank::ImportLimits limits;
  limits.memoryBytes = 512ull << 20;
  limits.wallMilliseconds = 8000;
  bank::BankSource source(limits);
  const bank::DrawResult result = bank::drawPaper(source, folder.path(), seeds);
  // A draw is either an error or a paper, and only a named subject has questions.
  if ((result.error && !result.paper.questions.empty()) ||
      (!result.paper.settings.subject && !result.paper.questions.empty()))
    abort();
  usePictures(result.paper.questions, folder.path());
  try {
    readEverything(*source.open(bank::bankPath(folder.path()), bank::paperTables()), folder.path());
  } catch (const bank::OpenError&) {
  }
  return 0;
}
