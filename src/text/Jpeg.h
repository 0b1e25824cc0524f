// Saving a picture as a JPEG file.
#pragma once

#include <QImage>
#include <QString>

namespace yz {

// Writes the image to path as a JPEG of the given quality (0..100), replacing an existing file only
// once the new one is complete. On failure returns false and, when error is given, sets it to
// "Cannot save the image. GDI+ Error:" followed by the encoder's status number; when the file could not
// be written, `writeError` (when given) gets the system's words for why (data::WriteFileWhole).
bool SavePictureAsJpeg(const QImage& image, const QString& path, int quality, QString* error = nullptr,
                       QString* writeError = nullptr);

} // namespace yz
