/*
 * Plays the steps of a key as a chain of coroutines, each of which starts the tweens of one step
 * and polls a shared list of flags until they have all completed. StartPlay launches the first,
 * CoPlay yields to a further CoPlay for the next step or loop pass, and Finish clears the state
 * and runs the callback. SetBufferValue stores the resting values at creation and Reset puts them
 * back. All instances share one table of estimated end times, through which plays with the same
 * cycle key wait for one another.
 */
#include "ui/ObjectAnimation.h"

#include "core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "ui/ObjectAnimationGroupPlayer.h"

namespace Quor {

using Engine::SceneTweens;

std::map<std::string, double>& ObjectAnimation::EstimateEndTimes() {
    static std::map<std::string, double> table;
    // A static initialiser, so the hook is registered just once, on first use. It empties the
    // table so that old estimates do not outlive a process-state reset.
    [[maybe_unused]] static const bool reset = Quor::Core::ProcessState::AddReset([] { table.clear(); });
    return table;
}

double ObjectAnimation::GameTime() { return Engine::Runtime::Current().time().time(); }

// Not a pure lookup: an unknown key is entered with the current time, so its first play waits only
// until the clock has moved on.
double ObjectAnimation::EstimateTime(const std::string& key) {
    auto& table = EstimateEndTimes();
    auto it = table.find(key);
    if (it != table.end()) return it->second;
    const double now = GameTime();
    table[key] = now;
    return now;
}

void ObjectAnimation::SetEstimateEndTime(const std::string& key, double animationTime) {
    if (key.empty()) return;
    const double end = GameTime() + animationTime;
    // The estimate only ever moves later. At time 10, a tween of 0.5 sets 10.5; one of 0.3 started
    // at the same moment would end at 10.3 and changes nothing.
    if (EstimateTime(key) < end) EstimateEndTimes()[key] = end;
}

Engine::CanvasGroup& ObjectAnimation::canvasGroup() {
    // Adds the component if the node lacks it, which is why callers first check that some step
    // fades.
    if (!_myCanvasGroup) _myCanvasGroup.Reset(&node().GetOrAddComponent<Engine::CanvasGroup>());
    return *_myCanvasGroup;
}

Engine::LayoutElement& ObjectAnimation::layoutElement() {
    if (!_myLayoutElement) _myLayoutElement.Reset(&node().GetOrAddComponent<Engine::LayoutElement>());
    return *_myLayoutElement;
}

bool ObjectAnimation::AnyStep(bool ObjectAnimationData::*flag) const {
    for (const auto& g : aniData)
        for (const auto& s : g.aniData)
            if (s.*flag) return true;
    return false;
}

void ObjectAnimation::OnCreate() {
    Component::OnCreate();
    SetBufferValue();
}

void ObjectAnimation::OnFirstFrame() {
    Component::OnFirstFrame();
    // OnEnabled tries the auto-start too, but this flag holds it back until the first frame.
    _isReady = true;
    PlayAutoStart();
}

void ObjectAnimation::OnEnabled() {
    Component::OnEnabled();
    PlayAutoStart();
}

void ObjectAnimation::OnDisabled() {
    // Cleared so that the next OnEnabled plays the auto-start key again.
    _isPlayStartAnimation = false;
    KillTweens();
    StopAllTasks();
    _co = {};
    _playing = false;
    Component::OnDisabled();
}

void ObjectAnimation::OnDestroyed() {
    KillTweens();
    _playing = false;
    Component::OnDestroyed();
}

void ObjectAnimation::PlayAutoStart() {
    if (!_isReady || _isPlayStartAnimation || autoStartAnimationKey.empty()) return;
    _isPlayStartAnimation = true;
    Play(autoStartAnimationKey);
}

void ObjectAnimation::KillTweens() { Engine::TweenManager::Instance().Kill(this, false); }

void ObjectAnimation::Play(const std::string& key, std::function<void()> finishedAction) {
    // Stored before the play starts, because a key without steps reaches Finish inside the call. A
    // callback still waiting from an earlier play is overwritten and never runs.
    _onFinishedAction = std::move(finishedAction);
    Play(key);
}

void ObjectAnimation::Play(const std::string& key, const std::string& cycleKey, std::optional<float> overrideTime) {
    StartPlay({key, cycleKey, overrideTime, false});
}

void ObjectAnimation::PlayIndependentUpdate(const std::string& key) { StartPlay({key, "", std::nullopt, true}); }

void ObjectAnimation::StartPlay(PlayArgs args) {
    if (destroyed() || !node().activeInHierarchy() || !isActiveAndEnabled()) return;
    if (_playing) {
        _co.Stop();
        _co = {};
        _playing = false;
    }
    // Set before StartTask, which runs the first part of the task at once: an unknown key gets to
    // Finish there, and raising the flag afterwards would leave it true with nothing playing.
    _playing = true;
    _co = StartTask(CoPlay(std::move(args), 0));
}

void ObjectAnimation::Stop() {
    if (!_playing) return;
    _co.Stop();
    _co = {};
    _playing = false;
}

bool ObjectAnimation::IsProcessing() {
    if (dontWaitForMe) return false;
    // A hidden node counts as finished, and the query itself clears the state so that a waiting
    // group is released.
    if (_playing && !destroyed() && !node().activeInHierarchy()) {
        _co = {};
        _playing = false;
    }
    return _playing;
}

std::vector<std::string> ObjectAnimation::AllKeys() const {
    std::vector<std::string> keys;
    for (const auto& g : aniData) keys.push_back(g.key);
    return keys;
}

void ObjectAnimation::Finish() {
    _co = {};
    _playing = false;
    if (_onFinishedAction) {
        // Moved out and cleared first, so the callback may start a new play with a callback of its
        // own without losing it.
        auto action = std::move(_onFinishedAction);
        _onFinishedAction = nullptr;
        action();
    }
}

Engine::Routine ObjectAnimation::CoPlay(PlayArgs args, std::size_t index) {
    if (!args.cycleKey.empty()) {
        // Each step of a play with a cycle key waits here, not just the first. The estimate is
        // read once on entry; after it has passed, four more frames must end before the step
        // starts.
        const double until = EstimateTime(args.cycleKey);
        while (GameTime() <= until) co_yield nullptr;
        for (int i = 0; i < 4; ++i) co_yield Engine::WaitForEndOfFrame{};
    }
    const ObjectAnimationDataGroup* group = nullptr;
    // The first group with the key wins; a duplicate further on is not reached. The pointer is
    // kept across yields, so aniData must not be changed while a play runs.
    for (const auto& g : aniData)
        if (g.key == args.key) {
            group = &g;
            break;
        }
    if (!group || group->aniData.empty() || index >= group->aniData.size()) {
        Finish();
        co_return;
    }
    // Replacing a play stops its coroutine but not its tweens, so any left over are killed here
    // before they can compete with the new ones.
    KillTweens();
    auto flags = std::make_shared<std::vector<bool>>();
    StartStep(group->aniData[index], args, flags);
    for (;;) {
        bool any = false;
        for (bool f : *flags) any = any || f;
        if (!any) break;
        co_yield nullptr;
    }
    // IsProcessing may have cleared the flag during the wait; then neither the next step nor the
    // callback follows.
    if (!_playing) co_return;
    const std::size_t count = group->aniData.size();
    if (index + 1 < count) {
        co_yield CoPlay(args, index + 1);
        co_return;
    }
    // Read at the end of each pass, so turning loopOn off lets the current pass finish. While it
    // stays on, Finish and the callback are not reached.
    if (loopOn) {
        co_yield CoPlay(args, 0);
        co_return;
    }
    Finish();
}

void ObjectAnimation::StartStep(const ObjectAnimationData& s, const PlayArgs& args,
                                std::shared_ptr<std::vector<bool>> flags) {
    Engine::RectTransform& rt = rectTransform();
    _myImg.Reset(GetComponent<Engine::Image>());
    // Raises one flag per tween and lowers it on completion. The completion lambda keeps the
    // slot's index, not a reference, because push_back may move the vector's storage, and it
    // shares ownership of the list so that a tween may outlive the coroutine.
    auto start = [&](const Engine::TweenPtr& tween, const Engine::AnimationCurve& curve, float time, float delay) {
        const double planned = args.overrideTime ? *args.overrideTime : static_cast<double>(time) + delay;
        SetEstimateEndTime(args.cycleKey, planned);
        const std::size_t slot = flags->size();
        flags->push_back(true);
        if (!curve.empty()) tween->SetEase(curve);
        tween->SetDelay(delay).SetUpdate(args.unscaled).SetTarget(this).OnComplete([flags, slot] {
            (*flags)[slot] = false;
        });
    };
    auto duration = [&](float time) { return args.overrideTime ? static_cast<double>(*args.overrideTime) : time; };

    if (s.doScale)
        start(SceneTweens::LocalScale(rt, s.scale, duration(s.scaleTime)), s.scaleCurve, s.scaleTime, s.scaleDelay);
    if (s.doFade)
        start(SceneTweens::Fade(canvasGroup(), s.fadeAlpha, duration(s.fadeTime)), s.fadeCurve, s.fadeTime,
              s.fadeDelay);
    if (Engine::Image* img = _myImg.get()) {
        if (s.doImgFill)
            start(SceneTweens::FillAmount(*img, s.imageFillValue, duration(s.fillTime)), s.imgFillCurve, s.fillTime,
                  s.fillDelay);
        if (s.doImgColor)
            start(SceneTweens::ColorTo(*img, s.imgColor, duration(s.imgColorTime)), s.imgColorCurve, s.imgColorTime,
                  s.imgColorDelay);
    }
    // Both rotations drive the same property, so only one is started; the turn by an amount wins.
    if (s.doRotate)
        start(SceneTweens::LocalRotateBy(rt, s.rotateVector, duration(s.rotateTime)), s.rotateCurve, s.rotateTime,
              s.rotateDelay);
    else if (s.doRotateEuler)
        start(SceneTweens::LocalRotateTo(rt, s.rotateEulerVector, duration(s.rotateEulerTime)), s.rotateEulerCurve,
              s.rotateEulerTime, s.rotateEulerDelay);
    if (s.doRecttransformSizeDelta)
        start(SceneTweens::SizeDelta(rt, s.recttransformSizeDeltaValue, duration(s.recttransformSizeDeltaTime)),
              s.recttransformSizeDeltaCurve, s.recttransformSizeDeltaTime, s.recttransformSizeDeltaDelay);
    // At most one position tween starts, by precedence: translate, then local position, then
    // anchored position.
    if (s.doTranslate) {
        auto t = SceneTweens::LocalMove(rt, s.translateValue, duration(s.translateTime));
        // Makes the value an offset: 20 from a start of 100 ends at 120, where doLocalPosition
        // would end at 20.
        t->SetRelative(true);
        start(t, s.translateCurve, s.translateTime, s.translateDelay);
    } else if (s.doLocalPosition) {
        start(SceneTweens::LocalMove(rt, s.localPositionValue, duration(s.localPositionTime)), s.localPositionCurve,
              s.localPositionTime, s.localPositionDelay);
    } else if (s.doRecttransformAnchorPosition) {
        start(
            SceneTweens::AnchorPos(rt, s.recttransformAnchorPositionValue, duration(s.recttransformAnchorPositionTime)),
            s.recttransformAnchorPositionCurve, s.recttransformAnchorPositionTime, s.recttransformAnchorPositionDelay);
    }
    if (s.dolayoutElement)
        start(SceneTweens::PreferredSize(layoutElement(), s.layoutElementValue, duration(s.layoutElementTime)),
              s.layoutElementCurve, s.layoutElementTime, s.layoutElementDelay);
}

// The conditions here must match those in Reset, or Reset would write a field's default instead of
// a captured value.
void ObjectAnimation::SetBufferValue() {
    Engine::RectTransform& rt = rectTransform();
    _bufferScale = rt.localScale();
    if (AnyStep(&ObjectAnimationData::doFade)) _bufferFade = canvasGroup().alpha();
    Engine::Image* img = GetComponent<Engine::Image>();
    if (AnyStep(&ObjectAnimationData::doImgFill) && img) _bufferFill = img->fillAmount();
    if (AnyStep(&ObjectAnimationData::doImgColor) && img) _bufferColor = img->color();
    if (AnyStep(&ObjectAnimationData::doRotate)) _bufferRotate = rt.eulerAngles();
    if (AnyStep(&ObjectAnimationData::doRotateEuler)) _bufferRotateEuler = rt.eulerAngles();
    if (AnyStep(&ObjectAnimationData::doRecttransformSizeDelta)) _bufferSizeDelta = rt.sizeDelta();
    if (AnyStep(&ObjectAnimationData::doTranslate) || AnyStep(&ObjectAnimationData::doLocalPosition))
        _bufferLocalPosition = rt.localPosition();
    if (AnyStep(&ObjectAnimationData::doRecttransformAnchorPosition))
        _bufferRecttransformAnchorPosition = rt.anchoredPosition();
    if (AnyStep(&ObjectAnimationData::dolayoutElement))
        _bufferLayoutElement = {layoutElement().preferredWidth, layoutElement().preferredHeight};
}

// Tweens are killed before the values are written, since a live one would overwrite them on its
// next update. The finish callback is not run.
void ObjectAnimation::Reset() {
    KillTweens();
    // A play whose tweens were killed would wait for ever: end it here.
    _co.Stop();
    _co = {};
    _playing = false;
    Engine::RectTransform& rt = rectTransform();
    rt.localScale(_bufferScale);
    if (AnyStep(&ObjectAnimationData::doFade)) canvasGroup().alpha(_bufferFade);
    Engine::Image* img = GetComponent<Engine::Image>();
    if (AnyStep(&ObjectAnimationData::doImgFill) && img) img->fillAmount(_bufferFill);
    if (AnyStep(&ObjectAnimationData::doImgColor) && img) img->color(_bufferColor);
    if (AnyStep(&ObjectAnimationData::doRotate)) rt.eulerAngles(_bufferRotate);
    if (AnyStep(&ObjectAnimationData::doRotateEuler)) rt.eulerAngles(_bufferRotateEuler);
    if (AnyStep(&ObjectAnimationData::doRecttransformSizeDelta)) rt.sizeDelta(_bufferSizeDelta);
    if (AnyStep(&ObjectAnimationData::doTranslate) || AnyStep(&ObjectAnimationData::doLocalPosition))
        rt.localPosition(_bufferLocalPosition);
    if (AnyStep(&ObjectAnimationData::doRecttransformAnchorPosition))
        rt.anchoredPosition(_bufferRecttransformAnchorPosition);
    if (AnyStep(&ObjectAnimationData::dolayoutElement)) {
        layoutElement().preferredWidth = _bufferLayoutElement.x;
        layoutElement().preferredHeight = _bufferLayoutElement.y;
    }
}

ObjectAnimationGroupPlayer* ObjectAnimation::MyFirstGroupPlayer() {
    if (ObjectAnimationGroupPlayer* p = _myFirstPlayer.get()) return p;
    // The search is repeated until a player is found, and again once the cached one is gone.
    if (auto* p = GetComponentInParent<ObjectAnimationGroupPlayer>(true)) _myFirstPlayer.Reset(p);
    return _myFirstPlayer.get();
}

// The last step that sets an anchored position decides: (0, 100) followed by (0, 0) gives (0, 0).
// A key without such a step, or an unknown key, gives std::nullopt.
std::optional<Engine::Vector2> ObjectAnimation::GetDefaultAnchorPosition(const std::string& key) const {
    for (const auto& g : aniData) {
        if (g.key != key) continue;
        std::optional<Engine::Vector2> result;
        for (const auto& s : g.aniData)
            if (s.doRecttransformAnchorPosition) result = s.recttransformAnchorPositionValue;
        return result;
    }
    return std::nullopt;
}

} // namespace Quor
