// Process-wide values fixed at start-up and read by every window.
#pragma once

#include <QString>

namespace yz {

struct SharedState {
    double ProfitRate = 1.25;
    QString DefaultPrinterName;
    QString WorkstationSuffix;
    QString DataFolder;    // local data folder, no trailing separator
    QString PictureFolder; // local or on the host share
    QString KqtzIniPath;   // local or on the host share
    QString HostShare;     // "<share root>/<host>/vurudiz/" in client mode, else empty
    bool ClientMode = false;
    QString MainDatabasePath;       // 数据库.dat, local or on the host share
    QString StockDatabasePath;      // 库存管理.dat, local or on the host share
    QString DictionaryDatabasePath; // 综合设置.dat, always local
    QString LoginPassword;          // the stored Argon2id hash of the login password
    int ItemWidth = 12;             // 12: four herbs a row, 15: three
    QString StrokeDictionaryText;   // character, stroke digits, "&" for every dictionary row
};

SharedState& Shared();

} // namespace yz
