// Filling items of the prescription text to a fixed display width.
#pragma once

#include <QString>

namespace yz {

// The item followed by blanks up to width + 1 display columns; an item as wide as width or wider gets
// exactly one blank.
QString PadToItemWidth(const QString& item, int width);
// The same with Shared().ItemWidth (12 or 15).
QString PadToItemWidth(const QString& item);
// The same with the fixed width 12: items take 13 columns.
QString PadToWidth13(const QString& item);

} // namespace yz
