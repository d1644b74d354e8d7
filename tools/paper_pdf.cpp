/*
 * Lays a drawn paper out on A4 PDF pages with Qt. It draws a header, then each question kept whole
 * on one page when it fits, then an optional answer key in five columns, with a page-number footer
 * on every page. All positions are in the writer's dots at 300 dpi. y_ is the drawing cursor and
 * bottom_ is the lowest it may reach before the footer. Pictures are decoded once per file, and
 * those not shown are returned to the caller. writePaperPdf draws into "<out>.part" and renames it
 * to the target only when drawing finished.
 */
#include "tools/paper_pdf.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "bank/picture_file.h"
#include "bank/question_bank.h"
#include "bank/subject_rules.h"
#include "bank/paper_seed.h"
#include "tools/print_font.h"
#include "exam/review_rules.h"

namespace tools {
namespace {

constexpr int kDotsPerInch = 300;
constexpr double kTitlePoints = 16;
constexpr double kTextPoints = 10.5;
constexpr double kSmallPoints = 8;
constexpr double kPictureShareOfHeight = 0.22;  // a picture is never taller than this part of a page
constexpr double kPictureShareOfWidth = 0.6;     // nor wider than this part of a line
constexpr double kPictureDpi = 150;              // the size a picture's pixels are shown at, at most
constexpr int kKeyColumns = 5;

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString subjectName(const bank::Settings& settings) {
  return QString::fromUtf8(bank::subjectRules(settings.subject).name);
}

// The key text comes from the exam's own rules for showing a correct answer, by type and answer.
QString keyText(const bank::Question& q) { return qs(exam::correctAnswerText(q.type, q.answer)); }

class PaperLayout {
 public:
  // bottom_ keeps two small lines free at the foot of each page, and the footer takes the second.
  // lineHeight here needs family_, which is declared, and so set, before bottom_.
  PaperLayout(QPdfWriter& writer, QPainter& painter, const PrintedPaper& printed, QString family)
      : writer_(writer), painter_(painter), printed_(printed), family_(std::move(family)), width_(writer.width()),
        bottom_(writer.height() - lineHeight(kSmallPoints) * 2) {}

  // Call run once only, since it moves leftOut_ out. newPage draws the footer for each earlier
  // page, and the final footer call covers the last one.
  std::vector<LeftOutPicture> run() {
    header();
    const auto& questions = printed_.paper.questions;
    for (std::size_t i = 0; i < questions.size(); ++i) question(static_cast<int>(i) + 1, questions[i]);
    if (printed_.answerKey) answerKey();
    footer();
    return std::move(leftOut_);
  }

 private:
  QFont font(double points, bool bold = false) const {
    QFont f(family_);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
  }

  // The metrics are taken against the writer, so heights come out in its dots.
  double lineHeight(double points) const { return QFontMetricsF(font(points), &writer_).lineSpacing(); }

  // The box is 1e7 tall so the wrapped height is never clipped. The call also leaves f set on the
  // painter.
  double textHeight(const QString& text, const QFont& f, double width) {
    painter_.setFont(f);
    return painter_.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text).height();
  }

  // Draws wrapped text at the cursor and moves y_ down by its height.
  void drawText(double x, double width, const QString& text, const QFont& f, int flags = Qt::AlignLeft) {
    painter_.setFont(f);
    const QRectF box(x, y_, width, textHeight(text, f, width));
    painter_.drawText(box, flags | Qt::TextWordWrap, text);
    y_ += box.height();
  }

  // The footer must be drawn before the page changes so it lands on the page it numbers.
  void newPage() {
    footer();
    writer_.newPage();
    ++page_;
    y_ = 0;
  }

  void footer() {
    painter_.setFont(font(kSmallPoints));
    painter_.setPen(Qt::darkGray);
    // The footer sits one small line below bottom_, within the space the constructor kept free.
    painter_.drawText(QRectF(0, bottom_ + lineHeight(kSmallPoints), width_, lineHeight(kSmallPoints)),
                      Qt::AlignHCenter, QString("第 %1 页").arg(page_));
    painter_.setPen(Qt::black);
  }

