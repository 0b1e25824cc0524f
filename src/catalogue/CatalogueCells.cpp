// What the catalogue grid's cells do to the text typed into them.
#include "catalogue/CatalogueCells.h"

#include "catalogue/CatalogueList.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/Pinyin.h"

#include <cmath>

namespace yz::catalogue {

std::optional<FieldRow> AfterNameChange(FieldRow cells, int categoryIndex, const QString& categoryCaption,
                                        const std::function<QString()>& newKey) {
    // A short row is padded with empty cells so that every field index below exists; a longer row
    // keeps its extra cells.
    if (cells.size() < FieldCount)
        cells.resize(FieldCount);
    if (TrimBlanks(cells[NameField]).isEmpty())
        return std::nullopt;
    // newKey is called only for a blank key. With an empty function the key stays blank.
    if (TrimBlanks(cells[IdField]).isEmpty() && newKey)
        cells[IdField] = newKey();
    if (TrimBlanks(cells[CategoryField]).isEmpty())
        cells[CategoryField] = categoryCaption;
    if (categoryIndex == HerbCategory) {
        if (TrimBlanks(cells[DoseField]).isEmpty())
            cells[DoseField] = QStringLiteral("10");
        if (TrimBlanks(cells[UnitField]).isEmpty())
            cells[UnitField] = QStringLiteral("g");
    }
    // The brackets are put in before the initials are taken, so the initials come from the name as
    // it will be kept.
    cells[NameField] = NameWithBrackets(cells[NameField]);
    cells[InitialsField] = PinyinInitials(TrimBlanks(cells[NameField]));
    return cells;
}

QString NameWithBrackets(const QString& name) {
    QString s = name;
    for (QChar& c : s) {
        if (c == u'（' || c == u'(')
            c = u'[';
        else if (c == u'）' || c == u')')
            c = u']';
    }
    return s;
}

QString CellTextReplaced(int n, const QString& text) {
    // Cell array n shows field n - 2, so only the dose, sale, purchase and stock cells change
    // anything.
    const int field = n - 2;
    if (field != DoseField && field != SaleField && field != PurchaseField && field != StockField)
        return text;
    QString s = text;
    // Each character is replaced by exactly one character, which is what keeps the length.
    for (QChar& c : s) {
        if (c == u'。')
            c = u'.';
        else if (field == DoseField && c == u'*')
            c = u'×';
    }
    return s;
}

std::optional<QString> SalePriceFill(const QString& purchaseCell, const QString& rateBox,
                                     const QString& saleCell) {
    const double p = LeadingNumber(TrimBlanks(purchaseCell));
    const double r = LeadingNumber(TrimBlanks(rateBox));
    const double s = LeadingNumber(TrimBlanks(saleCell));
    // Fills only a sale cell whose leading number is 0, and only when the purchase and rate
    // numbers are both nonzero. For example, purchase "12.5" and rate "1.3" with a blank sale cell
    // give 16.25, returned as "16.250".
    if (p == 0 || r == 0 || s != 0)
        return std::nullopt;
    // A price that cannot be held is not filled in (it would show as another number).
    const double price = r * p;
    // Written as a negation so that a NaN product also fails the test.
    if (!(std::fabs(price) <= MoneyFigureLimit))
        return std::nullopt;
    return FixedNumber(price, 3);
}

int CellAfterEnter(int n) {
    // 进价 comes before 售价 on Enter: 7 goes to 9, 9 back to 8, and 8 to 10, which reaches 11. Enter
    // in 11 is not handled.
    switch (n) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 10:
        return n + 1;
    case 7:
        return 9; // 分类 → 进价
    case 9:
        return 8; // 进价 → 售价
    case 8:
        return 10; // 售价 → 库存量
    default:
        return 0;
    }
}

QStringList UnitChoices(int categoryIndex) {
    switch (categoryIndex) {
    case HerbCategory:
        return {QStringLiteral("g"),  QStringLiteral("枚"), QStringLiteral("条"),
                QStringLiteral("个"), QStringLiteral("袋"), QStringLiteral("对")};
    case GranuleCategory:
        return {QStringLiteral("袋")};
    case WesternCategory:
        return {QStringLiteral("ml"), QStringLiteral("mg"), QStringLiteral("g"),  QStringLiteral("粒"),
                QStringLiteral("片"), QStringLiteral("个"), QStringLiteral("包"), QStringLiteral("盒"),
                QStringLiteral("支"), QStringLiteral("瓶"), QStringLiteral("贴"), QStringLiteral("丸"),
                QStringLiteral("袋")};
    default:
        return {};
    }
}

QStringList UsageChoices() {
    return {QStringLiteral("2粒 每日3次 口服"),
            QStringLiteral("1粒 每日1次 口服"),
            QStringLiteral("1粒 每晚1次 口服"),
            QStringLiteral("1包 每日1次 口服"),
            QStringLiteral("肛塞 立即"),
            QStringLiteral("滴眼 每日3次"),
            QStringLiteral("外用")};
}

bool ShowsUsageChoices(int categoryIndex) {
    return categoryIndex == WesternCategory;
}

QString WordCaption(int index) {
    static const char16_t* const captions[kWordCount] = {
        u"mg", u"粒", u"g",       u"片", u"盒",      u"每日3次", u"包", u"支", u"瓶",  u"",
        u"丸", u"贴", u"每日2次", u"×",  u"每日1次", u"每晚1次", u"",   u"ml", u"口服"};
    // An index outside 0..18 gives the empty text, the same as the spacers at 9 and 16.
    if (index < 0 || index >= kWordCount)
        return {};
    return QString::fromUtf16(captions[index]);
}

QList<int> WordScreenOrder() {
    // Each index from 0 to 18 appears exactly once.
    return {0, 2, 17, 13, 1, 3, 4, 6, 10, 11, 7, 8, 9, 5, 12, 14, 15, 16, 18};
}

} // namespace yz::catalogue
