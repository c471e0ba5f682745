#pragma once
// PersonalInformationScene: the page "お客様情報の取扱いについて" on which the user grants or refuses
// the use of personal data for advertising and for analysis. The consent state and the documents
// come from the consent service through the app server each time the page opens; the documents
// show in tabs in a web view. In first-launch mode (the start-up) the decision buttons are refuse
// all, agree to the ticked items and agree to all; in update mode (the settings) one button
// updates the agreement. The caller hears once the decision is stored on the server, and in
// first-launch mode also when the page could not be loaded, so that the start-up goes on.

#include "engine/runtime/Routine.h"
#include "engine/scene/Event.h"
#include "ui/PageScene.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {
class TextLabel;
}
namespace Quor {
class ToggleButtonCompo;
class WebView;
} // namespace Quor
class CommonButton;
class CommonButtonGroup;

class PersonalInformationScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "PersonalInformationScene";
    static void BuildTemplate(Engine::Node& root);

    // Values of the decision's "button".
    enum class Decision { DisagreeAll = 0, AgreeSelection = 1, AgreeAll = 2, Update = 3 };

    struct SceneParam : BaseSceneParam {
        std::function<void()> onComplete;
        bool isUpdateMode = false;
    };

    static void Open(bool isUpdateMode, std::function<void()> onComplete);

    // Template settings.
    Engine::Handle<Engine::TextLabel> _title;
    Engine::Handle<CommonButtonGroup> _buttonGroup;
    Engine::Handle<Quor::ToggleButtonCompo> _advertisementToggle;
    Engine::Handle<Quor::ToggleButtonCompo> _analysisToggle;
    Engine::Handle<Quor::WebView> _webView;
    Engine::Handle<CommonButton> _disagreeBtn;
    Engine::Handle<CommonButton> _agreeSelectionBtn;
    Engine::Handle<CommonButton> _agreeBtn;
    Engine::Handle<CommonButton> _updateAgreementBtn;
    Engine::Handle<Engine::TextLabel> _updateAgreementNote;

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    SceneParamPtr GetCommonMenuWindowParam() override;
    void BackScene() override;

    void OnClickTab(int index);
    // Tab index to document URL, as loaded.
    const std::map<int, std::string>& urls() const { return _urls; }
    int currentTabIndex() const { return _currentTabIndex; }

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void Finsh(Decision button, bool agreeAdvertisement, bool agreeAnalysis);
    void FinishLoading(bool loaded, std::function<void()> onComplete);
    Engine::Routine CoShowWebViewAfterErrorDialog();

    Engine::Subscription _tabClicks;
    std::map<int, std::string> _urls;
    std::function<void()> _onComplete;
    int _currentTabIndex = 0;
    bool _isUpdateMode = false;
};
