/*
 * Draws a paper through the record set: three seeds, then the config row read into the window
 * caption and exam state, then the subject's paper query left open. No result is checked, so a
 * bank that fails to open still reaches the reads that follow.
 */
#include "bank/paper_builder.h"

#include <optional>
#include <string_view>
#include <utility>

#include "bank/clock.h"
#include "bank/ole_date.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/paper_window.h"
#include "bank/question_bank.h"
#include "bank/record_set.h"

namespace bank {
namespace {

// The template's 538 and 133 less the two card rows a 50-question paper does not need.
constexpr int kKm4WindowHeight = 478;
constexpr int kKm4CardFrameHeight = 73;

int examMinutes(Subject subject) { return subject == Subject::Km1 ? 45 : 30; }

}  // namespace

PaperBuilder::PaperBuilder(Connection& connection, RecordSet& recordSet, PaperWindow& window,
                           const Clock& clock, SeedSource& seeds, std::string bankFolder,
                           PaperState state)
    : connection_(connection),
      recordSet_(recordSet),
      window_(window),
      clock_(clock),
      seeds_(seeds),
      bankFolder_(std::move(bankFolder)),
      state_(state) {}

void PaperBuilder::buildPaper() {
  // The seeds are taken before the bank is opened, so each call uses three whether or not a
  // subject follows.
  PaperSeeds seeds;
  seeds.first = seeds_.paperSeed();
  seeds.second = seeds_.paperSeed();
  seeds.third = seeds_.paperSeed();

  connection_.openConnection(bankPath(bankFolder_), "");
  recordSet_.bindRecordSet(connection_);
  recordSet_.openQuery("select * from config", 1);
  const std::string ksmode = recordSet_.readText("ksmode");
  state_.explainDate = recordSet_.readDateTime("explaindate");
  const std::string title = recordSet_.readText("title");
  window_.setWindowCaption(title);

  const std::optional<Subject> subject = subjectOf(ksmode);
  // A ksmode that names no subject leaves the end time, subject code and window heights unchanged.
  if (!subject) return;
  // The end time is counted from now in seconds: km4 adds 30 * 60 = 1800.
  state_.examEndTime = addSeconds(clock_.now(), examMinutes(*subject) * 60);
  recordSet_.openQuery(paperQuery(*subject, seeds), 1);
  state_.subjectCode = static_cast<std::int32_t>(*subject);
  if (*subject == Subject::Km4) {
    window_.setWindowHeight(kKm4WindowHeight);
    window_.setCardFrameHeight(kKm4CardFrameHeight);
  }
}

}  // namespace bank
