#include "app/AppScreens.h"

#include "app/BackgroundManager.h"
#include "app/BanPopup.h"
#include "app/HomeScene.h"
#include "app/LaunchScene.h"
#include "app/MaintenancePopup.h"
#include "app/RukanLoginPopup.h"
#include "app/SplashScene.h"
#include "app/WebviewPopup.h"
#include "app/WebviewScene.h"

namespace Quor::App {

void RegisterScreens() {
    Engine::TemplateRegistry::Register(std::string(BackgroundManager::TemplateName), &BackgroundManager::BuildTemplate);
    RegisterScreen<LaunchScene>();
    RegisterScreen<HomeScene>();
    RegisterScreen<BanPopup>();
    RegisterScreen<MaintenancePopup>();
    RegisterScreen<RukanLoginPopup>();
    RegisterScreen<SplashScene>();
    RegisterScreen<WebviewPopup>();
    RegisterScreen<WebviewScene>();
}

} // namespace Quor::App
