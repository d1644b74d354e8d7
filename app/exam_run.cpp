#include "app/exam_run.h"

#include <QTimer>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/recorded_paper.h"
#include "bank/subject_rules.h"
#include "records/store.h"
#include "exam/texts.h"
#include "ui/desktop.h"

namespace app {

ExamRun::ExamRun(const ExamRunParts& parts, exam::ExamRules rules)
    : source_(parts.source),
      desktop_(parts.desktop),
      bankFolder_(parts.bankFolder),
      freshSeeds_(parts.clock),
      seeds_(parts.firstSeeds, freshSeeds_),
      drawer_(parts.source, parts.bankFolder, seeds_),
      window_(parts.desktop, drawer_, parts.clock, parts.bankFolder, parts.explainBase, rules) {
  window_.useSpeech(parts.speech);
  if (parts.store == nullptr) return;
  recorder_.emplace(*parts.store,
                    [this](const std::string& notice) { desktop_.noticeBox(notice, exam::kResultCaption); });
  window_.observeSession(*recorder_);
  favourites_.emplace(*parts.store);
  window_.useFavourites(*favourites_);
  // Once the window shows the first paper: the question is asked over it.
  recorder_->onFirstPaper([this] {
    QTimer::singleShot(0, &window_, [this] {
      recorder_->tellNotice();
      offerUnfinished();
    });
  });
}

ExamRun::~ExamRun() {
  if (recorder_) recorder_->closedByCandidate();
}

void ExamRun::onExamRecorded(std::function<void()> recorded) {
  if (recorder_) recorder_->onRecorded(std::move(recorded));
}

void ExamRun::open() {
  window_.open();
}

void ExamRun::openReview(bank::Paper paper, const std::vector<exam::HandedInQuestion>& handedIn) {
  window_.openReview(bank::DrawResult{std::move(paper), {}}, handedIn);
}

// Offers the paper a killed run left on this bank. Going on reads its questions again;
// otherwise, or when the bank no longer holds them as they were, the paper on show is the new
// one, its time counted from now.
void ExamRun::offerUnfinished() {
  const exam::Session& session = window_.session();
  const auto saved = recorder_->unfinished(session);
  if (!saved) return recorder_->offerAnswered(session);
  // 继续考试 is the default: Return, Escape and closing the box keep the paper.
  if (!desktop_.askToProceed(resumeQuestion(*saved), exam::kResultCaption, "继续考试", "重新出卷")) {
    std::vector<std::int32_t> ids;
    for (const records::PaperQuestion& q : saved->questions) ids.push_back(q.id);
    std::optional<bank::Paper> paper = readPaperAgain(source_, bankFolder_, ids, saved->seeds);
    const auto resumption = paper ? ExamRecorder::resumption(*saved, *paper) : std::nullopt;
    if (resumption) {
      window_.resume(bank::DrawResult{std::move(*paper), {}}, *resumption);
      recorder_->adopt(*saved, session);
      return;
    }
    desktop_.noticeBox("题库已有改动，不再含有上次试卷的题目，现在重新出卷。", exam::kResultCaption);
  }
  recorder_->discard(*saved);
  const std::int64_t limit = std::int64_t{bank::subjectRules(session.paper().settings.subject).minutes} * 60;
  window_.resume(bank::DrawResult{session.paper(), {}}, exam::Resumption{{}, {exam::CardLook::Current}, 1, limit});
  recorder_->offerAnswered(session);
}

}  // namespace app
