/*
 * Prints a knowledge report on the bank without a window. The bank is read as practice reads it,
 * and the records file is opened only for inspection, and only when it exists. A knowledge request
 * built from both at the current time yields the report. It goes to standard output as
 * tab-separated Chinese text or as indented JSON with English keys; errors go to standard error
 * with exit code 1.
 */
#include "app/report_printer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "bank/bank_source.h"
#include "bank/subject_rules.h"
#include "exam/texts.h"
#include "practice/knowledge_request.h"
#include "practice/practice_bank.h"
#include "practice/record_keys.h"
#include "records/store.h"

namespace app {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Share of right answers among all answers; none when the topic has no answers.
std::optional<double> accuracy(const practice::TopicLine& line) {
  if (line.answers == 0) return std::nullopt;
  return static_cast<double>(line.right) / line.answers;
}

std::string percentText(std::optional<double> share) {
  if (!share) return "—";
  // Rounded to the nearest whole percent: 0.666 gives 67%; no share gives a dash.
  return std::to_string(static_cast<int>(std::lround(*share * 100))) + "%";
}

const char* verdictName(practice::Verdict verdict) {
  switch (verdict) {
    case practice::Verdict::NoPaper:
      return "no_paper";
    case practice::Verdict::TooLittle:
      return "too_little";
    case practice::Verdict::NotReady:
      return "not_ready";
    case practice::Verdict::Ready:
      return "ready";
  }
  // An unlisted enum value gives an empty name.
  return "";
}

const char* kindName(practice::TopicKind kind) {
  switch (kind) {
    case practice::TopicKind::Type:
      return "type";
    case practice::TopicKind::Rule:
      return "rule";
    case practice::TopicKind::Chapter:
      return "chapter";
  }
  return "";
}

std::string scoresLine(const std::vector<std::int32_t>& scores) {
  if (scores.empty()) return "还没有模拟考试成绩。";
  std::string text = "最近模拟考试：";
  // Scores are joined by a full-width space, with no separator before the first, and the line ends
  // with the points unit.
  for (std::size_t i = 0; i < scores.size(); ++i) text += (i > 0 ? "　" : "") + std::to_string(scores[i]);
  return text + " 分";
}

std::string asText(const practice::PracticeBank& bank, const practice::KnowledgeReport& r, const std::string& records) {
  std::string text = "题库：" + bank.settings.caption + "（" + std::string(bank::subjectRules(bank.settings.subject).name) +
                     "，" + std::to_string(bank.questions.size()) + " 题）\n";
  text += "记录：" + records + "\n\n";
  text += r.figure + "\n";
  // The basis line is left out when there is no paper to estimate from.
  if (r.estimate.verdict != practice::Verdict::NoPaper) text += r.basis + "\n";
  if (!r.verdict.empty()) text += r.verdict + "\n";
  // Topics to practise first are listed only for a NotReady estimate.
  if (r.estimate.verdict == practice::Verdict::NotReady && !r.best.empty()) {
    text += "先练这些：\n";
    for (const practice::TopicGain& gain : r.best) text += "  " + practice::gainText(gain) + "\n";
  }
  text += "智能练习：今日 " + std::to_string(r.dueToday) + " 题\n";
  text += "错题本：" + std::to_string(r.book) + " 题\n";
  text += scoresLine(r.lastScores) + "\n\n";
  text += "专项 / 章节\t题数\t已练\t正确率\n";
  for (const practice::TopicLine& line : r.topics) {
    // Chapter topics are marked as such; columns are separated by tabs to match the header.
    text += line.name + (line.kind == practice::TopicKind::Chapter ? "（章节）" : "") + "\t" +
            std::to_string(line.questions) + "\t" + std::to_string(line.practised) + "\t" + percentText(accuracy(line)) +
            "\n";
  }
  return text;
}

std::string asJson(const practice::PracticeBank& bank, const practice::KnowledgeReport& r, const std::string& records) {
  const practice::PassEstimate& e = r.estimate;
  // Probability and its band are figured only for Ready and NotReady; for other verdicts they are
  // JSON null.
  const bool figured = e.verdict == practice::Verdict::Ready || e.verdict == practice::Verdict::NotReady;
  QJsonObject estimate{{"verdict", verdictName(e.verdict)}, {"answers", static_cast<qint64>(e.answers)},
                       {"questions", e.questions},          {"never_seen", e.neverSeen}};
  estimate["probability"] = figured ? QJsonValue(e.probability) : QJsonValue();
  estimate["low"] = figured ? QJsonValue(e.low) : QJsonValue();
  estimate["high"] = figured ? QJsonValue(e.high) : QJsonValue();
  // The band's mass is written for every verdict, so a reader can tell what low and high span.
  estimate["band_mass"] = practice::kBandMass;
  QJsonArray best;
  for (const practice::TopicGain& g : r.best)
    best.append(QJsonObject{{"name", q(g.name)}, {"questions", g.questions}, {"gain", g.gain}, {"text", q(practice::gainText(g))}});
  QJsonArray topics;
  for (const practice::TopicLine& line : r.topics) {
    const auto share = accuracy(line);
    topics.append(QJsonObject{{"name", q(line.name)},
                              {"kind", kindName(line.kind)},
                              {"questions", line.questions},
                              {"practised", line.practised},
                              {"answers", line.answers},
                              {"right", line.right},
                              {"accuracy", share ? QJsonValue(*share) : QJsonValue()}});
  }
  QJsonArray scores;
  for (const std::int32_t s : r.lastScores) scores.append(s);
  const QJsonObject root{
      {"bank", QJsonObject{{"caption", q(bank.settings.caption)},
                           {"subject", q(std::string(bank::subjectRules(bank.settings.subject).name))},
                           {"questions", static_cast<qint64>(bank.questions.size())}}},
      {"records", q(records)},
      {"estimate", estimate},
      {"figure", q(r.figure)},
      {"basis", q(r.basis)},
      {"verdict", q(r.verdict)},
      {"practise_next", best},
      {"topics", topics},
      {"book", r.book},
      {"last_scores", scores},
      {"smart_practice_today", r.dueToday},
  };
  return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace

int printReport(const std::string& folder, const std::string& recordsFile, bool json) {
  bank::BankSource source;
  const practice::PracticeBank bank = practice::readPracticeBank(source, folder, "");
  // An unreadable bank ends the report with its message and exit code 1.
  if (bank.error) {
    std::fprintf(stderr, "theory-exam: %s\n", exam::bankErrorMessage(*bank.error).c_str());
    return 1;
  }
  std::error_code missing;
  std::unique_ptr<records::Store> store;
  std::string records = "还没有练习记录";
  // An unset or missing records file is reported as no practice records. The error_code overload
  // of exists does not throw, so a failing check also counts as missing and nothing is created.
  if (!recordsFile.empty() && std::filesystem::exists(recordsFile, missing)) {
    store = std::make_unique<records::Store>(recordsFile, records::Store::Inspect{});
    // Inspect mode reads without bringing the file up to date; a store that comes up Off has its
    // notice printed and the report fails with 1.
    if (store->mode() == records::Store::Mode::Off) {
      std::fprintf(stderr, "theory-exam: %s\n", store->takeNotice().c_str());
      return 1;
    }
    // The report names the records file in place of the no-records text.
    records = recordsFile;
  }
  const practice::KnowledgeReport report =
      practice::knowledgeReport(practice::knowledgeRequest(bank, store.get(), practice::unixNow()));
  const std::string text = json ? asJson(bank, report, records) : asText(bank, report, records);
  // fwrite writes the text's bytes as they are, with no format handling.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

}  // namespace app
