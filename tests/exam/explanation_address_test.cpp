// Where an explanation opens: the page beside the bank, the explanation site, or nowhere; and
// which base address the command line, the environment and the build leave the program.

#include "exam/explanation_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row of the address table: whether the page exists beside the bank, the site base, the page
// number, and the expected address, which is empty when there is none.
struct AddressCase {
  const char* what;
  bool pageBesideBank;
  std::string siteBase;
  std::int32_t explainId;
  std::string address;
};

TEST(ExplanationAddress, ThePageBesideTheBankThenTheSiteThenNone) {
  // The page beside the bank wins whenever it exists, even when a usable site is given. Otherwise
  // the site is used, unless it is empty or under the .invalid name; then the address is empty.
  const AddressCase cases[] = {
      {"page beside the bank, site too", true, "https://tiku.example.org", 10063, "file:///banks/km1/tiku/10063.html"},
      {"page beside the bank, no site", true, "", 10063, "file:///banks/km1/tiku/10063.html"},
      {"page beside the bank, placeholder site", true, "https://tiku.theory-exam.invalid", 7, "file:///banks/km1/tiku/7.html"},
      {"site", false, "https://tiku.example.org", 10063, "https://tiku.example.org/tiku/10063.html"},
      {"site with a path", false, "http://school.example.org:8080/km1", 40001, "http://school.example.org:8080/km1/tiku/40001.html"},
      {"negative page number", false, "https://h.example", -5, "https://h.example/tiku/-5.html"},
      {"placeholder site", false, "https://tiku.theory-exam.invalid", 10063, ""},
      {"no site", false, "", 10063, ""},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<fs::path> asked;
    // The existence check is injected, so each row decides the answer and records every path the
    // function asks about.
    const exam::FileExists exists = [&](const fs::path& p) {
      asked.push_back(p);
      return c.pageBesideBank;
    };
    EXPECT_EQ(exam::explanationAddress("/banks/km1", c.explainId, c.siteBase, exists), c.address);
    // Exactly one path is probed per call, bank folder / tiku / <id>.html. This holds even when
    // the site is used afterwards or no address results.
    EXPECT_EQ(asked, std::vector<fs::path>{fs::path("/banks/km1/tiku") / (std::to_string(c.explainId) + ".html")});
  }
}

TEST(ExplanationAddress, APageBesideARelativeBankFolderOpensByItsAbsolutePath) {
  // The check passes for any path, so the result shows how a relative bank folder becomes an
  // address.
  const std::string address = exam::explanationAddress("km4", 40001, "", [](const fs::path&) { return true; });
  // The relative folder is resolved against the current directory before it becomes a file URL, so
  // the address is absolute.
  EXPECT_EQ(address, exam::fileUrl(fs::current_path() / "km4/tiku/40001.html"));
  EXPECT_TRUE(address.starts_with("file:///"));
  EXPECT_TRUE(address.ends_with("/km4/tiku/40001.html"));
}

struct TextCase {
  std::string in;
  std::string out;
};

