// Rules of the prescription sheet that need no window: numbers, new-sheet defaults, entry modes,
// pick-list rows.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

namespace yz {

namespace data {
struct LiveSettings;
struct SettingsRead;
}

// The header fields that date a new prescription: 12 (its TimestampKey) and 5 (its date "yyyy-MM-dd").
QList<std::pair<int, QString>> NewNumberFields(const QDateTime& now);

// The settings a new sheet takes its defaults from.
struct SheetSettings {
    QString doctor;     // 医师
    QString dispenser;  // 发药人
    QString department; // 科别
    QString feeClass;   // 费别
};
// The new sheet's defaults from the live settings.
SheetSettings SheetSettingsOf(const data::LiveSettings& settings);
// The same from the settings as read: none, so that the fields stay empty, when they could not be read.
SheetSettings SheetSettingsOf(const data::SettingsRead& read);

// The header fields a new sheet takes from the settings (医师, 配药, 复核, 科别, 费别): (field index, value).
QList<std::pair<int, QString>> SettingsFields(const SheetSettings& settings);

// The header fields a new sheet sets, in the order they are written: (field index, value).
// Fields not listed keep what they hold (the callers empty them first).
QList<std::pair<int, QString>> NewSheetDefaults(const QDateTime& now, const SheetSettings& settings);

// What a category button sets.
enum class SheetLayout { Herbal, Western, Unchanged };
struct EntryModeInfo {
    QString caption; // the button caption, also the [分类] value listed
    bool catalogue;  // true: [商品] rows, false: [个人模板] rows
    SheetLayout layout;
    QString sheetKind; // "" when the kind stays as it is
};
constexpr int EntryModeCount = 9;
// The mode of button index 0..8; an index out of range gives the first mode.
const EntryModeInfo& EntryModeOf(int index);

// Sheet kinds.
inline const QString HerbalKind = QStringLiteral("中医");
inline const QString WesternKind = QStringLiteral("普通");
inline const QString AcupointKind = QStringLiteral("针灸");

// A catalogue value as read from the table: a Null is kept apart from empty text.
struct CatalogueValue {
    QString text;
    bool null = false;
};

// The row of the pick list and its usage twin for one catalogue row. The name is shown with brackets
// for the stored braces; blank tests look at values trimmed of blanks, the rows use the stored values.
// A Null reads as empty text, so a row without usage never ends in a bare "\".
std::pair<QString, QString> PickListRow(const QString& name, const CatalogueValue& dose,
                                        const CatalogueValue& unit, const CatalogueValue& usage);

} // namespace yz
