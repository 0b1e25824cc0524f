// The prescription sheet as a plain value: everything the prescription window shows of one
// prescription. Saving, re-opening, pricing, dispensing, printing, the medical record and the log
// take and return this value; only the prescription window turns it into widgets and back.
#pragma once

#include "text/Blanks.h"

#include <QString>
#include <array>

namespace yz {

// One row of the priced item grid (the grid's columns Lb2..Lb10), texts as shown.
struct PricedRow {
    QString name;          // Lb2
    QString quantity;      // Lb3
    QString unit;          // Lb4
    QString price;         // Lb5, "0.000"
    QString amount;        // Lb6, "0.000"
    QString stock;         // Lb7
    QString category;      // Lb8
    QString drawer;        // Lb9
    QString purchasePrice; // Lb10

    bool operator==(const PricedRow&) const = default;
};

struct PrescriptionSheet {
    static constexpr int HeaderCount = 19;
    static constexpr int GridRows = 71;

    // Header fields Text5(0)..Text5(18): 姓名, 性别, 年龄, 科别, 住址|电话, 日期, 诊断, 医师, 配药, 药费,
    // 复核, 电话, 病历号, 过敏史, 费别, 其他, 合计, 医疗证号, 日期 (yyyy年mm月dd日).
    std::array<QString, HeaderCount> header{};
    QString body;                           // the prescription text (stored form: CR LF line ends)
    QString usageNote;                      // text9 (stored form)
    QString symptoms;                       // 主要症状, Text10 (stored form)
    QString usage;                          // herbal usage, C1's text
    QString doseCount;                      // number of doses, Text6
    bool herbalLayout = true;               // herb columns (Text6 shown) or one item a line
    QString kind;                           // sheet kind, Label2(4): "中医", "普通" or "针灸"
    QString number;                         // PrescriptionNumber, Label4
    // The number was made for this sheet, which has not yet stored a prescription under it: a save then
    // never overwrites a stored prescription that has the number (another workstation's, an earlier
    // sheet's) but takes a free one. False for a sheet re-opened from the archive or once saved.
    bool newNumber = false;
    QString dispensed;                      // "-已发药" or empty, Label5
    std::array<PricedRow, GridRows> rows{}; // the priced item grid, row for row
    QString gridTotal;                      // the grid's total, Label16
    QString record;                         // MedicalRecordText of the sheet

    // Header field names by index.
    enum Field {
        Name = 0,
        Sex,
        Age,
        Department,
        Address,
        Date,
        Diagnosis,
        Doctor,
        Dispenser,
        DrugFee,
        Checker,
        Phone,
        RecordNumber,
        Allergies,
        FeeClass,
        OtherFee,
        Total,
        InsuranceNumber,
        DateText
    };

    // Rows from the first one up to the first whose name, trimmed of blanks, is empty.
    int RowsInUse() const {
        int n = 0;
        while (n < GridRows && !TrimBlanks(rows[std::size_t(n)].name).isEmpty())
            ++n;
        return n;
    }

    bool operator==(const PrescriptionSheet&) const = default;
};

} // namespace yz