TEST(FileUrl, PercentEncodesEveryByteOutsideTheUnreservedSetAndTheSlash) {
  const TextCase cases[] = {
      {"/banks/km1/tiku/10063.html", "file:///banks/km1/tiku/10063.html"},
      {"/驾校 题库/tiku/1.html", "file:///%E9%A9%BE%E6%A0%A1%20%E9%A2%98%E5%BA%93/tiku/1.html"},
      {"/a#b/c%d?e;f&g+h'i\"/x.html", "file:///a%23b/c%25d%3Fe%3Bf%26g%2Bh%27i%22/x.html"},
      {"/A-Z_a~z.0/9", "file:///A-Z_a~z.0/9"},
      {"/a/./b/../c.html", "file:///a/c.html"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(exam::fileUrl(c.in), c.out) << c.in;
}

TEST(SiteBaseOf, AcceptsHttpAndHttpsAddressesWithAHost) {
  const TextCase accepted[] = {
      {"https://tiku.example.org", "https://tiku.example.org"},
      {"http://tiku.example.org", "http://tiku.example.org"},
      {"HTTPS://Tiku.Example.org/", "HTTPS://Tiku.Example.org"},
      {"https://example.org/school/km1//", "https://example.org/school/km1"},
      {"http://localhost:8000", "http://localhost:8000"},
      {"http://[::1]:8000", "http://[::1]:8000"},
      {"https://reader@example.org", "https://reader@example.org"},
      {"https://驾校.example", "https://驾校.example"},
  };
  for (const TextCase& c : accepted) EXPECT_EQ(exam::siteBaseOf(c.in), c.out) << c.in;
}

TEST(SiteBaseOf, RefusesEverythingElse) {
  // Refused inputs are: no scheme or a scheme other than http and https; no host; a query or a
  // fragment; a space, newline or backslash; a non-numeric port; or leading whitespace.
  const std::string refused[] = {
      "",
      "tiku.example.org",
      "ftp://tiku.example.org",
      "file:///srv/tiku",
      "javascript:alert(1)",
      "https:",
      "https://",
      "https:///tiku",
      "https://example.org/?page=1",
      "https://example.org/#top",
      "https://exa mple.org",
      "https://example.org\n",
      "https://example.org:http",
      "https://example.org\\tiku",
      " https://example.org",
  };
  // A refusal is std::nullopt rather than a string, so it cannot be confused with any accepted
  // base.
  for (const std::string& text : refused) EXPECT_EQ(exam::siteBaseOf(text), std::nullopt) << text;
}

TEST(IsPlaceholderBase, HostsUnderInvalidNameNoSite) {
  // A base counts as no site when the last label of its host is invalid, in any letter case, with
  // a trailing dot allowed and the port ignored. The same word elsewhere in the host or in the
  // path does not count.
  const std::pair<std::string, bool> cases[] = {
      {"https://tiku.theory-exam.invalid", true},
      {"http://INVALID", true},
      {"https://x.Invalid.:8080/tiku", true},
      {"https://invalid.example.org", false},
      {"https://notinvalid", false},
      {"https://tiku.example.org/invalid", false},
  };
  for (const auto& [base, placeholder] : cases) EXPECT_EQ(exam::isPlaceholderBase(base), placeholder) << base;
}

// One row of the choice table: the three sources, the expected base and the origin named for it,
// and whether the chosen text is refused.
struct ChoiceCase {
  const char* what;
  std::optional<std::string> commandLine;
  const char* environment;
  std::string build;
  std::string base;
  std::string origin;
  bool refused;
};

TEST(ChooseSiteBase, CommandLineThenEnvironmentThenBuild) {
  const std::string build = "https://tiku.theory-exam.invalid";
  // The first source that is given decides, even when its value is bad. That is the command line
  // when present (empty means no site), then the environment when set and not empty, then the
  // build. A bad chosen value gives an empty base and an error and never falls through to the next
  // source.
  const ChoiceCase cases[] = {
      {"command line over all", "https://a.example", "https://b.example", build, "https://a.example", "--explain-base", false},
      {"command line over a bad environment", "https://a.example/", "ftp://b", build, "https://a.example", "--explain-base", false},
      {"environment over the build", std::nullopt, "http://b.example", build, "http://b.example", "THEORY_EXPLAIN_BASE_URL", false},
      {"environment unset", std::nullopt, nullptr, build, build, "the build", false},
      {"environment empty", std::nullopt, "", build, build, "the build", false},
      {"empty command line: no site", std::string(), "https://b.example", build, "", "--explain-base", false},
      {"empty build: no site", std::nullopt, nullptr, "", "", "the build", false},
      {"bad command line", "ftp://a.example", "https://b.example", build, "", "--explain-base", true},
      {"bad environment", std::nullopt, "tiku.example.org", build, "", "THEORY_EXPLAIN_BASE_URL", true},
      {"bad build", std::nullopt, nullptr, "file:///srv/tiku", "", "the build", true},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    const exam::SiteBaseChoice choice = exam::chooseSiteBase(c.commandLine, c.environment, c.build);
    EXPECT_EQ(choice.base, c.base);
    EXPECT_EQ(choice.origin, c.origin);
    EXPECT_EQ(choice.error.empty(), !c.refused) << choice.error;
    if (c.refused) {
      // The refused text is taken from sources in the same order the choice uses.
      const std::string given = c.commandLine ? *c.commandLine : c.environment ? c.environment : c.build;
      EXPECT_NE(choice.error.find("\"" + given + "\""), std::string::npos) << choice.error;
      EXPECT_NE(choice.error.find(c.origin), std::string::npos) << choice.error;
      EXPECT_NE(choice.error.find("http:// or https://"), std::string::npos) << choice.error;
    }
  }
}

}  // namespace
