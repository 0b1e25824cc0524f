// The prescription sheet's geometry in twips: where every caption, field, line, the logo, the body
// and the usage note stand on the 6120 x 8625 sheet, and in which screen font. The window is laid out
// from these numbers and the printed sheet is drawn from them.
#pragma once

#include <QFont>
#include <QString>
#include <array>

namespace yz::sheet {

constexpr int Width = 6120;
constexpr int Height = 8625;

struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};
struct TwipsLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int widthPx = 1; // the screen line's border width
};

// Header fields 0..18: a container holding a caption at (60, 60), a value box and an underline.
constexpr int HeaderCount = 19;
constexpr int HeaderHeight = 315;
constexpr int CaptionLeft = 60;
constexpr int CaptionTop = 60;
constexpr int ValueTop = 30;
constexpr int ValueHeight = 225;
constexpr int UnderlineY = 250;
struct HeaderBox {
    const char16_t* caption;
    int maxLength; // characters the user may type
    int left, top, width;
    bool shown; // containers 11-14, 17 and 18 are never shown
};
const std::array<HeaderBox, HeaderCount>& HeaderBoxes();

QFont CaptionFont(); // header captions: 宋体 9 bold
QFont ValueFont();   // header values: 宋体 9.75

// Where field i's value box and underline stand inside its container, from its caption's width.
TwipsRect ValueBox(int field);
TwipsLine Underline(int field);
// Width of a caption in twips as the screen draws it (whole pixels of 15 twips).
int CaptionWidth(int field);

// The clinic logo, stretched.
constexpr TwipsRect Logo{180, 60, 735, 735};

// The sheet's own captions (Label2(0) to Label2(4)).
enum Caption { ClinicTitle = 0, DoseCaption, Rp, SheetHeading, SheetKind, CaptionCount };
// Design font of a caption; the clinic title's face and size come from the settings (empty face and
// sizes of 10 points or less keep the design's 华文行楷 21.75 bold).
QFont CaptionFontOf(Caption c, const QString& titleFamily = QString(), double titlePoints = 0);
// Design text of the fixed captions ("共   剂", "Rp", "处  方  笺"); "" for the title and the kind.
QString CaptionText(Caption c);
// Top-left of a caption showing the text in the font: the title is centred with its bottom at 570,
// the heading centred at 720; the others stand at fixed places.
std::pair<int, int> CaptionPosition(Caption c, const QString& text, const QFont& font);

// Frame lines: the rule above the footer fields and the box around the sheet kind.
constexpr std::array<TwipsLine, 5> FrameLines{{
    {180, 7800, 5880, 7800, 1},
    {5340, 180, 5880, 180, 2},
    {5340, 510, 5880, 510, 2},
    {5340, 180, 5340, 510, 2},
    {5880, 180, 5880, 512, 2},
}};

// The dose count box and the herbal usage combo, shown in the herbal layout only.
constexpr TwipsRect DoseBox{420, 7500, 255, 225};
constexpr TwipsRect UsageCombo{1020, 7470, 4875, 300};
QFont DoseFont();       // 宋体 9 bold
QFont UsageComboFont(); // the window's font, 宋体 9

// The prescription body and the usage note below it.
TwipsRect Body(bool herbal);
constexpr int UsageNoteTop = 6660;
constexpr int UsageNoteHeight = 735;
int UsageNoteLeft(bool herbal);
int UsageNoteWidth(bool herbal);
QFont BodyFont(); // 宋体 10.5 with half-width Latin, body and usage note
// The body and the usage note draw every line, wrapped or not, this far below the one before: 16
// pixels, as the ink of a Chinese character in that face fills its whole 14-pixel height and lines
// drawn at the face's own spacing touch. The usage note is placed under the body by it too.
constexpr int BodyLinePitch = 240;

// Pixels of 15 twips, as the window rounds them.
constexpr int Pixels(int twips) {
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}

} // namespace yz::sheet
