#pragma once
// Which bank theory-exam opens when it is given no folder. The bank beside the program comes
// first, so that a folder with the program and its bank keeps working wherever it is copied;
// then the user's own bank; then the subject-one sample the package installs.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct BankPlaces {
  std::string programDirectory;
  std::string dataHome;  // $XDG_DATA_HOME; "" when it is unset, empty or not absolute
  std::string home;      // $HOME
  std::string installedSample;
};

// The places of this program and its environment.
BankPlaces bankPlacesOfThisProgram();

// The user's own folder of this program: $XDG_DATA_HOME/theory-exam, else
// ~/.local/share/theory-exam; "" when neither variable says where it is.
std::string userFolder(const BankPlaces& places);

// The candidate's records file in the user's folder; "" when there is none.
std::string recordsFile(const BankPlaces& places);

// The folders looked in, in order.
std::vector<std::string> bankCandidates(const BankPlaces& places);

// The first candidate that holds a data.mdb; the first candidate when none does, so that the
// window's message names the place a bank is looked for first.
std::string defaultBankFolder(const BankPlaces& places);

// The folder given on the command line, or the default one.
std::string bankFolderToOpen(const std::optional<std::string>& given);

}  // namespace app
