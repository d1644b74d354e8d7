/*
 * Makes the Noto Sans CJK SC faces usable by Qt under a family name of their own. For each style,
 * locate asks fontconfig for the file and face index. preparedFont then copies that face out of a
 * plain file or collection as a separate font, swapping in the cmap from cmapWithoutRadicals and
 * the name table from nameTable, and leaving out GSUB. registerFace hands the result to
 * QFontDatabase. All values inside the font are big-endian, read through Reader and written by the
 * put and set helpers.
 */
#include "tools/print_font.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {
namespace {

constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kPrintFamily = "Exam Bank Print CJK";
// A code point range: Unicode-map groups wholly inside it are removed, and groups that overlap it
// are cut.
constexpr std::uint32_t kRadicalsFirst = 0x2E80;
constexpr std::uint32_t kRadicalsLast = 0x2FDF;

// Packs a four-letter table tag big-endian, so "cmap" becomes 0x636D6170 and compares directly
// with tags read by Reader::u32.
constexpr std::uint32_t tag(const char (&name)[5]) {
  return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
         static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

using Bytes = std::vector<unsigned char>;

// Big-endian reads that refuse to run past the file.
class Reader {
 public:
  // Keeps a reference, so the QByteArray must outlive the Reader. Every read outside the data
  // throws rather than reading past it.
  explicit Reader(const QByteArray& data) : data_(data) {}
  std::uint32_t u16(std::size_t at) const { return byte(at) << 8 | byte(at + 1); }
  std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
  Bytes bytes(std::size_t at, std::size_t length) const {
    if (at + length > size()) throw std::runtime_error("the font file is damaged");
    return Bytes(data_.begin() + static_cast<qsizetype>(at), data_.begin() + static_cast<qsizetype>(at + length));
  }
  std::size_t size() const { return static_cast<std::size_t>(data_.size()); }

 private:
  std::uint32_t byte(std::size_t at) const {
    if (at >= size()) throw std::runtime_error("the font file is damaged");
    return static_cast<unsigned char>(data_[static_cast<qsizetype>(at)]);
  }
  const QByteArray& data_;
};

// put16 and put32 append big-endian values; set16 and set32 overwrite space already reserved, as
// for the table directory filled in after the tables are placed.
void put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}
void set16(Bytes& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<unsigned char>(v >> 8);
  out[at + 1] = static_cast<unsigned char>(v);
}
void set32(Bytes& out, std::size_t at, std::uint32_t v) {
  set16(out, at, v >> 16);
  set16(out, at + 2, v & 0xFFFF);
}

struct FontFile {
  std::string path;
  int index = 0;
};

// The file and face fontconfig gives for the family and style, which must be the family itself.
FontFile locate(const std::string& style) {
  // For example "Noto Sans CJK SC:style=Bold", completed by the configuration's and the default
  // substitutions before matching.
  const std::string name = std::string(kFamily) + ":style=" + style;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FontFile file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  // Fontconfig can match a font of another family, so the matched family is compared with kFamily
  // and any other counts as not installed.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(family)) == kFamily &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file.path = reinterpret_cast<char*>(path);
    // For a collection, the index picks the face inside the file.
    FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  }
  // path points into match, so it is copied into file.path before match is freed, and both
  // patterns are freed before any throw.
  if (match) FcPatternDestroy(match);
  if (file.path.empty())
    throw std::runtime_error(std::string("the font ") + kFamily + " is not installed (Debian: fonts-noto-cjk)");
  return file;
}

