// The save step every exporting window shares: the save dialog, the written workbook and the closing message.
#include "workbook/WorkbookExportWindow.h"

#include "ui/DialogFolder.h"
#include "ui/FormSeams.h"
#include "ui/Seams.h"

#include <QApplication>
#include <QCursor>

namespace yz {

ExportOutcome ExportWorkbook(QWidget* parent, QString& rememberedPath,
                             const std::function<SheetToWrite()>& build) {
    // The dialog opens at SaveDialogPath of the remembered path. Cancelling gives an empty name,
    // which WorkbookFileName keeps empty.
    const QString chosen =
        FileDialogs::GetSaveFileName(parent, QStringLiteral("另存为"), SaveDialogPath(rememberedPath),
                                     QStringLiteral("Excel文件 (*.xlsx)"));
    const QString path = WorkbookFileName(chosen);
    if (path.isEmpty())
        return ExportOutcome::Cancelled;
    // The path is remembered before the write, so the next dialog opens there even when this
    // export fails or has nothing to write.
    rememberedPath = path;

    // The wait cursor covers building and writing, and is restored before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SheetToWrite content = build();
    QString error = content.error;
    // An error from build takes precedence. The file is written only when there is content and no
    // error.
    if (error.isEmpty() && !content.nothing)
        error = WriteWorkbook(path, content.sheet);
    QApplication::restoreOverrideCursor();

    // Nothing to export means no file and no message.
    if (content.nothing && error.isEmpty())
        return ExportOutcome::Nothing;
    if (!error.isEmpty()) {
        Message::Show(QStringLiteral("文件导出失败：%1").arg(error), QStringLiteral("提示"), MsgButtons::Ok,
                      MsgIcon::Warning, parent);
        return ExportOutcome::Failed;
    }
    Message::Show(QStringLiteral("文件导出成功！"), QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::None,
                  parent);
    return ExportOutcome::Written;
}

void RefuseExport(QWidget* parent, const QString& why) {
    Message::Show(why, QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, parent);
}

} // namespace yz
