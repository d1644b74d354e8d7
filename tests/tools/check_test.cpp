// exam-bank check on banks with one fault each: every fault found, on its own line, with table,
// id and field, errors and warnings told apart, and the exit status the bank keeper relies on.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <utility>

#include "bank_fixture.h"
#include "jet4_test_support.h"
#include "picture_bytes.h"

namespace {

namespace fs = std::filesystem;

// One row of table shiti as make writes it to CSV, its fields in the order of Bank::header, with
// chapter appended only when the bank has that field.
struct Row {
  std::string id, type, title;
  // Four non-empty options by default, so no question trips the check on an empty option that its
  // type shows.
  std::array<std::string, 4> items{"甲", "乙", "丙", "丁"};
  // An explainid of "0" counts as naming no explanation page: setting id 102 back to "0" is what
  // gives the warning that no question names one.
  std::string picture, answer, explainid = "0";
  std::string chapter;  // written when the bank has the field
};

// A whole bank as text: the config and shiti tables as CSV with typed headers, plus the picture
// files; make turns it into a bank folder.
struct Bank {
  // A header of name[:type] fields and one data row; cases that spoil the config replace the whole
  // string.
  std::string config = "ksmode,explaindate:datetime,title\nkm4,2024-01-01,科目四\n";
  // A ":type" suffix sets a field's type; the case with answer:text makes the check report a Text
  // field, so a field without a suffix is read as text here.
  std::string header = "id:long,type:integer,title,item1,item2,item3,item4,picture,answer:integer,explainid:long";
  std::vector<Row> rows;
  // Keys may hold '/', and make creates the subfolders under picture/ for them.
  std::map<std::string, std::string> pictures;  // file under picture/ -> bytes
  // When false, make builds no table shiti at all, which the check reports as an error.
  bool withShiti = true;
  bool withChapter = false;  // shiti has the optional field chapter
};

// Every question in a chapter of its own type.
void placeInChapters(Bank& bank) {
  // The chapter name comes from the question's type, so type "2" gives "第2章" and the good bank
  // gets three chapters.
  bank.withChapter = true;
  for (Row& row : bank.rows) row.chapter = "第" + row.type + "章";
}

// Big-endian bytes of v, as PNG stores numbers: 8000 (0x1F40) becomes 00 00 1F 40.
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Only a PNG's header, which is all the check needs to refuse a picture too large to show.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
  // The explicit length 16 is needed because the literal holds NUL bytes: 8 signature bytes, the
  // chunk length 13 and "IHDR". Then come width and height, and bit depth 8, colour type 2 and
  // three zero bytes, with no CRC and no image data. 8000 x 6000 is 48000000 pixels, above the
  // 40000000 the check allows.
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + be32(width) + be32(height) + std::string("\x08\x02\0\0\0", 5);
}

