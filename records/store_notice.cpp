/*
 * Builds the texts the candidate is shown about the records file. problemNotice picks one message
 * per Problem, names the file, and most messages end with the shared sentence kNoRecords.
 * withDetail puts SQLite's or the system's own words on a line of their own, inside full-width
 * parentheses. The last three functions build fixed texts for a file moved aside, for writes that
 * are waiting, and for a dropped paper.
 */
#include "records/store_notice.h"

namespace records {
namespace {

// An empty detail leaves text unchanged, so a notice never ends in an empty pair of parentheses.
std::string withDetail(const std::string& text, const std::string& detail) {
  return detail.empty() ? text : text + "\n（" + detail + "）";
}

}  // namespace

std::string problemNotice(Problem problem, const std::filesystem::path& file, const std::string& detail) {
  const std::string name = file.string();
  constexpr const char* kNoRecords = "考试照常进行，但本次运行不保存任何记录。";
  switch (problem) {
    case Problem::Unwritable:
      return withDetail("无法写入考试记录文件 " + name + "：文件或所在文件夹不可写。" + kNoRecords, detail);
    case Problem::Full:
      return withDetail("无法写入考试记录文件 " + name + "：写入磁盘失败，磁盘空间可能已满。" + kNoRecords, detail);
    case Problem::NotADatabase:
      return withDetail("文件 " + name + " 不是本程序的记录文件，程序不会改动它。" + kNoRecords +
                            "将它移走或删除后，下次运行会新建记录文件。",
                        detail);
    case Problem::NotAFile:
      return withDetail("考试记录文件的位置 " + name + " 上不是普通文件，程序不会改动它。" + kNoRecords +
                            "将它移走或删除后，下次运行会新建记录文件。",
                        detail);
    case Problem::Damaged:
      return withDetail("考试记录文件 " + name + " 已损坏，且无法改名保留。" + kNoRecords, detail);
    // Newer is the only problem that does not add kNoRecords, because this run still reads the
    // records.
    case Problem::Newer:
      return withDetail("考试记录文件 " + name +
                            " 由较新版本的本程序写成。为免改坏它，本次运行只读取记录，不保存任何记录。",
                        detail);
    case Problem::Busy:
      return withDetail("考试记录文件 " + name + " 一直被另一个程序占用。" + kNoRecords, detail);
    // Other breaks out of the switch to the generic message below. Any value outside the listed
    // enumerators ends there too.
    case Problem::Other:
      break;
  }
  return withDetail("无法使用考试记录文件 " + name + "。" + kNoRecords, detail);
}

std::string movedAsideNotice(const std::filesystem::path& aside) {
  return "考试记录文件已损坏，已改名保留为 " + aside.string() + "，并新建了记录文件。";
}

std::string waitingNotice(const std::filesystem::path& file) {
  return "考试记录文件 " + file.string() +
         " 正被另一个程序占用。刚才的记录暂存在本程序中，等它放开后会自动写入；在此之前请不要关闭程序。";
}

std::string droppedPaperNotice() {
  return "上次没有交卷的一份试卷在考试记录文件中已损坏，无法继续作答，已将它删除。其余记录照常保存。";
}

}  // namespace records
