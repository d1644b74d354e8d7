// The question rules the exam and practice share: the controls a type shows, how ticked boxes
// code an answer, the ticks an answer shows, and judging.

#include "exam/question_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using exam::OptionTicks;

// Builds a question whose id, title and four item captions never change, so only the type and the
// answer code vary between rows. The first test reads the expected captions from question(0, 1).
// That works because the items do not depend on the type.
bank::Question question(std::int32_t type, bank::AnswerCode answer) {
  bank::Question q;
  q.id = 7;
  q.type = type;
  q.title = "题";
  q.items = {"甲", "乙", "丙", "丁"};
  q.answer = answer;
  return q;
}

// Each row gives, for one type and for answering or review, which of the four radios and boxes
// show, and whether the letter keys and the judgement buttons show. A judgement shows only its
// first two radios. In every row out of answering, neither letters nor judgement buttons show.
TEST(QuestionRules, EachTypeShowsItsControlsWithTheirCaptions) {
  using Flags = std::array<bool, 4>;
  struct Case {
    std::int32_t type;
    bool answering;
    Flags radios, boxes;
    bool letters, judgement;
  };
  // Type 7 is none of the three named types, yet it gets four boxes and letters as a multiple
  // choice does.
  const Case cases[] = {
      {bank::Judgement, true, {true, true, false, false}, {}, false, true},
      {bank::Judgement, false, {true, true, false, false}, {}, false, false},
      {bank::SingleChoice, true, {true, true, true, true}, {}, true, false},
      {bank::SingleChoice, false, {true, true, true, true}, {}, false, false},
      {bank::MultipleChoice, true, {}, {true, true, true, true}, true, false},
      {bank::MultipleChoice, false, {}, {true, true, true, true}, false, false},
      {7, true, {}, {true, true, true, true}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + (c.answering ? " answering" : " in review"));
    const exam::OptionControls shown = exam::controlsOf(question(c.type, 1), c.answering);
    EXPECT_EQ(shown.radios, c.radios);
    EXPECT_EQ(shown.boxes, c.boxes);
    EXPECT_EQ(shown.letters, c.letters);
    EXPECT_EQ(shown.judgement, c.judgement);
    for (std::size_t i = 0; i < 4; ++i) {
      // A caption is expected only where its control shows. A hidden control carries nullopt, not
      // an empty string.
      const std::optional<std::string> caption = question(0, 1).items[i];
      EXPECT_EQ(shown.radioCaptions[i], c.radios[i] ? caption : std::nullopt) << "radio " << i;
      EXPECT_EQ(shown.boxCaptions[i], c.boxes[i] ? caption : std::nullopt) << "box " << i;
    }
  }
}

// The code is the numbers (1 to 4) of the ticked boxes, written as decimal digits from low to
// high. For example, boxes 1, 2 and 4 give 124, and no tick at all gives 0.
TEST(QuestionRules, TickedBoxesGiveTheirDigitsInAscendingOrder) {
  struct Case {
    std::array<bool, 4> boxes;
    bank::AnswerCode code;
  };
  const Case cases[] = {
      {{false, false, false, false}, 0}, {{true, false, false, false}, 1}, {{false, false, false, true}, 4},
      {{true, false, true, false}, 13},  {{false, true, false, true}, 24}, {{true, true, false, true}, 124},
      {{true, true, true, true}, 1234},
  };
  for (const Case& c : cases) EXPECT_EQ(exam::boxesAnswer(c.boxes), c.code);
}

// hasOption reads the digits in any order, so 421 has options 1, 2 and 4. Digits outside 1 to 4
// add nothing: 5 has none, and 10 has only option 1. A minus sign is passed over, so -12 has
// options 1 and 2.
TEST(QuestionRules, AnAnswerHasTheOptionsOfItsDigitsWhereverTheyStand) {
  struct Case {
    bank::AnswerCode code;
    std::array<bool, 4> has;
  };
  const Case cases[] = {
      {0, {}},
      {3, {false, false, true, false}},
      {421, {true, true, false, true}},
      {1234, {true, true, true, true}},
      {5, {}},
      {-12, {true, true, false, false}},
      {10, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    for (std::int32_t k = 1; k <= 4; ++k)
      EXPECT_EQ(exam::hasOption(c.code, k), c.has[static_cast<std::size_t>(k - 1)]) << c.code << " option " << k;
  }
}

// A judgement or a single choice ticks one radio only for a one-digit code, so 12 on a single
// choice ticks nothing. A multiple choice, and the unknown type 9, tick one box per digit. Code 0
// ticks nothing on any type.
TEST(QuestionRules, AStoredAnswerTicksTheControlsOfItsType) {
  struct Case {
    std::int32_t type;
    bank::AnswerCode code;
    OptionTicks ticks;
  };
  const Case cases[] = {
      {bank::Judgement, 0, {}},
      {bank::Judgement, 1, {{true, false, false, false}, {}}},
      {bank::Judgement, 2, {{false, true, false, false}, {}}},
      {bank::SingleChoice, 4, {{false, false, false, true}, {}}},
      {bank::SingleChoice, 12, {}},
      {bank::MultipleChoice, 134, {{}, {true, false, true, true}}},
      {bank::MultipleChoice, 2, {{}, {false, true, false, false}}},
      {9, 23, {{}, {false, true, true, false}}},
  };
  for (const Case& c : cases) EXPECT_EQ(exam::ticksFor(c.type, c.code), c.ticks) << c.type << " " << c.code;
}

// An answer is right only when the given code equals the key exactly, so 13 and 1234 both fail
// against 134. A key of 0 is never right, not even when 0 is given.
TEST(QuestionRules, OnlyTheKeyItselfIsRightAndNoAnswerNeverIs) {
  struct Case {
    std::int32_t type;
    bank::AnswerCode key, given;
    bool right;
  };
  const Case cases[] = {
      {bank::Judgement, 1, 1, true},       {bank::Judgement, 1, 2, false},
      {bank::SingleChoice, 3, 3, true},    {bank::SingleChoice, 3, 4, false},
      {bank::MultipleChoice, 134, 134, true}, {bank::MultipleChoice, 134, 13, false},
      {bank::MultipleChoice, 134, 1234, false}, {bank::SingleChoice, 0, 0, false},
      {bank::Judgement, 0, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(exam::isRight(question(c.type, c.key), c.given), c.right) << c.key << " given " << c.given;
}

TEST(QuestionRules, OnlyJudgementsAndSingleChoicesAreAnsweredWithRadios) {
  // Every type but 0 and 1 is answered with boxes, including negative and large values.
  for (const std::int32_t type : {-1, 0, 1, 2, 3, 255}) EXPECT_EQ(exam::answeredWithBoxes(type), type != 0 && type != 1) << type;
}

}  // namespace
