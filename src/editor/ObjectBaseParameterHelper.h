#pragma once
// ObjectBaseParameterHelper: the card editor's parameter windows (sliders, colour and gradient
// pickers, tile background, object move). Each window class registers itself once; closing them
// all goes through the window base's close-by-type, which does nothing for a window not open.
// Header-only for now; the composition root links it to the side menus.

#include "core/ProcessState.h"
#include "ui/WindowScene.h"

#include <functional>
#include <typeindex>
#include <utility>
#include <vector>

class ObjectBaseParameterHelper {
public:
    ObjectBaseParameterHelper() = delete;

    template <class TWindow>
    static void RegisterParameterPopup() {
        for (const auto& entry : closers())
            if (entry.first == std::type_index(typeid(TWindow))) return;
        closers().emplace_back(std::type_index(typeid(TWindow)), [] { WindowScene::CloseWindow<TWindow>(); });
    }

    static void CloseAllParameterPopup() {
        const auto snapshot = closers(); // a closing window may register another
        for (const auto& entry : snapshot) entry.second();
    }

    static std::size_t registeredCount() { return closers().size(); }

private:
    static std::vector<std::pair<std::type_index, std::function<void()>>>& closers() {
        static std::vector<std::pair<std::type_index, std::function<void()>>> list;
        [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { list.clear(); });
        return list;
    }
};