// The front half by integer division, so 101 bytes keep 50; the picture stays recognisable but
// loses its end.
std::string half(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

// 50 questions: judgements 1–20 (type 0, answer 1), single choices 101–125 (type 1, answer 4) and
// multiple choices 201–205 (type 2, answer 134). This passes the check with no findings.
Bank goodKm4Bank() {
  Bank bank;
  // Adds count rows with ids first to first+count-1.
  auto add = [&](int type, int first, int count, const std::string& answer) {
    for (int id = first; id < first + count; ++id)
      bank.rows.push_back({std::to_string(id), std::to_string(type), "题 " + std::to_string(id), {"甲", "乙", "丙", "丁"},
                           "", answer, "0", ""});
  };
  // rows[0] is id 1, rows[20] is id 101 and rows[21] is id 102, which the picture and explainid
  // lines below rely on.
  add(0, 1, 20, "1");
  add(1, 101, 25, "4");
  add(2, 201, 5, "134");
  bank.rows[0].picture = "sign.png";
  // The file is written as road/photo.jpg. Because the good bank gives no finding, the check
  // matches the backslash and the letter case to that file and counts it as named.
  bank.rows[20].picture = "road\\photo.JPG";
  // The only question that names an explanation page; the explaindate warnings below all name id
  // 102.
  bank.rows[21].explainid = "40001";
  bank.pictures = {{"sign.png", picturetest::pngBytes(400, 300)}, {"road/photo.jpg", picturetest::jpegBytes(160, 120)}};
  return bank;
}

// Finds the first row with this id. An id that no row has throws out_of_range, so a case that
// looks up an id an earlier step renamed fails at once.
Row& withId(Bank& bank, const std::string& id) {
  for (Row& row : bank.rows)
    if (row.id == id) return row;
  throw std::out_of_range(id);
}

// Options are appended as they are, so they must begin with a blank, as " --json" does.
jet4test::RunResult check(const testbank::TempBank& temp, const std::string& options = "") {
  return jet4test::examBank("check " + jet4test::quote(temp.folder()) + options);
}

// Builds the tables first and then the picture files, so a bank without shiti still gets its
// pictures and their unused warnings.
void make(testbank::TempBank& temp, const Bank& bank) {
  std::map<std::string, std::string> tables{{"config", bank.config}};
  if (bank.withShiti) {
    // The chapter field is declared in the header only when the bank has it; rows add a matching
    // column below.
    std::string csv = bank.header + (bank.withChapter ? ",chapter\n" : "\n");
    for (const Row& r : bank.rows) {
      // Numbers go in raw and text through csvField, so an empty id or type becomes an empty, NULL
      // cell.
      csv += r.id + ',' + r.type + ',' + testbank::csvField(r.title);
      for (const std::string& item : r.items) csv += ',' + testbank::csvField(item);
      csv += ',' + testbank::csvField(r.picture) + ',' + r.answer + ',' + r.explainid;
      csv += (bank.withChapter ? ',' + testbank::csvField(r.chapter) : "") + '\n';
    }
    tables["shiti"] = csv;
  }
  temp.buildTables(tables);
  for (const auto& [name, bytes] : bank.pictures) {
    const fs::path file = fs::path(temp.folder()) / "picture" / name;
    fs::create_directories(file.parent_path());
    // The temporary stream is flushed and closed at the end of this statement, before check runs.
    std::ofstream(file, std::ios::binary) << bytes;
  }
}

// One bank fault: spoil applies it to a fresh good bank. Each entry of findings is compared as a
// prefix of the printed line, so a finding may stop where decoder text follows. summary is what
// follows "<folder>: " on the last line.
struct Case {
  const char* what;
  std::function<void(Bank&)> spoil;
  std::vector<std::string> findings;  // the lines check prints before its summary
  std::string summary;
};

TEST(ExamBankCheck, FindsEveryFaultOfABankOnALineOfItsOwn) {
  const std::vector<Case> cases = {
      {"a good bank", [](Bank&) {}, {}, "0 errors, 0 warnings"},
      {"ksmode in capitals", [](Bank& b) { b.config = "ksmode,explaindate:datetime,title\nKM4,2024-01-01,科目四\n"; },
       {"error: config, ksmode: config's ksmode is \"KM4\", not \"km1\" or \"km4\": the bank draws no paper (it differs "
        "from \"km4\" in letter case or blanks)"},
       "1 error, 0 warnings"},
      {"ksmode with a blank", [](Bank& b) { b.config = "ksmode,explaindate:datetime,title\nkm4 ,2024-01-01,科目四\n"; },
       {"error: config, ksmode: config's ksmode is \"km4 \", not \"km1\" or \"km4\": the bank draws no paper (it differs "
        "from \"km4\" in letter case or blanks)"},
       "1 error, 0 warnings"},
      {"a multiple choice of 31", [](Bank& b) { withId(b, "203").answer = "31"; },
       {"error: shiti, id 203, answer: the answer 31 does not fit a multiple choice: two to four distinct digits 1 to 4 "
        "in ascending order (A and C is 13), so no candidate's answer can ever equal it"},
       "1 error, 0 warnings"},
      {"multiple choices of one digit, a repeated digit, a 5", [](Bank& b) {
         // One digit is too few for a multiple choice, 113 repeats a digit and 125 holds a 5,
         // which is not an option.
         withId(b, "201").answer = "2";
         withId(b, "202").answer = "113";
         withId(b, "204").answer = "125";
       },
       {"error: shiti, id 201, answer: the answer 2 does not fit a multiple choice",
        "error: shiti, id 202, answer: the answer 113 does not fit a multiple choice",
        "error: shiti, id 204, answer: the answer 125 does not fit a multiple choice"},
       "3 errors, 0 warnings"},
      {"a judgement of 3 and a single choice of 0 and 5", [](Bank& b) {
         // A judgement only takes 1 or 2, and a single choice only 1 to 4.
         withId(b, "7").answer = "3";
         withId(b, "102").answer = "0";
         withId(b, "103").answer = "5";
       },
       {"error: shiti, id 7, answer: the answer 3 does not fit a judgement: 1 (true) or 2 (false)",
        "error: shiti, id 102, answer: the answer 0 does not fit a single choice: 1 to 4 for A to D",
        "error: shiti, id 103, answer: the answer 5 does not fit a single choice: 1 to 4 for A to D"},
       "3 errors, 0 warnings"},
      {"two questions with one id", [](Bank& b) { withId(b, "110").id = "105"; },
       {"error: shiti, id 105, id: row 30 has the same id as row 25"}, "1 error, 0 warnings"},
      {"ids of 0 and less, and none", [](Bank& b) {
         // Id 5 is rows[4]. With its id empty the finding names it by its 1-based row, "row 5",
         // since there is no id to give.
         withId(b, "3").id = "0";
         withId(b, "4").id = "-4";
         withId(b, "5").id = "";
       },
       {"error: shiti, id 0, id: the id is 0; an id of 0 or less changes how the paper is drawn",
        "error: shiti, id -4, id: the id is -4; an id of 0 or less changes how the paper is drawn",
        "error: shiti, row 5, id: the id is empty (NULL): the question's place in a paper is undefined"},
       "3 errors, 0 warnings"},
      {"empty title and shown options", [](Bank& b) {
         // Id 9 is a judgement, 111 a single choice and 205 a multiple choice, so each empty
         // option is one its question shows.
         withId(b, "9").title = "";
         withId(b, "9").items[1] = "";
         withId(b, "10").items[2] = "";  // a judgement does not show item3
         withId(b, "111").items[3] = "";
         withId(b, "205").items[0] = "";
       },
       {"error: shiti, id 9, title: the title is empty",
        "error: shiti, id 9, item2: item2 is empty, and a judgement question shows it",
        "error: shiti, id 111, item4: item4 is empty, and a single-choice question shows it",
        "error: shiti, id 205, item1: item1 is empty, and a multiple-choice question shows it"},
       "4 errors, 0 warnings"},
      {"pictures that cannot be shown", [](Bank& b) {
         // No file is written for gone.png, so it is reported as missing.
         withId(b, "11").picture = "gone.png";
         withId(b, "12").picture = "notes.png";
         withId(b, "13").picture = "huge.png";
         withId(b, "14").picture = "cut.jpg";
         // The last two paths are reported on the path alone, with no picture/ prefix, unlike the
         // ones that reach a file.
         withId(b, "15").picture = "/etc/passwd";
         withId(b, "16").picture = "..\\data.mdb";
         withId(b, "17").picture = "folder";
         b.pictures["notes.png"] = "just text";
         // Only a header, yet the size from the header alone is enough to refuse it.
         b.pictures["huge.png"] = pngHeader(8000, 6000);
         // The first 300 bytes of a real JPEG; the check notices that the image has no end marker.
         b.pictures["cut.jpg"] = picturetest::jpegBytes(40, 30).substr(0, 300);
         // Writing this file makes picture/folder a directory, which id 17 names. Id 18 names the
         // file itself, a valid 1x1 picture, so it gives no finding and no unused warning.
         b.pictures["folder/inside.png"] = picturetest::pngBytes(1, 1);
         withId(b, "18").picture = "folder/inside.png";
       },
       {"error: shiti, id 11, picture: picture/gone.png: the file is missing",
        "error: shiti, id 12, picture: picture/notes.png: not a JPEG, GIF, PNG or BMP picture",
        "error: shiti, id 13, picture: picture/huge.png: the picture has 8000 x 6000 pixels, more than the 40000000 the "
        "exam shows",
        "error: shiti, id 14, picture: picture/cut.jpg: the JPEG picture is cut short (its image has no end marker)",
        "error: shiti, id 15, picture: the picture \"/etc/passwd\" is an absolute path or leaves the picture folder",
        "error: shiti, id 16, picture: the picture \"..\\data.mdb\" is an absolute path or leaves the picture folder",
        "error: shiti, id 17, picture: picture/folder: not a regular file"},
       "7 errors, 0 warnings"},
      {"pictures the window would leave empty", [](Bank& b) {
         const std::string jpeg = picturetest::jpegBytes(160, 120);
         // Offset where the JPEG's scan data starts, used to cut inside the image data itself.
         const std::size_t scan = picturetest::jpegScanStart(jpeg);
         withId(b, "11").picture = "half.png";
         withId(b, "12").picture = "half.gif";
         withId(b, "13").picture = "exif.jpg";
         withId(b, "14").picture = "closed.jpg";
         // Ids 11 and 15 name one file, and it is reported for each question that names it.
         withId(b, "15").picture = "half.png";
         withId(b, "16").picture = "empty.gif";
         b.pictures["half.png"] = half(picturetest::pngBytes(160, 120));
         b.pictures["half.gif"] = half(picturetest::gifBytes());
         b.pictures["empty.gif"] = picturetest::gifWithoutImage();
         // Even with a thumbnail in the kept part, the halved copy is still reported as lacking
         // its end marker.
         b.pictures["exif.jpg"] = half(picturetest::withExifThumbnail(jpeg));
         // Cut halfway through the scan data: for a scan at 600 in 1000 bytes, the cut falls at
         // 800. The decoder's own message becomes part of the finding.
         b.pictures["closed.jpg"] = picturetest::cutAndClosed(jpeg, scan + (jpeg.size() - scan) / 2);
       },
       {"error: shiti, id 11, picture: picture/half.png: the PNG picture is damaged (",
        "error: shiti, id 12, picture: picture/half.gif: the GIF picture is cut short (its blocks do not reach the trailer)",
        "error: shiti, id 13, picture: picture/exif.jpg: the JPEG picture is cut short (its image has no end marker)",
        "error: shiti, id 14, picture: picture/closed.jpg: the JPEG picture is damaged (Corrupt JPEG data: premature end "
        "of data segment)",
        "error: shiti, id 15, picture: picture/half.png: the PNG picture is damaged (",
        "error: shiti, id 16, picture: picture/empty.gif: the GIF picture holds no image (its trailer comes before any "
        "image block)"},
       "6 errors, 0 warnings"},
      {"a ksmode with control characters", [](Bank& b) {
         // The quoted CSV cell puts control bytes and a newline into ksmode. The finding prints
         // each as a \x escape, the newline as \x0a, so it stays on one line.
         b.config = "ksmode,explaindate:datetime,title\n\"km\x1b[31m4\x7f\x0e\x06\n\",2024-01-01,科目四\n";
       },
       {"error: config, ksmode: config's ksmode is \"km\\x1b[31m4\\x7f\\x0e\\x06\\x0a\", not \"km1\" or \"km4\": the "
        "bank draws no paper"},
       "1 error, 0 warnings"},
      {"a picture no question names", [](Bank& b) { b.pictures["old/unused.gif"] = "GIF89a\x01\x00\x01\x00"; },
       {"warning: picture/old/unused.gif: no question names this picture"}, "0 errors, 1 warning"},
      {"too few multiple choices for km4", [](Bank& b) { b.rows.pop_back(); },
       {"error: shiti, type: a km4 paper draws 5 multiple-choice questions (type 2), the bank holds 4: every paper has "
        "49 questions instead of 50"},
       "1 error, 0 warnings"},
      {"types a paper never draws", [](Bank& b) {
         // For km1 the bank holds 20 judgements and 25 single choices against 40 and 60 drawn, so
         // a paper has 45 of 100. The multiple choices and type 7 are only warned of.
         b.config = "ksmode,explaindate:datetime,title\nkm1,2024-01-01,科目一\n";
         b.rows.push_back({"900", "7", "题", {"a", "b", "c", "d"}, "", "1", "40009", ""});
       },
       {"warning: shiti, id 201, type: a multiple-choice question never enters a km1 paper",
        "warning: shiti, id 202, type: a multiple-choice question never enters a km1 paper",
        "warning: shiti, id 203, type: a multiple-choice question never enters a km1 paper",
        "warning: shiti, id 204, type: a multiple-choice question never enters a km1 paper",
        "warning: shiti, id 205, type: a multiple-choice question never enters a km1 paper",
        "warning: shiti, id 900, type: type 7 is not 0, 1 or 2: the question never enters a paper",
        "error: shiti, type: a km1 paper draws 40 judgement questions (type 0), the bank holds 20: every paper has 45 "
        "questions instead of 100",
        "error: shiti, type: a km1 paper draws 60 single-choice questions (type 1), the bank holds 25: every paper has 45 "
        "questions instead of 100"},
       "2 errors, 6 warnings"},
      {"a question without a type", [](Bank& b) { withId(b, "205").type = ""; },
       {"warning: shiti, id 205, type: the type is empty (NULL): the question never enters a paper",
        "error: shiti, type: a km4 paper draws 5 multiple-choice questions (type 2), the bank holds 4: every paper has "
        "49 questions instead of 50"},
       "1 error, 1 warning"},
      {"an explainid without explaindate", [](Bank& b) { b.config = "ksmode,explaindate:datetime,title\nkm4,,科目四\n"; },
       {"warning: shiti, id 102, explainid: the question names explanation page 40001, but config's explaindate is "
        "empty, so the date that offers the link is day 0 (1899-12-30)"},
       "0 errors, 1 warning"},
      {"an explaindate in text that is no date", [](Bank& b) { b.config = "ksmode,explaindate:text,title\nkm4,30 days,科目四\n"; },
       {"warning: shiti, id 102, explainid: the question names explanation page 40001, but config's explaindate "
        "\"30 days\" does not read as a date, so the date that offers the link is day 0 (1899-12-30)"},
       "0 errors, 1 warning"},
      {"an explaindate without explainid", [](Bank& b) { withId(b, "102").explainid = "0"; },
       {"warning: config, explaindate: explaindate is set, but no question names an explanation page (explainid)"},
       "0 errors, 1 warning"},
      {"every question in a chapter", placeInChapters, {}, "0 errors, 0 warnings"},
      {"a field chapter with no chapter in it", [](Bank& b) { b.withChapter = true; }, {}, "0 errors, 0 warnings"},
      {"some questions without a chapter", [](Bank& b) {
         // Three of the 50 questions lose their chapter, and only the first, id 3, is named.
         placeInChapters(b);
         withId(b, "3").chapter = "";
         withId(b, "105").chapter = "";
         withId(b, "201").chapter = "";
       },
       {"warning: shiti, id 3, chapter: 3 of 50 questions have no chapter, the others have one: practice by chapter "
        "never offers those (this is the first)"},
       "0 errors, 1 warning"},
      {"no table shiti", [](Bank& b) { b.withShiti = false; },
       {"error: shiti: the bank has no table 'shiti': the exam draws no paper",
        "warning: picture/road/photo.jpg: no question names this picture",
        "warning: picture/sign.png: no question names this picture"},
       "1 error, 2 warnings"},
      {"a missing field and one the exam cannot read", [](Bank& b) {
         // item4x leaves the table with no item4, and answer:text makes answer a Text field where
         // an integer is read.
         b.header = "id:long,type:integer,title,item1,item2,item3,item4x,picture,answer:text,explainid:long";
       },
       {"error: shiti, item4: the table has no field item4",
        "error: shiti, answer: a Text field, but the exam reads it as an integer (Byte, Integer or Long Integer)"},
       "2 errors, 0 warnings"},
      {"a ksmode in a number field", [](Bank& b) { b.config = "ksmode:double,explaindate:datetime,title\n4,2024-01-01,科目四\n"; },
       {"error: config, ksmode: config's ksmode is \"4\", not \"km1\" or \"km4\": the bank draws no paper"},
       "1 error, 0 warnings"},
      {"an empty config", [](Bank& b) { b.config = "ksmode,explaindate:datetime,title\n"; },
       {"error: config: the table 'config' has no row: the bank names no subject and draws no paper",
        "warning: shiti, id 102, explainid: the question names explanation page 40001, but config's explaindate is "
        "empty, so the date that offers the link is day 0 (1899-12-30)"},
       "1 error, 1 warning"},
  };
  // Each case starts from a new good bank in a new temporary folder, so no fault carries into the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bank bank = goodKm4Bank();
    c.spoil(bank);
    testbank::TempBank temp;
    make(temp, bank);
    const jet4test::RunResult result = check(temp);
    std::vector<std::string> lines;
    // Splits the output at '\n'. A trailing newline adds no empty line, and a last line without
    // one is kept whole: "a\nb\n" gives "a" and "b".
    std::size_t start = 0;
    while (start < result.output.size()) {
      const std::size_t end = result.output.find('\n', start);
      lines.push_back(result.output.substr(start, end - start));
      start = end == std::string::npos ? result.output.size() : end + 1;
    }
    ASSERT_FALSE(lines.empty());
    // The summary is always the last line, prefixed with the bank folder and ": ".
    EXPECT_EQ(lines.back(), temp.folder() + ": " + c.summary);
    lines.pop_back();
    // An exact count, so a finding that is missing or extra fails here, and the whole output is
    // printed.
    ASSERT_EQ(lines.size(), c.findings.size()) << result.output;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, c.findings[i].size()), c.findings[i]);
    // Any error gives exit status 1; warnings alone, as in "0 errors, 1 warning", still give 0.
    EXPECT_EQ(result.exitCode, c.summary.starts_with("0 errors") ? 0 : 1);
  }
}

