#pragma once
// A drawn paper as an A4 PDF for a class that sits it on paper: a header, the questions with
// their options and pictures, and the answer key on a page of its own. Needs a
// QGuiApplication.

#include <string>
#include <vector>

#include "bank/paper.h"

namespace tools {

struct PrintedPaper {
  const bank::Paper& paper;  // of a subject, whose rules give the time allowed
  std::string bankFolder;  // where the pictures are
  bool answerKey = true;
};

// A question printed without its picture, because the picture would not show in the exam either.
struct LeftOutPicture {
  int number = 0;  // the question's place on the paper, from 1
  std::string picture;  // as the bank names it
  std::string reason;
};

// Writes the whole file under a temporary name beside outFile and renames it into place, and
// gives the pictures left out. Each distinct picture file is read, judged and decoded once, at
// the size it is printed where the format allows. Throws std::runtime_error naming the file.
std::vector<LeftOutPicture> writePaperPdf(const PrintedPaper& printed, const std::string& outFile);

}  // namespace tools
