// What other windows need of the main window, without knowing its class.
#pragma once

#include <QRect>

class QMdiArea;
class QWidget;

namespace yz {

class MainWindowFrame {
public:
    // The main window while it exists (nullptr before login and after shut-down).
    static MainWindowFrame* Current();

    virtual QWidget* Window() = 0;
    virtual QMdiArea* MdiArea() const = 0;
    // The outer geometry of the main window on the screen (frame included where known).
    virtual QRect OuterGeometry() const = 0;

protected:
    MainWindowFrame();
    virtual ~MainWindowFrame();
    MainWindowFrame(const MainWindowFrame&) = delete;
    MainWindowFrame& operator=(const MainWindowFrame&) = delete;
};

} // namespace yz
