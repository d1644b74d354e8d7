#pragma once
// An explanation page: one question of a bank and the text that explains it, poured into an HTML
// template. The pages lie in BANK_DIR/tiku/, so a question's picture is ../picture/<picture>.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

struct PageQuestion {
  std::int64_t type = 0;  // 0 judgement: only the first two options count
  std::string title;
  std::array<std::string, 4> items;
  std::string picture;  // as the bank names it, folders split by "\"; empty: no picture
  std::int64_t answer = 0;
  std::int64_t explainId = 0;
};

class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// & < > " and ' as character references, so the text may stand in an element or an attribute.
std::string htmlEscaped(std::string_view text);

// The picture's address relative to a page in tiku/: "../picture/" and the bank's name with "\"
// turned into "/" and every byte but letters, digits, "-._~" and "/" percent-encoded.
std::string pictureAddress(std::string_view picture);

// Fills the template's placeholders: {{explainid}}, {{question}}, {{answer}} and {{explanation}}
// as escaped text, {{picture}} as an <img> element (nothing without a picture) and {{options}}
// as <li> elements, the right ones of class "right". Throws PageError for another name between
// "{{" and "}}" or a "{{" that is never closed.
std::string explanationPage(std::string_view pageTemplate, const PageQuestion& question,
                            std::string_view explanation);

}  // namespace tools
