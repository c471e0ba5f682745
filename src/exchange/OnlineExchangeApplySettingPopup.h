#pragma once
// OnlineExchangeApplySettingPopup: whether the user's card is public to other producers' search.
// OK sends only a change, and closes once the server has taken it.

#include "ui/PopupScene.h"

#include <string_view>

namespace Engine {
class TextLabel;
class ToggleGroup;
} // namespace Engine
namespace Quor {
class ToggleButtonCompo;
}

class OnlineExchangeApplySettingPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "OnlineExchangeApplySettingPopup";
    static void BuildTemplate(Engine::Node& root);
    static void Open();

    void Init() override;
    void OnClickOk() override;

    // Template settings.
    Engine::Handle<Quor::ToggleButtonCompo> _publicToggle;
    Engine::Handle<Quor::ToggleButtonCompo> _privateToggle;
    Engine::Handle<Engine::ToggleGroup> _toggleGroup;
    Engine::Handle<Engine::TextLabel> _messageTxt;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
