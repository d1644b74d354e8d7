// The built theory-exam answers its command line as a terminal user meets it: --help and
// --version and a usage error (exit status 2, a bad explanation site or seed list too) without
// any display, before a window appears.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "bank/child_process.h"

namespace {

struct Invocation {
  std::vector<std::string> arguments;
  const char* platform;  // QT_QPA_PLATFORM; nullptr: unset, and no display either
  int exitCode;
  const char* outPart;
  const char* errPart;
  const char* environment = nullptr;  // NAME=VALUE for the program
};

TEST(TheoryExamCommandLine, AnswersAndExitsWithTheRightStatus) {
  const Invocation runs[] = {
      {{"--help"}, nullptr, 0, "Usage: ", ""},
      {{"-h"}, nullptr, 0, "[BANK_DIR]", ""},
      {{"--version"}, nullptr, 0, "theory-exam " THEORY_VERSION "\n", ""},
      {{"-platform", "offscreen", "--version"}, nullptr, 0, "theory-exam " THEORY_VERSION "\n", ""},
      {{"--bogus"}, "offscreen", 2, "", "theory-exam: Unknown option 'bogus'."},
      {{"--bogus"}, nullptr, 2, "", "theory-exam: Unknown option 'bogus'.\nTry 'theory-exam --help'"},
      {{"-style", "fusion", "--reverse", "-x", "km4"}, nullptr, 2, "", "Unknown option 'x'."},
      {{"--platform", "offscreen", "km1", "km4"}, nullptr, 2, "", "one bank folder at most"},
      {{"--explain-base"}, nullptr, 2, "", "Missing value after '--explain-base'"},
      {{"-x", "/no/bank"}, "offscreen", 2, "", "Try 'theory-exam --help'"},
      {{"km1", "km4"}, "offscreen", 2, "", "one bank folder at most"},
      {{"--explain-base", "ftp://tiku.example.org"}, "offscreen", 2, "",
       "theory-exam: the explanation site \"ftp://tiku.example.org\" from --explain-base is not an http"},
      {{"/no/bank"}, "offscreen", 2, "", "\"tiku.example.org\" from THEORY_EXPLAIN_BASE_URL is not",
       "THEORY_EXPLAIN_BASE_URL=tiku.example.org"},
      {{"--explain-base", "ftp://tiku.example.org"}, nullptr, 2, "",
       "theory-exam: the explanation site \"ftp://tiku.example.org\" from --explain-base is not an http"},
      {{"/no/bank"}, nullptr, 2, "", "\"tiku.example.org\" from THEORY_EXPLAIN_BASE_URL is not",
       "THEORY_EXPLAIN_BASE_URL=tiku.example.org"},
      {{"--explain-base"}, "offscreen", 2, "", "Missing value after '--explain-base'"},
      {{"--help"}, nullptr, 0, "--official-rules", ""},
      {{"--official-rules", "--seeds", "0.5,0.5"}, nullptr, 2, "",
       "theory-exam: --seeds needs three decimal numbers in (0, 1], separated by commas"},
      {{"--seeds=0.5,0.5,2", "km4"}, nullptr, 2, "", "--seeds needs three decimal numbers"},
      {{"km1", "--seeds"}, nullptr, 2, "", "Missing value after '--seeds'"},
  };
  for (const Invocation& r : runs) {
    std::vector<std::string> argv{"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
    if (r.platform != nullptr) {
      argv.push_back(std::string("QT_QPA_PLATFORM=") + r.platform);
    } else {
      argv.insert(argv.end(), {"-u", "QT_QPA_PLATFORM"});
    }
    if (r.environment != nullptr) argv.push_back(r.environment);
    argv.push_back(THEORY_EXAM_PATH);
    argv.insert(argv.end(), r.arguments.begin(), r.arguments.end());
    const bank::ChildOutcome outcome = bank::runChild(argv, {std::chrono::seconds(60), 1 << 20});
    const std::string out(outcome.output.begin(), outcome.output.end());
    SCOPED_TRACE(r.arguments.front() + "\nstdout: " + out + "\nstderr: " + outcome.errors);
    ASSERT_EQ(outcome.end, bank::ChildOutcome::End::Exited);
    EXPECT_EQ(outcome.code, r.exitCode);
    EXPECT_NE(out.find(r.outPart), std::string::npos);
    EXPECT_NE(outcome.errors.find(r.errPart), std::string::npos);
    if (r.exitCode != 0) {
      EXPECT_EQ(out, "");
    }
  }
}

}  // namespace
