#pragma once
// CommonButton: the app's button. It turns pointer events into a click, a double click, a long
// press or a repeat while held, gives press feedback (pressed sprite, short scale-down), plays a
// click sound, locks input for 0.2 s after each click and lets only one registered button act at
// a time. Drags starting on it go to the scroll area above it.

#include "core/BaseScript.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/EventSystem.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScrollRect.h"
#include "engine/scene/Selectable.h"
#include "engine/scene/Text.h"
#include "ui/SoundManager.h"

#include <functional>
#include <optional>
#include <string>

namespace Quor {
class ButtonManager;
class ColorOverlayGroup;
class ObjectAnimation;
} // namespace Quor

class CommonButton : public BaseScript,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    using Action = std::function<void()>;

    static constexpr float _animationTime = 0.2f;
    static constexpr float _animationScaleSize = 0.2f;
    static constexpr double LongPressTime = 0.9;
    static constexpr double TapLockTime = 0.2;
    // Smallest press scale: tiny buttons would otherwise shrink to nothing or flip.
    static constexpr float MinPressScale = 0.5f;

    // Template references; found on the node when left empty.
    Engine::Handle<Engine::Button> _btn;
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<Engine::Text> _text;
    Engine::Handle<Engine::RichText> _textTMPro;
    std::shared_ptr<Engine::Sprite> _ativateImage;
    Engine::Handle<Quor::ObjectAnimation> _animation;

    bool allowButtonAnimation = true;
    std::optional<Se> clickSe = Se::se_001;
    float fixMaxSize = 0;

    bool isClick = false;
    bool isPressing = false;
    bool isDragging = false;

    virtual CommonButton& SetOnClick(Action onClick);
    bool hasOnClick() const { return static_cast<bool>(_onClick); }
    CommonButton& SetOnDoubleClick(Action onDblClick);
    CommonButton& SetOnLongPress(Action onLongPress);
    CommonButton& SetOnRepeat(Action onRepeat);
    void Invoke();
    void InvokeDoubleClick();

    CommonButton& SetText(const std::string& text);
    CommonButton& SetTextColor(Engine::Color color);
    Engine::Color GetTextColor() const;
    // The rich-text label's font from the editor font registry (its system font when empty).
    CommonButton& SetFont(const std::string& fontName);
    CommonButton& SetSprite(std::shared_ptr<Engine::Sprite> sp);
    CommonButton& SetActivateSprite(std::shared_ptr<Engine::Sprite> sp);
    Engine::Color imageColor() const;
    void imageColor(Engine::Color c);
    Engine::Button* btn() const { return _btn.get(); }
    Engine::Image* image() const { return _image.get(); }
    void ShowButton();
    void HideButton();
    virtual void LockActivateImage();
    virtual void UnlockActivateImage();

    CommonButton& SetButtonEnable(bool enable, bool useGrayScale = true,
                                  std::optional<Engine::Color> overrideGrayColor = std::nullopt, bool forceSet = false);
    void SetButtonGrayout(std::optional<Engine::Color> overrideGrayColor = std::nullopt);
    void SetButtonColor_Nomal(std::optional<Engine::Color> overrideNomalColor = std::nullopt);
    CommonButton& SetSelected(bool select, std::optional<Engine::Color> color = std::nullopt);
    void SetDisableInTutorial(bool b);
    void ResetButtonStatus();
    void StopLongPress();
    void StopRepeat();

    // The press scale for a measured size (clamped for tiny buttons).
    static float PressScale(float size);
    Quor::ColorOverlayGroup* colorOverlay() const;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnActivate();
    void OnDeactivate();
    void ScaleTo(Engine::Vector3 scale);
    float MeasureSize() const;
    void OnClick();
    void SingleClick();
    Engine::ScrollRect* ScrollArea();
    Engine::Routine CoLongPress();
    Engine::Routine CoRepeat();
    Engine::Routine CoClickWait();
    Engine::Routine CoClearClick();
    void SetTint(Engine::Color c);

    bool _longPressInvoked = false;
    bool _repeatInvoked = false;
    double _lastClick = -1000;
    Action _onClick, _onDoubleClick, _onLongPress, _onRepeat;
    Engine::RoutineHandle _coClickWait, _longPressCoroutine, _repeatCoroutine;
    bool _lockActivateImage = false;
    std::shared_ptr<Engine::Sprite> _baseImageSprite;
    Engine::Vector3 _defaultScale{1, 1, 1};
    Engine::Handle<Engine::ScrollRect> _scr;
    bool _scrSearched = false;
    bool _isDisableInTutorial = false;
    Engine::Handle<Quor::ButtonManager> _buttonManager;
    Engine::Handle<Quor::ColorOverlayGroup> _colorOverlay;
};
