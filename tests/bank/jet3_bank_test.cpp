// Banks kept in Access 97 (Jet 3) store text in the Windows code page of the machine that wrote
// them: GBK for the Chinese banks. They must read the same whatever the user's environment says.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "bank/paper_draw.h"
#include "bank/paper_seed.h"
#include "bank/question_bank.h"
#include "bank/bank_source.h"
#include "bank_fixture.h"
#include "jet3_bank.h"

namespace bank {
namespace {

// The environment of a user whose libmdb would otherwise read Jet 3 text as Western European.
class ForeignEnvironment {
 public:
  ForeignEnvironment() { setenv("MDB_JET3_CHARSET", "CP1252", 1); }
  ~ForeignEnvironment() { unsetenv("MDB_JET3_CHARSET"); }
};

struct Question {
  std::string title;
  std::string item1;  // empty: NULL
  std::string item2;
  std::string picture;
};

// Ids 1-3 are judgements, 4 and 5 single choice. Jet 3 stores row offsets in single bytes: the
// row of 4 runs past two 256-byte boundaries (its text ends at byte 513), and the row of 5 ends
// its text at byte 252 but is 260 bytes long, so its jump table ends with a dummy entry.
const std::map<std::int64_t, Question> kQuestions = {
    {1, {"驾驶机动车在高速公路上行驶，遇有雾、雨、雪等低能见度气象条件时，应当降低速度。", "", "", ""}},
    {2, {"机动车在道路上发生故障需要停车排除时，应当开启危险报警闪光灯。", "", "", ""}},
    {3, {"饮酒后驾驶机动车的，处暂扣六个月机动车驾驶证，并处罚款。", "", "", ""}},
    {4,
     {"驾驶机动车在高速公路上发生故障或者交通事故，无法正常行驶的，应当由救援车、清障车拖曳、牵引；驾驶人应当迅速"
      "开启危险报警闪光灯，将车上人员转移到右侧路肩上或者应急车道内，并且迅速报警。以下哪种做法是错误的？",
      "在车后五十米至一百米处设置警告标志，夜间还应当同时开启示廓灯和后位灯，车上人员迅速转移到右侧路肩上或者应急"
      "车道内，并且迅速拨打报警电话，等待救援车辆到来",
      "人员留在车内等待救援，并继续尝试自行修复车辆，以免影响其他车辆的正常通行，同时不必设置警告标志，也无须开启"
      "危险报警闪光灯，待车辆修好后继续驾驶。",
      ""}},
    {5,
     {"驾驶人在没有交通信号灯控制的路口遇到“停车让行”标志时，应当在停止线以外停车瞭望，确认横向道路上没有来车、"
      "行人和非机动车后再通过；遇到“减速让行”标志时应当怎样做？请从下列选项中选择一项",
      "１５０米以外", "停车瞭望，确认安全后通过", "标志\\停车让行.gif"}},
};

bank::Value textOrNull(const std::string& text) { return text.empty() ? bank::Value{} : bank::Value{text}; }

jet4::Table shiti() {
  jet4::Table table = jet3test::emptyShiti();
  for (const auto& [id, q] : kQuestions) {
    table.rows.push_back({id, std::int64_t{id <= 3 ? 0 : 1}, q.title, textOrNull(q.item1), textOrNull(q.item2),
                          textOrNull(q.picture), std::int64_t{1}, std::int64_t{id * 10}});
  }
  return table;
}

void drawPaperFromJet3Bank(std::uint16_t headerCodePage) {
  testbank::TempBank bank;
  const jet4::Table config = jet3test::bankConfig("km1", 45000.0, "机动车驾驶人科目一考试（九七版题库）");
  jet3test::writeJet3Database(bankPath(bank.folder()), {config, shiti()}, {"GBK", headerCodePage});

  FixedSeedSource seeds({0.25, 0.5, 0.75});
  BankSource source;
  const DrawResult result = drawPaper(source, bank.folder(), seeds);

  ASSERT_FALSE(result.error) << result.error->detail;
  const Paper& paper = result.paper;
  EXPECT_EQ(paper.settings.caption, "机动车驾驶人科目一考试（九七版题库）");
  EXPECT_EQ(paper.settings.subject, Subject::Km1);
  EXPECT_EQ(paper.settings.explainDate, 45000.0);
  ASSERT_EQ(paper.questions.size(), 5u);
  for (const bank::Question& question : paper.questions) {
    SCOPED_TRACE(question.id);
    const Question& q = kQuestions.at(question.id);
    EXPECT_EQ(question.title, q.title);
    EXPECT_EQ(question.items[0], q.item1);
    EXPECT_EQ(question.items[1], q.item2);
    EXPECT_EQ(question.picture, q.picture);
    EXPECT_EQ(question.explainId, question.id * 10);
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
