// Runs the window tests on Qt's offscreen platform. Death tests re-run this program, so each
// child has an application object of its own.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt unloads its JPEG plugin, and with it libjpeg, when the application object goes; the
  // leak check at exit then trips over the library's stale thread-local storage. Keeping
  // libjpeg loaded for good avoids that. Without libjpeg on the system this does nothing.
  dlopen("libjpeg.so.62", RTLD_NOW | RTLD_NODELETE);
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
