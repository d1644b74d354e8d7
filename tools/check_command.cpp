/*
 * Runs the check subcommand: it takes one bank folder and an optional --json, hands the folder to
 * checkBank and reports the findings it returns. Errors are counted from each finding's severity,
 * and every other finding counts as a warning. The findings go out in one of two forms. One is a
 * line per finding, passed through terminalText, followed by a summary line. The other is a single
 * JSON object from printJson. The exit status depends on errors alone, so a bank with only
 * warnings still exits 0.
 */
#include "tools/check_command.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "tools/bank_check.h"
#include "tools/terminal_text.h"

namespace tools {
namespace {

// What the command line asked for; json stays false unless --json appears.
struct CheckOptions {
  std::string bankFolder;
  bool json = false;
};

// Any option other than --json is reported back to sortArguments as unknown. The result is
// nullopt, a usage error, unless exactly one positional argument remains and it is not the empty
// string. Example: check bank extra gives two positionals and so nullopt.
std::optional<CheckOptions> parseOptions(int argc, char** argv) {
  CheckOptions options;
  const auto positional = sortArguments("check", argc, argv, [&](std::string_view option, const OptionValue&) {
    if (option != "--json") return OptionUse::Unknown;
    options.json = true;
    return OptionUse::Taken;
  });
  if (!positional || positional->size() != 1 || positional->front().empty()) return std::nullopt;
  options.bankFolder = positional->front();
  return options;
}

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Chooses singular or plural for each count, as in "1 error, 3 warnings" or "0 errors, 0
// warnings".
std::string summary(std::size_t errors, std::size_t warnings) {
  return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
         (warnings == 1 ? " warning" : " warnings");
}

// Writes the object the help text describes, one finding per line. An empty table, field or id,
// and a row of 0, become null. Table, field and message go through jsonString, while id is written
// without quotes, as the finding holds it.
void printJson(const std::string& bankFolder, const std::vector<Finding>& findings, std::size_t errors,
               std::size_t warnings) {
  std::cout << "{\"bank\":" << jsonString(bankFolder) << ",\"findings\":[";
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const Finding& f = findings[i];
    std::cout << (i ? ",\n" : "\n") << "{\"severity\":\"" << (f.severity == Finding::Severity::Error ? "error" : "warning")
              << "\",\"table\":" << (f.table.empty() ? "null" : jsonString(f.table))
              << ",\"row\":" << (f.row ? std::to_string(f.row) : "null")
              << ",\"id\":" << (f.id.empty() ? "null" : f.id)
              << ",\"field\":" << (f.field.empty() ? "null" : jsonString(f.field))
              << ",\"message\":" << jsonString(f.message) << '}';
  }
  std::cout << "],\n\"errors\":" << errors << ",\"warnings\":" << warnings << "}\n";
}

// The counts are made once here and shared by both outputs.
int runCheckCommand(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) return usageError(kCheckCommand);
  const std::vector<Finding> findings = checkBank(options->bankFolder);
  std::size_t errors = 0;
  // Adding the bool counts one for each error finding.
  for (const Finding& f : findings) errors += f.severity == Finding::Severity::Error;
  const std::size_t warnings = findings.size() - errors;
  if (options->json) {
    printJson(options->bankFolder, findings, errors, warnings);
  } else {
    for (const Finding& f : findings) std::cout << terminalText(findingLine(f)) << '\n';
    std::cout << terminalText(options->bankFolder) << ": " << summary(errors, warnings) << '\n';
  }
  return errors ? 1 : 0;
}

}  // namespace

// Gives the name, synopsis, summary, full help and the function to run, which the main program
// prints and calls.
const Subcommand kCheckCommand{
    "check", "check BANK_DIR [--json]", "report every problem a bank would give candidates",
    "Reads the bank in BANK_DIR (data.mdb and picture/) as the exam reads it and reports every\n"
    "problem on a line of its own: \"error:\" or \"warning:\", the table, the question's id (or\n"
    "its row when the id cannot tell it), the field, and what is wrong. The last line sums up.\n"
    "A character from the bank that does not print (a line break, an escape, DEL) is shown\n"
    "escaped, as \\x0a or \\x1b, so that every finding keeps to its line.\n"
    "\n"
    "Errors: a bank file that cannot be read (a damaged catalog, one that lists a table twice);\n"
    "a missing table config or shiti; a missing field,\n"
    "or one of a type the exam cannot read (type, answer and explainid must be Byte, Integer or\n"
    "Long Integer; id a number); a config without a row; a ksmode that is not exactly km1 or\n"
    "km4; fewer questions of a type than the subject's paper draws (km1: 40 judgement, 60 single\n"
    "choice; km4: 20, 25 and 5 multiple choice), so every paper is short; an answer that does not\n"
    "fit its type (a judgement 1 or 2, a single choice 1 to 4, a multiple choice two to four\n"
    "distinct digits 1 to 4 in ascending order); an empty or duplicate id, or one of 0 or less;\n"
    "an empty title; an empty option that the question's type shows; a picture that is named\n"
    "but missing, unreadable, not a JPEG, GIF, PNG or BMP picture, cut short, damaged (libjpeg\n"
    "or libpng cannot decode it without a warning), larger than the exam shows (64 MiB, 40\n"
    "million pixels), or whose path is absolute or leaves the picture folder: a picture passes\n"
    "exactly when the exam window shows it.\n"
    "\n"
    "Warnings: pictures in the picture folder that no question names; a question whose type is\n"
    "not 0, 1 or 2, or a multiple choice in a km1 bank (never drawn); an explainid while config's\n"
    "explaindate is empty, or an explaindate while no question has an explainid; an empty\n"
    "config title; more than one config row; in a bank whose questions have chapters (shiti's\n"
    "optional text field chapter), the questions without one.\n"
    "\n"
    "Options:\n"
    "  --json   print the findings as one JSON object instead: {\"bank\", \"findings\": [{\"severity\",\n"
    "           \"table\", \"row\", \"id\", \"field\", \"message\"}], \"errors\", \"warnings\"}; a place that\n"
    "           does not apply is null.\n"
    "\n"
    "Exit status: 0 no errors (warnings allowed), 1 one error or more, 2 usage.\n",
    runCheckCommand};

}  // namespace tools
