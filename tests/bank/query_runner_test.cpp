/*
 * Checks runJetQuery on small bank images built in memory against a slow reference meaning of the
 * paper queries. The reference keys each question of a block's type with JetRnd, sorts by key and
 * then id, and keeps the first n, and the runner's id column must equal those blocks in order.
 * shuffledBank gives ids by type and then shuffles them, so storage order never matches id order.
 * imageOf turns that list into a one-table image, and the two query builders write the subject-one
 * and subject-four texts with seeds printed by seedText. The remaining tests cover short banks,
 * tied keys, case-free names, query errors and a plain table scan.
 */
#include "bank/query_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <tuple>

#include "bank/bank_errors.h"
#include "bank/jet_query.h"
#include "bank/jet_rnd.h"
#include "image_fixture.h"

namespace bank {
namespace {

using banktest::makeImage;
using banktest::shiti;

// One row of the test bank: only the id and type columns reach the image.
struct Question {
  std::int64_t id;
  std::int64_t type;
};

std::string seedText(double seed) {
  char text[32];
  std::snprintf(text, sizeof text, "%.13g", seed);
  return text;
}

// What a block means, computed the slow way: every question of the type with its key, sorted by
// key and then id, the first n.
std::vector<std::int64_t> bruteForceBlock(const std::vector<Question>& bank, std::int64_t type, int n, double seed,
                                          RndKeyForm form) {
  // Pairs of (key, id): std::sort on pairs orders by key first and by id on equal keys, which is
  // the tie rule the runner must match.
  std::vector<std::pair<double, std::int64_t>> keyed;
  for (const Question& q : bank) {
    if (q.type != type) continue;
    // Seed 0.5 and id 3 give 0.5 - 3 = -2.5 in the subject-one form and -(3 + 0.5) = -3.5 in the
    // subject-four form.
    const double argument = form == RndKeyForm::SeedMinusField ? seed - static_cast<double>(q.id)
                                                               : -(static_cast<double>(q.id) + seed);
    // A fresh JetRnd for each question makes each key depend on its argument alone, not on the
    // keys drawn before it.
    keyed.emplace_back(*JetRnd().next(argument), q.id);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::int64_t> ids;
  // Stops at n or at the end of the type, whichever comes first, so a type with fewer than n
  // questions yields a shorter block.
  for (int i = 0; i < n && i < static_cast<int>(keyed.size()); ++i) ids.push_back(keyed[static_cast<std::size_t>(i)].second);
  return ids;
}

std::vector<std::int64_t> resultIds(const QueryResult& result) {
  // The result is read by column name, so the check holds whatever the column order of the image.
  const std::size_t id = *result.findColumn("id");
  std::vector<std::int64_t> ids;
  for (std::int64_t row = 0; row < result.rowCount(); ++row) ids.push_back(std::get<std::int64_t>(result.value(row, id)));
  return ids;
}

std::shared_ptr<const BankImage> imageOf(const std::vector<Question>& bank) {
  std::vector<std::int64_t> ids, types;
  for (const Question& q : bank) {
    ids.push_back(q.id);
    types.push_back(q.type);
  }
  // A single table named shiti, holding the ids and types in the shuffled order.
  return makeImage({shiti(ids, types)});
}

// Ids run from 1 in type order (judgements, then singles, then multiples, then the one stray
// question); the seeded mt19937 makes the shuffle the same on every run.
std::vector<Question> shuffledBank(int judgements, int singles, int multiples, unsigned seed) {
  std::vector<Question> bank;
  std::int64_t id = 1;
  for (int i = 0; i < judgements; ++i) bank.push_back({id++, 0});
  for (int i = 0; i < singles; ++i) bank.push_back({id++, 1});
  for (int i = 0; i < multiples; ++i) bank.push_back({id++, 2});
  bank.push_back({id++, 7});  // a type no paper draws
  std::shuffle(bank.begin(), bank.end(), std::mt19937(seed));
  return bank;
}

// Two blocks, joined by union all so the type-0 block comes first: 40 type-0 questions keyed by
// Rnd(seed1-id), then 60 type-1 questions keyed by Rnd(seed2-id).
std::string subjectOneQuery(double seed1, double seed2) {
  return "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(" + seedText(seed1) +
         "-id)) union all (SELECT top 60 * FROM shiti where type=1   ORDER BY Rnd(" + seedText(seed2) + "-id))";
}

// Three blocks of 20, 25 and 5 questions of types 0, 1 and 2, each keyed by Rnd(-(id+seed)) with
// its own seed.
std::string subjectFourQuery(double seed1, double seed2, double seed3) {
  return "(SELECT top 20 * FROM shiti where type=0 ORDER BY Rnd(-(id+" + seedText(seed1) +
         "))) union all (SELECT top 25 * FROM shiti where type=1 ORDER BY Rnd(-(id+" + seedText(seed2) +
         "))) union all (SELECT top 5 * FROM shiti where type=2  ORDER BY Rnd(-(id+" + seedText(seed3) + ")))";
}

// Joins the reference blocks in union-all order.
std::vector<std::int64_t> concat(std::vector<std::vector<std::int64_t>> parts) {
  std::vector<std::int64_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// 300 and 500 questions fill both blocks. The seed 1e-7 prints in exponent form and 0.0000999 as
// "9.99e-05", so the runner's number parsing is exercised too.
TEST(PaperQuery, SubjectOneBlocksMatchTheBruteForceMeaning) {
  const auto bank = shuffledBank(300, 500, 50, 1);
  const auto image = imageOf(bank);
  for (const auto& [seed1, seed2] : std::vector<std::pair<double, double>>{
           {0.5, 0.25}, {1, 1e-7}, {0.0000999, 0.0012345}, {0.1234567, 0.7654321}}) {
    const auto result = runJetQuery(*image, subjectOneQuery(seed1, seed2));
    EXPECT_EQ(resultIds(*result),
              concat({bruteForceBlock(bank, 0, 40, seed1, RndKeyForm::SeedMinusField),
                      bruteForceBlock(bank, 1, 60, seed2, RndKeyForm::SeedMinusField)}))
        << seed1 << " " << seed2;
    // 40 + 60: both blocks full.
    EXPECT_EQ(result->rowCount(), 100);
  }
}

TEST(PaperQuery, SubjectFourBlocksMatchTheBruteForceMeaning) {
  const auto bank = shuffledBank(200, 200, 40, 2);
  const auto image = imageOf(bank);
  for (const auto& [s1, s2, s3] : std::vector<std::tuple<double, double, double>>{
           {0.5, 0.25, 0.125}, {1, 1e-7, 0.9999999}, {0.0001, 0.3, 0.0000999}}) {
    const auto result = runJetQuery(*image, subjectFourQuery(s1, s2, s3));
    EXPECT_EQ(resultIds(*result), concat({bruteForceBlock(bank, 0, 20, s1, RndKeyForm::NegatedFieldPlusSeed),
                                          bruteForceBlock(bank, 1, 25, s2, RndKeyForm::NegatedFieldPlusSeed),
                                          bruteForceBlock(bank, 2, 5, s3, RndKeyForm::NegatedFieldPlusSeed)}));
  }
}

// Rows 0-19 must be type 0, 20-44 type 1 and 45-49 type 2. Each key is recomputed with its block's
// seed and must not fall within a block; -1 lies below every key, so resetting to it at rows 20
// and 45 starts each block's check afresh.
TEST(PaperQuery, BlocksHoldTheirTypeInAscendingKeyOrderAndDifferBySeed) {
  const auto bank = shuffledBank(100, 100, 10, 3);
  const auto image = imageOf(bank);
  const auto result = runJetQuery(*image, subjectFourQuery(0.3, 0.6, 0.9));
  ASSERT_EQ(result->rowCount(), 50);
  const std::size_t type = *result->findColumn("type");
  const std::vector<double> seeds = {0.3, 0.6, 0.9};
  double previousKey = -1;
  for (std::int64_t row = 0; row < 50; ++row) {
    const std::int64_t expectedType = row < 20 ? 0 : row < 45 ? 1 : 2;
    EXPECT_EQ(std::get<std::int64_t>(result->value(row, type)), expectedType) << row;
    if (row == 20 || row == 45) previousKey = -1;
    const auto id = static_cast<double>(resultIds(*result)[static_cast<std::size_t>(row)]);
    const double key = *JetRnd().next(-(id + seeds[static_cast<std::size_t>(expectedType)]));
    EXPECT_GE(key, previousKey) << row;
    previousKey = key;
  }
  // Seeds moved by 0.01 must draw a different paper.
  EXPECT_NE(resultIds(*result), resultIds(*runJetQuery(*image, subjectFourQuery(0.31, 0.61, 0.91))));
}

TEST(PaperQuery, ABankWithFewerQuestionsGivesShorterBlocks) {
  // 7 judgements and 2 multiples: subject one gives 7 + 60 = 67 rows, and subject four gives 7 +
  // 25 + 2 = 34.
  const auto bank = shuffledBank(7, 100, 2, 4);
  const auto image = imageOf(bank);
  const auto one = runJetQuery(*image, subjectOneQuery(0.5, 0.5));
  EXPECT_EQ(one->rowCount(), 67);
  EXPECT_EQ(resultIds(*one), concat({bruteForceBlock(bank, 0, 40, 0.5, RndKeyForm::SeedMinusField),
                                     bruteForceBlock(bank, 1, 60, 0.5, RndKeyForm::SeedMinusField)}));
  const auto four = runJetQuery(*image, subjectFourQuery(0.5, 0.5, 0.5));
  EXPECT_EQ(four->rowCount(), 7 + 25 + 2);
  // A bank with only type 5 matches no block and gives an empty result, not an error.
  const auto none = runJetQuery(*makeImage({shiti({1, 2}, {5, 5})}), subjectOneQuery(0.5, 0.5));
  EXPECT_EQ(none->rowCount(), 0);
}

// Ids of 0 and less make the subject-one key argument zero or positive; those keys tie, and the
// tie is broken by id.
TEST(PaperQuery, EqualKeysAreOrderedById) {
  std::vector<Question> bank;
  // With seed 0.5 every id of 0 or less gives the argument 0.5 - id, at least 0.5.
  for (std::int64_t id : {3, -4, 0, 5, -1, 1, -7, 2, -2}) bank.push_back({id, 0});
  const auto image = imageOf(bank);
  const auto result = runJetQuery(*image, subjectOneQuery(0.5, 0.5));
  const auto ids = resultIds(*result);
  EXPECT_EQ(ids, bruteForceBlock(bank, 0, 40, 0.5, RndKeyForm::SeedMinusField));
  std::vector<std::int64_t> tied;
  std::copy_if(ids.begin(), ids.end(), std::back_inserter(tied), [](std::int64_t id) { return id <= 0; });
  // Picked out from the full result in order, the tied ids come out ascending.
  EXPECT_EQ(tied, (std::vector<std::int64_t>{-7, -4, -2, -1, 0}));
  // A seed of 1 makes the key argument of id 1 exactly zero: still a key in [0, 1).
  EXPECT_EQ(runJetQuery(*image, subjectOneQuery(1, 1))->rowCount(), 9);
}

// The second query asks for top 5 but only 2 type-0 rows exist.
TEST(PaperQuery, TableAndFieldNamesMatchWithoutRegardToCase) {
  const auto image = makeImage({shiti({1, 2, 3}, {0, 0, 1})});
  EXPECT_EQ(runJetQuery(*image, "select * from SHITI")->rowCount(), 3);
  EXPECT_EQ(runJetQuery(*image, "(SELECT top 5 * FROM Shiti where TYPE=0 ORDER BY Rnd(0.5-Id))")->rowCount(), 2);
}

// Each query must throw a QueryError whose message contains the named table or field, or
// "Overflow" for a seed of 1e39.
TEST(PaperQuery, MissingTablesAndFieldsAreQueryErrors) {
  const auto image = makeImage({shiti({1, 2, 3}, {0, 0, 1})});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"select * from config", "'config'"},
      {"(SELECT top 5 * FROM tiku where type=0 ORDER BY Rnd(0.5-id))", "'tiku'"},
      {"(SELECT top 5 * FROM shiti where kind=0 ORDER BY Rnd(0.5-id))", "'kind'"},
      {"(SELECT top 5 * FROM shiti where type=0 ORDER BY Rnd(0.5-number))", "'number'"},
      {"(SELECT top 5 * FROM shiti where type=0 ORDER BY Rnd(-(id+1e39)))", "Overflow"},
  };
  for (const auto& [sql, mention] : cases) {
    try {
      runJetQuery(*image, sql);
      // Reached only when runJetQuery returned instead of throwing.
      ADD_FAILURE() << "accepted: " << sql;
    } catch (const QueryError& e) {
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
    }
  }
}

// The second row is all monostate, which stands for NULL. A DateTime value comes back as its
// double (45000.5) and a Byte as std::int64_t.
TEST(PaperQuery, ATableScanKeepsColumnsTypesAndRowsInOrder) {
  using mdb::JetType;
  const auto image = makeImage({{"config",
                                 {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"n", JetType::Byte}},
                                 {{std::string("km1"), 45000.5, std::int64_t{7}},
                                  {std::monostate{}, std::monostate{}, std::monostate{}}}}});
  const auto result = runJetQuery(*image, "select * from config");
  ASSERT_EQ(result->rowCount(), 2);
  ASSERT_EQ(result->columns().size(), 3u);
  EXPECT_EQ(result->columns()[1].name, "explaindate");
  EXPECT_EQ(result->columns()[1].type, JetType::DateTime);
  EXPECT_EQ(std::get<std::string>(result->value(0, 0)), "km1");
  EXPECT_EQ(std::get<double>(result->value(0, 1)), 45000.5);
  EXPECT_EQ(std::get<std::int64_t>(result->value(0, 2)), 7);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(result->value(1, 0)));
}

}  // namespace
}  // namespace bank
