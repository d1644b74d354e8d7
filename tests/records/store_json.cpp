// What a records store holds for one bank, as JSON on stdout, read through the store's own calls:
// the walks through the real program ask it what was kept instead of reading the tables.
//
//   store-json RECORDS_FILE SUBJECT CAPTION
//
// A file that is not there is an error (exit 1): opening it would make one.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "records/store.h"

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// A comma is added before an item only once something follows the opening bracket. An empty range
// gives [].
template <typename Values, typename Write>
std::string list(const Values& values, Write write) {
  std::string out = "[";
  for (const auto& value : values) {
    if (out.size() > 1) out += ",";
    out += write(value);
  }
  return out + "]";
}

std::string number(auto value) { return std::to_string(value); }

// %.17g prints enough significant digits for a double to read back as the same value, so the seeds
// can be compared exactly.
std::string real(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Questions are printed as ids only. Their fingerprints are left out.
std::string paperJson(const records::PaperInProgress& paper) {
  return "{\"id\":" + number(paper.id) + ",\"savedAt\":" + number(paper.savedAt) +
         ",\"seeds\":" + list(paper.seeds, real) +
         ",\"questions\":" + list(paper.questions, [](const auto& q) { return number(q.id); }) +
         ",\"answers\":" + list(paper.answers, number<std::int32_t>) +
         ",\"looks\":" + list(paper.looks, number<std::int32_t>) + ",\"current\":" + number(paper.current) +
         ",\"secondsLeft\":" + number(paper.secondsLeft) + "}";
}

// Only the answer of each question is printed, in stored order. handedInAt, secondsUsed and the
// fingerprints are left out.
std::string examJson(const records::ExamRecord& exam) {
  return "{\"id\":" + number(exam.id) + ",\"seeds\":" + list(exam.seeds, real) + ",\"score\":" + number(exam.score) +
         ",\"passed\":" + (exam.passed ? "true" : "false") +
         ",\"answers\":" + list(exam.questions, [](const auto& q) { return number(q.answer); }) + "}";
}

std::string bookJson(const records::BookEntry& entry) {
  return "{\"question\":" + number(entry.question) + ",\"timesWrong\":" + number(entry.timesWrong) +
         ",\"rightStreak\":" + number(entry.rightStreak) + "}";
}

std::string statJson(const records::PracticeStat& stat) {
  return "{\"question\":" + number(stat.id) + ",\"timesRight\":" + number(stat.timesRight) +
         ",\"timesWrong\":" + number(stat.timesWrong) + "}";
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 for a missing file or a store that opened Off, and 0
// after printing one JSON object.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: store-json RECORDS_FILE SUBJECT CAPTION\n");
    return 2;
  }
  const std::filesystem::path file = argv[1];
  if (!std::filesystem::exists(file)) {
    std::fprintf(stderr, "store-json: no records file %s\n", file.c_str());
    return 1;
  }
  records::Store store(file);
  // In Off mode the store's notice is the only explanation given, and it goes to stderr.
  if (store.mode() == records::Store::Mode::Off) {
    std::fprintf(stderr, "store-json: %s\n", store.takeNotice().c_str());
    return 1;
  }
  // SUBJECT and CAPTION together pick the bank, but only the caption appears in the output.
  const records::BankName bank{argv[2], argv[3]};
  const std::string json =
      "{\"bank\":" + quoted(bank.caption) + ",\"papers\":" + list(store.papersInProgress(bank), paperJson) +
      ",\"exams\":" + list(store.exams(bank), examJson) + ",\"book\":" + list(store.book(bank), bookJson) +
      ",\"practice\":" + list(store.practiceStats(bank), statJson) +
      ",\"favourites\":" + list(store.favourites(bank), [](const auto& q) { return number(q.id); }) + "}";
  // puts adds the closing newline.
  std::puts(json.c_str());
  return 0;
}
