/*
 * Reads and writes the purchase lines in the stock file and the drug catalogue in the main file.
 * It packs filtered lines for the purchase list, deletes a line and takes its quantity back off
 * the catalogue stock, feeds the stock-in window's pick list and supplier boxes, and books a
 * delivery. Each write first runs the table upgrade. It then attaches the stock file to the main
 * connection and opens one immediate transaction there, so the catalogue and the stock tables
 * change together. Every refusal or failure returns before Commit, so only a full run commits.
 */
#include "stock/Purchases.h"

#include "data/Db.h"
#include "data/StockFile.h"
#include "data/TableUpgrade.h"
#include "data/VisitDates.h"
#include "prescription/archive/GridTotals.h"
#include "text/Blanks.h"
#include "text/Decimal.h"
#include "text/LikePattern.h"
#include "text/Numbers.h"
#include "text/Sentence.h"
#include "text/Strokes.h"

#include <QRegularExpression>

namespace yz::stock {

using data::Db;
using data::WriteResult;

namespace {

// A box that holds a number and nothing else (blanks around it allowed), one that money can hold.
bool IsNumberText(const QString& text) {
    // Compiled once. Anchored, so the whole trimmed text must be the figure: "12", "-.5", "3." and
    // "1e5" match, while "12kg" and "1,000" do not. MoneyFigureFits then bounds the figure that
    // matched.
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?")));
    const QString t = TrimBlanks(text);
    return number.match(t).hasMatch() && MoneyFigureFits(t);
}

// A stock file of an earlier version gets the lines' never reused key and catalogue reference in place.
QString UpgradePurchaseTable() {
    // An empty text means the table is ready. Any other text is the reason it is not, and every
    // caller here stops and returns it.
    return data::UpgradeTableKey(Db::Stock, QStringLiteral("进货管理"), QStringLiteral("编号"));
}

// Why a read of a stock table failed inside a write over both files, in brackets for the caller's sentence.
// The read goes through the main file's connection, whose words would name the main file; within the
// write's transaction both files are held, so only the stock file itself (damaged, or on a share out of
// reach) fails it.
QString StockFileUnreadable() {
    return QStringLiteral("（%1）").arg(BracketedClause(data::ReadFailureText(Db::Stock, false)));
}

// Fields other than the status and the message keep their defaults, so newStock stays empty on
// every refusal.
StockInResult Refuse(StockInResult::Status status, const QString& message) {
    StockInResult r;
    r.status = status;
    r.message = message;
    return r;
}

} // namespace

// The name is matched anywhere in [品名], the category exactly, and the dates inclusively as
// VisitDateText gives them. The newest serial comes first, and ties go to the larger key.
PurchaseLines QueryPurchases(const PurchaseFilter& f) {
    PurchaseLines result;
    // Without the upgraded table no query runs and no lines come back, only the reason.
    if (const QString upgrade = UpgradePurchaseTable(); !upgrade.isEmpty()) {
        result.status = data::CappedRows::Status::Failed;
        result.error = upgrade;
        return result;
    }
    const data::CappedRows rows = data::SelectCapped(
        Db::Stock,
        QStringLiteral("[日期], [品名], [单位], [数量], [库存], [进价], [售价], [供货单位], [生产厂家], [批号], "
                       "[有效期至], [备注], [序号], [编号]"),
        QStringLiteral("[进货管理] WHERE [品名] LIKE '%' || ? || '%' AND [分类] = ? AND [日期] BETWEEN ? AND ?"),
        QStringLiteral("[序号] DESC, [编号] DESC"), {f.name, f.category, VisitDateText(f.start), VisitDateText(f.end)});
    // The status and error of SelectCapped pass through unchanged, and whatever rows it did return
    // are still packed.
    result.status = rows.status;
    result.error = rows.error;
    result.packed.reserve(rows.rows.size());
    result.rowIds.reserve(rows.rows.size());
    const QString sep = QStringLiteral("€");
    for (const QStringList& r : rows.rows) {
        QString packed;
        // Fields 0 to 12 each get a trailing "€", so an empty field keeps its place. The fields
        // "x", "10", "" would pack as "x€10€€". [备注] (the amount) ends up as field 11 and [序号] as
        // field 12, while the key [编号] stays out of the text.
        for (int i = 0; i < 13; ++i)
            packed += r[i] + sep;
        result.packed.append(packed);
        // rowIds[i] is the key of packed[i], the key DeletePurchase takes.
        result.rowIds.append(r[13].toLongLong());
    }
    return result;
}

// Adds the quantity times -1 to the trimmed stock through ExactSumText, so stock "12" and quantity
// "5" give "7". Nullopt comes back when the result cannot be held exactly.
std::optional<QString> StockLessPurchase(const QString& stock, const QString& quantity) {
    return ExactSumText(TrimBlanks(stock), quantity, -1);
}

// Returns an empty text on success and a sentence otherwise. The line's fields are read before the
// delete because the stock update below needs them.
QString DeletePurchase(qint64 rowId) {
    if (const QString upgrade = UpgradePurchaseTable(); !upgrade.isEmpty())
        return WhyNotStarted(upgrade);
    // The attachment makes the stock.[…] tables reachable from the main connection, so one
    // transaction covers both the line and the catalogue. It must exist before the transaction
    // begins.
    const StockFileAttachment stockFile;
    if (!stockFile.attached())
        return WhyNotStarted(stockFile.error());
    // Immediate takes the write lock now, so no other writer can change the line or the stock
    // between this read and the writes.
    data::Transaction transaction(Db::Main, data::Transaction::Begin::Immediate);
    if (!transaction.active())
        return WhyNotStarted();
    const data::Rows line = data::Select(
        Db::Main, QStringLiteral("SELECT [品名], [数量], [分类], [商品ID号] FROM stock.[进货管理] WHERE [编号] = ?"),
        {rowId});
    if (!line.ok)
        return QStringLiteral("进货记录无法读取") + StockFileUnreadable();
    // No row means the line is already gone, and nothing is written.
    if (line.isEmpty())
        return QString::fromUtf8(PurchaseGoneMessage);
    const QString name = line.text(0, QStringLiteral("品名"));
    const QString quantity = line.text(0, QStringLiteral("数量"));
    const QString category = line.text(0, QStringLiteral("分类"));
    const QString itemId = line.text(0, QStringLiteral("商品ID号"));
    if (data::Exec(Db::Main, QStringLiteral("DELETE FROM stock.[进货管理] WHERE [编号] = ?"), {rowId}) !=
        WriteResult::Stored)
        return data::WriteFailureText(Db::Stock, QStringLiteral("进货记录无法删除"));
    // The catalogue row the delivery added to; a line of an earlier version names none and goes by its
    // name and category.
    const data::Rows item =
        itemId.isEmpty()
            ? data::Select(Db::Main,
                           QStringLiteral("SELECT rowid AS id, [斗位] FROM [商品] WHERE [名称] = ? AND [分类] = ? "
                                          "ORDER BY [名称], rowid LIMIT 1"),
                           {StoredItemName(name), category})
            : data::Select(Db::Main, QStringLiteral("SELECT rowid AS id, [斗位] FROM [商品] WHERE [ID号] = ?"),
                           {itemId});
    // A catalogue read failure returns before Commit, so the delete above is not committed either.
    if (!item.ok)
        return QStringLiteral("药品目录无法读取（%1）").arg(BracketedClause(item.reason));
    // When no catalogue row matches, the line is still deleted but no stock is taken back.
    if (!item.isEmpty()) {
        const std::optional<QString> stock = StockLessPurchase(item.text(0, QStringLiteral("斗位")), quantity);
        if (!stock)
            return QStringLiteral("库存或数量超出范围");
        if (data::Exec(Db::Main, QStringLiteral("UPDATE [商品] SET [斗位] = ? WHERE rowid = ?"),
                       {*stock, item[0].value(0)}) != WriteResult::Stored)
            return data::WriteFailureText(Db::Main, QStringLiteral("库存无法写入"));
    }
    if (!transaction.Commit())
        return data::WriteFailureText(Db::Main, QStringLiteral("数据库无法写入"));
    return QString();
}

StockInPicks SearchStockInCatalogue(const QString& text, const QString& category) {
    // LiteralLikeText together with ESCAPE '\\' makes % and _ in the typed name match themselves.
    // The name is matched against [查询], not [名称]. The category goes to LIKE unescaped, so it acts
    // as a pattern.
    const QString pattern = LiteralLikeText(StoredItemName(text));
    const data::TextRows rows = data::SelectTexts(
        Db::Main,
        QStringLiteral("SELECT [ID号], [名称], [单位], [单价], [备用1], [斗位] FROM [商品] "
                       "WHERE [查询] LIKE '%' || ? || '%' ESCAPE '\\' AND [分类] LIKE ? ORDER BY [名称] COLLATE zh, rowid"),
        {pattern, category});
    StockInPicks result;
    result.ok = rows.ok;
    result.error = rows.reason;
    // Each pick holds the ID, the display name, the unit, [单价] (the sale price), [备用1] (the
    // purchase price) and [斗位] (the stock), the same columns SaveStockIn writes.
    for (const QStringList& r : rows.rows)
        result.picks.append({r[0], DisplayItemName(r[1]), r[2], r[3], r[4], r[5]});
    return result;
}

// Has three outcomes: Failed with the reason; the status left as constructed when no template has
// the trimmed name; or Found with the four boxes of the first matching template.
SupplierData LookupSupplier(const QString& name) {
    const data::Rows rows = data::Select(
        Db::Stock, QStringLiteral("SELECT [供货单位], [生产厂家], [批号], [有效期至] FROM [进货模板] WHERE [名称] = ? LIMIT 1"),
        {TrimBlanks(name)});
    SupplierData d;
    if (!rows.ok) {
        d.status = SupplierData::Status::Failed;
        d.error = rows.reason;
        return d;
    }
    if (rows.isEmpty())
        return d;
    d.status = SupplierData::Status::Found;
    d.supplier = rows.text(0, QStringLiteral("供货单位"));
    d.maker = rows.text(0, QStringLiteral("生产厂家"));
    d.batch = rows.text(0, QStringLiteral("批号"));
    d.expiry = rows.text(0, QStringLiteral("有效期至"));
    return d;
}

// A purchase price of "2.5" and a profit rate of "1.2" give 3, formatted by FixedNumber with
// precision 3. Nothing is written here.
QString ComputedSalePrice(const QString& purchasePrice, const QString& profitRate) {
    return FixedNumber(LeadingNumber(TrimBlanks(purchasePrice)) * LeadingNumber(TrimBlanks(profitRate)), 3);
}

// Checks that need no file run first, so their refusals leave both files untouched. After them
// come the upgrade, the attachment, the transaction, the catalogue row, the stock sum, the
// catalogue update, the template, the line and the commit.
StockInResult SaveStockIn(const StockInEntry& e) {
    using Status = StockInResult::Status;
    const QDate date = ParseVisitDate(e.date);
    if (!date.isValid())
        return Refuse(Status::Refused, QStringLiteral("请填写正确格式的进货日期！日期格式为“2016-01-03”。"));
    // Every box here may be left empty. A box that holds anything must be a number, and the loop
    // names the first bad box in this order.
    const struct {
        const QString& text;
        const char* box;
        bool mayBeEmpty;
    } numbers[] = {{e.quantity, "数量", true},
                   {e.purchasePrice, "进价", true},
                   {e.salePrice, "售价", true},
                   {e.amount, "金额", true}};
    // A quantity and a purchase price that each fit but make an amount beyond the limit: said of the two
    // boxes typed, not of the amount computed from them.
    if (IsNumberText(e.quantity) && IsNumberText(e.purchasePrice) && !GridRowFits(e.quantity, e.purchasePrice))
        return Refuse(Status::Refused, QStringLiteral("“数量”乘以“进价”超出范围！"));
    for (const auto& n : numbers) {
        if (TrimBlanks(n.text).isEmpty() && n.mayBeEmpty)
            continue;
        if (!IsNumberText(n.text))
            return Refuse(Status::Refused,
                          QStringLiteral("“") + QString::fromUtf8(n.box) + QStringLiteral("”不是有效的数字！"));
    }
    // The quantity and the amount are read exactly and stored as plain number text, rounded to 15
    // significant digits ("0.1234567890123456789" is stored "0.123456789012346"). A figure that cannot be
    // read exactly (38 significant digits, or 10^1000 and beyond) is refused.
    const std::optional<QString> quantity = ExactSumText(e.quantity, QString());
    if (!quantity)
        return Refuse(Status::Refused, QStringLiteral("“数量”超出范围！"));
    const std::optional<QString> amount = ExactSumText(e.amount, QString());
    if (!amount)
        return Refuse(Status::Refused, QStringLiteral("“金额”超出范围！"));
    if (const QString upgrade = UpgradePurchaseTable(); !upgrade.isEmpty())
        return Refuse(Status::Failed, QStringLiteral("入库未完成：%1。").arg(WithoutFullStop(WhyNotStarted(upgrade))));
    const StockFileAttachment stockFile;
    if (!stockFile.attached())
        return Refuse(Status::Failed, QStringLiteral("入库未完成：%1。").arg(WhyNotStarted(stockFile.error())));
    data::Transaction transaction(Db::Main, data::Transaction::Begin::Immediate);
    if (!transaction.active())
        return Refuse(Status::Failed, QStringLiteral("入库未完成：%1。").arg(WhyNotStarted()));
    const QString stored = StoredItemName(e.name);
    data::Rows item;
    // The row picked last is used only while its ID, the stored name and the category still agree.
    // If that lookup finds nothing, the first row of that name and category by rowid is taken
    // instead.
    if (!e.pickedId.isEmpty())
        item = data::Select(Db::Main,
                            QStringLiteral("SELECT rowid AS id, [单价], [备用1], [斗位], [ID号], [分类] FROM [商品] "
                                           "WHERE [ID号] = ? AND [名称] = ? AND [分类] LIKE ?"),
                            {e.pickedId, stored, e.category});
    if (item.ok && item.isEmpty())
        item = data::Select(Db::Main,
                            QStringLiteral("SELECT rowid AS id, [单价], [备用1], [斗位], [ID号], [分类] FROM [商品] "
                                           "WHERE [名称] = ? AND [分类] LIKE ? ORDER BY [名称], rowid LIMIT 1"),
                            {stored, e.category});
    if (!item.ok)
        return Refuse(Status::Failed, QStringLiteral("入库未完成：药品目录无法读取（%1），什么也没有改变。")
                                          .arg(BracketedClause(item.reason)));
    // A separate status lets the window tell a name missing from the catalogue apart from the
    // other refusals.
    if (item.isEmpty())
        return Refuse(Status::NotInCatalogue, QString::fromUtf8(NotInCatalogueMessage));
    // An empty box keeps the catalogue's current price. A box holding " 4.5 " is trimmed and
    // written as FixedNumber(4.5, 3). The purchase line below stores the boxes as typed.
    const auto price = [](const QString& box, const QString& current) {
        return TrimBlanks(box).isEmpty() ? current : FixedNumber(LeadingNumber(TrimBlanks(box)), 3);
    };
    // A quantity whose sum with the stock cannot be held exactly ("1e-400" on a stock of 100) is refused
    // before anything is written.
    const std::optional<QString> summed = ExactSumText(TrimBlanks(item.text(0, QStringLiteral("斗位"))), e.quantity);
    if (!summed)
        return Refuse(Status::Refused, QStringLiteral("“数量”加上库存超出范围！"));
    // The same summed stock is written to [斗位], recorded in the line's [库存] and returned to the
    // caller.
    const QString newStock = *summed;
    // What could not be written, or the file when the disk is full.
    const auto failed = [](Db db, const char* what) {
        return Refuse(Status::Failed,
                      QStringLiteral("入库未完成：") +
                          data::WriteFailureText(db, QString::fromUtf8(what) + QStringLiteral("无法写入")) +
                          QStringLiteral("，什么也没有改变。"));
    };
    // item[0].value(0) is the rowid, the first column selected.
    if (data::Exec(Db::Main, QStringLiteral("UPDATE [商品] SET [单价] = ?, [备用1] = ?, [斗位] = ? WHERE rowid = ?"),
                   {price(e.salePrice, item.text(0, QStringLiteral("单价"))),
                    price(e.purchasePrice, item.text(0, QStringLiteral("备用1"))), newStock, item[0].value(0)}) !=
        WriteResult::Stored)
        return failed(Db::Main, "药品目录");
    // Listed in the INSERT's column order after [名称], so one bind list serves both the update and
    // the insert. [备注] takes the amount as typed, while the purchase line stores its exact text.
    const data::Values supplier{{QStringLiteral("供货单位"), e.supplier}, {QStringLiteral("生产厂家"), e.maker},
                                {QStringLiteral("批号"), e.batch},        {QStringLiteral("有效期至"), e.expiry},
                                {QStringLiteral("备注"), e.amount},       {QStringLiteral("备用"), QString()}};
    // The template is found by the trimmed name but written with e.name as typed, in both the
    // update and the insert.
    const data::Rows existing = data::Select(
        Db::Main, QStringLiteral("SELECT rowid FROM stock.[进货模板] WHERE [名称] = ? LIMIT 1"), {TrimBlanks(e.name)});
    if (!existing.ok)
        return Refuse(Status::Failed,
                      QStringLiteral("入库未完成：进货模板无法读取%1，什么也没有改变。").arg(StockFileUnreadable()));
    // Placeholders and binds come from the same list, so they stay aligned position by position.
    QStringList assignments;
    QVariantList binds;
    for (const auto& [column, value] : supplier) {
        assignments << QStringLiteral("[%1] = ?").arg(column);
        binds << value;
    }
    if (!existing.isEmpty()) {
        // The name and the rowid go last, to fill the update's ", [名称] = ? WHERE rowid = ?".
        binds << e.name << existing[0].value(0);
        if (data::Exec(Db::Main,
                       QStringLiteral("UPDATE stock.[进货模板] SET ") + assignments.join(QStringLiteral(", ")) +
                           QStringLiteral(", [名称] = ? WHERE rowid = ?"),
                       binds) != WriteResult::Stored)
            return failed(Db::Stock, "进货模板");
    } else if (data::Exec(Db::Main,
                          QStringLiteral("INSERT INTO stock.[进货模板] ([名称], [供货单位], [生产厂家], [批号], "
                                         "[有效期至], [备注], [备用]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          QVariantList{e.name} + binds) != WriteResult::Stored) {
        return failed(Db::Stock, "进货模板");
    }
    // The line takes the category and ID of the catalogue row that was found, not the category
    // box, so DeletePurchase can find that row again by [商品ID号].
    if (data::Exec(Db::Main,
                   QStringLiteral("INSERT INTO stock.[进货管理] ([日期], [品名], [库存], [单位], [数量], [进价], [售价], "
                                  "[供货单位], [生产厂家], [批号], [有效期至], [备注], [分类], [备用], [序号], "
                                  "[商品ID号]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {VisitDateText(date), e.name, newStock, e.unit, *quantity,
                    e.purchasePrice, e.salePrice, e.supplier, e.maker, e.batch, e.expiry,
                    *amount, item.text(0, QStringLiteral("分类")), QString(), e.serial,
                    item.text(0, QStringLiteral("ID号"))}) != WriteResult::Stored)
        return failed(Db::Stock, "进货记录");
    // Nothing in either file is stored until this commit succeeds.
    if (!transaction.Commit())
        return failed(Db::Main, "数据库");
    // Success keeps the default status and message and carries the new stock.
    StockInResult ok;
    ok.newStock = newStock;
    return ok;
}

} // namespace yz::stock
