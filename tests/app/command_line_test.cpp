// theory-exam's command line as QCommandLineParser reads it: what each command line asks for,
// the folder it names, and what a usage error says.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

using Request = CommandLine::Request;

// One row of ReadsEachFormOfTheCommandLine: the request parse() must return, the folder
// bankFolder() must then hold, and a piece text() must contain. A run's textPart of "" passes the
// contains check for any text, so for runs the equality check further down is what requires text()
// to be empty.
struct Case {
  const char* name;
  QStringList arguments;  // after the program's name
  Request request;
  std::optional<std::string> folder;
  const char* textPart;  // in text(); "" for a run
};

// parse() is called here without any QCoreApplication in existence. --no-records turns
// keepsRecords() off whether or not a folder comes before it, and each row must still be a plain
// run.
TEST(CommandLine, RecordsAreKeptUnlessNoRecordsIsGiven) {
  struct RecordsCase {
    QStringList arguments;
    bool keeps;
  };
  // The four rows cover nothing given, a folder alone, the flag alone, and the flag after a
  // folder.
  for (const RecordsCase& c : {RecordsCase{{}, true}, RecordsCase{{"km1"}, true}, RecordsCase{{"--no-records"}, false},
                               RecordsCase{{"km1", "--no-records"}, false}}) {
    // The joined arguments name the failing row; the first row's trace is empty.
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    CommandLine commandLine;
    // ASSERT_EQ rather than EXPECT_EQ: a row that is not a run ends the whole test, since
    // keepsRecords() would say nothing about it.
    ASSERT_EQ(commandLine.parse(QStringList{"theory-exam"} + c.arguments), Request::Run);
    EXPECT_EQ(commandLine.keepsRecords(), c.keeps);
  }
}

// --practice takes no value. In "--practice km4", km4 is still the bank folder rather than the
// option's argument, and practises() is true only when the flag is present.
TEST(CommandLine, PractisesOnlyWithPractice) {
  struct PracticeCase {
    QStringList arguments;
    bool practises;
    std::optional<std::string> folder;
  };
  // The last row puts --practice between a folder and --no-records, so the flag combines with both
  // and its position does not matter.
  for (const PracticeCase& c : {PracticeCase{{}, false, std::nullopt}, PracticeCase{{"km4"}, false, "km4"},
                                PracticeCase{{"--practice"}, true, std::nullopt},
                                PracticeCase{{"--practice", "km4"}, true, "km4"},
                                PracticeCase{{"km1", "--practice", "--no-records"}, true, "km1"}}) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    CommandLine commandLine;
    ASSERT_EQ(commandLine.parse(QStringList{"theory-exam"} + c.arguments), Request::Run);
    EXPECT_EQ(commandLine.practises(), c.practises);
    EXPECT_EQ(commandLine.bankFolder(), c.folder);
  }
}

// --seeds must give exactly three comma-separated decimals, each in (0, 1]. The rows show 1
// accepted and 0 or 1.0000001 refused. They also refuse two or four values, a space after a comma,
// a non-number and an empty value. Both "--seeds X" and "--seeds=X" are read.
TEST(CommandLine, TakesTheRulesAndTheFirstPapersSeeds) {
  struct RulesCase {
    QStringList arguments;
    Request request;
    exam::ExamRules rules;
    std::vector<double> seeds;
  };
  // "0.0000001" is accepted and compared exactly as a double, so a seventh decimal place is read
  // and not rounded away.
  const RulesCase cases[] = {
      {{}, Request::Run, exam::ExamRules::Mock, {}},
      {{"--official-rules"}, Request::Run, exam::ExamRules::Official, {}},
      {{"km4", "--official-rules", "--seeds", "0.5,0.25,1"}, Request::Run, exam::ExamRules::Official, {0.5, 0.25, 1}},
      {{"--seeds=0.1234567,0.0000001,0.9"}, Request::Run, exam::ExamRules::Mock, {0.1234567, 0.0000001, 0.9}},
      // The same checks as exam-bank's --seeds.
      {{"--seeds", "0.5,0.5"}, Request::UsageError, exam::ExamRules::Mock, {}},
      {{"--seeds", "0.5,0.5,0.5,0.5"}, Request::UsageError, exam::ExamRules::Mock, {}},
      {{"--seeds", "0,0.5,0.5"}, Request::UsageError, exam::ExamRules::Mock, {}},
      {{"--seeds", "0.5,0.5,1.0000001"}, Request::UsageError, exam::ExamRules::Mock, {}},
      {{"--seeds", "0.5, 0.5,0.5"}, Request::UsageError, exam::ExamRules::Mock, {}},
      {{"--seeds", "0.5,0.5,x"}, Request::UsageError, exam::ExamRules::Mock, {}},
      {{"--seeds", ""}, Request::UsageError, exam::ExamRules::Mock, {}},
  };
  for (const RulesCase& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    CommandLine commandLine;
    EXPECT_EQ(commandLine.parse(QStringList{"theory-exam"} + c.arguments), c.request);
    // For usage-error rows the rules and seeds columns are never compared, so their Mock and {}
    // entries are only filler.
    if (c.request != Request::Run) continue;
    EXPECT_EQ(commandLine.rules(), c.rules);
    EXPECT_EQ(commandLine.seeds(), c.seeds);
  }
}

