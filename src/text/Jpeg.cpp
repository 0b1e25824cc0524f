#include "text/Jpeg.h"

#include <QImageWriter>
#include <QSaveFile>

namespace yz {
namespace {

bool Fail(int status, QString* error) {
    if (error)
        *error = QStringLiteral("Cannot save the image. GDI+ Error:") + QString::number(status);
    return false;
}

} // namespace

bool SavePictureAsJpeg(const QImage& image, const QString& path, int quality, QString* error) {
    if (image.isNull())
        return Fail(QImageWriter::InvalidImageError, error);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(QImageWriter::DeviceError, error);
    QImageWriter writer(&file, "jpg");
    writer.setQuality(qBound(0, quality, 100));
    if (!writer.write(image)) {
        const int status = writer.error();
        file.cancelWriting();
        return Fail(status == QImageWriter::UnknownError ? QImageWriter::DeviceError : status, error);
    }
    if (!file.commit())
        return Fail(QImageWriter::DeviceError, error);
    return true;
}

} // namespace yz
