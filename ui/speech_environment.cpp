/*
 * Picks the Mandarin voice to read with from the engine's list, and decides whether the machine
 * has any sound output. chooseMandarinVoice ranks every voice by its name and locale and keeps the
 * first voice of the highest positive rank. systemSoundPlaces copies the two environment variables
 * into a SoundPlaces, and soundOutputPresent checks it. Because the check takes its places as an
 * argument, tests can pass their own folders.
 */
#include "ui/speech_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <cstdlib>

namespace ui {
namespace {

// Case-insensitive substring test, so "Mandarin" and "mandarin" both match.
bool mentions(const QString& text, const char* word) {
  return text.contains(QString::fromUtf8(word), Qt::CaseInsensitive);
}

bool chineseOfMandarinRegions(const std::string& localeName) {
  const QLocale locale(QString::fromStdString(localeName));
  if (locale.language() != QLocale::Chinese) return false;
  const QLocale::Territory t = locale.territory();
  return t == QLocale::AnyTerritory || t == QLocale::China || t == QLocale::Taiwan ||
         t == QLocale::Singapore;
}

// 0: not a Mandarin voice; higher is better.
int rank(const VoiceInfo& voice) {
  const QString name = QString::fromStdString(voice.name);
  if (mentions(name, "cantonese") || mentions(name, "jyutping") || mentions(name, "hakka") ||
      mentions(name, "粤") || mentions(name, "latin as english")) {
    return 0;
  }
  int kind = 0;
  if (mentions(name, "mandarin") && mentions(name, "pinyin")) {
    kind = 2;
  } else if (mentions(name, "mandarin") || mentions(name, "普通话") ||
             chineseOfMandarinRegions(voice.locale)) {
    kind = 1;
  }
  if (kind == 0) return 0;
  const bool variant = name.contains(QLatin1Char('+'));
  // Ranks run from 2 to 5, for example "Chinese (Mandarin, latin as Pinyin)+female1" gives kind 2
  // and a variant, 2*2+0 = 4, below the plain voice's 5.
  return kind * 2 + (variant ? 0 : 1);
}

}  // namespace

std::optional<std::size_t> chooseMandarinVoice(const std::vector<VoiceInfo>& voices) {
  std::optional<std::size_t> best;
  // Starting at 0 with a strict comparison means a rank-0 voice is never chosen, a tie keeps the
  // earlier voice, and an empty list gives no voice.
  int bestRank = 0;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const int r = rank(voices[i]);
    if (r > bestRank) {
      best = i;
      bestRank = r;
    }
  }
  return best;
}

SoundPlaces systemSoundPlaces() {
  SoundPlaces places;
  if (const char* server = std::getenv("PULSE_SERVER")) places.pulseServer = server;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) places.runtimeDir = runtime;
  return places;
}

bool soundOutputPresent(const SoundPlaces& places) {
  // A named server counts as present without any check that it answers.
  if (!places.pulseServer.empty()) return true;
  if (!places.runtimeDir.empty()) {
    const QDir runtime(QString::fromStdString(places.runtimeDir));
    for (const char* socket : {"pulse/native", "pipewire-0"}) {
      if (QFileInfo::exists(runtime.filePath(QString::fromUtf8(socket)))) return true;
    }
  }
  // ALSA names its playback devices pcmC<card>D<device>p.
  const QDir devices(QString::fromStdString(places.deviceDir));
  // QDir::System is needed because device nodes are not regular files; a missing device folder
  // lists nothing and so gives false.
  const QStringList playback = devices.entryList({QStringLiteral("pcmC*D*p")}, QDir::Files | QDir::System);
  return !playback.isEmpty();
}

}  // namespace ui
