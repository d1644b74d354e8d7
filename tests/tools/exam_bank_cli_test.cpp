// exam-bank build, run as the bank keeper runs it: CSV sources in, a bank out, or a message
// naming file, line and field, exit status 1 and no file at all.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "jet4_test_support.h"
#include "tools/ole_date.h"

namespace {

using bank::JetType;
using jet4test::TempDir;

// Sources are written in binary so LF and CRLF endings reach build exactly as given.
void writeSources(const TempDir& dir, const std::map<std::string, std::string>& files) {
  std::filesystem::create_directory(dir / "src");
  for (const auto& [name, content] : files) std::ofstream(dir / "src" / name, std::ios::binary) << content;
}

jet4test::RunResult build(const std::filesystem::path& source, const std::filesystem::path& output) {
  return jet4test::examBank("build " + jet4test::quote(source.string()) + " " + jet4test::quote(output.string()));
}


// Headers without a type take one from the known config and shiti columns, or default to text as
// "plain" does. extra.CSV shows that the extension is matched in either case and readme.txt is
// ignored. Table names are the file names without extension. Empty fields become NULL, and
// 1899-12-29 06:00:00 becomes -1.25.
TEST(ExamBankBuild, TurnsSpreadsheetCsvIntoTablesWithTheirTypes) {
  TempDir dir;
  writeSources(dir, {
      {"config.csv", "\xEF\xBB\xBFksmode,explaindate,title\r\nkm4,2021-06-30 18:30:05,\"科目四, \"\"安全\"\"\"\r\n"},
      {"shiti.csv",
       "id,type,title,item1,item2,item3,item4,picture,answer,explainid\n"
       "1,0,\"第一行\n第二行\",正确,错误,,,,1,\n"
       "2,2,多选题,A,B,C,D,pic/2.jpg,134,70001\n"},
      {"extra.CSV",
       "note:memo,small:byte,big:long,ratio:double,day:datetime,label:text,plain\r\n"
       "\"" + std::string(300, 'm') + "\",255,-2147483648,-0.125,1899-12-29 06:00:00,,x\r\n"
       ",,,,,,\r\n"},
      {"readme.txt", "not a table"},
  });
  const jet4test::RunResult result = build(dir / "src", dir / "bank.mdb");
  ASSERT_EQ(result.exitCode, 0) << result.output;

  const bank::Value null;
  const std::vector<jet4::Table> expected = {
      {"config",
       {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"title", JetType::Text}},
       {{std::string("km4"), *tools::parseOleDate("2021-06-30 18:30:05"), std::string("科目四, \"安全\"")}}},
      {"extra",
       {{"note", JetType::Memo}, {"small", JetType::Byte}, {"big", JetType::LongInteger},
        {"ratio", JetType::Double}, {"day", JetType::DateTime}, {"label", JetType::Text},
        {"plain", JetType::Text}},
       {{std::string(300, 'm'), std::int64_t{255}, std::int64_t{-2147483648LL}, -0.125, -1.25, null, std::string("x")},
        {null, null, null, null, null, null, null}}},
      {"shiti",
       {{"id", JetType::LongInteger}, {"type", JetType::Integer}, {"title", JetType::Text},
        {"item1", JetType::Text}, {"item2", JetType::Text}, {"item3", JetType::Text},
        {"item4", JetType::Text}, {"picture", JetType::Text}, {"answer", JetType::Integer},
        {"explainid", JetType::LongInteger}},
       {{std::int64_t{1}, std::int64_t{0}, std::string("第一行\n第二行"), std::string("正确"), std::string("错误"),
         null, null, null, std::int64_t{1}, null},
        {std::int64_t{2}, std::int64_t{2}, std::string("多选题"), std::string("A"), std::string("B"),
         std::string("C"), std::string("D"), std::string("pic/2.jpg"), std::int64_t{134}, std::int64_t{70001}}}},
  };
  jet4test::expectSameTables(expected, jet4test::readBack(dir / "bank.mdb"));
  // Only the bank and the sources remain, so no temporary file is left behind.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"bank.mdb", "src"}));
}

TEST(ExamBankBuild, ReplacesAnExistingBank) {
  TempDir dir;
  writeSources(dir, {{"t.csv", "a:integer\n7\n"}});
  // The existing file is not a bank, yet it is replaced without complaint.
  std::ofstream(dir / "bank.mdb") << "old";
  ASSERT_EQ(build(dir / "src", dir / "bank.mdb").exitCode, 0);
  jet4test::expectSameTables({{"t", {{"a", JetType::Integer}}, {{std::int64_t{7}}}}},
                             jet4test::readBack(dir / "bank.mdb"));
}

