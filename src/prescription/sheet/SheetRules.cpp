// Rules of the prescription sheet that need no window.
#include "prescription/sheet/SheetRules.h"

#include "data/Categories.h"
#include "data/Keys.h"
#include "data/Settings.h"
#include "data/Shared.h"
#include "text/Blanks.h"
#include "text/Strokes.h"

#include <array>

namespace yz {

namespace {

// A Null reads as empty text.
bool IsBlank(const CatalogueValue& v) {
    return TrimBlanks(v.text).isEmpty();
}

} // namespace

QList<std::pair<int, QString>> NewNumberFields(const QDateTime& now) {
    return {
        {12, TimestampKey(now)},
        {5, now.date().toString(QStringLiteral("yyyy-MM-dd"))},
    };
}

SheetSettings SheetSettingsOf(const data::LiveSettings& settings) {
    return {settings.doctor, settings.dispenser, settings.department, settings.feeClass};
}

SheetSettings SheetSettingsOf(const data::SettingsRead& read) {
    return read.settings ? SheetSettingsOf(*read.settings) : SheetSettings{};
}

// The dispenser fills two fields, 8 and 10, so the one setting stands for both of them on a new
// sheet.
QList<std::pair<int, QString>> SettingsFields(const SheetSettings& settings) {
    return {
        {7, settings.doctor},      {8, settings.dispenser},  {10, settings.dispenser},
        {3, settings.department}, {14, settings.feeClass},
    };
}

// The day is written in two forms: field 5 gets "yyyy-MM-dd" through NewNumberFields, and field 18
// gets the 年月日 form. Field 13 is set to "无" after the settings fields.
QList<std::pair<int, QString>> NewSheetDefaults(const QDateTime& now, const SheetSettings& settings) {
    // Fields 12 and 5 come first, so the list is written in this order: 12, 5, 18, the five
    // settings fields, then 13.
    QList<std::pair<int, QString>> fields = NewNumberFields(now);
    fields << std::pair(18, now.date().toString(QStringLiteral("yyyy年MM月dd日"))) << SettingsFields(settings)
           << std::pair(13, QStringLiteral("无"));
    return fields;
}

const EntryModeInfo& EntryModeOf(int index) {
    // The array is built on the first call and then shared, so the reference returned stays valid
    // for the life of the program.
    static const std::array<EntryModeInfo, EntryModeCount> modes = {{
        {CategoryName(Category::Herb), true, SheetLayout::Herbal, HerbalKind},
        {CategoryName(Category::Granule), true, SheetLayout::Herbal, HerbalKind},
        {CategoryName(Category::Acupoint), true, SheetLayout::Western, AcupointKind},
        {CategoryName(Category::Western), true, SheetLayout::Western, WesternKind},
        {CategoryName(Category::Fee), true, SheetLayout::Unchanged, QString()},
        {QStringLiteral("用法及备注"), false, SheetLayout::Unchanged, QString()},
        {QStringLiteral("中药经方"), false, SheetLayout::Herbal, HerbalKind},
        {QStringLiteral("个人验方"), false, SheetLayout::Herbal, HerbalKind},
        {QStringLiteral("西成药组套"), false, SheetLayout::Western, WesternKind},
    }};
    // Any index outside 0..8 falls back to the herb mode at index 0. For example, -1 or 9 both
    // give Category::Herb.
    if (index < 0 || index >= EntryModeCount)
        index = 0;
    return modes[std::size_t(index)];
}

std::pair<QString, QString> PickListRow(const QString& name, const CatalogueValue& dose,
                                        const CatalogueValue& unit, const CatalogueValue& usage) {
    const QString shown = DisplayItemName(name);
    // With neither a dose nor a usage, both strings are just the shown name, and the unit is not
    // used.
    if (IsBlank(usage) && IsBlank(dose))
        return {shown, shown};
    const QString trimmedDose = TrimBlanks(dose.text);
    // The unit is added only when the trimmed dose does not already end in it. With unit "g", dose
    // "10" gives "name 10g" and dose "10g" also gives "name 10g". A blank dose never counts as
    // ending in the unit.
    const bool endsInUnit = !trimmedDose.isEmpty() && trimmedDose.right(1) == unit.text;
    // The row uses the stored dose text, not the trimmed one, so any blanks the dose holds are
    // printed as stored.
    const QString row = shown + u' ' + dose.text + (endsInUnit ? QString() : unit.text);
    if (IsBlank(usage))
        return {row, row};
    // The usage twin is the row, a backslash, and the stored usage text.
    return {row, row + u'\\' + usage.text};
}

} // namespace yz
