#pragma once
// A drawn paper as an A4 PDF for a class that sits it on paper: a header, the questions with
// their options and pictures, and the answer key on a page of its own. Needs a
// QGuiApplication.

#include <string>

#include "bank/paper.h"

namespace tools {

struct PrintedPaper {
  const bank::Paper& paper;  // of a subject, whose rules give the time allowed
  std::string bankFolder;  // where the pictures are
  bool answerKey = true;
};

// Writes the whole file under a temporary name beside outFile and renames it into place.
// Throws std::runtime_error naming the file.
void writePaperPdf(const PrintedPaper& printed, const std::string& outFile);

}  // namespace tools
