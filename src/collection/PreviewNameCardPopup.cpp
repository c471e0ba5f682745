/*
 * Runs the preview from opening to closing over one shared SceneParam and the current index. Init
 * wires input and starts the gate; InitWithParameter loads the first card, lays the grow-in
 * rectangle over the tapped one and plays "show", whose end reaches OnShown. Page moves the index
 * and lets the view's slide callbacks load the new card. Callbacks hold handles, so they do
 * nothing once the popup is gone. Two flags have similar names: the popup's _isShowingFront is the
 * side to load next, while the view's isShowingFront tells whether side A is up.
 */
#include "collection/PreviewNameCardPopup.h"

#include <cmath>

#include "app/HomeScene.h"
#include "collection/PreviewNameCardDragEventControl.h"
#include "core/QuorInput.h"
#include "core/RectTransformExtensions.h"
#include "core/TextDefines.h"
#include "core/TweenExtension.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Text.h"
#include "engine/scene/UiBuilder.h"
#include "ui/CommonButton.h"
#include "ui/EventSystemManager.h"
#include "ui/HomeButton.h"
#include "ui/ObjectAnimation.h"
#include "ui/ObjectAnimationGroupPlayer.h"
#include "ui/PageScene.h"
#include "ui/QuorSceneManager.h"
#include "ui/ScreenTemplates.h"

using Engine::UiBuilder;
using Engine::Vector2;
using Engine::Vector3;
using Quor::ScreenTemplates;

void PreviewNameCardPopup::Open(bool isFront, Engine::Handle<Engine::RectTransform> nameCardRect,
                                std::vector<PreviewItem> previewList, int previewIndex,
                                OnPreviewChangedIndex onPreviewChangedIndex) {
    // The index is stored unchecked; Entry deals with one outside the list.
    auto param = std::make_shared<SceneParam>();
    param->isFront = isFront;
    param->nameCardRect = nameCardRect;
    param->previewList = std::move(previewList);
    param->previewIndex = previewIndex;
    param->onPreviewChangedIndex = std::move(onPreviewChangedIndex);
    sceneManager().OpenPopup<PreviewNameCardPopup>(std::move(param), false, true);
}

void PreviewNameCardPopup::Init() {
    PopupScene::Init();
    // No closing before the grow-in ends; the gate's end is the latest moment (a grow-in that
    // never reports its end must not pin the preview open).
    _closeable = false;
    _shown = false;
    // Kept so that CoKeepGateAfterOpening can work out how much of the gate is left.
    _gateStart = Engine::Runtime::Current().time().realtimeSinceStartup();
    EventSystemManager::TapInterval(InputGateTime);
    StartTask(CoCloseableAfterGate());

    Engine::Handle<PreviewNameCardPopup> self(this);
    // Wraps a method of this popup into a callback that looks the popup up through its handle at
    // each call.
    auto call = [self](void (PreviewNameCardPopup::*fn)()) {
        return [self, fn] {
            if (auto* popup = self.get()) (popup->*fn)();
        };
    };
    // Swipe listeners are shared through QuorInput, so earlier ones are dropped first; otherwise
    // one swipe could also drive a listener added before this popup.
    QuorInput::RemoveAllSwipeCallback();
    QuorInput::AddOnSwipeRightListener(call(&PreviewNameCardPopup::OnSwipePreviousNameCard));
    QuorInput::AddOnSwipeLeftListener(call(&PreviewNameCardPopup::OnSwipeNextNameCard));
    if (auto* b = _prev.get()) b->SetOnClick(call(&PreviewNameCardPopup::OnSwipePreviousNameCard));
    if (auto* b = _next.get()) b->SetOnClick(call(&PreviewNameCardPopup::OnSwipeNextNameCard));
    if (auto* b = _swap.get())
        b->SetOnClick([self] {
            if (auto* popup = self.get()) popup->SwapCard(true);
        });
    if (auto* bg = _toggleBg.get()) {
        bg->SetOnClick([self] {
            auto* popup = self.get();
            Engine::Node* content = popup ? popup->_toggleContent.get() : nullptr;
            if (content) TweenExtension::SetActiveWithAppearAnimation(*content, !content->activeSelf());
        });
        bg->SetOnDoubleClick([self] {
            auto* popup = self.get();
            if (auto* control = popup ? popup->_dragControl.get() : nullptr) control->ToggleScale();
        });
    }
    // The control needs the main card for its position resets, so it is set up only if both exist.
    if (auto* control = _dragControl.get(); control && _mainCardPreview)
        control->SetUp(_mainCardPreview->rectTransform());
    if (auto* home = _homeBtn.get()) home->junpToHome = [] { sceneManager().JumpToScene<HomeScene>(); };
    // Pinching needs two fingers. OnDidClose sets this again to suit the scene that is then
    // current.
    QuorInput::MultiTouchEnabled(true);
}

