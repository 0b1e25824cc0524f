// A temporary data folder with an empty main database and a small catalogue, for the prescription
// window tests.
#pragma once

#include "app/Form8.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/Ui.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"
#include "prescription/sheet/Form2.h"
#include "prescription/sheet/Services.h"
#include "support/WindowTest.h"

#include "support/QStringPrint.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace yz::testing {

// Base for the Form2 tests. It fixes the workstation suffix and the clock so that prescription
// numbers and date fields come out the same on every run, and it supplies helpers that fill the
// catalogue and template tables and the live settings a new sheet reads.
class Form2Fixture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Together with the clock below, this gives a fresh sheet a known number: the time as
        // yyyyMMddhhmmss followed by the suffix, so 2024-03-31 09:08:07 gives 20240331090807ws7.
        Shared().WorkstationSuffix = QStringLiteral("ws7");
        Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 8, 7)));
        // Wiping the recorded service calls here means a test's expectations on Services::Calls()
        // see only what that test triggers.
        Services::ClearCalls();
    }

    void TearDown() override {
        WindowTest::TearDown();
        // Puts back the default services and an unset clock, so a fake installed or a time set by
        // one test does not carry into the next.
        ResetServices();
        Clock::SetNow(QDateTime());
    }

    // Turns an empty or null string into a non-null empty one, so an item added without dose, unit
    // or usage stores an empty text in those columns rather than a null QString.
    static QString NotNull(const QString& s) { return s.isEmpty() ? QStringLiteral("") : s; }

    // One catalogue row: name, category, usual dose, unit, usage.
    static void AddItem(const QString& id, const QString& name, const QString& category,
                        const QString& dose = {}, const QString& unit = {}, const QString& usage = {}) {
        // A fatal assertion in a void helper only leaves the helper, so the calling test goes on
        // after a failed insert. The 查询 column gets the name plus "-x-1$", for example 黄芪-x-1$.
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("商品"),
                               {{QStringLiteral("ID号"), id},
                                {QStringLiteral("名称"), name},
                                {QStringLiteral("拼音"), QStringLiteral("x")},
                                {QStringLiteral("查询"), name + QStringLiteral("-x-1$")},
                                {QStringLiteral("分类"), category},
                                {QStringLiteral("常用量"), NotNull(dose)},
                                {QStringLiteral("单位"), NotNull(unit)},
                                {QStringLiteral("用法"), NotNull(usage)}}),
                  data::WriteResult::Stored);
    }

    // The 序号 key is the name joined to the order, for example 四君子汤002. The 排序 column keeps the
    // order on its own.
    static void AddTemplate(const QString& name, const QString& category, const QString& order) {
        ASSERT_EQ(data::Insert(data::Db::Main, QStringLiteral("个人模板"),
                               {{QStringLiteral("序号"), name + order},
                                {QStringLiteral("名称"), name},
                                {QStringLiteral("查询"), name + QStringLiteral("$")},
                                {QStringLiteral("排序"), order},
                                {QStringLiteral("分类"), category}}),
                  data::WriteResult::Stored);
    }

    // The small catalogue most tests list.
    static void AddCatalogue() {
        // Seven items across six categories. Items 4, 5 and 7 have no dose, unit or usage, so
        // those columns are stored empty through NotNull.
        AddItem(QStringLiteral("1"), QStringLiteral("黄芪"), QStringLiteral("中药"), QStringLiteral("30"),
                QStringLiteral("g"));
        AddItem(QStringLiteral("2"), QStringLiteral("{炒}白术"), QStringLiteral("中药"),
                QStringLiteral("10g"), QStringLiteral("g"), QStringLiteral("包煎"));
        AddItem(QStringLiteral("3"), QStringLiteral("甘草"), QStringLiteral("中药"), QStringLiteral("3"),
                QStringLiteral("g"), QStringLiteral("口服"));
        AddItem(QStringLiteral("4"), QStringLiteral("颗粒甘草"), QStringLiteral("中药颗粒"));
        AddItem(QStringLiteral("5"), QStringLiteral("合谷"), QStringLiteral("穴位"));
        AddItem(QStringLiteral("6"), QStringLiteral("阿莫西林胶囊"), QStringLiteral("西成药"),
                QStringLiteral("0.5g"), QStringLiteral("g"), QStringLiteral("口服，每日三次"));
        AddItem(QStringLiteral("7"), QStringLiteral("挂号费"), QStringLiteral("收费项目"));
        // The two 中药经方 templates go in opposite to their 排序 values: 002 is inserted before 001.
        AddTemplate(QStringLiteral("四君子汤"), QStringLiteral("中药经方"), QStringLiteral("002"));
        AddTemplate(QStringLiteral("麻黄汤"), QStringLiteral("中药经方"), QStringLiteral("001"));
        AddTemplate(QStringLiteral("饭后服"), QStringLiteral("用法及备注"), QStringLiteral("001"));
    }

    // The settings window loaded hidden over a settings row (an empty one when the table holds none): what
    // a test types into it is the live settings.
    static Form8* LiveSettingsWindow() {
        // A default row is inserted only when the table is empty, so repeated calls reuse the same
        // single settings row.
        if (data::Select(data::Db::Main, QStringLiteral("SELECT rowid FROM [设置]")).isEmpty()) {
            EXPECT_EQ(data::Exec(data::Db::Main, QStringLiteral("INSERT INTO [设置] DEFAULT VALUES")),
                      data::WriteResult::Stored);
        }
        return Form8::Live();
    }

    // The live settings a new sheet reads.
    static void SetSettings(const QString& doctor, const QString& dispenser, const QString& department,
                            const QString& feeClass) {
        // The four arguments go into Text2, Text6, Text3 and Text7. The toolbar tests show a new
        // sheet copying them into header fields 7, 8 and 10, 3, and 14 in that order.
        Form8* live = LiveSettingsWindow();
        live->Text2->setText(doctor);
        live->Text6->setText(dispenser);
        live->Text3->setText(department);
        live->Text7->setText(feeClass);
    }

    // Collects the item texts in list order, for comparing a whole pick list at once.
    static QStringList Rows(const QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
};

} // namespace yz::testing
