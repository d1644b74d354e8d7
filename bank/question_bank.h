#pragma once
// The question bank's shared encodings and where its files lie.

#include <cstdint>
#include <string>
#include <string_view>

namespace bank {

// The bank's field `type`.
enum QuestionType : std::int32_t { Judgement = 0, SingleChoice = 1, MultipleChoice = 2 };

// The options a question of a type shows: a judgement its first two (true and false), a choice
// all four.
constexpr int shownOptionCount(std::int64_t type) { return type == Judgement ? 2 : 4; }

// How the bank keepers' tools write a type: "judgement", "single-choice", "multiple-choice";
// "" for a value that is no type.
const char* questionTypeName(std::int64_t type);

// An answer, the same for the bank's `answer` and the candidate's answers: 1 to 4 for option A
// to D (1 true, 2 false for a judgement), the ascending digits of the chosen options for a
// multiple choice (A, C, D give 134), 0 for no answer.
using AnswerCode = std::int32_t;

// The directory that holds the running program, without a trailing separator.
std::string programDirectory();

// bankFolder is the folder that holds data.mdb and picture/, given without a trailing '/'.
std::string bankPath(const std::string& bankFolder);
std::string pictureFolder(const std::string& bankFolder);

// The file to read for a question's `picture` value, or "" when there is none to read: an empty
// value, or one that would leave the picture folder (an absolute path, a drive letter, a ".."
// component). Windows separators become '/'. A component that does not exist under its exact
// name is matched against the names in its directory without regard to ASCII letter case, as
// the banks are made on a file system that ignores case. A file that exists under no spelling
// gives the exact path, which then reads as no picture.
std::string picturePath(const std::string& bankFolder, std::string_view picture);

}  // namespace bank
