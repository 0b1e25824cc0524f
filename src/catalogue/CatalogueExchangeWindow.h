// The catalogue window's two workbook buttons: export of the current category and import of drugs.
#pragma once

#include "workbook/WorkbookExportWindow.h"

#include <QString>

class QWidget;

namespace yz {

// 导出到Excel: the whole of `category` in name order. `rememberedPath` is the window's remembered file.
ExportOutcome ExportCatalogueToExcel(QWidget* parent, QString& rememberedPath, const QString& category);

// 导  入: asks for a workbook ("打开"), reads it whole and adds its drugs to `category` in one go. A
// workbook that cannot be read, or rows that cannot be stored, are reported and add nothing. Returns
// whether rows were added (the window then lists its category again).
bool ImportDrugs(QWidget* parent, QString& rememberedPath, const QString& category);

} // namespace yz
