// The read-aloud's engine: the choice of a Mandarin voice, the look for a sound device, the
// Qt TextToSpeech speech where it cannot start, and once with the real engine where it is there.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/qt_speech.h"
#include "ui/speech_environment.h"

namespace ui {
namespace {

// The espeak-ng voice that reads Latin letters as Pinyin; the real-engine test expects exactly
// this name when the espeak-ng module is installed.
constexpr const char* kPinyinVoice = "Chinese (Mandarin, latin as Pinyin)";

// chooseMandarinVoice returns the index of the voice to use, or nothing. The cases show the name
// weighing before the locale, since espeak-ng reports the "C" locale for its Chinese voices.
TEST(MandarinVoice, IsChosenByWhatTheEngineOffersNotByTheLocale) {
  struct Case {
    const char* what;
    std::vector<VoiceInfo> voices;
    std::optional<std::size_t> chosen;
  };
  // Order matters here: the plain Pinyin voice sits at index 5, after its +female1 variant at 4,
  // so taking the first Pinyin match would fail the first case.
  const std::vector<VoiceInfo> espeak{
      {"English (Great Britain)", "en_GB"},
      {"Chinese (Cantonese)", "C"},
      {"Chinese (Mandarin, latin as English)", "C"},
      {"Chinese (Mandarin, latin as English)+female1", "C"},
      {"Chinese (Mandarin, latin as Pinyin)+female1", "C"},
      {"Chinese (Mandarin, latin as Pinyin)", "C"},
      {"Chinese (Cantonese, latin as Jyutping)", "C"},
  };
  const Case cases[] = {
      {"espeak-ng's plain Pinyin voice wins over its variants and the English-latin voice",
       espeak, 5},
      {"a variant of the Pinyin voice when the plain one is missing",
       {{"Chinese (Mandarin, latin as English)", "C"},
        {"Chinese (Mandarin, latin as Pinyin)+male2", "C"}},
       1},
      {"the English-latin voice reads tone digits in English and is never taken",
       {{"Chinese (Mandarin, latin as English)", "C"}, {"English (America)", "en_US"}},
       std::nullopt},
      {"Cantonese and Hakka are not Mandarin",
       {{"Chinese (Cantonese)", "zh_HK"}, {"Hakka_Chinese", "C"}, {"粤语", "zh_CN"}},
       std::nullopt},
      {"another engine's voice of mainland Chinese counts by its locale",
       {{"English", "en_US"}, {"Huihui", "zh_CN"}},
       1},
      {"a Taiwanese Mandarin voice counts, a Hong Kong voice does not",
       {{"Tracy", "zh_HK"}, {"Hanhan", "zh_TW"}},
       1},
      {"a voice named Mandarin in another language counts",
       {{"German", "de_DE"}, {"Mandarin female", "C"}},
       1},
      {"a voice named 普通话 counts",
       {{"普通话男声", "C"}},
       0},
      {"no voices at all", {}, std::nullopt},
      {"only voices of other languages", {{"English", "en_US"}, {"French", "fr_FR"}}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseMandarinVoice(c.voices), c.chosen) << c.what;
}

// soundOutputPresent gets three places, in the order the cases fill them: a sound-server value, a
// runtime folder and a folder of device nodes. Any one of them is enough.
TEST(SoundOutput, IsFoundByASoundServerOrAnAlsaPlaybackDevice) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // Creates an empty file, with its parent folders first; an empty file is all that the cases
  // expecting true need.
  const auto make = [&](const QString& relative) {
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  const QString bare = root.filePath(QStringLiteral("bare"));
  QDir().mkpath(bare);
  make(QStringLiteral("pulse-user/pulse/native"));
  make(QStringLiteral("pipewire-user/pipewire-0"));
  // A pulse folder with only a pid file shows that the folder alone does not count without its
  // native socket.
  make(QStringLiteral("empty-pulse/pulse/pid"));
  // ALSA ends a PCM node's name with c for capture and p for playback. This folder has no playback
  // node, so it must count as absent.
  make(QStringLiteral("capture/pcmC0D0c"));
  make(QStringLiteral("capture/controlC0"));
  make(QStringLiteral("playback/controlC0"));
  make(QStringLiteral("playback/pcmC1D3p"));
  const auto at = [&](const char* relative) { return root.filePath(QString::fromUtf8(relative)).toStdString(); };
  struct Case {
    const char* what;
    SoundPlaces places;
    bool present;
  };
  const Case cases[] = {
      {"nothing anywhere", {"", at("bare"), at("bare")}, false},
      {"no runtime folder and no devices", {"", "", at("missing")}, false},
      {"a sound server named in the environment", {"tcp:host:4713", "", at("bare")}, true},
      {"PulseAudio's socket", {"", at("pulse-user"), at("bare")}, true},
      {"PipeWire's socket", {"", at("pipewire-user"), at("bare")}, true},
      {"a PulseAudio folder without its socket", {"", at("empty-pulse"), at("bare")}, false},
      {"a capture device only", {"", at("bare"), at("capture")}, false},
      {"a playback device", {"", at("bare"), at("playback")}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(soundOutputPresent(c.places), c.present) << c.what;
}

// With soundOutput answering false, availability is settled inside the constructor. So no change
// is ever announced, and speak and stop do nothing.
TEST(QtSpeech, WithoutASoundDeviceItIsUnavailableAtOnceAndSpeaksNothing) {
  int changes = 0;
  QtSpeech speech(QtSpeech::Options{.engine = {}, .soundOutput = [] { return false; }});
  speech.onChange([&] { ++changes; });
  EXPECT_FALSE(speech.availability().available);
  EXPECT_EQ(speech.availability().reason, "没有找到声音设备，不能朗读");
  speech.speak("第1题，判断题。");
  EXPECT_EQ(speech.state(), Speech::State::Idle);
  speech.stop();
  EXPECT_EQ(changes, 0);
}

// An unknown engine first shows the waiting reason. It announces a change only once starting has
// failed, and qWaitFor runs the event loop for up to 10 s while waiting.
TEST(QtSpeech, WithAnEngineThatIsNotInstalledItSaysSo) {
  int changes = 0;
  QtSpeech speech(QtSpeech::Options{.engine = QStringLiteral("no-such-engine"),
                                    .soundOutput = [] { return true; }});
  speech.onChange([&] { ++changes; });
  EXPECT_FALSE(speech.availability().available);
  EXPECT_EQ(speech.availability().reason, "正在启动语音引擎，请稍候");
  EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 10000));
  EXPECT_FALSE(speech.availability().available);
  EXPECT_EQ(speech.availability().reason, "没有安装语音引擎（speech-dispatcher），不能朗读");
  speech.speak("第1题");
  EXPECT_EQ(speech.state(), Speech::State::Idle);
}

// speech-dispatcher started for this test alone, in a runtime folder of its own, and ended with
// the test: a daemon without a sound device never finishes a text and would hang on.
class PrivateSpeechSession {
 public:
  // Saves the old XDG_RUNTIME_DIR, then points it at a fresh folder open only to its owner. A
  // daemon started by the engine then keeps its pid file there.
  PrivateSpeechSession() {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
    QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", folder_.path().toUtf8().constData(), 1);
  }
  // Kills the daemon by the pid it wrote, then restores or removes XDG_RUNTIME_DIR. folder_ is
  // destroyed only after this body, so the pid file can still be read. A missing file or a pid of
  // 0 kills nothing.
  ~PrivateSpeechSession() {
    QFile pidFile(folder_.filePath(QStringLiteral("speech-dispatcher/pid/speech-dispatcher.pid")));
    if (pidFile.open(QIODevice::ReadOnly)) {
      const pid_t pid = static_cast<pid_t>(pidFile.readAll().trimmed().toLong());
      if (pid > 0) kill(pid, SIGKILL);
    }
    if (saved_) {
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  QTemporaryDir folder_;
  std::optional<std::string> saved_;
};

// libspeechd's client never gets its answer from the daemon in a program built with
// AddressSanitizer; there the engine stands for one that hangs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// The test is skipped, not failed, unless both Qt's speechd plugin and the daemon binary exist.
TEST(QtSpeech, TheRealEngineChoosesAMandarinVoiceAndNeverHoldsTheWindow) {
  if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd"))) {
    GTEST_SKIP() << "Qt's speech-dispatcher engine (qt6-speech-speechd-plugin) is not installed";
  }
  if (!std::filesystem::exists("/usr/bin/speech-dispatcher")) {
    GTEST_SKIP() << "speech-dispatcher is not installed";
  }
  // Declared before speech so that it is destroyed after it. The engine thus starts inside the
  // private folder, and the daemon is killed only once the speech object is gone.
  PrivateSpeechSession session;
  // Kept in an optional so that reset below can time its destruction.
  std::optional<QtSpeech> speech;
  int changes = 0;
  // The test machine may have no sound device; the engine is asked all the same.
  speech.emplace(QtSpeech::Options{
      .engine = {}, .soundOutput = [] { return true; }, .answerTimeoutMs = 20000});
  speech->onChange([&] { ++changes; });
  // The first change reports how starting ended, either way; 60 s covers a slow start plus the 20
  // s answer timeout.
  ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 60000));
  const Speech::Availability availability = speech->availability();
  if (availability.available) {
    if (std::filesystem::exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng")) {
      EXPECT_EQ(speech->voiceName(), kPinyinVoice);
    } else {
      EXPECT_FALSE(speech->voiceName().empty());
    }
    speech->speak("第12题，单选题。驾驶机动车在道路上行驶，应当怎样？A，靠右行驶。");
    // speak switches the state at once; stop returns it to Idle.
    EXPECT_EQ(speech->state(), Speech::State::Speaking);
    speech->stop();
    EXPECT_EQ(speech->state(), Speech::State::Idle);
    // Left speaking so that the reset below ends a speech in progress.
    speech->speak("第13题，判断题。");
    EXPECT_EQ(speech->state(), Speech::State::Speaking);
  } else if (kAddressSanitizer) {
    EXPECT_EQ(availability.reason, "语音引擎没有响应，不能朗读");
  }
  // Ending the speech while the engine may still be reading, or still be stuck in its start,
  // returns at once: the engine's thread gets a moment and is otherwise left behind.
  QElapsedTimer ending;
  ending.start();
  speech.reset();
  EXPECT_LT(ending.elapsed(), 5000);
  // The skip comes only after the timing check, so ending is tested even without a usable engine.
  if (!availability.available) {
    GTEST_SKIP() << "the engine is not usable here (" << availability.reason
                 << (kAddressSanitizer ? "; libspeechd hangs under AddressSanitizer" : "")
                 << "): the voice was not checked";
  }
}

}  // namespace
}  // namespace ui
