// The sample banks as the build leaves them: data.mdb read back through libmdb, the picture
// folder and the explanation pages beside it, and the CSV sources the bank was built from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bank/ascii.h"
#include "exam/clock.h"
#include "import/mdb/mdb_file.h"
#include "tools/csv_reader.h"
#include "tools/explanation_page.h"

namespace {

namespace fs = std::filesystem;
using bank::mdb::Column;
using bank::Value;

// Question type codes as stored in the type column of shiti.
constexpr std::int64_t kJudgement = 0;
constexpr std::int64_t kSingleChoice = 1;
constexpr std::int64_t kMultipleChoice = 2;

// One shiti row, with item1 to item4 gathered into items in that order.
struct Question {
  std::int64_t id = 0;
  std::int64_t type = 0;
  std::string title;
  std::vector<std::string> items;
  std::string picture;
  std::int64_t answer = 0;
  std::int64_t explainid = 0;
  std::string chapter;
};

// One config row. explaindate is compared with exam::SystemClock().now() below.
struct Settings {
  std::string ksmode;
  double explaindate = 0;
  std::string title;
};

struct Bank {
  std::vector<Settings> settings;
  std::vector<Question> questions;
};

// Field access by name, with the reading rules of the exam: NULL is 0 or the empty text.
class Row {
 public:
  // Row holds references to the column index and the row values, so it is valid only within the
  // onRow call that made it.
  Row(const std::map<std::string, std::size_t>& index, const std::vector<Value>& values)
      : index_(index), values_(values) {}

  // A field of the wrong kind fails the test but still returns 0, so reading goes on and every bad
  // field is reported.
  std::int64_t integer(const std::string& name) const {
    const Value& v = at(name);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << name << " is not an integer column";
    return 0;
  }
  double number(const std::string& name) const {
    const Value& v = at(name);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << name << " is not a date column";
    return 0;
  }
  std::string text(const std::string& name) const {
    const Value& v = at(name);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << name << " is not a text column";
    return "";
  }

 private:
  // A missing field fails the test and yields a static null value. The typed readers turn that
  // into 0 or "" without a second failure.
  const Value& at(const std::string& name) const {
    static const Value null;
    const auto it = index_.find(name);
    EXPECT_NE(it, index_.end()) << "no field " << name;
    return it == index_.end() ? null : values_.at(it->second);
  }
  const std::map<std::string, std::size_t>& index_;
  const std::vector<Value>& values_;
};

// onRow reads the table name and column index that onTable last left. This relies on each table
// being announced before its rows. Only config and shiti rows are kept.
Bank readBank(const fs::path& mdb) {
  Bank bank;
  std::string table;
  std::map<std::string, std::size_t> index;
  bank::mdb::TableVisitor visitor;
  visitor.onTable = [&](const std::string& name, const std::vector<Column>& columns) {
    table = name;
    index.clear();
    for (std::size_t i = 0; i < columns.size(); ++i) index[columns[i].name] = i;
  };
  visitor.onRow = [&](const std::vector<Value>& values) {
    const Row row(index, values);
    if (table == "config") {
      bank.settings.push_back({row.text("ksmode"), row.number("explaindate"), row.text("title")});
    } else if (table == "shiti") {
      bank.questions.push_back({row.integer("id"), row.integer("type"), row.text("title"),
                                {row.text("item1"), row.text("item2"), row.text("item3"), row.text("item4")},
                                row.text("picture"), row.integer("answer"), row.integer("explainid"),
                                row.text("chapter")});
    }
  };
  bank::mdb::readAllTables(mdb.string(), visitor);
  return bank;
}

// Pictures are named as a Windows bank names them, with backslashes between folders. The exact
// name must exist: the program would forgive a letter-case slip, a sample bank should have none.
fs::path picturePath(const fs::path& bankDir, const std::string& picture) {
  // For example, sub\a.gif becomes bankDir/picture/sub/a.gif.
  std::string relative = picture;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return bankDir / "picture" / relative;
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The extension includes the dot, so a.GIF gives ".gif".
std::string lowerExtension(const fs::path& file) { return bank::asciiLower(file.extension().string()); }

// Each extension is checked against its file's usual leading signature. Any extension not listed
// fails.
bool formatMatchesExtension(const fs::path& file, const std::string& bytes) {
  const std::string ext = lowerExtension(file);
  if (ext == ".gif") return bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a");
  if (ext == ".bmp") return bytes.starts_with("BM");
  if (ext == ".jpg" || ext == ".jpeg") return bytes.starts_with("\xFF\xD8\xFF");
  return false;
}

// A multiple-choice code as the candidate's answer is built: distinct option digits, ascending.
bool isMultipleChoiceCode(std::int64_t answer) {
  const std::string digits = std::to_string(answer);
  if (digits.size() < 2) return false;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] < '1' || digits[i] > '4') return false;
    if (i > 0 && digits[i] <= digits[i - 1]) return false;
  }
  return true;
}

