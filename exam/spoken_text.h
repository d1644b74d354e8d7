#pragma once
// What a screen reader says for the window's controls and what the read-aloud speaks: the
// same Chinese words, built from the exam's own values so that they never depend on what a
// widget happens to show.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "exam/session.h"

namespace exam {

// "判断题", "单选题" or "多选题"; none for a type outside the three the bank knows.
std::optional<std::string_view> typeName(std::int32_t type);

// The name of the question on show: "第12题，单选题：" and the title. A type outside the three
// the bank knows gets no type name: "第12题：" and the title.
std::string questionName(std::int32_t number, std::int32_t type, std::string_view title);

// Option 1 to 4 by its letter: "A：" and the option's text, or the letter alone when the text is
// empty.
std::string optionName(int option, std::string_view text);

// The letter of option 1 to 4, "A" to "D".
std::string_view optionLetter(int option);

// "第12题，" and what the card's look says: "已作答", "未作答", "当前题", "答对" or "答错". A card
// that still has its design's look has not been answered. Once the paper is handed in, right
// says whether the question was answered right, and the current card says it as well:
// "第12题，当前题，答对".
std::string cardName(std::int32_t number, CardLook look, std::optional<bool> right = std::nullopt);

// The remaining time in words: "剩余时间44分33秒"; under a minute the minutes are left out
// ("剩余时间59秒"); once the time has run out "已超时1分5秒". Without a clock (no paper)
// "剩余时间".
std::string clockName(std::optional<std::int64_t> secondsLeft);

// The correct answer in review as it is shown after the label "正确答案：": "正确答案：ABD".
std::string correctAnswerName(std::string_view shown);

// What the read-aloud speaks for a question: its number and type, the title as a sentence, then
// every option the question shows that has a text, each with its letter. A judgement shows two
// options, a choice four; a type outside the three shows none.
std::string readAloudText(std::int32_t number, std::int32_t type, std::string_view title,
                          const std::array<std::string, 4>& items);

}  // namespace exam