struct BadSource {
  const char* what;
  std::map<std::string, std::string> files;
  // Each fragment must appear somewhere in the output, in any order.
  std::vector<std::string> fragments;  // file, line, field, reason
};

// The cases include a blank line, which counts as a one-field record, and an unquoted 1,5, which
// splits into two fields. Text length is counted in characters: 256 is one too many. A character
// outside the BMP is named by its code point.
TEST(ExamBankBuild, ExplainsBadSourcesAndWritesNothing) {
  const std::string longText(256, 'x');
  const std::vector<BadSource> cases = {
      {"too few fields", {{"t.csv", "a,b,c\n1,2,3\n1,2\n"}}, {"t.csv: line 3", "2 fields, the header 3"}},
      {"too many fields", {{"t.csv", "a,b\r\n1,2\r\n\"x\ny\",2,3\r\n"}}, {"t.csv: line 3", "3 fields"}},
      {"blank line", {{"t.csv", "a,b\n1,2\n\n3,4\n"}}, {"t.csv: line 3", "1 fields, the header 2"}},
      {"letters in an integer", {{"shiti.csv", "id,answer\n1,2\n2,abc\n"}}, {"shiti.csv: line 3, field answer", "\"abc\" is not a whole number"}},
      {"byte over 255", {{"t.csv", "n,v:byte\nx,300\n"}}, {"t.csv: line 2, field v", "300 does not fit a Byte column"}},
      {"integer over 32767", {{"shiti.csv", "type\n32768\n"}}, {"shiti.csv: line 2, field type", "Integer column"}},
      {"number with a comma", {{"t.csv", "v:double\n1,5\n"}}, {"t.csv: line 2", "2 fields"}},
      {"not a number", {{"t.csv", "v:double\n1.5x\n"}}, {"t.csv: line 2, field v", "not a number"}},
      {"date without dashes", {{"config.csv", "explaindate\n2020/01/01\n"}}, {"config.csv: line 2, field explaindate", "not a date"}},
      {"impossible date", {{"t.csv", "d:datetime\n2021-02-29\n"}}, {"t.csv: line 2, field d", "not a date"}},
      {"hour 24", {{"t.csv", "d:datetime\n2021-02-28 24:00:00\n"}}, {"t.csv: line 2, field d", "not a date"}},
      {"text over 255", {{"t.csv", "a,b\n1,\"" + longText + "\"\n"}}, {"t.csv: line 2, field b", "256 characters"}},
      {"character outside the BMP", {{"t.csv", "a\nsmile \xF0\x9F\x98\x80\n"}}, {"t.csv: line 2, field a", "U+1F600"}},
      {"NUL", {{"t.csv", std::string("a,b\n1,x\0y\n", 10)}}, {"t.csv: line 2, field b", "NUL"}},
      {"invalid UTF-8", {{"t.csv", "a\n\xB2\xE2\n"}}, {"t.csv: line 2, field a", "UTF-8"}},
      {"unknown type", {{"t.csv", "a:integer,b:number\n1,2\n"}}, {"t.csv: line 1, field b:number", "unknown type \"number\""}},
      {"duplicate names", {{"t.csv", "title,Title\n1,2\n"}}, {"t.csv: line 1, field Title", "same name"}},
      {"empty name", {{"t.csv", "a,,c\n1,2,3\n"}}, {"t.csv: line 1", "empty"}},
      {"unclosed quote", {{"t.csv", "a,b\n1,2\n3,\"open\nstill open\n"}}, {"t.csv: line 3", "never closed"}},
      {"text after a closing quote", {{"t.csv", "a\n\"x\"y\n"}}, {"t.csv: line 2", "closing quote"}},
      {"quote inside a field", {{"t.csv", "a\n5\" screen\n"}}, {"t.csv: line 2", "quote"}},
      {"empty file", {{"t.csv", ""}}, {"t.csv: line 1", "no header row"}},
      {"system table name", {{"MSysACEs.csv", "a\n1\n"}}, {"MSysACEs.csv", "MSys"}},
      {"row too large", {{"t.csv", "a,b,c,d,e,f,g,h,i\n" + [] {
                                       // Nine texts of 255 characters each, joined by commas.
                                       // Together they exceed the row size limit that the message
                                       // names.
                                       std::string row;
                                       for (int i = 0; i < 9; ++i) row += (i ? "," : "") + std::string(255, 'x');
                                       return row + "\n";
                                     }()}},
       {"t.csv: line 2", "more than the 4060"}},
      {"no csv", {{"notes.txt", "a\n1\n"}}, {"holds no .csv file"}},
  };
  for (const BadSource& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    writeSources(dir, c.files);
    const jet4test::RunResult result = build(dir / "src", dir / "bank.mdb");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.output.starts_with("exam-bank build: ")) << result.output;
    for (const std::string& fragment : c.fragments) {
      EXPECT_NE(result.output.find(fragment), std::string::npos) << fragment << " not in: " << result.output;
    }
    // Every failure leaves only src, so no partial bank and no temporary file remain.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"src"});
  }
}