// Enough pictures for the check to judge them on several threads: each damaged one is reported
// on its question's row, in row order, and no whole one is.
TEST(ExamBankCheck, JudgesEveryPictureOfALargeBankOnceAndReportsEachDamagedOne) {
  // The good bank's two pictures are dropped so that each of the 50 rows names a file of its own.
  Bank bank = goodKm4Bank();
  bank.pictures.clear();
  const std::string whole = picturetest::jpegBytes(64, 48);
  // Dropping the last two bytes removes the JPEG end marker; every row whose index gives remainder
  // 1 when divided by 3 (1, 4, …, 49) gets this copy, 17 in all.
  const std::string cut = whole.substr(0, whole.size() - 2);
  for (std::size_t i = 0; i < bank.rows.size(); ++i) {
    bank.rows[i].picture = "p" + std::to_string(i) + ".jpg";
    bank.pictures[bank.rows[i].picture] = i % 3 == 1 ? cut : whole;
  }
  // A damaged picture that two questions name is told for each.
  bank.pictures.erase(bank.rows[10].picture);
  // Row 10 had a cut copy too; it now names row 1's cut file, so still 17 errors, and the erased
  // file leaves no unused-picture warning.
  bank.rows[10].picture = bank.rows[1].picture;
  std::string expected;
  std::size_t errors = 0;
  for (const Row& row : bank.rows) {
    // Every row now names a picture that is in the map, so operator[] inserts nothing.
    if (bank.pictures[row.picture] == whole) continue;
    ++errors;
    expected += "error: shiti, id " + row.id + ", picture: picture/" + row.picture +
                ": the JPEG picture is cut short (its image has no end marker)\n";
  }
  testbank::TempBank temp;
  make(temp, bank);
  const jet4test::RunResult result = check(temp);
  EXPECT_EQ(result.exitCode, 1);
  // An exact match, so the findings must appear in row order whatever order the pictures were
  // judged in.
  EXPECT_EQ(result.output, expected + temp.folder() + ": " + std::to_string(errors) + " errors, 0 warnings\n");
}

