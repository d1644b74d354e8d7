#include "bank/paper_query.h"

#include <numeric>

#include "bank/paper_seed.h"

namespace bank {

// The texts are fixed byte for byte, odd blank runs before ORDER included, as the bank keepers
// have always seen them.
std::string paperQuery(Subject subject, const PaperSeeds& seeds) {
  if (subject == Subject::Km1) {
    return "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(" + seedText(seeds.first) +
           "-id)) union all (SELECT top 60 * FROM shiti where type=1   ORDER BY Rnd(" +
           seedText(seeds.second) + "-id))";
  }
  return "(SELECT top 20 * FROM shiti where type=0 ORDER BY Rnd(-(id+" + seedText(seeds.first) +
         "))) union all (SELECT top 25 * FROM shiti where type=1 ORDER BY Rnd(-(id+" +
         seedText(seeds.second) +
         "))) union all (SELECT top 5 * FROM shiti where type=2  ORDER BY Rnd(-(id+" +
         seedText(seeds.third) + ")))";
}

std::optional<Subject> subjectOf(std::string_view ksmode) {
  if (ksmode == "km1") return Subject::Km1;
  if (ksmode == "km4") return Subject::Km4;
  return std::nullopt;
}

std::vector<PaperBlock> paperBlocks(Subject subject) {
  if (subject == Subject::Km1) return {{Judgement, 40}, {SingleChoice, 60}};
  return {{Judgement, 20}, {SingleChoice, 25}, {MultipleChoice, 5}};
}

PaperSpec paperSpec(Subject subject) {
  return {paperBlocks(subject), subject == Subject::Km1 ? RndKey::SeedMinusId : RndKey::NegatedIdPlusSeed};
}

double blockSeed(const PaperSeeds& seeds, std::size_t index) {
  const double all[] = {seeds.first, seeds.second, seeds.third};
  return all[index];
}

int fullPaperSize(Subject subject) {
  const std::vector<PaperBlock> blocks = paperBlocks(subject);
  return std::accumulate(blocks.begin(), blocks.end(), 0, [](int sum, const PaperBlock& block) { return sum + block.size; });
}

int examMinutes(Subject subject) { return subject == Subject::Km1 ? 45 : 30; }

}  // namespace bank
