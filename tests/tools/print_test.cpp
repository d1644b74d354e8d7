// exam-bank print, read back with poppler's own tools: the paper exam-bank paper draws, every
// question whole on one page, the key on a page of its own, real text in an embedded font.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "jet4_test_support.h"
#include "picture_bytes.h"

namespace {

namespace fs = std::filesystem;
using jet4test::examBank;
using jet4test::RunResult;
using jet4test::TempDir;

// The same seeds go to paper and print so both draw one paper, and the key page must repeat them.
const std::string kSeeds = "0.1234567,0.7654321,0.5";
const fs::path kKm4 = fs::path(SAMPLES_DIR) / "km4";

// pdftotext breaks and spaces text according to layout, so comparisons drop spaces, newlines, CR,
// tabs and form feeds from both sides; "1、 A\n B" becomes "1、AB".
std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
  return out;
}

bool contains(const std::string& text, const std::string& wanted) { return text.find(wanted) != std::string::npos; }

struct PaperQuestion {
  int id = 0;
  int type = 0;
  int answer = 0;
  std::string title;
  std::vector<std::string> items;
};

// The paper as exam-bank paper prints it, with the options from the bank itself.
std::vector<PaperQuestion> drawnPaper(const fs::path& bankFolder, const std::string& seeds) {
  // Option texts are keyed by the integer in each row's first column. They come from the columns
  // whose names start with "item", in column order, and a non-string value gives "".
  std::map<std::int64_t, std::vector<std::string>> itemsById;
  for (const jet4test::ReadTable& table : jet4test::readBack(bankFolder / "data.mdb")) {
    if (table.name != "shiti") continue;
    for (const auto& row : table.rows) {
      std::vector<std::string> items;
      for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c].name.starts_with("item"))
          items.push_back(std::holds_alternative<std::string>(row[c]) ? std::get<std::string>(row[c]) : "");
      itemsById[std::get<std::int64_t>(row[0])] = items;
    }
  }
  const RunResult paper = examBank("paper " + jet4test::quote(bankFolder.string()) + " --seeds " + seeds);
  EXPECT_EQ(paper.exitCode, 0) << paper.output;
  std::vector<PaperQuestion> questions;
  std::istringstream lines(paper.output);
  for (std::string line; std::getline(lines, line);) {
    PaperQuestion q;
    std::istringstream fields(line);
    std::string position;
    // Fields of a paper line: position, id, type and answer, then the title after one tab.
    fields >> position >> q.id >> q.type >> q.answer;
    // Skips the single tab so that getline keeps the title's own spaces.
    fields.get();
    std::getline(fields, q.title);
    // operator[] gives an empty list for an id the table lacked, and resize then pads it with "".
    q.items = itemsById[q.id];
    // Judgement questions keep two options and the others four, so extra item columns are cut off.
    q.items.resize(q.type == 0 ? 2 : 4);
    questions.push_back(q);
  }
  return questions;
}

std::string pdfText(const fs::path& pdf, int page = 0) {
  // Page 0 asks for the whole document; any other page number limits pdftotext to that one page
  // with -f and -l.
  const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  const RunResult text = jet4test::run("pdftotext -raw" + pages + " " + jet4test::quote(pdf.string()) + " -");
  EXPECT_EQ(text.exitCode, 0) << text.output;
  return text.output;
}

int pageCount(const fs::path& pdf) {
  const RunResult info = jet4test::run("pdfinfo " + jet4test::quote(pdf.string()));
  const std::size_t at = info.output.find("Pages:");
  // Takes the number after "Pages:" in pdfinfo's output, with stoi skipping the blanks; no such
  // field gives 0.
  return at == std::string::npos ? 0 : std::stoi(info.output.substr(at + 6));
}

std::string keyOf(const PaperQuestion& q) {
  // Judgement: answer 1 is 对 and any other answer is 错.
  if (q.type == 0) return q.answer == 1 ? "对" : "错";
  std::string letters;
  // Each of the digits 1 to 4 found in the answer gives a letter, always in A to D order; answer
  // 42 gives "BD" and 1234 gives "ABCD".
  for (char digit = '1'; digit <= '4'; ++digit)
    if (std::to_string(q.answer).find(digit) != std::string::npos) letters += static_cast<char>('A' + digit - '1');
  return letters;
}

