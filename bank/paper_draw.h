#pragma once
// Drawing a paper from a bank file: the settings row, then the subject's paper with three fresh
// seeds.

#include <string>

#include "bank/paper.h"

namespace bank {

class BankSource;
class SeedSource;

// Opens the tables a paper needs of bankPath(bankFolder) through the source (an image it keeps
// for an unchanged file is used again), takes three seeds from `seeds` whether or not a paper is
// drawn, and reads the settings row and the paper (see BankImage). A bank that cannot be opened,
// lacks the table config or shiti, or lacks a field without which there is no paper gives an
// error and no paper; settings that name no subject give settings and no questions.
DrawResult drawPaper(BankSource& source, const std::string& bankFolder, SeedSource& seeds);

}  // namespace bank
