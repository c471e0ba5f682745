/*
 * Passes the twelve popup and page classes of this area to RegisterScreen as template arguments,
 * which is why the header of each is included here.
 */
#include "social/SocialScreens.h"

#include "social/ExportProfileOverwritePopup.h"
#include "social/ExportProfileRegistPopup.h"
#include "social/HistoryReceiptScene.h"
#include "social/MissionDetailPopup.h"
#include "social/MissionListScene.h"
#include "social/NameCardDescriptionInfoScene.h"
#include "social/SettingTwitterPopup.h"
#include "social/TwitterConnectScene.h"
#include "social/TwitterExchangeConfirmPopup.h"
#include "social/TwitterLoginPopup.h"
#include "social/TwitterPostPopup.h"
#include "social/TwitterProfilePopup.h"

namespace Quor::Social {

// One call for each class, without arguments and in alphabetical order. A new screen of this area
// needs its include above and a line here; no call in this list uses the result of another.
void RegisterScreens() {
    RegisterScreen<ExportProfileOverwritePopup>();
    RegisterScreen<ExportProfileRegistPopup>();
    RegisterScreen<HistoryReceiptScene>();
    RegisterScreen<MissionDetailPopup>();
    RegisterScreen<MissionListScene>();
    RegisterScreen<NameCardDescriptionInfoScene>();
    RegisterScreen<SettingTwitterPopup>();
    RegisterScreen<TwitterConnectScene>();
    RegisterScreen<TwitterExchangeConfirmPopup>();
    RegisterScreen<TwitterLoginPopup>();
    RegisterScreen<TwitterPostPopup>();
    RegisterScreen<TwitterProfilePopup>();
}

} // namespace Quor::Social
