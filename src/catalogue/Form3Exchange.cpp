// Form3: the catalogue window's workbook buttons 导出到Excel and 导  入.
#include "catalogue/CatalogueExchangeWindow.h"
#include "catalogue/Form3.h"

namespace yz {

void Form3::ExportCatalogueToExcel() {
    yz::ExportCatalogueToExcel(this, text9, CurrentCategory());
}

void Form3::ImportDrugs() {
    if (yz::ImportDrugs(this, text9, CurrentCategory()))
        ReloadCatalogue();
}

} // namespace yz
