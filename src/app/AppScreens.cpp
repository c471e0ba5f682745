#include "app/AppScreens.h"

#include "app/BanPopup.h"
#include "app/HomeScene.h"
#include "app/LaunchScene.h"
#include "app/MaintenancePopup.h"

namespace Quor::App {

void RegisterScreens() {
    RegisterScreen<LaunchScene>();
    RegisterScreen<HomeScene>();
    RegisterScreen<BanPopup>();
    RegisterScreen<MaintenancePopup>();
}

} // namespace Quor::App
