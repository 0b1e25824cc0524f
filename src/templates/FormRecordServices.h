// The prescription window's record operations: its toolbar's 门诊病历 and the closing of the record
// window before the sheet changes prescription.
#pragma once

#include "prescription/sheet/Services.h"

namespace yz {

class FormRecordServices : public RecordServices {
public:
    // Closes the record window when it is open (its close packs the fields): the packed record.
    std::optional<QString> CloseMedicalRecord() override;
    // Opens the record window fresh.
    void OpenMedicalRecord() override;
};

} // namespace yz
