#pragma once
// ScreenServices: what the screen bases and the scene manager need of the input gate, the
// shields, sound, the tap effect and the tutorial, behind one replaceable table. The built-in
// entries are real but small: the input gate switches the scene's event system, the popup
// dimmer is a full-screen tappable image on its own canvas, the loading shield is a flag, and
// sound, tap effect and tutorial do nothing. The toolkit's managers install their own entries.

#include "engine/scene/Color.h"
#include "engine/scene/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Node;
class Image;
} // namespace Engine

namespace Quor::Core::Scene {

struct ScreenServices {
    ScreenServices() = delete;

    // Input gate.
    static std::function<void()> disableInput;
    static std::function<void()> enableInput;
    static std::function<bool()> isInputEnabled;

    // Loading shield.
    static std::function<void(float fade)> showLoading;
    static std::function<void(float fade)> hideLoading;
    static std::function<bool()> isLoading;

    // Popup dimmer: shown under the front popup, its tap runs the action in force.
    static std::function<void(std::function<void()> onTap, bool important, float fade)> showPopupShield;
    static std::function<void(float fade)> hidePopupShield;
    static std::function<void(std::function<void()> onTap)> setPopupShieldEvent;
    static std::function<void(bool important)> setPopupShieldOrder;
    static std::function<void(Engine::Color color)> setPopupShieldColor;

    // Sound: a track to cross-fade to (kept when it already plays), music stop, a sound effect.
    static std::function<void(const std::string& track)> playBgm;
    static std::function<void(float fade)> stopBgm;
    static std::function<void(const std::string& se)> playSe;

    static std::function<void(bool show)> showTapEffect;
    static std::function<bool()> isTutorial;
    static std::function<void(const std::string& url)> openUrl;

    // Back to the built-in entries (and a fresh dimmer); tests call it between cases.
    static void InstallDefaults();
    // The toolkit's own managers: input gate (EventSystemManager), shields (ShieldManager),
    // sound (SoundManager), the tap effect and the tutorial state. The URL opener stays.
    static void InstallToolkit();

    // The built-in dimmer's node, when it has been made (tests and screenshots look at it).
    static Engine::Node* defaultPopupShield();
    static bool defaultPopupShieldVisible();
    static int defaultPopupShieldOrder();
    static Engine::Color defaultPopupShieldColor();
    static bool defaultPopupShieldHasAction();
};

} // namespace Quor::Core::Scene
