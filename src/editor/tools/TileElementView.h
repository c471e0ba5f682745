#pragma once
// One cell of the tile background chooser: TileElementController (the tile key and what a tap
// does) and TileElementView (the tile's icon and a button), two cells per row.

#include "ui/PoolableScrollListView.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
}
class CommonButton;

class TileElementController : public Quor::IPoolableScrollElement {
public:
    TileElementController(std::string key, std::function<void(const std::string&)> click)
        : iconKey(std::move(key)), onClick(std::move(click)) {}
    std::string iconKey;
    std::function<void(const std::string&)> onClick;
};

class TileElementView : public Quor::PoolableScrollElementViewBase {
public:
    int elementCountForEachRow() const override { return 2; }
    void SetupController(const std::shared_ptr<Quor::IPoolableScrollElement>& setupCtrl) override;
    void RegisterEvents() override {}
    void UnregisterEvents() override {}

    const std::string& shownKey() const { return _key; }

    // Template settings.
    Engine::Handle<Engine::Image> _icon;
    Engine::Handle<CommonButton> _btn;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::string _key;
};
