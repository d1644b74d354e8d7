#pragma once
// What each question is about, found from its own text, options, type and picture by the rules
// of one table (topics.cpp), together with the bank's own chapter where it has one. A question
// may have several topics. 专项练习 lists them; the model of the candidate pools what it knows
// by them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bank/paper.h"

namespace practice {

enum class TopicKind {
  Type,     // 判断题, 单选题, 多选题: every question has exactly one
  Rule,     // found by the table's rules from the question itself
  Chapter,  // the bank's chapter column's value
};

struct Topic {
  std::string name;
  TopicKind kind = TopicKind::Rule;
  bool operator==(const Topic&) const = default;
};

// The names of the rules' topics that a question has, in the table's order (its type's first).
// Reads the question alone; no chapter.
std::vector<std::string_view> ruleTopics(const bank::Question& question);

// The topics of one bank's questions: every rule topic that some question has, in the table's
// order, then the chapters in the order they first appear.
class BankTopics {
 public:
  explicit BankTopics(std::span<const bank::Question> questions);

  const std::vector<Topic>& topics() const { return topics_; }
  // The indexes into topics() of question i (i as in the span given), its type's first.
  std::span<const std::int32_t> of(std::size_t question) const;
  // The indexes of the questions that have topic t, ascending.
  const std::vector<std::int32_t>& questionsOf(std::size_t topic) const { return members_[topic]; }
  // The index of the topic of that name; -1 when no question has it.
  std::int32_t find(std::string_view name) const;
  std::size_t questionCount() const { return offsets_.size() - 1; }

 private:
  std::vector<Topic> topics_;
  std::vector<std::int32_t> flat_;     // every question's topics, one after the other
  std::vector<std::size_t> offsets_;   // question i's are flat_[offsets_[i] .. offsets_[i + 1])
  std::vector<std::vector<std::int32_t>> members_;
};

}  // namespace practice
