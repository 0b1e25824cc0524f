// Start-up: data folder, seed files, local or client mode, settings row and stroke dictionary.
#pragma once

#include <QString>
#include <QStringList>

namespace yz {

struct StartupResult {
    bool ok = true;         // false: the program must end with exitCode
    int exitCode = 0;       // non-zero when the data folder, a seed file, a database file or the settings row failed
    QStringList seeded;     // database files written from the seed this time
    QStringList seedFailed; // database files that were missing and could not be written
    QStringList messages;   // what the user must be told, in order (each one message box)
};

// Runs every start-up step and leaves the results in Shared(): ProfitRate, DefaultPrinterName (the name
// given), WorkstationSuffix, DataFolder, the database paths (local or on the host share), HostShare,
// ClientMode, KqtzIniPath, PictureFolder, LoginPassword, ItemWidth, StrokeDictionaryText.
// The result's messages say when the data folder or a database file cannot be created or read, when the
// settings row that holds the login password cannot be read, when the stroke dictionary cannot be read
// or holds no row, when the host of a client workstation cannot be reached and when a client logs in with
// its local row because the host's cannot be read; all but the last two end the program. A read that
// fails in a way that may pass (a lock, a journal that cannot be opened for a moment) is tried again
// within the connections' busy wait. Nothing is shown here: the caller shows the messages.
StartupResult RunStartup(const QString& defaultPrinterName = QString());

// Why a database file that exists cannot be used: "" when it opens and reads (or is missing),
// otherwise the cause in the user's words (the engine's own text goes to stderr). A look that fails
// because the file is locked or cannot be opened is tried again until the connections' busy wait
// (data::CurrentBusyTimeout) has passed: another workstation may be committing to the files.
QString DatabaseFileProblem(const QString& path);

// The two reads below are tried again while they fail in a way that may pass (another workstation's lock,
// a journal that cannot be opened for a moment) until the connections' busy wait has passed; a missing
// table or column, or a damaged file, is not. A failure that stays goes to the error output once.

// The first settings row's login password and herb width as start-up reads them from the main file at
// `path`. problem is "" when they were read, otherwise why not in the user's words ending in "。", the
// file named by its path: the read's cause, or that the table holds no row.
struct StartupSettingsRead {
    QString problem;
    QString password;  // [密码] without line feeds
    QString itemWidth; // [处方字号]
};
StartupSettingsRead ReadStartupSettings(const QString& path);

// The stroke dictionary of the file at `path` as StrokeDictionaryText holds it: every [输入法编码] row as
// character, stroke digits and "&", in row order. problem is "" when it was read, otherwise the cause in
// the user's words (also when the table holds no row), and the text is empty.
struct StrokeDictionaryRead {
    QString problem;
    QString text;
};
StrokeDictionaryRead ReadStrokeDictionary(const QString& path);

// The folder name under the chosen root.
inline constexpr const char* DataFolderName = "砚舟处方数据库";

// The host-name file in the data folder: the host's name as a number list, then CR LF.
inline constexpr const char* HostNameFileName = "ymkf-12.jpg";

// The choice between two roots: <first>/砚舟处方数据库 when the first root lists at least one file or
// folder that is neither hidden nor system, otherwise (or when it cannot be listed) <second>/砚舟处方数据库.
QString ChooseDataFolder(const QString& firstRoot, const QString& secondRoot);

// The data folder of this machine: YANZHOU_DATA_FOLDER when set (the folder itself); on Windows the
// rule above over D:\ and C:\; elsewhere the user's data location, or the home folder when there is none.
QString DefaultDataFolder();

// Root under which "<root>/<host>/vurudiz/" is looked for: YANZHOU_SHARE_ROOT when set, else "//" on
// Windows and "/mnt" elsewhere.
QString ShareRoot();

// Whether a host name read from the host-name file may become part of a path: dot-separated labels of
// letters, digits and "-", no label empty or starting with "-".
bool IsValidHostName(const QString& host);

// A host name reduced to ASCII letters, digits and "-", at most maxLength characters; "" when nothing is
// left.
QString ReduceHostName(const QString& host, int maxLength);

// The longest suffix: the 14 digits of the time and the suffix fill the 50 characters of a key column.
inline constexpr int kWorkstationSuffixLength = 36;
inline constexpr int kWorkstationIdLength = 8;
inline constexpr const char* kWorkstationIdFileName = "workstation.id";

// This workstation's identifier: eight small letters and digits made once at random and kept in
// "workstation.id" of `folder` (the local data folder, which only this workstation uses), read back at
// every later start. When the file can be neither read nor written, the end of the machine's own id
// stands in (which machines installed from one image may share), else "".
QString WorkstationIdentifier(const QString& folder);

// The suffix of prescription numbers: the host name reduced (as much of it as the length leaves, "ws"
// when nothing is left), "-" and the identifier; the reduced host name alone when there is no identifier.
// Machines named alike (zhensuo-qiantai-01 and -02) differ by their whole names, machines of one name by
// their identifiers. At most kWorkstationSuffixLength characters.
QString WorkstationSuffixOf(const QString& hostName, const QString& identifier);

// The suffix of this machine: its host name with the identifier kept in `folder`.
QString MachineWorkstationSuffix(const QString& folder);

// ItemWidth from the settings text: 15 when it reads as 15 (leading number, rounded), otherwise 12.
int ItemWidthFromSetting(const QString& setting);

} // namespace yz
