// Every window of the program exists at most once. The registry creates a window when it is first
// touched, hands out the one instance, and unloads it (its close handling runs) on request.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace yz {

class WindowRegistry {
public:
    // The loaded instance, created (not shown) when not loaded.
    template <class T> static T* Get() {
        if (T* w = IfLoaded<T>())
            return w;
        T* w = new T();
        Slots()[typeid(T)] = w;
        Attach(w);
        return w;
    }

    // The loaded instance, or nullptr.
    template <class T> static T* IfLoaded() {
        auto it = Slots().find(typeid(T));
        if (it == Slots().end() || it->second.isNull())
            return nullptr;
        return static_cast<T*>(it->second.data());
    }

    // Unloads the window: it gets a close event (its unload handling runs) and is destroyed at once.
    template <class T> static void Unload() {
        if (T* w = IfLoaded<T>()) {
            Slots().erase(typeid(T));
            Destroy(w);
        }
    }

    // Unloads the window and shows a new one, so it starts from its load.
    template <class T> static T* ShowFresh() {
        Unload<T>();
        T* w = Get<T>();
        Show(w);
        return w;
    }

    // Shows a window: MDI children inside the main window's area, others as they are.
    static void Show(QWidget* w);

    // Unloads every loaded window except `keep`, each running its own unload handling.
    static void UnloadAll(QWidget* keep = nullptr);

    // Unloads every loaded window for which `which` holds, each running its own unload handling.
    static void UnloadIf(const std::function<bool(QWidget*)>& which);

    // Set by the main window: puts a newly created MDI child into its area. Without it windows stay
    // top-level.
    static void SetMdiHost(std::function<void(QWidget*)> attach, std::function<void(QWidget*)> show);

private:
    static std::unordered_map<std::type_index, QPointer<QWidget>>& Slots();
    static void Attach(QWidget* w);
    static void Destroy(QWidget* w);
};

} // namespace yz
