/*
 * Checks what parseJetQuery accepts: a plain whole-table select becomes a TableScan, and unions of
 * top-N random draws in two Rnd key forms become RandomBlocks carrying the count, table, filter,
 * key form, seed and key field. Everything else must throw a QueryError with a message.
 */
#include "bank/jet_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/bank_errors.h"

namespace bank {
namespace {

TEST(JetQuery, TableScanInAnyLetterCase) {
  // Keywords match in any letter case, and blanks, tabs, a trailing semicolon and no space around
  // * are tolerated; a bracketed name comes back without its brackets.
  for (const std::string sql : {"select * from config", "SELECT * FROM shiti", "  Select  *\tFrom [my table] ;",
                                "select*from config"}) {
    const JetQuery query = parseJetQuery(sql);
    ASSERT_TRUE(std::holds_alternative<TableScan>(query)) << sql;
  }
  EXPECT_EQ(std::get<TableScan>(parseJetQuery("SELECT * FROM [my table]")).table, "my table");
  EXPECT_EQ(std::get<TableScan>(parseJetQuery("select * from 题库")).table, "题库");
}

// The system's own paper queries, byte for byte, with the seed texts it produces.
TEST(JetQuery, SubjectOnePaperQuery) {
  struct Case {
    std::string seed1, seed2;
    double value1, value2;
  };
  // Seed texts include the three-digit exponent form, and the parsed seed must equal the double
  // exactly.
  for (const Case& c : std::vector<Case>{{"0.5", "1", 0.5, 1}, {"9.99e-005", "0.0012345", 9.99e-5, 0.0012345},
                                         {"1e-007", "0.0001", 1e-7, 0.0001}}) {
    const std::string sql = "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(" + c.seed1 +
                            "-id)) union all (SELECT top 60 * FROM shiti where type=1   ORDER BY Rnd(" + c.seed2 +
                            "-id))";
    const auto blocks = std::get<RandomBlocks>(parseJetQuery(sql));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].top, 40);
    EXPECT_EQ(blocks[0].table, "shiti");
    EXPECT_EQ(blocks[0].filterField, "type");
    EXPECT_EQ(blocks[0].filterValue, 0);
    EXPECT_EQ(blocks[0].keyForm, RndKeyForm::SeedMinusField);
    EXPECT_EQ(blocks[0].seed, c.value1);
    EXPECT_EQ(blocks[0].keyField, "id");
    EXPECT_EQ(blocks[1].top, 60);
    EXPECT_EQ(blocks[1].filterValue, 1);
    EXPECT_EQ(blocks[1].seed, c.value2);
  }
}

TEST(JetQuery, SubjectFourPaperQuery) {
  // Here the key is Rnd(-(id+seed)), and each block's filter value matches its position 0, 1, 2.
  const std::string sql =
      "(SELECT top 20 * FROM shiti where type=0 ORDER BY Rnd(-(id+0.25))) union all (SELECT top 25 * FROM shiti "
      "where type=1 ORDER BY Rnd(-(id+9.99e-005))) union all (SELECT top 5 * FROM shiti where type=2  ORDER BY "
      "Rnd(-(id+1)))";
  const auto blocks = std::get<RandomBlocks>(parseJetQuery(sql));
  ASSERT_EQ(blocks.size(), 3u);
  const std::vector<std::int64_t> tops = {20, 25, 5};
  const std::vector<double> seeds = {0.25, 9.99e-5, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(blocks[i].top, tops[i]);
    EXPECT_EQ(blocks[i].filterValue, static_cast<std::int64_t>(i));
    EXPECT_EQ(blocks[i].keyForm, RndKeyForm::NegatedFieldPlusSeed);
    EXPECT_EQ(blocks[i].seed, seeds[i]);
    EXPECT_EQ(blocks[i].keyField, "id");
  }
}

TEST(JetQuery, LetterCaseAndBlanksOfKeywordsDoNotMatter) {
  const auto blocks = std::get<RandomBlocks>(
      parseJetQuery("( select TOP 3 * from Shiti WHERE Type = -2 order by RND ( 0.5 - ID ) ) UNION ALL"
                    "(select top 1 * from shiti where type=1 order by rnd(-(id+2)));"));
  // The key field keeps the letter case written in the query, while a negative filter value and
  // UNION ALL followed directly by a parenthesis are accepted.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].filterValue, -2);
  EXPECT_EQ(blocks[0].keyField, "ID");
  EXPECT_EQ(blocks[1].keyForm, RndKeyForm::NegatedFieldPlusSeed);
}

TEST(JetQuery, AnythingElseIsRefusedWithADescription) {
  // Refused here: a column list, a filter with no random order, a second statement, plain UNION,
  // an unbalanced parenthesis, Rnd(seed+id) and Rnd(id-seed), a non-integer or overflowing top, a
  // quoted filter value, a dangling UNION ALL and a comment.
  const std::vector<std::string> refused = {
      "",
      "select id from shiti",
      "select * from shiti where type=0",
      "select * from shiti; drop table shiti",
      "delete from shiti",
      "select * from",
      "select * from [shiti",
      "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.5-id)) union (SELECT top 60 * FROM shiti where "
      "type=1 ORDER BY Rnd(0.5-id))",
      "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.5-id))) ",
      "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.5+id))",
      "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(id-0.5))",
      "(SELECT top 40 * FROM shiti where type=0 ORDER BY id)",
      "(SELECT top x * FROM shiti where type=0 ORDER BY Rnd(0.5-id))",
      "(SELECT top 4.5 * FROM shiti where type=0 ORDER BY Rnd(0.5-id))",
      "(SELECT top 40 * FROM shiti where type='0' ORDER BY Rnd(0.5-id))",
      "(SELECT top 40 * FROM shiti where type=0 ORDER BY Rnd(0.5-id)) union all",
      "(SELECT top 99999999999999999999 * FROM shiti where type=0 ORDER BY Rnd(0.5-id))",
      "select * from shiti -- comment",
  };
  // A query that parses is a failure; a refusal passes only if its message is non-empty.
  for (const std::string& sql : refused) {
    try {
      parseJetQuery(sql);
      ADD_FAILURE() << "accepted: " << sql;
    } catch (const QueryError& e) {
      EXPECT_FALSE(std::string(e.what()).empty()) << sql;
    }
  }
}

}  // namespace
}  // namespace bank
