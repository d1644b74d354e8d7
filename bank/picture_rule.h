#pragma once
// Whether a question's picture shows: the one rule the exam window, exam-bank check and
// exam-bank print apply, so that "check passes" means every picture shows and print leaves out
// exactly the pictures the window leaves empty. Qt-free; the window decodes with Qt afterwards.

#include <string>
#include <string_view>

namespace bank {

enum class PictureFormat { Unknown, Jpeg, Gif, Png, Bmp };

// Told by the first bytes.
PictureFormat pictureFormatOf(std::string_view bytes);

// "" when the bytes are a whole JPEG, GIF, PNG or BMP picture within the limits the exam shows;
// otherwise why not, for a bank keeper ("not a JPEG, GIF, PNG or BMP picture", "the JPEG
// picture is damaged (Premature end of JPEG file)", ...). A picture counts as whole by its own
// structure: a JPEG's main image must end after its scan data (an Exif thumbnail's end marker
// does not count) and decode without a word from libjpeg, a PNG's rows must all decode with
// their checksums right, a GIF's blocks must hold an image and lead to its trailer, an
// uncompressed BMP must hold every row.
std::string pictureDamage(std::string_view bytes);

}  // namespace bank