TEST(CommandLine, ReadsEachFormOfTheCommandLine) {
  // Precedence shown by these rows: "--" makes "--help" a folder name. Help beats a folder and
  // leaves bankFolder() empty. An unknown option beats help. -platform and --help-all are refused
  // by parse() itself, and two folders or an empty name are usage errors. The version text must
  // match exactly through its newline.
  const Case cases[] = {
      {"nothing", {}, Request::Run, std::nullopt, ""},
      {"folder", {"/srv/banks/km4"}, Request::Run, "/srv/banks/km4", ""},
      {"chinese folder", {"题库/科目四"}, Request::Run, "题库/科目四", ""},
      {"folder after --", {"--", "--help"}, Request::Run, "--help", ""},
      {"help", {"--help"}, Request::Help, std::nullopt, "[BANK_DIR]"},
      {"short help", {"-h"}, Request::Help, std::nullopt, "~/.local/share/theory-exam/"},
      {"help with a folder", {"km1", "--help"}, Request::Help, std::nullopt, "--version"},
      {"help names the records", {"--help"}, Request::Help, std::nullopt, "theory-exam/records.sqlite"},
      {"help names --no-records", {"--help"}, Request::Help, std::nullopt, "--no-records"},
      {"help names --practice", {"--help"}, Request::Help, std::nullopt, "--practice"},
      {"no records, a folder", {"--no-records", "km4"}, Request::Run, "km4", ""},
      {"version", {"--version"}, Request::Version, std::nullopt, "theory-exam " THEORY_VERSION "\n"},
      {"short version", {"-v"}, Request::Version, std::nullopt, "theory-exam " THEORY_VERSION "\n"},
      {"unknown long option", {"--bogus"}, Request::UsageError, std::nullopt, "Unknown option 'bogus'"},
      {"unknown option beside help", {"--help", "--bogus"}, Request::UsageError, std::nullopt, "'bogus'"},
      {"Qt's own option", {"-platform", "offscreen"}, Request::UsageError, std::nullopt, "Unknown option"},
      {"help-all is not ours", {"--help-all"}, Request::UsageError, std::nullopt, "'help-all'"},
      {"two folders", {"km1", "km4"}, Request::UsageError, std::nullopt, "one bank folder at most"},
      {"empty folder", {""}, Request::UsageError, std::nullopt, "empty name"},
      {"help names --official-rules", {"--help"}, Request::Help, std::nullopt, "--official-rules"},
      {"help names --seeds", {"--help"}, Request::Help, std::nullopt, "--seeds <A,B,C>"},
      {"two seeds", {"--seeds", "0.5,0.5"}, Request::UsageError, std::nullopt, "--seeds needs three decimal numbers"},
      {"seed out of range", {"--seeds=0.1,1.5,0.5", "km4"}, Request::UsageError, std::nullopt, "in (0, 1]"},
      {"seeds without a value", {"--seeds"}, Request::UsageError, std::nullopt, "Missing value after '--seeds'"},
  };
  // argc and argv are declared before the QCoreApplication, which keeps references to them, so
  // they outlive it. argv ends with a null pointer and argc counts only the name.
  int argc = 1;
  char name[] = "theory-exam";
  char* argv[] = {name, nullptr};
  const QCoreApplication application(argc, argv);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLine commandLine;
    // The returned request and request() must agree, so parse() stores what it returns.
    EXPECT_EQ(commandLine.parse(QStringList{"theory-exam"} + c.arguments), c.request);
    EXPECT_EQ(commandLine.request(), c.request);
    EXPECT_EQ(commandLine.bankFolder(), c.folder);
    // On failure the whole text is streamed, so the message shows what was produced.
    EXPECT_TRUE(commandLine.text().contains(QString::fromUtf8(c.textPart))) << commandLine.text().toStdString();
    // Every usage error is framed the same way: the program name and ": " first, and the pointer
    // to --help last.
    if (c.request == Request::UsageError) {
      EXPECT_TRUE(commandLine.text().startsWith("theory-exam: ")) << commandLine.text().toStdString();
      EXPECT_TRUE(commandLine.text().endsWith("Try 'theory-exam --help' for more information.\n"));
    }
    // A run must leave no text at all, not merely text containing "".
    if (c.request == Request::Run) {
      EXPECT_EQ(commandLine.text(), QString());
    }
  }
}

