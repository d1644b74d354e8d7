#pragma once
// Drawing a paper from a bank file: the settings row, then the subject's paper query with three
// fresh seeds, every row read into a Question.

#include <string>

#include "bank/paper.h"

namespace bank {

class Connection;
class SeedSource;

// Opens bankPath(bankFolder) on the connection (an imported bank the connection still holds for
// an unchanged file is used again), takes three seeds from `seeds` whether or not a paper is
// drawn, and reads the settings row and the paper. The fields are read as the record set reads
// them: a NULL integer is 0, a NULL text "". A bank that cannot be opened, or lacks a table or a
// field the paper reads, gives an error and no paper; settings that name no subject give
// settings and no questions.
DrawResult buildPaper(Connection& connection, const std::string& bankFolder, SeedSource& seeds);

}  // namespace bank
