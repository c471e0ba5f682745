#include "social/SocialScreens.h"

#include "social/SettingTwitterPopup.h"
#include "social/TwitterLoginPopup.h"
#include "social/TwitterPostPopup.h"

namespace Quor::Social {

void RegisterScreens() {
    RegisterScreen<SettingTwitterPopup>();
    RegisterScreen<TwitterLoginPopup>();
    RegisterScreen<TwitterPostPopup>();
}

} // namespace Quor::Social
