/*
 * Decides whether a moment may ask for a store review and runs the store's two-step flow as a
 * coroutine. The static methods update the stored flags and the shared count first, then start the
 * flow without waiting for its outcome.
 */
#include "app/ReviewManager.h"

#include "core/QuorPreferencesTable.h"
#include "engine/device/IStoreReview.h"

namespace Quor {

namespace {
Core::IPrefs<bool>& Flag(ReviewManager::Timing timing) {
    switch (timing) {
    case ReviewManager::Timing::Exchange: return QuorPreferences::reviewTimingExchange();
    case ReviewManager::Timing::OnlineExchange: return QuorPreferences::reviewTimingOnlineExchange();
    case ReviewManager::Timing::SendTwitter: break;
    }
    return QuorPreferences::reviewTimingSendTwitter();
}
} // namespace

void ReviewManager::RequestReview() { StartTask(CoRequestReview()); }

Engine::Routine ReviewManager::CoRequestReview() {
    auto store = Engine::Device::IStoreReview::Current();
    auto request = store->RequestReviewFlow();
    while (!request->done) co_yield nullptr;
    if (!request->error.empty()) co_return;
    // The launch needs the flow object that the finished request delivered.
    auto launch = store->LaunchReviewFlow(request->flow);
    while (!launch->done) co_yield nullptr;
}

bool ReviewManager::RequestReviewOnce(Timing timing) {
    auto& flag = Flag(timing);
    // At the limit the flag stays unset.
    if (flag.GetValue() || QuorPreferences::isReviewPopupOpenLimit()) return false;
    // Saved before the flow starts, so a failed attempt still uses up this moment.
    flag.SetValue(true).Save();
    QuorPreferences::AddReviewPopupOpenCount();
    Instance().RequestReview();
    return true;
}

bool ReviewManager::RequestReviewForSecondCard(std::int32_t ownCardCount) {
    auto& flag = QuorPreferences::reviewTimingSecondCard();
    if (flag.GetValue() || ownCardCount <= 1) return false;
    // Set before the count is tested: a first call with 3 cards saves the flag and returns false,
    // and a later call with 2 asks nothing.
    flag.SetValue(true).Save();
    if (ownCardCount != 2 || QuorPreferences::isReviewPopupOpenLimit()) return false;
    QuorPreferences::AddReviewPopupOpenCount();
    Instance().RequestReview();
    return true;
}

void ReviewManager::RequestReviewAtTutorialEnd() {
    QuorPreferences::AddReviewPopupOpenCount();
    Instance().RequestReview();
}

} // namespace Quor