  void header() {
    const bank::Settings& settings = printed_.paper.settings;
    drawText(0, width_, qs(settings.caption), font(kTitlePoints, true), Qt::AlignHCenter);
    y_ += lineHeight(kTextPoints) * 0.4;
    // The minutes shown come from the subject's rules, not from DrawnPaper.minutes.
    drawText(0, width_,
             QString("%1　共 %2 题　考试时间 %3 分钟")
                 .arg(subjectName(settings))
                 .arg(printed_.paper.questions.size())
                 .arg(bank::subjectRules(settings.subject).minutes),
             font(kTextPoints), Qt::AlignHCenter);
    y_ += lineHeight(kTextPoints) * 0.8;
    drawText(0, width_, "姓名 ____________________　　　得分 __________", font(kTextPoints), Qt::AlignHCenter);
    y_ += lineHeight(kTextPoints) * 0.6;
    painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    y_ += lineHeight(kTextPoints) * 0.8;
  }

  // A picture as it is drawn: a null image with the reason when it cannot be shown.
  struct PrintedPicture {
    QImage image;
    QSizeF shown;
    std::string problem;
  };

  // The size of the picture on the page, in the writer's dots: its pixels at kPictureDpi, at most
  // the share of a page the layout gives a picture.
  QSizeF shownSize(const QSize& natural) const {
    // A 600 × 400 pixel picture becomes 1200 × 800 dots at 150 dpi. If the limit were 1233 × 680
    // dots, the height would be over, and it would scale to 1020 × 680.
    QSizeF size = QSizeF(natural) * (kDotsPerInch / kPictureDpi);
    const QSizeF limit(width_ * kPictureShareOfWidth, bottom_ * kPictureShareOfHeight);
    if (size.width() > limit.width() || size.height() > limit.height()) size.scale(limit, Qt::KeepAspectRatio);
    return size;
  }

