#pragma once
// The candidate's settings that the store keeps by name, and the names it keeps them under, so
// that the rest of the program asks for a setting by its type and never spells its name.

#include <string_view>

namespace records {

enum class Setting {
  OfficialRules,  // the official exam rules on (1) or off (0)
  AutoAdvance,    // practice moves on after a right answer
  Memorise,       // practice opens in 背题模式
  SmartRunSize,   // the questions of a 智能练习 run
  PracticeZoom,   // the practice window's zoom, in percent
  NightLook,      // 夜间模式 chosen on (1) or off (0); unset: the desktop's
};

constexpr std::string_view settingName(Setting setting) {
  switch (setting) {
    case Setting::OfficialRules:
      return "official_rules";
    case Setting::AutoAdvance:
      return "auto_advance";
    case Setting::Memorise:
      return "memorise";
    case Setting::SmartRunSize:
      return "smart_run_size";
    case Setting::PracticeZoom:
      return "practice_zoom";
    case Setting::NightLook:
      return "night_look";
  }
  return {};
}

}  // namespace records
