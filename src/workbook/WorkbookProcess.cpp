// Runs the workbook reader program and takes over the rows it writes.
#include "workbook/WorkbookProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace yz {
namespace {

const char kProgramName[] = "yanzhou-workbook-reader";

// Whether `bytes` is what the reader writes after a whole read: rows, then 'K'.
bool IsWholeRead(const QByteArray& bytes) {
    qsizetype pos = 0;
    SheetRow row;
    while (pos < bytes.size() && bytes[pos] == 'R') {
        ++pos;
        if (!DecodeRow(bytes, pos, row))
            return false;
    }
    return pos == bytes.size() - 1 && bytes[pos] == 'K';
}

// The reader's own error text, when `bytes` ends in one.
QString ReaderError(const QByteArray& bytes) {
    qsizetype pos = 0;
    SheetRow row;
    while (pos < bytes.size()) {
        const char tag = bytes[pos++];
        if (tag != 'R' && tag != 'E')
            return {};
        if (!DecodeRow(bytes, pos, row))
            return {};
        if (tag == 'E')
            return pos == bytes.size() && row.cells.size() == 1 ? row.cells[0] : QString();
    }
    return {};
}

} // namespace

QString WorkbookReaderProgram() {
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    folders << QStringLiteral(YZ_INSTALL_BINDIR) << QStringLiteral(YZ_PACKAGE_BINDIR);
    return FindWorkbookReader(folders);
}

QString FindWorkbookReader(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QFileInfo reader(QDir(folder).filePath(QLatin1StringView(kProgramName)));
        if (reader.isFile() && reader.isExecutable())
            return reader.filePath();
    }
    return {};
}

EncodedSheet ReadFirstSheetInReader(const QString& path, int columns, const ReaderLimits& limits) {
    EncodedSheet result;
    const QString program = limits.program.isEmpty() ? WorkbookReaderProgram() : limits.program;
    if (program.isEmpty()) {
        result.error = QStringLiteral("找不到读取工作簿的程序");
        return result;
    }
    QProcess reader;
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(program, {path, QString::number(columns), QString::number(limits.addressSpaceMegabytes),
                           QString::number(limits.seconds)});
    if (!reader.waitForStarted(10000)) {
        result.error = QStringLiteral("无法启动读取工作簿的程序");
        return result;
    }
    // The rows are taken as they come, so that the pipe never fills; the time counts from the start.
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(limits.seconds) * 1000;
    bool timedOut = false, tooLarge = false;
    while (reader.state() != QProcess::NotRunning) {
        const qint64 left = deadline - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        // Nothing to read from a reader that closed its output but runs on: wait for its end instead.
        if (!reader.waitForReadyRead(int(std::min<qint64>(left, 1000))) && reader.state() != QProcess::NotRunning)
            reader.waitForFinished(int(std::min<qint64>(left, 100)));
        result.bytes += reader.readAllStandardOutput();
        if (result.bytes.size() > limits.maxRowBytes) {
            tooLarge = true;
            break;
        }
    }
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(10000);
    }
    if (!timedOut && !tooLarge) {
        result.bytes += reader.readAllStandardOutput();
        tooLarge = result.bytes.size() > limits.maxRowBytes;
    }
    const bool normal = reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
    if (timedOut) {
        result.error = QStringLiteral("读取文件超时");
    } else if (tooLarge) {
        result.error = QStringLiteral("文件内容超出可读取的范围");
    } else if (normal && IsWholeRead(result.bytes)) {
        result.ok = true;
        return result;
    } else if (const QString own = normal ? ReaderError(result.bytes) : QString(); !own.isEmpty()) {
        result.error = own;
    } else if (reader.exitStatus() == QProcess::CrashExit) {
        // A signal: a crash in a reading library, or the CPU time used up.
        result.error = QStringLiteral("读取文件时出错，文件可能已损坏");
    } else {
        result.error = QStringLiteral("读取工作簿的程序未能读完文件");
    }
    result.bytes.clear();
    result.bytes.squeeze();
    return result;
}

bool SheetRowCursor::Next(SheetRow& row) {
    if (pos_ >= bytes_.size() || bytes_[pos_] != 'R')
        return false;
    qsizetype at = pos_ + 1;
    if (!DecodeRow(bytes_, at, row))
        return false;
    pos_ = at;
    return true;
}

} // namespace yz
