#pragma once
// Where the explanation of a question is read. A page beside the bank, BANK_DIR/tiku/<id>.html,
// comes first: it needs no network, and a school can copy its site's pages next to its bank. Else
// the page on the explanation site, whose base address the command line, the environment or the
// build names.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace exam {

using FileExists = std::function<bool(const std::filesystem::path&)>;

// Scheme and host of the explanation pages, as the build was configured.
std::string defaultExplainBaseUrl();

// The file system's answer: a regular file, or a link to one, is there; no error is raised.
bool isRegularFile(const std::filesystem::path& file);

// The page beside the bank as a file:// URL when fileExists finds it; otherwise siteBase +
// "/tiku/<explainId>.html"; otherwise empty: there is no page to open, because siteBase is empty
// or a placeholder (a host under ".invalid", a top-level domain that never resolves).
std::string explanationAddress(const std::filesystem::path& bankFolder, std::int32_t explainId,
                               const std::string& siteBase, const FileExists& fileExists);

// The path with every byte but ASCII letters and digits, "-._~" and "/" percent-encoded, as an
// address's path is written.
std::string percentEncodedPath(std::string_view path);

// "file://" and the absolute form of the path, percent-encoded.
std::string fileUrl(const std::filesystem::path& file);

// An http or https address with a host and without query, fragment, blanks or control characters,
// with its trailing "/"s dropped so that "/tiku/" can follow it; nothing for any other text.
std::optional<std::string> siteBaseOf(std::string_view text);

// True for a base whose host lies under ".invalid", like the build's default.
bool isPlaceholderBase(std::string_view base);

struct SiteBaseChoice {
  std::string base;    // the accepted base; empty when the choice fails
  std::string origin;  // where it came from: "--explain-base", "THEORY_EXPLAIN_BASE_URL" or "the build"
  std::string error;   // empty when the base is accepted
};

// The command line's base when it gives one, else the environment's when it is set and not empty,
// else the build's. Whichever is chosen must pass siteBaseOf, or be empty, which names no site;
// the others are not looked at.
SiteBaseChoice chooseSiteBase(const std::optional<std::string>& commandLine, const char* environment,
                              const std::string& buildSetting);

}  // namespace exam
