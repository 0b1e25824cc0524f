// Reading a workbook in the reader program (yanzhou-workbook-reader), under limits of memory and time:
// a file that crashes a reading library, exhausts memory or never ends only ends that program.
#pragma once

#include "workbook/WorkbookReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace yz {

struct ReaderLimits {
    qint64 addressSpaceMegabytes = 1024; // the reader program's address space
    int seconds = 60;                    // wall-clock time, and the reader's CPU time
    qint64 maxRowBytes = 96LL << 20;     // the rows handed over, as encoded; more is refused
    QString program;                     // "" for the reader program installed beside this one
};

// The rows the reader program handed over, kept as the bytes it wrote; walk them with SheetRowCursor.
struct EncodedSheet {
    bool ok = false;
    QString error; // what is wrong with the file, for the user
    QByteArray bytes;
};

// Reads columns 1 to `columns` of the first worksheet in the reader program.
EncodedSheet ReadFirstSheetInReader(const QString& path, int columns, const ReaderLimits& limits = {});

// The reader program: beside the running program, else in the program folder of `cmake --install`'s
// prefix or of the Debian package (/usr/bin); "" when none holds it.
QString WorkbookReaderProgram();
// The reader program in the first of `folders` that holds it; "" when none does.
QString FindWorkbookReader(const QStringList& folders);

// The rows of a sheet the reader program read, one at a time.
class SheetRowCursor {
public:
    explicit SheetRowCursor(const QByteArray& bytes) : bytes_(bytes) {}
    // The next row; false after the last one.
    bool Next(SheetRow& row);

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

} // namespace yz
