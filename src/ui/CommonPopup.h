#pragma once
// CommonPopup: the framed panel of windows and popups: a title, ok and cancel buttons and the
// "show_popup"/"hide_popup" animations.

#include "core/BaseScript.h"
#include "ui/CommonButton.h"

#include <functional>
#include <string>

namespace Engine {
class TextLabel;
}
namespace Quor {
class FadeAnimationPlayer;
}

class CommonPopup : public BaseScript {
public:
    CommonButton* ok() const { return _ok.get(); }
    CommonButton* cancel() const { return _cancel.get(); }
    std::string labelText() const;
    void labelText(const std::string& text);

    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    bool IsProcessing() const;
    void StopAllAnimation();

    // Template settings.
    Engine::Handle<Engine::TextLabel> _label;
    Engine::Handle<CommonButton> _ok;
    Engine::Handle<CommonButton> _cancel;
    Engine::Handle<Quor::FadeAnimationPlayer> _player;

    void VisitReferences(Engine::ReferenceVisitor& v) override;
};
