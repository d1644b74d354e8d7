// Explanation pages: the text and addresses poured into a template, and explanation-pages run as
// the build runs it, on small CSV sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/tools/jet4/jet4_test_support.h"
#include "tools/explanation_page.h"

namespace {

using tools::PageQuestion;

// One input and the exact text that the function under test must return for it.
struct TextCase {
  std::string in;
  std::string out;
};

// The cases cover empty input, non-ASCII text passing through unchanged, each markup character,
// and an existing reference. Its ampersand is escaped again, so &amp; becomes &amp;amp;.
TEST(HtmlEscaped, TurnsMarkupCharactersIntoReferencesAndLeavesTheRest) {
  const TextCase cases[] = {
      {"", ""},
      {"停车让行", "停车让行"},
      {"a & b", "a &amp; b"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\"标志\"", "&quot;标志&quot;"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"},
  };
  // Streaming the input names the failing case, since a failure would otherwise show only the two
  // outputs.
  for (const TextCase& c : cases) EXPECT_EQ(tools::htmlEscaped(c.in), c.out) << c.in;
}

// Backslashes become forward slashes. Every byte outside letters, digits and -_.~ is
// percent-encoded byte by byte, so the three-byte 停 becomes three %XX groups. The ../picture/
// prefix reaches the picture folder from a page inside tiku.
TEST(PictureAddress, LeadsFromTikuToThePictureFolderWithUnsafeBytesEncoded) {
  const TextCase cases[] = {
      {"stop.gif", "../picture/stop.gif"},
      {"signs\\stop.gif", "../picture/signs/stop.gif"},
      {"signs/stop.gif", "../picture/signs/stop.gif"},
      {"road sign.jpg", "../picture/road%20sign.jpg"},
      {"停.gif", "../picture/%E5%81%9C.gif"},
      {"a#b?c%d.png", "../picture/a%23b%3Fc%25d.png"},
      {"x\"<y>&.bmp", "../picture/x%22%3Cy%3E%26.bmp"},
      {"A-Z_a~z.0.9", "../picture/A-Z_a~z.0.9"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(tools::pictureAddress(c.in), c.out) << c.in;
}

// Four options 甲 to 丁, no picture and page 10001; only type and answer vary, so each case isolates
// how those two decide the marking.
PageQuestion question(std::int64_t type, std::int64_t answer) {
  return {type, "题目", {"甲", "乙", "丙", "丁"}, "", answer, 10001};
}

// One option as the page lists it; "+" before the letter marks a right one.
std::string option(const std::string& marked, const std::string& text) {
  // Only the first and last characters of `marked` are read: "+A" gives a marked item with letter
  // A, and "B" an unmarked item with letter B.
  const bool right = marked.front() == '+';
  return std::string(right ? "<li class=\"right\">" : "<li>") + "<span class=\"letter\">" + marked.back() +
         "</span>" + text + "</li>\n";
}

// One type and answer pair with the expected expansions of both placeholders.
struct AnswerCase {
  std::int64_t type;
  std::int64_t answer;
  std::string options;  // what {{options}} becomes
  std::string shown;    // what {{answer}} becomes
};

// Type 0 lists only two options and shows the right option's text, and type 1 shows the right
// letter. Type 2 reads each decimal digit as an option number in any order: 421 marks A, B and D
// and shows ABD in letter order. Answer 0 marks nothing and shows nothing.
TEST(ExplanationPage, MarksTheRightOptionsAndNamesTheAnswer) {
  const AnswerCase cases[] = {
      {0, 1, option("+A", "甲") + option("B", "乙"), "甲"},
      {0, 2, option("A", "甲") + option("+B", "乙"), "乙"},
      {1, 3, option("A", "甲") + option("B", "乙") + option("+C", "丙") + option("D", "丁"), "C"},
      {2, 134, option("+A", "甲") + option("B", "乙") + option("+C", "丙") + option("+D", "丁"), "ACD"},
      {2, 421, option("+A", "甲") + option("+B", "乙") + option("C", "丙") + option("+D", "丁"), "ABD"},
      {1, 0, option("A", "甲") + option("B", "乙") + option("C", "丙") + option("D", "丁"), ""},
  };
  for (const AnswerCase& c : cases) {
    // The trace names type and answer in every failure, since the expected strings alone do not
    // say which case failed.
    SCOPED_TRACE("type " + std::to_string(c.type) + ", answer " + std::to_string(c.answer));
    // Joining both placeholders with "==" lets one comparison check both expansions and the
    // literal text between them.
    EXPECT_EQ(tools::explanationPage("{{options}}=={{answer}}", question(c.type, c.answer), ""),
              c.options + "==" + c.shown);
  }
}

// An empty fourth option drops its list item while the third stays. A type-0 question lists only
// two options even though all four texts are set.
TEST(ExplanationPage, ListsOnlyTheOptionsAQuestionHas) {
  PageQuestion q = question(1, 2);
  q.items[3] = "";
  const std::string page = tools::explanationPage("{{options}}", q, "");
  EXPECT_NE(page.find("丙"), std::string::npos);
  // ">D<" would match the letter span of a fourth item, as option() writes it.
  EXPECT_EQ(page.find(">D<"), std::string::npos);
  EXPECT_EQ(tools::explanationPage("{{options}}", question(0, 1), "").find("丙"), std::string::npos);
}

// Each placeholder is filled, {{explainid}} every time it occurs. The title and explanation are
// HTML-escaped, and the picture becomes an img element whose src is the pictureAddress() result.
TEST(ExplanationPage, FillsEveryPlaceholderAndEscapesTheTexts) {
  PageQuestion q{1, "<b>标志</b>", {"a&b", "乙", "丙", "丁"}, "signs\\stop.gif", 1, 10063};
  const std::string page = tools::explanationPage(
      "<title>{{explainid}}</title>{{question}}|{{picture}}|{{explanation}}|{{explainid}}", q, "让 \"行\" <i>");
  EXPECT_EQ(page,
            "<title>10063</title>&lt;b&gt;标志&lt;/b&gt;|"
            "<img src=\"../picture/signs/stop.gif\" alt=\"本题图片\">|让 &quot;行&quot; &lt;i&gt;|10063");
  // Options are checked on a separate page because the template above leaves {{options}} out.
  EXPECT_NE(tools::explanationPage("{{options}}", q, "").find("a&amp;b"), std::string::npos);
}

// An empty picture name expands to nothing rather than to an img element with an empty src.
TEST(ExplanationPage, LeavesThePictureOutWhenTheQuestionHasNone) {
  EXPECT_EQ(tools::explanationPage("[{{picture}}]", question(0, 1), "x"), "[]");
}

// Only {{ starts a placeholder. An unknown name or a {{ without a closing }} throws PageError,
// while single braces and a stray }} are copied unchanged.
TEST(ExplanationPage, RefusesAnUnknownOrUnclosedPlaceholder) {
  EXPECT_THROW(tools::explanationPage("{{title}}", question(0, 1), ""), tools::PageError);
  EXPECT_THROW(tools::explanationPage("a {{question", question(0, 1), ""), tools::PageError);
  EXPECT_EQ(tools::explanationPage("a { b } }}", question(0, 1), ""), "a { b } }}");
}

// explanation-pages on a two-question bank source.
class ExplanationPagesTool : public ::testing::Test {
 protected:
  // Binary mode writes the bytes exactly, so the line endings and UTF-8 text reach the tool
  // unchanged.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }

  // Runs the built tool on the template, the question CSV, the explanations CSV and the output
  // folder, each path shell-quoted, and returns its exit code and combined output.
  jet4test::RunResult runTool() {
    return jet4test::run(std::string(EXPLANATION_PAGES_PATH) + " " + jet4test::quote((dir / "page.html").string()) +
                         " " + jet4test::quote((dir / "shiti.csv").string()) + " " +
                         jet4test::quote((dir / "explanations.csv").string()) + " " +
                         jet4test::quote((dir / "tiku").string()));
  }

  // A fresh folder per test, removed when the fixture ends, so no test sees another's pages.
  jet4test::TempDir dir;
  // Three questions: the first two name pages 71 and 72, and the second has a quoted title
  // containing a comma. The third has explainid 0, which the test below expects to produce no
  // page.
  const std::string shiti =
      "id,type,title,item1,item2,item3,item4,picture,answer,explainid\n"
      "1,0,第一题,正确,错误,,,a.gif,1,71\n"
      "2,1,\"第二题, 带逗号\",甲,乙,丙,丁,,4,72\n"
      "3,0,第三题,正确,错误,,,,2,0\n";
};

// The explanations list 72 before 71 and quote a text containing a comma, so each text must be
// matched to its question by id. The question with explainid 0 gets no file, leaving exactly two
// pages in tiku.
TEST_F(ExplanationPagesTool, WritesOnePagePerNamedQuestion) {
  write("page.html", "{{question}}:{{explanation}}");
  write("shiti.csv", shiti);
  write("explanations.csv", "explainid:long,text\n72,\"说明, 二\"\n71,说明一\n");
  const jet4test::RunResult result = runTool();
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(jet4test::fileText(dir / "tiku/71.html"), "第一题:说明一");
  EXPECT_EQ(jet4test::fileText(dir / "tiku/72.html"), "第二题, 带逗号:说明, 二");
  std::set<std::string> pages;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "tiku")) pages.insert(entry.path().filename());
  EXPECT_EQ(pages, (std::set<std::string>{"71.html", "72.html"}));
}

// One broken pairing of template and explanations, with a fragment the tool's output must contain.
struct BrokenSource {
  const char* what;
  std::string pageTemplate;
  std::string explanations;
  std::string message;
};

// Every case runs on the same questions; the tool must exit with 1 and name the mismatch.
TEST_F(ExplanationPagesTool, StopsWithTheReasonWhenTheSourcesDoNotMatch) {
  const BrokenSource cases[] = {
      {"a page without text", "{{explanation}}", "explainid:long,text\n71,一\n", "page 72 has no text"},
      {"a text without page", "{{explanation}}", "explainid:long,text\n71,一\n72,二\n73,三\n", "no question names page 73"},
      {"a page explained twice", "{{explanation}}", "explainid:long,text\n71,一\n72,二\n71,三\n", "71 is explained twice"},
      {"an empty text", "{{explanation}}", "explainid:long,text\n71,一\n72,\n", "text: empty"},
      {"an id that is no number", "{{explanation}}", "explainid:long,text\n71,一\n7x,二\n", "not a whole number"},
      {"a broken template", "{{nothing}}", "explainid:long,text\n71,一\n72,二\n", "unknown placeholder {{nothing}}"},
  };
  for (const BrokenSource& c : cases) {
    SCOPED_TRACE(c.what);
    write("page.html", c.pageTemplate);
    write("shiti.csv", shiti);
    write("explanations.csv", c.explanations);
    const jet4test::RunResult result = runTool();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

// A fourth question also names page 71. Both would be written to 71.html, so the tool must refuse
// and name the clash.
TEST_F(ExplanationPagesTool, RefusesTwoQuestionsSharingOnePage) {
  write("page.html", "{{explanation}}");
  write("shiti.csv", shiti + "4,0,第四题,正确,错误,,,,1,71\n");
  write("explanations.csv", "explainid:long,text\n71,一\n72,二\n");
  const jet4test::RunResult result = runTool();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("page 71 is named by an earlier question too"), std::string::npos) << result.output;
}

}  // namespace
