// Every window of the program exists at most once.
#include "ui/FormRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmapCache>
#include <vector>

namespace yz {
namespace {

std::function<void(QWidget*)>& AttachHook() {
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& ShowHook() {
    static std::function<void(QWidget*)> f;
    return f;
}

} // namespace

std::unordered_map<std::type_index, QPointer<QWidget>>& WindowRegistry::Slots() {
    static std::unordered_map<std::type_index, QPointer<QWidget>> windows;
    return windows;
}

void WindowRegistry::SetMdiHost(std::function<void(QWidget*)> attach, std::function<void(QWidget*)> show) {
    AttachHook() = std::move(attach);
    ShowHook() = std::move(show);
}

// Dialogs and tool windows stay top-level; every other window is an MDI child of the main window.
static bool IsTopLevelKind(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Dialog || type == Qt::Tool;
}

void WindowRegistry::Attach(QWidget* w) {
    // The style keeps the pictures of drawn buttons, frames and scroll bars in the application's pixmap
    // cache under keys that hold the palette, and every window makes palettes of its own (coloured
    // backgrounds): once the window is gone, nothing draws with them again. They go with the window,
    // however it is closed, so that opening and closing a window leaves nothing behind.
    QObject::connect(w, &QObject::destroyed, [] { QPixmapCache::clear(); });
    // Top-level windows (dialogs, tool windows) are not MDI children.
    if (w->isWindow() && !IsTopLevelKind(w) && AttachHook())
        AttachHook()(w);
}

void WindowRegistry::Show(QWidget* w) {
    if (!w)
        return;
    if (ShowHook() && w->parentWidget() && !IsTopLevelKind(w))
        ShowHook()(w);
    else
        w->show();
}

void WindowRegistry::Destroy(QWidget* w) {
    // The window's own close handling is its unload handler.
    QCloseEvent ev;
    QCoreApplication::sendEvent(w, &ev);
    // An MDI child leaves the main window's area with its frame.
    QWidget* gone = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        sub->hide();
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        gone = sub;
    }
    delete gone;
}

void WindowRegistry::UnloadAll(QWidget* keep) {
    UnloadIf([keep](QWidget* w) { return w != keep; });
}

void WindowRegistry::UnloadIf(const std::function<bool(QWidget*)>& which) {
    std::vector<QPointer<QWidget>> chosen;
    for (auto it = Slots().begin(); it != Slots().end();) {
        if (it->second.isNull()) {
            it = Slots().erase(it);
        } else if (which(it->second.data())) {
            chosen.push_back(it->second);
            it = Slots().erase(it);
        } else {
            ++it;
        }
    }
    // A window's unload handling may itself unload another one: skip those already gone.
    for (const QPointer<QWidget>& w : chosen)
        if (!w.isNull())
            Destroy(w.data());
}

} // namespace yz
