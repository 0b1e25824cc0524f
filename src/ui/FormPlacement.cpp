// Placing a window when it loads: inside the main window's area or on the screen.
#include "ui/FormPlacement.h"

#include "ui/MainWindow.h"

#include <QGuiApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace yz {

namespace {

// The screen's available geometry, or its whole geometry when `whole`.
QRect ScreenArea(QWidget* w, bool whole = false) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return QRect(0, 0, 1280, 800);
    return whole ? s->geometry() : s->availableGeometry();
}

// The window's outer size: its frame (MDI sub-window or top-level frame) when it has one.
QSize OuterSize(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub->size();
    const QRect frame = w->frameGeometry();
    return frame.isValid() && frame.size() != QSize(0, 0) ? frame.size() : w->size();
}

// Places its window at the window's first show, then goes.
class FirstShowPlacer : public QObject {
public:
    FirstShowPlacer(QWidget* w, PlacementKind kind, std::function<void()> then)
        : QObject(w), kind(kind), then(std::move(then)) {
        w->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched == parent()) {
            watched->removeEventFilter(this);
            CentreInMainWindow(static_cast<QWidget*>(watched), kind);
            if (then)
                then();
            deleteLater();
        }
        return false;
    }

private:
    PlacementKind kind;
    std::function<void()> then;
};

} // namespace

void SetUpTopLevelDialog(QWidget* w) {
    if (MainWindowFrame* main = MainWindowFrame::Current())
        w->setParent(main->Window());
    w->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    w->setAttribute(Qt::WA_DeleteOnClose);
}

void PlaceOnFirstShow(QWidget* w, PlacementKind kind, std::function<void()> then) {
    new FirstShowPlacer(w, kind, std::move(then));
}

void CentreInMainWindow(QWidget* w, PlacementKind kind) {
    if (!w)
        return;
    MainWindowFrame* main = MainWindowFrame::Current();
    switch (kind) {
    case PlacementKind::Screen:
        w->move(PlacementPosition(kind, OuterSize(w), ScreenArea(w)));
        return;
    case PlacementKind::InputAid:
        // Measured from the whole screen, task bar included.
        w->move(PlacementPosition(kind, OuterSize(w), ScreenArea(w, true)));
        return;
    case PlacementKind::TopLevel:
        if (main)
            w->move(PlacementPosition(kind, OuterSize(w), main->OuterGeometry()));
        else
            w->move(PlacementPosition(PlacementKind::Screen, OuterSize(w), ScreenArea(w)));
        return;
    case PlacementKind::Child:
    case PlacementKind::Centred:
    case PlacementKind::StockIn:
        break;
    }
    QWidget* target = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        target = sub;
    if (main && target != w) {
        // The main window's outer size, the position relative to its client area.
        target->move(
            PlacementPosition(kind, OuterSize(w), QRect(QPoint(0, 0), main->OuterGeometry().size())));
    } else if (main) {
        const QRect outer = main->OuterGeometry();
        target->move(PlacementPosition(kind, OuterSize(w), QRect(QPoint(0, 0), outer.size())) +
                     main->MdiArea()->viewport()->mapToGlobal(QPoint(0, 0)));
    } else {
        target->move(PlacementPosition(PlacementKind::Screen, OuterSize(w), ScreenArea(w)));
    }
}

} // namespace yz
