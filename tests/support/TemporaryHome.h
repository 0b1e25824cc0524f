// An empty home folder for the life of a test: HOME and XDG_CONFIG_HOME point into a temporary folder,
// so the user's standard folders (documents, pictures) are what the test makes there.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace yz::testing {

class TemporaryHome {
public:
    TemporaryHome()
        : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME")),
          hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
        qputenv("HOME", dir_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~TemporaryHome() {
        qputenv("HOME", savedHome_);
        if (hadConfig_)
            qputenv("XDG_CONFIG_HOME", savedConfig_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return dir_.path(); }
    // Makes the standard folder `name` ("Documents", "Pictures") and returns its path.
    QString Make(const QString& name) const {
        QDir(dir_.path()).mkdir(name);
        return dir_.filePath(name);
    }

private:
    QTemporaryDir dir_;
    QByteArray savedHome_, savedConfig_;
    bool hadConfig_;
};

} // namespace yz::testing
