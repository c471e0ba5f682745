#include "card/canvas/NameCardViewBase.h"

#include <algorithm>

#include "engine/tween/SceneTweens.h"
#include "engine/tween/SlerpPath.h"
#include "engine/tween/TweenManager.h"

namespace Quor {

using Engine::SceneTweens;
using Engine::Vector3;

namespace {

constexpr Engine::Color EmptyIconColor{0.86f, 0.86f, 0.88f, 1};
constexpr Engine::Color DownloadIconColor{0.55f, 0.55f, 0.6f, 1};
constexpr float DownloadIconSize = 64;

// A flip as one tween, step for step what a sequence of two rotations with the turn's callback
// between them does (each half eased, started when reached, its target tested before each step;
// the turn's callback runs once and before the second half starts), without a sequence's
// allocations and its tests of settled steps on every frame. Lists flip many views at once.
// The turn's callback is held as it is, not as a std::function.
template <class AtTurn>
class FlipTween final : public Engine::Tween {
public:
    FlipTween(Engine::RectTransform& rt, Vector3 turned, Vector3 end, AtTurn atTurn)
        : Tween(NameCardViewBase::SwapHalfTime + NameCardViewBase::SwapHalfTime), _rt(&rt), _life(rt.weak_from_this()),
          _turned(turned), _end(end), _atTurn(std::move(atTurn)) {}

protected:
    void ApplyTime(double time, bool /*forward*/) override {
        Step(_first, _turned, time);
        if (!_turnDone && time - NameCardViewBase::SwapHalfTime >= 0) {
            _turnDone = true;
            _atTurn();
        }
        Step(_second, _end, time - NameCardViewBase::SwapHalfTime);
    }
    void Rewind() override {
        _first = {};
        _second = {};
        _turnDone = false;
    }

private:
    struct Half {
        Engine::SlerpPath path;
        bool started = false;
        bool ended = false; // completed, or stopped with its target gone
    };

    void Step(Half& half, Vector3 to, double local) {
        if (half.ended) return;
        if (_life.expired() || _rt->destroyed()) {
            half.ended = true;
            return;
        }
        if (local < 0) return;
        if (!half.started) {
            half.started = true;
            half.path = Engine::SlerpPath(_rt->localRotation(), Engine::Quaternion::Euler(to));
        }
        constexpr double length = NameCardViewBase::SwapHalfTime;
        half.ended = local >= length;
        const float f = half.ended ? 1.0f : static_cast<float>(std::clamp(local / length, 0.0, 1.0));
        _rt->localRotation(half.path.At(Engine::Easing::Evaluate(Engine::Easing::kDefault, f)));
    }

