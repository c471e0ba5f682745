#pragma once
// Scroll views for the list tests: a shown area at the screen centre with a content rect
// anchored and pivoted at its top-left corner, wired to a list view like a screen template.

#include "core/MonoUpdate.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Scrollbar.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "ui/PoolableScrollListView.h"
#include "ui/ScrollableListView.h"

#include <memory>
#include <string>
#include <vector>

namespace ListTest {

using Engine::Node;
using Engine::UiBuilder;
using Engine::Vector2;

struct Card : Quor::IPoolableScrollElement {
    explicit Card(int i) : id(i) {}
    int id;
};

inline std::vector<std::shared_ptr<Card>> MakeCards(int count, int firstId = 0) {
    std::vector<std::shared_ptr<Card>> cards;
    for (int i = 0; i < count; ++i) cards.push_back(std::make_shared<Card>(firstId + i));
    return cards;
}

// A pooled cell that remembers the record it shows.
class CardCellView : public Quor::PoolableScrollElementViewBase {
public:
    int perRow = 5;
    int boundId = -1;
    int setups = 0;
    int registered = 0;
    std::function<void(CardCellView&)> onSetup;

    int elementCountForEachRow() const override { return perRow; }
    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& ctrl) override {
        boundId = std::static_pointer_cast<Card>(ctrl)->id;
        ++setups;
        if (onSetup) onSetup(*this);
    }
    void RegisterEvents() override { ++registered; }
    void UnregisterEvents() override { --registered; }
};

// Scroll area of `size` at the canvas centre; the viewport is the scroll node itself, pivoted at
// its top-left corner; optional vertical scrollbar.
struct ScrollArea {
    Node* node = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Engine::Scrollbar* verticalBar = nullptr;

    template <class ScrollT = Engine::ScrollRect>
    static ScrollArea Make(Node& parent, Vector2 size, bool withScrollbar = false, bool horizontal = false) {
        ScrollArea a;
        UiBuilder view = UiBuilder(parent).Child("Scroll");
        view.Pivot({0, 1}).Pos(-size.x / 2, size.y / 2).Size(size.x, size.y);
        view.Add<Engine::Image>();
        UiBuilder content = view.Child("Content");
        content.Anchors({0, 1}, {0, 1}).Pivot({0, 1}).Size(0, 0);
        a.node = &view.node();
        a.scroll = &view.Add<ScrollT>();
        a.scroll->content(content.rect());
        a.scroll->horizontal(horizontal);
        a.scroll->vertical(!horizontal);
        a.scroll->movementType(Engine::MovementType::Clamped);
        a.scroll->inertia(false);
        a.content = &content.rect();
        if (withScrollbar) {
            UiBuilder bar = UiBuilder(parent).Child("Bar");
            bar.Size(20, size.y);
            a.verticalBar = &bar.Add<Engine::Scrollbar>();
            a.verticalBar->direction(Engine::ScrollbarDirection::BottomToTop);
            a.scroll->verticalScrollbar(a.verticalBar);
        }
        return a;
    }
};

// Wires a list view to the scroll area as a template does.
template <class View>
View& AttachView(ScrollArea& area, Engine::Subscription& wiring) {
    View& view = area.node->AddComponent<View>();
    view._scrollRect = area.scroll;
    wiring = area.scroll->onValueChanged.Subscribe([&view](Vector2 v) { view.OnScrollRectValueChanged(v); });
    return view;
}

} // namespace ListTest
