/*
 * Opens an incoming link right away or parks it in _deeplinkURL, a single slot that the methods
 * here share. Links enter through OnDeepLinkActivated, and CheckAndChangeScene later empties the
 * slot. Both end in ChangeScene, which hands the link to LinkLogic or parks it again and moves to
 * the online-exchange list.
 */
#include "app/ProcessDeepLink.h"

#include "app/HomeScene.h"
#include "app/LinkLogic.h"
#include "app/ScreenLinks.h"
#include "app/TutorialManager.h"
#include "content/UserDataManager.h"
#include "engine/device/IDeepLinkRegistrar.h"
#include "engine/device/IMessageDispatcher.h"
#include "engine/scene/Node.h"
#include "ui/QuorSceneManager.h"

namespace Quor {

AndroidDeepLink::AndroidDeepLink(const std::string& objectName, const std::string& methodName) {
    if (objectName.empty() || methodName.empty()) return;
    if (auto registrar = Engine::Device::IDeepLinkRegistrar::Current())
        registrar->RegisterDeeplinksCallback(objectName, methodName);
}

void ProcessDeepLink::OnCreate() {
    SceneSingleton::OnCreate();
    _deeplinkURL.clear();
    // The callback looks the object up through this handle on each message, so a message that
    // finds no object is dropped.
    Engine::Handle<ProcessDeepLink> self(this);
    // The receiver first: a link that launched the app is delivered as soon as the plug-in knows it.
    _receiver = Engine::Device::IMessageDispatcher::Current()->Register(node().name(), CallbackMethod,
                                                                        [self](const std::string& url) {
                                                                            if (auto* receiver = self.get())
                                                                                receiver->OnDeepLinkActivated(url);
                                                                        });
    if (Engine::Device::IDeepLinkRegistrar::Current())
        _impl = std::make_unique<AndroidDeepLink>(node().name(), CallbackMethod);
    else
        _impl = std::make_unique<UnavailableDeepLink>();
}

void ProcessDeepLink::OnDeepLinkActivated(const std::string& url) {
    auto& scenes = Core::Scene::QuorSceneManager::Instance();
    // A running scene change counts as not being on the home page, so the link waits.
    const bool onHome = ScreenType::Of<HomeScene>().IsKindOf(scenes.currentScene()) && !scenes.isChangingScene();
    if (onHome && !TutorialManager::IsTutorial() && !TutorialManager::IsOnlineExchangeTutorial()) {
        // The new link also replaces one still waiting; otherwise the next check would open the
        // older link.
        _deeplinkURL.clear();
        ChangeScene(url);
        return;
    }
    _deeplinkURL = url;
}

void ProcessDeepLink::ChangeScene(const std::string& url) {
    auto user = Model::Data::UserDataManager::userInfo();
    // With no user data the tutorial counts as unfinished.
    if (LinkLogic::GetLinkName(url) != TWITTER_EXCHANGE_LINK_NAME || (user && user->onlineTutorialFinished)) {
        LinkLogic::OpenLink(url);
        return;
    }
    _deeplinkURL = url;
    ScreenLinks::ChangeScene(ScreenLinks::Screen::OnlineExchangeListScene,
                             ScreenLinks::hooks().onlineExchangeListParam(true));
}

void ProcessDeepLink::CheckAndChangeScene() {
    if (_deeplinkURL.empty()) return;
    // The slot is emptied before the call because ChangeScene may park the same link again;
    // clearing it afterwards would lose that link.
    const std::string url = std::exchange(_deeplinkURL, {});
    ChangeScene(url);
}

} // namespace Quor
