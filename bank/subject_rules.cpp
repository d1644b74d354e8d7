/*
 * Holds each subject's rules as compile-time tables and looks them up by subject, by settings
 * name, or by the size of a paper. kNoSubject answers whenever no subject is given.
 */
#include "bank/subject_rules.h"

#include <algorithm>

namespace bank {
namespace {

constexpr std::array kKm1Blocks{PaperBlock{Judgement, 40}, PaperBlock{SingleChoice, 60}};
constexpr std::array kKm4Blocks{PaperBlock{Judgement, 20}, PaperBlock{SingleChoice, 25}, PaperBlock{MultipleChoice, 5}};

constexpr SubjectRules kKm1{"km1", "科目一", kKm1Blocks, RndKey::SeedMinusId, 100, 45, 1, 4};
constexpr SubjectRules kKm4{"km4", "科目四", kKm4Blocks, RndKey::NegatedIdPlusSeed, 50, 30, 2, 2};
// With no blocks, draws() is false for every type.
constexpr SubjectRules kNoSubject{"", "", {}, RndKey::SeedMinusId, 50, 30, 1, 4};

constexpr std::array kSubjects{Subject::Km1, Subject::Km4};

constexpr int paperSize(std::span<const PaperBlock> blocks) {
  int size = 0;
  for (const PaperBlock& block : blocks) size += block.size;
  return size;
}
// Checks each block list against its paper size: 40+60 is 100 for km1, and 20+25+5 is 50 for km4.
static_assert(paperSize(kKm1Blocks) == kKm1.questionCount && paperSize(kKm4Blocks) == kKm4.questionCount,
              "a submission scores every position of a full paper");

}  // namespace

bool SubjectRules::draws(std::int64_t type) const {
  return std::ranges::any_of(blocks, [type](const PaperBlock& block) { return block.type == type; });
}

const SubjectRules& subjectRules(std::optional<Subject> subject) {
  if (!subject) return kNoSubject;
  // Every subject other than Km1 gets the km4 rules.
  return *subject == Subject::Km1 ? kKm1 : kKm4;
}

std::optional<Subject> subjectOf(std::string_view ksmode) {
  for (const Subject subject : kSubjects)
    if (subjectRules(subject).ksmode == ksmode) return subject;
  return std::nullopt;
}

std::int32_t cardCountFor(std::int64_t size) {
  for (const Subject subject : kSubjects) {
    const SubjectRules& rules = subjectRules(subject);
    if (rules.questionCount == size) return rules.cardCount();
  }
  // A size that matches neither subject, such as 73, gets km1's card: 4 rows of 25, so 100 cards.
  // A size of 50 gets km4's 2×25 = 50.
  return subjectRules(Subject::Km1).cardCount();
}

}  // namespace bank
