// Writes a small Access 97 (Jet 3) km1 bank with GBK text, the seed from which the fuzzer
// explores libmdb's Jet 3 paths (2 KB pages, one-byte row offsets, 8-bit text).
// usage: make-jet3-seed OUT.mdb

#include <cstdio>
#include <exception>
#include <string>

#include "jet3_bank.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-jet3-seed OUT.mdb\n");
    return 2;
  }
  const jet4::Table config = jet3test::bankConfig("km1", 45000.0, "科目一 九七版题库");
  jet4::Table shiti = jet3test::emptyShiti();
  for (std::int64_t id = 1; id <= 6; ++id) {
    const std::int64_t type = id % 2;
    // Titles near Text's 255 bytes: with the options of the single-choice questions their rows
    // pass 256 bytes and need a jump table.
    const std::string title = "第" + std::to_string(id) +
                              "题：遇到前方学校区域应当减速慢行。注意观察道路两侧的学生和其他行人，随时准备停车让行，"
                              "不得鸣喇叭催促，更不得加速抢行，确保安全。雨天路滑或者夜间光线不足时更要降低车速，"
                              "与前车保持足够的安全距离，遇有校车停靠时应当停车等候。";
    shiti.rows.push_back({id, type, title,
                          type ? bank::Value{std::string("减速慢行，注意观察学生动态")} : bank::Value{},
                          type ? bank::Value{std::string("鸣喇叭提醒学生让路后通过")} : bank::Value{},
                          id == 3 ? bank::Value{std::string("标志\\学校.gif")} : bank::Value{}, std::int64_t{1}, id});
  }
  try {
    jet3test::writeJet3Database(argv[1], {config, shiti}, {"GBK", 936});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make-jet3-seed: %s\n", e.what());
    return 1;
  }
  return 0;
}