// The font's full Unicode map (format 12) without the radicals. It is listed both as Unicode
// (0, 4), so that FreeType does not make up a map of its own from glyph names, and as Windows
// (3, 10), the map Qt then takes.
Bytes cmapWithoutRadicals(const Reader& font, std::size_t cmap) {
  std::size_t table = 0;
  // Encoding records are 8 bytes each from cmap + 4: platform, encoding and a 32-bit offset from
  // the cmap start. The last (3, 10) record whose subtable has format 12 is used.
  for (std::uint32_t i = 0, n = font.u16(cmap + 2); i < n; ++i) {
    const std::size_t record = cmap + 4 + 8 * static_cast<std::size_t>(i);
    const std::size_t subtable = cmap + font.u32(record + 4);
    if (font.u16(record) == 3 && font.u16(record + 2) == 10 && font.u16(subtable) == 12) table = subtable;
  }
  if (!table) throw std::runtime_error("the font has no full Unicode map");
  Bytes groups;
  std::uint32_t count = 0;
  auto keep = [&](std::uint32_t first, std::uint32_t last, std::uint32_t glyph) {
    put32(groups, first);
    put32(groups, last);
    put32(groups, glyph);
    ++count;
  };
  // Format 12 keeps its group count at 12 and its 12-byte groups, each a first code, last code and
  // first glyph, from 16.
  for (std::uint32_t g = 0, n = font.u32(table + 12); g < n; ++g) {
    const std::size_t at = table + 16 + 12 * static_cast<std::size_t>(g);
    const std::uint32_t first = font.u32(at), last = font.u32(at + 4), glyph = font.u32(at + 8);
    if (last < kRadicalsFirst || first > kRadicalsLast) {
      keep(first, last, glyph);
      continue;
    }
    // For example, the group 0x2E00 to 0x3000 from glyph 100 becomes 0x2E00 to 0x2E7F from glyph
    // 100 and 0x2FE0 to 0x3000 from glyph 580 (100 + 0x1E0).
    if (first < kRadicalsFirst) keep(first, kRadicalsFirst - 1, glyph);
    if (last > kRadicalsLast) keep(kRadicalsLast + 1, last, glyph + (kRadicalsLast + 1 - first));
  }
  // The 4-byte cmap header and two 8-byte records come first, so both records point at offset 20,
  // where the single subtable starts.
  constexpr std::uint32_t kSubtableAt = 4 + 2 * 8;
  Bytes out;
  put16(out, 0);  // version
  put16(out, 2);  // two records, one subtable
  for (const auto& [platform, encoding] : {std::pair{0u, 4u}, std::pair{3u, 10u}}) {
    put16(out, platform);
    put16(out, encoding);
    put32(out, kSubtableAt);
  }
  // The subtable header: format, reserved, a length counting its own 16 bytes plus the groups,
  // language and group count.
  put16(out, 12);
  put16(out, 0);
  put32(out, 16 + static_cast<std::uint32_t>(groups.size()));
  put32(out, 0);  // any language
  put32(out, count);
  out.insert(out.end(), groups.begin(), groups.end());
  return out;
}

Bytes nameTable(const QString& style) {
  // For Bold the names are "Exam Bank Print CJK", "Bold", "Exam Bank Print CJK Bold" and
  // "ExamBankPrintCJK-Bold". The strings are stored as UTF-16 big-endian after the records, which
  // take 12 bytes each after a 6-byte header.
  const QString postScript = QString(kPrintFamily).remove(' ') + '-' + style;
  const std::vector<std::pair<std::uint32_t, QString>> names = {
      {1, kPrintFamily}, {2, style}, {4, QString(kPrintFamily) + ' ' + style}, {6, postScript}};
  Bytes strings;
  Bytes out;
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(names.size()));
  put16(out, static_cast<std::uint32_t>(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    const std::size_t offset = strings.size();
    for (const QChar c : text) put16(strings, c.unicode());
    // Each record gives platform 3, encoding 1, the language, the name ID, the string's length in
    // bytes and its offset among the strings.
    for (const std::uint32_t v : {3u, 1u, 0x409u, id, static_cast<std::uint32_t>(strings.size() - offset),
                                  static_cast<std::uint32_t>(offset)})
      put16(out, v);
  }
  out.insert(out.end(), strings.begin(), strings.end());
  return out;
}

