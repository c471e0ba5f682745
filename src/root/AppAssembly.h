#pragma once
// AppAssembly: the one composition root. The root manager (SystemManager) calls Install when it is
// created: every hook table through which a lower layer asks the app for something is filled
// here and nowhere else, every subsystem registers its screens, and the screen toolkit's managers
// of the first scene are made. quor and the integration tests start the app through Start, so
// what tests drive is what ships.

#include <string>
#include <string_view>

namespace Quor {

class SystemManager;

class AppAssembly {
public:
    AppAssembly() = delete;

    // The app's first scene in the current runtime and scene: the root manager (with every link
    // and screen, see Install) and the first page. Once per process; a second call returns the
    // running root manager.
    static SystemManager& Start();
    // Run by the root manager's creation: LinkLayers, RegisterScreens and the screen toolkit's
    // managers of the first scene.
    static void Install();
    // Every hook table filled: each link from a lower layer to the app. Needs no scene.
    static void LinkLayers();
    // Every subsystem's screens.
    static void RegisterScreens();
    // The page the app opens first.
    static std::string_view FirstPage();
    // The CA file that vouches for the app's server and the one origin it serves (the HTTP client
    // and the web views); empty for the system's trust store. The program gives them at start-up.
    static void TrustServer(const std::string& caFile, const std::string& origin);

    // True once the app has quit (after DELETE "/api/v1/connection" ended, whatever its outcome):
    // the main loop stops.
    static bool quitRequested();
};

} // namespace Quor