// Currency, which libmdb hands over as text, names and orders a question by its number.
TEST(ExamBankCheck, ReadsAnIdOfAnyNumberTypeAsThePaperOrdersByIt) {
  using bank::JetType;
  // A default Value is written as a NULL cell.
  const bank::Value null;
  // ksmode km0 is neither km1 nor km4, so the bank draws no paper and the four rows bring no
  // question-count errors.
  jet4::Table config{"config", {{"ksmode", JetType::Text}, {"explaindate", JetType::DateTime}, {"title", JetType::Text}},
                     {{std::string("km0"), null, std::string("题库")}}};
  // id is a Money field, written from the doubles below.
  jet4::Table shiti{"shiti", {{"id", JetType::Money}, {"type", JetType::Integer}, {"title", JetType::Text}}, {}};
  for (const char* item : {"item1", "item2", "item3", "item4", "picture"}) shiti.columns.push_back({item, JetType::Text});
  shiti.columns.push_back({"answer", JetType::Integer});
  shiti.columns.push_back({"explainid", JetType::LongInteger});
  // 2.5 appears in rows 1 and 3, so it is reported as a repeat, printed as 2.5; the 0 gives the
  // error for ids of 0 or less.
  for (const double id : {2.5, 7.0, 2.5, 0.0})
    shiti.rows.push_back({id, std::int64_t{0}, std::string("题"), std::string("对"), std::string("错"), null, null, null,
                          std::int64_t{1}, std::int64_t{0}});
  testbank::TempBank temp;
  jet4::writeDatabase(fs::path(temp.folder()) / "data.mdb", {config, shiti}, 0);
  const jet4test::RunResult result = check(temp);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output,
            "error: config, ksmode: config's ksmode is \"km0\", not \"km1\" or \"km4\": the bank draws no paper\n"
            "error: shiti, id 2.5, id: row 3 has the same id as row 1\n"
            "error: shiti, id 0, id: the id is 0; an id of 0 or less changes how the paper is drawn\n" +
                temp.folder() + ": 3 errors, 0 warnings\n");
}