// Sums big-endian 32-bit words modulo 2^32 through unsigned wrap-around, padding the last word
// with zeros: 6 bytes give bytes 0 to 3 as one word and bytes 4, 5, 0, 0 as the next.
std::uint32_t checksum(const Bytes& data, std::size_t from, std::size_t length) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < length; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < length ? data[from + i + k] : 0u);
    sum += word;
  }
  return sum;
}

// The face at `index` of a collection (or the one font of a plain file) as a font file of its
// own: cmap and name replaced, GSUB left out.
QByteArray preparedFont(const QByteArray& data, int index, const QString& style) {
  const Reader font(data);
  std::size_t face = 0;
  // A collection keeps its face count at 8 and one 32-bit face offset per face from 12; a plain
  // file has its table directory at 0.
  if (data.startsWith("ttcf")) {
    if (index < 0 || static_cast<std::uint32_t>(index) >= font.u32(8))
      throw std::runtime_error("the font collection has no face " + std::to_string(index));
    face = font.u32(12 + 4 * static_cast<std::size_t>(index));
  }
  struct Table {
    std::uint32_t tag;
    Bytes content;
  };
  std::vector<Table> tables;
  // Table records are 16 bytes each from face + 12: tag, checksum, offset and length. Their
  // offsets count from the start of the file, even in a collection, so they are used as they
  // stand.
  for (std::uint32_t t = 0, n = font.u16(face + 4); t < n; ++t) {
    const std::size_t record = face + 12 + 16 * static_cast<std::size_t>(t);
    const std::uint32_t name = font.u32(record);
    const std::size_t offset = font.u32(record + 8), length = font.u32(record + 12);
    if (name == tag("GSUB")) continue;
    if (name == tag("cmap")) {
      tables.push_back({name, cmapWithoutRadicals(font, offset)});
    } else if (name == tag("name")) {
      tables.push_back({name, nameTable(style)});
    } else {
      tables.push_back({name, font.bytes(offset, length)});
    }
  }
  // power is the largest power of two not above the table count. For example, 13 tables give 8 and
  // log2 3, so the search range is 128 and the range shift is 208 - 128 = 80.
  std::uint32_t power = 1, log2 = 0;
  while (power * 2 <= tables.size()) {
    power *= 2;
    ++log2;
  }
  Bytes out = font.bytes(face, 4);  // the outline kind, 'OTTO' or 1.0
  put16(out, static_cast<std::uint32_t>(tables.size()));
  put16(out, power * 16);
  put16(out, log2);
  put16(out, static_cast<std::uint32_t>(tables.size()) * 16 - power * 16);
  // The directory is reserved zero-filled and written as each table's place and size become known.
  out.resize(12 + 16 * tables.size());
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const std::size_t at = out.size();
    out.insert(out.end(), tables[t].content.begin(), tables[t].content.end());
    // Each table starts on a 4-byte boundary. Its checksum and length count only its own bytes,
    // and the padding is zero.
    out.resize((out.size() + 3) & ~std::size_t{3});
    const std::size_t record = 12 + 16 * t;
    set32(out, record, tables[t].tag);
    set32(out, record + 4, checksum(out, at, tables[t].content.size()));
    set32(out, record + 8, static_cast<std::uint32_t>(at));
    set32(out, record + 12, static_cast<std::uint32_t>(tables[t].content.size()));
  }
  return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size()));
}

QString registerFace(const QString& style) {
  const FontFile file = locate(style.toStdString());
  QFile in(QString::fromStdString(file.path));
  if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error(file.path + ": cannot read the font file");
  // in.readAll() lives until the end of this statement, long enough for the Reader inside
  // preparedFont.
  const int id = QFontDatabase::addApplicationFontFromData(preparedFont(in.readAll(), file.index, style));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  // An empty family list is taken to mean that Qt refused the data.
  if (families.isEmpty()) throw std::runtime_error(file.path + ": Qt cannot use the font");
  return families.front();
}

}  // namespace

QString registerPrintFont() {
  // Bold is registered first. The returned family is the Regular face's, and the Bold face carries
  // the same family name, so bold text is found under it.
  registerFace("Bold");
  return registerFace("Regular");
}

}  // namespace tools
