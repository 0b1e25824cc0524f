#include "text/HerbLayout.h"

#include "text/Blanks.h"
#include "text/Gbk.h"
#include "text/Numbers.h"
#include "text/TextWidth.h"

namespace yz {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Formula: the herb cells of a stored template, where 穴 ends no item and no summary is made.
enum class Cells { Herb, Acupoint, Formula };

HerbLayoutResult LayOut(const QString& body, Cells kind, int itemWidth, int rowRule) {
    HerbLayoutResult r;

    // A "$" typed into the body is dropped before the items are cut, so that only unit characters
    // end items; a body without unit characters (below) is left exactly as it was, "$" and all.
    QString source = body;
    source.remove(u'$');

    // Cut the items: each runs up to and including the next unit character. An item as it stands
    // between two unit characters loses its CR LF pairs and its blanks at both ends, so that a line
    // break with blanks after it (a row break, an indented line) leaves no blanks in front of the
    // item and a re-layout does not change a cell.
    qsizetype start = 0;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (IsUnitCharacter(source.at(i)) && !(kind == Cells::Formula && source.at(i) == u'穴')) {
            r.items.append(TrimBlanksWithoutCrLf(source.mid(start, i + 1 - start)));
            start = i + 1;
        }
    }

    if (r.items.isEmpty()) {
        r.text = body;
        r.tail = body;
        return r;
    }

    // The tail starts right after the last unit character. Blanks at its front are the filling of
    // the last cell from an earlier run (or typed before a note); the new cell's filling takes
    // their place, so laying out a laid-out body gives the same text.
    qsizetype tailStart = start;
    while (tailStart < source.size() && source.at(tailStart) == u' ')
        ++tailStart;
    r.tail = source.mid(tailStart);

    int rowWidth = 0; // display width of the current row so far
    double weight = 0;
    for (const QString& item : std::as_const(r.items)) {
        if (1 + rowWidth > rowRule) {
            r.cells += kCrLf;
            r.cells += kCrLf;
            rowWidth = 0;
        }
        const QString cell = PadToItemWidth(item, itemWidth);
        r.cells += cell;
        rowWidth += DisplayWidth(cell);
        if (kind == Cells::Herb)
            weight += LeadingNumber(ggm(item));
    }

    r.caret = int(r.cells.size());
    r.text = r.cells + r.tail;
    if (kind == Cells::Herb)
        r.summary = QStringLiteral("中药共 ") + QString::number(r.items.size()) +
                    QStringLiteral(" 味  重量：") + GeneralNumber(weight) + QStringLiteral("g");
    return r;
}

} // namespace

bool IsUnitCharacter(QChar c) {
    switch (c.unicode()) {
    case u'条':
    case u'g':
    case u'枚':
    case u'个':
    case u'袋':
    case u'对':
    case u'穴':
        return true;
    default:
        return false;
    }
}

HerbLayoutResult LayOutHerbs(const QString& body, int itemWidth) {
    return LayOut(body, Cells::Herb, itemWidth, 48);
}

HerbLayoutResult LayOutFormula(const QString& body, int itemWidth) {
    return LayOut(body, Cells::Formula, itemWidth, 48);
}

HerbLayoutResult LayOutAcupoints(const QString& body) {
    return LayOut(body, Cells::Acupoint, 12, 35);
}

QString ggm(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i) != u'.' && !(s.at(i) >= u'0' && s.at(i) <= u'9'))
        ++i;
    if (i == s.size())
        return QString();

    return GeneralNumber(LeadingNumber(s.mid(i)));
}

QString DelNumberReg(const QString& s) {
    // Each digit goes with the dots right after it. Done by hand: a regular expression refuses a
    // text holding an unpaired surrogate and would leave it unchanged.
    QString result;
    result.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= u'0' && c <= u'9') {
            while (i + 1 < s.size() && s.at(i + 1) == u'.')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace yz