// A row for the explanation-site test. given is what explainBase() returns, holding the option's
// raw value. base, origin and refused describe the SiteBaseChoice built from that value and the
// environment string, where nullptr stands for an unset variable.
struct ExplainCase {
  const char* name;
  QStringList arguments;
  const char* environment;
  std::optional<std::string> given;  // explainBase()
  std::string base;
  std::string origin;
  bool refused;
};

// The build's setting is the default placeholder in every test build.
TEST(CommandLine, TakesTheExplanationSiteFromTheOptionTheEnvironmentOrTheBuild) {
  const ExplainCase cases[] = {
      {"option", {"--explain-base", "https://tiku.example.org/"}, nullptr, "https://tiku.example.org/",
       "https://tiku.example.org", "--explain-base", false},
      {"option with =, beside a folder", {"--explain-base=http://h.example", "km4"}, "https://env.example",
       "http://h.example", "http://h.example", "--explain-base", false},
      {"environment", {"km4"}, "https://env.example", std::nullopt, "https://env.example", "THEORY_EXPLAIN_BASE_URL",
       false},
      {"build", {}, nullptr, std::nullopt, "https://tiku.theory-exam.invalid", "the build", false},
      {"empty option: no site", {"--explain-base", ""}, "https://env.example", "", "", "--explain-base", false},
      {"bad option", {"--explain-base", "ftp://h.example"}, nullptr, "ftp://h.example", "", "--explain-base", true},
      {"bad environment", {}, "www.example.org", std::nullopt, "", "THEORY_EXPLAIN_BASE_URL", true},
  };
  for (const ExplainCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLine commandLine;
    ASSERT_EQ(commandLine.parse(QStringList{"theory-exam"} + c.arguments), Request::Run);
    EXPECT_EQ(commandLine.explainBase(), c.given);
    // The environment value is passed in as an argument, so each row sets it without touching the
    // process environment.
    const exam::SiteBaseChoice site = commandLine.explanationSite(c.environment);
    EXPECT_EQ(site.base, c.base);
    EXPECT_EQ(site.origin, c.origin);
    // A refusal shows only as a non-empty error; on failure the error is printed.
    EXPECT_EQ(site.error.empty(), !c.refused) << site.error;
  }
  // --explain-base as the last argument has no value. That is a usage error, and explainBase()
  // stays empty instead of holding "".
  CommandLine missingValue;
  EXPECT_EQ(missingValue.parse({"theory-exam", "--explain-base"}), Request::UsageError);
  EXPECT_EQ(missingValue.explainBase(), std::nullopt);
}

// parse() state is not cumulative. After a first parse that failed on -platform, answer() parses
// again, and a run clears the error and sets the folder. A later usage error returns
// kUsageExitCode and drops that folder again, so nothing from an earlier call survives.
TEST(CommandLine, ALaterParseReplacesTheFirst) {
  CommandLine commandLine;
  commandLine.parse({"theory-exam", "-platform", "offscreen", "km4"});
  ASSERT_EQ(commandLine.request(), Request::UsageError);
  EXPECT_EQ(commandLine.bankFolder(), std::nullopt);
  // As after QApplication has taken -platform offscreen out.
  EXPECT_EQ(commandLine.answer({"theory-exam", "km4"}), std::nullopt);
  EXPECT_EQ(commandLine.bankFolder(), "km4");
  EXPECT_EQ(commandLine.answer({"theory-exam", "--bogus"}), CommandLine::kUsageExitCode);
  EXPECT_EQ(commandLine.bankFolder(), std::nullopt);
}

