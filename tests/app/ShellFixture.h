// A temporary data folder with an empty main database for the window tests of the shell.
#pragma once

#include "app/Form1.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "app/Shutdown.h"
#include "data/Db.h"
#include "data/Schema.h"
#include "data/Shared.h"
#include "support/WindowTest.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class ShellFixture : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        EndProcessCalls().clear();
    }

    void TearDown() override {
        delete Form1::Instance();
        WindowTest::TearDown();
    }
};

} // namespace yz::testing
