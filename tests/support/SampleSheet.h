// The one sample prescription the tests start from; a test changes the fields it is about.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"

#include <QString>

namespace yz::testing {

// 张三, 男, 35, visit 2019-08-06: every header field filled, two priced herbs, a herbal sheet.
inline PrescriptionSheet SampleSheet(const QString& number = QStringLiteral("20190806093000ws")) {
    const auto S = [](const char* utf8) { return QString::fromUtf8(utf8); };
    PrescriptionSheet s;
    s.header = {S("张三"),       S("男"),          S("35"),     S("中医科"), S("光明路12号 5号楼"),
                S("2019-08-06"), S("感冒 咳嗽"),   S("李医师"), S("王药师"), S("6.65"),
                S("赵复核"),     S("13800000000"), S("B-17"),   S("青霉素"), S("自费"),
                S("8"),          S("14.65"),       S("YB123"),  S("2019年08月06日")};
    s.body = S("当归 70g    黄芪 105g");
    s.usageNote = S("饭后服\r\n忌辛辣");
    s.symptoms = S("咳嗽三天");
    s.usage = S("水煎服，日一剂");
    s.doseCount = S("7");
    s.herbalLayout = true;
    s.kind = S("中医");
    s.number = number;
    s.rows[0] = {S("当归"), S("70"), S("g"), S("0.050"), S("3.500"), S("120"), S("中药"), S("A1"), S("0.040")};
    // An amount that is not quantity × price comes back as stored.
    s.rows[1] = {S("黄芪"), S("105"), S("g"), S("0.030"), S("3.999"), S(""), S("中药"), S("B2"), S("0.020")};
    s.gridTotal = S("14.65");
    s.record = S("咳嗽$三天$$$$$$感冒$$");
    return s;
}

} // namespace yz::testing
