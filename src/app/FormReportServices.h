// The prescription toolbar's reports: the outpatient log, the workload figure and 存为组套.
#pragma once

#include "templates/FormTemplateReports.h"

namespace yz {

class ShellReportServices : public TemplateReportServices {
public:
    // 日志: the outpatient log, opened fresh.
    void OpenLog() override;
    // 统计: the workload figure, opened fresh.
    void OpenStatistics() override;
};

} // namespace yz