// A min count of 0 for a type means the bank must hold none of it.
struct SampleBank {
  const char* name;    // test name
  const char* source;  // folder under samples/
  fs::path bankDir;
  const char* ksmode;
  int minJudgement;
  int minSingleChoice;
  int minMultipleChoice;
  std::vector<std::string> chapters;  // the subject's, in the order of their first question
};

// Makes gtest print a parameter by its name instead of its bytes.
void PrintTo(const SampleBank& sample, std::ostream* os) { *os << sample.name; }

class SampleBankTest : public ::testing::TestWithParam<SampleBank> {
 protected:
  // Each data.mdb is parsed once per test program and cached by path, so all tests of one
  // parameter share it. A std::map never moves its entries, so the returned reference stays valid
  // when later banks are added.
  static const Bank& bank() {
    static std::map<std::string, Bank> banks;
    const fs::path mdb = GetParam().bankDir / "data.mdb";
    auto it = banks.find(mdb.string());
    if (it == banks.end()) it = banks.emplace(mdb.string(), readBank(mdb)).first;
    return it->second;
  }
  // The beside_programs case reads the km1 sources.
  static fs::path sourceDir() { return fs::path(SAMPLE_SOURCE_DIR) / GetParam().source; }
};

TEST_P(SampleBankTest, SettingsRowNamesTheSubjectACaptionAndAPastDate) {
  ASSERT_EQ(bank().settings.size(), 1u);
  const Settings& s = bank().settings.front();
  EXPECT_EQ(s.ksmode, GetParam().ksmode);
  EXPECT_FALSE(s.title.empty());
  EXPECT_GT(s.explaindate, 0.0);
  EXPECT_LT(s.explaindate, exam::SystemClock().now()) << "the explanation links would stay hidden";
}

// Types not in the parameter get a count of 0 through the map. The last loop reports any type
// other than the three known ones.
TEST_P(SampleBankTest, HoldsEnoughQuestionsOfEachTypeForTwoDifferentPapers) {
  std::map<std::int64_t, int> counts;
  for (const Question& q : bank().questions) ++counts[q.type];
  EXPECT_GE(counts[kJudgement], GetParam().minJudgement);
  EXPECT_GE(counts[kSingleChoice], GetParam().minSingleChoice);
  if (GetParam().minMultipleChoice == 0) {
    EXPECT_EQ(counts[kMultipleChoice], 0) << "this subject never draws multiple choice";
  } else {
    EXPECT_GE(counts[kMultipleChoice], GetParam().minMultipleChoice);
  }
  for (const auto& [type, count] : counts) {
    EXPECT_TRUE(type == kJudgement || type == kSingleChoice || type == kMultipleChoice)
        << count << " questions of type " << type;
  }
}

TEST_P(SampleBankTest, IdsArePositiveAndUnique) {
  std::set<std::int64_t> ids;
  for (const Question& q : bank().questions) {
    EXPECT_GT(q.id, 0) << q.title;
    EXPECT_TRUE(ids.insert(q.id).second) << "id " << q.id << " twice";
  }
}

