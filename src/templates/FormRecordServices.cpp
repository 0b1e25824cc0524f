// The prescription window's record operations.
#include "templates/FormRecordServices.h"

#include "prescription/sheet/Form2.h"
#include "templates/Form14.h"
#include "ui/FormRegistry.h"

namespace yz {

std::optional<QString> FormRecordServices::CloseMedicalRecord() {
    // Unloads before reading, so the returned text is whatever the window's close left in
    // Form2::CurrentMedicalRecord; with no window loaded, nullopt comes back and nothing is read.
    if (!WindowRegistry::IfLoaded<Form14>())
        return std::nullopt;
    WindowRegistry::Unload<Form14>();
    return Form2::CurrentMedicalRecord;
}

void FormRecordServices::OpenMedicalRecord() {
    WindowRegistry::ShowFresh<Form14>();
}

} // namespace yz
