// The prescription toolbar's 存为组套: the template window opened on the sheet's prescription text.
#pragma once

#include "prescription/sheet/Services.h"

namespace yz {

class TemplateReportServices : public ReportServices {
public:
    // Opens the template window in 个人验方 (a herbal sheet) or 西成药组套 (any other) with the sheet's
    // prescription text as the body of a new, untitled entry.
    Outcome SaveAsTemplate(const PrescriptionSheet& sheet) override;
};

} // namespace yz
