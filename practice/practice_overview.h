#pragma once
// The practice start page's figures for one subject of a bank: its questions, how far practice
// has gone, the chapters, the wrong-answer book, the starred questions and the mock exams. A
// record counts only while its fingerprint matches the question the bank holds now.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/paper.h"
#include "records/store.h"

namespace practice {

// How a set of questions has gone in practice.
struct PracticeFigures {
  std::int32_t count = 0;      // questions in the set
  std::int32_t practised = 0;  // of them, answered in practice at least once
  std::int32_t lastRight = 0;  // of those, whose latest answer in practice was right
  std::int32_t timesRight = 0;  // every answer in practice, each attempt counted
  std::int32_t timesWrong = 0;
  // lastRight of the questions practised, 0 to 1: answering a question again replaces its
  // answer instead of adding one. None before the first answer.
  std::optional<double> accuracy() const;
};

struct ChapterFigures {
  std::string name;
  PracticeFigures figures;
  std::int32_t resumeAt = 1;  // where 章节练习 opens on the chapter, as resumeAt for 顺序练习
};

struct PracticeOverview {
  PracticeFigures all;
  // Where 顺序练习 opens, 1-based: the question it was left on; the one after it once that was
  // answered there (the first again after the last); the first question whose id follows a
  // place the bank no longer holds; 1 without a place.
  std::int32_t resumeAt = 1;
  std::vector<ChapterFigures> chapters;  // in the order of their first question; none without chapters
  std::int32_t bookCount = 0;
  std::int32_t leaveAfter = records::Store::kDefaultLeaveAfter;
  std::int32_t favouriteCount = 0;
  std::int32_t examCount = 0;
  std::vector<std::int32_t> recentScores;  // the last kRecentScores exams' scores, oldest first
};

inline constexpr std::size_t kRecentScores = 10;

// Where a run of questions in ascending id kept under place (placeName) opens, as resumeAt.
std::int32_t resumePosition(const std::vector<bank::Question>& run, records::Store* store,
                            const records::BankName& bank, const std::string& place);

// questions: the subject's questions in ascending id. store: none without records (everything
// counts as never practised).
PracticeOverview practiceOverview(const std::vector<bank::Question>& questions, records::Store* store,
                                  const records::BankName& bank);

}  // namespace practice