TEST(ExamBankPrint, PrintsThePaperThatPaperDrawsWithEachQuestionWholeOnOnePage) {
  TempDir dir;
  const RunResult printed = examBank("print " + jet4test::quote(kKm4.string()) + " " +
                                     jet4test::quote((dir / "paper.pdf").string()) + " --seeds " + kSeeds);
  ASSERT_EQ(printed.exitCode, 0) << printed.output;
  // Only paper.pdf is left in the folder, so printing leaves no temporary files beside it.
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"paper.pdf"});

  const std::vector<PaperQuestion> paper = drawnPaper(kKm4, kSeeds);
  ASSERT_EQ(paper.size(), 50u);
  const std::string all = withoutBlanks(pdfText(dir / "paper.pdf"));
  EXPECT_TRUE(contains(all, "机动车驾驶人科目四安全文明驾驶常识模拟考试")) << all;
  EXPECT_TRUE(contains(all, "科目四共50题考试时间30分钟")) << all;
  EXPECT_TRUE(contains(all, "姓名"));
  EXPECT_TRUE(contains(all, "得分"));

  // In the paper's order, and each with its lettered options on the page its title is on.
  const int pages = pageCount(dir / "paper.pdf");
  std::vector<std::string> pageTexts;
  for (int p = 1; p <= pages; ++p) pageTexts.push_back(withoutBlanks(pdfText(dir / "paper.pdf", p)));
  // page never goes back, so each block must lie whole on the same page as the previous question
  // or a later one. This checks both the order and that no question is split across pages.
  std::size_t page = 0;
  for (std::size_t i = 0; i < paper.size(); ++i) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    // The block is the question number, 、, the title, and then each option as a letter, a dot and
    // the text. Blanks are stripped from it like the page text.
    std::string block = std::to_string(i + 1) + "、" + paper[i].title;
    for (std::size_t k = 0; k < paper[i].items.size(); ++k)
      block += std::string(1, static_cast<char>('A' + k)) + "." + paper[i].items[k];
    block = withoutBlanks(block);
    while (page < pageTexts.size() && !contains(pageTexts[page], block)) ++page;
    ASSERT_LT(page, pageTexts.size()) << block << " is on no page whole, or not in order";
  }

  // The key alone on the last page.
  const std::string& keyPage = pageTexts.back();
  EXPECT_TRUE(keyPage.starts_with("答案")) << keyPage;
  // The last question is found before the final page, so the key page holds no question.
  EXPECT_LT(page, pageTexts.size() - 1);
  std::string key;
  // The key runs as "1.对2.B…" with no blanks, matching the page text with its blanks stripped.
  for (std::size_t i = 0; i < paper.size(); ++i) key += std::to_string(i + 1) + "." + keyOf(paper[i]);
  EXPECT_TRUE(contains(keyPage, key)) << keyPage;
  EXPECT_TRUE(contains(keyPage, "试卷种子" + kSeeds)) << keyPage;
}

