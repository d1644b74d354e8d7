#pragma once
// The questions each practice mode runs through, from the questions the bank holds now and what
// the records keep. A record whose fingerprint no longer matches its question is left out.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "bank/paper.h"
#include "exam/session.h"
#include "records/record_types.h"

namespace practice {

// 章节练习: the questions of the chapter, in the order given.
std::vector<bank::Question> chapterRun(std::span<const bank::Question> questions, std::string_view chapter);

// The ids to read from the bank for the book's run or the starred questions' run.
std::vector<std::int32_t> idsOf(std::span<const records::BookEntry> book);
std::vector<std::int32_t> idsOf(std::span<const records::PaperQuestion> questions);

// 错题本 and 收藏: of the questions read, those whose record (by id) has the question's
// fingerprint, in the records' order.
std::vector<bank::Question> bookRun(std::span<const bank::Question> read, std::span<const records::BookEntry> book);
std::vector<bank::Question> favouritesRun(std::span<const bank::Question> read,
                                          std::span<const records::PaperQuestion> favourites);

// 错题练习 after an exam: the handed-in paper's questions answered wrong or not at all, in paper
// order, but those a reopened paper's bank no longer holds; none before the paper was handed in.
std::vector<bank::Question> paperMistakesRun(const exam::Session& session);

// A seed for 随机练习 from the clock.
std::uint64_t clockSeed();

}  // namespace practice
