/*
 * Wraps a QCommandLineParser holding theory-exam's options and turns each parse into a Request:
 * Run, Help, Version or UsageError. parse() stores that request and any error text, and
 * bankFolder(), explainBase() and seeds() return values only after a parse that asked to run.
 * answerBeforeApplication() parses argv with Qt's own GUI options removed by withoutQtOptions(),
 * so help and usage errors are printed before any display is needed. answer() parses again with
 * what QApplication left. print() writes text() to stdout, or to stderr for a usage error, and
 * returns the exit code.
 */
#include "app/command_line.h"

#include <QCoreApplication>
#include <cstdio>

#include "bank/paper_seed_list.h"


namespace app {

CommandLine::CommandLine()
    // Our own help and version options rather than Qt's: Qt's add --help-all, whose Qt options
    // only process() can print, and end a usage error with exit code 1.
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")),
      version_({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")),
      explainBase_(QStringLiteral("explain-base"),
                   QStringLiteral("The explanation site, an http or https address: an explanation opens at "
                                  "URL/tiku/<explainid>.html unless BANK_DIR/tiku/ holds that page. Overrides "
                                  "THEORY_EXPLAIN_BASE_URL and the build's setting."),
                   QStringLiteral("URL")),
      noRecords_(QStringLiteral("no-records"),
                 QStringLiteral("Keep no records: neither read nor write the exams handed in, the wrong-answer "
                                "book and the paper in progress in records.sqlite.")),
      practice_(QStringLiteral("practice"),
                QStringLiteral("Open the practice window on the bank rather than the exam: every question in "
                               "order or at random, by chapter, the wrong-answer book and favourites, each "
                               "answer judged at once; its mock-exam button opens the exam.")),
      officialRules_(QStringLiteral("official-rules"),
                     QStringLiteral("Sit the exam under the rules of the computer-based test: 交卷 asks first and "
                                    "says how many questions are left, the paper is handed in when the time "
                                    "runs out, and a box says so once the wrong answers make 90 points "
                                    "impossible. The window's caption ends with （正式考试规则）.")),
      seeds_(QStringLiteral("seeds"),
             QStringLiteral("Draw the first paper from these three seeds, each a decimal number in (0, 1], as "
                            "'exam-bank paper' and 'exam-bank print' do, so that a class sits the paper a "
                            "teacher printed; 重新出卷 draws fresh ones."),
             QStringLiteral("A,B,C")),
      report_(QStringLiteral("report"),
              QStringLiteral("Print what the records say the candidate knows of the bank, without opening a "
                             "window: 预计通过率 with its band and what it rests on, whether they are ready, "
                             "what to practise next, each topic and chapter with its count, 已练 and "
                             "accuracy, the wrong-answer book and the last mock scores. Only reads the "
                             "records.")),
      json_(QStringLiteral("json"), QStringLiteral("With --report: print the same as JSON.")) {
  parser_.setApplicationDescription(QStringLiteral(
      "A mock driving-licence theory exam on the question bank BANK_DIR/data.mdb, with the\n"
      "questions' pictures in BANK_DIR/picture/.\n"
      "Without BANK_DIR it opens the first of: data.mdb beside the program;\n"
      "$XDG_DATA_HOME/theory-exam/ (by default ~/.local/share/theory-exam/); the installed\n"
      "subject-one sample bank. --practice opens the practice window on the same bank.\n"
      "The candidate's records (exams handed in, the wrong-answer book, the paper being\n"
      "answered, practice answers and favourites) are kept in\n"
      "$XDG_DATA_HOME/theory-exam/records.sqlite (by default\n"
      "~/.local/share/theory-exam/records.sqlite); deleting that file deletes them."));
  parser_.addOption(help_);
  parser_.addOption(version_);
  parser_.addOption(explainBase_);
  parser_.addOption(noRecords_);
  parser_.addOption(practice_);
  parser_.addOption(officialRules_);
  parser_.addOption(seeds_);
  parser_.addOption(report_);
  parser_.addOption(json_);
  parser_.addPositionalArgument(QStringLiteral("BANK_DIR"),
                                QStringLiteral("The folder that holds data.mdb and picture/."),
                                QStringLiteral("[BANK_DIR]"));
}

// The checks run in order and the first that fails wins. A parse error comes before --help, so
// "--help --bogus" is a usage error. --help and --version return before the positional and
// combination checks, so "--help a b" still prints the help.
CommandLine::Request CommandLine::parse(const QStringList& arguments) {
  // Cleared so that the second parse, after QApplication, does not inherit an error from the
  // first.
  error_.clear();
  if (!parser_.parse(arguments)) {
    error_ = parser_.errorText();
  } else if (parser_.isSet(help_)) {
    return request_ = Request::Help;
  } else if (parser_.isSet(version_)) {
    return request_ = Request::Version;
  } else if (parser_.positionalArguments().size() > 1) {
    error_ = QStringLiteral("Too many arguments: one bank folder at most.");
  } else if (parser_.positionalArguments().size() == 1 && parser_.positionalArguments().front().isEmpty()) {
    error_ = QStringLiteral("The bank folder is an empty name.");
  } else if (parser_.isSet(seeds_) && !bank::parseSeedList(parser_.value(seeds_).toStdString())) {
    error_ = QString::fromUtf8(bank::kSeedListProblem);
  } else if (parser_.isSet(json_) && !parser_.isSet(report_)) {
    error_ = QStringLiteral("--json goes with --report.");
  } else if (parser_.isSet(report_) && (parser_.isSet(practice_) || parser_.isSet(noRecords_))) {
    error_ = QStringLiteral("--report reads the records and opens no window: not with --practice or --no-records.");
  }
  // Every branch that did not return either set error_ or left it empty, so an empty error_ means
  // every check passed.
  return request_ = error_.isEmpty() ? Request::Run : Request::UsageError;
}

std::optional<std::string> CommandLine::bankFolder() const {
  // Before any parse, or after Help, Version or UsageError, no folder is returned even if one was
  // typed. toLocal8Bit turns the name back into the local bytes that argumentsOf decoded with
  // fromLocal8Bit.
  if (request_ != Request::Run || parser_.positionalArguments().isEmpty()) return std::nullopt;
  return parser_.positionalArguments().front().toLocal8Bit().toStdString();
}

std::optional<std::string> CommandLine::explainBase() const {
  if (request_ != Request::Run || !parser_.isSet(explainBase_)) return std::nullopt;
  return parser_.value(explainBase_).toStdString();
}

exam::ExamRules CommandLine::rules() const {
  // Unlike the accessors above, this does not look at request_: it reads the flag as the last
  // parse left it.
  return parser_.isSet(officialRules_) ? exam::ExamRules::Official : exam::ExamRules::Mock;
}

std::vector<double> CommandLine::seeds() const {
  if (request_ != Request::Run || !parser_.isSet(seeds_)) return {};
  return bank::parseSeedList(parser_.value(seeds_).toStdString()).value_or(std::vector<double>{});
}

exam::SiteBaseChoice CommandLine::explanationSite(const char* environment) const {
  return exam::chooseSiteBase(explainBase(), environment, exam::defaultExplainBaseUrl());
}

std::optional<int> CommandLine::answerBeforeApplication(int& argc, char** argv) {
  // A Run makes no application object and returns nothing. Any other request makes a
  // QCoreApplication only for the length of print(), so helpText() has a program name and no
  // display is needed.
  if (parse(withoutQtOptions(argumentsOf(argc, argv))) == Request::Run) return std::nullopt;
  const QCoreApplication application(argc, argv);
  return print();
}

std::optional<int> CommandLine::answer(const QStringList& applicationArguments) {
  // This parse of what QApplication left is the one that decides; a Run again returns nothing.
  if (parse(applicationArguments) == Request::Run) return std::nullopt;
  return print();
}

QString CommandLine::text() const {
  switch (request_) {
    case Request::Help:
      return parser_.helpText();
    case Request::Version:
      // THEORY_VERSION is a string-literal macro, joined to the surrounding literal at compile
      // time.
      return QStringLiteral("theory-exam " THEORY_VERSION "\n");
    case Request::UsageError:
      return QStringLiteral("theory-exam: %1\nTry 'theory-exam --help' for more information.\n").arg(error_);
    case Request::Run:
      break;
  }
  return {};
}

int CommandLine::print() const {
  const bool error = request_ == Request::UsageError;
  std::fputs(text().toLocal8Bit().constData(), error ? stderr : stdout);
  // --help and --version exit with 0; a usage error exits with kUsageExitCode, which is 2.
  return error ? kUsageExitCode : 0;
}

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  // Every argument, argv[0] included, is decoded with the local 8-bit encoding, as
  // QCoreApplication does.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

QStringList withoutQtOptions(const QStringList& arguments) {
  // Qt reads these in both the - and the -- spelling, anywhere on the line, even after "--".
  static const QStringList withValue = {
      "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
      "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style", "stylesheet", "title",
      "name", "visual", "ncols", "cmap", "graphicssystem"};
  static const QStringList flags = {"reverse", "widgetcount", "nograb", "dograb", "testability"};
  // Only these are also written NAME=VALUE.
  static const QStringList joined = {"style", "stylesheet", "qmljsdebugger"};
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // The program name at index 0 is kept as it is, as are a lone "-" and anything not starting
    // with '-'. For example, "theory-exam - bank" keeps both "-" and "bank".
    if (i == 0 || argument.size() < 2 || !argument.startsWith('-')) {
      kept << argument;
      continue;
    }
    // One or two leading dashes are stripped, so "-style" and "--style" both give "style". A value
    // joined with '=' stays in name, so "--style=fusion" gives "style=fusion".
    const QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf('=');
    // An option that takes a value also consumes the next argument: "-platform offscreen bank"
    // keeps only "bank". When such an option comes last, i steps past the end and the loop stops.
    if (withValue.contains(name)) {
      ++i;
    } else if (!flags.contains(name) && !(equals > 0 && joined.contains(name.left(equals)))) {
      kept << argument;
    }
  }
  return kept;
}

}  // namespace app
