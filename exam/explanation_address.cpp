#include "exam/explanation_address.h"

#include <regex>

#include "exam/number_text.h"

namespace exam {
namespace {

// ASCII letters and digits and "-._~", whatever the locale.
bool isUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// scheme://[user@]host[:port][/path], the scheme http or https in any letter case; no query,
// fragment, backslash, blank or control character. Group 1 is the host.
const std::regex& siteAddress() {
  // The bracketed alternative takes an IPv6 literal; the other takes a host without a colon, so a
  // port after it is matched on its own.
  static const std::regex pattern(
      R"(^https?://(?:[^/?#@\\\x00-\x20\x7f]+@)?(\[[0-9A-Fa-f:.]+\]|[^/?#@:\\\[\]\x00-\x20\x7f]+)(?::[0-9]{1,5})?(?:/[^?#\\\x00-\x20\x7f]*)?$)",
      std::regex::icase);
  return pattern;
}

}  // namespace

std::string defaultExplainBaseUrl() { return THEORY_EXPLAIN_BASE_URL; }

bool isRegularFile(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

std::string percentEncodedPath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : path) {
    // Casting to unsigned first keeps the shift of a byte above 0x7F in 8..15, a valid index into
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(c) || c == '/') {
      encoded += c;
    } else {
      encoded += '%';
      // The high nibble comes first, then the low: a space (0x20) becomes %20. Each byte of a
      // multibyte character is escaped separately.
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

std::string fileUrl(const std::filesystem::path& file) {
  return "file://" + percentEncodedPath(std::filesystem::absolute(file).lexically_normal().string());
}

std::optional<std::string> siteBaseOf(std::string_view text) {
  std::string base(text);
  while (base.ends_with('/')) base.pop_back();
  if (!std::regex_match(base, siteAddress())) return std::nullopt;
  return base;
}

bool isPlaceholderBase(std::string_view base) {
  static const std::regex invalidHost(R"((^|\.)invalid\.?$)", std::regex::icase);
  std::smatch parts;
  const std::string text(base);
  return std::regex_match(text, parts, siteAddress()) && std::regex_search(parts[1].str(), invalidHost);
}

std::string explanationAddress(const std::filesystem::path& bankFolder, std::int32_t explainId,
                               const std::string& siteBase, const FileExists& fileExists) {
  const std::string page = decimalText(explainId) + ".html";
  const std::filesystem::path besideBank = bankFolder / "tiku" / page;
  // The local page wins even when a site base is set; fileExists decides, so the caller chooses
  // how the disk is asked.
  if (fileExists(besideBank)) return fileUrl(besideBank);
  if (siteBase.empty() || isPlaceholderBase(siteBase)) return "";
  // siteBase is joined as given, with no slash trimming here: id 42 gives base + "/tiku/42.html".
  return siteBase + "/tiku/" + page;
}

SiteBaseChoice chooseSiteBase(const std::optional<std::string>& commandLine, const char* environment,
                              const std::string& buildSetting) {
  SiteBaseChoice choice;
  std::string text;
  // A command-line value that is present wins even when empty, which means no site; an empty
  // environment variable counts as unset.
  if (commandLine) {
    choice.origin = "--explain-base";
    text = *commandLine;
  } else if (environment != nullptr && *environment != '\0') {
    choice.origin = "THEORY_EXPLAIN_BASE_URL";
    text = environment;
  } else {
    choice.origin = "the build";
    text = buildSetting;
  }
  if (text.empty()) return choice;  // no explanation site
  if (const auto base = siteBaseOf(text)) {
    choice.base = *base;
  } else {
    // origin stays set on failure so the message can name the source; base stays empty.
    choice.error = "the explanation site \"" + text + "\" from " + choice.origin +
                   " is not an http:// or https:// address with a host and without query or fragment"
                   " (such as https://tiku.example.org)";
  }
  return choice;
}

}  // namespace exam
