/*
 * Checks that yz::SavePictureAsJpeg writes a real JPEG at the quality it is given, replacing any
 * file already at the path. On failure it must return false and fill the optional message with
 * "Cannot save the image. GDI+ Error:" followed by a number. Each test saves the generated picture
 * from Picture() into its own QTemporaryDir, so no files outlive a test.
 */
#include "text/Jpeg.h"

#include "support/QStringPrint.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every pixel differs from its neighbours, so the encoder has detail to drop and the quality
// setting changes the file size. The channel values stay in 0..255: at x = 63, y = 47 they are
// 252, 235 and 2961 % 256 = 145.
QImage Picture() {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    return image;
}

} // namespace

TEST(Jpeg, WritesAJpegReplacingAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.jpg");
    {
        // The old file holds bytes that are not a picture, so the reader's "jpeg" result at 36 can
        // only come from the new file.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    QString error;
    ASSERT_TRUE(yz::SavePictureAsJpeg(Picture(), path, 100, &error)) << error.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), QSize(64, 48));

    // Quality 100 is the encoder's best: a larger file than a low quality gives.
    const QString low = dir.filePath("low.jpg");
    ASSERT_TRUE(yz::SavePictureAsJpeg(Picture(), low, 10));
    EXPECT_GT(QFileInfo(path).size(), QFileInfo(low).size());
}

TEST(Jpeg, FailureIsReportedWithAStatusNumber) {
    QTemporaryDir dir;
    QString error;
    // The folder "missing" does not exist, so the save must fail.
    EXPECT_FALSE(yz::SavePictureAsJpeg(Picture(), dir.filePath("missing/logo.jpg"), 100, &error));
    EXPECT_TRUE(error.startsWith("Cannot save the image. GDI+ Error:")) << error.toStdString();
    bool isNumber = false;
    // The text after the fixed prefix has to convert as a whole to an integer; toInt sets isNumber
    // to false otherwise.
    error.mid(QStringLiteral("Cannot save the image. GDI+ Error:").size()).toInt(&isNumber);
    EXPECT_TRUE(isNumber) << error.toStdString();

    // A failed save leaves an existing file as it was.
    const QString path = dir.filePath("logo.jpg");
    ASSERT_TRUE(yz::SavePictureAsJpeg(Picture(), path, 100));
    const qint64 size = QFileInfo(path).size();
    error.clear();
    // A null QImage fails, and the unchanged size shows that the earlier file was not truncated or
    // replaced.
    EXPECT_FALSE(yz::SavePictureAsJpeg(QImage(), path, 100, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(path).size(), size);
}
