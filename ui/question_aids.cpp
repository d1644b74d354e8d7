/*
 * Helpers shared by the exam window and the practice page for the star, read-aloud and reading
 * ahead.
 */
#include "ui/question_aids.h"

#include <QAbstractButton>

#include "practice/favourites.h"
#include "ui/speech.h"

namespace ui {

void showStarred(QAbstractButton& star, bool starred) {
  star.setChecked(starred);
  star.setText(QString::fromUtf8(starred ? "★ 已收藏" : "☆ 收藏"));
  star.setAccessibleName(QString::fromUtf8(starred ? "已收藏，按下取消收藏" : "收藏本题"));
}

void toggleStarred(QAbstractButton& star, practice::Favourites& favourites, const bank::Settings& bank,
                const bank::Question& question) {
  // The star shown is read back from the favourites after setting, so it shows what they hold.
  const bool starred = !favourites.starred(bank, question);
  favourites.setStarred(bank, question, starred);
  showStarred(star, favourites.starred(bank, question));
}

void readAloudOrStop(Speech* speech, const std::function<std::string()>& text) {
  if (speech == nullptr || !speech->availability().available) return;
  if (speech->state() == Speech::State::Speaking) {
    speech->stop();
    return;
  }
  // The text is worked out only when it is about to be spoken.
  const std::string said = text();
  if (!said.empty()) speech->speak(said);
}

std::vector<std::string> neighbourPictures(std::int32_t at, std::int32_t count,
                                           const std::function<std::string(std::int32_t)>& pictureOf) {
  std::vector<std::string> pictures;
  // at=3, count=5 gives pictures 4 then 2; at=5 gives only 4; count=1 gives none.
  for (const std::int32_t n : {at + 1, at - 1}) {
    if (n >= 1 && n <= count) pictures.push_back(pictureOf(n));
  }
  return pictures;
}

}  // namespace ui
