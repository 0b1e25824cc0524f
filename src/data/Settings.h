// The first row of [设置], the one settings row every window reads, and the live settings built on it.
#pragma once

#include "data/Db.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace yz::data {

struct SettingsRow {
    bool ok = false; // false when there is no row or it cannot be read
    qint64 rowid = -1;
    Rows rows;

    // Text of a column ("" for Null, a column not read, or no row).
    QString text(const char* column) const { return rows.text(0, QString::fromUtf8(column)); }
    // The stored login password hash: [密码] without line feeds.
    QString password() const { return text("密码").remove(u'\n'); }
};

// The words for a main file whose [设置] table holds no row, the file named as given:
// "数据库文件“数据库.dat”中没有设置记录。".
QString NoSettingsRowText(const QString& file);
// Why a settings row that was read well is not there: the main file holds none (NoSettingsRowText with the
// file's name). A file that is not there fails the read itself.
QString MissingSettingsRowText();

// Reads the first row in rowid order, fresh at every call. `columns` is a fixed column list from code
// ("*" or "[密码], [处方字号]"); a column it names that the table lacks makes the read fail.
SettingsRow ReadSettingsRow(const QString& columns = QStringLiteral("*"));

// The [设置] row as one value: every column as the text it stores. The settings window edits the
// columns from `clinicName` to `listPrinter`; the others are read for the windows that use them.
struct LiveSettings {
    QString clinicName;          // [单位名称]
    QString doctor;              // [医师]: the new sheet's doctor
    QString dispenser;           // [发药人]
    QString feeClass;            // [费别]
    QString department;          // [科别]
    QString printFont;           // [处方字体]: print face of the prescription body
    QString itemWidth;           // [处方字号]: "15" three herbs a row, anything else four
    QString leftMargin;          // [左边距]: prescription margins, millimetres as typed
    QString topMargin;           // [上边距]
    QString recordLeftMargin;    // [左边距1]: medical record
    QString recordTopMargin;     // [上边距1]
    QString decoctionLeftMargin; // [左边距2]: decoction sheet and infusion card
    QString decoctionTopMargin;  // [上边距2]
    QString titleFont;           // [备用2]: face of the clinic title ("" leaves the face)
    QString titleSize;           // [备用3]: size of the clinic title as typed
    QString orientation;         // [备用1]: "" portrait, anything else landscape
    QString prescriptionPrinter; // [处方打印机]
    QString defaultPrinter;      // [默认打印机]
    QString recordPrinter;       // [打印机2]
    QString listPrinter;         // [打印机3]
    QString password;            // [密码]: the login password hash (written only by a password change)
    QString autoPrint;           // [自动打印]
    QString logTopMargin;        // [日志上边距]: the outpatient log register
    QString logLeftMargin;       // [日志左边距]

    int HerbItemWidth() const { return itemWidth == QStringLiteral("15") ? 15 : 12; }
    bool Landscape() const { return !orientation.isEmpty(); }
    // Margins in millimetres: the leading number of the text (0 when it holds none).
    double LeftMargin() const;
    double TopMargin() const;
    double RecordLeftMargin() const;
    double RecordTopMargin() const;
    double DecoctionLeftMargin() const;
    double DecoctionTopMargin() const;
    double LogLeftMargin() const;
    double LogTopMargin() const;
    // The title size to apply when the settings are saved (see TitlePointSizeOf).
    double TitlePointSize() const { return TitlePointSizeOf(titleSize); }
    // The title size the sheet applies at its load (see LoadTitlePointSizeOf).
    double LoadTitlePointSize() const { return LoadTitlePointSizeOf(titleSize); }

    // The point size a title size text gives when the settings are saved: its value when the whole text
    // is a number above 10, else 0 (leave the size as it is): "11" 11, "10.5" 10.5, "10" 0, "" 0, "12pt" 0.
    static double TitlePointSizeOf(const QString& sizeText);
    // The title size the sheet applies when it loads: the size text's leading number when it is above
    // 10 ("24号" gives 24), else 0 (leave the size).
    static double LoadTitlePointSizeOf(const QString& sizeText);

    bool operator==(const LiveSettings&) const = default;
};

// The settings with their read state: either the settings, or why they could not be read.
struct SettingsRead {
    std::optional<LiveSettings> settings; // none when the row cannot be read or there is none
    QString failure; // then why, in the user's words ending in "。" (the read's ReadFailureText, or that
                     // the file or its row is not there); "" when read
};

// The stored row as a value, or why it cannot be read.
SettingsRead ReadLiveSettings();
// Writes the columns the settings window edits into the first row, as the table holds it now. Stored
// only when a row was changed; a row that cannot be read, a missing row or a failed write gives Failed,
// and `why`, when given, then says why for the caller's own sentence (no full stop; "" when no cause is
// known): the read's failure in a write's words, the missing row (MissingSettingsRowText), or the
// write's WriteFailureCause.
WriteResult WriteLiveSettings(const LiveSettings& settings, QString* why = nullptr);
// The settings `stored`, with every column that `after` holds other than `before` taken from `after`:
// what a window changed since `before`, put over a row it did not show.
LiveSettings WithChanges(const LiveSettings& stored, const LiveSettings& before, const LiveSettings& after);
// Writes the outpatient log register's two margins, as they stand, into the first row.
WriteResult WriteLogMargins(const LiveSettings& settings);

// The live settings: what the settings window holds while it is loaded, saved or not; else the
// stored row, read fresh. When the row cannot be read or is gone, the last one read from the same main
// database in this run stands in (a passing failure leaves a new sheet as it was before). Without one,
// there are no settings, and the read says why: it failed, or the table holds no row.
SettingsRead CurrentSettings();
// Set by the settings window: what the loaded window holds, nothing when it is not loaded or its read
// failed.
void SetLiveSettingsSource(std::function<std::optional<LiveSettings>()> source);

// The logo file of this workstation: logo.jpg in the data folder.
inline constexpr const char* LogoFileName = "logo.jpg";
QString LogoPath();
// The bell marker of this workstation: Lstz.ini in the data folder.
QString BellMarkerPath();
// The built-in emblem a logo starts as (48 × 48).
QImage BuiltInEmblem();
// The built-in blank logo (48 × 48 plain white).
QImage BlankLogo();

} // namespace yz::data
