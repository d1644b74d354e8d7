#pragma once
// The texts that announce a score.

#include <cstdint>
#include <string>

namespace exam {

// "本次得分:" + score + "分", for the score label of the review layout.
std::string scoreLabelText(std::int32_t score);

// The message box after submission: the pass or the fail prefix, the score and "分".
std::string resultMessage(std::int32_t score);

}  // namespace exam
