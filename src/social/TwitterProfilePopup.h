#pragma once
// TwitterProfilePopup: the account entries of a received card as a radio choice, asking whether
// to show the chosen account's profile in the Twitter app. No screen opens it. Its entries come
// from another player's card, so the chosen name opens only when it is a real screen name.
// TwitterProfileItem is one entry.

#include "core/BaseScript.h"
#include "engine/scene/Event.h"
#include "ui/PopupScene.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
class Toggle;
} // namespace Engine
namespace Quor::Model::Data {
struct CollectionInfoData;
}
class CommonButton;

class TwitterProfileItem : public BaseScript {
public:
    // The toggle's state is isActive; onToggle gets the text whenever the toggle is switched on,
    // and at once when it is on already. The label is "@" + text.
    void SetUp(const std::optional<std::string>& text, bool isActive, std::function<void(const std::string&)> onToggle);

    // Template settings.
    Engine::Handle<Engine::Toggle> _toggle;
    Engine::Handle<Engine::TextLabel> _text;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    Engine::Subscription _listener;
};

class TwitterProfilePopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "TwitterProfilePopup";
    static constexpr std::size_t ItemCount = 8;
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        std::shared_ptr<Quor::Model::Data::CollectionInfoData> exchangeCardData;
    };

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOkButton();
    void OnClickCancelButton();

    const std::string& selectedString() const { return _selectedString; }

    // Template settings.
    Engine::Handle<Engine::Node> _landscapeTargetObject;
    Engine::Handle<Engine::Node> _portraitTargetObject;
    Engine::Handle<Engine::TextLabel> _twitterProfileText;
    std::array<Engine::Handle<TwitterProfileItem>, ItemCount> _twitterProfileItems;
    Engine::Handle<CommonButton> _okButton;
    Engine::Handle<CommonButton> _cancelButton;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    std::shared_ptr<SceneParam> _param;
    std::string _selectedString;
};
