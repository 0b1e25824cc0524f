// The web addresses the program opens: help page, home page and download page.
#pragma once

#include <QString>

namespace yz {

// Each address is kept as a number list and decoded at every use.
QString HelpPageAddress();
QString HomePageAddress();
QString DownloadPageAddress();

// Opens an address in the desktop's browser; nothing is reported when that fails.
void OpenAddress(const QString& address);

} // namespace yz
