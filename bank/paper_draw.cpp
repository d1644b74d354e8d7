/*
 * Builds a DrawResult from a bank image: seeds first, then the settings, the question table check
 * and, when a subject is named, the query text and the questions.
 */
#include "bank/paper_draw.h"

#include <memory>
#include <utility>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/bank_source.h"
#include "bank/paper_seed.h"

namespace bank {

DrawResult drawPaper(BankSource& source, const std::string& bankFolder, SeedSource& seeds) {
  DrawResult result;
  Paper& paper = result.paper;
  paper.seeds.first = seeds.paperSeed();
  paper.seeds.second = seeds.paperSeed();
  paper.seeds.third = seeds.paperSeed();

  const std::string path = bankPath(bankFolder);
  try {
    const std::shared_ptr<const BankImage> image = source.open(path, paperTables());
    paper.settings = image->settings();
    image->checkQuestionTable();
    if (!paper.settings.subject) return result;
    paper.query = paperQuery(*paper.settings.subject, paper.seeds);
    paper.questions = image->paper(paperPlan(*paper.settings.subject), paper.seeds);
  } catch (...) {
    DrawResult failed;
    failed.error = currentFailure(path);
    return failed;
  }
  return result;
}

}  // namespace bank
