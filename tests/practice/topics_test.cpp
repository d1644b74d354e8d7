// The topic rules on question texts as banks write them, including those that look like a topic
// and are not, and the share of the sample banks' questions they give a topic beyond the type.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "practice/topics.h"
#include "sample_questions.h"

namespace {

bank::Question question(std::int32_t type, std::string title, std::array<std::string, 4> items = {"正确", "错误", "", ""},
                        std::string picture = "") {
  bank::Question q;
  q.id = 1;
  q.type = type;
  q.title = std::move(title);
  q.items = std::move(items);
  q.picture = std::move(picture);
  q.answer = 1;
  return q;
}

bool has(const std::vector<std::string_view>& topics, std::string_view name) {
  return std::ranges::find(topics, name) != topics.end();
}

struct Case {
  bank::Question question;
  std::vector<std::string_view> in;
  std::vector<std::string_view> out;
};

TEST(Topics, RulesFindWhatAQuestionIsAboutAndNotWhatItOnlyMentions) {
  const Case cases[] = {
      {question(0, "机动车驾驶人初次申领机动车驾驶证后的6个月为实习期。"), {"判断题", "数字题", "时间", "驾驶证与车辆手续"},
       {"距离", "速度", "罚款/记分", "单选题"}},
      {question(0, "在高速公路上，小型载客汽车的最高车速不得超过每小时120公里。"), {"数字题", "速度", "高速公路"},
       {"距离", "时间"}},
      {question(0, "机动车在高速公路上发生故障时，应当在来车方向150米以外设置警告标志。"), {"距离", "高速公路"},
       {"标志", "速度"}},
      // A sign's number is what the sign says, not a figure to learn by heart.
      {question(1, "这个标志上的100表示什么？", {"最高限速", "最低限速", "距离", "路段编号"}, "signs/100.gif"),
       {"单选题", "图片题", "标志"}, {"数字题", "速度", "距离"}},
      {question(0, "这个标志表示最高限速为每小时100公里。", {"正确", "错误", "", ""}, "speed100.gif"),
       {"标志", "速度", "数字题"}, {"距离"}},
      // Options that are all numbers make a number question even when the title has none.
      {question(1, "驾驶人连续驾驶多长时间应当停车休息？", {"2小时", "3小时", "4小时", "5小时"}), {"数字题", "时间"},
       {"速度"}},
      {question(1, "这样停车的最短距离是多少？", {"50", "100", "150", "200"}), {"数字题"}, {"时间", "速度"}},
      {question(0, "连续驾驶超过4小时未停车休息或者停车休息时间少于20分钟，属于疲劳驾驶。"), {"时间", "安全文明驾驶"},
       {"罚款/记分"}},
      {question(0, "驾驶机动车违反道路交通信号灯通行的，一次记6分。"), {"罚款/记分", "信号灯", "数字题"}, {"时间"}},
      {question(0, "未取得机动车驾驶证驾驶机动车的，处200元以上2000元以下罚款，可以并处15日以下拘留。"),
       {"罚款/记分", "时间"}, {"距离"}},
      {question(0, "饮酒后只要自我感觉清醒，就可以驾驶机动车。"), {"酒驾"}, {"数字题"}},
      // A crossing without signals or police is about who goes first.
      {question(0, "在没有交通信号灯控制也没有交通警察指挥的交叉路口，转弯的机动车应当让直行的车辆先行。"),
       {"通行与让行"}, {"信号灯", "交警手势"}},
      {question(1, "交通警察的这个手势是什么信号？", {"停止信号", "直行信号", "左转弯信号", "右转弯信号"}, "police1.jpg"),
       {"交警手势", "图片题"}, {"信号灯"}},
      {question(0, "图中黄灯持续闪烁，表示车辆通行时应当注意瞭望。", {"正确", "错误", "", ""}, "flash.gif"),
       {"信号灯"}, {"标志"}},
      {question(0, "路口中的黄色网状线区域表示禁止车辆以任何原因停车。"), {"标线"}, {"标志"}},
      {question(2, "发生交通事故后，对昏迷的伤员应当怎样做？", {"保持呼吸道通畅", "侧卧", "喂水", "摇晃"}),
       {"多选题", "事故与急救"}, {"数字题"}},
      // An ambulance asks for way, not for first aid.
      {question(0, "警车、消防车、救护车执行紧急任务时，其他车辆和行人应当让行。"), {"通行与让行"}, {"事故与急救"}},
      {question(0, "机动车在雾天行驶，应当开启雾灯和危险报警闪光灯。"), {"恶劣天气与夜间"}, {"信号灯"}},
      {question(0, "夜间会车时，应当在距相对方向来车150米以外改用近光灯。"), {"恶劣天气与夜间", "距离"}, {"速度"}},
      // A radar is no thunderstorm, and 千米 alone is no number.
      {question(0, "雷达测速区域内应当按规定车速行驶，每千米都可能设有测速点。"), {}, {"恶劣天气与夜间", "数字题", "距离"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question.title);
    const auto topics = practice::ruleTopics(c.question);
    for (const auto name : c.in) EXPECT_TRUE(has(topics, name)) << name;
    for (const auto name : c.out) EXPECT_FALSE(has(topics, name)) << name;
  }
}

TEST(Topics, ABanksTopicsIncludeItsChaptersAndListTheirQuestions) {
  std::vector<bank::Question> questions{question(0, "饮酒后不得驾驶机动车。"), question(1, "这个标志是何含义？", {"a", "b", "c", "d"}, "x.gif"),
                                        question(0, "醉酒驾驶的，吊销驾驶证。")};
  questions[0].chapter = "法规";
  questions[2].chapter = "法规";
  const practice::BankTopics topics(questions);
  const auto drink = topics.find("酒驾");
  const auto chapter = topics.find("法规");
  ASSERT_GE(drink, 0);
  ASSERT_GE(chapter, 0);
  EXPECT_EQ(topics.topics()[static_cast<std::size_t>(chapter)].kind, practice::TopicKind::Chapter);
  EXPECT_EQ(topics.questionsOf(static_cast<std::size_t>(drink)), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(topics.questionsOf(static_cast<std::size_t>(chapter)), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(topics.find("多选题"), -1) << "a topic no question has is not listed";
  EXPECT_EQ(topics.topics()[static_cast<std::size_t>(topics.of(1)[0])].name, "单选题") << "its type first";
}

// Nine questions in ten have a topic beyond their type from the rules alone, without the
// chapters; the counts go into the notes.
TEST(Topics, NineInTenSampleQuestionsHaveATopicBeyondTheirType) {
  for (const std::string name : {"km1", "km4"}) {
    SCOPED_TRACE(name);
    const auto questions = practicetest::sampleQuestions(name, false);
    ASSERT_FALSE(questions.empty());
    std::size_t beyond = 0;
    for (const auto& q : questions) beyond += practice::ruleTopics(q).size() > 1;
    EXPECT_GE(beyond * 10, questions.size() * 9) << beyond << " of " << questions.size();
    const practice::BankTopics topics(practicetest::sampleQuestions(name, true));
    std::cout << name << ": " << beyond << " of " << questions.size() << " have a topic beyond their type\n";
    for (std::size_t t = 0; t < topics.topics().size(); ++t)
      std::cout << "  " << topics.topics()[t].name << " " << topics.questionsOf(t).size() << "\n";
  }
}

}  // namespace
