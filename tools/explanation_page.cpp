/*
 * Builds a question's explanation page by filling a template's {{name}} placeholders.
 * explanationPage copies the template and replaces each placeholder with the result of
 * placeholderValue. That gives the explanation id, or the escaped question text, answer or
 * explanation, or HTML built here for the picture and the options list. Which options are right
 * comes from the decimal digits of the question's answer. The picture address is relative and
 * points into ../picture/.
 */
#include "tools/explanation_page.h"

#include <algorithm>
#include <cstddef>

#include "bank/question_bank.h"
#include "exam/explanation_address.h"

namespace tools {
namespace {

constexpr std::array<char, 4> kLetters{'A', 'B', 'C', 'D'};

std::size_t optionCount(const PageQuestion& q) { return static_cast<std::size_t>(bank::shownOptionCount(q.type)); }

// An option is right when the answer's decimal text holds its digit, 1 for A to 4 for D.
bool isRight(const PageQuestion& q, std::size_t option) {
  // Example: answer 24 marks option 1 (B) and option 3 (D); answer 1 marks only A.
  return std::to_string(q.answer).find(static_cast<char>('1' + option)) != std::string::npos;
}

std::string optionsHtml(const PageQuestion& q) {
  std::string html;
  for (std::size_t i = 0; i < optionCount(q); ++i) {
    // An empty option gets no list item but keeps its letter, so the next option still shows under
    // its own letter.
    if (q.items[i].empty()) continue;
    html += isRight(q, i) ? "<li class=\"right\">" : "<li>";
    html += std::string("<span class=\"letter\">") + kLetters[i] + "</span>" + htmlEscaped(q.items[i]) +
            "</li>\n";
  }
  return html;
}

// A judgement answers with the text of its right option; a choice with the letters of its right
// options.
std::string answerText(const PageQuestion& q) {
  std::string text;
  for (std::size_t i = 0; i < optionCount(q); ++i) {
    if (!isRight(q, i)) continue;
    // For type 0, the first right option's text is returned unescaped; placeholderValue escapes
    // it.
    if (q.type == 0) return q.items[i];
    text += kLetters[i];
  }
  return text;
}

std::string pictureHtml(const PageQuestion& q) {
  if (q.picture.empty()) return "";
  return "<img src=\"" + htmlEscaped(pictureAddress(q.picture)) + "\" alt=\"本题图片\">";
}

// A name must match exactly: {{ question }} with spaces is unknown and throws.
std::string placeholderValue(std::string_view name, const PageQuestion& q, std::string_view explanation) {
  if (name == "explainid") return std::to_string(q.explainId);
  if (name == "question") return htmlEscaped(q.title);
  if (name == "answer") return htmlEscaped(answerText(q));
  if (name == "explanation") return htmlEscaped(explanation);
  if (name == "picture") return pictureHtml(q);
  if (name == "options") return optionsHtml(q);
  throw PageError("unknown placeholder {{" + std::string(name) + "}}");
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Backslashes become slashes first. Example: signs\a.png becomes ../picture/ followed by the
// encoded signs/a.png.
std::string pictureAddress(std::string_view picture) {
  std::string relative(picture);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return "../picture/" + exam::percentEncodedPath(relative);
}

std::string explanationPage(std::string_view pageTemplate, const PageQuestion& question,
                            std::string_view explanation) {
  std::string page;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = pageTemplate.find("{{", at);
    // When no {{ is left, open is npos, and the substr takes the rest of the template.
    page += pageTemplate.substr(at, open - at);
    if (open == std::string_view::npos) return page;
    const std::size_t close = pageTemplate.find("}}", open + 2);
    if (close == std::string_view::npos) throw PageError("a \"{{\" in the template is never closed");
    // The value is appended and never searched again, so a question text that holds {{ is shown as
    // it is.
    page += placeholderValue(pageTemplate.substr(open + 2, close - open - 2), question, explanation);
    at = close + 2;
  }
}

}  // namespace tools
