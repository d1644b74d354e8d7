/*
 * Works out the practice figures from the records: for the whole bank and for each chapter, how
 * many questions there are, how many were practised, how many were last answered right, and the
 * times right and wrong. It also counts the book, the favourites and the exams, keeps the latest
 * scores, and finds where in-order and chapter practice resume. A record counts only when its
 * fingerprint matches the question as the bank holds it now, so records of a changed question are
 * left out.
 */
#include "practice/practice_overview.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "practice/practice_recorder.h"
#include "practice/record_keys.h"

namespace practice {
namespace {

// The fingerprints of the questions as the bank holds them now, by id: a record counts only
// when it names its question so.
using Fingerprints = std::unordered_map<std::int32_t, std::int64_t>;

using Stats = std::unordered_map<std::int32_t, records::PracticeStat>;

// Whether each practised question's latest answer in practice was right, by id.
using LastAnswers = std::unordered_map<std::int32_t, bool>;

bool matches(const Fingerprints& now, std::int32_t id, std::int64_t fingerprint) {
  // The id must be in the bank and its fingerprint the current one.
  const auto found = now.find(id);
  return found != now.end() && found->second == fingerprint;
}

void count(PracticeFigures& figures, const records::PracticeStat* stat, const LastAnswers& last, std::int32_t id) {
  // Every question adds to count; only a question with a stat counts as practised.
  ++figures.count;
  if (stat == nullptr) return;
  ++figures.practised;
  const auto answer = last.find(id);
  // A practised question with no practice answer in the answers list adds nothing to lastRight.
  figures.lastRight += answer != last.end() && answer->second;
  figures.timesRight += stat->timesRight;
  figures.timesWrong += stat->timesWrong;
}

// ids: a run's question ids, ascending.
std::int32_t resumePosition(const std::vector<std::int32_t>& ids, const Stats& stats,
                            const std::optional<records::PracticePlace>& place) {
  // No place, or an empty run, opens at the first question.
  if (!place || ids.empty()) return 1;
  // The ids must be ascending for this search; a missing question gives the position of the next
  // id after it.
  const auto at = std::lower_bound(ids.begin(), ids.end(), place->questionId);
  auto position = static_cast<std::int32_t>(at - ids.begin()) + 1;
  if (at != ids.end() && *at == place->questionId) {
    const auto stat = stats.find(*at);
    // When the place's question was answered at or after the place was kept, practice moves past
    // it. With ids {3, 7, 9} and the place at 7, the position is 2, or 3 if 7 was answered since.
    if (stat != stats.end() && stat->second.lastAt >= place->at) ++position;
  }
  // Past the end the run starts over: a place at 9 that was answered since gives 4, which is more
  // than 3 ids, so the position is 1.
  return position > static_cast<std::int32_t>(ids.size()) ? 1 : position;
}

std::optional<records::PracticePlace> placeOf(records::Store* store, const records::BankName& bank,
                                              practice::PracticeMode mode, std::string_view chapter = {}) {
  if (store == nullptr) return std::nullopt;
  return store->practicePlace(bank, placeName(mode, chapter));
}

}  // namespace

std::int32_t resumePosition(const std::vector<bank::Question>& run, records::Store* store,
                            const records::BankName& bank, const std::string& place) {
  // Without a store every run opens at its first question. The run must be in ascending id.
  if (store == nullptr) return 1;
  std::vector<std::int32_t> ids;
  for (const bank::Question& q : run) ids.push_back(q.id);
  Stats stats;
  for (const records::PracticeStat& s : store->practiceStats(bank)) stats.emplace(s.id, s);
  return resumePosition(ids, stats, store->practicePlace(bank, place));
}

std::optional<double> PracticeFigures::accuracy() const {
  // None before any question is practised; otherwise the share of practised questions last
  // answered right, e.g. 8 of 10 gives 0.8.
  if (practised == 0) return std::nullopt;
  return static_cast<double>(lastRight) / practised;
}

PracticeOverview practiceOverview(const std::vector<bank::Question>& questions, records::Store* store,
                                  const records::BankName& bank) {
  PracticeOverview overview;
  Fingerprints now;
  for (const bank::Question& q : questions) now.emplace(q.id, fingerprintOf(q));
  Stats stats;
  LastAnswers last;
  if (store != nullptr) {
    // In the order given, so the latest answer of each question is the one left.
    for (const records::Answer& answer : store->answers(bank)) {
      if (answer.place == records::AnswerPlace::Practice && matches(now, answer.question, answer.fingerprint))
        last[answer.question] = answer.right;
    }
    for (const records::PracticeStat& stat : store->practiceStats(bank)) {
      if (matches(now, stat.id, stat.fingerprint)) stats.emplace(stat.id, stat);
    }
    // Each entry that matches adds one.
    for (const records::BookEntry& entry : store->book(bank)) overview.bookCount += matches(now, entry.question, entry.fingerprint);
    for (const records::PaperQuestion& q : store->favourites(bank)) overview.favouriteCount += matches(now, q.id, q.fingerprint);
    const std::vector<std::int32_t> scores = store->examScores(bank);
    overview.examCount = static_cast<std::int32_t>(scores.size());
    // The latest scores, or all of them when there are fewer: with three exams and a limit of
    // five, all three are kept.
    overview.recentScores.assign(scores.end() - static_cast<std::ptrdiff_t>(std::min(scores.size(), kRecentScores)),
                                 scores.end());
    overview.leaveAfter = store->bookLeaveAfter();
  }
  std::vector<std::int32_t> ids;
  std::vector<std::vector<std::int32_t>> chapterIds;
  std::unordered_map<std::string, std::size_t> chapterIndex;
  for (const bank::Question& q : questions) {
    const auto found = stats.find(q.id);
    const records::PracticeStat* stat = found != stats.end() ? &found->second : nullptr;
    count(overview.all, stat, last, q.id);
    ids.push_back(q.id);
    // A question without a chapter counts in the totals only.
    if (q.chapter.empty()) continue;
    // Chapters are listed in the order of their first question.
    const auto [entry, added] = chapterIndex.emplace(q.chapter, overview.chapters.size());
    if (added) {
      overview.chapters.push_back({q.chapter, {}});
      chapterIds.emplace_back();
    }
    count(overview.chapters[entry->second].figures, stat, last, q.id);
    chapterIds[entry->second].push_back(q.id);
  }
  // The ids follow the bank's order, which is ascending id.
  overview.resumeAt = resumePosition(ids, stats, placeOf(store, bank, practice::PracticeMode::InOrder));
  for (std::size_t i = 0; i < overview.chapters.size(); ++i) {
    ChapterFigures& chapter = overview.chapters[i];
    chapter.resumeAt = resumePosition(chapterIds[i], stats, placeOf(store, bank, practice::PracticeMode::Chapter, chapter.name));
  }
  return overview;
}

}  // namespace practice
