#pragma once
// DownloadProgressPopup: what the two download progress popups share: a framed panel holding the
// bar and its percent text, and the bar's tween to a new progress.

#include "engine/scene/Node.h"
#include "ui/CommonPopup.h"
#include "ui/PopupScene.h"
#include "ui/ScreenTemplates.h"

#include <functional>

namespace Engine {
class Slider;
class TextLabel;
} // namespace Engine

class DownloadProgressPopup : public PopupScene {
public:
    // Template settings.
    Engine::Handle<Engine::TextLabel> _parcent;
    Engine::Handle<Engine::Slider> _statusBar;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

    // Moves the bar to `progress` (0..1) from where it is; `onComplete` runs when it arrives.
    void TweenBar(float progress, std::function<void()> onComplete);

protected:
    // The built-in template of a `Popup` (each popup's own BuildTemplate calls it).
    template <class Popup>
    static void BuildProgressTemplate(Engine::Node& root) {
        Engine::Node& body = Quor::ScreenTemplates::Frame(root, false);
        auto& panel = Quor::ScreenTemplates::Panel(body, 1100, 520, false, false);
        auto& popup = root.AddComponent<Popup>();
        popup._popupPanel.Reset(&panel);
        popup._statusBar.Reset(&Quor::ScreenTemplates::ProgressBar(panel.node(), popup._parcent));
    }
};