TEST(ExamBankPrint, EmbedsTheCjkFontAndDrawsTheFirstPage) {
  TempDir dir;
  ASSERT_EQ(examBank("print " + jet4test::quote(kKm4.string()) + " " + jet4test::quote((dir / "paper.pdf").string()) +
                     " --seeds " + kSeeds)
                .exitCode,
            0);
  const RunResult fonts = jet4test::run("pdffonts " + jet4test::quote((dir / "paper.pdf").string()));
  EXPECT_NE(fonts.output.find("ExamBankPrintCJK-Regular"), std::string::npos) << fonts.output;
  EXPECT_EQ(fonts.output.find("NotoSans"), std::string::npos) << "a fallback font in: " << fonts.output;
  // Each line that names an ExamBank font must contain " yes "; the test takes it as that font's
  // embedded column.
  for (std::size_t at = fonts.output.find("ExamBank"); at != std::string::npos; at = fonts.output.find("ExamBank", at + 1)) {
    const std::string line = fonts.output.substr(at, fonts.output.find('\n', at) - at);
    EXPECT_NE(line.find(" yes "), std::string::npos) << "not embedded: " << line;
  }

  // The first page is rendered at 30 dpi in gray. pdftoppm picks the file name, so the loop below
  // takes whichever .pgm it wrote.
  ASSERT_EQ(jet4test::run("pdftoppm -f 1 -l 1 -r 30 -gray " + jet4test::quote((dir / "paper.pdf").string()) + " " +
                          jet4test::quote((dir / "page").string()))
                .exitCode,
            0);
  fs::path image;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".pgm") image = entry.path();
  std::ifstream in(image, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  in.get();
  std::string pixels(static_cast<std::size_t>(width * height), '\0');
  in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  ASSERT_EQ(magic, "P5");
  ASSERT_GT(width, 200);
  // A pixel below 160 counts as dark, and more than 1 in 50 must be dark; a 10000-pixel page needs
  // over 200.
  const auto dark = std::ranges::count_if(pixels, [](char p) { return static_cast<unsigned char>(p) < 160; });
  EXPECT_GT(dark, static_cast<long>(pixels.size() / 50)) << "the first page is (nearly) blank";
}

TEST(ExamBankPrint, LeavesTheKeyOutOnRequest) {
  TempDir dir;
  const std::string bank = jet4test::quote(kKm4.string());
  ASSERT_EQ(examBank("print " + bank + " " + jet4test::quote((dir / "with.pdf").string()) + " --seeds " + kSeeds).exitCode, 0);
  ASSERT_EQ(examBank("print " + bank + " " + jet4test::quote((dir / "without.pdf").string()) + " --no-key --seeds " + kSeeds)
                .exitCode,
            0);
  // --no-key must drop exactly the one key page.
  EXPECT_EQ(pageCount(dir / "without.pdf"), pageCount(dir / "with.pdf") - 1);
  EXPECT_EQ(withoutBlanks(pdfText(dir / "without.pdf")).find("答案"), std::string::npos);
}

// A picture that is a pipe would keep an ordinary open waiting for a writer for ever: the paper is
// printed without it.
TEST(ExamBankPrint, PrintsAroundPicturesThatAreNoFiles) {
  TempDir dir;
  const fs::path bank = dir / "bank";
  // The pictures are changed only in a copy, so the sample bank stays as it is for the other
  // tests.
  fs::copy(kKm4, bank, fs::copy_options::recursive);
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::recursive_directory_iterator(bank / "picture"))
    if (entry.is_regular_file()) pictures.push_back(entry.path());
  ASSERT_FALSE(pictures.empty());
  for (const fs::path& picture : pictures) {
    fs::remove(picture);
    // Each picture file becomes a FIFO with no writer under the same name, and timeout 30 stops
    // the run if an open waits on one.
    ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0) << picture;
  }
  const RunResult result = jet4test::run("timeout 30 " + std::string(EXAM_BANK_PATH) + " print " +
                                         jet4test::quote(bank.string()) + " " +
                                         jet4test::quote((dir / "paper.pdf").string()) + " --seeds " + kSeeds);
  // Exit status 1 reports pictures left out, but a PDF of more than one page is still written.
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("left out: not a regular file"), std::string::npos) << result.output;
  EXPECT_GT(pageCount(dir / "paper.pdf"), 1);
}

