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

// 宋体 at a point size, for captions and texts: a Song (serif) face that has every weight, so bold and
// small sizes stay serif.
QFont SongFont(double pointSize, bool bold = false);
// 宋体 for the herb body: a Song face whose Latin letters are exactly half a Chinese character, so the
// herb columns stay straight.
QFont HerbBodyFont(double pointSize);

// Loads Qt's own Chinese texts (standard buttons, file dialogs). False when they are not installed.
bool InstallQtTranslations();

// The X11 platform (XWayland under a Wayland desktop) unless the user chose one in QT_QPA_PLATFORM:
// window placement and staying on top need it. Call before the application object exists.
void PreferX11Platform();
// 华文行楷 at a point size.
QFont KaiFont(double pointSize, bool bold = false);

} // namespace yz
