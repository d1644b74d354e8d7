#include "exam/spoken_text.h"

#include "bank/question_bank.h"

namespace exam {

std::optional<std::string_view> typeName(std::int32_t type) {
  switch (type) {
    case bank::Judgement: return "判断题";
    case bank::SingleChoice: return "单选题";
    case bank::MultipleChoice: return "多选题";
    default: return std::nullopt;
  }
}

namespace {

std::string numbered(std::int32_t number) {
  std::string text = "第";
  text += std::to_string(number);
  text += "题";
  return text;
}

// The numbered question with its type: "第12题，单选题", or "第12题" for an unknown type.
std::string heading(std::int32_t number, std::int32_t type) {
  std::string text = numbered(number);
  if (const auto name = typeName(type)) {
    text += "，";
    text += *name;
  }
  return text;
}

bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks at either end, ASCII or ideographic, say nothing.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  for (std::size_t before = text.size() + 1; text.size() != before;) {
    before = text.size();
    if (!text.empty() && isAsciiBlank(text.front())) text.remove_prefix(1);
    if (!text.empty() && isAsciiBlank(text.back())) text.remove_suffix(1);
    if (text.starts_with(kIdeographicSpace)) text.remove_prefix(kIdeographicSpace.size());
    if (text.ends_with(kIdeographicSpace)) text.remove_suffix(kIdeographicSpace.size());
  }
  return text;
}

// A text that ends a sentence of its own, or leads into the options with a colon, keeps its
// mark; any other gets "。" so that the speech pauses before the next part instead of running
// the title into the first option.
void appendSentence(std::string& out, std::string_view text) {
  out += text;
  for (std::string_view mark : {"。", "？", "！", "：", "?", "!", ".", ":"}) {
    if (text.ends_with(mark)) return;
  }
  out += "。";
}

}  // namespace

std::string questionName(std::int32_t number, std::int32_t type, std::string_view title) {
  std::string text = heading(number, type);
  text += "：";
  text += title;
  return text;
}

std::string_view optionLetter(int option) {
  static constexpr std::array<std::string_view, 4> kLetters{"A", "B", "C", "D"};
  return kLetters.at(static_cast<std::size_t>(option - 1));
}

std::string optionName(int option, std::string_view text) {
  std::string name(optionLetter(option));
  if (!text.empty()) {
    name += "：";
    name += text;
  }
  return name;
}

std::string cardName(std::int32_t number, CardLook look, std::optional<bool> right) {
  std::string_view word;
  switch (look) {
    case CardLook::Answered: word = "已作答"; break;
    case CardLook::Template:
    case CardLook::Unanswered: word = "未作答"; break;
    case CardLook::Current: word = "当前题"; break;
    case CardLook::Right: word = "答对"; break;
    case CardLook::Wrong: word = "答错"; break;
  }
  std::string text = numbered(number);
  text += "，";
  text += word;
  if (look == CardLook::Current && right) text += *right ? "，答对" : "，答错";
  return text;
}

std::string clockName(std::optional<std::int64_t> secondsLeft) {
  std::string text = "剩余时间";
  if (!secondsLeft) return text;
  // The magnitude in unsigned arithmetic, so that even the most negative count has one.
  std::uint64_t seconds = static_cast<std::uint64_t>(*secondsLeft);
  if (*secondsLeft < 0) {
    text = "已超时";
    seconds = 0 - seconds;
  }
  if (seconds >= 60) {
    text += std::to_string(seconds / 60);
    text += "分";
  }
  text += std::to_string(seconds % 60);
  text += "秒";
  return text;
}

std::string correctAnswerName(std::string_view shown) {
  std::string text = "正确答案：";
  text += shown;
  return text;
}

std::string readAloudText(std::int32_t number, std::int32_t type, std::string_view title,
                          const std::array<std::string, 4>& items) {
  std::string text = heading(number, type);
  text += "。";
  const std::string_view question = trimmed(title);
  if (!question.empty()) appendSentence(text, question);
  int shown = 0;
  if (type == bank::Judgement) shown = 2;
  if (type == bank::SingleChoice || type == bank::MultipleChoice) shown = 4;
  for (int option = 1; option <= shown; ++option) {
    const std::string_view item = trimmed(items[static_cast<std::size_t>(option - 1)]);
    if (item.empty()) continue;
    text += optionLetter(option);
    text += "，";
    appendSentence(text, item);
  }
  return text;
}

}  // namespace exam
