#include "app/TutorialManager.h"

#include "core/QuorPreferencesTable.h"

namespace Quor {

TutorialManager::TutorialManager() = default;

void TutorialManager::LoadProgress() { _playingProgress = QuorPreferences::tutorialProgress<Progress>().GetValue(); }

void TutorialManager::CompleteStep(Progress step) {
    _playingProgress = step;
    QuorPreferences::tutorialProgress<Progress>().SetValue(step).Save();
}

bool TutorialManager::IsTutorial() { return Instance()._playingProgress != Progress::End; }

bool TutorialManager::IsOnlineExchangeTutorial() { return Instance()._onlineExchangeTutorial; }

} // namespace Quor
