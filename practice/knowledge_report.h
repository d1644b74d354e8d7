#pragma once
// Everything that is known of the candidate on one bank, in one value: the pass probability and
// what it rests on, the topics to practise next, each topic's and chapter's tally, the book, the
// last mock scores and 智能练习's count. The start page, the records page and the report on the
// command line all show this, so their figures agree.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bank/paper.h"
#include "practice/pass_estimate.h"
#include "practice/topics.h"
#include "records/record_types.h"

namespace records {
class Store;
}

namespace practice {

// A topic or chapter as 专项练习 and the report list it.
struct TopicLine {
  std::string name;
  TopicKind kind = TopicKind::Rule;
  std::int32_t questions = 0;  // of the bank
  std::int32_t practised = 0;  // of those, answered at least once (已练)
  std::int32_t answers = 0;    // answers to them, and how many right
  std::int32_t right = 0;
  bool operator==(const TopicLine&) const = default;
};

struct KnowledgeReport {
  PassEstimate estimate;
  std::string figure;   // figureText
  std::string basis;    // basisText
  std::string verdict;  // verdictText
  std::vector<TopicGain> best;  // what to practise next, best first
  std::vector<TopicLine> topics;
  std::int32_t book = 0;                 // questions in the wrong-answer book
  std::vector<std::int32_t> lastScores;  // the last mock scores, oldest first
  std::int32_t dueToday = 0;             // what 智能练习 would bring
};

// How many of the last mock scores a report shows as evidence beside the figure.
inline constexpr std::size_t kReportedScores = 5;

// From values already read: the bank's topics are found once when it is read. now in Unix
// seconds.
KnowledgeReport knowledgeReport(std::span<const bank::Question> questions, const BankTopics& topics,
                                const bank::Settings& settings, std::span<const records::Answer> answers,
                                std::int32_t book, std::span<const std::int32_t> scoresOldestFirst, std::int64_t now);

// The same, finding the bank's topics first.
KnowledgeReport knowledgeReport(std::span<const bank::Question> questions, const bank::Settings& settings,
                                std::span<const records::Answer> answers, std::int32_t book,
                                std::span<const std::int32_t> scoresOldestFirst, std::int64_t now);

// Reads the bank's records from store (never writing) and reports on them.
KnowledgeReport knowledgeReport(std::span<const bank::Question> questions, const bank::Settings& settings,
                                records::Store& store, std::int64_t now);

// Each topic's tally over the answers (to the questions as they are now).
std::vector<TopicLine> topicLines(const BankTopics& topics, const CandidateModel& model);

}  // namespace practice
