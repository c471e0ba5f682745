#pragma once
// The scroll area of the card lists' templates: a vertical area of a size, centred, with its
// list view.

#include "ui/ScrollViewTemplate.h"

namespace Quor::CardListTemplates {

template <class View>
View& ScrollArea(const Engine::UiBuilder& area, Engine::Vector2 size) {
    area.Pivot({0, 1}).Pos(-size.x / 2, size.y / 2).Size(size.x, size.y);
    View& view = AddVerticalScrollView<View>(area);
    area.node().GetComponent<Engine::Image>()->color({1, 1, 1, 0});
    return view;
}

} // namespace Quor::CardListTemplates
