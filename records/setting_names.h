#pragma once
// The names under which the candidate's settings are kept (Store::setting), so that every part of
// the program that reads or writes one spells it the same.

namespace records::setting {

inline constexpr const char* kOfficialRules = "official_rules";  // the official exam rules on (1) or off (0)
inline constexpr const char* kAutoAdvance = "auto_advance";      // practice moves on after a right answer
inline constexpr const char* kMemorise = "memorise";             // practice opens in 背题模式
inline constexpr const char* kNightLook = "night_look";          // 夜间模式 chosen on (1) or off (0); unset: the desktop's

}  // namespace records::setting