// The exam never reads a chapter, so one practice cannot read either is only a warning.
TEST(ExamBankCheck, AChapterFieldThatCannotBeReadIsAWarning) {
  using bank::JetType;
  // This config has no explaindate field, so no explanation finding can arise.
  jet4::Table config{"config", {{"ksmode", JetType::Text}, {"title", JetType::Text}}, {{std::string("km1"), std::string("题库")}}};
  jet4::Table shiti{"shiti", {{"id", JetType::LongInteger}, {"type", JetType::Integer}, {"title", JetType::Text}}, {}};
  for (const char* item : {"item1", "item2", "item3", "item4", "picture"}) shiti.columns.push_back({item, JetType::Text});
  shiti.columns.push_back({"answer", JetType::Integer});
  shiti.columns.push_back({"explainid", JetType::LongInteger});
  // An OLE Object chapter that holds NULL; the warning names the field type only.
  shiti.columns.push_back({"chapter", JetType::Ole});
  const bank::Value null;
  shiti.rows.push_back({std::int64_t{1}, std::int64_t{0}, std::string("题"), std::string("对"), std::string("错"), null,
                        null, null, std::int64_t{1}, std::int64_t{0}, null});
  testbank::TempBank temp;
  jet4::writeDatabase(fs::path(temp.folder()) / "data.mdb", {config, shiti}, 0);
  const jet4test::RunResult result = check(temp);
  // The leading "\n" makes the warning start a line, and not the first line of the output.
  EXPECT_NE(result.output.find("\nwarning: shiti, chapter: a OLE Object field, but practice reads it as text\n"),
            std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("error: shiti, chapter"), std::string::npos) << result.output;
}

