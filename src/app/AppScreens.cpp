/*
 * Fills the template registry that the app's screens are instantiated from. The background is
 * entered directly, with its own name and build function, while the pages and popups go through
 * RegisterScreen, which needs only their type. A new screen of this group needs its include and
 * its line here; the function hands over builders and keeps no state.
 */
#include "app/AppScreens.h"

#include "app/BackgroundManager.h"
#include "app/BanPopup.h"
#include "app/HomeScene.h"
#include "app/LaunchScene.h"
#include "app/MaintenancePopup.h"
#include "app/PersonalInformationScene.h"
#include "app/PrivacyAndTermsPopup.h"
#include "app/RukanLoginPopup.h"
#include "app/SettingPopup.h"
#include "app/SettingScene.h"
#include "app/SplashScene.h"
#include "app/TitleScene.h"
#include "app/TutorialImagePopup.h"
#include "app/WebviewPopup.h"
#include "app/WebviewScene.h"

namespace Quor::App {

void RegisterScreens() {
    Engine::TemplateRegistry::Register(std::string(BackgroundManager::TemplateName), &BackgroundManager::BuildTemplate);
    RegisterScreen<LaunchScene>();
    RegisterScreen<HomeScene>();
    RegisterScreen<BanPopup>();
    RegisterScreen<MaintenancePopup>();
    RegisterScreen<PersonalInformationScene>();
    RegisterScreen<PrivacyAndTermsPopup>();
    RegisterScreen<RukanLoginPopup>();
    RegisterScreen<SettingPopup>();
    RegisterScreen<SettingScene>();
    RegisterScreen<SplashScene>();
    RegisterScreen<TitleScene>();
    RegisterScreen<TutorialImagePopup>();
    RegisterScreen<WebviewPopup>();
    RegisterScreen<WebviewScene>();
}

} // namespace Quor::App
