#pragma once
// What the exam window and the practice page both offer on the question on show: the star
// (收藏), read-aloud (朗读) and the pictures of the questions either side, read ahead.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bank/paper.h"

class QAbstractButton;

namespace practice {
class Favourites;
}

namespace ui {

class Speech;

// The star's text and spoken name (and its tick, where it has one) for a question starred or not.
void showStarred(QAbstractButton& star, bool starred);
// Stars the question or takes its star away, and shows the star so.
void toggleStarred(QAbstractButton& star, practice::Favourites& favourites, const bank::Settings& bank,
                const bank::Question& question);

// 朗读: stops the speech that speaks, else speaks the text (none: nothing to read). Without a
// speech that can speak, nothing happens.
void readAloudOrStop(Speech* speech, const std::function<std::string()>& text);

// The pictures of the questions next to `at` of 1 to count (the next one first: candidates move
// forward more than back); pictureOf(n) names question n's.
std::vector<std::string> neighbourPictures(std::int32_t at, std::int32_t count,
                                           const std::function<std::string(std::int32_t)>& pictureOf);

}  // namespace ui
