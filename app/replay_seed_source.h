#pragma once
// Seeds for the exam's drawer that can draw a paper again: after replay(), the next draw takes
// the seeds of a paper drawn before, and every draw after it the usual ones.

#include <deque>

#include "bank/paper_seed.h"
#include "records/record_types.h"

namespace app {

class ReplaySeedSource final : public bank::SeedSource {
 public:
  explicit ReplaySeedSource(bank::SeedSource& usual) : usual_(usual) {}
  void replay(const records::Seeds& seeds) { replayed_.assign(seeds.begin(), seeds.end()); }
  double paperSeed() override {
    if (replayed_.empty()) return usual_.paperSeed();
    const double seed = replayed_.front();
    replayed_.pop_front();
    return seed;
  }

 private:
  bank::SeedSource& usual_;
  std::deque<double> replayed_;
};

}  // namespace app
