// Names listed in Chinese order through the "zh" collation of every connection.
#include "support/QStringPrint.h"
#include "support/TestDatabase.h"

using namespace yz;
using data::Db;

namespace {

class ChineseOrder : public yz::testing::EmptyMainDatabaseTest {
protected:
    QStringList Ordered(const QStringList& names) {
        int id = 0;
        for (const QString& n : names)
            yz::testing::PutMainRow(QStringLiteral("商品"), {{QStringLiteral("ID号"), QString::number(++id)},
                                                             {QStringLiteral("名称"), n},
                                                             {QStringLiteral("拼音"), QStringLiteral("x")}});
        const data::Rows rows = data::Select(
            Db::Main, QStringLiteral("SELECT [名称] FROM [商品] ORDER BY [名称] COLLATE zh, rowid"));
        EXPECT_TRUE(rows.ok) << rows.error.toStdString();
        QStringList out;
        for (qsizetype i = 0; i < rows.size(); ++i)
            out << rows.text(i, QStringLiteral("名称"));
        return out;
    }
};

TEST_F(ChineseOrder, HerbNamesComeInPinyinOrder) {
    // Stored in an order that neither code point order nor insertion order would give.
    const QStringList names = {QStringLiteral("当归"), QStringLiteral("柴胡"), QStringLiteral("艾叶"),
                               QStringLiteral("白芍"), QStringLiteral("阿胶")};
    EXPECT_EQ(Ordered(names),
              (QStringList{QStringLiteral("阿胶"), QStringLiteral("艾叶"), QStringLiteral("白芍"),
                           QStringLiteral("柴胡"), QStringLiteral("当归")}));
}

TEST_F(ChineseOrder, LessCommonCharactersComeInPinyinOrderToo) {
    // Characters outside the most common level, which a character-code order files by radical.
    const QStringList names = {QStringLiteral("薏苡仁"), QStringLiteral("琥珀"),   QStringLiteral("枸杞子"),
                               QStringLiteral("槟榔"),   QStringLiteral("甘草"),   QStringLiteral("茯苓"),
                               QStringLiteral("土茯苓"), QStringLiteral("枇杷叶"), QStringLiteral("瞿麦")};
    EXPECT_EQ(Ordered(names),
              (QStringList{QStringLiteral("槟榔"), QStringLiteral("茯苓"), QStringLiteral("甘草"),
                           QStringLiteral("枸杞子"), QStringLiteral("琥珀"), QStringLiteral("枇杷叶"),
                           QStringLiteral("瞿麦"), QStringLiteral("土茯苓"), QStringLiteral("薏苡仁")}));
}

TEST_F(ChineseOrder, PrefixesLettersAndBracketsSortSensibly) {
    // A name before its longer forms; ASCII before Chinese; letters without regard to case (equal keys
    // keep table order); "{" of a stored bracket is ASCII and sorts before any Chinese character.
    const QStringList names = {QStringLiteral("当归{片}"), QStringLiteral("当归尾"), QStringLiteral("当归"),
                               QStringLiteral("b12"),      QStringLiteral("A1"),     QStringLiteral("a1")};
    EXPECT_EQ(Ordered(names),
              (QStringList{QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("b12"),
                           QStringLiteral("当归"), QStringLiteral("当归{片}"), QStringLiteral("当归尾")}));
}

} // namespace
