#pragma once
// TutorialManager: the first-run tutorial (make a first card, exchange it, the home tips) and,
// through it, the online-exchange tutorial. It keeps the step being played (the last completed
// one is stored in "tutorial_progress"; the server keeps tutorial_finished), shows the tips of
// the running step on each screen that asks, lifts one target object above the tutorial
// shield, and answers every screen's question whether a tutorial runs. Until the start-up has
// run CoInit every screen sees a running tutorial. Main thread only.

#include "app/OnlineExchangeTutorial.h"
#include "core/NonMonoSingleton.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Node;
}

namespace Quor {

class TutorialManager : public Core::NonMonoSingleton<TutorialManager> {
public:
    enum class Progress : std::int32_t { Start = 0, CreateMode = 10, ExchangeCard = 20, Home = 30, End = 100 };
    using TitleAndImage = std::pair<std::string, std::string>;
    using Tips = std::vector<TitleAndImage>;
    using TipTable = std::map<Progress, std::map<std::string, Tips>>;

    // The name of the lifted object's wrapper, whose canvas sorts above the tutorial shield.
    static constexpr const char* HighlightCanvasName = "TutorialCanvas";

    static const TipTable& TutorialImages();
    // Set by the card editor the first time it shows its tip in this process.
    static inline bool didDisplayCreateCardTutor = false;

    TutorialManager();
    ~TutorialManager();

    static bool IsTutorial();
    static bool IsPlaying(Progress progress);
    static bool IsPlaying(OnlineExchangeTutorial::Progress progress);
    // False while the first-run tutorial runs or once the server says it is finished; with the
    // stored step at Start, only on the online search page. Builds the tutorial on first use.
    static bool IsOnlineExchangeTutorial();
    // The running step's tips for the screen in a popup only its close button ends, then
    // onComplete; onComplete at once when there are none.
    static void OpenTutorialImageIfHas(const std::string& sceneName, std::function<void()> onComplete);
    // Ends every highlight and hides the shield at once; then, for a target, shows the shield
    // and lifts the target above it.
    static void SelectTarget(Engine::Node* target);
    static void EndSelect();

    Progress playingProgress() const { return _playingProgress; }
    // The start-up's tutorial step, once the user record is loaded.
    Engine::Routine CoInit();
    void CompleteStep();
    void PlayNextProgress();
    void CompleteOnlineExchangeStep();
    // Stores the running step as completed, so that a restart resumes at the next one.
    void Save();
    void OnStartChangeScene();
    // The End step reached by resuming at start-up waits for the home page; true once, then it
    // is being played.
    bool TakePendingEnd();

    // The online-exchange tutorial, built on first use.
    OnlineExchangeTutorial& onlineExchange();
    // The objects lifted now.
    std::vector<Engine::Node*> highlightObjects() const;

private:
    struct Highlight {
        Engine::Handle<Engine::Node> object;
        Engine::Handle<Engine::Node> wrapper;
    };

    Progress GetNextProgress() const;
    void PlayProgress();
    void HighlightObject(Engine::Node& object);
    void RemoveObjectFromHighlight(Highlight& highlight);
    void ClearHighlightObjects();
    void SubscribeSceneChange();
    static void SendFinished(std::function<void()> onComplete);

    Progress _playingProgress = Progress::Start;
    std::vector<Highlight> _highlightObjects;
    std::vector<Progress> _progressList;
    std::unique_ptr<OnlineExchangeTutorial> _onlineExchange;
    Engine::Subscription _sceneChange;
    bool _pendingEnd = false;
};

} // namespace Quor
