// The web addresses the program opens.
#include "ui/Addresses.h"

#include "ui/Seams.h"
#include "text/NumberList.h"

#include <QUrl>

namespace yz {
namespace {

// Each list is read as Latin-1 and turned into its address by DecodeNumberList. The three lists
// begin with the same run of numbers.
const char* const HelpPageList =
    "14853,14873,14873,14877,14878,14935,14914,14914,14874,14874,14874,14915,14868,14860,14851,14871,14853,"
    "14850,14872,14915,14856,14869,14860,14848,14877,14849,14856,14914,14853,14856,14849,14877,14915,14853,"
    "14873,14848,14849";
const char* const HomePageList =
    "14853,14873,14873,14877,14878,14935,14914,14914,14874,14874,14874,14915,14868,14860,14851,14871,14853,"
    "14850,14872,14915,14856,14869,14860,14848,14877,14849,14856,14914";
const char* const DownloadPageList =
    "14853,14873,14873,14877,14878,14935,14914,14914,14874,14874,14874,14915,14868,14860,14851,14871,14853,"
    "14850,14872,14915,14856,14869,14860,14848,14877,14849,14856,14914,14857,14850,14874,14851,14849,14850,"
    "14860,14857,14915,14853,14873,14848,14849";

// Starts from an empty string on every call and caches nothing. If DecodeNumberList writes
// nothing, the caller gets an empty address, which OpenAddress ignores.
QString Decoded(const char* list) {
    QString text;
    DecodeNumberList(QString::fromLatin1(list), &text);
    return text;
}

} // namespace

QString HelpPageAddress() {
    return Decoded(HelpPageList);
}
QString HomePageAddress() {
    return Decoded(HomePageList);
}
QString DownloadPageAddress() {
    return Decoded(DownloadPageList);
}

// An address that QUrl rejects, or an empty one, opens nothing and reports nothing to the caller.
void OpenAddress(const QString& address) {
    const QUrl url(address);
    if (url.isValid() && !address.isEmpty())
        Desktop::OpenUrl(url);
}

} // namespace yz