TEST(ExamBankBuild, ExplainsAMissingFolderAndBadArguments) {
  TempDir dir;
  const jet4test::RunResult missing = build(dir / "nowhere", dir / "bank.mdb");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("nowhere: no such folder"), std::string::npos) << missing.output;
  EXPECT_TRUE(dir.entries().empty());

  writeSources(dir, {{"t.csv", "a\n1\n"}});
  const jet4test::RunResult notAFolder = build(dir / "src" / "t.csv", dir / "bank.mdb");
  EXPECT_EQ(notAFolder.exitCode, 1);
  EXPECT_NE(notAFolder.output.find("t.csv: not a folder"), std::string::npos) << notAFolder.output;

  // The output folder does not exist, so the temporary file beside OUT.mdb cannot be created.
  const jet4test::RunResult noFolder = build(dir / "src", dir / "missing" / "bank.mdb");
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_NE(noFolder.output.find("cannot create a temporary file"), std::string::npos) << noFolder.output;

  // A wrong argument count exits 2 with the usage line, unlike the folder errors above, which exit
  // 1.
  const jet4test::RunResult tooFew = jet4test::examBank("build onlyone");
  EXPECT_EQ(tooFew.exitCode, 2);
  EXPECT_NE(tooFew.output.find("usage: exam-bank build SOURCE_DIR OUT.mdb"), std::string::npos);

  // No arguments, or an unknown subcommand, exit 2 with the general usage that lists build.
  for (const char* args : {"", "frobnicate"}) {
    const jet4test::RunResult unknown = jet4test::examBank(args);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("build SOURCE_DIR OUT.mdb"), std::string::npos) << unknown.output;
  }
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"src"});
}

}  // namespace

namespace {

// --help lists every synopsis and the exit statuses, and -h prints the same text.
TEST(ExamBankCommandLine, HelpVersionAndUsageFollowTheConventions) {
  const jet4test::RunResult help = jet4test::examBank("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* synopsis : {"build SOURCE_DIR OUT.mdb", "dump BANK.mdb OUT_DIR [--force]", "check BANK_DIR [--json]",
                               "paper BANK_DIR [--seeds A,B,C] [--query]",
                               "print BANK_DIR OUT.pdf [--seeds A,B,C] [--no-key]", "--version", "Exit status"}) {
    EXPECT_NE(help.output.find(synopsis), std::string::npos) << synopsis << " not in: " << help.output;
  }
  EXPECT_EQ(jet4test::examBank("-h").output, help.output);

  struct Case {
    std::string arguments;
    int exitCode;
    std::string fragment;
  };
  // Help for a subcommand comes from "help X" or from --help anywhere after it, even after "build
  // a b", which then builds nothing. "check" alone prints its usage plus a pointer to help.
  const std::vector<Case> cases = {
      {"--version", 0, "exam-bank " THEORY_VERSION "\n"},
      {"help", 0, "Subcommands:"},
      {"help dump", 0, "usage: exam-bank dump BANK.mdb OUT_DIR [--force]\n\nWrites every table"},
      {"help check", 0, "Exit status: 0 no errors"},
      {"print --help", 0, "usage: exam-bank print BANK_DIR OUT.pdf"},
      {"build a b --help", 0, "usage: exam-bank build SOURCE_DIR OUT.mdb\n\nMakes"},
      {"help frobnicate", 2, "unknown subcommand \"frobnicate\""},
      {"--frobnicate", 2, "unknown option \"--frobnicate\""},
      {"check", 2, "usage: exam-bank check BANK_DIR [--json]\n(exam-bank help check tells more)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const jet4test::RunResult result = jet4test::examBank(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.output.find(c.fragment), std::string::npos) << result.output;
  }
}

}  // namespace
