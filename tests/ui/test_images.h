#pragma once
// Image files for the picture box, made in memory.

#include <QByteArray>
#include <QColor>

namespace uitest {

QByteArray jpegBytes(int width, int height, QColor colour = Qt::darkCyan, int quality = 90);
QByteArray bmpBytes(int width, int height, QColor colour = Qt::darkMagenta);
// A plain image in any format that Qt writes ("PNG", "PPM", ...).
QByteArray encoded(int width, int height, const char* format);
// A 40x20 GIF of one green frame.
QByteArray stillGif();
// A 40x20 GIF of a red and a blue frame, looping.
QByteArray animatedGif();
// A BMP header that promises width x height pixels, followed by almost no pixel data.
QByteArray bmpBomb(int width, int height);
// A GIF whose screen and single image are 65535 x 65535, with a few bytes of image data.
QByteArray gifBomb();
// A JPEG whose APP1 segment carries an Exif block with a small JPEG thumbnail, as cameras write.
QByteArray exifJpeg(int width, int height);
// A still GIF, the upper half red and the lower half green, its pixel data written with a clear
// code every two pixels so that it does not compress: a good part of the file is pixel data.
QByteArray twoColourGif(int width, int height);
// A JPEG of at least the given size, noisy so that it does not compress away.
QByteArray noisyJpeg(int width, int height, int minimumBytes);

}  // namespace uitest
