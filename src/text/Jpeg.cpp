/*
 * Encodes a QImage to JPEG in memory and passes the bytes to data::WriteFileWhole. Fail turns each
 * failure into the error text followed by a QImageWriter status number.
 */
#include "text/Jpeg.h"

#include "data/WholeFile.h"

#include <QBuffer>
#include <QImageWriter>

namespace yz {
namespace {

bool Fail(int status, QString* error) {
    if (error)
        *error = QStringLiteral("Cannot save the image. GDI+ Error:") + QString::number(status);
    return false;
}

} // namespace

bool SavePictureAsJpeg(const QImage& image, const QString& path, int quality, QString* error,
                       QString* writeError) {
    if (image.isNull())
        return Fail(QImageWriter::InvalidImageError, error);
    // Encoded in memory first: the file is then written whole or not at all.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "jpg");
    writer.setQuality(qBound(0, quality, 100));
    if (!writer.write(image)) {
        const int status = writer.error();
        // An UnknownError status is reported as DeviceError, so the message never carries
        // UnknownError's number.
        return Fail(status == QImageWriter::UnknownError ? QImageWriter::DeviceError : status, error);
    }
    if (!data::WriteFileWhole(path, encoded.data(), writeError))
        return Fail(QImageWriter::DeviceError, error);
    return true;
}

} // namespace yz