// A question of an unknown type skips the switch here. The count test reports it.
TEST_P(SampleBankTest, EveryAnswerIsValidForItsTypeAndOptionsAreFilled) {
  for (const Question& q : bank().questions) {
    SCOPED_TRACE("question " + std::to_string(q.id) + ": " + q.title);
    EXPECT_FALSE(q.title.empty());
    switch (q.type) {
      case kJudgement:
        EXPECT_TRUE(q.answer == 1 || q.answer == 2) << q.answer;
        EXPECT_EQ(q.items[0], "正确");
        EXPECT_EQ(q.items[1], "错误");
        break;
      case kSingleChoice:
        EXPECT_TRUE(q.answer >= 1 && q.answer <= 4) << q.answer;
        break;
      case kMultipleChoice:
        EXPECT_TRUE(isMultipleChoiceCode(q.answer)) << q.answer;
        break;
    }
    if (q.type != kJudgement) {
      // Four distinct values among four items means no two options are equal. Emptiness needs its
      // own check, because a single empty option would still be distinct.
      const std::set<std::string> distinct(q.items.begin(), q.items.end());
      EXPECT_EQ(distinct.size(), 4u) << "options repeat";
      for (const std::string& item : q.items) EXPECT_FALSE(item.empty());
    }
  }
}

// Set equality requires every position to be right at least once and allows no value outside the
// range.
TEST_P(SampleBankTest, RightAnswersAreSpreadOverThePositions) {
  std::set<std::int64_t> judgements, singles;
  for (const Question& q : bank().questions) {
    if (q.type == kJudgement) judgements.insert(q.answer);
    if (q.type == kSingleChoice) singles.insert(q.answer);
  }
  EXPECT_EQ(judgements, (std::set<std::int64_t>{1, 2}));
  EXPECT_EQ(singles, (std::set<std::int64_t>{1, 2, 3, 4}));
}

// Each question's page lies in tiku/ beside the bank, names the question and shows its picture
// through an address that leads from the page to the picture file.
TEST_P(SampleBankTest, EveryQuestionHasAnExplanationPageOfItsOwnBesideTheBank) {
  const fs::path pages = GetParam().bankDir / "tiku";
  std::set<std::int64_t> ids;
  for (const Question& q : bank().questions) {
    SCOPED_TRACE("question " + std::to_string(q.id));
    EXPECT_NE(q.explainid, 0);
    // explainid must be unique, so no two questions share a page.
    EXPECT_TRUE(ids.insert(q.explainid).second) << "page " << q.explainid << " is named twice";
    const fs::path page = pages / (std::to_string(q.explainid) + ".html");
    ASSERT_TRUE(fs::is_regular_file(page));
    const std::string html = fileBytes(page);
    // The title is looked for in its HTML-escaped form, as the page carries it.
    EXPECT_NE(html.find(tools::htmlEscaped(q.title)), std::string::npos);
    if (!q.picture.empty()) {
      const std::string address = tools::pictureAddress(q.picture);
      EXPECT_NE(html.find("src=\"" + address + "\""), std::string::npos);
      // fs::canonical throws when a path does not exist, and it resolves the .. steps of the
      // address. Both paths must therefore exist and lead to the same file.
      EXPECT_EQ(fs::canonical(pages / address), fs::canonical(picturePath(GetParam().bankDir, q.picture)));
    }
  }
  // Every entry in tiku counts, subfolders included, so a page left over with no question fails.
  const auto pageCount = std::distance(fs::directory_iterator(pages), fs::directory_iterator());
  EXPECT_EQ(static_cast<std::size_t>(pageCount), bank().questions.size());
}

TEST_P(SampleBankTest, EveryNamedPictureLiesInThePictureFolderInItsNamedFormat) {
  int named = 0, inSubfolder = 0;
  std::set<fs::path> used;
  for (const Question& q : bank().questions) {
    if (q.picture.empty()) continue;
    ++named;
    if (q.picture.find('\\') != std::string::npos) ++inSubfolder;
    const fs::path file = picturePath(GetParam().bankDir, q.picture);
    // Normalized, so that the walk of the picture folder below compares equal paths.
    used.insert(file.lexically_normal());
    SCOPED_TRACE(q.picture);
    // ASSERT ends the test at the first missing picture, before its bytes are read.
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_TRUE(formatMatchesExtension(file, fileBytes(file)));
  }
  EXPECT_GE(named, 20);
  EXPECT_GE(inSubfolder, 1);

  // Paths from this walk also begin with bankDir / "picture", so they match the entries stored in
  // used.
  for (const auto& entry : fs::recursive_directory_iterator(GetParam().bankDir / "picture")) {
    if (entry.is_regular_file()) {
      EXPECT_TRUE(used.contains(entry.path().lexically_normal())) << entry.path() << " is not used";
    }
  }
}

