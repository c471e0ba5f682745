#pragma once
// UiHooks: what the screen toolkit asks of the layers above it. The composition root fills every
// entry; see core/Hook.h for what an unset entry does.

#include "core/Hook.h"
#include "ui/SceneBase.h"

#include <optional>
#include <string>

namespace Engine {
class Node;
}

namespace Quor {

struct UiHooks {
    // Whether the first-run tutorial, or the online-exchange tutorial, is running (button locks,
    // the back key).
    Core::Hook<bool()> isTutorial{"UiHooks.isTutorial"};
    Core::Hook<bool()> isOnlineExchangeTutorial{"UiHooks.isOnlineExchangeTutorial"};
    // Runs when a page change is accepted, before the new page starts loading (the card cache
    // stops its pending file reads).
    Core::Hook<void()> beforePageChange{"UiHooks.beforePageChange"};
    // Closes every parameter window of the card editor (the side menus' level-2 close).
    Core::Hook<void()> closeAllParameterPopups{"UiHooks.closeAllParameterPopups"};
    // The platform's URL opener (the store page of the force-update dialog).
    Core::Hook<void(const std::string& url)> openUrl{"UiHooks.openUrl"};
    // The root manager's object, under which the input gate lives for the whole run; unset while
    // there is no root manager (toolkit tests).
    Core::Hook<Engine::Node*()> rootObject{"UiHooks.rootObject"};
    // The app's pages the toolkit jumps to or recognises: the home page (its button, the card-limit
    // dialog, the history cleared on arrival), the title page (the back key during the tutorial),
    // the received-card album and the online request list (the limit dialogs). Unset, none is known.
    Core::Hook<std::optional<ScreenType>()> homeScene{"UiHooks.homeScene"};
    Core::Hook<std::optional<ScreenType>()> titleScene{"UiHooks.titleScene"};
    Core::Hook<std::optional<ScreenType>()> exchangeNameCardScene{"UiHooks.exchangeNameCardScene"};
    Core::Hook<std::optional<ScreenType>()> onlineExchangeRequestListScene{"UiHooks.onlineExchangeRequestListScene"};

    static UiHooks& hooks();
};

} // namespace Quor
