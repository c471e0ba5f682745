#pragma once
// TileBgSelectWindow: fills a text's letters with a tile texture. Every tile of the registry is a
// cell of a two-wide grid, in registry order; a tap hands the key to the caller and the window
// stays open. The reset button takes the texture off and restores the colour the text had when
// the window opened. Without a text the grid still lists and reset does nothing.

#include "editor/tools/ValueWindow.h"

#include "editor/tools/TileElementView.h"
#include "engine/scene/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quor {
class TextObject;
class PoolableScrollListView;
} // namespace Quor

class TileBgSelectWindow : public ValueWindow {
public:
    static constexpr std::string_view ClassName = "TileBgSelectWindow";
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::string label;
        std::function<void(const std::string&)> onSelectTile;
        Engine::Handle<Quor::TextObject> obj;
    };

    static void Open(std::string label, std::function<void(const std::string&)> onSelectTile = nullptr,
                     Quor::TextObject* baseObj = nullptr);
    static void OnWindowOpen(std::shared_ptr<SceneParam> param);

    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void Setup(std::function<void(const std::string&)> onClick);

    // Template settings.
    Engine::Handle<Quor::PoolableScrollListView> _scrollView;
    Engine::Handle<TileElementView> _elementTemplate;
    Engine::Handle<CommonButton> _texturePeelBtn;

    const Quor::PoolableScrollList<TileElementController>& elementList() const { return _elementList; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Quor::PoolableScrollList<TileElementController> _elementList;
    std::optional<Engine::Color> _objectColor;
    Engine::Handle<Quor::TextObject> _obj;
};
