#pragma once
// SceneButton: the tappable control of the built-in screen templates: a platform button with
// an image and a label, a click action, a click sound and a lockable pressed look. It carries
// the part of the common button's interface the screens here use.

#include "core/BaseScript.h"
#include "engine/scene/Color.h"
#include "engine/scene/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Button;
class Image;
class TextLabel;
} // namespace Engine

class SceneButton : public BaseScript {
public:
    SceneButton& SetOnClick(std::function<void()> onClick) {
        _onClick = std::move(onClick);
        return *this;
    }
    SceneButton& SetText(const std::string& text);
    std::string GetText() const;
    SceneButton& SetTextColor(Engine::Color color);
    Engine::Color GetTextColor() const;
    // A click as if tapped: the action, then the click sound.
    void Invoke();

    // The pressed look locked on (a selected tab) or released.
    virtual void LockActivateImage();
    virtual void UnlockActivateImage();
    bool isActivateImageLocked() const { return _lockActivateImage; }
    bool isDragging() const { return _isDragging; }

    // The platform button's own click event (raised before the action).
    Engine::Button* button() const;

    // Template settings.
    Engine::Handle<Engine::Image> image;
    Engine::Handle<Engine::TextLabel> label;
    Engine::Color normalColor = Engine::Color::white();
    Engine::Color activateColor{0.85f, 0.85f, 0.85f, 1};
    std::optional<std::string> clickSe = std::string("se_001");

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;

private:
    std::function<void()> _onClick;
    Engine::Subscription _click;
    bool _lockActivateImage = false;
    bool _isDragging = false;
};
