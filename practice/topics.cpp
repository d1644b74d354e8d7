#include "practice/topics.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>

#include "bank/question_bank.h"

namespace practice {
namespace {

// How a rule looks at a question.
enum class Test {
  Type,          // the question's type is `type`
  Picture,       // it shows a picture
  Words,         // its title or shown options hold one of `words`, once `unless` is taken out
  NumberUnit,    // a number followed by one of `words` (see numberWithUnit)
  Speed,         // a number given as a speed
  NumberTopic,   // any of the number rules above matches, or every shown option is a number
  WordsAndNumber,  // one of `words` and some number in the text
};

struct Rule {
  std::string_view name;
  Test test;
  std::int32_t type = 0;
  std::vector<std::string_view> words = {};
  // Phrases that look like a match and are not: a warning triangle is no road sign, and a
  // crossing "without signals or police" is about who goes first, not about signals.
  std::vector<std::string_view> unless = {};
};

// The number rules' units.
const std::vector<std::string_view> kTimeUnits{"秒", "分钟", "小时", "日", "天", "周", "个月", "月", "年"};
const std::vector<std::string_view> kDistanceUnits{"米", "公里", "千米"};
// Which unit a number has is decided by the longest that fits, so 分钟 comes before 分.
const std::vector<std::string_view> kAllUnits{"秒", "分钟", "小时", "日", "天", "周", "个月", "月", "年",
                                              "米", "公里", "千米", "元", "分"};
const std::vector<std::string_view> kMoneyPointUnits{"元", "分"};

// Every topic the rules know, in the order 专项练习 lists them. The three types come first, then
// the picture, what is shown at the roadside, the numbers, and the subjects a candidate asks for
// by name.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> table{
      {"判断题", Test::Type, bank::Judgement},
      {"单选题", Test::Type, bank::SingleChoice},
      {"多选题", Test::Type, bank::MultipleChoice},
      {"图片题", Test::Picture},
      {"标志", Test::Words, 0, {"标志", "指示牌", "路标"},
       {"警告标志放", "设置警告标志", "放置警告标志", "摆放警告标志", "三角警告"}},
      {"标线", Test::Words, 0,
       {"标线", "实线", "虚线", "导流线", "停止线", "网状线", "分界线", "导向箭头", "路面标记", "标识", "中心线",
        "斑马线", "导向车道"}},
      {"交警手势", Test::Words, 0, {"手势", "交警", "交通警察"},
       {"没有交通警察", "无交通警察", "交通警察或者公安机关", "报告执勤的交通警察", "交通警察指挥的"}},
      {"信号灯", Test::Words, 0, {"信号灯", "红灯", "绿灯", "黄灯", "箭头灯", "灯光信号"},
       {"没有交通信号灯", "无交通信号灯"}},
      {"数字题", Test::NumberTopic},
      {"时间", Test::NumberUnit, 0, kTimeUnits},
      {"距离", Test::NumberUnit, 0, kDistanceUnits},
      {"速度", Test::Speed},
      {"罚款/记分", Test::WordsAndNumber, 0, {"罚款", "记分", "扣分"}},
      {"酒驾", Test::Words, 0, {"饮酒", "醉酒", "酒后", "酒驾", "酒精", "喝酒"}},
      {"高速公路", Test::Words, 0, {"高速公路", "高速路", "匝道", "应急车道"}},
      {"事故与急救", Test::Words, 0,
       {"事故", "急救", "伤员", "受伤", "伤者", "救护", "止血", "骨折", "包扎", "昏迷", "烧伤", "中毒", "灭火", "火灾",
        "起火", "危化品", "危险化学品", "人工呼吸", "心肺复苏", "抢救", "逃逸"},
       {"救护车", "急救站"}},
      {"恶劣天气与夜间", Test::Words, 0,
       {"雨", "雪", "雾", "冰", "夜", "黄昏", "能见度", "大风", "横风", "侧风", "风沙", "沙尘", "泥泞", "积水", "涉水",
        "雷", "高温", "炎热", "台风"},
       {"雷达", "雾灯开关"}},
      {"驾驶证与车辆手续", Test::Words, 0,
       {"驾驶证", "实习期", "审验", "号牌", "行驶证", "登记", "检验", "准驾", "教练车", "学习驾驶", "保险", "报废"}},
      {"通行与让行", Test::Words, 0,
       {"让行", "先行", "超车", "超越", "会车", "掉头", "倒车", "转弯", "变更车道", "路口", "人行横道", "跟车", "停车",
        "停放", "车道", "道口", "通行", "左侧", "右侧", "环岛"}},
      {"车辆与安全装置", Test::Words, 0,
       {"安全带", "制动", "刹车", "轮胎", "爆胎", "转向", "仪表", "指示灯", "方向盘", "离合", "挡", "安全气囊",
        "安全座椅", "远光灯", "近光灯", "雾灯", "报警闪光灯", "发动机", "故障", "喇叭", "后视镜", "车门"}},
      {"安全文明驾驶", Test::Words, 0,
       {"行人", "非机动车", "自行车", "电动车", "学生", "儿童", "老人", "残疾", "文明", "礼让", "抛", "疲劳",
        "电话", "情绪", "争抢", "斗气"}},
  };
  return table;
}

