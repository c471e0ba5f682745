#pragma once
// PrivacyAndTermsPopup: the first launch's agreement to the terms of use and the privacy policy.
// It cannot be dismissed: OK is usable only while both ticks are on, and logs the agreement on
// the server before the caller hears of it; cancelling on the title page asks again at once.
// The ticks carry over to a new popup within the same process.

#include "ui/PopupScene.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Node;
class TextLabel;
} // namespace Engine
namespace Quor {
class ToggleButtonCompo;
}
class CommonButton;

class PrivacyAndTermsPopup : public PopupScene {
public:
    static constexpr std::string_view ClassName = "PrivacyAndTermsPopup";
    static constexpr const char* AgreeLogName = "agree-to-terms";
    static void BuildTemplate(Engine::Node& root);
    // An agreement tick of the start-up screens, size×size centred at (x, y) of its parent.
    static Quor::ToggleButtonCompo& BuildTick(Engine::Node& parent, std::string name, float x, float y,
                                              float size = 90);

    struct SceneParam : BaseSceneParam {
        std::function<void()> onAgreed;
    };

    // Not important, with priority.
    static void Open(std::function<void()> onAgreed);

    // Template settings.
    Engine::Handle<Engine::TextLabel> _messageLbl;
    Engine::Handle<Engine::TextLabel> _noteLbl;
    Engine::Handle<Quor::ToggleButtonCompo> _privacyToggle;
    Engine::Handle<Quor::ToggleButtonCompo> _termsToggle;
    Engine::Handle<CommonButton> _privacyBtn;
    Engine::Handle<CommonButton> _termsBtn;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void OnClickOk() override;
    void OnClickCancel() override;

    // The ticks' last states in this process.
    static bool isPrivacyToggleOn() { return _isPrivacyToggleOn; }
    static bool isTermsToggleOn() { return _isTermsToggleOn; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnToggleChangedValue();
    void RefreshOk(bool force);

    std::function<void()> _onAgreed;
    static bool _isPrivacyToggleOn;
    static bool _isTermsToggleOn;
    static const bool _resetRegistered;
};