    Engine::RectTransform* _rt; // used while _life says it is there
    std::weak_ptr<const Engine::Object> _life;
    Vector3 _turned, _end;
    AtTurn _atTurn;
    Half _first, _second;
    bool _turnDone = false;
};

} // namespace

void NameCardViewBase::Setup(const std::string& fileName, const std::string& thumbnailBaseFolder,
                             const std::string& fullImageBaseFolder, bool isFront, bool isThumb, OnLoaded onComplete) {
    NewSetup();
    _fileName = fileName;
    _thumbnailBaseFolder = thumbnailBaseFolder;
    _fullImageBaseFolder = fullImageBaseFolder;
    _isShowingFront = isFront;
    _isThumbnail = isThumb;
    // A warm image answers inside the load: the empty icon is shown only for one that does not,
    // rather than shown and hidden again within this call.
    const Request request = CurrentRequest();
    const std::uint64_t imagesSet = _imagesSet;
    if (isThumb)
        LoadThumbnailImage(isFront, std::move(onComplete));
    else
        LoadFullImage(isFront, std::move(onComplete));
    if (IsCurrentSetup(request) && _imagesSet == imagesSet) ShowEmptyIcon(true);
}

void NameCardViewBase::LoadThumbnailImage(bool isFront, OnLoaded) { _isShowingFront = isFront; }

void NameCardViewBase::LoadFullImage(bool isFront, OnLoaded) { _isShowingFront = isFront; }

void NameCardViewBase::ShowEmptyIcon(bool isEmpty) {
    if (Engine::Image* empty = _empty.get()) empty->node().SetActive(isEmpty);
}

void NameCardViewBase::SetCardImageSprite(std::shared_ptr<Engine::Sprite> sprite) {
    ++_imagesSet;
    Engine::Image* card = _cardImage.get();
    if (!card) return;
    const bool has = sprite != nullptr;
    card->sprite(std::move(sprite));
    card->enabled(has);
    ShowEmptyIcon(!has);
}

void NameCardViewBase::Swap(bool isFront, float delay, std::optional<Vector3> overrideRotate, Callback onComplete) {
    // The running animation first: a flip still turning counts as done, so that the side asked
    // for is measured against the side it leaves shown.
    CompleteAnimation();
    if (_isShowingFront == isFront) {
        if (onComplete) onComplete();
        return;
    }
    const Request request = CurrentRequest();
    Engine::RectTransform& rt = rectTransform();
    const Vector3 start = rt.localEulerAngles();
    const Vector3 step = overrideRotate.value_or(Vector3{0, SwapStepDegrees, 0});
    Engine::Handle<NameCardViewBase> self(this);
    auto atTurn = [self, request, isFront, flipped = start - step, onComplete = std::move(onComplete)] {
        NameCardViewBase* view = self.get();
        if (!view) return;
        // A set-up since the flip began shows its own card; the flip then loads nothing.
        if (view->IsCurrentSetup(request)) {
            // Lists flip without a callback: then there is nothing to wrap.
            OnLoaded loaded;
            if (onComplete) loaded = [onComplete](bool) { onComplete(); };
            if (view->_isThumbnail)
                view->LoadThumbnailImage(isFront, std::move(loaded));
            else
                view->LoadFullImage(isFront, std::move(loaded));
        }
        view->rectTransform().localEulerAngles(flipped);
    };
    auto flip = Engine::TweenManager::Instance().Add(
        std::make_shared<FlipTween<decltype(atTurn)>>(rt, start + step, start, std::move(atTurn)));
    flip->SetDelay(delay);
    StartAnimation(std::move(flip), {});
}

void NameCardViewBase::Swap(float delay, std::optional<Vector3> overrideRotate, Callback onComplete) {
    CompleteAnimation();
    Swap(!_isShowingFront, delay, overrideRotate, std::move(onComplete));
}

void NameCardViewBase::SlideIn(bool isLeftSlide, Callback onSetupAction, Callback onComplete) {
    CompleteAnimation();
    Engine::CanvasGroup& group = fadeGroup();
    Engine::RectTransform& rt = rectTransform();
    const Vector3 origin = rt.localPosition();
    const float d = isLeftSlide ? -SlideDistance : SlideDistance;
    auto sequence = Engine::Tweens::MakeSequence();
    sequence->Append(SceneTweens::LocalMove(rt, {origin.x - d, origin.y, origin.z}, SlideTime));
    sequence->Join(SceneTweens::Fade(group, 0, SlideTime));
    Engine::Handle<Engine::RectTransform> target(&rt);
    sequence->AppendCallback([target, enter = Vector3{origin.x + d, origin.y, origin.z}, onSetupAction] {
        Engine::RectTransform* moved = target.get();
        if (!moved) return;
        moved->localPosition(enter);
        if (onSetupAction) onSetupAction();
    });
    sequence->Append(SceneTweens::LocalMove(rt, origin, SlideTime));
    sequence->Join(SceneTweens::Fade(group, 1, SlideTime));
    StartAnimation(std::move(sequence), std::move(onComplete));
}

void NameCardViewBase::FadeShow(Callback onSetupAction, Callback onComplete, float fadeOutTime, float fadeInTime,
                                float fadeInDelay) {
    CompleteAnimation();
    Engine::CanvasGroup& group = fadeGroup();
    auto sequence = Engine::Tweens::MakeSequence();
    sequence->Append(SceneTweens::Fade(group, 0, fadeOutTime));
    sequence->AppendCallback([onSetupAction] {
        if (onSetupAction) onSetupAction();
    });
    sequence->AppendInterval(fadeInDelay);
    sequence->Append(SceneTweens::Fade(group, 1, fadeInTime));
    StartAnimation(std::move(sequence), std::move(onComplete));
}

Engine::RectTransform* NameCardViewBase::nameCardRect() const {
    Engine::Image* card = _cardImage.get();
    return card ? &card->rectTransform() : nullptr;
}

bool NameCardViewBase::hasSprite() const {
    Engine::Image* card = _cardImage.get();
    return card && card->sprite() != nullptr;
}

bool NameCardViewBase::isAnimating() const { return _animationSequence && _animationSequence->IsActive(); }

void NameCardViewBase::VisitReferences(Engine::ReferenceVisitor& v) {
    BaseScript::VisitReferences(v);
    v(_empty);
    v(_cardImage);
}

void NameCardViewBase::BuildParts(const Engine::UiBuilder& view, NameCardViewBase& component) {
    Engine::UiBuilder card = view.Child("CardImage").Stretch();
    auto& image = card.Add<Engine::Image>();
    image.enabled(false);
    image.preserveAspect(true);
    component._cardImage = &image;
    Engine::UiBuilder empty = view.Child("Empty").Stretch();
    auto& icon = empty.Add<Engine::Image>();
    icon.color(EmptyIconColor);
    component._empty = &icon;
    view.node().GetOrAddComponent<Engine::CanvasGroup>();
}

Engine::Node& NameCardViewBase::BuildDownloadIcon(const Engine::UiBuilder& view) {
    Engine::UiBuilder icon = view.Child("DownloadIcon").Size(DownloadIconSize, DownloadIconSize);
    icon.Add<Engine::Image>().color(DownloadIconColor);
    icon.Active(false);
    return icon.node();
}

void NameCardViewBase::ShowIcon(const Engine::Handle<Engine::Node>& icon, bool show) {
    if (Engine::Node* node = icon.get()) node->SetActive(show);
}

bool NameCardViewBase::DownloadAnswered(const Engine::Handle<Engine::Node>& downloadIcon, bool succeeded,
                                        const OnLoaded& onComplete) {
    ShowIcon(downloadIcon, false);
    if (succeeded) return true;
    // Nothing of what the view showed before stays on show.
    SetCardImageSprite(nullptr);
    if (onComplete) onComplete(false);
    return false;
}

void NameCardViewBase::OnDestroyed() {
    BaseScript::OnDestroyed();
    if (_animationSequence) _animationSequence->Kill();
    _animationSequence.reset();
}

void NameCardViewBase::CompleteAnimation() {
    // A callback of the ending animation may start another one: that one is ended too.
    while (_animationSequence) {
        Engine::TweenPtr running = std::move(_animationSequence);
        _animationSequence.reset();
        if (running->IsActive()) running->Complete();
    }
}

void NameCardViewBase::StartAnimation(Engine::TweenPtr sequence, Callback onComplete) {
    sequence->SetTarget(SceneTweens::TargetOf(*this));
    Engine::Handle<NameCardViewBase> self(this);
    const Engine::Tween* raw = sequence.get();
    sequence->OnComplete([self, raw, onComplete] {
        if (NameCardViewBase* view = self.get(); view && view->_animationSequence.get() == raw)
            view->_animationSequence.reset();
        if (onComplete) onComplete();
    });
    _animationSequence = std::move(sequence);
}

Engine::CanvasGroup& NameCardViewBase::fadeGroup() { return node().GetOrAddComponent<Engine::CanvasGroup>(); }

} // namespace Quor
