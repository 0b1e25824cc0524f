// A client workstation whose host share has gone: while a ShareGone lives, the main and stock files are
// on a share that is not mounted, so every read of them fails as it does when the network is down.
// Afterwards the shared values are as before and the files are opened again where they were.
#pragma once

#include "data/Db.h"
#include "data/Shared.h"

#include <QDir>
#include <QRegularExpression>
#include <QString>

namespace yz::testing {

class ShareGone {
public:
    ShareGone() : kept_(Shared()) {
        SharedState& s = Shared();
        s.ClientMode = true;
        s.HostShare = Share();
        s.MainDatabasePath = s.HostShare + QStringLiteral("数据库.dat");
        s.StockDatabasePath = s.HostShare + QStringLiteral("库存管理.dat");
        data::CloseAll();
    }
    ~ShareGone() {
        Shared() = kept_;
        data::CloseAll();
    }
    ShareGone(const ShareGone&) = delete;
    ShareGone& operator=(const ShareGone&) = delete;

    // Whether a message says that the share cannot be reached, naming the main file.
    static bool Says(const QString& message) {
        return message.contains(QStringLiteral("无法连接主机的共享文件夹")) &&
               message.contains(QStringLiteral("“数据库.dat”"));
    }

    // Whether a message says so in Chinese, naming the share and the file `file` ("库存管理.dat"): beside
    // the two names it holds no Latin letter (the engine's words are English), no full stop stands
    // before another, a comma or a closing bracket, and none inside brackets, where the reason went into
    // the caller's sentence.
    static bool SaysInChinese(const QString& message, const QString& file) {
        const QString named = QStringLiteral("无法连接主机的共享文件夹 %1，数据库文件“%2”")
                                  .arg(QDir::toNativeSeparators(Share()), file);
        if (!message.contains(named))
            return false;
        static const QRegularExpression english(QStringLiteral("[A-Za-z]"));
        static const QRegularExpression stopped(QStringLiteral("。[。，）]|（[^（）]*。[^（）]*）"));
        const QString rest = QString(message).remove(named);
        return !rest.contains(english) && !message.contains(stopped);
    }

private:
    static QString Share() { return QStringLiteral("/nonexistent-yz-share/host/vurudiz/"); }

    SharedState kept_;
};

} // namespace yz::testing
