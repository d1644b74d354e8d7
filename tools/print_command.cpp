/*
 * Runs the print subcommand. parseOptions turns the arguments into PrintOptions, and draw gets a
 * paper from the bank with the given seeds. print starts an offscreen Qt application only once a
 * paper exists, then hands the paper to writePaperPdf. It reports each question printed without
 * its picture on standard error and writes one summary line to standard output. Without
 * EXAM_BANK_PRINT, print only says it cannot print and returns 1.
 */
#include "tools/print_command.h"

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/paper_problem.h"
#include "tools/terminal_text.h"
#include "tools/seed_option.h"

#ifdef EXAM_BANK_PRINT
#include <QGuiApplication>

#include "tools/paper_pdf.h"
#endif

namespace tools {
namespace {

// What the command line gave; seeds stays empty when --seeds is absent.
struct PrintOptions {
  std::string bankFolder;
  std::string outFile;
  std::vector<double> seeds;
  bool answerKey = true;
};

// Each option goes to the callback, which returns Taken, Unknown or whatever takeSeeds says.
// Anything but exactly two positional arguments, the bank folder then the output file, gives
// nullopt and so a usage error.
std::optional<PrintOptions> parseOptions(int argc, char** argv) {
  PrintOptions options;
  const auto positional = sortArguments("print", argc, argv, [&](std::string_view option, const OptionValue& value) {
    if (option == "--no-key") {
      options.answerKey = false;
    } else if (option == "--seeds") {
      return takeSeeds("print", value, options.seeds);
    } else {
      return OptionUse::Unknown;
    }
    return OptionUse::Taken;
  });
  if (!positional || positional->size() != 2) return std::nullopt;
  options.bankFolder = (*positional)[0];
  options.outFile = (*positional)[1];
  return options;
}

#ifdef EXAM_BANK_PRINT
// Qt's notes about the desktop session (no XDG_RUNTIME_DIR and the like) mean nothing for a file
// written on the offscreen platform; only its failures are passed on.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Warnings and notes are dropped; critical and fatal messages get the same prefix as the
  // command's own lines.
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "exam-bank print: " << message.toStdString() << '\n';
}

// The paper exam-bank paper draws from the same seeds, or nothing after saying why not.
std::optional<bank::Paper> draw(const PrintOptions& options) {
  // A short paper is reported here but still returned and printed; only a problem with noPaper set
  // ends the run.
  bank::DrawResult result = drawPaperWithSeeds(options.bankFolder, options.seeds);
  if (const std::optional<PaperProblem> problem = paperProblem(result)) {
    std::cerr << "exam-bank print: " << terminalText(problem->text) << '\n';
    if (problem->noPaper) return std::nullopt;
  }
  return std::move(result.paper);
}

int print(const PrintOptions& options) {
  // Drawing comes before Qt starts, so a bank that cannot be opened fails without starting the
  // platform.
  const std::optional<bank::Paper> paper = draw(options);
  if (!paper) return 1;
  // Drawing needs no screen: the offscreen platform works on machines without one.
  static char program[] = "exam-bank";
  static char platformOption[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* qtArguments[] = {program, platformOption, offscreen, nullptr};
  int qtArgumentCount = 3;
  // Installed before the application is built, so the platform's start-up messages are filtered
  // too.
  qInstallMessageHandler(quietQt);
  QGuiApplication application(qtArgumentCount, qtArguments);
  std::vector<LeftOutPicture> leftOut;
  try {
    // Any exception from writing, including the std::runtime_error that names the file, ends the
    // run with status 1 and its message.
    leftOut = writePaperPdf({*paper, options.bankFolder, options.answerKey}, options.outFile);
  } catch (const std::exception& e) {
    std::cerr << "exam-bank print: " << terminalText(e.what()) << '\n';
    return 1;
  }
  for (const LeftOutPicture& picture : leftOut)
    std::cerr << "exam-bank print: question " << picture.number << ", picture " << terminalText(picture.picture)
              << " left out: " << terminalText(picture.reason) << '\n';
  // For example "out.pdf: 50 questions and the answer key; 2 pictures left out".
  std::cout << terminalText(options.outFile) << ": " << paper->questions.size() << " questions"
            << (options.answerKey ? " and the answer key" : "");
  if (!leftOut.empty())
    std::cout << "; " << leftOut.size() << (leftOut.size() == 1 ? " picture" : " pictures") << " left out";
  std::cout << '\n';
  // The file is there to look at, but not to hand out: a question without its picture cannot be
  // answered.
  return leftOut.empty() ? 0 : 1;
}
#else
// Options are parsed as in the Qt build, so a usage error is still reported before this message.
int print(const PrintOptions&) {
  std::cerr << "exam-bank print: this exam-bank was built without Qt (THEORY_BUILD_UI=OFF) and cannot print\n";
  return 1;
}
#endif

int runPrintCommand(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  // Options that do not parse lead to this subcommand's usage error and never to print.
  if (!options) return usageError(kPrintCommand);
  return print(*options);
}

}  // namespace

// The help text states the options and exit statuses; it must stay in step with parseOptions and
// print above.
const Subcommand kPrintCommand{
    "print", "print BANK_DIR OUT.pdf [--seeds A,B,C] [--no-key]", "print the paper a bank draws as an A4 PDF",
    "Draws a paper from the bank in BANK_DIR exactly as the exam does (the same seeds give the\n"
    "same paper as exam-bank paper) and writes it to OUT.pdf for a class that sits it on paper:\n"
    "A4 pages with a header (the bank's caption, the subject, the number of questions, the time\n"
    "allowed, lines for name and score); every question numbered, with its options lettered and\n"
    "its picture scaled into the page, no question split by a page break; and then, on a page of\n"
    "its own, the answer key: each number with its letters, a judgement as 对 (true) or 错\n"
    "(false), and the seeds that reprint the same paper. The text is set in Noto Sans CJK SC\n"
    "(Debian: fonts-noto-cjk), embedded, so it can be searched and copied. OUT.pdf is written\n"
    "under a temporary name and renamed into place when complete.\n"
    "\n"
    "A picture the exam would not show (missing, not a picture, damaged, cut short, too large,\n"
    "outside the picture folder) is left out; each question printed without its picture is\n"
    "told on standard error with its number, the picture's name and the reason, and the last\n"
    "line counts them.\n"
    "\n"
    "Options:\n"
    "  --seeds A,B,C   the three paper seeds, decimal numbers in (0, 1]; without it they are\n"
    "                  drawn from the clock, as the exam does\n"
    "  --no-key        leave the answer key out\n"
    "\n"
    "Only builds with Qt (the default, THEORY_BUILD_UI=ON) can print.\n"
    "\n"
    "Exit status: 0 written, 1 the bank cannot be opened or draws no paper, OUT.pdf cannot be\n"
    "written, or pictures were left out (OUT.pdf is written all the same, to be looked at), 2\n"
    "usage.\n",
    runPrintCommand};

}  // namespace tools
