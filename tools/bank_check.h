#pragma once
// What is wrong with a bank before candidates meet it: the bank read as the exam reads it, each
// problem tied to its table, question and field.

#include <cstddef>
#include <string>
#include <vector>

#include "bank/bank_image.h"

namespace tools {

struct Finding {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  std::string table;    // "config", "shiti", or "" for the bank file and the picture folder
  std::string id;       // the question's id as the bank holds it; "" when not about one question
  std::size_t row = 0;  // 1-based position in the table; 0 when not about one row
  std::string field;    // "" when about a whole table
  std::string message;
};

// Every problem of the bank in bankFolder (data.mdb and picture/), config's first, then the
// questions' in the table's order, then the picture folder's. A bank that cannot be read at all
// gives one error.
std::vector<Finding> checkBank(const std::string& bankFolder);

// The same for a bank already imported.
std::vector<Finding> checkImage(const bank::BankImage& image, const std::string& bankFolder);

// "error: shiti, id 17, answer: ..." as check prints it.
std::string findingLine(const Finding& finding);

}  // namespace tools
