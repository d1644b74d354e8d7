/*
 * Table-driven checks for the exam's spoken strings: the names read out for a question, an option,
 * an answer-card cell, the countdown clock and the correct answer, plus the full read-aloud text
 * of a question. Each test builds a local array of cases and compares the function's output with
 * the expected Chinese text. Each check streams the case's key, so a failure shows which row
 * broke. Type codes come from the question bank's constants, and the numbers 5, 7 and -1 are
 * expected to be read as unknown types.
 */
#include "exam/spoken_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "bank/question_bank.h"

namespace exam {
namespace {

TEST(SpokenText, QuestionNameNumbersTheQuestionAndNamesItsType) {
  struct Case {
    std::int32_t number;
    std::int32_t type;
    std::string_view title;
    std::string_view name;
  };
  // An unrecognised type drops both the comma and the type name, and an empty title still leaves
  // the trailing colon.
  const Case cases[] = {
      {12, bank::SingleChoice, "驾驶机动车在道路上违反道路交通安全法的行为，属于什么行为？",
       "第12题，单选题：驾驶机动车在道路上违反道路交通安全法的行为，属于什么行为？"},
      {1, bank::Judgement, "夜间会车应当关闭远光灯。", "第1题，判断题：夜间会车应当关闭远光灯。"},
      {100, bank::MultipleChoice, "以下哪些行为是违法的？", "第100题，多选题：以下哪些行为是违法的？"},
      {7, 5, "类型不明的题", "第7题：类型不明的题"},
      {7, -1, "", "第7题："},
      {3, bank::Judgement, "", "第3题，判断题："},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(questionName(c.number, c.type, c.title), c.name) << c.number << " type " << c.type;
  }
}

TEST(SpokenText, OptionNameGivesTheLetterAndTheText) {
  struct Case {
    int option;
    std::string_view text;
    std::string_view name;
  };
  // Options count from 1, so 1 reads as A; an empty text gives the letter alone, without a colon.
  const Case cases[] = {
      {1, "正确", "A：正确"},     {2, "错误", "B：错误"},
      {3, "减速慢行", "C：减速慢行"}, {4, "停车让行", "D：停车让行"},
      {3, "", "C"},
  };
  for (const Case& c : cases) EXPECT_EQ(optionName(c.option, c.text), c.name) << c.option;
}

TEST(SpokenText, CardNameSaysTheStateOfItsQuestion) {
  struct Case {
    std::int32_t number;
    CardLook look;
    std::string_view name;
  };
  // A Template cell is spoken exactly like an unanswered one.
  const Case cases[] = {
      {12, CardLook::Answered, "第12题，已作答"}, {12, CardLook::Unanswered, "第12题，未作答"},
      {1, CardLook::Current, "第1题，当前题"},    {50, CardLook::Right, "第50题，答对"},
      {100, CardLook::Wrong, "第100题，答错"},    {7, CardLook::Template, "第7题，未作答"},
  };
  for (const Case& c : cases) EXPECT_EQ(cardName(c.number, c.look), c.name);
}

// Once handed in, the current card says the verdict its own look hides; the others say it
// already, once.
TEST(SpokenText, CardNameInReviewSaysTheVerdictOfTheCurrentCard) {
  struct Case {
    std::int32_t number;
    CardLook look;
    bool right;
    std::string_view name;
  };
  // Only the Current card gains the verdict; Right and Wrong cards already say it, so it is not
  // added a second time.
  const Case cases[] = {
      {1, CardLook::Current, true, "第1题，当前题，答对"},
      {1, CardLook::Current, false, "第1题，当前题，答错"},
      {50, CardLook::Right, true, "第50题，答对"},
      {100, CardLook::Wrong, false, "第100题，答错"},
  };
  for (const Case& c : cases) EXPECT_EQ(cardName(c.number, c.look, c.right), c.name);
}

TEST(SpokenText, ClockNameSaysTheRemainingTimeInWords) {
  struct Case {
    std::optional<std::int64_t> seconds;
    std::string_view name;
  };
  // Minutes appear only from 60 seconds up; for example, 2673 is 44*60+33. Negative values switch
  // to the overtime wording with the magnitude. LLONG_MIN checks that the magnitude is taken
  // without overflow: 9223372036854775808 is 153722867280912930 minutes and 8 seconds. No value
  // leaves just the label.
  const Case cases[] = {
      {2673, "剩余时间44分33秒"},
      {2700, "剩余时间45分0秒"},
      {605, "剩余时间10分5秒"},
      {60, "剩余时间1分0秒"},
      {59, "剩余时间59秒"},
      {0, "剩余时间0秒"},
      {-1, "已超时1秒"},
      {-61, "已超时1分1秒"},
      {-3600, "已超时60分0秒"},
      {std::nullopt, "剩余时间"},
      {LLONG_MIN, "已超时153722867280912930分8秒"},
  };
  for (const Case& c : cases) {
    // nullopt prints as 0 in the failure message, so there it looks like the zero case.
    EXPECT_EQ(clockName(c.seconds), c.name) << (c.seconds ? *c.seconds : 0);
  }
}

TEST(SpokenText, TheCorrectAnswerIsNamedWithItsLabel) {
  EXPECT_EQ(correctAnswerName("ABD"), "正确答案：ABD");
  EXPECT_EQ(correctAnswerName("对"), "正确答案：对");
  // An empty answer still keeps the label and the colon.
  EXPECT_EQ(correctAnswerName(""), "正确答案：");
}

TEST(SpokenText, ReadAloudSpeaksTheQuestionAndTheOptionsItShows) {
  struct Case {
    std::string_view what;
    std::int32_t number;
    std::int32_t type;
    std::string_view title;
    std::array<std::string, 4> items;
    std::string_view spoken;
  };
  // A judgement speaks only options A and B, whatever the other slots hold. Empty or blank options
  // are skipped, while the rest keep their own letters. Surrounding blanks, including U+3000 and
  // newlines, are trimmed. A full stop follows the title and each option unless the text already
  // ends in punctuation such as 。：!?.
  const Case cases[] = {
      {"a single choice reads all four options", 12, bank::SingleChoice, "遇到这种情况怎么办？",
       {"减速", "加速", "鸣喇叭", "停车"},
       "第12题，单选题。遇到这种情况怎么办？A，减速。B，加速。C，鸣喇叭。D，停车。"},
      {"a judgement reads two options and not the stale third and fourth", 3, bank::Judgement,
       "夜间会车应当关闭远光灯", {"正确", "错误", "旧的C", "旧的D"},
       "第3题，判断题。夜间会车应当关闭远光灯。A，正确。B，错误。"},
      {"a judgement with empty option texts reads only the title", 4, bank::Judgement,
       "可以酒后驾车。", {"", "", "", ""}, "第4题，判断题。可以酒后驾车。"},
      {"a multiple choice skips an empty option and keeps the letters", 45, bank::MultipleChoice,
       "以下哪些做法正确：", {"系好安全带", "", "  ", "按规定车道行驶。"},
       "第45题，多选题。以下哪些做法正确：A，系好安全带。D，按规定车道行驶。"},
      {"blanks around the title and options are not spoken", 2, bank::SingleChoice,
       "\u3000 题目 \n", {" 甲\u3000", "乙!", "丙?", "丁."},
       "第2题，单选题。题目。A，甲。B，乙!C，丙?D，丁."},
      {"an unknown type reads its number and title only", 9, 7, "题目", {"a", "b", "c", "d"},
       "第9题。题目。"},
      {"no title at all", 1, bank::SingleChoice, "", {"", "", "", ""}, "第1题，单选题。"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readAloudText(c.number, c.type, c.title, c.items), c.spoken) << c.what;
  }
}

}  // namespace
}  // namespace exam
