/*
 * Sums up practice on the bank's current questions, counting a record only when its id and
 * fingerprint match a question as the bank now holds it. Matching stats are tallied over all
 * questions and per chapter, alongside the book, favourites, exam scores, the in-order resume
 * position and readiness. With no store, only question counts are filled and resume is at 1.
 */
#include "app/practice_overview.h"

#include <algorithm>
#include <unordered_map>

#include "app/practice_recorder.h"
#include "app/record_keys.h"
#include "exam/readiness.h"

namespace app {
namespace {

// The fingerprints of the questions as the bank holds them now, by id: a record counts only
// when it names its question so.
using Fingerprints = std::unordered_map<std::int32_t, std::int64_t>;

bool matches(const Fingerprints& now, std::int32_t id, std::int64_t fingerprint) {
  const auto found = now.find(id);
  return found != now.end() && found->second == fingerprint;
}

// Every question raises count; only one with a matching stat counts as practised and adds its
// right and wrong answers.
void count(PracticeFigures& figures, const records::PracticeStat* stat) {
  ++figures.count;
  if (stat == nullptr) return;
  ++figures.practised;
  figures.timesRight += stat->timesRight;
  figures.timesWrong += stat->timesWrong;
}

std::int32_t resumePosition(const std::vector<bank::Question>& questions,
                            const std::unordered_map<std::int32_t, records::PracticeStat>& stats,
                            const std::optional<records::PracticePlace>& place) {
  // No saved place, or no questions, starts at the first question.
  if (!place || questions.empty()) return 1;
  const auto at = std::lower_bound(questions.begin(), questions.end(), place->questionId,
                                   [](const bank::Question& q, std::int32_t id) { return q.id < id; });
  // Positions are 1-based. lower_bound finds the saved question or, if it is gone, the next higher
  // id. A saved question answered at or after the place was saved resumes one further on. With ids
  // 3, 5, 8 and place 5 answered since, index 1 gives 2 and then 3; with place 6, id 8 gives 3.
  auto position = static_cast<std::int32_t>(at - questions.begin()) + 1;
  if (at != questions.end() && at->id == place->questionId) {
    const auto stat = stats.find(at->id);
    if (stat != stats.end() && stat->second.lastAt >= place->at) ++position;
  }
  // Past the last question, as for place 9 above (position 4 of 3), starts again at 1.
  return position > static_cast<std::int32_t>(questions.size()) ? 1 : position;
}

}  // namespace

std::optional<double> PracticeFigures::accuracy() const {
  const std::int32_t answers = timesRight + timesWrong;
  if (answers == 0) return std::nullopt;
  return static_cast<double>(timesRight) / answers;
}

PracticeOverview practiceOverview(const std::vector<bank::Question>& questions, records::Store* store,
                                  const records::BankName& bank) {
  PracticeOverview overview;
  Fingerprints now;
  for (const bank::Question& q : questions) now.emplace(q.id, fingerprintOf(q));
  std::unordered_map<std::int32_t, records::PracticeStat> stats;
  std::optional<records::PracticePlace> place;
  if (store != nullptr) {
    for (const records::PracticeStat& stat : store->practiceStats(bank)) {
      if (matches(now, stat.id, stat.fingerprint)) stats.emplace(stat.id, stat);
    }
    // The bool adds 0 or 1, so only entries whose question still matches count.
    for (const records::BookEntry& entry : store->book(bank)) overview.bookCount += matches(now, entry.question, entry.fingerprint);
    for (const records::PaperQuestion& q : store->favourites(bank)) overview.favouriteCount += matches(now, q.id, q.fingerprint);
    const std::vector<std::int32_t> scores = store->examScores(bank);
    overview.examCount = static_cast<std::int32_t>(scores.size());
    // The last kRecentScores entries of the store's list, or all of them when there are fewer.
    overview.recentScores.assign(scores.end() - static_cast<std::ptrdiff_t>(std::min(scores.size(), kRecentScores)),
                                 scores.end());
    place = store->practicePlace(bank, placeName(exam::PracticeMode::InOrder));
    overview.leaveAfter = store->bookLeaveAfter();
  }
  std::unordered_map<std::string, std::size_t> chapterIndex;
  for (const bank::Question& q : questions) {
    const auto found = stats.find(q.id);
    const records::PracticeStat* stat = found != stats.end() ? &found->second : nullptr;
    count(overview.all, stat);
    // Questions with no chapter count only in the totals.
    if (q.chapter.empty()) continue;
    // emplace keeps a chapter's first index; a new chapter's row is appended at exactly that
    // index.
    const auto [entry, added] = chapterIndex.emplace(q.chapter, overview.chapters.size());
    if (added) overview.chapters.push_back({q.chapter, {}});
    count(overview.chapters[entry->second].figures, stat);
  }
  overview.resumeAt = resumePosition(questions, stats, place);
  overview.ready = exam::isReady(overview.recentScores);
  return overview;
}

}  // namespace app
