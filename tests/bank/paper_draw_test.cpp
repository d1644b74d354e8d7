/*
 * Tests paper drawing end to end. A TempBank fixture writes a bank from question lists or CSV
 * tables, and drawPaper reads it through one BankSource with a seed source. The tests check that
 * each subject's blocks are ordered by their own seed and cut to that subject's sizes, how
 * settings and fields are read, which errors missing tables, missing fields and unreadable files
 * give, and that BankPaperDrawer follows a changing bank. Within one test, the fixture's seeds and
 * source carry over from draw to draw, so the call order decides which seeds each draw gets.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bank/bank_paper_drawer.h"
#include "bank/paper_draw.h"
#include "bank/paper_query.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/bank_source.h"
#include "bank_fixture.h"

namespace bank {
namespace {

using testbank::TempBank;

// One question reduced to what the order checks compare; the defaulted == lets whole papers be
// compared as vectors.
struct Row {
  std::int32_t id;
  std::int32_t type;
  bool operator==(const Row&) const = default;
};

std::vector<testbank::Question> concat(std::initializer_list<std::vector<testbank::Question>> parts) {
  std::vector<testbank::Question> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Keeps the paper's order, which is what the block-order tests check.
std::vector<Row> rowsOf(const Paper& paper) {
  std::vector<Row> rows;
  for (const Question& question : paper.questions) rows.push_back({question.id, question.type});
  return rows;
}

std::vector<std::int32_t> typesOf(const std::vector<Row>& rows) {
  std::vector<std::int32_t> types;
  for (const Row& row : rows) types.push_back(row.type);
  return types;
}

// Expands (type, count) runs: {{0, 40}, {1, 60}} gives forty 0s followed by sixty 1s, the type
// layout a paper must have.
std::vector<std::int32_t> blocks(std::initializer_list<std::pair<std::int32_t, int>> runs) {
  std::vector<std::int32_t> types;
  for (const auto& [type, count] : runs) types.insert(types.end(), count, type);
  return types;
}

class PaperDrawTest : public ::testing::Test {
 protected:
  // Draws a paper from bank with the given seeds (when empty, the next of two papers' worth of
  // fresh seeds, so that two draws in a row differ); a draw that fails is a test failure.
  Paper draw(const TempBank& bank, std::vector<double> seeds = {}) {
    DrawResult result = drawResult(bank, std::move(seeds));
    // gtest evaluates the streamed message only when the check fails, so detail is read only when
    // an error is present.
    EXPECT_FALSE(result.error) << result.error->detail;
    return std::move(result.paper);
  }

  // With no seeds given, the shared fresh_ source hands out its next seeds. A fixed source is made
  // only for the given list and lasts only for this one draw.
  DrawResult drawResult(const TempBank& bank, std::vector<double> seeds = {}) {
    if (seeds.empty()) return drawPaper(source_, bank.folder(), fresh_);
    FixedSeedSource given(std::move(seeds));
    return drawPaper(source_, bank.folder(), given);
  }

  // Six values, three per draw, so the first two draws of a test get different seeds. Each test
  // gets a new fixture, and with it the same six seeds again.
  FixedSeedSource fresh_{{0.1234567, 0.7654321, 0.5, 0.9876543, 0.3456789, 0.25}};
  BankSource source_;
};

// Rnd(0.1234567 - id) for ids 1..5: 0.038, 0.631, 0.917, 0.167, 0.310 (ascending: 1 4 5 2 3);
// Rnd(0.7654321 - id): 0.152, 0.590, 0.896, 0.146, 0.799 (ascending: 4 1 2 5 3).
TEST_F(PaperDrawTest, Km1OrdersEachBlockByItsSeed) {
  TempBank bank;
  bank.build({"km1", "", "科目一 模拟考试"},
             concat({testbank::questions(0, 1, 5), testbank::questions(1, 1, 5), testbank::questions(2, 1, 5)}));

  // Km1 takes only types 0 and 1. The first seed orders the type-0 block and the second the type-1
  // block, so ids 1..5 come out as 1 4 5 2 3 and 4 1 2 5 3. The type-2 questions are left out.
  Paper paper = draw(bank, {0.1234567, 0.7654321, 0.5});
  EXPECT_EQ(rowsOf(paper), (std::vector<Row>{{1, 0}, {4, 0}, {5, 0}, {2, 0}, {3, 0},
                                             {4, 1}, {1, 1}, {2, 1}, {5, 1}, {3, 1}}));
  EXPECT_EQ(paper.settings.subject, Subject::Km1);
  EXPECT_EQ(paper.query, paperQuery(Subject::Km1, {0.1234567, 0.7654321, 0.5}));
  EXPECT_EQ(paper.seeds.third, 0.5) << "the third seed is drawn for km1 too";

  // Swapping the first two seeds swaps the two block orders, which shows each block follows its
  // own seed.
  paper = draw(bank, {0.7654321, 0.1234567, 0.5});
  EXPECT_EQ(rowsOf(paper), (std::vector<Row>{{4, 0}, {1, 0}, {2, 0}, {5, 0}, {3, 0},
                                             {1, 1}, {4, 1}, {5, 1}, {2, 1}, {3, 1}}));
}

// Km4 keys are Rnd(-(id + seed)): with seed 1, Rnd(-1) = 0.224 (id 0), Rnd(-10) = 0.328
// (id 9), Rnd(-2) = 0.713 (id 1); with seed 0.5, Rnd(-0.5) = 0.724 (id 0) and
// Rnd(-123.5) = 0.797 (id 123).
TEST_F(PaperDrawTest, Km4OrdersEachBlockByItsSeed) {
  TempBank bank;
  std::vector<testbank::Question> shiti;
  // questions(type, id, 1) gives one question, so the ids and types can be chosen freely,
  // including id 0 and duplicate ids across types.
  for (const auto& [id, type] : std::vector<Row>{{1, 0}, {9, 0}, {0, 0}, {123, 1}, {0, 1}, {1, 2}, {9, 2}, {0, 2}})
    shiti.push_back(testbank::questions(type, id, 1).front());
  bank.build({"km4", "", "科目四"}, shiti);
  // Km4 has three blocks. Types 0 and 2 both use seed 1 and come out as 0 9 1, while type 1 uses
  // 0.5 and comes out as 0 123.
  const Paper paper = draw(bank, {1, 0.5, 1});
  EXPECT_EQ(rowsOf(paper), (std::vector<Row>{{0, 0}, {9, 0}, {1, 0}, {0, 1}, {123, 1}, {0, 2}, {9, 2}, {1, 2}}));
  EXPECT_EQ(paper.settings.subject, Subject::Km4);
  EXPECT_EQ(paper.query, paperQuery(Subject::Km4, {1, 0.5, 1}));
}

TEST_F(PaperDrawTest, FullPapersHaveTheirBlocksAndSettings) {
  TempBank km1;
  // Type 1 is inserted before type 0, yet the paper starts with the type-0 block, so the block
  // order comes from type and not from row order. Types 2 and 3 are not km1 types.
  km1.build({"km1", "", "科目一"},
            concat({testbank::questions(1, 1000, 80), testbank::questions(0, 1, 70), testbank::questions(2, 500, 30),
                    testbank::questions(3, 600, 10)}));
  TempBank km4;
  km4.build({"km4", "2020-01-02 12:00:00", "科目四 安全文明"},
            concat({testbank::questions(0, 1, 30), testbank::questions(1, 100, 40), testbank::questions(2, 200, 12),
                    testbank::questions(-1, 300, 5)}));

  const Paper first = draw(km1);
  EXPECT_EQ(first.settings.explainDate, 0) << "a NULL explaindate reads as 0";
  EXPECT_EQ(first.settings.caption, "科目一");
  EXPECT_EQ(first.settings.ksmode, "km1");
  // 80 type-1 and 70 type-0 questions are cut to 60 and 40, and the total must equal the subject's
  // questionCount.
  EXPECT_EQ(typesOf(rowsOf(first)), blocks({{0, 40}, {1, 60}}));
  EXPECT_EQ(first.questions.size(), static_cast<std::size_t>(subjectRules(Subject::Km1).questionCount));

  const Paper second = draw(km1);
  EXPECT_EQ(typesOf(rowsOf(second)), typesOf(rowsOf(first)));
  // The second draw takes the next three of fresh_'s seeds: same layout, different questions or
  // order.
  EXPECT_NE(rowsOf(second), rowsOf(first)) << "two papers on other seeds drew the same questions in order";

  const Paper paper = draw(km4);
  // Km4 cuts 30, 40 and 12 to 20, 25 and 5, and leaves out type -1. Its explaindate "2020-01-02
  // 12:00:00" reads as day 43832 plus 0.5.
  EXPECT_EQ(typesOf(rowsOf(paper)), blocks({{0, 20}, {1, 25}, {2, 5}}));
  std::set<std::pair<std::int32_t, std::int32_t>> distinct;
  for (const Row& row : rowsOf(paper)) distinct.insert({row.id, row.type});
  EXPECT_EQ(distinct.size(), 50u);
  EXPECT_EQ(paper.settings.subject, Subject::Km4);
  EXPECT_EQ(paper.settings.explainDate, 43832.5);
  EXPECT_EQ(paper.settings.caption, "科目四 安全文明");
}

TEST_F(PaperDrawTest, OtherModesGiveTheSettingsAndNoQuestions) {
  // The mode must equal "km1" or "km4" byte for byte: case, blanks and other modes give no
  // subject. The settings are still read, but no questions are drawn and the query is empty.
  for (const char* mode : {"KM1", "km1 ", "Km4", " km4", "km2", ""}) {
    TempBank bank;
    bank.build({mode, "2020-01-02", "标题"}, concat({testbank::questions(0, 1, 50), testbank::questions(1, 100, 70)}));
    const Paper paper = draw(bank);
    EXPECT_EQ(paper.settings.ksmode, mode);
    EXPECT_EQ(paper.settings.subject, std::nullopt) << mode;
    EXPECT_EQ(paper.settings.caption, "标题");
    EXPECT_EQ(paper.settings.explainDate, 43832);
    EXPECT_TRUE(paper.questions.empty()) << mode;
    EXPECT_EQ(paper.query, "") << mode;
  }
}

// Every field of every row reads by the value rules: text, NULL text, integers of every width,
// NULL integers, and an id kept as a Double, which no integer read takes.
TEST_F(PaperDrawTest, QuestionsHoldTheirFieldsReadByTheValueRules) {
  TempBank bank;
  std::string shiti =
      "id:double,type:byte,title:memo,item1,item2,item3:memo,item4,picture,answer:integer,explainid:long\n";
  for (int id = 1; id <= 6; ++id) {
    const std::string n = std::to_string(id);
    // For row n: item2 is empty for odd n, item4 is always empty, picture is set only when n is a
    // multiple of 3, answer is n % 4 + 1 except NULL for n 4, and explainid is 100000 + n except
    // NULL for n 5. A value such as 6 gives answer 3 and explainid 100006.
    shiti += n + ",1,题目 " + n + ",甲" + n + "," + (id % 2 ? "" : "乙") + ",丙,," + (id % 3 ? "" : "标志\\" + n + ".gif") +
             "," + (id == 4 ? "" : std::to_string(id % 4 + 1)) + "," + (id == 5 ? "" : std::to_string(100000 + id)) +
             "\n";
  }
  // The config keeps explaindate as text, so "2020/1/2 18:00" has to go through text parsing: day
  // 43832 plus 0.75.
  bank.buildTables({{"config", "ksmode,explaindate:text,title:memo\nkm1,2020/1/2 18:00,题库\n"}, {"shiti", shiti}});
  const Paper paper = draw(bank, {0.5, 0.25, 0.75});
  EXPECT_EQ(paper.settings.explainDate, 43832.75) << "a date kept as text converts as Jet converts it";
  ASSERT_EQ(paper.questions.size(), 6u);

  std::set<std::string> titles;
  for (const Question& question : paper.questions) {
    SCOPED_TRACE(question.title);
    // The id is taken from the title, after the blank, because question.id reads as 0 when the
    // column is a Double.
    const int id = std::stoi(question.title.substr(question.title.find(' ') + 1));
    EXPECT_EQ(question.id, 0) << "no integer read takes a Double";
    EXPECT_EQ(question.type, 1);
    EXPECT_EQ(question.answer, id == 4 ? 0 : id % 4 + 1);
    EXPECT_EQ(question.explainId, id == 5 ? 0 : 100000 + id);
    EXPECT_EQ(question.items[0], "甲" + std::to_string(id));
    EXPECT_EQ(question.items[1], id % 2 ? "" : "乙");
    EXPECT_EQ(question.items[2], "丙");
    EXPECT_EQ(question.items[3], "");
    titles.insert(question.title);
  }
  EXPECT_EQ(titles.size(), 6u);

  // The values themselves, for the row of id 4 (NULL answer) and of id 5 (NULL explainid).
  for (const Question& question : paper.questions) {
    // Row 4 has a NULL answer, which reads as 0. It has no picture, because 4 is not a multiple of
    // 3, and its item2 is set, because 4 is even.
    if (question.title == "题目 4") {
      EXPECT_EQ(question.answer, 0);
      EXPECT_EQ(question.explainId, 100004);
      EXPECT_EQ(question.items, (std::array<std::string, 4>{"甲4", "乙", "丙", ""}));
      EXPECT_EQ(question.picture, "");
    }
    // Row 3 is odd, so item2 is empty. Its picture keeps its backslash as stored, and its answer
    // is 3 % 4 + 1 = 4.
    if (question.title == "题目 3") {
      EXPECT_EQ(question.items[1], "") << "a NULL text reads as empty";
      EXPECT_EQ(question.picture, "标志\\3.gif");
      EXPECT_EQ(question.answer, 4);
    }
    if (question.title == "题目 5") {
      EXPECT_EQ(question.explainId, 0);
    }
  }
}

TEST_F(PaperDrawTest, ShortBlocksGiveAShorterPaper) {
  TempBank bank;
  // 3 + 25 + 2 = 30 questions. The short type-0 and type-2 blocks are taken whole, type 1 is cut
  // to 25, and type 5 is left out.
  bank.build({"km4", "", "少题"}, concat({testbank::questions(2, 300, 2), testbank::questions(0, 1, 3),
                                         testbank::questions(1, 100, 30), testbank::questions(5, 400, 10)}));
  EXPECT_EQ(typesOf(rowsOf(draw(bank))), blocks({{0, 3}, {1, 25}, {2, 2}}));
}

TEST_F(PaperDrawTest, OnlyTypesOfTheSubjectEnterThePaper) {
  TempBank bank;
  bank.build({"km1", "", "类型"},
             concat({testbank::questions(-1, 1, 10), testbank::questions(3, 20, 10), testbank::questions(2, 40, 10),
                     testbank::questions(0, 60, 4), testbank::questions(1, 80, 6), testbank::questions(255, 90, 10)}));
  // Types -1, 2, 3 and 255 are not km1 types. The 4 and 6 questions of types 0 and 1 are all
  // taken, below the 40 and 60 limits.
  EXPECT_EQ(typesOf(rowsOf(draw(bank))), blocks({{0, 4}, {1, 6}}));
}

TEST_F(PaperDrawTest, IdsOfZeroAndBelowAreDrawnReproducibly) {
  TempBank bank;
  // Ids -5..2 for the type-0 block, so ordering keys have to work for negative ids and for id 0.
  bank.build({"km1", "", "编号"}, concat({testbank::questions(0, -5, 8), testbank::questions(1, -3, 4)}));
  const std::vector<Row> first = rowsOf(draw(bank, {1, 0.25, 0.5}));
  EXPECT_EQ(typesOf(first), blocks({{0, 8}, {1, 4}}));
  std::set<std::int32_t> judgementIds;
  for (const Row& row : first) {
    if (row.type == 0) judgementIds.insert(row.id);
  }
  EXPECT_EQ(judgementIds, (std::set<std::int32_t>{-5, -4, -3, -2, -1, 0, 1, 2}));
  // The same seeds must give the same rows in the same order.
  EXPECT_EQ(rowsOf(draw(bank, {1, 0.25, 0.5})), first);
}

TEST_F(PaperDrawTest, LargeBankDrawsDistinctQuestions) {
  TempBank bank;
  // 100000 questions; all 100 drawn must be distinct, and the next seeds must give a different
  // paper.
  bank.build({"km1", "", "十万题"}, concat({testbank::questions(0, 1, 50000), testbank::questions(1, 50001, 50000)}));
  const std::vector<Row> rows = rowsOf(draw(bank));
  EXPECT_EQ(typesOf(rows), blocks({{0, 40}, {1, 60}}));
  std::set<std::int32_t> ids;
  for (const Row& row : rows) ids.insert(row.id);
  EXPECT_EQ(ids.size(), 100u);
  EXPECT_NE(rowsOf(draw(bank)), rows);
}

// A minimal valid pair of tables, one row each, that the broken-bank cases derive from. The empty
// explaindate in kConfig reads as 0.
const char* const kShiti = "id:long,type:integer,title,item1,item2,item3,item4,picture,answer:integer,explainid:long\n"
                           "1,0,t,a,b,c,d,p.jpg,1,7\n";
const char* const kConfig = "ksmode,explaindate:datetime,title\nkm1,,c\n";

struct BrokenBank {
  const char* what;
  std::map<std::string, std::string> tables;
  PaperError::Kind kind;
  std::string mentions;
};

// Splits at every comma and keeps empty fields: "a,,b" gives {"a", "", "b"}, and a text without a
// comma gives one part.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(line.substr(start, comma - start));
  parts.push_back(line.substr(start));
  return parts;
}

// A CSV of a header and one row, without the column whose header begins with `field`.
std::string without(const std::string& csv, const std::string& field) {
  // Expects exactly a header line and one row, each ending in "\n"; the row is taken without its
  // final newline.
  const std::size_t end = csv.find('\n');
  std::vector<std::string> header = split(csv.substr(0, end));
  std::vector<std::string> row = split(csv.substr(end + 1, csv.size() - end - 2));
  std::string out[2];
  for (std::size_t i = 0; i < header.size(); ++i) {
    // Matches the whole name, with or without a ":type" suffix, so without(kShiti, "id") drops
    // "id:long" but keeps "explainid:long".
    if (header[i] == field || header[i].starts_with(field + ":")) continue;
    for (int line = 0; line < 2; ++line) {
      if (!out[line].empty()) out[line] += ',';
      out[line] += (line == 0 ? header : row)[i];
    }
  }
  return out[0] + "\n" + out[1] + "\n";
}

// A bank without a table, or without a field that a paper cannot do without, gives an error that
// names it, whatever the subject, and no paper.
TEST_F(PaperDrawTest, MissingTablesAndFieldsAreErrorsThatNameThem) {
  using Kind = PaperError::Kind;
  std::string textAnswer = kShiti;
  // 14 and 12 are the lengths of "answer:integer" and "type:integer". A column of the wrong type
  // counts as a missing field.
  textAnswer.replace(textAnswer.find("answer:integer"), 14, "answer:text");
  std::string doubleType = kShiti;
  doubleType.replace(doubleType.find("type:integer"), 12, "type:double");
  const std::vector<BrokenBank> cases = {
      {"no shiti", {{"config", kConfig}}, Kind::MissingTable, "'shiti'"},
      {"no config", {{"shiti", kShiti}}, Kind::MissingTable, "'config'"},
      {"no shiti for another mode", {{"config", "ksmode,explaindate,title\nkm9,,c\n"}}, Kind::MissingTable, "'shiti'"},
      {"answer as text", {{"config", kConfig}, {"shiti", textAnswer}}, Kind::MissingField, "'answer'"},
      {"type as double", {{"config", kConfig}, {"shiti", doubleType}}, Kind::MissingField, "'type'"},
      {"no ksmode", {{"config", "explaindate,title\n,c\n"}, {"shiti", kShiti}}, Kind::MissingField, "'ksmode'"},
  };
  // The four fields a paper needs are also removed one at a time, and each error must say "no
  // field '<name>'".
  std::vector<BrokenBank> all = cases;
  for (const char* field : {"id", "type", "title", "answer"})
    all.push_back({field, {{"config", kConfig}, {"shiti", without(kShiti, field)}}, Kind::MissingField,
                   "no field '" + std::string(field) + "'"});
  for (const BrokenBank& c : all) {
    SCOPED_TRACE(c.what);
    TempBank bank;
    bank.buildTables(c.tables);
    // Every case fails before any question is drawn, so the seeds do not matter.
    const DrawResult result = drawResult(bank, {0.5, 0.5, 0.5});
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, c.kind);
    EXPECT_EQ(result.error->file, bankPath(bank.folder()));
    EXPECT_NE(result.error->detail.find(c.mentions), std::string::npos) << result.error->detail;
    EXPECT_TRUE(result.paper.questions.empty());
  }
}

// The other fields read as a field the bank lacks reads: "" or 0.
TEST_F(PaperDrawTest, OtherFieldsTheBankLacksReadAsEmpty) {
  TempBank bank;
  std::string shiti = kShiti;
  for (const char* field : {"item2", "item4", "picture", "explainid"}) shiti = without(shiti, field);
  bank.buildTables({{"config", "ksmode\nkm1\n"}, {"shiti", shiti}});
  const Paper paper = draw(bank, {0.5, 0.5, 0.5});
  EXPECT_EQ(paper.settings.caption, "");
  EXPECT_EQ(paper.settings.explainDate, 0);
  ASSERT_EQ(paper.questions.size(), 1u);
  const Question& question = paper.questions[0];
  EXPECT_EQ(question.title, "t");
  EXPECT_EQ(question.items, (std::array<std::string, 4>{"a", "", "c", ""}));
  EXPECT_EQ(question.picture, "");
  EXPECT_EQ(question.explainId, 0);
  EXPECT_EQ(question.answer, 1);
}

// Files that are no usable bank give the kind of fault and the file's path.
TEST_F(PaperDrawTest, BankFilesThatCannotBeReadSayWhy) {
  using Kind = PaperError::Kind;
  TempBank good;
  good.build({"km1", "", "好"}, testbank::questions(0, 1, 3));
  std::ifstream in(bankPath(good.folder()), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  struct Case {
    const char* what;
    std::string bytes;  // empty: no data.mdb at all
    Kind kind;
  };
  std::string unknownVersion = bytes;
  unknownVersion[0x14] = 7;
  // Only the first 3 * 4096 bytes of a good bank are kept, while "cut" loses just the last byte;
  // both must read as damage, not as a foreign file.
  std::string noTables = bytes.substr(0, 3 * 4096);
  const std::vector<Case> cases = {
      {"missing", "", Kind::NotFound},
      {"text", std::string(8192, 'x'), Kind::NotAccessFile},
      {"unknown version", unknownVersion, Kind::NotAccessFile},
      {"cut", bytes.substr(0, bytes.size() - 1), Kind::Damaged},
      {"pages gone", noTables, Kind::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempBank bank;
    // Nothing is written for "missing", so the folder has no bank file at all.
    if (!c.bytes.empty()) std::ofstream(bankPath(bank.folder()), std::ios::binary) << c.bytes;
    const DrawResult result = drawResult(bank, {0.5, 0.5, 0.5});
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, c.kind) << result.error->detail;
    EXPECT_EQ(result.error->file, bankPath(bank.folder()));
    EXPECT_FALSE(result.error->detail.empty());
    EXPECT_TRUE(result.paper.questions.empty());
    // A failed read gives default settings as well as no questions.
    EXPECT_EQ(result.paper.settings.caption, "");
  }
}

// The drawer keeps its bank source: a new paper from an unchanged bank runs no import, a changed
// bank is read again, and each draw takes three fresh seeds.
TEST(BankPaperDrawer, DrawsFreshPapersAndFollowsTheBank) {
  TempBank bank;
  bank.build({"km1", "", "第一版"}, concat({testbank::questions(0, 1, 50), testbank::questions(1, 100, 70)}));
  FixedSeedSource seeds({0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
  // The drawer keeps the seed source and takes three values from it on each draw: 0.1 to 0.3
  // first, then 0.4 to 0.6.
  BankPaperDrawer drawer(bank.folder(), seeds);
  const DrawResult first = drawer.draw();
  ASSERT_FALSE(first.error);
  EXPECT_EQ(first.paper.query, paperQuery(Subject::Km1, {0.1, 0.2, 0.3}));
  const DrawResult second = drawer.draw();
  EXPECT_EQ(second.paper.query, paperQuery(Subject::Km1, {0.4, 0.5, 0.6}));
  EXPECT_NE(rowsOf(second.paper), rowsOf(first.paper));

  // The bank is rebuilt as km4 in the same folder; the next draw must read the new file (20 + 25 +
  // 5 = 50 questions).
  bank.build({"km4", "", "第二版"}, concat({testbank::questions(0, 1, 30), testbank::questions(1, 100, 30),
                                           testbank::questions(2, 200, 10)}));
  const DrawResult third = drawer.draw();
  EXPECT_EQ(third.paper.settings.caption, "第二版");
  EXPECT_EQ(third.paper.questions.size(), 50u);

  // After the file is gone, the drawer reports NotFound rather than drawing from what it read
  // before.
  std::filesystem::remove(bankPath(bank.folder()));
  const DrawResult gone = drawer.draw();
  ASSERT_TRUE(gone.error);
  EXPECT_EQ(gone.error->kind, PaperError::Kind::NotFound);
}

// theory-exam --seeds: the first paper is the one exam-bank paper draws from the same seeds,
// row for row; the next takes fresh seeds.
TEST(BankPaperDrawer, DrawsTheGivenSeedsPaperFirstAndFreshOnesAfter) {
  TempBank bank;
  bank.build({"km1", "", "科目一"}, concat({testbank::questions(0, 1, 50), testbank::questions(1, 100, 70)}));
  BankSource source;
  FixedSeedSource printed({0.1234567, 0.7654321, 0.5});
  // The reference paper, drawn directly from the same three seeds.
  const DrawResult teachers = drawPaper(source, bank.folder(), printed);
  ASSERT_FALSE(teachers.error);

  FixedSeedSource fresh({0.25, 0.75, 1});
  // GivenSeedsFirst hands out the given seeds for the first draw and the fresh source's seeds
  // after that.
  GivenSeedsFirst seeds({0.1234567, 0.7654321, 0.5}, fresh);
  BankPaperDrawer drawer(bank.folder(), seeds);
  const DrawResult first = drawer.draw();
  ASSERT_FALSE(first.error);
  EXPECT_EQ(rowsOf(first.paper), rowsOf(teachers.paper));
  EXPECT_EQ(first.paper.query, teachers.paper.query);
  const DrawResult second = drawer.draw();
  EXPECT_EQ(second.paper.query, paperQuery(Subject::Km1, {0.25, 0.75, 1}));
  EXPECT_NE(rowsOf(second.paper), rowsOf(teachers.paper));
}

}  // namespace
}  // namespace bank
