// What other windows need of the main window, without knowing its class.
#include "ui/MainWindow.h"

namespace yz {
namespace {

MainWindowFrame*& CurrentFrame() {
    static MainWindowFrame* frame = nullptr;
    return frame;
}

} // namespace

MainWindowFrame* MainWindowFrame::Current() {
    return CurrentFrame();
}

MainWindowFrame::MainWindowFrame() {
    CurrentFrame() = this;
}

// Runs before the main window's widget part goes, so its children no longer see it while they unload.
MainWindowFrame::~MainWindowFrame() {
    if (CurrentFrame() == this)
        CurrentFrame() = nullptr;
}

} // namespace yz
