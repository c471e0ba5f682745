#pragma once
// The scroll area the card lists' templates share: a vertical area of a size, its content
// anchored and pivoted at the top-left corner, the list view on it wired to its scrolling.

#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"

namespace Quor::CardListTemplates {

template <class View>
View& ScrollArea(const Engine::UiBuilder& area, Engine::Vector2 size) {
    area.Pivot({0, 1}).Pos(-size.x / 2, size.y / 2).Size(size.x, size.y);
    area.Add<Engine::Image>().color({1, 1, 1, 0});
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

} // namespace Quor::CardListTemplates
