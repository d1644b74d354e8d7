#pragma once
// The rules a paper is sat under, chosen when its Session is made.

namespace exam {

// Mock: 交卷 hands the paper in at once, the clock runs on into negative time, and nothing is
// said of a paper that can no longer pass.
// Official, as at the computer-based test: 交卷 first asks, and says how many questions are left;
// at 0:00 the paper is handed in by itself and the clock never shows negative time; and once per
// paper the candidate is told when the wrong answers given put the pass mark out of reach.
enum class ExamRules { Mock, Official };

}  // namespace exam
