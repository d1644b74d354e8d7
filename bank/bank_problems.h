#pragma once
// The words for the problems a bank file can have, in English for the command line and logs:
// the import helper, the exam's reads and every exam-bank subcommand say each problem the same
// way. The window's Chinese message is chosen by the problem's PaperError::Kind.

#include <string>
#include <string_view>

namespace bank {

// libmdb could not read the table catalog through (PaperError::Kind::Damaged).
inline constexpr char kDamagedCatalog[] = "the table catalog cannot be read through: the file is damaged";

// libmdb ran into a memory fault or an assertion on the file (PaperError::Kind::Damaged).
inline constexpr char kLibraryFault[] = "libmdb failed on a fault in the file: the file is damaged";

// The catalog names two tables alike (PaperError::Kind::Damaged).
inline std::string twiceListedTable(std::string_view table) {
  return "the table catalog lists the table '" + std::string(table) + "' twice: the file is damaged";
}

// A catalog that reads cleanly lacks a table the exam needs (PaperError::Kind::MissingTable).
inline std::string missingTable(std::string_view table) {
  return "the bank has no table '" + std::string(table) + "': the exam draws no paper";
}

// config holds no row, so there is no subject (PaperError::Kind::NoSettings).
inline constexpr char kNoSettingsRow[] = "the table 'config' has no row: the bank names no subject and draws no paper";

// config's row names no subject the exam knows.
inline std::string unknownKsmode(std::string_view ksmode) {
  return "config's ksmode is \"" + std::string(ksmode) + "\", not \"km1\" or \"km4\": the bank draws no paper";
}

}  // namespace bank
