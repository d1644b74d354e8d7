#pragma once
// What a knowledge report (practice/knowledge_report.h) is computed from, read from the records
// in one go, so that the report itself can be computed on another thread than the one the store
// is used on: the model of a large bank and a long history takes longer than a window may wait.

#include <cstdint>
#include <vector>

#include "bank/paper.h"
#include "practice/knowledge_report.h"
#include "practice/practice_bank.h"
#include "records/record_types.h"

namespace records {
class Store;
}

namespace practice {

struct KnowledgeRequest {
  std::vector<bank::Question> questions;
  bank::Settings settings;
  std::vector<records::Answer> answers;
  std::int32_t book = 0;
  std::vector<std::int32_t> scores;  // oldest first
  std::int64_t now = 0;              // Unix seconds
};

// The bank's questions and what store (none: nothing kept) holds of them at now. Only reads.
KnowledgeRequest knowledgeRequest(const PracticeBank& bank, records::Store* store, std::int64_t now);

KnowledgeReport knowledgeReport(const KnowledgeRequest& request);

}  // namespace practice
