#include "bank/paper_query.h"

#include "bank/paper_seed.h"

namespace bank {
namespace {

// The blank runs before ORDER BY, block by block: the texts are fixed byte for byte, odd runs
// included, as the bank keepers have always seen them.
std::string_view blanksBeforeOrder(Subject subject, std::size_t block) {
  if (subject == Subject::Km1) return block == 1 ? "   " : " ";
  return block == 2 ? "  " : " ";
}

std::string rndKey(RndKey key, double seed) {
  return key == RndKey::SeedMinusId ? seedText(seed) + "-id" : "-(id+" + seedText(seed) + ")";
}

}  // namespace

double blockSeed(const PaperSeeds& seeds, std::size_t index) {
  const double all[] = {seeds.first, seeds.second, seeds.third};
  return all[index];
}

PaperPlan paperPlan(Subject subject) {
  const SubjectRules& rules = subjectRules(subject);
  return {{rules.blocks.begin(), rules.blocks.end()}, rules.key};
}

std::string paperQuery(Subject subject, const PaperSeeds& seeds) {
  const SubjectRules& rules = subjectRules(subject);
  std::string query;
  for (std::size_t i = 0; i < rules.blocks.size(); ++i) {
    const PaperBlock& block = rules.blocks[i];
    if (i > 0) query += " union all ";
    query += "(SELECT top " + std::to_string(block.size) + " * FROM shiti where type=" + std::to_string(block.type) +
             std::string(blanksBeforeOrder(subject, i)) + "ORDER BY Rnd(" + rndKey(rules.key, blockSeed(seeds, i)) + "))";
  }
  return query;
}

}  // namespace bank
