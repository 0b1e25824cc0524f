// The stock file attached to the main file's connection, for the writes that change both files in one
// transaction (dispensing, undoing, deleting a prescription, stock-in, deleting a purchase line).
#pragma once

#include <QString>

namespace yz {

// Attaches the stock file (the local one, or the host's in client mode) to the main connection, once,
// and again when its path changed. Never creates a missing file. On failure the text for the user.
bool AttachStockFile(QString* error = nullptr);

// Detaches the stock file from the main connection, so that a write of the main file alone (a save)
// neither waits for nor fails on a lock another workstation holds on the stock file.
void DetachStockFile();

// The stock file attached for one write over both files, for as long as the guard lives: declared before
// the write's transaction, it detaches the file once that transaction has ended, committed or rolled
// back, so that no later write of the main file alone waits for a lock on the stock file.
class StockFileAttachment {
public:
    StockFileAttachment() { attached_ = AttachStockFile(&error_); }
    ~StockFileAttachment() {
        if (attached_)
            DetachStockFile();
    }
    StockFileAttachment(const StockFileAttachment&) = delete;
    StockFileAttachment& operator=(const StockFileAttachment&) = delete;
    bool attached() const { return attached_; }
    // Why it could not be attached (AttachStockFile's text).
    const QString& error() const { return error_; }

private:
    bool attached_ = false;
    QString error_;
};

// Why a write over the main and the stock file could not begin: the file another connection holds
// locked (the main file first), else data::WriteFailureCause of the main file, then of the stock file,
// else the reason of the first file that cannot be read (a damaged file: "数据库文件“数据库.dat”无法读取，
// 文件可能已损坏"), or `otherwise` when none is known.
QString WhyNotStarted(const QString& otherwise);

// WhyNotStarted with both files named for an unknown cause:
// "数据库文件“数据库.dat”或“库存管理.dat”正忙或无法写入，请稍后再试".
QString WhyNotStarted();

} // namespace yz
