// Rows read as plain texts: values, Nulls, bound values of each kind, failures.
#include "support/QStringPrint.h"
#include "support/TestDatabase.h"

using namespace yz;
using data::Db;

namespace {

// Each of the three rows gets ID号 1, 2 or 3, the same 名称 and 斗位 "12"; 单价 is not given, and the
// first test expects it to read as Null.
class SelectTexts : public yz::testing::EmptyMainDatabaseTest {
protected:
    void SetUp() override {
        EmptyMainDatabaseTest::SetUp();
        // Rows cannot be put without the empty main database the base SetUp makes.
        if (HasFatalFailure())
            return;
        for (const char* id : {"1", "2", "3"})
            yz::testing::PutMainRow(QStringLiteral("商品"),
                                    {{QStringLiteral("ID号"), QString::fromLatin1(id)},
                                     {QStringLiteral("名称"), QStringLiteral("当归")},
                                     {QStringLiteral("斗位"), QStringLiteral("12")}});
    }
};

TEST_F(SelectTexts, ReadsEveryValueAsTextAndNullAsEmpty) {
    // Binds a text, a real, an integer and a Null: ID 2 is dropped, 12 < 12.5, every rowid is
    // under 10, and 单价 IS NULL holds, so rows 1 and 3 remain.
    const data::TextRows r =
        data::SelectTexts(Db::Main,
                          QStringLiteral("SELECT [ID号], [名称], [单价], val([斗位]) FROM [商品] "
                                         "WHERE [ID号] <> ? AND val([斗位]) < ? AND rowid < ? AND "
                                         "[单价] IS ? ORDER BY rowid"),
                          {QStringLiteral("2"), 12.5, 10, QVariant()});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 2);
    // The Null 单价 reads as an empty text, and the real from val() reads as "12.0".
    EXPECT_EQ(r.rows[0],
              (QStringList{QStringLiteral("1"), QStringLiteral("当归"), QString(), QStringLiteral("12.0")}));
    EXPECT_EQ(r.rows[1][0], QStringLiteral("3"));
    EXPECT_EQ(r.rows[1][1], QStringLiteral("当归"));
}

TEST_F(SelectTexts, BadStatementAndMissingFileFail) {
    const data::TextRows bad = data::SelectTexts(Db::Main, QStringLiteral("SELECT [无此列] FROM [商品]"));
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_TRUE(bad.rows.isEmpty());

    // Closing first makes the next select open the file again and find it gone.
    data::CloseAll();
    ASSERT_TRUE(QFile::remove(Shared().MainDatabasePath));
    const data::TextRows missing = data::SelectTexts(Db::Main, QStringLiteral("SELECT * FROM [商品]"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.reason, QStringLiteral("找不到数据库文件“数据库.dat”。"));
    EXPECT_TRUE(missing.rows.isEmpty());
}

} // namespace