TEST(ExamBankCheck, JsonCarriesTheSameFindings) {
  Bank bank = goodKm4Bank();
  // Id 203 is the 48th row (20 judgements + 25 single choices + 3), which the JSON row field
  // shows.
  withId(bank, "203").answer = "31";
  bank.pictures["spare.png"] = picturetest::pngBytes(2, 2);
  testbank::TempBank temp;
  make(temp, bank);
  const jet4test::RunResult result = check(temp, " --json");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("{\"severity\":\"error\",\"table\":\"shiti\",\"row\":48,\"id\":203,\"field\":\"answer\","
                               "\"message\":\"the answer 31 does not fit a multiple choice"),
            std::string::npos)
      << result.output;
  // A finding tied to no table or row has null for table, row, id and field, and carries the
  // picture path in its message.
  EXPECT_NE(result.output.find("{\"severity\":\"warning\",\"table\":null,\"row\":null,\"id\":null,\"field\":null,"
                               "\"message\":\"picture/spare.png: no question names this picture\"}"),
            std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("\"errors\":1,\"warnings\":1}"), std::string::npos) << result.output;
}

TEST(ExamBankCheck, ABankThatCannotBeReadIsOneError) {
  testbank::TempBank temp;
  // The empty temporary folder has no data.mdb, so the error names the file that could not be
  // found.
  const jet4test::RunResult missing = check(temp);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("error: Could not find file '" + temp.folder() + "/data.mdb'."), std::string::npos)
      << missing.output;
  // Three 4096-byte blocks of 0x01 make a file that is no readable database, reported as a single
  // error naming the file.
  std::ofstream(fs::path(temp.folder()) / "data.mdb", std::ios::binary) << std::string(4096 * 3, '\x01');
  const jet4test::RunResult garbage = check(temp);
  EXPECT_EQ(garbage.exitCode, 1);
  EXPECT_NE(garbage.output.find(temp.folder() + "/data.mdb"), std::string::npos) << garbage.output;
  EXPECT_NE(garbage.output.find(": 1 error, 0 warnings"), std::string::npos) << garbage.output;
}

TEST(ExamBankCheck, UsageErrors) {
  // Each entry pairs arguments with text that must appear besides the usage line. An empty text is
  // found at position 0, so those three entries check only the usage line and the exit status.
  const std::pair<const char*, const char*> usages[] = {
      {"check", ""},
      {"check a b", ""},
      {"check ''", ""},
      {"check a --yaml", "exam-bank check: unknown option \"--yaml\""},
  };
  for (const auto& [arguments, said] : usages) {
    SCOPED_TRACE(arguments);
    const jet4test::RunResult result = jet4test::examBank(arguments);
    // Wrong arguments give exit status 2, apart from the 1 for a bank with errors.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("usage: exam-bank check BANK_DIR [--json]"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(said), std::string::npos) << result.output;
  }
}

}  // namespace
