#include "ui/picture_loader.h"

#include <QMetaObject>
#include <algorithm>

#include "bank/picture_file.h"
#include "bank/question_bank.h"

namespace ui {
namespace {

// The guarded read: a regular file of bounded size only, never waiting on a pipe.
DecodedPicture load(const std::string& bankFolder, const QString& picture, const PictureFit& fit) {
  const std::string path = bank::picturePath(bankFolder, picture.toStdString());
  if (path.empty()) return {};
  return decodePicture(QByteArray::fromStdString(bank::readPictureFile(path).bytes), fit);
}

}  // namespace

PictureLoader::PictureLoader(std::string bankFolder, QObject* parent)
    : QObject(parent), bankFolder_(std::move(bankFolder)), cache_(kCacheBytes) {
  limitPictureAllocation();
  // One picture at a time: the one on show is never behind a neighbour started later.
  worker_.setMaxThreadCount(1);
}

PictureLoader::~PictureLoader() {
  worker_.clear();
  worker_.waitForDone();
}

void PictureLoader::show(const std::string& picture, const std::vector<std::string>& neighbours,
                         const PictureFit& fit) {
  wanted_ = {QString::fromStdString(picture), fit};
  neighbours_ = neighbours;
  queue_.clear();
  if (picture.empty()) {
    emit pictureReady({});
  } else if (const DecodedPicture* kept = cache_.object(wanted_)) {
    emit pictureReady(*kept);
  } else {
    enqueue(wanted_);
  }
  for (const std::string& neighbour : neighbours) {
    if (!neighbour.empty()) enqueue({QString::fromStdString(neighbour), fit});
  }
  startNext();
}

void PictureLoader::refit(const PictureFit& fit) {
  if (fit == wanted_.fit) return;
  show(wanted_.picture.toStdString(), neighbours_, fit);
}

bool PictureLoader::holds(const std::string& picture, const PictureFit& fit) const {
  return cache_.contains({QString::fromStdString(picture), fit});
}

void PictureLoader::enqueue(const Key& key) {
  if (cache_.contains(key) || running_ == key) return;
  if (std::find(queue_.begin(), queue_.end(), key) == queue_.end()) queue_.push_back(key);
}

void PictureLoader::startNext() {
  if (running_ || queue_.empty()) return;
  running_ = queue_.front();
  queue_.pop_front();
  worker_.start([this, key = *running_, folder = bankFolder_] {
    const DecodedPicture picture = load(folder, key.picture, key.fit);
    QMetaObject::invokeMethod(
        this, [this, key, picture] { decoded(key, picture); }, Qt::QueuedConnection);
  });
}

// A picture for the question on show is shown even when decoded for the fit the box had before,
// unless the one for its fit is already there; any other picture is only kept.
void PictureLoader::decoded(const Key& key, const DecodedPicture& picture) {
  running_.reset();
  if (key.picture == wanted_.picture && (key == wanted_ || !cache_.contains(wanted_))) {
    emit pictureReady(picture);
  }
  const qsizetype cost = picture.cost();
  if (cost <= cache_.maxCost()) cache_.insert(key, new DecodedPicture(picture), cost);
  startNext();
}

}  // namespace ui
