// A temporary data folder with an empty main database for the window tests of the shell.
#pragma once

#include "app/Form1.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "app/Shutdown.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SharedState& s = Shared();
        saved = s;
        PointDataFilesAt(s, dir.path());
        CreateEmptyDatabase(QStringLiteral("数据库"), s.MainDatabasePath);
        data::CloseAll();
        SetSeamsTestMode(true);
        EndProcessCalls().clear();
    }

    void TearDown() override {
        delete Form1::Instance();
        WindowRegistry::UnloadAll();
        data::CloseAll();
        Shared() = saved;
    }

    QTemporaryDir dir;
    SharedState saved;
};

} // namespace yz::testing
