// The print surface: what every printed document draws through, in twips from a document origin.
// Back ends: QPainter on any paint device (a printer, a PDF file, an image) and a recorder for tests.
#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

class QPaintDevice;

namespace yz {

// Twips per millimetre of the printed layouts that are given in millimetres.
constexpr double TwipsPerMm = 56.7;
constexpr double MmToTwips(double mm) {
    return mm * TwipsPerMm;
}

enum class PageOrientation { Portrait, Landscape };

// A font as the prints name it: a face, a size in points and the weight. The back end resolves it
// against its device, so a point is a point on paper whatever the device's resolution.
QFont PrintFont(const QString& family, double points, bool bold = false);

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The document's title, set before Begin: what a print queue shows for the job ("处方 张三").
    void SetTitle(const QString& text) { title = text; }
    const QString& Title() const { return title; }

    // Starts the document in the orientation; returns "" or the reason it could not start, in words
    // for the user. Nothing is drawn unless Begin succeeded.
    virtual QString Begin(PageOrientation orientation) = 0;
    // Ends the document (the pages go out); returns "" or the reason the job failed.
    virtual QString End() = 0;
    virtual void NewPage() = 0;

    // Where the document point (0, 0) lies, in twips from the top-left corner of the printable area.
    void SetOrigin(double x, double y) {
        originX = x;
        originY = y;
    }
    double OriginX() const { return originX; }
    double OriginY() const { return originY; }

    virtual void SetFont(const QFont& font) = 0;
    // Height of one line of the current font, in twips.
    virtual double LineHeight() const = 0;

    // The text with the top-left corner of its first character cell at (x, y).
    void Text(double x, double y, const QString& text) { DrawText(x + originX, y + originY, text); }
    // A straight line in black, widthPx printer pixels wide.
    void Line(double x1, double y1, double x2, double y2, int widthPx) {
        DrawLine(x1 + originX, y1 + originY, x2 + originX, y2 + originY, widthPx);
    }
    // The picture stretched into the rectangle.
    void Picture(double x, double y, double width, double height, const QImage& picture) {
        DrawPicture(x + originX, y + originY, width, height, picture);
    }

protected:
    // Positions here are twips from the printable area's top-left corner.
    virtual void DrawText(double x, double y, const QString& text) = 0;
    virtual void DrawLine(double x1, double y1, double x2, double y2, int widthPx) = 0;
    virtual void DrawPicture(double x, double y, double width, double height, const QImage& picture) = 0;

private:
    QString title;
    double originX = 0;
    double originY = 0;
};

// Where a document stands on the page: the settings' margins and the document's own shift from them,
// all in millimetres of `twipsPerMm` twips. Its point (0, 0) lies left + portraitShift (landscape:
// left + landscapeShift) right of the printable area's left edge and top + topShift below its top.
struct DocumentMargins {
    bool portrait = true;
    double left = 0;
    double top = 0;
    double portraitShift = 0;
    double landscapeShift = 0;
    double topShift = 0;
    double twipsPerMm = TwipsPerMm;
};

// Starts the titled document in its orientation with its origin at its margins: "" or the reason it
// could not start, as Begin gives it.
QString BeginAtMargins(PrintSurface& surface, const QString& title, const DocumentMargins& margins);

// One drawing step as the recorder keeps it. Positions are twips from the printable area's corner.
struct PrintStep {
    enum Kind { Text, Line, Picture };
    Kind kind = Text;
    int page = 0;
    double x = 0, y = 0;
    double x2 = 0, y2 = 0; // the line's end, or the picture's width and height
    QString text;
    QString family;
    double points = 0;
    bool bold = false;
    int widthPx = 0;
    QSize pictureSize;
};

// Keeps every step for tests to read; measures fonts at 1440 dots per inch, one dot a twip.
class RecordingSurface : public PrintSurface {
public:
    QString Begin(PageOrientation o) override;
    QString End() override;
    void NewPage() override { ++page; }
    void SetFont(const QFont& font) override { current = font; }
    double LineHeight() const override;

    bool begun = false;
    bool ended = false;
    PageOrientation orientation = PageOrientation::Portrait;
    int page = 0; // pages started after the first
    QList<PrintStep> steps;

    QList<PrintStep> Texts() const;
    QList<PrintStep> Lines() const;
    // The first text step with exactly this text; nullptr when there is none.
    const PrintStep* FindText(const QString& text) const;

protected:
    void DrawText(double x, double y, const QString& text) override;
    void DrawLine(double x1, double y1, double x2, double y2, int widthPx) override;
    void DrawPicture(double x, double y, double width, double height, const QImage& picture) override;

private:
    QFont current;
};

// Draws with a QPainter on a paint device: the one place where twips become device pixels and point
// sizes are set against the device. The device must outlive the surface; an orientation it cannot
// take (an image) is ignored.
class PainterSurface : public PrintSurface {
public:
    explicit PainterSurface(QPaintDevice* device);
    ~PainterSurface() override;

    QString Begin(PageOrientation o) override;
    QString End() override;
    void NewPage() override;
    void SetFont(const QFont& font) override;
    double LineHeight() const override;

    // Device units of a length in twips, horizontally and vertically.
    double DeviceX(double twips) const { return twips * scaleX; }
    double DeviceY(double twips) const { return twips * scaleY; }

    // Where the printable area's top-left corner lies from the device's corner, in twips: a printer
    // that paints from the paper's corner cannot print in its margins, and positions count from
    // what it can print.
    void SetPrintableArea(double x, double y) {
        areaX = x;
        areaY = y;
    }

protected:
    void DrawText(double x, double y, const QString& text) override;
    void DrawLine(double x1, double y1, double x2, double y2, int widthPx) override;
    void DrawPicture(double x, double y, double width, double height, const QImage& picture) override;

private:
    QPaintDevice* device;
    QPainter painter;
    double scaleX = 1;
    double scaleY = 1;
    double areaX = 0; // twips
    double areaY = 0;
    double baseline = 0;   // device units below the top of the character cell
    double lineHeight = 0; // device units
};

} // namespace yz
