/*
 * Builds the candidate-facing texts that depend on a value: the score label, the pass or fail box,
 * the hand-in question, the out-of-reach box, the box with an unopened address and the bank error
 * box. Each function joins fixed Chinese text with its argument and keeps no state.
 */
#include "exam/texts.h"

namespace exam {

std::string scoreLabelText(std::int32_t score) {
  return "本次得分:" + std::to_string(score) + "分";
}

// The prefix is chosen against kPassMark: a score of 90 gets the congratulation, 89 gets the
// failure text.
std::string resultMessage(std::int32_t score) {
  // "末" where "未" was meant is deliberate: candidates know the box by this very text.
  const char* prefix =
      score >= kPassMark ? "恭喜您考试过关,您的得分为:" : "对不起,您末通过考试,您的得分为:";
  return prefix + std::to_string(score) + "分";
}

std::string handInQuestion(std::int32_t unanswered) {
  // Zero, or a negative count, gives the short question; 3 gives "您还有3题未作答，确定交卷吗？".
  if (unanswered <= 0) return "确定交卷吗？";
  return "您还有" + std::to_string(unanswered) + "题未作答，确定交卷吗？";
}

std::string passOutOfReachMessage(std::int32_t wrong) {
  return "您已答错" + std::to_string(wrong) + "题，本次考试成绩不合格。";
}

std::string explanationNotOpenedMessage(const std::string& address) {
  return "无法在浏览器中打开题解页面。请复制下面的地址，在浏览器中打开：\n" + address;
}

std::string bankErrorMessage(const bank::PaperError& error) {
  // This starting text remains for any Kind value the switch does not name.
  const char* what = "文件已损坏。";
  switch (error.kind) {
    case bank::PaperError::Kind::NotFound: what = "文件不存在。"; break;
    case bank::PaperError::Kind::NotAccessFile: what = "这不是 Access 数据库文件。"; break;
    case bank::PaperError::Kind::Damaged: what = "文件已损坏。"; break;
    case bank::PaperError::Kind::MissingTable: what = "题库缺少表 config 或 shiti。"; break;
    case bank::PaperError::Kind::MissingField: what = "题库缺少所需的字段。"; break;
    case bank::PaperError::Kind::NoSettings: what = "题库的表 config 没有记录，无法出卷。"; break;
    case bank::PaperError::Kind::Stopped: what = "读取已取消。"; break;
    case bank::PaperError::Kind::OutOfMemory: what = "内存不足，无法读取题库。"; break;
    case bank::PaperError::Kind::NoThread: what = "无法启动读取题库的线程。"; break;
    case bank::PaperError::Kind::NoHelper: what = "找不到或无法启动读取题库的辅助程序 bank-import。"; break;
  }
  // The file name stands on a line of its own, between the heading and the reason.
  return "无法打开题库文件：\n" + error.file + "\n" + what;
}

}  // namespace exam
