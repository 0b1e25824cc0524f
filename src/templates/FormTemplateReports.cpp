// The prescription toolbar's 存为组套: the template window opened on the sheet's prescription text.
#include "templates/FormTemplateReports.h"

#include "templates/Form4.h"
#include "templates/TemplateLibrary.h"

namespace yz {

Outcome TemplateReportServices::SaveAsTemplate(const PrescriptionSheet& sheet) {
    Form4::OpenWithBody(sheet.herbalLayout ? templates::PersonalFormulas : templates::WesternSets, sheet.body);
    return {};
}

} // namespace yz
