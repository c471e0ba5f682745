#pragma once
// ScreenLinks: the screens of the later subsystems (the card collection, the editor, the
// exchange, the profile and Twitter) that the home page, the settings, the tutorials and the
// links open. This layer cannot name their classes, so it asks for each screen's type and for
// the parameters they take; the composition root links every entry to the class of that name.
// An unlinked screen has no type, and nothing opens.

#include "core/Hook.h"
#include "ui/SceneBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quor {

struct ScreenLinks {
    using SceneParamPtr = SceneBase::SceneParamPtr;

    enum class Screen {
        CreateModeSelectScene,
        NameCardDesignCautionPopup,
        MyNameCardScene,
        ExchangeNameCardScene,
        CardExchangeMethodSelectionPopup,
        QRReaderScene,
        ExchangeScene,
        OnlineExchangeListScene,
        OnlineExchangeRequestListScene,
        OnlineExchangeResiveScene,
        OnlineExchangeTransitionPopup,
        NameCardDescriptionInfoScene,
        MissionListScene,
        TwitterConnectScene,
        TwitterExchangeConfirmPopup,
        SettingTwitterPopup,
    };

    Core::Hook<std::optional<ScreenType>(Screen)> screenType{"ScreenLinks.screenType"};

    // OnlineExchangeListScene.Param.
    Core::Hook<SceneParamPtr(bool isShowFilterPopup)> onlineExchangeListParam{"ScreenLinks.onlineExchangeListParam"};
    // OnlineExchangeResiveScene.SceneParam.
    Core::Hook<SceneParamPtr(bool isCameHome)> onlineExchangeResiveParam{"ScreenLinks.onlineExchangeResiveParam"};
    // TwitterExchangeConfirmPopup.SceneParam.
    Core::Hook<SceneParamPtr(std::int64_t userId)> twitterExchangeConfirmParam{
        "ScreenLinks.twitterExchangeConfirmParam"};
    // OnlineExchangeTransitionPopup.SceneParam.
    Core::Hook<SceneParamPtr(std::string title, std::string imageName, bool closeable)> onlineExchangeTransitionParam{
        "ScreenLinks.onlineExchangeTransitionParam"};
    // A new SettingTwitterPopup.SceneParam.
    Core::Hook<SceneParamPtr()> settingTwitterParam{"ScreenLinks.settingTwitterParam"};
    // The exchange page's parameter the online-exchange tutorial keeps ("ol_exchange_tutorial_param"),
    // and putting it back to its default (saved).
    Core::Hook<SceneParamPtr()> storedExchangeParam{"ScreenLinks.storedExchangeParam"};
    Core::Hook<void()> resetStoredExchangeParam{"ScreenLinks.resetStoredExchangeParam"};

    static ScreenLinks& hooks();

    // The linked type of a screen.
    static std::optional<ScreenType> TypeOf(Screen screen) { return hooks().screenType(screen); }
    // The current page is that screen (or derives from it).
    static bool IsCurrentPage(Screen screen);
    // An ordinary page change; false when the screen is not linked.
    static bool ChangeScene(Screen screen, SceneParamPtr param = nullptr);
    // A popup (not important, with priority); false when the screen is not linked.
    static bool OpenPopup(Screen screen, SceneParamPtr param = nullptr);
};

} // namespace Quor