// Options Qt takes with a value lose the following argument too, even "--help" after -style. Flags
// lose only themselves, and one- or two-dash spellings are both stripped. Joined "=value" forms go
// too, except -platform=. Unknown names, including --platforms and --help-all, stay. "--" does not
// stop the stripping, and a value option at the very end is dropped alone.
TEST(CommandLine, LeavesOutQtsOwnOptionsWithTheirValues) {
  struct Strip {
    const char* name;
    QStringList arguments;  // after the program's name
    QStringList kept;
  };
  const Strip cases[] = {
      {"nothing", {}, {}},
      {"ours only", {"--explain-base", "https://h.example", "km4"}, {"--explain-base", "https://h.example", "km4"}},
      {"platform and its value", {"-platform", "offscreen", "km4"}, {"km4"}},
      {"double-dash spelling", {"--platform", "offscreen", "--help"}, {"--help"}},
      {"value options", {"-style", "fusion", "-stylesheet", "a.qss", "-qwindowtitle", "T", "-geometry", "9x9",
                         "-display", ":1", "-session", "s", "-plugin", "p", "-platformtheme", "gtk3",
                         "-platformpluginpath", "/p", "-qwindowgeometry", "1x1", "-qwindowicon", "i.png",
                         "-title", "t", "-name", "n", "-visual", "v", "-ncols", "8", "-cmap", "c",
                         "-graphicssystem", "raster", "-qmljsdebugger", "port:1", "km1"},
       {"km1"}},
      {"flags", {"-reverse", "--widgetcount", "-nograb", "-dograb", "--testability", "km1"}, {"km1"}},
      {"joined values", {"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1234", "km1"}, {"km1"}},
      {"joined value of an option Qt reads only apart", {"-platform=offscreen"}, {"-platform=offscreen"}},
      {"a flag's value is not taken", {"-reverse", "km1"}, {"km1"}},
      {"value that looks like an option", {"-style", "--help", "km1"}, {"km1"}},
      {"value missing at the end", {"km1", "-platform"}, {"km1"}},
      {"unknown options stay", {"--bogus", "-x", "--help-all", "--platforms"}, {"--bogus", "-x", "--help-all", "--platforms"}},
      {"options after -- too, as Qt does", {"--", "-reverse", "km1"}, {"--", "km1"}},
      {"lone dash and empty", {"-", ""}, {"-", ""}},
  };
  // The program's name stays, whatever it looks like.
  for (const Strip& c : cases) {
    SCOPED_TRACE(c.name);
    // argv[0] is "-style" to prove it is never read as an option. If it were, the "ours only" row
    // would lose "--explain-base" as its value. On failure the stripped list is printed.
    EXPECT_EQ(withoutQtOptions(QStringList{"-style"} + c.arguments), QStringList{"-style"} + c.kept)
        << withoutQtOptions(QStringList{"-style"} + c.arguments).join(' ').toStdString();
  }
}

// answerBeforeApplication() strips Qt's options and then parses. A run gives an empty optional and
// prints nothing, even with -platform or --style present. Help or version prints to stdout and
// gives 0. A usage error prints to stderr and gives kUsageExitCode, as with --platforms, which is
// not one of Qt's options.
TEST(CommandLine, AnswersBeforeTheApplicationAllButARun) {
  struct Early {
    std::vector<std::string> arguments;
    std::optional<int> exitCode;
    const char* outPart;
    const char* errPart;
  };
  const Early cases[] = {
      {{"theory-exam"}, std::nullopt, "", ""},
      {{"theory-exam", "km4"}, std::nullopt, "", ""},
      {{"theory-exam", "-platform", "offscreen"}, std::nullopt, "", ""},
      {{"theory-exam", "--style=fusion", "-reverse", "km4"}, std::nullopt, "", ""},
      {{"theory-exam", "--version"}, 0, "theory-exam " THEORY_VERSION "\n", ""},
      {{"theory-exam", "--help"}, 0, "[BANK_DIR]", ""},
      {{"theory-exam", "-platform", "xcb", "--help"}, 0, "[BANK_DIR]", ""},
      {{"theory-exam", "--bogus"}, CommandLine::kUsageExitCode, "", "Unknown option 'bogus'"},
      {{"theory-exam", "-style", "fusion", "--platforms", "x"}, CommandLine::kUsageExitCode, "", "'platforms'"},
      {{"theory-exam", "km1", "km4"}, CommandLine::kUsageExitCode, "", "one bank folder at most"},
  };
  for (const Early& c : cases) {
    // The strings are copied into mutable storage because argv needs char*. The storage must
    // outlive the call, and argv is closed with a null pointer while argc counts only the real
    // arguments.
    std::vector<std::string> storage = c.arguments;
    std::vector<char*> argv;
    for (std::string& a : storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    CommandLine commandLine;
    // Both streams are captured before the call and read right after it, so nothing else lands in
    // them.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::optional<int> exitCode = commandLine.answerBeforeApplication(argc, argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    // The trace is built after capture so a failure shows what was printed; the last argument
    // labels the row.
    SCOPED_TRACE(c.arguments.back() + "\nstdout: " + out + "\nstderr: " + err);
    EXPECT_EQ(exitCode, c.exitCode);
    // For a run the optional is empty, and an empty optional compares unequal to 0 and to
    // kUsageExitCode, so both streams must then be empty. Otherwise exactly one stream is written.
    EXPECT_EQ(out.empty(), c.exitCode != 0);
    EXPECT_EQ(err.empty(), c.exitCode != CommandLine::kUsageExitCode);
    // The rows with "" parts always pass these finds; only rows with text check content.
    EXPECT_NE(out.find(c.outPart), std::string::npos);
    EXPECT_NE(err.find(c.errPart), std::string::npos);
  }
}

}  // namespace
}  // namespace app