// One code point of UTF-8 text at i, and the index after it; a broken byte is one point.
std::pair<char32_t, std::size_t> codePoint(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  if (i + length > text.size() || length == 1) return {byte, i + 1};
  char32_t point = byte & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return {point, i + length};
}

constexpr std::u32string_view kDigitLike = U"零一二三四五六七八九十两半";
constexpr std::u32string_view kMagnitudes = U"百千万";

// A numeral run: digits (ASCII or Chinese), magnitudes and a decimal point. "千米" alone is a
// unit, not a thousand metres, so a run needs one digit-like point to count.
struct Numeral {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::vector<Numeral> numerals(std::string_view text) {
  std::vector<Numeral> found;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t begin = i;
    bool digit = false;
    std::size_t end = i;
    for (;;) {
      if (end >= text.size()) break;
      const auto [point, next] = codePoint(text, end);
      const bool ascii = point >= U'0' && point <= U'9';
      const bool chinese = kDigitLike.find(point) != std::u32string_view::npos;
      const bool magnitude = kMagnitudes.find(point) != std::u32string_view::npos || (point == U'.' && digit);
      if (!ascii && !chinese && !magnitude) break;
      digit = digit || ascii || chinese;
      end = next;
    }
    if (end > begin && digit) found.push_back({begin, end});
    i = end > begin ? end : codePoint(text, i).second;
  }
  return found;
}

bool startsWithAny(std::string_view text, const std::vector<std::string_view>& words) {
  return std::ranges::any_of(words, [&](std::string_view w) { return text.starts_with(w); });
}

// The first of units that follows a numeral, or none.
std::optional<std::string_view> unitAfter(std::string_view text, const Numeral& n,
                                          const std::vector<std::string_view>& units) {
  std::string_view after = text.substr(n.end);
  while (after.starts_with(' ')) after.remove_prefix(1);
  for (const std::string_view unit : units)
    if (after.starts_with(unit)) return unit;
  return std::nullopt;
}

// A number given as a speed: "每小时30公里", "时速60公里", "60公里/小时", "60km/h".
bool isSpeed(std::string_view text, const Numeral& n) {
  const std::string_view before = text.substr(0, n.begin);
  const bool perHourBefore = before.ends_with("每小时") || before.ends_with("时速");
  std::string_view after = text.substr(n.end);
  while (after.starts_with(' ')) after.remove_prefix(1);
  if (perHourBefore && startsWithAny(after, {"公里", "千米"})) return true;
  return startsWithAny(after, {"公里/小时", "千米/小时", "公里每小时", "km/h", "KM/H", "公里／小时"});
}

bool numberWithUnit(std::string_view text, std::span<const Numeral> found, const std::vector<std::string_view>& units) {
  for (const Numeral& n : found) {
    if (isSpeed(text, n)) continue;
    // The longest unit decides: "20分钟" is minutes, not points.
    const auto unit = unitAfter(text, n, kAllUnits);
    if (unit && std::ranges::find(units, *unit) != units.end()) return true;
  }
  return false;
}

bool hasSpeed(std::string_view text, std::span<const Numeral> found) {
  return std::ranges::any_of(found, [&](const Numeral& n) { return isSpeed(text, n); });
}

std::string blankOut(std::string text, const std::vector<std::string_view>& phrases) {
  if (phrases.empty()) return text;
  for (const std::string_view phrase : phrases)
    for (auto at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at))
      text.replace(at, phrase.size(), std::string(phrase.size(), ' '));
  return text;
}

