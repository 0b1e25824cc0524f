// A data folder with the main and the stock file, a small catalogue and helpers to read stock and
// sales lines back.
#pragma once

#include "ArchiveFixture.h"
#include "prescription/archive/Dispensing.h"
#include "stock/Purchases.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace yz::testing {

// Adds a catalogue row; `stock` is the [斗位] text (empty: not tracked).
inline void AddItem(const QString& id, const QString& name, const QString& category, const QString& stock) {
    PutMainRow(QStringLiteral("商品"), {{QStringLiteral("ID号"), id},
                                        {QStringLiteral("名称"), name},
                                        {QStringLiteral("拼音"), QStringLiteral("x")},
                                        {QStringLiteral("分类"), category},
                                        {QStringLiteral("斗位"), stock}});
}

inline QString StockOf(const QString& id) {
    const data::Rows rows =
        data::Select(data::Db::Main, QStringLiteral("SELECT [斗位] FROM [商品] WHERE [ID号] = ?"), {id});
    return rows.text(0, QStringLiteral("斗位"));
}

inline data::Rows SaleLines(const QString& number) {
    return data::Select(data::Db::Stock,
                        QStringLiteral("SELECT * FROM [销售管理] WHERE [ID号] = ? ORDER BY rowid"), {number});
}

// A delivery of 5 当归 (中药) booked on 2019-08-06, from `supplier`.
inline stock::StockInEntry Delivery(const QString& supplier = {}) {
    stock::StockInEntry e;
    e.date = QStringLiteral("2019-08-06");
    e.name = QStringLiteral("当归");
    e.quantity = QStringLiteral("5");
    e.category = QStringLiteral("中药");
    e.serial = QStringLiteral("20190806100000");
    e.supplier = supplier;
    return e;
}

inline int CountRows(data::Db db, const QString& sql) {
    const data::Rows rows = data::Select(db, sql);
    return rows.isEmpty() ? -1 : rows[0].value(0).toInt();
}

class DispenseTest : public ArchiveTest {
protected:
    // With an empty stock file too.
    void SetUpIn(const QString& folder) override {
        ArchiveTest::SetUpIn(folder);
        CreateEmptyDatabase(QStringLiteral("库存管理"), Shared().StockDatabasePath);
    }

    // A sheet of the sample patient whose grid holds the given (name, quantity, category) rows.
    static PrescriptionSheet Priced(const QList<std::tuple<QString, QString, QString>>& items,
                                    const QString& number = QStringLiteral("20190806093000ws")) {
        PrescriptionSheet s = SampleSheet(number);
        s.rows = {};
        std::size_t r = 0;
        for (const auto& [name, quantity, category] : items) {
            s.rows[r++] = {
                name,      quantity, QStringLiteral("g"),  QStringLiteral("12.500"), QStringLiteral("1.000"),
                QString(), category, QStringLiteral("A1"), QStringLiteral("10.000")};
        }
        return s;
    }
};

} // namespace yz::testing