// Every picture of the sample damaged as banks' pictures come damaged: each question printed
// without its picture is told with its number, the picture and the reason, the last line counts
// them, the file is written to be looked at and the exit status says it is not whole.
TEST(ExamBankPrint, TellsEveryPictureItLeavesOutAndWhy) {
  TempDir dir;
  const fs::path bank = dir / "bank";
  fs::copy(kKm4, bank, fs::copy_options::recursive);
  for (const auto& entry : fs::recursive_directory_iterator(bank / "picture")) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = jet4test::fileText(entry.path());
    const std::string ext = entry.path().extension().string();
    // A picture that is not .jpg is cut to its first half.
    std::string damaged = bytes.substr(0, bytes.size() / 2);
    if (ext == ".jpg") {
      const std::size_t scan = picturetest::jpegScanStart(bytes);
      // A .jpg is cut with picturetest::cutAndClosed halfway between jpegScanStart's offset and
      // the file's end; a scan start of 600 in a 2600-byte file gives 1600.
      damaged = picturetest::cutAndClosed(bytes, scan + (bytes.size() - scan) / 2);
    }
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << damaged;
  }
  const RunResult result = examBank("print " + jet4test::quote(bank.string()) + " " +
                                    jet4test::quote((dir / "paper.pdf").string()) + " --seeds " + kSeeds);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  std::istringstream lines(result.output);
  int leftOut = 0;
  std::string summary;
  for (std::string line; std::getline(lines, line);) {
    // A line without the question prefix is taken as the summary, and the last such line wins.
    if (!line.starts_with("exam-bank print: question ")) {
      summary = line;
      continue;
    }
    ++leftOut;
    SCOPED_TRACE(line);
    const std::size_t name = line.find(", picture ");
    const std::size_t said = line.find(" left out: ");
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(said, std::string::npos);
    // 10 and 11 are the lengths of ", picture " and " left out: ".
    const std::string picture = line.substr(name + 10, said - name - 10);
    const std::string reason = line.substr(said + 11);
    if (picture.ends_with(".jpg")) {
      EXPECT_TRUE(reason.starts_with("the JPEG picture is damaged (")) << reason;
    } else if (picture.ends_with(".gif")) {
      EXPECT_EQ(reason, "the GIF picture is cut short (its blocks do not reach the trailer)");
    } else {
      EXPECT_EQ(reason, "the BMP picture is cut short (rows of pixels are missing)");
    }
  }
  EXPECT_GT(leftOut, 0);
  // The summary's count must equal the number of question lines seen.
  EXPECT_EQ(summary, (dir / "paper.pdf").string() + ": 50 questions and the answer key; " + std::to_string(leftOut) +
                         " pictures left out");
  EXPECT_GT(pageCount(dir / "paper.pdf"), 1);
}

