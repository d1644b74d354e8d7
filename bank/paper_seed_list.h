#pragma once
// A paper's seeds as a person writes them, "A,B,C": how a teacher hands a printed paper to a
// class that is to sit the same paper on screen.

#include <optional>
#include <string_view>
#include <vector>

namespace bank {

// What is wrong with a seed list that parseSeedList refuses, in the words of the options that
// take one.
inline constexpr const char* kSeedListProblem =
    "--seeds needs three decimal numbers in (0, 1], separated by commas (e.g. --seeds 0.1234567,0.7654321,0.5)";

// Three decimal numbers in (0, 1] separated by commas, with nothing else around them; none when
// the text is not that.
std::optional<std::vector<double>> parseSeedList(std::string_view list);

}  // namespace bank
