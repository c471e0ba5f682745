/*
 * Declares the component that owns the step data, the state of the one play that may run at a
 * time, and a copy of the object's resting values. The Play overloads and PlayIndependentUpdate
 * end in StartPlay with a PlayArgs, so a new play replaces the running one. Group players drive
 * the component through IUIPlayableObject and learn of the end by polling IsProcessing. The buffer
 * fields are filled by SetBufferValue and written back by Reset.
 */
#pragma once
// ObjectAnimation: named, template-configured animations of one object. Each key is a list of
// steps; a step tweens any of eleven kinds of change at once and ends when all its tweens have
// completed. Keys may loop, run on unscaled time, report their end and queue behind other plays
// that share a cycle key.

#include "engine/runtime/Routine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/LayoutGroup.h"
#include "engine/scene/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/IUIPlayableObject.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quor {

class ObjectAnimation : public Engine::Component, public IUIPlayableObject {
public:
    // One step. In each block the do flag switches the tween on, and time, delay and curve shape
    // it; an empty curve leaves the tween's ease unset. The flags default to false, so a new step
    // changes nothing.
    struct ObjectAnimationData {
        Engine::AnimationCurve scaleCurve;
        float scaleTime = 0, scaleDelay = 0;
        bool doScale = false;
        Engine::Vector3 scale{};

        Engine::AnimationCurve fadeCurve;
        float fadeTime = 0, fadeDelay = 0, fadeAlpha = 0;
        bool doFade = false;

        Engine::AnimationCurve imgFillCurve;
        float fillTime = 0, fillDelay = 0, imageFillValue = 0;
        bool doImgFill = false;

        Engine::AnimationCurve rotateCurve;
        float rotateTime = 0, rotateDelay = 0;
        // An amount to turn by, unlike rotateEulerVector, which is the rotation to reach.
        Engine::Vector3 rotateVector{};
        bool doRotate = false;

        Engine::AnimationCurve rotateEulerCurve;
        float rotateEulerTime = 0, rotateEulerDelay = 0;
        Engine::Vector3 rotateEulerVector{};
        bool doRotateEuler = false;

        Engine::AnimationCurve translateCurve;
        float translateTime = 0, translateDelay = 0;
        Engine::Vector3 translateValue{};
        bool doTranslate = false;

        Engine::AnimationCurve localPositionCurve;
        float localPositionTime = 0, localPositionDelay = 0;
        Engine::Vector3 localPositionValue{};
        bool doLocalPosition = false;

        Engine::AnimationCurve recttransformAnchorPositionCurve;
        float recttransformAnchorPositionTime = 0, recttransformAnchorPositionDelay = 0;
        Engine::Vector2 recttransformAnchorPositionValue{};
        bool doRecttransformAnchorPosition = false;

        Engine::AnimationCurve recttransformSizeDeltaCurve;
        float recttransformSizeDeltaTime = 0, recttransformSizeDeltaDelay = 0;
        Engine::Vector2 recttransformSizeDeltaValue{};
        bool doRecttransformSizeDelta = false;

        Engine::AnimationCurve layoutElementCurve;
        float layoutElementTime = 0, layoutElementDelay = 0;
        Engine::Vector2 layoutElementValue{};
        bool dolayoutElement = false;

        Engine::AnimationCurve imgColorCurve;
        float imgColorTime = 0, imgColorDelay = 0;
        Engine::Color imgColor = Engine::Color::white();
        bool doImgColor = false;
    };

    struct ObjectAnimationDataGroup {
        std::string key;
        std::vector<ObjectAnimationData> aniData;
        bool showMe = false;
    };

    // Template settings.
    bool dontWaitForMe = false;
    // Applies to all keys of this object. The group player's Play overload with isLoop overwrites
    // it.
    bool loopOn = false;
    // Empty means no automatic start. Otherwise the key plays on the first frame and after each
    // later enabling.
    std::string autoStartAnimationKey;
    std::vector<ObjectAnimationDataGroup> aniData;

    void Play(const std::string& key) { Play(key, std::string(), std::nullopt); }
    void Play(const std::string& key, std::function<void()> finishedAction);
    // overrideTime replaces the duration of each tween but not its delay; a group's DirectPlay
    // passes 0.
    void Play(const std::string& key, const std::string& cycleKey, std::optional<float> overrideTime) override;
    // Uses no cycle key, so it neither waits for the game clock nor adds to the shared estimates.
    void PlayIndependentUpdate(const std::string& key) override;
    void Stop() override;
    // Not const, since it may end a play whose node has become inactive. Returns false while
    // dontWaitForMe is set, even during a play.
    bool IsProcessing() override;
    std::vector<std::string> AllKeys() const override;
    void Reset() override;
    // Runs at creation; call it again when the current look should become the one Reset returns
    // to.
    void SetBufferValue() override;
    ObjectAnimationGroupPlayer* MyFirstGroupPlayer() override;
    std::optional<Engine::Vector2> GetDefaultAnchorPosition(const std::string& key) const;

    static double EstimateTime(const std::string& key);
    // animationTime is a length counted from now, while EstimateTime returns a point in game time.
    static void SetEstimateEndTime(const std::string& key, double animationTime);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // Passed by value into the coroutine, which may outlive the caller's strings.
    struct PlayArgs {
        std::string key;
        std::string cycleKey;
        std::optional<float> overrideTime;
        bool unscaled = false;
    };
    void StartPlay(PlayArgs args);
    Engine::Routine CoPlay(PlayArgs args, std::size_t index);
    void StartStep(const ObjectAnimationData& step, const PlayArgs& args, std::shared_ptr<std::vector<bool>> flags);
    void Finish();
    void KillTweens();
    void PlayAutoStart();
    bool AnyStep(bool ObjectAnimationData::*flag) const;
    Engine::CanvasGroup& canvasGroup();
    Engine::LayoutElement& layoutElement();
    static double GameTime();
    static std::map<std::string, double>& EstimateEndTimes();

    Engine::RoutineHandle _co;
    // Raised by StartPlay; cleared by Finish, Stop, Reset, disabling, destruction, or IsProcessing
    // on a hidden node.
    bool _playing = false;
    Engine::Vector3 _bufferScale{1, 1, 1};
    float _bufferFade = 1;
    float _bufferFill = 1;
    Engine::Color _bufferColor = Engine::Color::white();
    Engine::Vector3 _bufferRotate{};
    Engine::Vector3 _bufferRotateEuler{};
    Engine::Vector3 _bufferLocalPosition{};
    Engine::Vector2 _bufferRecttransformAnchorPosition{};
    Engine::Vector2 _bufferSizeDelta{};
    Engine::Vector2 _bufferLayoutElement{};
    // Keeps the auto-start to one play per enabling.
    bool _isPlayStartAnimation = false;
    std::function<void()> _onFinishedAction;
    Engine::Handle<Engine::CanvasGroup> _myCanvasGroup;
    Engine::Handle<Engine::LayoutElement> _myLayoutElement;
    Engine::Handle<Engine::Image> _myImg;
    bool _isReady = false;
    Engine::Handle<ObjectAnimationGroupPlayer> _myFirstPlayer;
};

} // namespace Quor
