// Screen units and the fonts the windows are drawn with.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QEvent;

namespace yz {

// 15 twips to a pixel.
constexpr int Twips(int twips) {
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// Installs the substitutions for the Windows face names the stored settings use (宋体, 华文行楷 ...),
// so that a face named in [设置] draws with a CJK face whose Latin is exactly half a Chinese character.
void InstallFontSubstitutions();

// Whether the event is a press of Enter (the main or the keypad key).
bool IsEnterKey(const QEvent* e);

// 宋体 at a point size: the fixed-width Song face of the herb columns.
QFont SongFont(double pointSize, bool bold = false);
// 华文行楷 at a point size.
QFont KaiFont(double pointSize, bool bold = false);

} // namespace yz
