// A small stroke dictionary (综合设置.dat) in a temporary folder for the stroke input tests.
#pragma once

#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace stroketest {

struct CharRow {
    const char* character;
    const char* radical;
    const char* strokes; // nullptr: Null
    const char* query;   // nullptr: Null
    int rank;            // [词频]; every counter starts equal to it
};

// Rows in table order. 词频 ranks: 一 人 土 十 江 汗 王 打 扫 干 口 舟; 干 and 口 tie.
inline const CharRow kCharacters[] = {
    {"一", "一", "1", "1", 9997},        {"人", "人", "34", "34", 9994},
    {"十", "十", "12", "12", 9000},      {"土", "土", "121", "121", 9500},
    {"打", "扌", "12112", "12", 8500},   {"扫", "扌", "121511", "511", 8400},
    {"江", "氵", "441121", "121", 8800}, {"汗", "氵", "441112", "112", 8700},
    {"王", "王", "1121", "1121", 8600},  {"干", "干", "112", "112", 8000},
    {"口", "口", "251", "251", 8000},    {"舟", "舟", "335414", "335414", 7000},
    {"〇", "", nullptr, nullptr, 9999}, // no strokes: never a candidate
};

struct RadicalRow {
    const char* radical;
    const char* strokes;
    int rank;
};

// 土 and 人 tie; 土 comes first in table order.
inline const RadicalRow kRadicals[] = {
    {"氵", "441", 195}, {"扌", "121", 191}, {"土", "121", 188},  {"人", "34", 188},
    {"一", "1", 180},   {"十", "12", 170},  {"王", "1121", 150},
};

// Creates the file with both tables filled, and points the dictionary connection at it.
class DictionaryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        yz::data::CloseAll();
        path_ = dir_.filePath(QStringLiteral("综合设置.dat"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stroke-fixture"));
            db.setDatabaseName(path_);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA synchronous = OFF")));
            for (const QString& sql :
                 yz::data::SchemaStatements(*yz::data::FindDatabase(QStringLiteral("综合设置"))))
                ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            for (const CharRow& r : kCharacters) {
                q.prepare(QStringLiteral(
                    "INSERT INTO [输入法编码] ([汉字], [部首], [笔画], [查询], [词频], [药物], "
                    "[姓名], [诊断], [地址], [症状]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                q.addBindValue(QString::fromUtf8(r.character));
                q.addBindValue(QString::fromUtf8(r.radical));
                q.addBindValue(r.strokes ? QVariant(QString::fromUtf8(r.strokes)) : QVariant());
                q.addBindValue(r.query ? QVariant(QString::fromUtf8(r.query)) : QVariant());
                for (int i = 0; i < 6; ++i)
                    q.addBindValue(r.rank);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
            for (const RadicalRow& r : kRadicals) {
                q.prepare(QStringLiteral("INSERT INTO [部首笔画] ([部首], [笔画], [词频]) VALUES (?, ?, ?)"));
                q.addBindValue(QString::fromUtf8(r.radical));
                q.addBindValue(QString::fromUtf8(r.strokes));
                q.addBindValue(r.rank);
                ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stroke-fixture"));
        yz::Shared().DictionaryDatabasePath = path_;
    }

    void TearDown() override {
        yz::data::CloseAll();
        yz::Shared().DictionaryDatabasePath.clear();
    }

    // Sets one counter straight in the file.
    void SetCounter(const QString& character, const QString& column, qint64 value) {
        ASSERT_EQ(yz::data::Update(yz::data::Db::Dictionary, QStringLiteral("输入法编码"), {{column, value}},
                                   QStringLiteral("[汉字] = ?"), {character}),
                  yz::data::WriteResult::Stored);
    }

    // One counter as stored in the file.
    qint64 Counter(const QString& character, const QString& column) {
        const yz::data::Rows rows = yz::data::Select(
            yz::data::Db::Dictionary,
            QStringLiteral("SELECT [%1] FROM [输入法编码] WHERE [汉字] = ?").arg(column), {character});
        return rows.isEmpty() ? -1 : rows[0].value(0).toLongLong();
    }

    QTemporaryDir dir_;
    QString path_;
};

// "土十打" -> {"土", "十", "打"}
inline QStringList Chars(const char* text) {
    QStringList out;
    for (QChar c : QString::fromUtf8(text))
        out << QString(c);
    return out;
}

} // namespace stroketest
