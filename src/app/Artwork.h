// The program's artwork, drawn in code: the program icon and the login banner.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace yz {

// The program icon at a square size in pixels.
QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();
// The banner across the top of the login window.
QPixmap LoginBanner(int width, int height);

// The style of the white "graphical" buttons of the login and About windows.
QString WhiteButtonStyle();

} // namespace yz
