#pragma once
// A pooled grid as a screen template wires it: 2,000 records shown 5 per row in 100×100 cells of
// a 500×450 vertical scroll area, in a headless harness. Another shape, another number of
// records, or more under each cell, can be asked for. Header-only; shared by the frame tests and
// the list benchmarks.

#include <functional>
#include <memory>
#include <vector>

#include "core/MonoUpdate.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/UiBuilder.h"
#include "engine/testing/Harness.h"
#include "ui/PoolableScrollListView.h"

namespace QuorTest {

class PooledGrid {
public:
    struct Record : Quor::IPoolableScrollElement {
        explicit Record(int i) : id(i) {}
        int id;
    };

    class Cell : public Quor::PoolableScrollElementViewBase {
    public:
        int id = -1;
        int elementCountForEachRow() const override { return 5; }
        void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& c) override {
            id = static_cast<const Record&>(*c).id;
        }
        void RegisterEvents() override {}
        void UnregisterEvents() override {}
    };

    static constexpr int Records = 2000;

    struct Shape {
        Engine::Vector2 area{500, 450};
        Engine::Vector2 cell{100, 100};
        int records = Records;
        // Builds more under the cell template, once, after the harness exists.
        std::function<void(Engine::Node& cell)> decorate;
    };

    PooledGrid() : PooledGrid(Shape{}) {}
    explicit PooledGrid(const Shape& shape) : _areaHeight(shape.area.y) {
        using Engine::UiBuilder;
        Engine::Node& canvas = h.CreateCanvas("Canvas");
        canvas.AddComponent<Quor::Core::MonoUpdate>();
        UiBuilder area = UiBuilder(canvas).Child("Scroll");
        area.Pivot({0, 1}).Pos(-shape.area.x / 2, shape.area.y / 2).Size(shape.area.x, shape.area.y);
        area.Add<Engine::Image>();
        UiBuilder c = area.Child("Content");
        c.Anchors({0, 1}, {0, 1}).Pivot({0, 1});
        scroll = &area.Add<Engine::ScrollRect>();
        scroll->content(c.rect());
        scroll->horizontal(false);
        scroll->inertia(false);
        scroll->movementType(Engine::MovementType::Clamped);
        content = &c.rect();
        view = &area.Add<Quor::PoolableScrollListView>();
        view->_scrollRect = scroll;
        wiring = scroll->onValueChanged.Subscribe([this](Engine::Vector2 v) { view->OnScrollRectValueChanged(v); });
        UiBuilder cell = UiBuilder(canvas).Child("Cell");
        cell.Size(shape.cell.x, shape.cell.y);
        cell.Add<Engine::Image>();
        auto& tmpl = cell.Add<Cell>();
        if (shape.decorate) shape.decorate(cell.node());
        cell.Active(false);
        std::vector<std::shared_ptr<Record>> records;
        for (int i = 0; i < shape.records; ++i) records.push_back(std::make_shared<Record>(i));
        list.AddRange(records);
        view->Init(list, tmpl);
        h.RunFrames(3);
    }

    // The content offset that shows the last row.
    float Bottom() const { return content->sizeDelta().y - _areaHeight; }
    void SetY(float y) { content->anchoredPosition({0, y}); }

    Engine::Testing::Harness h;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
    Quor::PoolableScrollListView* view = nullptr;
    Quor::PoolableScrollList<Record> list;
    Engine::Subscription wiring;

private:
    float _areaHeight;
};

} // namespace QuorTest
