// Banks kept in Access 97 (Jet 3) store text in the Windows code page of the machine that wrote
// them: GBK for the Chinese banks. They must read the same whatever the user's environment says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "bank/paper_builder.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/record_set.h"
#include "bank_fixture.h"
#include "jet3_bank.h"
#include "paper_fakes.h"

namespace bank {
namespace {

using jet4::ColumnType;

// The environment of a user whose libmdb would otherwise read Jet 3 text as Western European.
class ForeignEnvironment {
 public:
  ForeignEnvironment() { setenv("MDB_JET3_CHARSET", "CP1252", 1); }
  ~ForeignEnvironment() { unsetenv("MDB_JET3_CHARSET"); }
};

const std::map<std::int64_t, std::string> kTitles = {
    {1, "驾驶机动车在高速公路上行驶，遇有雾、雨、雪等低能见度气象条件时，应当降低速度。"},
    {2, "机动车在道路上发生故障需要停车排除时，应当开启危险报警闪光灯。"},
    {3, "饮酒后驾驶机动车的，处暂扣六个月机动车驾驶证，并处罚款。"},
    {4, "夜间会车时，距对向来车多远应当改用近光灯？"},
    {5, "驾驶人在路口遇到“停车让行”标志时应当怎样做？"},
};

jet4::Table shiti() {
  jet4::Table table{"shiti",
                    {{"id", ColumnType::LongInteger},
                     {"type", ColumnType::Integer},
                     {"title", ColumnType::Text},
                     {"item1", ColumnType::Text},
                     {"item2", ColumnType::Text},
                     {"picture", ColumnType::Text},
                     {"answer", ColumnType::Integer},
                     {"explainid", ColumnType::LongInteger}},
                    {}};
  for (const auto& [id, title] : kTitles) {
    const std::int64_t type = id <= 3 ? 0 : 1;
    table.rows.push_back({id, type, title, type ? jet4::Value{std::string("１５０米以外")} : jet4::Value{},
                          type ? jet4::Value{std::string("停车瞭望，确认安全后通过")} : jet4::Value{},
                          id == 5 ? jet4::Value{std::string("标志\\停车让行.gif")} : jet4::Value{}, std::int64_t{1},
                          std::int64_t{id * 10}});
  }
  return table;
}

void drawPaperFromJet3Bank(std::uint16_t headerCodePage) {
  testbank::TempBank bank;
  const jet4::Table config{"config",
                           {{"ksmode", ColumnType::Text}, {"explaindate", ColumnType::DateTime}, {"title", ColumnType::Text}},
                           {{std::string("km1"), 45000.0, std::string("机动车驾驶人科目一考试（九七版题库）")}}};
  jet3test::writeJet3Database(bankPath(bank.folder()), {config, shiti()}, {"GBK", headerCodePage});

  testbank::FakeWindow window;
  testbank::FakeReporter reporter;
  testbank::FakeClock clock;
  FixedSeedSource seeds({0.25, 0.5, 0.75});
  Connection connection;
  RecordSet paper(reporter);
  double explainDate = 0;
  double examEndTime = 0;
  std::int32_t subjectCode = 0;
  PaperBuilder(connection, paper, window, clock, seeds, bank.folder(), {explainDate, examEndTime, subjectCode})
      .buildPaper();

  ASSERT_TRUE(reporter.messages.empty()) << reporter.messages.front();
  ASSERT_EQ(window.captions.size(), 1u);
  EXPECT_EQ(window.captions[0], "机动车驾驶人科目一考试（九七版题库）");
  EXPECT_EQ(subjectCode, 1);
  EXPECT_EQ(explainDate, 45000.0);
  ASSERT_EQ(paper.recordCount(), 5);
  for (std::int32_t position = 0; position < 5; ++position) {
    paper.moveTo(position);
    std::int32_t id = 0;
    paper.readInteger("id", id);
    SCOPED_TRACE(id);
    EXPECT_EQ(paper.readText("title"), kTitles.at(id));
    std::int32_t explainId = 0;
    paper.readInteger("explainid", explainId);
    EXPECT_EQ(explainId, id * 10);
    if (id >= 4) {
      EXPECT_EQ(paper.readText("item1"), "１５０米以外");
      EXPECT_EQ(paper.readText("item2"), "停车瞭望，确认安全后通过");
    }
    if (id == 5) {
      EXPECT_EQ(paper.readText("picture"), "标志\\停车让行.gif");
    }
  }
}

// Neither the user's environment nor the code page in the file's header decides: a bank copied
// between machines carries whatever the first one wrote there.
TEST(Jet3BankTest, AnAccess97BankReadsItsGbkTextWhateverTheEnvironmentOrHeaderSays) {
  const ForeignEnvironment environment;
  for (const std::uint16_t headerCodePage : {936, 1252}) {
    SCOPED_TRACE(headerCodePage);
    drawPaperFromJet3Bank(headerCodePage);
  }
}

}  // namespace
}  // namespace bank
