// The ground of every window test: a temporary data folder with an empty main database but for a settings
// row of empty columns, the seams in test mode. Afterwards every loaded window is unloaded (each running its
// own unload handling), the deferred deletions run, and the shared values and the data folder are restored.
#pragma once

#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QEvent>

namespace yz::testing {

class WindowTest : public EmptyMainDatabaseTest {
protected:
    void SetUp() override {
        EmptyMainDatabaseTest::SetUp();
        PutEmptySettingsRow(Shared().MainDatabasePath);
        qputenv("YANZHOU_DATA_FOLDER", dir.path().toUtf8());
        SetSeamsTestMode(true);
    }

    void TearDown() override {
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv("YANZHOU_DATA_FOLDER");
        EmptyMainDatabaseTest::TearDown();
    }
};

} // namespace yz::testing
