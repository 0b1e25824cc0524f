// Every window of the program exists at most once.
#include "app/WindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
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

void WindowRegistry::Attach(QWidget* w) {
    // Top-level windows (dialogs, tool windows) are not MDI children.
    if (w->isWindow() && !(w->windowFlags() & (Qt::Dialog | Qt::Tool)) && AttachHook())
        AttachHook()(w);
}

void WindowRegistry::Show(QWidget* w) {
    if (!w)
        return;
    if (ShowHook() && w->parentWidget() && !(w->windowFlags() & (Qt::Dialog | Qt::Tool)))
        ShowHook()(w);
    else
        w->show();
}

void WindowRegistry::Destroy(QWidget* w) {
    // The window's own close handling is its unload handler.
    QCloseEvent ev;
    QCoreApplication::sendEvent(w, &ev);
    QWidget* frame = w->parentWidget();
    delete w;
    // An MDI child lives in a sub-window frame, which goes with it.
    if (frame && frame->inherits("QMdiSubWindow"))
        frame->deleteLater();
}

void WindowRegistry::UnloadAll(QWidget* keep) {
    std::vector<QWidget*> loaded;
    for (auto& [type, w] : Slots())
        if (!w.isNull() && w.data() != keep)
            loaded.push_back(w.data());
    for (auto it = Slots().begin(); it != Slots().end();) {
        if (it->second.isNull() || it->second.data() != keep)
            it = Slots().erase(it);
        else
            ++it;
    }
    for (QWidget* w : loaded)
        Destroy(w);
}

} // namespace yz
