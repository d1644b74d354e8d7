#pragma once
// A question's fingerprint: what a record keeps of the question it is about, so that a question
// whose text, options or key a bank's keeper has changed, or an id that now names another
// question, is not shown as the question the candidate answered.

#include <array>
#include <cstdint>
#include <string_view>

namespace records {

// 64-bit FNV-1a over the title, the four options and the key, each field length-prefixed so
// that text cannot move from one field to the next unnoticed. Stable across builds and machines:
// it is stored.
std::int64_t fingerprint(std::string_view title, const std::array<std::string_view, 4>& options,
                         std::int32_t answer);

}  // namespace records
