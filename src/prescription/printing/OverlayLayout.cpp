// The print-over layout and its rows in [套打设置].
#include "prescription/printing/OverlayLayout.h"

#include "data/Db.h"
#include "text/Numbers.h"

#include <cmath>
#include <vector>

namespace yz {
namespace {

using data::Db;
using data::WriteResult;

// The table's name for Insert; the SQL strings in this file spell out [套打设置] themselves.
const QString Table = QStringLiteral("套打设置");

// A refused row is reported as a refusal. Any other failure goes through WriteFailureText for the
// stock file, with a generic write failure as its reason.
QString Described(WriteResult r) {
    return r == WriteResult::Refused ? QStringLiteral("数据库拒绝写入该行")
                                     : data::WriteFailureText(Db::Stock, QStringLiteral("数据库写入失败"));
}

} // namespace

// The units are multiplied by 40.824 and narrowed to float: 10 gives 408.24 at single precision. A
// product past float's range turns infinite and is mapped to 0.
double OverlayTwips(double units) {
    const float twips = float(units * OverlayUnitTwips);
    // A value too large for the printer's number ("9e99") places nothing off in the infinite.
    return std::isfinite(twips) ? double(twips) : 0;
}

// An index outside 0 to 23 gives 0. Otherwise the leading number of the box text places the item:
// "12a" gives 12 × 40.824 ≈ 489.9 twips.
double OverlayLayout::X(int k) const {
    return k >= 0 && k < ItemCount ? OverlayTwips(LeadingNumber(items[std::size_t(k)].x)) : 0;
}

double OverlayLayout::Y(int k) const {
    return k >= 0 && k < ItemCount ? OverlayTwips(LeadingNumber(items[std::size_t(k)].y)) : 0;
}

// Indexed by item number, not by screen row. An index out of range gives an empty caption.
QString OverlayItemCaption(int k) {
    static const char16_t* const captions[OverlayLayout::ItemCount] = {
        u"姓名",     u"性别",   u"年龄", u"科别",     u"住址|电话", u"日期",
        u"诊断",     u"医师",   u"配药", u"药费",     u"复核",      u"联系电话",
        u"病历号",   u"过敏史", u"费别", u"其他收费", u"合计",      u"中药剂数用法",
        u"处方正文", u"年",     u"月",   u"日",       u"女(打钩)",  u"男(打钩)"};
    return k >= 0 && k < OverlayLayout::ItemCount ? QString::fromUtf16(captions[k]) : QString();
}

// Maps screen row to item index, each of 0 to 23 once. Row 3 lists item 23 and row 4 item 22, so
// the sex marks follow age. Form19 places rows by this order but keeps its control arrays by item
// index.
const std::array<int, OverlayLayout::ItemCount>& OverlayScreenOrder() {
    static const std::array<int, OverlayLayout::ItemCount> order{
        0, 1, 2, 23, 22, 5, 19, 20, 21, 4, 6, 11, 14, 12, 3, 13, 7, 8, 10, 9, 15, 16, 17, 18};
    return order;
}

// Load and save both pass values through here, so stored rows hold the same normalised text either
// way. A non-finite leading number is stored as "0".
QString OverlayStoredValue(const QString& boxText) {
    const double v = LeadingNumber(boxText);
    return std::isfinite(v) ? GeneralNumber(v) : QStringLiteral("0");
}

QString UpgradeOverlayTable() {
    const data::Rows columns = data::Select(Db::Stock, QStringLiteral("PRAGMA table_info([套打设置])"));
    if (!columns.ok)
        return columns.reason;
    if (columns.isEmpty())
        return QString(); // no file, or no such table: nothing to upgrade
    // A column already named 序号 means the table was upgraded, or created with it.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.text(i, QStringLiteral("name")) == QStringLiteral("序号"))
            return QString();
    // Every failure below returns before Commit, so t is never committed after a failed step.
    data::Transaction t(Db::Stock);
    if (!t.active())
        return data::WriteFailureText(Db::Stock, QStringLiteral("不能开始事务"));
    // The column is added first. Then each row gets the count of rows with a smaller rowid: rowids
    // 3, 7 and 9 become 0, 1 and 2, so gaps left by deletions leave no gaps in the ordinals.
    if (data::Exec(Db::Stock, QStringLiteral("ALTER TABLE [套打设置] ADD COLUMN [序号] INTEGER")) !=
        WriteResult::Stored)
        return data::WriteFailureText(Db::Stock, QStringLiteral("不能给套打设置表加上序号列"));
    // Rows come numbered in the order they were added, which is the order the layout was written in.
    if (data::Exec(Db::Stock,
                   QStringLiteral("UPDATE [套打设置] SET [序号] = (SELECT COUNT(*) FROM [套打设置] "
                                  "AS b WHERE b.rowid < [套打设置].rowid)")) != WriteResult::Stored)
        return data::WriteFailureText(Db::Stock, QStringLiteral("不能给套打设置的行编号"));
    if (!t.Commit())
        return data::WriteFailureText(Db::Stock, QStringLiteral("不能提交套打设置表的升级"));
    return QString();
}

// Upgrade, select, then fill the items. Any failure leaves the layout default-constructed and puts
// the reason in problem.
OverlayLayout LoadOverlayLayout(QString* error) {
    OverlayLayout layout;
    QString problem = UpgradeOverlayTable();
    if (problem.isEmpty()) {
        const data::Rows r = data::Select(
            Db::Stock,
            QStringLiteral("SELECT [序号], [名称], [左边距], [上边距] FROM [套打设置] ORDER BY rowid"));
        if (!r.ok)
            problem = r.reason;
        // Each row names its item. Rows without an ordinal were written by an earlier version on
        // another workstation sharing the file; that version knew rows only by their order.
        std::vector<int> items;
        // The first row whose ordinal is null or not an integer stops this pass. From then on
        // every row, numbered or not, is placed by its position in rowid order.
        bool numbered = true;
        for (qsizetype i = 0; i < r.size() && numbered; ++i) {
            const QVariant ordinal = r[i].value(QStringLiteral("序号"));
            bool ok = false;
            const int k = ordinal.toInt(&ok);
            numbered = !ordinal.isNull() && ok;
            items.push_back(k);
        }
        std::array<bool, OverlayLayout::ItemCount> filled{};
        for (qsizetype i = 0; i < r.size(); ++i) {
            const int k = numbered ? items[std::size_t(i)] : int(i);
            // Out-of-range indices are skipped. So is a second row for an item already filled: the
            // earlier row in rowid order wins.
            if (k < 0 || k >= OverlayLayout::ItemCount || filled[std::size_t(k)])
                continue;
            filled[std::size_t(k)] = true;
            OverlayItem& item = layout.items[std::size_t(k)];
            // Ticked only when the leading number rounds to 1: "1" and "1.2" tick, "0" and "2" do
            // not.
            item.ticked = std::lround(LeadingNumber(r.text(i, QStringLiteral("名称")))) == 1;
            item.x = OverlayStoredValue(r.text(i, QStringLiteral("左边距")));
            item.y = OverlayStoredValue(r.text(i, QStringLiteral("上边距")));
        }
    }
    // A null error pointer is allowed; the reason is then dropped.
    if (error)
        *error = problem;
    return layout;
}

QString SaveOverlayLayout(const OverlayLayout& layout) {
    // The table is read first: a lock or a share that stops that read stops the save, in a write's words.
    const QString upgrade = UpgradeOverlayTable();
    if (!upgrade.isEmpty())
        return data::WriteFailureText(Db::Stock, upgrade);
    data::Transaction t(Db::Stock);
    if (!t.active())
        return data::WriteFailureText(Db::Stock, QStringLiteral("不能打开库存数据库"));
    // The delete and the 24 inserts share one transaction. An early return leaves it uncommitted.
    WriteResult r = data::Exec(Db::Stock, QStringLiteral("DELETE FROM [套打设置]"));
    if (r != WriteResult::Stored)
        return Described(r);
    for (int k = 0; k < OverlayLayout::ItemCount; ++k) {
        const OverlayItem& item = layout.items[std::size_t(k)];
        // Each row carries k as its ordinal, so a later load places it by 序号 whatever its rowid.
        r = data::Insert(Db::Stock, Table,
                         {{QStringLiteral("序号"), k},
                          {QStringLiteral("名称"), item.ticked ? QStringLiteral("1") : QStringLiteral("0")},
                          {QStringLiteral("左边距"), OverlayStoredValue(item.x)},
                          {QStringLiteral("上边距"), OverlayStoredValue(item.y)}});
        if (r != WriteResult::Stored)
            return Described(r);
    }
    if (!t.Commit())
        return data::WriteFailureText(Db::Stock, QStringLiteral("不能提交"));
    return QString();
}

} // namespace yz
