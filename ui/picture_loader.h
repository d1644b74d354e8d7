#pragma once
// Reads and decodes the questions' pictures on a worker thread, so that no picture, however
// large, holds the window; keeps the last few decoded and decodes the pictures of the questions
// beside the one on show ahead of need. Qt Core and Gui only.

#include <QCache>
#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/picture_decoder.h"

namespace ui {

class PictureLoader final : public QObject {
  Q_OBJECT

 public:
  // What is kept of decoded pictures, in bytes: the pictures around the question on show many
  // times over, even at the largest zoom.
  static constexpr qsizetype kCacheBytes = 16 * 1024 * 1024;

  // Pictures are read from the picture folder of bankFolder.
  explicit PictureLoader(std::string bankFolder, QObject* parent = nullptr);
  // Waits for the picture being decoded, if any.
  ~PictureLoader() override;

  // Makes picture (the bank's value; "" for none) the one on show, decoded for fit: pictureReady
  // follows, at once when the picture is at hand and otherwise once it is decoded. A picture shown
  // before no longer comes. The neighbours are decoded next, in their order, ahead of need.
  void show(const std::string& picture, const std::vector<std::string>& neighbours,
            const PictureFit& fit);
  // The picture on show and its neighbours again, for a box whose size or zoom changed.
  void refit(const PictureFit& fit);

  // Whether the picture decoded for fit is kept, so that showing it takes no decoding.
  bool holds(const std::string& picture, const PictureFit& fit) const;
  // No picture is being read or waits to be.
  bool idle() const { return !running_ && queue_.empty(); }

 signals:
  // The picture on show (or a null one for a picture that is missing or does not decode).
  void pictureReady(const ui::DecodedPicture& picture);

 private:
  struct Key {
    QString picture;
    PictureFit fit;
    bool operator==(const Key&) const = default;
    friend size_t qHash(const Key& key, size_t seed = 0) {
      return qHashMulti(seed, key.picture, key.fit.box.width(), key.fit.box.height(), key.fit.zoom);
    }
  };

  void enqueue(const Key& key);
  void startNext();
  void decoded(const Key& key, const DecodedPicture& picture);

  std::string bankFolder_;
  Key wanted_;
  std::vector<std::string> neighbours_;
  std::deque<Key> queue_;
  std::optional<Key> running_;
  QCache<Key, DecodedPicture> cache_;
  QThreadPool worker_;
};

}  // namespace ui
