#pragma once
// What reading aloud needs of the machine: a Mandarin voice among those the engine offers, and a
// device to play sound on. Both are decided from what is there, never from the desktop's locale.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct VoiceInfo {
  std::string name;    // as the engine names it
  std::string locale;  // the voice's locale as "zh_CN"; "C" when the engine names none Qt knows
};

// The voice that reads Mandarin best, or none. espeak-ng's "Chinese (Mandarin, latin as Pinyin)"
// reads Chinese text correctly; its "latin as English" voice (language cmn) reads each character
// as Pinyin with the tone digits in English, so it is never taken. Other Mandarin voices (by
// name, or by a Chinese locale of the mainland, Taiwan or Singapore) come next; Cantonese and
// Hakka voices are not Mandarin. espeak-ng's variants ("…+female1") rank after their plain voice.
std::optional<std::size_t> chooseMandarinVoice(const std::vector<VoiceInfo>& voices);

// Where a sound device would show: a sound server named in the environment or listening in the
// user's runtime folder, or an ALSA playback device.
struct SoundPlaces {
  std::string pulseServer;  // $PULSE_SERVER
  std::string runtimeDir;   // $XDG_RUNTIME_DIR
  std::string deviceDir = "/dev/snd";
};

SoundPlaces systemSoundPlaces();
bool soundOutputPresent(const SoundPlaces& places);

}  // namespace ui
