#pragma once
// theory-exam's command line: --help, --version, --explain-base URL, --no-records, --practice,
// --official-rules, --seeds A,B,C, --report [--json] and one optional bank folder.
//
// It is read twice. Once before Qt starts, so that --help and --version answer without a
// display and the bank import can begin at once; and again after QApplication has taken its
// own options (-platform, -style, ...) out of the arguments, which decides.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "exam/exam_rules.h"
#include "exam/explanation_address.h"

namespace app {

class CommandLine {
 public:
  enum class Request { Run, Help, Version, UsageError };

  // What a usage error exits with; 0 for --help and --version.
  static constexpr int kUsageExitCode = 2;

  CommandLine();

  // arguments begin with the program's name, as QCoreApplication::arguments() does.
  Request parse(const QStringList& arguments);

  Request request() const { return request_; }
  // The folder given on the command line, when the last parse asked to run with one.
  std::optional<std::string> bankFolder() const;
  // The text of --explain-base, when the last parse asked to run with one.
  std::optional<std::string> explainBase() const;
  // The explanation site's base from --explain-base, else from the environment's value
  // (THEORY_EXPLAIN_BASE_URL; nullptr when unset), else from the build; see exam::chooseSiteBase.
  exam::SiteBaseChoice explanationSite(const char* environment) const;
  // Whether the candidate's records are to be kept (read and written); not with --no-records.
  bool keepsRecords() const { return !parser_.isSet(noRecords_); }
  // Whether the practice window opens rather than the exam (--practice).
  bool practises() const { return parser_.isSet(practice_); }
  // Whether the figures of what the candidate knows are printed instead of opening a window
  // (--report), and as JSON (--json).
  bool reports() const { return parser_.isSet(report_); }
  bool json() const { return parser_.isSet(json_); }
  // The rules the exam is sat under: the official ones with --official-rules.
  exam::ExamRules rules() const;
  // The seeds of the first paper from --seeds; empty when the first paper's are to be fresh.
  std::vector<double> seeds() const;

  // Before QApplication, so that no display is needed: answers --help, --version and a usage
  // error, leaving out Qt's own options, and gives the exit code; nothing for a run.
  std::optional<int> answerBeforeApplication(int& argc, char** argv);
  // With the application object made: parses its arguments and answers everything but a run.
  std::optional<int> answer(const QStringList& applicationArguments);

  // The text of a request other than Run: the help, the version line, or the usage error with
  // its hint. Needs an application object, which gives the help its program name.
  QString text() const;

 private:
  int print() const;

  QCommandLineParser parser_;
  QCommandLineOption help_;
  QCommandLineOption version_;
  QCommandLineOption explainBase_;
  QCommandLineOption noRecords_;
  QCommandLineOption practice_;
  QCommandLineOption officialRules_;
  QCommandLineOption seeds_;
  QCommandLineOption report_;
  QCommandLineOption json_;
  Request request_ = Request::Run;
  QString error_;
};

QStringList argumentsOf(int argc, char** argv);

// The arguments without the options QGuiApplication and QApplication document as their own
// (-platform, -style=fusion, --reverse, ...) and those options' values: what QApplication
// leaves for us, known before it starts.
QStringList withoutQtOptions(const QStringList& arguments);

}  // namespace app
