#pragma once
// OnlineExchangeTutorial: the walk through the first online exchange, for a user who has finished
// the first-run tutorial: searching and filtering, applying, receiving, accepting and checking
// requests. A step machine with its own tips, its stored last completed step
// ("ol_exchange_tutorial_progress") and the server flag online_tutorial_finished. The tutorial
// manager builds it on first use and forwards to it; the online-exchange screens complete its
// steps. It changes the page by itself only while the title page is current (a resumed tutorial
// at start-up); otherwise the screens that complete a step navigate on their own.

#include "app/ScreenLinks.h"
#include "engine/scene/Event.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quor {

class OnlineExchangeTutorial {
public:
    enum class Progress : std::int32_t {
        Start = 0,
        ListFilter = 10,
        ApplyTargetSelect = 20,
        ExchangeApply = 30,
        ReceivedExchange = 50,
        ChangeReceivedListScene = 60,
        ApplyStatusConfirm = 70,
        BeforeEnd = 80,
        End = 100,
    };
    using TitleAndImage = std::pair<std::string, std::string>;
    using Tips = std::vector<TitleAndImage>;
    using TipTable = std::map<Progress, std::map<std::string, Tips>>;

    // The tips of each step, by screen name.
    static const TipTable& TutorialImages();

    // A user record that says online_tutorial_finished stores End first. Unless at End, it
    // follows page changes and plays the step after the stored one.
    OnlineExchangeTutorial();
    OnlineExchangeTutorial(const OnlineExchangeTutorial&) = delete;
    OnlineExchangeTutorial& operator=(const OnlineExchangeTutorial&) = delete;

    bool IsTutorial() const { return _playingProgress != Progress::End; }
    bool IsPlaying(Progress progress) const { return _playingProgress == progress; }
    Progress playingProgress() const { return _playingProgress; }
    // The running step's tips for that screen; none when it has none.
    Tips GetTutorialImages(const std::string& sceneName) const;

    void Save();
    // Stores the running step as completed and, unless it is End, plays the next one.
    void CompleteStep();
    void PlayNextProgress();
    void OnStartChangeScene();

    static Progress StoredProgress();

private:
    Progress GetNextProgress() const;
    void PlayProgress();
    // Jumps to the screen (history kept) only from the title page, and not when it is shown.
    static void ChangeToSceneIfNeed(ScreenLinks::Screen screen, SceneBase::SceneParamPtr param = nullptr);
    static void ChangeToHomeIfNeed();
    static void SendFinished();

    Progress _playingProgress = Progress::Start;
    std::vector<Progress> _progressList;
    Engine::Subscription _sceneChange;
};

} // namespace Quor
