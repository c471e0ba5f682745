/*
 * Turns pointer events into button actions. OnPointerDown starts the long-press and repeat timers,
 * OnDrag cancels them, and OnPointerUp lets OnClick decide whether the release still counts as a
 * click. ButtonManager reads isClick and isPressing of the registered buttons, which is how one
 * button holds back the others. _longPressInvoked and _repeatInvoked tell the release that the
 * hold has already acted. The timed steps are routines owned by the button and end when it is
 * disabled.
 */
#include "ui/CommonButton.h"

#include "core/QuorDefines.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "ui/ButtonManager.h"
#include "ui/ColorOverlayGroup.h"
#include "ui/EventSystemManager.h"
#include "ui/ObjectAnimation.h"
#include "ui/QuorColor.h"
#include "ui/QuorFont.h"
#include "ui/UiHooks.h"

#include <algorithm>

namespace {
double RealNow() { return Engine::Runtime::Current().time().realtimeSinceStartup(); }

// Also before creation: a template may set a label as soon as it has added the button.
void FindLabels(CommonButton& b) {
    // A label already assigned by the template is kept; only an empty handle triggers a search
    // below the node.
    if (!b._text) b._text.Reset(b.GetComponentInChildren<Engine::Text>(true));
    if (!b._textTMPro) b._textTMPro.Reset(b.GetComponentInChildren<Engine::RichText>(true));
}
} // namespace

// The shrink is 20 units spread over the size: 200 gives 0.9, 100 gives 0.8, and a positive size
// of 40 or less gives the 0.5 floor.
float CommonButton::PressScale(float size) { return std::max(MinPressScale, 1 - 100 * _animationScaleSize / size); }

void CommonButton::OnCreate() {
    BaseScript::OnCreate();
    if (!_btn) _btn.Reset(&node().GetOrAddComponent<Engine::Button>());
    if (Engine::Button* b = _btn.get()) b->transition(Engine::SelectionTransition::None);
    if (!_image) _image.Reset(GetComponent<Engine::Image>());
    FindLabels(*this);
    // The registry is looked up only here. A button created while none is alive never joins one,
    // and OnClick then ignores its releases.
    _buttonManager.Reset(Quor::ButtonManager::instance());
    if (Engine::Image* img = _image.get()) _baseImageSprite = img->sprite();
    // The scale at creation is the resting scale that OnDeactivate returns to.
    _defaultScale = rectTransform().localScale();
    _colorOverlay.Reset(&node().GetOrAddComponent<Quor::ColorOverlayGroup>());
}

void CommonButton::OnEnabled() {
    BaseScript::OnEnabled();
    // Flags left over from before the last disable are cleared before joining, or a stale isClick
    // or isPressing would hold back the other buttons.
    ResetButtonStatus();
    if (Quor::ButtonManager* m = _buttonManager.get()) m->AddButton(this);
}

void CommonButton::OnDisabled() {
    // Leaving the registry first means this button's flags no longer count, even if the routine
    // that would clear isClick is stopped below. A single click still waiting for a possible
    // second tap is dropped too.
    if (Quor::ButtonManager* m = _buttonManager.get()) m->RemoveButton(this);
    _coClickWait = {};
    StopAllTasks();
    BaseScript::OnDisabled();
}

void CommonButton::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_btn);
    v(_image);
    v(_text);
    v(_textTMPro);
    v(_animation);
    v(_colorOverlay);
}

Quor::ColorOverlayGroup* CommonButton::colorOverlay() const { return _colorOverlay.get(); }

// ---- actions ----

CommonButton& CommonButton::SetOnClick(Action onClick) {
    _onClick = std::move(onClick);
    return *this;
}
CommonButton& CommonButton::SetOnDoubleClick(Action onDblClick) {
    _onDoubleClick = std::move(onDblClick);
    return *this;
}
CommonButton& CommonButton::SetOnLongPress(Action onLongPress) {
    _onLongPress = std::move(onLongPress);
    return *this;
}
CommonButton& CommonButton::SetOnRepeat(Action onRepeat) {
    _onRepeat = std::move(onRepeat);
    return *this;
}

