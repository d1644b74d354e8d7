#pragma once
// The Jet SQL this system sends, parsed into what it means. Two shapes only:
//   select * from TABLE
//   (SELECT top N * FROM TABLE where FIELD=K ORDER BY Rnd(EXPR)) [union all (...)]...
// with EXPR either `SEED-FIELD` or `-(FIELD+SEED)`. Anything else is rejected with a
// QueryError rather than guessed at.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bank {

struct TableScan {
  std::string table;
};

// How a block's random key is formed from the seed and the key field.
enum class RndKeyForm {
  SeedMinusField,        // Rnd(SEED-id)
  NegatedFieldPlusSeed,  // Rnd(-(id+SEED))
};

// (SELECT top `top` * FROM `table` where `filterField`=`filterValue` ORDER BY Rnd(key)):
// the `top` rows with the smallest keys, ascending, equal keys in ascending `keyField`.
struct RandomBlock {
  std::int64_t top = 0;
  std::string table;
  std::string filterField;
  std::int64_t filterValue = 0;
  RndKeyForm keyForm = RndKeyForm::SeedMinusField;
  double seed = 0;
  std::string keyField;
};

// The blocks of a `union all`, in query order.
using RandomBlocks = std::vector<RandomBlock>;

using JetQuery = std::variant<TableScan, RandomBlocks>;

// Throws QueryError with a description of what is not understood.
JetQuery parseJetQuery(std::string_view sql);

}  // namespace bank
