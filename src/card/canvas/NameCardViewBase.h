#pragma once
// NameCardViewBase: a flat image of one side of a stored card or canvas, a thumbnail in lists or
// the full image in detail pages and previews, with an empty-card icon while nothing is shown,
// side flips, slide-ins and fades. NameCardView shows the ".card" images of a card id,
// NameCardCanvasView the images inside a canvas record; both read through the card cache, bound
// to the view.
//
// A view is set up again for every card it shows: only the latest request completes. Answers
// that belong to an earlier request (an earlier set-up, load or flip) or that come after the
// view was destroyed are dropped, without calling that request's onComplete.
//
// One animation at a time on the view's own transform and fade group: a new flip, slide or fade
// first brings the running one to its end (its callbacks run). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "card/model/NameCardCache.h"
#include "core/BaseScript.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Math.h"
#include "engine/scene/UiBuilder.h"
#include "engine/tween/Sequence.h"

namespace Quor {

class NameCardViewBase : public BaseScript {
public:
    // Whether the record (card image or canvas) was found.
    using OnLoaded = std::function<void(bool)>;
    using Callback = std::function<void()>;

    static constexpr double SwapHalfTime = 0.05;
    static constexpr float SwapStepDegrees = 90;
    static constexpr double SlideTime = 0.15;
    static constexpr float SlideDistance = 30;

    // Template settings; either may be missing.
    Engine::Handle<Engine::Image> _empty;
    Engine::Handle<Engine::Image> _cardImage;

    // Where the view reads from, and the file name it was set up with.
    std::string _thumbnailBaseFolder;
    std::string _fullImageBaseFolder;
    std::string _fileName;

    // Stores the file, both folders and the side, shows the empty icon, then loads the side's
    // thumbnail (isThumb) or full image.
    void Setup(const std::string& fileName, const std::string& thumbnailBaseFolder,
               const std::string& fullImageBaseFolder, bool isFront, bool isThumb, OnLoaded onComplete);

    // The base forms only record the side; every view asked to load images is a subclass.
    virtual void LoadThumbnailImage(bool isFront, OnLoaded onComplete);
    virtual void LoadFullImage(bool isFront, OnLoaded onComplete);

    void ShowEmptyIcon(bool isEmpty);
    // The image shown, none hiding the card image; the empty icon shows exactly when there is none.
    void SetCardImageSprite(std::shared_ptr<Engine::Sprite> sprite);

    // Flips to a side: two halves of SwapHalfTime about (0, 90, 0), or overrideRotate, degrees;
    // the side is loaded at the turn and onComplete comes when it has loaded. To the side shown,
    // onComplete at once.
    void Swap(bool isFront, float delay, std::optional<Engine::Vector3> overrideRotate, Callback onComplete = {});
    // Flips to the other side.
    void Swap(float delay, std::optional<Engine::Vector3> overrideRotate, Callback onComplete = {});
    // Slides the card out by SlideDistance while fading out, runs onSetupAction, and in from the
    // other side while fading in: with isLeftSlide it leaves to the right and comes in from the
    // left.
    void SlideIn(bool isLeftSlide, Callback onSetupAction, Callback onComplete = {});
    // Fades out, runs onSetupAction, and after fadeInDelay fades in.
    void FadeShow(Callback onSetupAction, Callback onComplete, float fadeOutTime, float fadeInTime, float fadeInDelay);

    bool isShowingFront() const { return _isShowingFront; }
    void isShowingFront(bool value) { _isShowingFront = value; }
    bool isThumbnail() const { return _isThumbnail; }
    void isThumbnail(bool value) { _isThumbnail = value; }
    const std::string& nameCardFileName() const { return _fileName; }
    Engine::RectTransform* nameCardRect() const;
    Engine::Image* image() const { return _cardImage.get(); }
    bool hasSprite() const;
    // An animation of the view is running.
    bool isAnimating() const;

    void VisitReferences(Engine::ReferenceVisitor& v) override;

protected:
    // A view of that size on root: the card image filling it, the empty-card icon above it, the
    // centred download icon of a view that has one, and the fade group.
    template <class View>
    static View& BuildView(Engine::Node& root, Engine::Vector2 size) {
        Engine::UiBuilder view(root);
        view.Size(size.x, size.y);
        auto& component = view.Add<View>();
        BuildParts(view, component);
        component._downloadIconObj = &BuildDownloadIcon(view);
        return component;
    }
    static void BuildParts(const Engine::UiBuilder& view, NameCardViewBase& component);
    static Engine::Node& BuildDownloadIcon(const Engine::UiBuilder& view);
    static void ShowIcon(const Engine::Handle<Engine::Node>& icon, bool show);
    // A set-up's download has answered: the download icon goes; a failure leaves the empty icon
    // alone on show and answers false. Whether the set-up goes on.
    bool DownloadAnswered(const Engine::Handle<Engine::Node>& downloadIcon, bool succeeded, const OnLoaded& onComplete);

    // What an answer belongs to. A set-up outdates every earlier request; an image load outdates
    // the earlier loads (a flip's load the set-up's, and the other way round).
    struct Request {
        std::uint64_t setup = 0;
        std::uint64_t load = 0;
    };
    Request NewSetup() { return {++_setups, _loads}; }
    Request NewLoad() { return {_setups, ++_loads}; }
    Request CurrentRequest() const { return {_setups, _loads}; }
    bool IsCurrentSetup(Request request) const { return request.setup == _setups; }
    bool IsCurrent(Request request) const { return request.setup == _setups && request.load == _loads; }
    // Counts the images set, so that a caller can tell whether a request answered at once.
    std::uint64_t imagesSet() const { return _imagesSet; }
    NameCardCache::RefObject refObject() { return NameCardCache::RefObject(static_cast<Engine::Object*>(this)); }

    void OnDestroyed() override;

private:
    void CompleteAnimation();
    void StartAnimation(Engine::TweenPtr animation, Callback onComplete);
    Engine::CanvasGroup& fadeGroup();

    bool _isShowingFront = true;
    bool _isThumbnail = true;
    std::uint64_t _setups = 0;
    std::uint64_t _loads = 0;
    std::uint64_t _imagesSet = 0;
    Engine::TweenPtr _animationSequence;
};

} // namespace Quor
