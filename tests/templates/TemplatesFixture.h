// An empty main database in a temporary folder for the template, phrase and symptom tests, with the
// seams in test mode and a fixed clock; every window is unloaded afterwards.
#pragma once

#include "app/Form1.h"
#include "data/Db.h"
#include "prescription/sheet/Services.h"
#include "support/QStringPrint.h"
#include "support/TestDatabase.h"
#include "support/TestTools.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "ui/Seams.h"

#include <QCoreApplication>

namespace yz::testing {

class TemplatesFixture : public EmptyMainDatabaseTest {
protected:
    void SetUp() override {
        EmptyMainDatabaseTest::SetUp();
        PutEmptySettingsRow(Shared().MainDatabasePath);
        SetSeamsTestMode(true);
        Clock::SetNow(QDateTime(QDate(2024, 5, 6), QTime(10, 20, 30)));
        Shared().ItemWidth = 12;
    }
    void TearDown() override {
        delete Form1::Instance();
        WindowRegistry::UnloadAll();
        ResetServices();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::SetNow(QDateTime());
        EmptyMainDatabaseTest::TearDown();
    }

    // The texts of one column of a table's rows, in stored order.
    static QStringList Column(const char* table, const char* column, const QString& where = QString(),
                              const QVariantList& binds = {}) {
        const data::TextRows rows = data::SelectTexts(
            data::Db::Main, QStringLiteral("SELECT [%1] FROM [%2]%3 ORDER BY rowid")
                                .arg(U(column), U(table), where.isEmpty() ? QString() : u' ' + where),
            binds);
        QStringList texts;
        for (const QStringList& row : rows.rows)
            texts << row.value(0);
        return texts;
    }

    // The messages shown since the last call, and forgets them.
    static QStringList TakeMessages() {
        QStringList texts;
        for (const MessageCall& call : Message::Calls())
            texts << call.text;
        Message::ClearCalls();
        return texts;
    }
};

} // namespace yz::testing
