// The window side of the start-up.
#include "app/FormStartup.h"

#include "ui/FormSeams.h"
#include "prescription/archive/ArchiveService.h"
#include "prescription/archive/PricingService.h"
#include "prescription/printing/SheetPrinter.h"
#include "app/FormReportServices.h"
#include "templates/FormRecordServices.h"

#include <QPrinterInfo>

namespace yz {

StartupResult StartProgram() {
    StartupResult result = RunStartup(QPrinterInfo::defaultPrinterName());
    for (const QString& message : result.messages)
        Message::Show(message);
    // Every service the windows use is installed here, and only here.
    InstallServices(std::make_unique<PricingService>());
    InstallServices(std::make_unique<SheetPrinter>());
    InstallServices(std::make_unique<ShellReportServices>());
    InstallServices(std::make_unique<FormRecordServices>());
    if (result.ok)
        InstallServices(std::make_unique<ArchiveService>());
    return result;
}

} // namespace yz
