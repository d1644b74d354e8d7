/*
 * Gathers one bank's figures into a KnowledgeReport, all taken from one CandidateModel built from
 * the answers, with a PassModel built on it from the subject's paper rules. The estimate, best
 * topics, texts, topic tallies, book size, last scores and the day's due count all come from that
 * model, so they agree. The overloads lead into one another: from a store (reading answers, scores
 * and book), from values with topics found here, and from values with topics given, which does the
 * work.
 */
#include "practice/knowledge_report.h"

#include <algorithm>

#include "practice/smart_run.h"
#include "records/store.h"

namespace practice {

std::vector<TopicLine> topicLines(const BankTopics& topics, const CandidateModel& model) {
  std::vector<TopicLine> lines;
  for (std::size_t t = 0; t < topics.topics().size(); ++t) {
    TopicLine line{topics.topics()[t].name, topics.topics()[t].kind};
    for (const std::int32_t i : topics.questionsOf(t)) {
      const QuestionKnowledge& k = model.questions()[static_cast<std::size_t>(i)];
      ++line.questions;
      // A question counts as practised once it has any answer counted for it as it is now, since
      // only those are in k.answers.
      line.practised += k.answers > 0;
      line.answers += k.answers;
      line.right += k.right;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

KnowledgeReport knowledgeReport(std::span<const bank::Question> questions, const bank::Settings& settings,
                                std::span<const records::Answer> answers, std::int32_t book,
                                std::span<const std::int32_t> scoresOldestFirst, std::int64_t now) {
  return knowledgeReport(questions, BankTopics(questions), settings, answers, book, scoresOldestFirst, now);
}

KnowledgeReport knowledgeReport(std::span<const bank::Question> questions, const BankTopics& topics,
                                const bank::Settings& settings, std::span<const records::Answer> answers,
                                std::int32_t book, std::span<const std::int32_t> scoresOldestFirst, std::int64_t now) {
  const CandidateModel model(questions, topics, answers, now);
  const PassModel pass(model, questions, bank::subjectRules(settings.subject));
  KnowledgeReport report;
  report.estimate = pass.estimate();
  report.best = pass.bestTopics(topics);
  report.figure = figureText(report.estimate);
  report.basis = basisText(report.estimate);
  report.verdict = verdictText(report.estimate, report.best);
  report.topics = topicLines(topics, model);
  report.book = book;
  const std::size_t shown = std::min(scoresOldestFirst.size(), kReportedScores);
  // Keeps the last shown scores in oldest-first order: with 8 scores, shown is 5 and the copy
  // starts at the fourth; with 3, all are kept.
  report.lastScores.assign(scoresOldestFirst.end() - static_cast<std::ptrdiff_t>(shown), scoresOldestFirst.end());
  report.dueToday = dueToday(model);
  return report;
}

KnowledgeReport knowledgeReport(std::span<const bank::Question> questions, const bank::Settings& settings,
                                records::Store& store, std::int64_t now) {
  // Answers, exam scores and book are all read under the one name made of the settings' ksmode and
  // caption.
  const records::BankName bank{settings.ksmode, settings.caption};
  const auto answers = store.answers(bank);
  const auto scores = store.examScores(bank);
  return knowledgeReport(questions, settings, answers, static_cast<std::int32_t>(store.book(bank).size()), scores, now);
}

}  // namespace practice
