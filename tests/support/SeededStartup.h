// The program's start-up on a new temporary data folder: the seed files written as a new clinic gets
// them. Every window is unloaded and the shared values restored afterwards.
#pragma once

#include "ui/FormRegistry.h"
#include "data/Db.h"
#include "data/Shared.h"
#include "data/Startup.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yz::testing {

class SeededStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = Shared();
        qputenv("YANZHOU_DATA_FOLDER", dir.path().toUtf8());
        data::CloseAll();
        ASSERT_TRUE(RunStartup().ok);
    }
    void TearDown() override {
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data::CloseAll();
        qunsetenv("YANZHOU_DATA_FOLDER");
        Shared() = saved;
    }

    QTemporaryDir dir;
    SharedState saved;
};

} // namespace yz::testing