TEST_P(SampleBankTest, PicturesComeInEveryFormatTheWindowShowsWithAnAnimatedGif) {
  std::set<std::string> formats;
  bool animated = false;
  for (const auto& entry : fs::recursive_directory_iterator(GetParam().bankDir / "picture")) {
    if (!entry.is_regular_file()) continue;
    formats.insert(lowerExtension(entry.path()));
    // The looping extension block that animated GIFs carry.
    animated = animated || fileBytes(entry.path()).find("NETSCAPE2.0") != std::string::npos;
  }
  EXPECT_EQ(formats, (std::set<std::string>{".bmp", ".gif", ".jpg"}));
  EXPECT_TRUE(animated);
}

// The bank carries the CSV texts unchanged, row for row.
TEST_P(SampleBankTest, QuestionTextsOfTheSourcesAreFilledAndReachTheBank) {
  // The first record is the header naming the columns.
  const auto records = tools::parseCsv(fileBytes(sourceDir() / "shiti.csv"));
  ASSERT_FALSE(records.empty());
  const std::vector<std::string>& header = records.front().fields;
  // find returns end for a missing name, so the column becomes header.size(), which the ASSERT_LT
  // below rejects.
  const auto titleColumn = std::find(header.begin(), header.end(), "title") - header.begin();
  const auto idColumn = std::find(header.begin(), header.end(), "id") - header.begin();
  ASSERT_LT(static_cast<std::size_t>(titleColumn), header.size());
  ASSERT_LT(static_cast<std::size_t>(idColumn), header.size());

  std::map<std::int64_t, std::string> bankTitles;
  for (const Question& q : bank().questions) bankTitles[q.id] = q.title;
  // bankTitles is keyed by id, so this also requires one data row for each distinct bank question.
  ASSERT_EQ(records.size() - 1, bankTitles.size());
  for (auto it = records.begin() + 1; it != records.end(); ++it) {
    SCOPED_TRACE("line " + std::to_string(it->line));
    ASSERT_EQ(it->fields.size(), header.size());
    const std::string& title = it->fields[titleColumn];
    EXPECT_FALSE(title.empty());
    // An id the bank lacks reads as "", which fails here because the CSV title was checked to be
    // non-empty.
    EXPECT_EQ(bankTitles[std::stoll(it->fields[idColumn])], title);
  }
}

// Practice by chapter offers every sample question, each in one of its subject's chapters, and
// no chapter is empty.
TEST_P(SampleBankTest, EveryQuestionIsInAChapterOfItsSubject) {
  // used collects chapters in the order of their first question. Equality with the list requires
  // every chapter to be used and the listed order to hold.
  std::vector<std::string> used;
  for (const Question& q : bank().questions) {
    EXPECT_NE(std::ranges::find(GetParam().chapters, q.chapter), GetParam().chapters.end())
        << "id " << q.id << " in \"" << q.chapter << "\"";
    if (std::ranges::find(used, q.chapter) == used.end()) used.push_back(q.chapter);
  }
  EXPECT_EQ(used, GetParam().chapters);
}

const std::vector<std::string> kSubjectOneChapters = {"道路交通安全法律、法规和规章", "道路交通信号",
                                                      "安全行车、文明驾驶基础知识", "机动车驾驶操作相关基础知识"};
const std::vector<std::string> kSubjectFourChapters = {
    "恶劣气候和复杂道路条件下驾驶常识", "违法行为综合判断与案例分析", "安全行车常识", "驾驶职业道德和文明驾驶常识",
    "常见交通标志、标线和交警手势辨识", "紧急情况避险常识", "交通事故救护及常见危化品处置常识"};

// beside_programs checks the bank copied to PROGRAM_DIR against the km1 sources and limits. The
// test suffix comes from the parameter's name.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleBankTest,
    ::testing::Values(
        SampleBank{"km1", "km1", fs::path(SAMPLE_BANK_DIR) / "km1", "km1", 60, 90, 0, kSubjectOneChapters},
        SampleBank{"km4", "km4", fs::path(SAMPLE_BANK_DIR) / "km4", "km4", 30, 40, 10, kSubjectFourChapters},
        SampleBank{"beside_programs", "km1", fs::path(PROGRAM_DIR), "km1", 60, 90, 0, kSubjectOneChapters}),
    [](const ::testing::TestParamInfo<SampleBank>& info) { return std::string(info.param.name); });

}  // namespace
