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
// them: a NULL integer is 0, a NULL text "", and so is a field the bank lacks. A bank that cannot
// be opened, lacks the table config or shiti, or lacks a field without which there is no paper
// (ksmode; id, type, title, answer, type and answer as whole numbers) gives an error and no
// paper; settings that name no subject give settings and no questions.
DrawResult buildPaper(Connection& connection, const std::string& bankFolder, SeedSource& seeds);

}  // namespace bank