void PreviewNameCardPopup::SceneStart() {
    PopupScene::SceneStart();
    StartTask(CoKeepGateAfterOpening());
}

// The scene manager switches input on as soon as a popup has opened; the gate holds until the
// grow-in ends.
Engine::Routine PreviewNameCardPopup::CoKeepGateAfterOpening() {
    // Waiting first lets the manager's switch-on pass; a gate renewed before it would be undone.
    co_yield nullptr;
    const double left = InputGateTime - (Engine::Runtime::Current().time().realtimeSinceStartup() - _gateStart);
    // Only the rest of the gate is renewed: if 0.4 s have passed, 2.6 s remain. Once OnShown has
    // run, nothing is renewed, or input would go off again after the grow-in.
    if (!_shown && left > 0) EventSystemManager::TapInterval(left);
}

Engine::Routine PreviewNameCardPopup::CoCloseableAfterGate() {
    // Runs whether or not the grow-in ends. If OnShown came first, setting the flag again changes
    // nothing.
    co_yield Engine::WaitForSecondsRealtime{InputGateTime};
    _closeable = true;
}

void PreviewNameCardPopup::InitWithParameter(const SceneParamPtr& sceneParam) {
    PopupScene::InitWithParameter(sceneParam);
    _param = std::dynamic_pointer_cast<SceneParam>(sceneParam);
    // A missing parameter, or one of another type, becomes an empty one, so later code can read
    // _param without a check. Its empty list makes Entry return a default item and turns paging
    // off.
    if (!_param) _param = std::make_shared<SceneParam>();
    _isShowingFront = _param->isFront;
    if (auto* content = _toggleContent.get()) content->SetActive(false);

    _currentIndex = _param->previewIndex;
    SetMainCardPreviewData(_currentIndex);
    // Only the first card shows the side that was tapped.
    _isShowingFront = true;
    // The label is taken from the view's side, not from _isShowingFront, so the reset just above
    // does not affect it.
    SetSwapText();

    Engine::RectTransform* rect = _animationPlayerRect.get();
    // Has to come before "show", which animates from wherever the rectangle lies. Without a tapped
    // card it starts from its template place and size.
    if (Engine::RectTransform* tapped = _param->nameCardRect.get(); rect && tapped) PlaceOver(*rect, *tapped);
    Engine::Handle<PreviewNameCardPopup> self(this);
    if (auto* player = _animationPlayer.get())
        player->Play("show", 0, [self] {
            if (auto* popup = self.get()) popup->OnShown();
        });
    else
        OnShown();
    SetPrevNext();
    SetSwapText();
}

void PreviewNameCardPopup::PlaceOver(Engine::RectTransform& target, const Engine::RectTransform& tapped) {
    Engine::RectTransform* rect = &target;
    const Vector2 real = RectTransformExtensions::RealSize(tapped);
    const Engine::Quaternion rotation = tapped.rotation();
    // For a card with an on-screen size of 300 x 180 turned by 90 degrees, this gives (-180, 300),
    // hence a size of 180 x 300. With the same rotation applied below, it covers 300 x 180 again.
    // The absolute values drop the sign that the turn brings in.
    const Vector3 turned = rotation * Vector3{real.x, real.y, 0};
    rect->sizeDelta({std::fabs(turned.x), std::fabs(turned.y)});
    rect->rotation(rotation);
    const Vector2 ownPivot = rect->pivot();
    // The pivot is borrowed from the tapped card so that copying the position puts the same point
    // of both rectangles together. SetPivot then gives back the old pivot without moving the
    // rectangle, which a plain pivot assignment would do.
    rect->pivot(tapped.pivot());
    rect->position(tapped.position());
    RectTransformExtensions::SetPivot(rect, ownPivot);
    Vector3 local = rect->localPosition();
    // Done last, because the copied position brings the tapped card's depth with it.
    local.z = 0;
    rect->localPosition(local);
}

void PreviewNameCardPopup::OnShown() {
    // Tells CoKeepGateAfterOpening to leave input alone. The "show" step takes 0.25 s, so the 3 s
    // gate normally ends early, here.
    _shown = true;
    EventSystemManager::Enable();
    _closeable = true;
}