void CommonButton::Invoke() {
    // The input lock is requested before the action runs, so it already applies to whatever the
    // action opens.
    EventSystemManager::TapInterval(TapLockTime);
    if (_onClick) _onClick();
    if (clickSe) SoundManagerEx::Play(*clickSe);
}

void CommonButton::InvokeDoubleClick() {
    if (_onDoubleClick) _onDoubleClick();
}

// ---- look ----

CommonButton& CommonButton::SetText(const std::string& text) {
    FindLabels(*this);
    if (auto* t = _text.get()) t->text(text);
    if (auto* t = _textTMPro.get()) t->text(text);
    return *this;
}

CommonButton& CommonButton::SetTextColor(Engine::Color color) {
    FindLabels(*this);
    if (auto* t = _text.get()) t->color(color);
    if (auto* t = _textTMPro.get()) t->color(color);
    return *this;
}

Engine::Color CommonButton::GetTextColor() const {
    if (auto* t = _text.get()) return t->color();
    if (auto* t = _textTMPro.get()) return t->color();
    return Engine::Color::white();
}

CommonButton& CommonButton::SetFont(const std::string& fontName) {
    FindLabels(*this);
    auto* label = _textTMPro.get();
    if (!label) return *this;
    Quor::QuorFont& fonts = Quor::QuorFont::instance();
    const auto info = fontName.empty() ? fonts.GetSystemFont() : fonts.GetFont(fontName);
    label->font(info.asset);
    // The label gets its own copy of the material, so changing it on this label does not alter the
    // font registry's one.
    if (info.material) label->fontSharedMaterial(std::make_shared<Engine::Material>(*info.material));
    return *this;
}

CommonButton& CommonButton::SetSprite(std::shared_ptr<Engine::Sprite> sp) {
    if (auto* img = _image.get()) img->sprite(std::move(sp));
    return *this;
}

CommonButton& CommonButton::SetActivateSprite(std::shared_ptr<Engine::Sprite> sp) {
    _ativateImage = std::move(sp);
    return *this;
}

Engine::Color CommonButton::imageColor() const {
    auto* img = _image.get();
    return img ? img->color() : Engine::Color::white();
}
void CommonButton::imageColor(Engine::Color c) {
    if (auto* img = _image.get()) img->color(c);
}

void CommonButton::ShowButton() {
    if (auto* a = _animation.get()) a->Play("showButton");
}
void CommonButton::HideButton() {
    if (auto* a = _animation.get()) a->Play("hideButton");
}

void CommonButton::LockActivateImage() {
    // Without an activate sprite the lock is never set. While it is set, OnActivate and
    // OnDeactivate leave the sprite alone, so a selected tab keeps its look through presses.
    if (!_ativateImage) return;
    if (auto* img = _image.get()) img->sprite(_ativateImage);
    _lockActivateImage = true;
}

void CommonButton::UnlockActivateImage() {
    if (!_ativateImage) return;
    if (auto* img = _image.get()) img->sprite(_baseImageSprite);
    _lockActivateImage = false;
}

// ---- enabling and tinting ----

void CommonButton::SetTint(Engine::Color c) {
    if (auto* overlay = _colorOverlay.get()) overlay->color(c);
}

CommonButton& CommonButton::SetButtonEnable(bool enable, bool useGrayScale,
                                            std::optional<Engine::Color> overrideGrayColor, bool forceSet) {
    if (!forceSet && enabled() == enable) return *this;
    // A button disabled for the tutorial refuses every change, forceSet included, until
    // SetDisableInTutorial clears the flag. Clearing it does not enable the button again.
    if (_isDisableInTutorial && !enabled()) return *this;
    if (auto* b = _btn.get()) b->enabled(enable);
    enabled(enable);
    if (!enable) {
        isClick = isPressing = isDragging = false;
        _longPressInvoked = _repeatInvoked = false;
    }
    // Without useGrayScale the present tint stays, whichever way the button is switched.
    if (useGrayScale) {
        if (enable)
            SetTint(Engine::Color::white());
        else
            SetTint(overrideGrayColor.value_or(Quor::QuorColor::common().uninteractive));
    }
    return *this;
}

