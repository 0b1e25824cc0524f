// Sheets and settings shared by the print tests.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"
#include "prescription/printing/Prints.h"

namespace printtest {

inline yz::PrescriptionSheet HerbalSheet() {
    yz::PrescriptionSheet s;
    s.header[yz::PrescriptionSheet::Name] = QStringLiteral("张三");
    s.header[yz::PrescriptionSheet::Sex] = QStringLiteral("男");
    s.header[yz::PrescriptionSheet::Age] = QStringLiteral("45岁");
    s.header[yz::PrescriptionSheet::Department] = QStringLiteral("中医科");
    s.header[yz::PrescriptionSheet::Date] = QStringLiteral("2026-12-14");
    s.header[yz::PrescriptionSheet::Diagnosis] = QStringLiteral("感冒");
    s.header[yz::PrescriptionSheet::Doctor] = QStringLiteral("李医师");
    s.header[yz::PrescriptionSheet::DrugFee] = QStringLiteral("25.5");
    s.header[yz::PrescriptionSheet::Total] = QStringLiteral("25.50");
    // Hidden fields: they hold text, and none of it may reach the paper.
    s.header[yz::PrescriptionSheet::Phone] = QStringLiteral("隐藏电话");
    s.header[yz::PrescriptionSheet::RecordNumber] = QStringLiteral("隐藏病历号");
    s.header[yz::PrescriptionSheet::Allergies] = QStringLiteral("隐藏过敏史");
    s.header[yz::PrescriptionSheet::FeeClass] = QStringLiteral("隐藏费别");
    s.header[yz::PrescriptionSheet::InsuranceNumber] = QStringLiteral("隐藏医疗证号");
    s.header[yz::PrescriptionSheet::DateText] = QStringLiteral("隐藏日期");
    s.body = QStringLiteral("麻黄9g       桂枝6g       杏仁9g       甘草3g       \r\n\r\n"
                            "生姜3片      大枣3枚      ");
    s.usage = QStringLiteral("水煎服，日一剂");
    s.doseCount = QStringLiteral("7");
    s.herbalLayout = true;
    s.kind = QStringLiteral("中医");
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
