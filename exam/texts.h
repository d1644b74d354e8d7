#pragma once
// The texts of the exam that the candidate reads.

#include <cstdint>
#include <string>

#include "bank/paper.h"

namespace exam {

// A score of this or more passes.
inline constexpr std::int32_t kPassMark = 90;

// "本次得分:" + score + "分", for the score label of the review layout.
std::string scoreLabelText(std::int32_t score);

// The message box after submission: the pass or the fail prefix, the score and "分".
std::string resultMessage(std::int32_t score);

// The caption of the result box, and of the box 本题暂无题解, which informs as well.
inline constexpr const char* kResultCaption = "信息：";

// The box 查看题解 shows when its question has no page to open.
inline constexpr const char* kNoExplanation = "本题暂无题解";

// The question 交卷 asks under the official rules: how many of the paper's questions have no
// answer ("您还有N题未作答，确定交卷吗？"), or only "确定交卷吗？" when none is left.
std::string handInQuestion(std::int32_t unanswered);

// The box under the official rules once `wrong` wrong answers put the pass mark out of reach.
std::string passOutOfReachMessage(std::int32_t wrong);

// The question before a paper with answers given is thrown away by closing its window, under the
// official rules, and its button that throws it away.
inline constexpr const char* kGiveUpQuestion = "确定放弃本次考试吗？";
inline constexpr const char* kGiveUp = "放弃考试";

// The buttons of those boxes: going on with the paper, and handing it in.
inline constexpr const char* kKeepAnswering = "继续考试";
inline constexpr const char* kConfirmHandIn = "确定交卷";
inline constexpr const char* kHandIn = "交卷";

// What the window's caption ends with under the official rules, so that a screenshot shows
// which rules were in force.
inline constexpr const char* kOfficialRulesCaptionSuffix = "（正式考试规则）";

// The box 查看题解 shows when the desktop could not open the page: the address on a line of its
// own, to be copied into a browser.
std::string explanationNotOpenedMessage(const std::string& address);

// Practice's verdict on an answer, at once.
inline constexpr const char* kPracticeRight = "回答正确";
inline constexpr const char* kPracticeWrong = "回答错误";

// The one box shown when no paper can be drawn: which file, and what is wrong with it in the
// candidate's words.
std::string bankErrorMessage(const bank::PaperError& error);

}  // namespace exam