void CommonButton::SetButtonGrayout(std::optional<Engine::Color> overrideGrayColor) {
    SetTint(overrideGrayColor.value_or(Quor::QuorColor::common().uninteractive));
}

void CommonButton::SetButtonColor_Nomal(std::optional<Engine::Color> overrideNomalColor) {
    SetTint(overrideNomalColor.value_or(Engine::Color::white()));
}

CommonButton& CommonButton::SetSelected(bool select, std::optional<Engine::Color> color) {
    // Selection and grey-out share the one overlay colour, so a disabled button is skipped to keep
    // its grey.
    if (!enabled()) return *this;
    SetTint(select ? color.value_or(Quor::QuorColor::common().pink) : Engine::Color::white());
    return *this;
}

void CommonButton::SetDisableInTutorial(bool b) {
    auto& hooks = Quor::UiHooks::hooks();
    const bool tutorial = hooks.isTutorial() || hooks.isOnlineExchangeTutorial();
    if (!tutorial) {
        _isDisableInTutorial = false;
        return;
    }
    _isDisableInTutorial = b;
    // Forced, so the early return for an unchanged state is passed; the tutorial guard lets it
    // through because the button is still enabled at that point.
    if (b) SetButtonEnable(false, true, std::nullopt, true);
}

void CommonButton::ResetButtonStatus() {
    isClick = isPressing = isDragging = false;
    _longPressInvoked = _repeatInvoked = false;
}

void CommonButton::StopLongPress() {
    _longPressCoroutine.Stop();
    _longPressInvoked = false;
}

void CommonButton::StopRepeat() {
    _repeatCoroutine.Stop();
    _repeatInvoked = false;
}

// ---- press feedback ----

float CommonButton::MeasureSize() const {
    // Tries the fixed size, then the image's sizeDelta, then its laid-out rect, then 100. A
    // stretched rect can have a sizeDelta width of zero or less, which is why the rect is asked
    // next.
    if (fixMaxSize > 0) return fixMaxSize;
    const Engine::RectTransform& rt = _image ? _image->rectTransform() : rectTransform();
    const Engine::Vector2 set = rt.sizeDelta();
    if (set.x > 0) return std::max(set.x, set.y);
    const Engine::Rect r = rt.rect();
    if (r.width > 0) return std::max(r.width, r.height);
    return 100;
}

void CommonButton::ScaleTo(Engine::Vector3 scale) {
    Engine::RectTransform& rt = rectTransform();
    // A press and a quick release would otherwise run two tweens on the same scale. Each new one
    // lasts 0.1 s, half of _animationTime.
    Engine::TweenManager::Instance().Kill(&rt, false);
    Engine::SceneTweens::LocalScale(rt, scale, _animationTime * 0.5);
}

void CommonButton::OnActivate() {
    if (_ativateImage && !_lockActivateImage)
        if (auto* img = _image.get()) img->sprite(_ativateImage);
    if (allowButtonAnimation) {
        const float s = PressScale(MeasureSize());
        ScaleTo({s, s, s});
    }
}

void CommonButton::OnDeactivate() {
    if (_ativateImage && !_lockActivateImage)
        if (auto* img = _image.get()) img->sprite(_baseImageSprite);
    if (allowButtonAnimation) ScaleTo(_defaultScale);
}

// ---- pointer events ----

void CommonButton::OnPointerDown(Engine::PointerEventData&) {
    OnActivate();
    _longPressInvoked = false;
    isDragging = false;
    _longPressCoroutine.Stop();
    Quor::ButtonManager* registry = _buttonManager.get();
    // Asked before isPressing is set below: this button is in the registry as well and would find
    // itself held. While another button is held, neither timer starts, though the press feedback
    // still shows.
    if (registry && registry->IsNoPressingButtons()) {
        if (_onLongPress) _longPressCoroutine = StartTask(CoLongPress());
        if (_onRepeat) _repeatCoroutine = StartTask(CoRepeat());
    }
    isPressing = true;
}

