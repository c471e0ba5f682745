#pragma once
// HomeScene: the hub page at the end of the start-up and of every "home" jump, a page without
// header. It shows the user's exchange card and the entries of every feature, badges for
// online-exchange news and mission rewards, and plays the steps of both tutorials that take
// place on it. Reaching it clears the page history; its back key asks whether to quit the app.
// While the first-run tutorial runs it asks the server nothing but the received-card count.

#include "api/records/AccountRecords.h"
#include "core/Hook.h"
#include "engine/scene/Math.h"
#include "ui/PageScene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class Component;
class TextLabel;
} // namespace Engine
class CommonButton;

class HomeScene : public PageScene {
public:
    static constexpr std::string_view ClassName = "HomeScene";
    static constexpr const char* SlideInTrigger = "SlideIn";
    static constexpr const char* TransitionImage = "tutorial_online_12";
    // The built-in template (in this file, as every screen's).
    static void BuildTemplate(Engine::Node& root);

    struct SceneParam : BaseSceneParam {
        SceneParam() = default;
        explicit SceneParam(bool startFromTitle, bool onlineExchangeTransitionPopup = false)
            : isStartFromTitle(startFromTitle), isOnlineExchangeTransitionPopup(onlineExchangeTransitionPopup) {}
        // Reached from the title page: the card slides in.
        bool isStartFromTitle = false;
        // Show the online-exchange invitation once the page has started.
        bool isOnlineExchangeTransitionPopup = false;
    };

    // What the page needs of the layers above it, linked by the composition root.
    struct Hooks {
        // The card view of the card canvas, on parent, of that size; null when there is none.
        Quor::Core::Hook<Engine::Component*(Engine::Node& parent, Engine::Vector2 size)> buildCardView{
            "HomeScene.buildCardView"};
        // Shows side A (showSideA) or B of an own card's full image; onLoaded(whether it was found).
        Quor::Core::Hook<void(Engine::Component& view, const std::string& cardId, bool hasBothSides, bool showSideA,
                              std::function<void(bool)> onLoaded)>
            setupCardView{"HomeScene.setupCardView"};
        // The online-exchange banner of the card exchange, on parent; and showing it with a text.
        Quor::Core::Hook<Engine::Component*(Engine::Node& parent)> buildExchangeNotification{
            "HomeScene.buildExchangeNotification"};
        Quor::Core::Hook<void(Engine::Component& banner, const std::string& text)> showExchangeNotification{
            "HomeScene.showExchangeNotification"};
        // The stored Twitter screen name ("" when none is linked), and the authorisation, which
        // calls back once whatever its outcome.
        Quor::Core::Hook<std::string()> twitterID{"HomeScene.twitterID"};
        Quor::Core::Hook<void(std::function<void()> onReported)> getTwitterUserId{"HomeScene.getTwitterUserId"};
        // The root manager's asset clean-up.
        Quor::Core::Hook<void()> cleanAssets{"HomeScene.cleanAssets"};
    };
    static Hooks& hooks();

    bool triggerGC() const override { return true; }

    void Init() override;
    void InitWithParameter(const SceneParamPtr& sceneParam) override;
    void InitAsync(std::function<void()> onComplete) override;
    void SceneStart() override;
    void OnPressAndroidBackKey() override;

    void SetupExchangeCard(std::function<void()> onComplete);
    // The first-run tutorial's step on this page (also played by the tutorial manager).
    void ProgressTutorial();
    void ProgressOnlineTutorial();
    // Opens the pending deep link.
    static void CheckDeepLink();

    void OnClickCreate();
    void OnClickExchange();
    void OnClickQRReader();
    void OnClickMyAlbum();
    void OnClickExchangedAlbum();
    void OnClickSetting();
    void OnClickUserInfo();
    void OnClickApplyExchangeList();
    void OnClickTwitter();
    void OnClickMission();

    bool isStartFromTitle() const { return _isStartFromTitle; }
    bool isOnlineExchangeTransitionPopup() const { return _isOnlineExchangeTransitionPopup; }
    bool collectionCardReachLimit() const { return _collectionCardReachLimit; }

    // Template settings.
    Engine::Handle<CommonButton> _createBtn;
    Engine::Handle<CommonButton> _exchangeBtn;
    Engine::Handle<CommonButton> _qrBtn;
    Engine::Handle<CommonButton> _myAlbum;
    Engine::Handle<CommonButton> _exchangedAlbum;
    Engine::Handle<CommonButton> _settingBtn;
    Engine::Handle<CommonButton> _userInfoBtn;
    Engine::Handle<CommonButton> _applyExchangeListBtn;
    Engine::Handle<CommonButton> _twitterBtn;
    Engine::Handle<CommonButton> _missionBtn;
    Engine::Handle<Engine::TextLabel> _copyrightLbl;
    Engine::Handle<Engine::Component> _cardView;
    Engine::Handle<Engine::Animator> _namecardAnim;
    Engine::Handle<Engine::Component> _exchangeNotifi;
    Engine::Handle<Engine::Node> _notifcationBatchObj;
    Engine::Handle<Engine::Node> _missionBatchObj;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

private:
    void OnHomeInformation(const Quor::Model::Data::HomeInformationData& information);
    void ShowCardView(bool show);
    bool OpenCollectionLimitIfFull() const;

    bool _isStartFromTitle = false;
    bool _isOnlineExchangeTransitionPopup = false;
    std::shared_ptr<Quor::Model::Data::HomeInformationOnlineExchangeData> _onlineExchange;
    bool _collectionCardReachLimit = false;
};
