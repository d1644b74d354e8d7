// The typed reads of an imported bank on a real SQLite engine: the paper against the meaning of
// its blocks computed the slow way, the selections, and the failures of each read.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

#include "bank/bank_errors.h"
#include "bank/bank_problems.h"
#include "bank/bank_image.h"
#include "bank/jet_rnd.h"
#include "image_fixture.h"

namespace bank {
namespace {

using banktest::makeImage;
using banktest::shiti;
using bank::JetType;

// One question as the brute-force model sees it: only its id and type decide where it lands in a
// paper.
struct Row {
  std::int64_t id;
  std::int64_t type;
};

// What a block means, computed the slow way: every question of the type with its key, sorted by
// key and then id, the first n.
std::vector<std::int32_t> bruteForceBlock(const std::vector<Row>& bank, std::int64_t type, int n, double seed, RndKey form) {
  // Pairs of key and id, so sorting the pairs orders by key and breaks equal keys by the smaller
  // id.
  std::vector<std::pair<double, std::int64_t>> keyed;
  for (const Row& q : bank) {
    if (q.type != type) continue;
    // With seed 0.5 and id 3, SeedMinusId gives 0.5 - 3 = -2.5 and NegatedIdPlusSeed gives -(3 +
    // 0.5) = -3.5.
    const double argument =
        form == RndKey::SeedMinusId ? seed - static_cast<double>(q.id) : -(static_cast<double>(q.id) + seed);
    // Each key comes from a new JetRnd given only this question's argument.
    keyed.emplace_back(*JetRnd().next(argument), q.id);
  }
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::int32_t> ids;
  // A type with fewer than n questions yields all of them.
  for (int i = 0; i < n && i < static_cast<int>(keyed.size()); ++i)
    ids.push_back(static_cast<std::int32_t>(keyed[static_cast<std::size_t>(i)].second));
  return ids;
}

std::vector<std::int32_t> idsOf(const std::vector<Question>& questions) {
  std::vector<std::int32_t> ids;
  for (const Question& question : questions) ids.push_back(question.id);
  return ids;
}

// Splits the rows into the id and type lists that shiti takes, keeping their order.
std::shared_ptr<const BankImage> imageOf(const std::vector<Row>& bank) {
  std::vector<std::int64_t> ids, types;
  for (const Row& q : bank) {
    ids.push_back(q.id);
    types.push_back(q.type);
  }
  return makeImage({shiti(ids, types)});
}

// Ids are numbered from 1 type by type, so shuffledBank(300, 500, 50, 1) holds judgements 1–300,
// singles 301–800, multiples 801–850 and one type-7 question 851; the fixed mt19937 seed scrambles
// the table's row order the same way on each run.
std::vector<Row> shuffledBank(int judgements, int singles, int multiples, unsigned seed) {
  std::vector<Row> bank;
  std::int64_t id = 1;
  for (int i = 0; i < judgements; ++i) bank.push_back({id++, 0});
  for (int i = 0; i < singles; ++i) bank.push_back({id++, 1});
  for (int i = 0; i < multiples; ++i) bank.push_back({id++, 2});
  bank.push_back({id++, 7});  // a type no paper draws
  std::shuffle(bank.begin(), bank.end(), std::mt19937(seed));
  return bank;
}

std::vector<std::int32_t> concat(std::vector<std::vector<std::int32_t>> parts) {
  std::vector<std::int32_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Subject one draws 40 judgements keyed by the first seed and then 60 singles keyed by the second,
// both with SeedMinusId; 300 and 500 questions are enough to fill both blocks, hence exactly 100.
TEST(PaperRead, SubjectOneBlocksMatchTheBruteForceMeaning) {
  const auto bank = shuffledBank(300, 500, 50, 1);
  const auto image = imageOf(bank);
  for (const auto& [seed1, seed2] : std::vector<std::pair<double, double>>{
           {0.5, 0.25}, {1, 1e-7}, {0.0000999, 0.0012345}, {0.1234567, 0.7654321}}) {
    // The third seed is passed but no subject-one block uses it in the expected ids.
    const auto paper = image->paper(paperPlan(Subject::Km1), {seed1, seed2, 0.5});
    EXPECT_EQ(idsOf(paper), concat({bruteForceBlock(bank, 0, 40, seed1, RndKey::SeedMinusId),
                                    bruteForceBlock(bank, 1, 60, seed2, RndKey::SeedMinusId)}))
        << seed1 << " " << seed2;
    EXPECT_EQ(paper.size(), 100u);
  }
}

// Subject four draws 20 judgements, 25 singles and 5 multiples, each block keyed by its own seed
// with NegatedIdPlusSeed.
TEST(PaperRead, SubjectFourBlocksMatchTheBruteForceMeaning) {
  const auto bank = shuffledBank(200, 200, 40, 2);
  const auto image = imageOf(bank);
  // The seeds include 1, and values just above zero and just below one.
  for (const auto& [s1, s2, s3] : std::vector<std::tuple<double, double, double>>{
           {0.5, 0.25, 0.125}, {1, 1e-7, 0.9999999}, {0.0001, 0.3, 0.0000999}}) {
    EXPECT_EQ(idsOf(image->paper(paperPlan(Subject::Km4), {s1, s2, s3})),
              concat({bruteForceBlock(bank, 0, 20, s1, RndKey::NegatedIdPlusSeed),
                      bruteForceBlock(bank, 1, 25, s2, RndKey::NegatedIdPlusSeed),
                      bruteForceBlock(bank, 2, 5, s3, RndKey::NegatedIdPlusSeed)}));
  }
}

TEST(PaperRead, BlocksHoldTheirTypeInAscendingKeyOrderAndDifferBySeed) {
  const auto bank = shuffledBank(100, 100, 10, 3);
  const auto image = imageOf(bank);
  const auto paper = image->paper(paperPlan(Subject::Km4), {0.3, 0.6, 0.9});
  ASSERT_EQ(paper.size(), 50u);
  const std::vector<double> seeds = {0.3, 0.6, 0.9};
  // -1 lies below every key, so the first row of each block passes; the reset at rows 20 and 45
  // starts a new block whose keys begin again.
  double previousKey = -1;
  for (std::size_t row = 0; row < 50; ++row) {
    // 50 = 20 + 25 + 5: rows 0–19 are judgements, 20–44 singles and 45–49 multiples.
    const std::int32_t expectedType = row < 20 ? 0 : row < 45 ? 1 : 2;
    EXPECT_EQ(paper[row].type, expectedType) << row;
    if (row == 20 || row == 45) previousKey = -1;
    // Types 0, 1 and 2 are also the block indices, so the type picks the block's seed.
    const double key = *JetRnd().next(-(paper[row].id + seeds[static_cast<std::size_t>(expectedType)]));
    EXPECT_GE(key, previousKey) << row;
    previousKey = key;
  }
  // Seeds differing by 0.01 give a different paper.
  EXPECT_NE(idsOf(paper), idsOf(image->paper(paperPlan(Subject::Km4), {0.31, 0.61, 0.91})));
}

TEST(PaperRead, ABankWithFewerQuestionsGivesShorterBlocks) {
  // Seven judgements, 100 singles and two multiples: subject one takes all 7 judgements and 60
  // singles, 67 in all; subject four takes 7, 25 and 2.
  const auto bank = shuffledBank(7, 100, 2, 4);
  const auto image = imageOf(bank);
  const auto one = image->paper(paperPlan(Subject::Km1), {0.5, 0.5, 0.5});
  EXPECT_EQ(one.size(), 67u);
  EXPECT_EQ(idsOf(one), concat({bruteForceBlock(bank, 0, 40, 0.5, RndKey::SeedMinusId),
                                bruteForceBlock(bank, 1, 60, 0.5, RndKey::SeedMinusId)}));
  EXPECT_EQ(image->paper(paperPlan(Subject::Km4), {0.5, 0.5, 0.5}).size(), 7u + 25 + 2);
  // A bank holding only a type no plan draws gives an empty paper, not an error.
  EXPECT_TRUE(makeImage({shiti({1, 2}, {5, 5})})->paper(paperPlan(Subject::Km1), {0.5, 0.5, 0.5}).empty());
}

// Ids of 0 and less make the subject-one key argument zero or positive; those keys tie, and the
// tie is broken by id.
TEST(PaperRead, EqualKeysAreOrderedById) {
  std::vector<Row> bank;
  // Nine judgements, fewer than the block's 40, so every one of them comes out in key order.
  for (std::int64_t id : {3, -4, 0, 5, -1, 1, -7, 2, -2}) bank.push_back({id, 0});
  const auto image = imageOf(bank);
  const auto ids = idsOf(image->paper(paperPlan(Subject::Km1), {0.5, 0.5, 0.5}));
  EXPECT_EQ(ids, bruteForceBlock(bank, 0, 40, 0.5, RndKey::SeedMinusId));
  std::vector<std::int32_t> tied;
  // The five ids of 0 and less must come out in ascending order, -7 first.
  std::copy_if(ids.begin(), ids.end(), std::back_inserter(tied), [](std::int32_t id) { return id <= 0; });
  EXPECT_EQ(tied, (std::vector<std::int32_t>{-7, -4, -2, -1, 0}));
  // A seed of 1 makes the key argument of id 1 exactly zero: still a key in [0, 1).
  EXPECT_EQ(image->paper(paperPlan(Subject::Km1), {1, 1, 1}).size(), 9u);
}

// The table and field names are written in capitals or mixed case, the item columns are absent and
// the answer is a Byte; the two judgements come before the one single in the subject-one paper, so
// question 3 is last.
TEST(PaperRead, TableAndFieldNamesMatchWithoutRegardToCase) {
  banktest::Table upper{"SHITI",
                        {{"Id", JetType::LongInteger},
                         {"TYPE", JetType::Integer},
                         {"Title", JetType::Text},
                         {"ANSWER", JetType::Byte}},
                        {{std::int64_t{1}, std::int64_t{0}, std::string("q1"), std::int64_t{2}},
                         {std::int64_t{2}, std::int64_t{0}, std::string("q2"), std::int64_t{1}},
                         {std::int64_t{3}, std::int64_t{1}, std::string("q3"), std::int64_t{4}}}};
  const auto image = makeImage({upper});
  const auto paper = image->paper(paperPlan(Subject::Km1), {0.5, 0.5, 0.5});
  ASSERT_EQ(paper.size(), 3u);
  EXPECT_EQ(paper[2].title, "q3");
  EXPECT_EQ(paper[2].answer, 4);
}

// Each read names what the bank lacks, as a kind of its own, and SQLite's failure on the data
// (here Rnd of an id too large for a Single) is a damaged bank.
TEST(PaperRead, MissingTablesFieldsAndBadDataAreErrorsOfTheirKind) {
  using Kind = PaperError::Kind;
  // Column 1 is type and column 4 is answer in shiti's layout, so these rename the one and retype
  // the other.
  banktest::Table noType = shiti({1}, {0});
  noType.columns[1].name = "kind";
  banktest::Table doubleAnswer = shiti({1}, {0});
  doubleAnswer.columns[4].type = JetType::Double;
  struct Case {
    const char* what;
    std::vector<banktest::Table> tables;
    Kind kind;
    std::string mention;
  };
  // The seeds of 1e39 are used by every case; the first three must fail on what the bank lacks
  // before those seeds matter.
  const std::vector<Case> cases = {
      {"no shiti", {{"tiku", {{"id", JetType::LongInteger}}, {}}}, Kind::MissingTable, "'shiti'"},
      {"no type", {noType}, Kind::MissingField, "'type'"},
      {"double answer", {doubleAnswer}, Kind::MissingField, "'answer' that is not a whole number"},
      {"overflow", {shiti({1}, {0})}, Kind::Damaged, "Overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto image = makeImage(c.tables);
    try {
      // A plan of one block of 5 judgements; reaching the next line means no error was thrown.
      image->paper(PaperPlan{{{Judgement, 5}}, RndKey::NegatedIdPlusSeed}, {1e39, 1e39, 1e39});
      ADD_FAILURE() << "read";
    } catch (const OpenError& e) {
      EXPECT_EQ(e.kind(), c.kind) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
  }
  // settings() needs a config table with the fields it reads: a bank of only shiti lacks the
  // table, and a config of only title lacks a field.
  for (const auto& tables : {std::vector<banktest::Table>{shiti({1}, {0})},
                             std::vector<banktest::Table>{{"config", {{"title", JetType::Text}}, {}}}}) {
    try {
      makeImage(tables)->settings();
      ADD_FAILURE() << "read";
    } catch (const OpenError& e) {
      EXPECT_EQ(e.kind(), tables[0].name == "shiti" ? Kind::MissingTable : Kind::MissingField) << e.what();
    }
  }
}

TEST(SettingsRead, TheFirstRowByTheValueRulesAndAnEmptyTableRefused) {
  // Two config rows; only the first is read, and its ksmode km4 also gives the subject Km4.
  const auto image = makeImage({{"config",
                                 {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"title", JetType::Memo}},
                                 {{std::string("km4"), 45000.5, std::string("题库")},
                                  {std::string("km1"), std::monostate{}, std::monostate{}}}}});
  const Settings settings = image->settings();
  EXPECT_EQ(settings.ksmode, "km4");
  EXPECT_EQ(settings.subject, Subject::Km4);
  EXPECT_EQ(settings.explainDate, 45000.5);
  EXPECT_EQ(settings.caption, "题库");

  // NULL fields read as "" and 0, and an empty ksmode names no subject.
  const auto nulls = makeImage({{"config",
                                 {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}},
                                 {{std::monostate{}, std::monostate{}}}}});
  EXPECT_EQ(nulls->settings().ksmode, "");
  EXPECT_EQ(nulls->settings().explainDate, 0);
  EXPECT_FALSE(nulls->settings().subject);
  try {
    // A config table with no rows is refused with its own kind and the fixed kNoSettingsRow
    // message.
    makeImage({{"config", {{"ksmode", JetType::Text}}, {}}})->settings();
    ADD_FAILURE() << "read";
  } catch (const OpenError& e) {
    EXPECT_EQ(e.kind(), PaperError::Kind::NoSettings) << e.what();
    EXPECT_STREQ(e.what(), kNoSettingsRow);
  }
}

TEST(QuestionSelections, OfTypesInIdOrder) {
  // Ids 9, 3, 7, 1, 5, 2 with types 1, 0, 2, 1, 0, 7: the choices are 9, 1 (single) and 7
  // (multiple), returned by id as 1, 7, 9.
  const auto image = makeImage({shiti({9, 3, 7, 1, 5, 2}, {1, 0, 2, 1, 0, 7})});
  const std::vector<QuestionType> choices = {SingleChoice, MultipleChoice};
  EXPECT_EQ(idsOf(image->questionsOfTypes(choices)), (std::vector<std::int32_t>{1, 7, 9}));
  const std::vector<QuestionType> judgements = {Judgement};
  const auto read = image->questionsOfTypes(judgements);
  EXPECT_EQ(idsOf(read), (std::vector<std::int32_t>{3, 5}));
  EXPECT_EQ(read[0].title, "question 3");
  EXPECT_EQ(read[0].items[0], "A");
  // No types asked for gives no questions.
  EXPECT_TRUE(image->questionsOfTypes({}).empty());
}

TEST(QuestionSelections, ByIdsInTheListsOrderWithTheMissingOnesTold) {
  // Id 3 appears twice, first as a judgement, then as a single.
  const auto image = makeImage({shiti({9, 3, 7, 3}, {1, 0, 2, 1})});
  // A duplicate request is answered twice, and each absent id, 4 and -1, is listed in the order
  // asked.
  const std::vector<std::int32_t> ids = {7, 4, 3, 9, 7, -1};
  const QuestionsById found = image->questionsWithIds(ids);
  EXPECT_EQ(idsOf(found.questions), (std::vector<std::int32_t>{7, 3, 9, 7}));
  EXPECT_EQ(found.questions[1].type, 0) << "of two rows with one id, the first";
  EXPECT_EQ(found.missing, (std::vector<std::int32_t>{4, -1}));
}

// shiti({4, 2, 3, 1, 6, 5}, ...) with a field Chapter of `type` holding `values` row by row.
banktest::Table chaptered(JetType type, const std::vector<Value>& values) {
  banktest::Table table = shiti({4, 2, 3, 1, 6, 5}, {0, 1, 0, 1, 1, 0});
  table.columns.push_back({"Chapter", type});
  for (std::size_t i = 0; i < table.rows.size(); ++i) table.rows[i].push_back(values[i]);
  return table;
}

// The chapter reads as text by the value rules whatever its column's type; chapters are named in
// the order of their first question's id, and "" and NULL are no chapter.
TEST(QuestionSelections, ByChapterNamedInTheOrderOfTheirFirstQuestion) {
  using Ids = std::vector<std::int32_t>;
  const Value none{};
  struct Case {
    const char* what;
    JetType type;
    std::vector<Value> values;  // of the ids 4, 2, 3, 1, 6, 5
    std::vector<std::string> chapters;
    std::vector<std::pair<std::string, Ids>> selections;
  };
  // In the text case 法规 first appears at id 2 and 道路交通信号 at id 3, so 法规 is named first; id 1's ""
  // is no chapter, and a selection must match a name exactly, so a trailing blank or a prefix
  // finds nothing. In the whole-number case 2 is held by ids 4, 3 and 1, so it is named before 1
  // (id 2) and 0 (id 5).
  const std::vector<Case> cases = {
      {"text",
       JetType::Text,
       {std::string("道路交通信号"), std::string("法规"), std::string("道路交通信号"), std::string(""), std::string("法规"), none},
       {"法规", "道路交通信号"},
       {{"法规", {2, 6}}, {"道路交通信号", {3, 4}}, {"", {}}, {"法规 ", {}}, {"道路", {}}}},
      {"letter case and blanks make chapters of their own",
       JetType::Memo,
       {std::string("Signs"), std::string("signs"), std::string(" signs"), none, std::string("Signs"), none},
       {"signs", " signs", "Signs"},
       {{"Signs", {4, 6}}, {"signs", {2}}, {" signs", {3}}}},
      {"whole numbers",
       JetType::Byte,
       {std::int64_t{2}, std::int64_t{1}, std::int64_t{2}, std::int64_t{2}, none, std::int64_t{0}},
       {"2", "1", "0"},
       {{"2", {1, 3, 4}}, {"1", {2}}, {"0", {5}}, {"3", {}}}},
      {"no chapter at all", JetType::Text, {none, std::string(""), none, none, std::string(""), none}, {}, {{"", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto image = makeImage({chaptered(c.type, c.values)});
    EXPECT_EQ(image->chapters(), c.chapters);
    for (const auto& [chapter, ids] : c.selections) {
      // Each selection lists its questions in ascending id order.
      const auto questions = image->questionsOfChapter(chapter);
      EXPECT_EQ(idsOf(questions), ids) << chapter;
      // Every question read for a chapter carries that same chapter text.
      for (const Question& question : questions) EXPECT_EQ(question.chapter, chapter);
    }
  }
  // A bank with no Chapter field has no chapters, and asking for one is not an error.
  const auto unchaptered = makeImage({shiti({1, 2}, {0, 1})});
  EXPECT_TRUE(unchaptered->chapters().empty());
  EXPECT_TRUE(unchaptered->questionsOfChapter("1").empty());
}

// Practice's reads carry the chapter; a paper leaves it "", as a bank without chapters would.
TEST(QuestionSelections, PracticeReadsCarryTheChapterAndAPaperDoesNot) {
  // Chapters by id: 1 一, 2 二, 3 三, 4 四, 5 NULL, 6 六.
  const auto image = makeImage({chaptered(JetType::Text, {std::string("四"), std::string("二"), std::string("三"),
                                                          std::string("一"), std::string("六"), Value{}})});
  const std::vector<QuestionType> types = {Judgement, SingleChoice};
  const auto all = image->questionsOfTypes(types);
  ASSERT_EQ(idsOf(all), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  std::vector<std::string> read;
  for (const Question& question : all) read.push_back(question.chapter);
  EXPECT_EQ(read, (std::vector<std::string>{"一", "二", "三", "四", "", "六"}));
  const std::vector<std::int32_t> ids = {6, 3};
  // Read by ids, the questions come back in the order asked, each with its chapter.
  const QuestionsById byId = image->questionsWithIds(ids);
  ASSERT_EQ(byId.questions.size(), 2u);
  EXPECT_EQ(byId.questions[0].chapter, "六");
  EXPECT_EQ(byId.questions[1].chapter, "三");
  // The bank holds three judgements and three singles, so the subject-one paper takes all six.
  const auto paper = image->paper(paperPlan(Subject::Km1), {0.5, 0.5, 0.5});
  ASSERT_EQ(paper.size(), 6u);
  for (const Question& question : paper) {
    EXPECT_EQ(question.chapter, "") << question.id;
    EXPECT_EQ(question.title, "question " + std::to_string(question.id)) << "the other fields are read";
  }
}

}  // namespace
}  // namespace bank