void CommonButton::OnPointerUp(Engine::PointerEventData&) {
    OnDeactivate();
    // Must run before the two stops, because they clear the flags that tell OnClick the hold has
    // already acted; the release after a long press would then click as well.
    OnClick();
    StopLongPress();
    StopRepeat();
    isPressing = false;
}

void CommonButton::OnClick() {
    if (_longPressInvoked || isDragging || _repeatInvoked) return;
    Quor::ButtonManager* registry = _buttonManager.get();
    // isClick stays set until CoClearClick resumes, so two buttons released in the same frame give
    // one click.
    if (!registry || !registry->IsNoClickedButtons()) return;
    isClick = true;
    const double now = RealNow();
    // With a double-click action, the first tap only starts a wait, and a second one inside
    // DoubleClickTime cancels that wait and runs the double action instead. _lastClick starts at
    // -1000 so that the very first tap is not taken for a second one.
    if (_onDoubleClick) {
        if (now - _lastClick < QuorDefines::DoubleClickTime) {
            _coClickWait.Stop();
            _coClickWait = {};
            // Called directly and not through Invoke, so a double click neither locks input nor
            // plays the click sound.
            _onDoubleClick();
        } else {
            _coClickWait = StartTask(CoClickWait());
            _lastClick = now;
        }
    } else {
        SingleClick();
        _lastClick = now;
    }
    // The action may have hidden or disabled this button, so the flag is then cleared at once
    // instead of being left to a routine.
    if (node().activeInHierarchy() && isActiveAndEnabled())
        StartTask(CoClearClick());
    else
        isClick = false;
}

void CommonButton::SingleClick() {
    if (!_lockActivateImage) OnDeactivate();
    Invoke();
}

Engine::Routine CommonButton::CoClickWait() {
    // A single click on a button that also has a double-click action therefore comes this much
    // later than on one without.
    co_yield Engine::WaitForSeconds{QuorDefines::DoubleClickTime};
    _coClickWait = {};
    SingleClick();
}

Engine::Routine CommonButton::CoClearClick() {
    co_yield nullptr;
    isClick = false;
}

Engine::Routine CommonButton::CoLongPress() {
    co_yield Engine::WaitForSeconds{LongPressTime};
    if (destroyed() || !node().activeInHierarchy() || isDragging) co_return;
    // Raised before the action, so the release that follows is not taken for a click.
    _longPressInvoked = true;
    if (_onLongPress) _onLongPress();
    OnDeactivate();
}

Engine::Routine CommonButton::CoRepeat() {
    // A hold shorter than 0.9 s never sets _repeatInvoked and ends as a normal click. After that
    // the action runs once per frame: a hold of 1.4 s at 60 frames per second gives about 30
    // calls.
    co_yield Engine::WaitForSeconds{LongPressTime};
    if (isDragging) co_return;
    _repeatInvoked = true;
    while (_repeatInvoked) {
        if (!isDragging && _onRepeat) _onRepeat();
        co_yield nullptr;
    }
}

Engine::ScrollRect* CommonButton::ScrollArea() {
    // The search runs once and its result is kept even when nothing was found, so moving the
    // button under another scroll area later goes unnoticed.
    if (!_scrSearched) {
        _scrSearched = true;
        _scr.Reset(GetComponentInParent<Engine::ScrollRect>());
    }
    return _scr.get();
}

void CommonButton::OnBeginDrag(Engine::PointerEventData& e) {
    OnDeactivate();
    if (auto* s = ScrollArea()) {
        // The scroll area gets its preparation call here, ahead of the drag itself, since this
        // class has no handler that would pass it on earlier.
        s->OnInitializePotentialDrag(e);
        s->OnBeginDrag(e);
    }
}

void CommonButton::OnDrag(Engine::PointerEventData& e) {
    StopLongPress();
    StopRepeat();
    isDragging = true;
    if (auto* s = ScrollArea()) s->OnDrag(e);
}

void CommonButton::OnEndDrag(Engine::PointerEventData& e) {
    // isDragging stays set until the next press or a reset, so the release is not a click whether
    // it arrives before or after this event.
    if (auto* s = ScrollArea()) s->OnEndDrag(e);
}