PreviewNameCardPopup::PreviewItem PreviewNameCardPopup::Entry(int index) const {
    // An index outside the list, or no parameter at all, yields a default item instead of an
    // error. SetMainCardPreviewData leaves the view as it is when the item's cardId is empty.
    if (!_param || index < 0 || index >= static_cast<int>(_param->previewList.size())) return {};
    return _param->previewList[static_cast<std::size_t>(index)];
}

void PreviewNameCardPopup::SetMainCardPreviewData(int index) {
    // Without a tween, so the new card starts at its own size even if the last one was left
    // zoomed.
    if (auto* control = _dragControl.get()) control->ResetScale(false);
    const PreviewItem entry = Entry(index);
    if (auto* view = _mainCardPreview.get(); view && !entry.cardId.empty()) {
        // Translates front or back into side A or B. If the front is wanted and isFrontSideA is
        // false, the result is false and side B is shown; if the back of that same card is wanted,
        // side A is shown.
        const bool showSideA = _isShowingFront == entry.isFrontSideA;
        Engine::Handle<Quor::NameCardView> handle(view);
        view->Setup(entry.cardId, entry.savePathType, entry.hasBothSides, showSideA, false, [handle](bool loaded) {
            Quor::NameCardView* shown = handle.get();
            // After a failed load, or without a sprite, the rectangle keeps its size.
            if (!loaded || !shown || !shown->hasSprite()) return;
            Engine::RectTransform& rt = shown->rectTransform();
            // The width stays and the height follows from it: 1600 / (1254 / 758) is about 967.
            rt.sizeDelta({rt.sizeDelta().x, rt.sizeDelta().x / CardAspect});
        });
        // The side is known now; the flip label must not wait for the download.
        view->isShowingFront(showSideA);
    }
    if (auto* swap = _swap.get()) swap->SetButtonEnable(entry.hasBothSides);
}

void PreviewNameCardPopup::SetSwapText() {
    const PreviewItem entry = Entry(_currentIndex);
    const Quor::NameCardView* view = _mainCardPreview.get();
    // The view's flag means side A, so it is compared with isFrontSideA. With side B up and
    // isFrontSideA false the two are equal and the label names the front. Without a view the label
    // names the back.
    const bool showsFront = view && view->isShowingFront() == entry.isFrontSideA;
    if (auto* label = _swapLbl.get())
        label->text(showsFront ? TextDefines::Exchange::cardFront() : TextDefines::Exchange::cardBack());
    if (auto* swap = _swap.get()) swap->SetButtonEnable(entry.hasBothSides);
}

void PreviewNameCardPopup::SetPrevNext() {
    const bool able = _swapAble();
    if (auto* b = _next.get()) b->node().SetActive(able);
    if (auto* b = _prev.get()) b->node().SetActive(able);
    if (auto* control = _dragControl.get()) {
        // The drag control takes a set callback as a sign that there is a page to go to: it shows
        // hints then, and limits the horizontal pull otherwise. Both are set or cleared together,
        // in line with the buttons.
        if (able) {
            Engine::Handle<PreviewNameCardPopup> self(this);
            control->_onNextNameCard = [self] {
                if (auto* popup = self.get()) popup->OnSwipeNextNameCard();
            };
            control->_onPrevNameCard = [self] {
                if (auto* popup = self.get()) popup->OnSwipePreviousNameCard();
            };
        } else {
            control->_onNextNameCard = nullptr;
            control->_onPrevNameCard = nullptr;
        }
        if (auto* player = control->_animationPlayer.get()) {
            // A hint left showing by the last pull would otherwise stay over the new card.
            player->Play("hide_prev");
            player->Play("hide_next");
        }
    }
}

void PreviewNameCardPopup::OnSwipePreviousNameCard() { Page(-1); }

void PreviewNameCardPopup::OnSwipeNextNameCard() { Page(1); }

