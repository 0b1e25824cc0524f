// The save step every exporting window shares: the save dialog, the written workbook and the closing message.
#pragma once

#include "workbook/Workbook.h"

#include <QString>
#include <functional>

class QWidget;

namespace yz {

// What an exporting window hands over once the file is chosen.
struct SheetToWrite {
    WorkbookSheet sheet;
    bool nothing = false; // nothing to export: no file, no message
    QString error;        // the rows could not be read: no file, the error is shown
};

enum class ExportOutcome { Cancelled, Nothing, Written, Failed };

// Asks for the file name in the save dialog ("另存为", starting at SaveDialogPath of the window's
// remembered path: its folder while the user may write it, else the documents folder, else home),
// remembers the choice, builds the sheet and writes it under WorkbookFileName of the choice, then shows
// "文件导出成功！" or what went wrong. Cancel writes nothing and says nothing.
ExportOutcome ExportWorkbook(QWidget* parent, QString& rememberedPath,
                             const std::function<SheetToWrite()>& build);

// An export the window refuses before its dialog, since the rows it would write could not be read:
// `why` is shown (in the user's words, the cause named), no file is asked for and none is written.
void RefuseExport(QWidget* parent, const QString& why);

} // namespace yz
