#pragma once
// The vertical scroll area that list templates share: on an area already placed, its image (the
// drag surface), a content rect anchored and pivoted at the top-left corner, the scroll rect and
// the list view, wired to its scrolling.

#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"

namespace Quor {

template <class View>
View& AddVerticalScrollView(const Engine::UiBuilder& area) {
    area.Add<Engine::Image>();
    Engine::UiBuilder content = area.Child("Content");
    content.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(0, 0);
    auto& scroll = area.Add<Engine::ScrollRect>();
    scroll.content(&content.rect());
    scroll.horizontal(false);
    scroll.movementType(Engine::MovementType::Clamped);
    auto& view = area.Add<View>();
    view._scrollRect = &scroll;
    Engine::Handle<View> handle(view);
    scroll.onValueChanged.AddListener([handle](Engine::Vector2 v) {
        if (auto* l = handle.get()) l->OnScrollRectValueChanged(v);
    });
    return view;
}

} // namespace Quor
