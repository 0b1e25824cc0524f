// A data folder whose stock file is freshly seeded, for the print-over layout tests.
#pragma once

#include "ui/Seams.h"
#include "ui/FormRegistry.h"
#include "data/Db.h"
#include "data/Seed.h"
#include "data/Shared.h"
#include "support/WindowTest.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class OverlayFixture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QString error;
        ASSERT_TRUE(data::WriteSeedFile(*data::FindDatabase(QStringLiteral("库存管理")),
                                        Shared().StockDatabasePath, &error))
            << error.toStdString();
    }

    // The stored rows in ordinal order as "序号:名称,左边距,上边距".
    static QStringList StoredRows() {
        QStringList out;
        const data::Rows r =
            data::Select(data::Db::Stock, QStringLiteral("SELECT * FROM [套打设置] ORDER BY [序号]"));
        for (qsizetype i = 0; i < r.size(); ++i)
            out << r.text(i, QStringLiteral("序号")) + u':' + r.text(i, QStringLiteral("名称")) + u',' +
                       r.text(i, QStringLiteral("左边距")) + u',' + r.text(i, QStringLiteral("上边距"));
        return out;
    }

    // Makes the next insert into [套打设置] fail, as a damaged or refusing file would.
    static void BreakInserts() {
        ASSERT_EQ(data::Exec(data::Db::Stock,
                             QStringLiteral("CREATE TRIGGER [no_overlay_rows] BEFORE INSERT ON [套打设置] "
                                            "BEGIN SELECT RAISE(ABORT, 'no rows wanted'); END")),
                  data::WriteResult::Stored);
    }
};

} // namespace yz::testing
