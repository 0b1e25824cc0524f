// Workbook tests: a temporary folder and main database, and the system's python3 with openpyxl and
// xlwt as independent reader and as maker of old .xls files.
#pragma once

#include "support/Openpyxl.h"

#include "data/Db.h"
#include "data/Shared.h"
#include "support/QStringPrint.h"
#include "support/TestDatabase.h"
#include "ui/Seams.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class WorkbookFixture : public EmptyMainDatabaseTest {
protected:
    void SetUp() override {
        EmptyMainDatabaseTest::SetUp();
        // A small stroke dictionary, so that search keys are known texts.
        Shared().StrokeDictionaryText = QStringLiteral("当24351&归2511&黄1221&芪1221&");
        SetSeamsTestMode(true);
    }
    void TearDown() override {
        Clock::SetNow(QDateTime());
        EmptyMainDatabaseTest::TearDown();
        SetSeamsTestMode(true);
    }

    QString File(const QString& name) const { return QDir(dir.path()).filePath(name); }

    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray Python(const QString& script, const QStringList& args) { return RunPython(script, args); }
    static QJsonObject OpenpyxlRead(const QString& path) { return OpenpyxlFirstSheet(path); }
};

} // namespace yz::testing
