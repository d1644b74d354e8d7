// Runs the window tests on Qt's offscreen platform. Death tests re-run this program, so each
// child has an application object of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr const char* kRunFolder = "THEORY_TEST_RUN_FOLDER";

// A death test's child ends at once, without destructors, so the banks it builds would stay in
// /tmp. Every process of one run therefore keeps its temporary files in one folder, which the
// process that made it removes at the end.
std::optional<std::filesystem::path> makeRunFolder() {
  if (std::getenv(kRunFolder) != nullptr) return std::nullopt;
  std::string pattern = (std::filesystem::temp_directory_path() / "theory-tests-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  setenv(kRunFolder, pattern.c_str(), 1);
  setenv("TMPDIR", pattern.c_str(), 1);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::optional<std::filesystem::path> runFolder = makeRunFolder();
  QApplication application(argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  if (runFolder) std::filesystem::remove_all(*runFolder, ignored);
  return result;
}