void PreviewNameCardPopup::Page(int step) {
    PreviewNameCardDragEventControl* control = _dragControl.get();
    // _swapAble also ensures that _param exists and that count is at least 2, so the remainder
    // below never divides by zero.
    if (!_swapAble() || (control && control->isPlayingZoom())) return;
    EventSystemManager::TapInterval(InputGateTime);
    const int count = static_cast<int>(_param->previewList.size());
    // Adding count handles the negative remainder of a step back. With 3 cards, going back from 0
    // gives -1, then 2; going on from 2 gives 3, then 0.
    _currentIndex = ((_currentIndex + step) % count + count) % count;
    if (_param->onPreviewChangedIndex) _param->onPreviewChangedIndex(_currentIndex);
    if (control) {
        // Makes ToggleScale ignore double taps until the slide's second callback clears it.
        control->SetIsPlayingSlideIn(true);
        // Only a card at its own size is put back to its origin before the slide; a zoomed one
        // slides from where it is.
        if (control->GetDoZoom()) control->ResetPosition();
    }
    Quor::NameCardView* view = _mainCardPreview.get();
    if (!view) return;
    Engine::Handle<PreviewNameCardPopup> self(this);
    view->SlideIn(
        step < 0,
        [self] {
            auto* popup = self.get();
            if (!popup) return;
            // The first slide callback loads the card, then updates what depends on it:
            // SetSwapText needs the side that SetMainCardPreviewData has just given the view.
            // Enabling input comes last and ends the gate early.
            popup->SetMainCardPreviewData(popup->_currentIndex);
            popup->_isShowingFront = true;
            popup->SetSwapText();
            popup->SetPrevNext();
            EventSystemManager::Enable();
        },
        [self] {
            auto* popup = self.get();
            if (auto* c = popup ? popup->_dragControl.get() : nullptr) c->SetIsPlayingSlideIn(false);
        });
}

void PreviewNameCardPopup::SwapCard(bool isRightSwap) {
    // Brings a zoomed card back to its own size with a tween as it flips.
    if (auto* control = _dragControl.get()) control->ResetScale(true);
    Quor::NameCardView* view = _mainCardPreview.get();
    if (!view) return;
    Engine::Handle<PreviewNameCardPopup> self(this);
    // The label is updated in the callback, from the view's side. _isShowingFront is left alone,
    // as it only chooses the side for the next load.
    view->Swap(0, Vector3{isRightSwap ? 90.0f : -90.0f, 0, 0}, [self] {
        if (auto* popup = self.get()) popup->SetSwapText();
    });
}

void PreviewNameCardPopup::Close() {
    // Done before the base closes, so that no swipe can page a preview on its way out.
    QuorInput::RemoveAllSwipeCallback();
    if (auto* view = _mainCardPreview.get()) view->StopAllTasks();
    PopupScene::Close();
}

void PreviewNameCardPopup::OnDidClose() {
    PopupScene::OnDidClose();
    // Looked up after the close, so the setting follows the scene that is now current; with no
    // scene, multi-touch goes off.
    PageScene* page = sceneManager().currentScene();
    QuorInput::MultiTouchEnabled(page && page->useMultiTounch());
}

void PreviewNameCardPopup::VisitReferences(Engine::ReferenceVisitor& v) {
    // Each Handle field of the popup is listed after the base's own; a new one has to be added
    // here. The tapped card's handle lives in the parameter and is not part of this list.
    PopupScene::VisitReferences(v);
    v(_mainCardPreview);
    v(_animationPlayerRect);
    v(_animationPlayer);
    v(_prev);
    v(_next);
    v(_swap);
    v(_toggleBg);
    v(_toggleContent);
    v(_dragControl);
    v(_swapLbl);
    v(_homeBtn);
}

namespace {

// A keyed step that fades its object to alpha over time seconds.
Quor::ObjectAnimation::ObjectAnimationDataGroup FadeKey(std::string key, float alpha, float time) {
    Quor::ObjectAnimation::ObjectAnimationData step;
    step.doFade = true;
    step.fadeAlpha = alpha;
    step.fadeTime = time;
    return {std::move(key), {step}, false};
}

} // namespace

