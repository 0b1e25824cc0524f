// A start-up on temporary data and share folders, for the data-layer tests.
#pragma once

#include "ui/FormSeams.h"
#include "app/FormStartup.h"
#include "data/Db.h"
#include "data/Shared.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

// Each test gets a fresh temporary root. The environment points start-up's data and share folders
// inside it until TearDown unsets them.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // Only named: unlike the share root, the data folder is not created here.
        dataFolder_ = root_.filePath(QStringLiteral("数据"));
        shareRoot_ = root_.filePath(QStringLiteral("share"));
        QDir().mkpath(shareRoot_);
        qputenv("YANZHOU_DATA_FOLDER", dataFolder_.toUtf8());
        qputenv("YANZHOU_SHARE_ROOT", shareRoot_.toUtf8());
        // Connections are closed before and after each test, so every test opens its own against
        // these paths.
        data::CloseAll();
        Message::ClearCalls();
    }
    void TearDown() override {
        data::CloseAll();
        qunsetenv("YANZHOU_DATA_FOLDER");
        qunsetenv("YANZHOU_SHARE_ROOT");
        Message::ClearCalls();
    }

    StartupResult Start() {
        // Closing and clearing again lets a test start more than once and see only the latest
        // start's messages.
        data::CloseAll();
        Message::ClearCalls();
        return StartProgram(); // the start-up as the program runs it: its messages shown
    }

    QString DataFile(const QString& name) const { return QDir(dataFolder_).filePath(name); }

    static QByteArray Digest(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    QTemporaryDir root_;
    QString dataFolder_;
    QString shareRoot_;
};

} // namespace yz::testing
