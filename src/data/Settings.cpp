// The first row of [设置], the one settings row every window reads, and the live settings built on it.
#include "data/Settings.h"

#include "data/Shared.h"
#include "text/Blanks.h"
#include "text/Numbers.h"
#include "text/Sentence.h"

#include <QDir>
#include <QFileInfo>

namespace yz::data {

namespace {

// Every column of the row, named once: its member and whether the settings window writes it.
struct SettingsColumn {
    const char* name;
    QString LiveSettings::*field;
    bool edited;
};

constexpr SettingsColumn kColumns[] = {
    {"单位名称", &LiveSettings::clinicName, true},
    {"医师", &LiveSettings::doctor, true},
    {"发药人", &LiveSettings::dispenser, true},
    {"费别", &LiveSettings::feeClass, true},
    {"科别", &LiveSettings::department, true},
    {"处方字体", &LiveSettings::printFont, true},
    {"处方字号", &LiveSettings::itemWidth, true},
    {"左边距", &LiveSettings::leftMargin, true},
    {"上边距", &LiveSettings::topMargin, true},
    {"左边距1", &LiveSettings::recordLeftMargin, true},
    {"上边距1", &LiveSettings::recordTopMargin, true},
    {"左边距2", &LiveSettings::decoctionLeftMargin, true},
    {"上边距2", &LiveSettings::decoctionTopMargin, true},
    {"备用2", &LiveSettings::titleFont, true},
    {"备用3", &LiveSettings::titleSize, true},
    {"备用1", &LiveSettings::orientation, true},
    {"处方打印机", &LiveSettings::prescriptionPrinter, true},
    {"默认打印机", &LiveSettings::defaultPrinter, true},
    {"打印机2", &LiveSettings::recordPrinter, true},
    {"打印机3", &LiveSettings::listPrinter, true},
    {"密码", &LiveSettings::password, false},
    {"自动打印", &LiveSettings::autoPrint, false},
    {"日志上边距", &LiveSettings::logTopMargin, false},
    {"日志左边距", &LiveSettings::logLeftMargin, false},
};

std::function<std::optional<LiveSettings>()>& Source() {
    static std::function<std::optional<LiveSettings>()> source;
    return source;
}

// The last row read, and the main database it came from.
struct LastRead {
    QString database;
    LiveSettings settings;
};
std::optional<LastRead>& Last() {
    static std::optional<LastRead> last;
    return last;
}

} // namespace

QString NoSettingsRowText(const QString& file) {
    return QStringLiteral("数据库文件“%1”中没有设置记录。").arg(file);
}

QString MissingSettingsRowText() {
    return NoSettingsRowText(QFileInfo(Shared().MainDatabasePath).fileName());
}

SettingsRow ReadSettingsRow(const QString& columns) {
    SettingsRow r;
    r.rows = Select(
        Db::Main,
        QStringLiteral("SELECT rowid AS [yz_rowid], %1 FROM [设置] ORDER BY rowid LIMIT 1").arg(columns));
    if (!r.rows.ok || r.rows.isEmpty())
        return r;
    r.rowid = r.rows[0].value(QStringLiteral("yz_rowid")).toLongLong();
    r.ok = true;
    return r;
}

double LiveSettings::LeftMargin() const {
    return LeadingNumber(leftMargin);
}
double LiveSettings::TopMargin() const {
    return LeadingNumber(topMargin);
}
double LiveSettings::RecordLeftMargin() const {
    return LeadingNumber(recordLeftMargin);
}
double LiveSettings::RecordTopMargin() const {
    return LeadingNumber(recordTopMargin);
}
double LiveSettings::DecoctionLeftMargin() const {
    return LeadingNumber(decoctionLeftMargin);
}
double LiveSettings::DecoctionTopMargin() const {
    return LeadingNumber(decoctionTopMargin);
}
double LiveSettings::LogLeftMargin() const {
    return LeadingNumber(logLeftMargin);
}
double LiveSettings::LogTopMargin() const {
    return LeadingNumber(logTopMargin);
}

double LiveSettings::TitlePointSizeOf(const QString& sizeText) {
    if (LeadingNumber(sizeText) <= 10)
        return 0;
    // The size is taken as a number as a whole: "12pt" is no size.
    // toDouble also passes line feeds and tabs around the number; they are no part of one.
    const QString text = TrimBlanks(sizeText);
    bool ok = false;
    const double size = text.toDouble(&ok);
    return ok && text == text.trimmed() && size > 10 ? size : 0;
}

double LiveSettings::LoadTitlePointSizeOf(const QString& sizeText) {
    const double size = LeadingNumber(sizeText);
    return size > 10 ? size : 0;
}

namespace {

// Why a row read as `row` is not there, in the user's words ending in "。": the read failed (a file that is
// not there among the reasons), or the table holds none.
QString NoRowWhy(const SettingsRow& row) {
    if (!row.rows.ok)
        return row.rows.reason.isEmpty() ? QStringLiteral("设置无法读取。") : row.rows.reason;
    return MissingSettingsRowText();
}

} // namespace

SettingsRead ReadLiveSettings() {
    const SettingsRow row = ReadSettingsRow();
    if (!row.ok)
        return {std::nullopt, NoRowWhy(row)};
    LiveSettings s;
    for (const SettingsColumn& c : kColumns)
        s.*c.field = row.text(c.name);
    return {s, QString()};
}

namespace {

// Writes the columns that `which` names into the first row; Failed when no row was changed, and `why`
// (when given) says why, as WriteLiveSettings has it.
WriteResult WriteColumns(const LiveSettings& settings, bool (*which)(const SettingsColumn&), QString* why) {
    const SettingsRow row = ReadSettingsRow(QStringLiteral("rowid"));
    if (!row.ok) {
        if (why) {
            // A lock or a share that stops the read is said in a write's words.
            const QString noRow = WithoutFullStop(NoRowWhy(row));
            *why = row.rows.ok ? noRow : WriteFailureText(Db::Main, noRow);
        }
        return WriteResult::Failed;
    }
    Values values;
    for (const SettingsColumn& c : kColumns)
        if (which(c))
            values.append({QString::fromUtf8(c.name), settings.*c.field});
    int affected = 0;
    const WriteResult result =
        Update(Db::Main, QStringLiteral("设置"), values, QStringLiteral("rowid = ?"), {row.rowid}, &affected);
    if (result == WriteResult::Stored && affected < 1) {
        // The row went between the read and the write.
        if (why)
            *why = WithoutFullStop(MissingSettingsRowText());
        return WriteResult::Failed;
    }
    if (result != WriteResult::Stored && why)
        *why = WriteFailureCause(Db::Main);
    return result;
}

} // namespace

LiveSettings WithChanges(const LiveSettings& stored, const LiveSettings& before, const LiveSettings& after) {
    LiveSettings merged = stored;
    for (const SettingsColumn& c : kColumns)
        if (after.*c.field != before.*c.field)
            merged.*c.field = after.*c.field;
    return merged;
}

WriteResult WriteLiveSettings(const LiveSettings& settings, QString* why) {
    return WriteColumns(settings, [](const SettingsColumn& c) { return c.edited; }, why);
}

WriteResult WriteLogMargins(const LiveSettings& settings) {
    return WriteColumns(
        settings,
        [](const SettingsColumn& c) {
            return c.field == &LiveSettings::logLeftMargin || c.field == &LiveSettings::logTopMargin;
        },
        nullptr);
}

SettingsRead CurrentSettings() {
    if (Source())
        if (std::optional<LiveSettings> shown = Source()())
            return {std::move(shown), QString()};
    SettingsRead read = ReadLiveSettings();
    const QString& database = Shared().MainDatabasePath;
    if (read.settings)
        Last() = LastRead{database, *read.settings};
    else if (Last() && Last()->database == database)
        return {Last()->settings, QString()};
    // No row, read well, is no settings either: a print or a new sheet says so rather than take empty ones.
    return read;
}

void SetLiveSettingsSource(std::function<std::optional<LiveSettings>()> source) {
    Source() = std::move(source);
}

QString LogoPath() {
    return QDir(Shared().DataFolder).filePath(QString::fromLatin1(LogoFileName));
}

QString BellMarkerPath() {
    return QDir(Shared().DataFolder).filePath(QStringLiteral("Lstz.ini"));
}

QImage BuiltInEmblem() {
    QImage image(QStringLiteral(":/images/logo-emblem.jpg"));
    if (image.isNull())
        image = BlankLogo();
    return image;
}

QImage BlankLogo() {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace yz::data
