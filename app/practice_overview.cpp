#include "app/practice_overview.h"

#include <algorithm>
#include <unordered_map>

#include "app/practice_recorder.h"
#include "app/record_keys.h"
#include "exam/readiness.h"

namespace app {
namespace {

using Stats = std::unordered_map<std::int32_t, records::PracticeStat>;

// The stats of the questions as the bank holds them now.
const records::PracticeStat* statOf(const Stats& stats, const bank::Question& question) {
  const auto found = stats.find(question.id);
  if (found == stats.end() || found->second.fingerprint != fingerprintOf(question)) return nullptr;
  return &found->second;
}

void count(PracticeFigures& figures, const records::PracticeStat* stat) {
  ++figures.count;
  if (stat == nullptr) return;
  ++figures.practised;
  figures.timesRight += stat->timesRight;
  figures.timesWrong += stat->timesWrong;
}

std::int32_t resumePosition(const std::vector<bank::Question>& questions, const Stats& stats,
                            const std::optional<records::PracticePlace>& place) {
  if (!place || questions.empty()) return 1;
  const auto at = std::lower_bound(questions.begin(), questions.end(), place->questionId,
                                   [](const bank::Question& q, std::int32_t id) { return q.id < id; });
  auto position = static_cast<std::int32_t>(at - questions.begin()) + 1;
  if (at != questions.end() && at->id == place->questionId) {
    const records::PracticeStat* stat = statOf(stats, *at);
    if (stat != nullptr && stat->lastAt >= place->at) ++position;
  }
  return position > static_cast<std::int32_t>(questions.size()) ? 1 : position;
}

template <typename Records>
std::int32_t matchingCount(const std::vector<bank::Question>& questions, const Records& records) {
  std::unordered_map<std::int32_t, std::int64_t> fingerprints;
  for (const auto& record : records) fingerprints.emplace(record.id, record.fingerprint);
  return static_cast<std::int32_t>(std::count_if(questions.begin(), questions.end(), [&](const bank::Question& q) {
    const auto found = fingerprints.find(q.id);
    return found != fingerprints.end() && found->second == fingerprintOf(q);
  }));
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
  Stats stats;
  std::vector<records::PaperQuestion> book;
  std::vector<records::PaperQuestion> favourites;
  std::vector<records::ExamRecord> exams;
  std::optional<records::PracticePlace> place;
  if (store != nullptr) {
    for (const records::PracticeStat& stat : store->practiceStats(bank)) stats.emplace(stat.id, stat);
    for (const records::BookEntry& entry : store->book(bank)) book.push_back({entry.question, entry.fingerprint});
    favourites = store->favourites(bank);
    exams = store->exams(bank);
    place = store->practicePlace(bank, placeName(exam::PracticeMode::InOrder));
    overview.leaveAfter = store->bookLeaveAfter();
  }
  std::unordered_map<std::string, std::size_t> chapterIndex;
  for (const bank::Question& q : questions) {
    const records::PracticeStat* stat = statOf(stats, q);
    count(overview.all, stat);
    if (q.chapter.empty()) continue;
    const auto [entry, added] = chapterIndex.emplace(q.chapter, overview.chapters.size());
    if (added) overview.chapters.push_back({q.chapter, {}});
    count(overview.chapters[entry->second].figures, stat);
  }
  overview.resumeAt = resumePosition(questions, stats, place);
  overview.bookCount = matchingCount(questions, book);
  overview.favouriteCount = matchingCount(questions, favourites);
  overview.examCount = static_cast<std::int32_t>(exams.size());
  const std::size_t recent = std::min(exams.size(), kRecentScores);
  for (auto record = exams.end() - static_cast<std::ptrdiff_t>(recent); record != exams.end(); ++record)
    overview.recentScores.push_back(record->score);
  overview.ready = exam::isReady(overview.recentScores);
  return overview;
}

}  // namespace app
