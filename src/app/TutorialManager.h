#pragma once
// TutorialManager: the first-run tutorial state that screens and buttons ask about. The step
// reached is kept in the preference "tutorial_progress"; the tutorial runs until it is End.

#include "core/NonMonoSingleton.h"

#include <cstdint>

namespace Quor {

class TutorialManager : public Core::NonMonoSingleton<TutorialManager> {
public:
    enum class Progress : std::int32_t { Start = 0, CreateMode = 10, ExchangeCard = 20, Home = 30, End = 100 };

    TutorialManager();

    Progress playingProgress() const { return _playingProgress; }
    // Reads the stored step (the start-up's tutorial initialisation).
    void LoadProgress();
    // Records a finished step and stores it.
    void CompleteStep(Progress step);
    void SetOnlineExchangeTutorialRunning(bool running) { _onlineExchangeTutorial = running; }

    static bool IsTutorial();
    static bool IsOnlineExchangeTutorial();

private:
    Progress _playingProgress = Progress::Start;
    bool _onlineExchangeTutorial = false;
};

} // namespace Quor
