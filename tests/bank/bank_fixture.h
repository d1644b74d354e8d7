#pragma once
// Question banks for tests: CSV sources written into a temporary folder and turned into
// data.mdb by the real `exam-bank build`.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testbank {

struct Question {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::string title;
  std::int32_t answer = 1;
  std::string picture;
  std::int32_t explainid = 0;
};

struct Settings {
  std::string ksmode;
  std::string explaindate;  // as the CSV source writes a date-time; empty is NULL
  std::string title;
};

// count questions of one type with the ids first, first+1, ...; titles name type and id.
std::vector<Question> questions(std::int32_t type, std::int32_t firstId, int count,
                                std::int32_t answer = 1);

// A temporary folder, removed with the object.
class TempBank {
 public:
  TempBank();
  ~TempBank();
  TempBank(const TempBank&) = delete;
  TempBank& operator=(const TempBank&) = delete;

  const std::string& folder() const { return folder_; }

  // The tables config (one row) and shiti, built into folder()/data.mdb.
  void build(const Settings& settings, const std::vector<Question>& shiti);
  // Tables given as CSV texts by table name, for banks that lack a table or a field.
  void buildTables(const std::map<std::string, std::string>& csvByTable);

 private:
  std::string folder_;
};

// A CSV field, quoted when it needs to be.
std::string csvField(const std::string& value);

// The whole file as bytes; "" when it cannot be read.
std::string fileText(const std::string& path);

}  // namespace testbank
