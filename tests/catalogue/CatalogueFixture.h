// A temporary data folder with an empty main database and a helper that files drugs into [商品].
#pragma once

#include "ui/Seams.h"
#include "data/Db.h"
#include "data/Shared.h"
#include "support/QStringPrint.h"
#include "support/WindowTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

struct Drug {
    QString name;
    QString category = QStringLiteral("中药");
    QString stock = QString();
    QString salePrice = QString();
    QString purchasePrice = QString();
    QString drawer = QString();
    QString searchKey = QString(); // "" gives the name followed by "-"
};

class CatalogueFixture : public WindowTest {
protected:
    // Files a drug; its key is "K" and a running number. Returns the key.
    QString Add(const Drug& d) {
        const QString id = QStringLiteral("K%1").arg(++lastId, 4, 10, QLatin1Char('0'));
        PutMainRow(QStringLiteral("商品"),
                   {{QStringLiteral("ID号"), id},
                    {QStringLiteral("名称"), d.name},
                    {QStringLiteral("拼音"), QStringLiteral("x")},
                    {QStringLiteral("分类"), d.category},
                    {QStringLiteral("斗位"), d.stock},
                    {QStringLiteral("单价"), d.salePrice},
                    {QStringLiteral("备用1"), d.purchasePrice},
                    {QStringLiteral("备用2"), d.drawer},
                    {QStringLiteral("查询"), d.searchKey.isEmpty() ? d.name + u'-' : d.searchKey}});
        return id;
    }

    // Files `n` drugs named 药0000, 药0001 ... in `category`.
    void AddMany(int n, const QString& category = QStringLiteral("中药")) {
        data::Transaction t(data::Db::Main);
        for (int i = 0; i < n; ++i)
            Add({QStringLiteral("药%1").arg(i, 4, 10, QLatin1Char('0')), category});
        ASSERT_TRUE(t.Commit());
    }

    int lastId = 0;
};

} // namespace yz::testing