TEST(ExamBankPrint, ExplainsWhatItCannotPrintAndWritesNothing) {
  TempDir dir;
  fs::create_directory(dir / "nobank");
  fs::create_directory(dir / "nosubject");
  {
    // The sources live in their own TempDir and go when this scope ends; only the built bank stays
    // in dir/nosubject.
    TempDir sources;
    fs::create_directory(sources / "src");
    std::ofstream(sources / "src" / "config.csv") << "ksmode,title\nkm2,x\n";
    std::ofstream(sources / "src" / "shiti.csv") << "id,type,title,answer\n1,0,t,1\n";
    ASSERT_EQ(examBank("build " + jet4test::quote((sources / "src").string()) + " " +
                       jet4test::quote((dir / "nosubject" / "data.mdb").string()))
                  .exitCode,
              0);
  }
  struct Case {
    std::string bank, out, fragment;
  };
  // The cases are: a folder without data.mdb, a km2 bank, and an output whose folder does not
  // exist.
  const std::vector<Case> cases = {
      {(dir / "nobank").string(), (dir / "a.pdf").string(), "Could not find file '" + (dir / "nobank").string() + "/data.mdb'"},
      {(dir / "nosubject").string(), (dir / "a.pdf").string(), "config's ksmode is \"km2\", not \"km1\" or \"km4\""},
      {kKm4.string(), (dir / "missing" / "a.pdf").string(), (dir / "missing" / "a.pdf").string() + ": cannot write the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    const RunResult result = examBank("print " + jet4test::quote(c.bank) + " " + jet4test::quote(c.out));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(c.fragment), std::string::npos) << result.output;
  }
  // No case may leave a.pdf, nor create the missing folder.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"nobank", "nosubject"}));
  struct Usage {
    const char* arguments;
    const char* said;
  };
  // These are command-line errors, which exit 2, unlike the bank errors above, which exit 1.
  const Usage usages[] = {
      {"print", "usage: exam-bank print BANK_DIR OUT.pdf"},
      {"print bank", "usage: exam-bank print BANK_DIR OUT.pdf"},
      {"print bank a.pdf b.pdf", "usage: exam-bank print BANK_DIR OUT.pdf"},
      {"print bank a.pdf --seeds 2,0,0", "exam-bank print: --seeds needs three decimal numbers"},
      {"print bank a.pdf --seeds", "exam-bank print: --seeds needs three decimal numbers"},
      {"print bank a.pdf --key", "exam-bank print: unknown option \"--key\""},
      {"print -x bank a.pdf", "exam-bank print: unknown option \"-x\""},
  };
  for (const Usage& u : usages) {
    SCOPED_TRACE(u.arguments);
    const RunResult result = examBank(u.arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find(u.said), std::string::npos) << result.output;
  }
}

// The line that starts with `prefix`, without it; "" when there is none.
std::string lineAfter(const std::string& output, const std::string& prefix) {
  std::istringstream lines(output);
  // Returns the first line that starts with the prefix.
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  return "";
}

// A short paper is printed all the same; every other problem leaves no file. Either way print
// tells it in the words of exam-bank paper.
TEST(ExamBankPrint, TellsAPapersProblemsAsPaperDoes) {
  TempDir dir;
  // An ASSERT inside this void lambda only leaves the lambda, and the test goes on.
  const auto build = [&](const std::string& name, const std::string& config, const std::string& shiti) {
    TempDir sources;
    std::ofstream(sources / "config.csv") << config;
    // An empty shiti writes no shiti.csv, so that bank is built without the table.
    if (!shiti.empty()) std::ofstream(sources / "shiti.csv") << shiti;
    const RunResult built =
        examBank("build " + jet4test::quote(sources.path().string()) + " " + jet4test::quote((dir / name / "data.mdb").string()));
    ASSERT_EQ(built.exitCode, 0) << built.output;
  };
  // One type 0 and one type 1 question: the km4 paper gets 1 of 20 and 1 of 25.
  const std::string shiti = "id,type,title,item1,item2,answer\n1,0,题一,对,错,1\n2,1,题二,甲,乙,2\n";
  fs::create_directories(dir / "short");
  build("short", "ksmode,title\nkm4,短\n", shiti);
  fs::create_directories(dir / "nosubject");
  build("nosubject", "ksmode,title\nkm2,x\n", shiti);
  fs::create_directories(dir / "noshiti");
  build("noshiti", "ksmode,title\nkm4,x\n", "");
  const struct {
    const char* bank;
    int exitCode;
    const char* fragment;
  } cases[] = {
      {"short", 0, "the paper is short: the bank gave 1 of 20 judgement questions (type 0), 1 of 25 single-choice"},
      {"nosubject", 1, "config's ksmode is \"km2\", not \"km1\" or \"km4\": the bank draws no paper"},
      {"noshiti", 1, "no paper from the bank "},
      {"nowhere", 1, "cannot open the bank "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bank);
    const std::string bank = jet4test::quote((dir / c.bank).string());
    const RunResult paper = examBank("paper " + bank + " --seeds " + kSeeds);
    const RunResult print = examBank("print " + bank + " " + jet4test::quote((dir / "out.pdf").string()) + " --seeds " + kSeeds);
    EXPECT_EQ(print.exitCode, c.exitCode) << print.output;
    const std::string said = lineAfter(paper.output, "exam-bank paper: ");
    EXPECT_TRUE(said.starts_with(c.fragment)) << paper.output;
    // Print must report the same words as paper, each after its own prefix.
    EXPECT_EQ(lineAfter(print.output, "exam-bank print: "), said) << print.output;
    EXPECT_EQ(fs::exists(dir / "out.pdf"), c.exitCode == 0);
    // Removed each round so the next case starts with no out.pdf.
    fs::remove(dir / "out.pdf");
  }
}

}  // namespace
