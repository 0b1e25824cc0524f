// The prescription toolbar's reports.
#include "app/FormReportServices.h"

#include "reports/Form12.h"
#include "reports/Form7.h"
#include "ui/FormRegistry.h"

namespace yz {

// Both reports open through the window registry's ShowFresh, with the report window type as the
// template argument.
void ShellReportServices::OpenLog() {
    WindowRegistry::ShowFresh<Form7>();
}

void ShellReportServices::OpenStatistics() {
    WindowRegistry::ShowFresh<Form12>();
}

} // namespace yz