bool holdsAny(std::string_view text, const std::vector<std::string_view>& words) {
  return std::ranges::any_of(words, [&](std::string_view w) { return text.find(w) != std::string_view::npos; });
}

// A question as the rules read it: the title and the options a candidate sees, one text.
struct Reading {
  const bank::Question& question;
  std::string text;
  std::vector<std::string_view> options;
  std::vector<Numeral> numbers;  // in text
};

Reading read(const bank::Question& q) {
  Reading r{q, q.title, {}, {}};
  const int shown = bank::shownOptionCount(q.type);
  for (int k = 0; k < shown; ++k) {
    r.text += '\n';
    r.text += q.items[static_cast<std::size_t>(k)];
    if (!q.items[static_cast<std::size_t>(k)].empty()) r.options.push_back(q.items[static_cast<std::size_t>(k)]);
  }
  r.numbers = numerals(r.text);
  return r;
}

bool optionsAllNumbers(const Reading& r) {
  if (r.question.type == bank::Judgement || r.options.size() < 2) return false;
  return std::ranges::all_of(r.options, [](std::string_view o) { return !numerals(o).empty(); });
}

bool matches(const Rule& rule, const Reading& r) {
  switch (rule.test) {
    case Test::Type:
      return r.question.type == rule.type;
    case Test::Picture:
      return !r.question.picture.empty();
    case Test::Words:
      return rule.unless.empty() ? holdsAny(r.text, rule.words) : holdsAny(blankOut(r.text, rule.unless), rule.words);
    case Test::NumberUnit:
      return numberWithUnit(r.text, r.numbers, rule.words);
    case Test::Speed:
      return hasSpeed(r.text, r.numbers);
    case Test::WordsAndNumber:
      return numberWithUnit(r.text, r.numbers, kMoneyPointUnits) || (holdsAny(r.text, rule.words) && !r.numbers.empty());
    case Test::NumberTopic:
      return optionsAllNumbers(r) || hasSpeed(r.text, r.numbers) || numberWithUnit(r.text, r.numbers, kAllUnits);
  }
  return false;
}

}  // namespace

std::vector<std::string_view> ruleTopics(const bank::Question& question) {
  const Reading r = read(question);
  std::vector<std::string_view> names;
  for (const Rule& rule : rules())
    if (matches(rule, r)) names.push_back(rule.name);
  return names;
}

BankTopics::BankTopics(std::span<const bank::Question> questions) {
  const auto& table = rules();
  std::vector<std::vector<std::string_view>> found;
  std::vector<bool> used(table.size(), false);
  for (const bank::Question& q : questions) {
    found.push_back(ruleTopics(q));
    for (const std::string_view name : found.back())
      for (std::size_t k = 0; k < table.size(); ++k)
        if (table[k].name == name) used[k] = true;
  }
  std::map<std::string_view, std::int32_t> index;
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (!used[k]) continue;
    index[table[k].name] = static_cast<std::int32_t>(topics_.size());
    topics_.push_back({std::string(table[k].name), table[k].test == Test::Type ? TopicKind::Type : TopicKind::Rule});
  }
  std::map<std::string, std::int32_t> chapters;
  for (const bank::Question& q : questions)
    if (!q.chapter.empty() && !chapters.contains(q.chapter)) {
      chapters[q.chapter] = static_cast<std::int32_t>(topics_.size());
      topics_.push_back({q.chapter, TopicKind::Chapter});
    }
  members_.resize(topics_.size());
  offsets_.push_back(0);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    for (const std::string_view name : found[i]) flat_.push_back(index.at(name));
    if (!questions[i].chapter.empty()) flat_.push_back(chapters.at(questions[i].chapter));
    offsets_.push_back(flat_.size());
    for (std::size_t k = offsets_[i]; k < flat_.size(); ++k)
      members_[static_cast<std::size_t>(flat_[k])].push_back(static_cast<std::int32_t>(i));
  }
}

std::span<const std::int32_t> BankTopics::of(std::size_t question) const {
  return std::span<const std::int32_t>(flat_).subspan(offsets_[question], offsets_[question + 1] - offsets_[question]);
}

std::int32_t BankTopics::find(std::string_view name) const {
  for (std::size_t k = 0; k < topics_.size(); ++k)
    if (topics_[k].name == name) return static_cast<std::int32_t>(k);
  return -1;
}

}  // namespace practice
