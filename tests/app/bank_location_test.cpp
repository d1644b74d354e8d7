// The bank theory-exam opens without a folder: beside the program, the user's own, the
// installed sample; and where the import helper is found, beside the program or installed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/bank_location.h"
#include "bank/bank_import.h"
#include "bank/question_bank.h"
#include "tests/tools/jet4/jet4_test_support.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// Creates any missing parent folders first, then writes content, replacing a file already there.
void writeFile(const fs::path& path, const std::string& content = "bank") {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << content;
}

// Sets an environment variable for the test's length; nullopt unsets it.
class ScopedEnvironment {
 public:
  // The old value is saved before the change, so the destructor restores exactly what was there
  // before, whether set or unset.
  ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Each case starts in a fresh temporary folder and creates all four places as folders. It then
// writes the bank file only into the places listed in banks. The expected folder is the first one
// holding a bank in the order program, data, home, sample. When the data home is set, home's share
// is never chosen. When it is unset, the data folder is never chosen. With no bank anywhere, the
// program's folder is given.
TEST(BankLocation, OpensTheFirstFolderThatHoldsABank) {
  struct Case {
    const char* name;
    std::vector<std::string> banks;  // of "program", "data", "home", "sample": folders with data.mdb
    bool dataHomeSet;
    std::string expected;
  };
  const Case cases[] = {
      {"every place", {"program", "data", "home", "sample"}, true, "program"},
      {"data home and sample", {"data", "home", "sample"}, true, "data"},
      {"no data home: home's share", {"data", "home", "sample"}, false, "home"},
      {"data home set but empty: not home's", {"home", "sample"}, true, "sample"},
      {"sample alone", {"sample"}, true, "sample"},
      {"none: beside the program", {}, true, "program"},
      {"only the user's, without data home", {"home"}, false, "home"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jet4test::TempDir dir;
    // With dataHome "", the folder dir/data/theory-exam is still created and may hold a bank. The
    // third case shows that it is then passed over.
    const BankPlaces places{(dir / "prefix/bin").string(), c.dataHomeSet ? (dir / "data").string() : "",
                            (dir / "home").string(), (dir / "prefix/share/theory-exam/km1").string()};
    const std::map<std::string, fs::path> folders{{"program", places.programDirectory},
                                                  {"data", dir / "data/theory-exam"},
                                                  {"home", dir / "home/.local/share/theory-exam"},
                                                  {"sample", places.installedSample}};
    // Every place exists in every case, so only the presence of a bank file decides the result.
    for (const auto& [place, folder] : folders) fs::create_directories(folder);
    for (const std::string& place : c.banks) writeFile(bank::bankPath(folders.at(place).string()));
    EXPECT_EQ(defaultBankFolder(places), folders.at(c.expected).string());
  }
}

// The places are plain strings here. The file is records.sqlite under theory-exam in the data
// home, or under .local/share/theory-exam in home when the data home is empty. When both are empty
// the result is "".
TEST(BankLocation, TheRecordsLiveInTheUsersFolder) {
  struct Case {
    const char* name;
    std::string dataHome;  // as bankPlacesOfThisProgram leaves it: "" when unset or relative
    std::string home;
    std::string expected;
  };
  const Case cases[] = {
      {"data home", "/d", "/h", "/d/theory-exam/records.sqlite"},
      {"no data home: home's share", "", "/h", "/h/.local/share/theory-exam/records.sqlite"},
      {"neither: no records", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(recordsFile({"/prefix/bin", c.dataHome, c.home, "/prefix/share/theory-exam/km1"}), c.expected);
  }
}

// A folder named data.mdb beside the program does not count as a bank, so the installed sample is
// chosen over it.
TEST(BankLocation, ADataMdbThatIsNotAFileHoldsNoBank) {
  jet4test::TempDir dir;
  const BankPlaces places{(dir / "bin").string(), "", "", (dir / "sample").string()};
  fs::create_directories(dir / "bin/data.mdb");
  writeFile(dir / "sample/data.mdb");
  EXPECT_EQ(defaultBankFolder(places), places.installedSample);
}

// Only an absolute XDG_DATA_HOME becomes dataHome. A relative, empty or unset one gives "". The
// sample is expected under share/theory-exam/km1 in the parent of the program's folder.
TEST(BankLocation, ReadsThePlacesFromTheEnvironment) {
  const std::string program = bank::programDirectory();
  const std::string sample = (fs::path(program).parent_path() / "share/theory-exam/km1").string();
  struct Case {
    std::optional<std::string> dataHome;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/xdg", "/srv/xdg"},
      {"relative/xdg", ""},
      {"", ""},
      {std::nullopt, ""},
  };
  // HOME stays set for the whole test. Each iteration's ScopedEnvironment restores XDG_DATA_HOME
  // when that iteration ends.
  const ScopedEnvironment home("HOME", "/home/candidate");
  for (const Case& c : cases) {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    const BankPlaces places = bankPlacesOfThisProgram();
    EXPECT_EQ(places.programDirectory, program);
    EXPECT_EQ(places.dataHome, c.expected) << c.dataHome.value_or("(unset)");
    EXPECT_EQ(places.home, "/home/candidate");
    EXPECT_EQ(places.installedSample, sample);
  }
  EXPECT_EQ(bankCandidates(bankPlacesOfThisProgram()),
            (std::vector<std::string>{program, "/home/candidate/.local/share/theory-exam", sample}));
}

// A folder the caller gives is returned unchanged, even when it does not exist. With none given,
// the default folder is used.
TEST(BankLocation, AGivenFolderIsOpenedAsItIs) {
  EXPECT_EQ(bankFolderToOpen("/no/such/bank"), "/no/such/bank");
  EXPECT_EQ(bankFolderToOpen(std::nullopt), defaultBankFolder(bankPlacesOfThisProgram()));
}

// The helper beside the program is expected only when it is there and executable. Otherwise the
// path under prefix/libexec/theory-exam is expected, even when no file is there.
TEST(HelperLocation, BesideTheProgramOrInstalledUnderItsPrefix) {
  struct Case {
    const char* name;
    bool besideExists;
    mode_t besideMode;
    bool installed;
    std::string expected;  // relative to the temporary folder
  };
  const Case cases[] = {
      {"beside", true, 0755, true, "prefix/bin/bank-import"},
      {"installed", false, 0, true, "prefix/libexec/theory-exam/bank-import"},
      {"beside but not executable", true, 0644, true, "prefix/libexec/theory-exam/bank-import"},
      // Nowhere: the installed path, which the import then reports missing.
      {"nowhere", false, 0, false, "prefix/libexec/theory-exam/bank-import"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jet4test::TempDir dir;
    fs::create_directories(dir / "prefix/bin");
    if (c.besideExists) {
      writeFile(dir / "prefix/bin/bank-import", "#!/bin/sh\n");
      // Mode 0644 leaves the helper beside the program not executable, so the third case expects
      // the installed path.
      ASSERT_EQ(chmod((dir / "prefix/bin/bank-import").c_str(), c.besideMode), 0);
    }
    if (c.installed) {
      writeFile(dir / "prefix/libexec/theory-exam/bank-import", "#!/bin/sh\n");
      ASSERT_EQ(chmod((dir / "prefix/libexec/theory-exam/bank-import").c_str(), 0755), 0);
    }
    EXPECT_EQ(bank::helperOfProgramIn((dir / "prefix/bin").string()), (dir / c.expected).string());
  }
}

// With no helperPath in the limits, bank-import is expected in the test program's own folder. A
// helperPath that is set is returned exactly as given.
TEST(HelperLocation, TheTestsUseTheHelperOfTheBuild) {
  EXPECT_EQ(bank::importHelperPath({}), bank::programDirectory() + "/bank-import");
  bank::ImportLimits limits;
  limits.helperPath = "/opt/helper";
  EXPECT_EQ(bank::importHelperPath(limits), "/opt/helper");
}

}  // namespace
}  // namespace app
