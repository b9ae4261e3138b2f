/*
 * Decodes the embedded author picture and holds it to an outside reference, then checks that
 * broken input is refused. The first test reads the frame header itself, decodes the bytes, writes
 * them to a temporary directory and has the djpeg program decode the same file for a pixel
 * comparison. The second derives damaged copies from the same bytes and expects a null image with
 * an error text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ui/autor.h"
#include "ui/jpeg_decode.h"

namespace {

// The frame header's marker and component count: SOF2 marks a progressive
// picture.
struct FrameHeader {
  int marker = 0;
  int components = 0;
};

// Steps over marker segments from offset 2, just past the start marker. A segment's big-endian
// length counts its own two bytes but not the marker, so length 16 moves i by 18. Zeros mean no
// such frame was found.
FrameHeader FindFrameHeader(const QByteArray& jpeg) {
  for (qsizetype i = 2; i + 9 < jpeg.size();) {
    if (uchar(jpeg[i]) != 0xFF) return {};
    const int marker = uchar(jpeg[i + 1]);
    if (marker >= 0xC0 && marker <= 0xC2) return {marker, uchar(jpeg[i + 9])};
    i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
  }
  return {};
}

TEST(DecodeJpeg, EmbeddedPictureMatchesTheReferenceDecoder) {
  const QByteArray jpeg = AuthorPictureJpeg();
  ASSERT_FALSE(jpeg.isEmpty());
  const FrameHeader frame = FindFrameHeader(jpeg);
  EXPECT_EQ(frame.marker, 0xC2);
  EXPECT_EQ(frame.components, 3);

  QString error;
  const QImage picture = DecodeJpeg(jpeg, &error);
  ASSERT_FALSE(picture.isNull()) << error.toStdString();
  EXPECT_EQ(picture.size(), QSize(81, 97));
  EXPECT_EQ(picture.format(), QImage::Format_RGB888);

  // djpeg's defaults are the same smooth upsampling; the transform is named.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile in(dir.filePath("autor.jpg"));
  ASSERT_TRUE(in.open(QIODevice::WriteOnly));
  in.write(jpeg);
  in.close();
  QProcess djpeg;
  djpeg.start("djpeg",
              {"-dct", "int", "-ppm", "-outfile", dir.filePath("autor.ppm"), in.fileName()});
  ASSERT_TRUE(djpeg.waitForFinished(30000)) << djpeg.errorString().toStdString();
  ASSERT_EQ(djpeg.exitCode(), 0) << djpeg.readAllStandardError().toStdString();
  const QImage reference =
      QImage(dir.filePath("autor.ppm"), "PPM").convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(reference.size(), QSize(81, 97));
  EXPECT_EQ(picture, reference);
}

TEST(DecodeJpeg, DamagedDataIsReportedNotFatal) {
  const QByteArray jpeg = AuthorPictureJpeg();
  ASSERT_FALSE(jpeg.isEmpty());
  QByteArray badFrame = jpeg;
  const qsizetype sof = badFrame.indexOf(QByteArray("\xFF\xC2", 2));
  ASSERT_GT(sof, 0);
  // Offset 9 skips marker (2), length (2), precision (1), height (2) and width (2).
  badFrame[sof + 9] = 7;  // seven components
  struct Row {
    const char* name;
    QByteArray data;
  };
  const Row rows[] = {
      {"empty", {}},
      {"start marker only", jpeg.left(2)},
      {"cut in the headers", jpeg.left(100)},
      {"cut in the scans", jpeg.left(jpeg.size() / 2)},
      {"end marker missing", jpeg.left(jpeg.size() - 2)},
      {"not a picture", QByteArray("plain text, not a picture")},
      {"bad frame header", badFrame},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QString error;
    const QImage picture = DecodeJpeg(row.data, &error);
    EXPECT_TRUE(picture.isNull());
    EXPECT_FALSE(error.isEmpty());
  }
}

}  // namespace
