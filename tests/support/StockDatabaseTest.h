// Empty main and stock databases in a temporary folder, with helpers that add sales and purchase lines
// and catalogue rows.
#pragma once

#include "support/TestDatabase.h"
#include "text/Strokes.h"

namespace yz::testing {

// Adds an empty stock database to the base fixture's temporary main database, so tests can write
// sales, purchases and catalogue rows into fresh files that the base TearDown points away from
// again.
class StockDatabaseTest : public EmptyMainDatabaseTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because it points Shared().StockDatabasePath into the
        // temporary folder; only then is the stock file written there rather than at the real
        // path.
        EmptyMainDatabaseTest::SetUp();
        CreateEmptyDatabase(QStringLiteral("库存管理"), Shared().StockDatabasePath);
        data::CloseAll();
    }

    // Stores one [销售管理] row with every value as its UTF-8 text; the defaults give a herbal sale,
    // number "1", patient 张三, doctor 李医师. Because ASSERT_EQ sits in a void helper, a failed insert
    // returns from this helper only, and the calling test carries on with its failure recorded.
    static void AddSale(const char* date, const char* name, const char* quantity, const char* unit,
                        const char* amount, const char* profit, const char* category = "中药",
                        const char* number = "1", const char* patient = "张三", const char* doctor = "李医师") {
        ASSERT_EQ(data::Insert(data::Db::Stock, QStringLiteral("销售管理"),
                               {{QStringLiteral("ID号"), QString::fromUtf8(number)},
                                {QStringLiteral("名称"), QString::fromUtf8(name)},
                                {QStringLiteral("数量"), QString::fromUtf8(quantity)},
                                {QStringLiteral("单位"), QString::fromUtf8(unit)},
                                {QStringLiteral("金额"), QString::fromUtf8(amount)},
                                {QStringLiteral("利润"), QString::fromUtf8(profit)},
                                {QStringLiteral("分类"), QString::fromUtf8(category)},
                                {QStringLiteral("日期"), QString::fromUtf8(date)},
                                {QStringLiteral("患者"), QString::fromUtf8(patient)},
                                {QStringLiteral("医师"), QString::fromUtf8(doctor)}}),
                  data::WriteResult::Stored);
    }

    // The `amount` argument is written into the [备注] column; the purchase table has no column
    // named for an amount here.
    static void AddPurchase(const char* date, const char* name, const char* quantity, const char* unit,
                            const char* amount, const char* category = "中药") {
        ASSERT_EQ(data::Insert(data::Db::Stock, QStringLiteral("进货管理"),
                               {{QStringLiteral("日期"), QString::fromUtf8(date)},
                                {QStringLiteral("品名"), QString::fromUtf8(name)},
                                {QStringLiteral("数量"), QString::fromUtf8(quantity)},
                                {QStringLiteral("单位"), QString::fromUtf8(unit)},
                                {QStringLiteral("备注"), QString::fromUtf8(amount)},
                                {QStringLiteral("分类"), QString::fromUtf8(category)}}),
                  data::WriteResult::Stored);
    }

    // One catalogue row; `id` is its [ID号].
    static void AddItem(const char* id, const char* name, const char* category, const char* stock,
                        const char* price = "", const char* purchasePrice = "") {
        // [拼音] is always "x", while [查询] is the key CatalogueSearchKey derives from the name.
        // `stock` goes into [斗位] and the purchase price into [备用1]; when they are left out, both
        // prices are stored as empty texts.
        PutMainRow(QStringLiteral("商品"), {{QStringLiteral("ID号"), QString::fromUtf8(id)},
                                             {QStringLiteral("名称"), QString::fromUtf8(name)},
                                             {QStringLiteral("拼音"), QStringLiteral("x")},
                                             {QStringLiteral("查询"), CatalogueSearchKey(QString::fromUtf8(name))},
                                             {QStringLiteral("分类"), QString::fromUtf8(category)},
                                             {QStringLiteral("斗位"), QString::fromUtf8(stock)},
                                             {QStringLiteral("单价"), QString::fromUtf8(price)},
                                             {QStringLiteral("备用1"), QString::fromUtf8(purchasePrice)}});
    }
};

} // namespace yz::testing
