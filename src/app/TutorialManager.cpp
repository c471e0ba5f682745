#include "app/TutorialManager.h"

#include "core/QuorPreferencesTable.h"
#include "ui/CommonButton.h"

namespace Quor {

TutorialManager::TutorialManager() {
    // Buttons ask through this whether a tutorial may lock them.
    CommonButton::SetTutorialQuery([] { return IsTutorial() || IsOnlineExchangeTutorial(); });
}

void TutorialManager::LoadProgress() { _playingProgress = QuorPreferences::tutorialProgress<Progress>().GetValue(); }

void TutorialManager::CompleteStep(Progress step) {
    _playingProgress = step;
    QuorPreferences::tutorialProgress<Progress>().SetValue(step).Save();
}

bool TutorialManager::IsTutorial() { return Instance()._playingProgress != Progress::End; }

bool TutorialManager::IsOnlineExchangeTutorial() { return Instance()._onlineExchangeTutorial; }

} // namespace Quor
