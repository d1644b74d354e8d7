/*
 * Copies what a report needs out of the store into a KnowledgeRequest, so the report can then be
 * computed from the request alone, away from the store.
 */
#include "practice/knowledge_request.h"

#include "practice/record_keys.h"
#include "records/store.h"

namespace practice {

KnowledgeRequest knowledgeRequest(const PracticeBank& bank, records::Store* store, std::int64_t now) {
  KnowledgeRequest request{bank.questions, bank.settings, {}, 0, {}, now};
  // Without a store the request keeps no answers, a book of 0 and no scores.
  if (store == nullptr) return request;
  const records::BankName name = bankName(bank.settings);
  request.answers = store->answers(name);
  request.book = static_cast<std::int32_t>(store->book(name).size());
  request.scores = store->examScores(name);
  return request;
}

KnowledgeReport knowledgeReport(const KnowledgeRequest& request) {
  return knowledgeReport(request.questions, request.settings, request.answers, request.book, request.scores,
                         request.now);
}

}  // namespace practice
