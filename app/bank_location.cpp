/*
 * Works out where theory-exam looks for its question bank and where it keeps its records.
 * bankPlacesOfThisProgram() reads the program folder and the environment once into a BankPlaces,
 * and every other function here derives its paths from that struct alone. The candidates are tried
 * in order: the program folder, the user folder when one can be named, then the installed sample.
 */
#include "app/bank_location.h"

#include <cstdlib>
#include <filesystem>

#include "bank/question_bank.h"
#include "exam/explanation_address.h"
#include "records/store.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// An unset variable and an empty one both come back as an empty string, which callers treat as
// "not given".
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool holdsBank(const std::string& folder) { return exam::isRegularFile(bank::bankPath(folder)); }

}  // namespace

BankPlaces bankPlacesOfThisProgram() {
  const std::string program = bank::programDirectory();
  std::string dataHome = environment("XDG_DATA_HOME");
  // XDG says a relative XDG_DATA_HOME is invalid and is to be ignored.
  if (!fs::path(dataHome).is_absolute()) dataHome.clear();
  // The sample's path is THEORY_SAMPLE_FROM_PROGRAM taken relative to the program folder;
  // lexically_normal folds any ".." in it without touching the disk.
  return {program, dataHome, environment("HOME"),
          (fs::path(program) / THEORY_SAMPLE_FROM_PROGRAM).lexically_normal().string()};
}

std::string userFolder(const BankPlaces& places) {
  if (!places.dataHome.empty()) return places.dataHome + "/theory-exam";
  if (!places.home.empty()) return places.home + "/.local/share/theory-exam";
  // Neither variable is set, so there is no user folder: bankCandidates leaves it out and
  // recordsFile returns "".
  return {};
}

std::string recordsFile(const BankPlaces& places) {
  const std::string folder = userFolder(places);
  return folder.empty() ? folder : folder + "/" + records::Store::kFileName;
}

std::vector<std::string> bankCandidates(const BankPlaces& places) {
  std::vector<std::string> folders{places.programDirectory};
  if (const std::string user = userFolder(places); !user.empty()) folders.push_back(user);
  folders.push_back(places.installedSample);
  return folders;
}

std::string defaultBankFolder(const BankPlaces& places) {
  const std::vector<std::string> folders = bankCandidates(places);
  for (const std::string& folder : folders) {
    if (holdsBank(folder)) return folder;
  }
  return folders.front();
}

std::string bankFolderToOpen(const std::optional<std::string>& given) {
  return given ? *given : defaultBankFolder(bankPlacesOfThisProgram());
}

}  // namespace app
