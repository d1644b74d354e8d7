/*
 * Checks the exam's candidate-facing texts against fixed tables. The first test covers the score
 * label and the pass or fail message for scores around the pass line. The second covers the bank
 * error message for each PaperError kind, and every expected text there puts the bank file's path
 * between the heading and the reason.
 */
#include "exam/texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultText, ScoreLabelAndMessage) {
  // Scores 89 and 90 sit on either side of the line where the message turns from failure to
  // success, and 0 and 100 are the ends of the range.
  const struct {
    std::int32_t score;
    const char* label;
    const char* message;
  } cases[] = {
      {0, "本次得分:0分", "对不起,您末通过考试,您的得分为:0分"},
      {88, "本次得分:88分", "对不起,您末通过考试,您的得分为:88分"},
      {89, "本次得分:89分", "对不起,您末通过考试,您的得分为:89分"},
      {90, "本次得分:90分", "恭喜您考试过关,您的得分为:90分"},
      {100, "本次得分:100分", "恭喜您考试过关,您的得分为:100分"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exam::scoreLabelText(c.score), c.label);
    EXPECT_EQ(exam::resultMessage(c.score), c.message);
  }
}

TEST(BankErrorMessage, NamesTheFileAndWhatIsWrongInTheCandidatesWords) {
  using Kind = bank::PaperError::Kind;
  const struct {
    Kind kind;
    const char* text;
  } cases[] = {
      {Kind::NotFound, "无法打开题库文件：\n/考场/data.mdb\n文件不存在。"},
      {Kind::NotAccessFile, "无法打开题库文件：\n/考场/data.mdb\n这不是 Access 数据库文件。"},
      {Kind::Damaged, "无法打开题库文件：\n/考场/data.mdb\n文件已损坏。"},
      {Kind::MissingTable, "无法打开题库文件：\n/考场/data.mdb\n题库缺少表 config 或 shiti。"},
      {Kind::MissingField, "无法打开题库文件：\n/考场/data.mdb\n题库缺少所需的字段。"},
      {Kind::NoSettings, "无法打开题库文件：\n/考场/data.mdb\n题库的表 config 没有记录，无法出卷。"},
      {Kind::Stopped, "无法打开题库文件：\n/考场/data.mdb\n读取已取消。"},
      {Kind::OutOfMemory, "无法打开题库文件：\n/考场/data.mdb\n内存不足，无法读取题库。"},
      {Kind::NoThread, "无法打开题库文件：\n/考场/data.mdb\n无法启动读取题库的线程。"},
      {Kind::NoHelper, "无法打开题库文件：\n/考场/data.mdb\n找不到或无法启动读取题库的辅助程序 bank-import。"},
  };
  for (const auto& c : cases) {
    // The third field, the technical detail, appears in none of the expected texts, so only the
    // kind and the path shape what the candidate reads.
    EXPECT_EQ(exam::bankErrorMessage({c.kind, "/考场/data.mdb", "technical"}), c.text);
  }
}

}  // namespace
