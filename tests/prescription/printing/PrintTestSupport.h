// Sheets and settings shared by the print tests.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"
#include "prescription/printing/Prints.h"
#include "support/SampleSheet.h"

namespace printtest {

// The sample sheet as a plain-paper print shows it: a herbal body of two lines, the fields the paper
// leaves out holding text that must never reach it.
inline yz::PrescriptionSheet HerbalSheet() {
    using yz::PrescriptionSheet;
    PrescriptionSheet s = yz::testing::SampleSheet();
    s.header[PrescriptionSheet::Age] = QStringLiteral("45岁");
    s.header[PrescriptionSheet::Date] = QStringLiteral("2026-12-14");
    s.header[PrescriptionSheet::Diagnosis] = QStringLiteral("感冒");
    s.header[PrescriptionSheet::DrugFee] = QStringLiteral("25.5");
    s.header[PrescriptionSheet::Total] = QStringLiteral("25.50");
    s.header[PrescriptionSheet::Phone] = QStringLiteral("隐藏电话");
    s.header[PrescriptionSheet::RecordNumber] = QStringLiteral("隐藏病历号");
    s.header[PrescriptionSheet::Allergies] = QStringLiteral("隐藏过敏史");
    s.header[PrescriptionSheet::FeeClass] = QStringLiteral("隐藏费别");
    s.header[PrescriptionSheet::InsuranceNumber] = QStringLiteral("隐藏医疗证号");
    s.header[PrescriptionSheet::DateText] = QStringLiteral("隐藏日期");
    for (int field : {PrescriptionSheet::Address, PrescriptionSheet::Dispenser, PrescriptionSheet::Checker,
                      PrescriptionSheet::OtherFee})
        s.header[std::size_t(field)].clear();
    s.body = QStringLiteral("麻黄9g       桂枝6g       杏仁9g       甘草3g       \r\n\r\n"
                            "生姜3片      大枣3枚      ");
    s.usageNote.clear();
    s.symptoms.clear();
    return s;
}

// Margins that put the sheet's design positions straight onto the printable area.
inline yz::PrintSettings ZeroOffsetSettings() {
    yz::PrintSettings p;
    p.leftMargin = 10;
    p.topMargin = 10;
    p.clinicTitle = QStringLiteral("砚舟中医诊所");
    return p;
}

} // namespace printtest