  // The image is decoded at reduced size when it is shown smaller than its pixels, with at least 1
  // × 1. It is never scaled up. Only the width is compared, since scaling keeps the aspect ratio.
  PrintedPicture decoded(const std::string& path) const {
    const bank::PictureFile file = bank::readShownPicture(path);
    if (!file.problem.empty()) return {{}, {}, file.problem};
    QByteArray bytes = QByteArray::fromStdString(file.bytes);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (!natural.isValid()) return {{}, {}, "Qt cannot read the picture's size"};
    const QSizeF shown = shownSize(natural);
    const QSize pixels = shown.toSize().expandedTo(QSize(1, 1));
    if (pixels.width() < natural.width()) reader.setScaledSize(natural.scaled(pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return {{}, {}, "Qt cannot decode the picture (" + reader.errorString().toStdString() + ")"};
    return {std::move(image), shown, ""};
  }

  // The picture of question `number`, decoded on first use of its file; a picture left out is
  // told once for each question that names it.
  const PrintedPicture* picture(int number, const bank::Question& q) {
    if (q.picture.empty()) return nullptr;
    const std::string path = bank::picturePath(printed_.bankFolder, q.picture);
    if (path.empty()) {
      leftOut_.push_back({number, q.picture, bank::pictureOutsideFolder(q.picture)});
      return nullptr;
    }
    auto [at, fresh] = pictures_.try_emplace(path);
    if (fresh) at->second = decoded(path);
    if (at->second.image.isNull()) leftOut_.push_back({number, q.picture, at->second.problem});
    return &at->second;
  }

  // The whole question's height is estimated first: the title, then the picture with half a gap,
  // then each option wrapped to the width left after the "00、" indent. The drawing below adds the
  // same amounts.
  void question(int number, const bank::Question& q) {
    const QFont text = font(kTextPoints);
    const double indent = QFontMetricsF(text, &writer_).horizontalAdvance("00、");
    const QString title = QString("%1、").arg(number) + qs(q.title);
    const PrintedPicture* shown = picture(number, q);
    const QImage image = shown ? shown->image : QImage();
    const QSizeF pictureSize = shown ? shown->shown : QSizeF();
    QStringList options;
    for (int k = 0; k < bank::shownOptionCount(q.type); ++k)
      options << QString("%1. ").arg(QChar('A' + k)) + qs(q.items[static_cast<std::size_t>(k)]);

    const double gap = lineHeight(kTextPoints) * 0.6;
    double height = textHeight(title, text, width_) + gap;
    if (!image.isNull()) height += pictureSize.height() + gap / 2;
    for (const QString& option : options) height += textHeight(option, text, width_ - indent);
    // A question never runs over a page break; only one taller than a whole page has to.
    if (y_ > 0 && y_ + height > bottom_) newPage();

    drawText(0, width_, title, text);
    if (!image.isNull()) {
      // A quarter gap above and below the picture makes the half gap counted in the estimate.
      y_ += gap / 4;
      painter_.drawImage(QRectF(QPointF(indent, y_), pictureSize), image);
      y_ += pictureSize.height() + gap / 4;
    }
    for (const QString& option : options) drawText(indent, width_ - indent, option, text);
    y_ += gap;
  }

  // The key starts on a new page, with a line giving the caption, the subject and the three seeds
  // that reproduce the paper. With 12 questions, the rows hold 1–5, 6–10 and 11–12.
  void answerKey() {
    newPage();
    drawText(0, width_, "答案", font(kTitlePoints, true), Qt::AlignHCenter);
    const bank::PaperSeeds& s = printed_.paper.seeds;
    drawText(0, width_,
             qs(printed_.paper.settings.caption) + "　" + subjectName(printed_.paper.settings) + "　试卷种子 " +
                 qs(bank::seedText(s.first) + "," + bank::seedText(s.second) + "," + bank::seedText(s.third)),
             font(kSmallPoints), Qt::AlignHCenter);
    y_ += lineHeight(kTextPoints);
    const QFont text = font(kTextPoints);
    const double row = lineHeight(kTextPoints) * 1.5;
    const double column = width_ / kKeyColumns;
    const auto& questions = printed_.paper.questions;
    for (std::size_t i = 0; i < questions.size(); i += kKeyColumns) {
      // Page breaks fall only between whole rows of the key.
      if (y_ + row > bottom_) newPage();
      painter_.setFont(text);
      for (std::size_t k = i; k < std::min(questions.size(), i + kKeyColumns); ++k) {
        painter_.drawText(QRectF(column * static_cast<double>(k - i), y_, column, row), Qt::AlignLeft | Qt::AlignVCenter,
                          QString("%1.  %2").arg(k + 1).arg(keyText(questions[k])));
      }
      y_ += row;
    }
  }

  QPdfWriter& writer_;
  QPainter& painter_;
  const PrintedPaper& printed_;
  QString family_;
  double width_;
  double bottom_;
  double y_ = 0;
  int page_ = 1;
  std::map<std::string, PrintedPicture> pictures_;  // by path
  std::vector<LeftOutPicture> leftOut_;
};

}  // namespace

// The writer and painter live in the inner block, so the PDF is finished and closed before the
// rename. A failure to begin drawing removes the partial file and throws. So does a failed rename,
// so the target is only replaced by a complete file.
std::vector<LeftOutPicture> writePaperPdf(const PrintedPaper& printed, const std::string& outFile) {
  const QString family = registerPrintFont();
  const std::string part = outFile + ".part";
  std::vector<LeftOutPicture> leftOut;
  {
    QPdfWriter writer(qs(part));
    writer.setResolution(kDotsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The margins are left, top, right and bottom, in millimetres. writer.width() and height()
    // then give the printable area in dots.
    writer.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
    writer.setTitle(qs(printed.paper.settings.caption));
    writer.setCreator("exam-bank");
    QPainter painter;
    if (!painter.begin(&writer)) {
      std::remove(part.c_str());
      throw std::runtime_error(outFile + ": cannot write the file");
    }
    leftOut = PaperLayout(writer, painter, printed, family).run();
    painter.end();
  }
  std::error_code ec;
  std::filesystem::rename(part, outFile, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    throw std::runtime_error(outFile + ": cannot write the file");
  }
  return leftOut;
}

}  // namespace tools
