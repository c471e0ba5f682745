#pragma once
// ReviewManager: the store's in-app review. RequestReview asks the store for a review flow and
// launches it; a failure of either step ends the attempt silently. The moments at which screens
// ask are limited: each guarded moment asks once (its stored flag), and only while fewer than
// three requests were counted ("review_popup_open_count").

#include "core/SceneSingleton.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <string_view>

namespace Quor {

class ReviewManager : public Core::SceneSingleton<ReviewManager> {
public:
    static constexpr std::string_view FullName = "Quor.ReviewManager";

    // The guarded moments, each with its stored flag.
    enum class Timing {
        Exchange,       // leaving the recheck page of a face-to-face exchange
        OnlineExchange, // an online exchange was completed
        SendTwitter,    // a tweet was sent
    };

    void RequestReview();

    // The request of a guarded moment: when its flag is not set and the limit is not reached,
    // sets the flag, counts the request and makes it. True when a request was made.
    static bool RequestReviewOnce(Timing timing);
    // After a card was registered outside the tutorial, with the user's own-card count: more
    // than one card sets "review_timing_second_card"; exactly two (and the limit not reached)
    // also counts and makes a request. Nothing once the flag is set. True when a request was made.
    static bool RequestReviewForSecondCard(std::int32_t ownCardCount);
    // The end of the first-run tutorial: counted and made with no flag and no limit.
    static void RequestReviewAtTutorialEnd();

private:
    Engine::Routine CoRequestReview();
};

} // namespace Quor