void PreviewNameCardPopup::BuildTemplate(Engine::Node& root) {
    constexpr Vector2 CardSize{1600, 1600 / CardAspect};
    Engine::Node& body = ScreenTemplates::Frame(root, false);
    auto& popup = root.AddComponent<PreviewNameCardPopup>();

    UiBuilder shield = UiBuilder(body).Child("LocalShield");
    shield.Stretch();
    // 0.4 is the dimmer's full strength. The drag control changes the CanvasGroup's alpha on top
    // of it, so an alpha of 1 there does not mean opaque black.
    ScreenTemplates::Fill(shield.node(), {0, 0, 0, 0.4f}).raycastTarget(false);
    auto& localShield = shield.Add<Engine::CanvasGroup>();

    // The grow-in rectangle is laid over the tapped card, then "show" takes it to the centre at
    // the preview's size.
    UiBuilder grow = UiBuilder(body).Child("AnimationRect");
    grow.Size(CardSize.x, CardSize.y);
    auto& growAnimation = grow.Add<Quor::ObjectAnimation>();
    Quor::ObjectAnimation::ObjectAnimationData growStep;
    // Size, position and rotation run for the same 0.25 s, so the card arrives centred, full-sized
    // and turned together.
    growStep.doRecttransformSizeDelta = true;
    growStep.recttransformSizeDeltaValue = CardSize;
    growStep.recttransformSizeDeltaTime = 0.25f;
    growStep.doRecttransformAnchorPosition = true;
    growStep.recttransformAnchorPositionValue = {0, 0};
    growStep.recttransformAnchorPositionTime = 0.25f;
    growStep.doRotateEuler = true;
    growStep.rotateEulerTime = 0.25f;
    growAnimation.aniData.push_back({"show", {growStep}, false});
    popup._animationPlayerRect.Reset(&grow.rect());
    popup._animationPlayer.Reset(&body.AddComponent<Quor::ObjectAnimationGroupPlayer>(true));

    // The pinch sits between the grow-in rectangle and the card, so zooming and dragging do not
    // disturb the rectangle that "show" animates.
    UiBuilder zoom = grow.Child("Zoom");
    zoom.Stretch();
    auto& pinch = zoom.Add<Quor::CommonUI::PinchZoom>();
    Engine::Node& viewNode = Engine::Node::Create("MainCard", &zoom.node());
    auto& view = Quor::NameCardView::BuildTemplate(viewNode, CardSize);
    popup._mainCardPreview.Reset(&view);

    // Over the card and the background: a tap shows or hides the controls, a double tap zooms.
    UiBuilder bg = UiBuilder(body).Child("ToggleBg");
    bg.Stretch();
    ScreenTemplates::Fill(bg.node(), {0, 0, 0, 0});
    popup._toggleBg.Reset(&bg.Add<CommonButton>());

    UiBuilder dragHolder = UiBuilder(body).Child("DragControl");
    dragHolder.Stretch();
    auto& control = dragHolder.Add<PreviewNameCardDragEventControl>();
    control._localShield.Reset(&localShield);
    control._pinchZoom.Reset(&pinch);
    // The control measures the picture's rectangle but moves the pinch's, which carries the
    // picture along.
    control._nameCardImageRect.Reset(view.nameCardRect());
    control._animationPlayer.Reset(&dragHolder.Add<Quor::ObjectAnimationGroupPlayer>(true));
    popup._dragControl.Reset(&control);
    // Each hint answers to its own pair of keys, so one player on the holder can show or hide
    // either side by name.
    for (auto [name, x, show, hide] : {std::tuple{"NextHint", 860.0f, "preview_next", "hide_next"},
                                       std::tuple{"PrevHint", -860.0f, "preview_prev", "hide_prev"}}) {
        UiBuilder hint = dragHolder.Child(name);
        hint.Pos(x, 0).Size(120, 240);
        ScreenTemplates::Fill(hint.node(), ScreenTemplates::Positive).raycastTarget(false);
        auto& animation = hint.Add<Quor::ObjectAnimation>();
        animation.aniData.push_back(FadeKey(show, 1, 0.15f));
        animation.aniData.push_back(FadeKey(hide, 0, 0.15f));
        // The hints start invisible and take no taps, so they do not block the background button
        // beneath them.
        hint.Add<Engine::CanvasGroup>().alpha(0);
    }

    // Built after ToggleBg and therefore above it, so its buttons get their taps before the
    // background does.
    UiBuilder content = UiBuilder(body).Child("ToggleContent");
    content.Stretch();
    popup._toggleContent.Reset(&content.node());
    popup._prev.Reset(&ScreenTemplates::Button(content.node(), "Prev", "＜", {0, 0, 0, 0.5f}, -860, 0, 140, 220));
    popup._next.Reset(&ScreenTemplates::Button(content.node(), "Next", "＞", {0, 0, 0, 0.5f}, 860, 0, 140, 220));
    // The label starts empty because SetSwapText fills it in once a card is known.
    auto& swap = ScreenTemplates::Button(content.node(), "Swap", "", ScreenTemplates::Positive, 0, -460, 300, 100);
    popup._swap.Reset(&swap);
    popup._swapLbl.Reset(swap.node().GetComponentInChildren<Engine::TextLabel>());

    UiBuilder homeHolder = content.Child("HomeHolder");
    // Anchored to the top right corner: the right edge lies 30 in from the side, and with the
    // centre 80 down and a height of 100 the holder spans 30 to 130 below the top.
    homeHolder.Anchors({1, 1}, {1, 1}).Pivot({1, 0.5f}).Pos(-30, -80).Size(200, 100);
    auto& home = HomeButton::BuildTemplate(homeHolder.node(), {0, 0, 0, 0.5f});
    popup._homeBtn.Reset(&home);
}
