// The catalogue window's two workbook buttons: export of the current category and import of drugs.
#include "catalogue/CatalogueExchangeWindow.h"

#include "ui/DialogFolder.h"
#include "ui/FormSeams.h"
#include "ui/Seams.h"
#include "catalogue/CatalogueExchange.h"
#include "text/Blanks.h"
#include "text/Sentence.h"

#include <QApplication>
#include <QCursor>

namespace yz {

ExportOutcome ExportCatalogueToExcel(QWidget* parent, QString& rememberedPath, const QString& category) {
    return ExportWorkbook(parent, rememberedPath, [&category] {
        SheetToWrite content;
        CatalogueSheet sheet = CatalogueWorkbook(category);
        if (!sheet.ok)
            content.error = QStringLiteral("无法读取药品目录（%1）").arg(BracketedClause(sheet.error));
        else
            content.sheet = std::move(sheet.sheet);
        return content;
    });
}

bool ImportDrugs(QWidget* parent, QString& rememberedPath, const QString& category) {
    // The folder of the remembered workbook, never the file itself: a preselected file (the one just
    // exported) would be imported into its own category by a single Enter.
    const QString path = TrimBlanks(FileDialogs::GetOpenFileName(
        parent, QStringLiteral("打开"), OpenDialogFolder(DialogStart::ProgramFolder, rememberedPath),
        QStringLiteral("Microsoft Excel 工作簿(*.xlsx *.xls)")));
    if (path.isEmpty())
        return false;
    rememberedPath = path;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DrugImport imported = ImportDrugsFromWorkbook(path, category, Clock::Now());
    QApplication::restoreOverrideCursor();
    if (!imported.ok) {
        Message::Show(
            QStringLiteral("无法导入药品：%1。\n没有添加任何药品。").arg(WithoutFullStop(imported.error)),
            QStringLiteral("提示"), MsgButtons::Ok, MsgIcon::Warning, parent);
        return false;
    }
    return imported.added > 0;
}

} // namespace yz
