/*
 * Keeps the one installed review backend in a slot that builds a recorder on first use, so Current
 * never returns null. The recorder's answers are done before they are returned, so a caller that
 * polls sees them at its first look.
 */
#include "engine/device/IStoreReview.h"

#include <algorithm>

namespace Engine::Device {

namespace {
std::shared_ptr<IStoreReview>& Installed() {
    static std::shared_ptr<IStoreReview> review = std::make_shared<StoreReviewRecorder>();
    return review;
}
} // namespace

std::shared_ptr<IStoreReview> IStoreReview::Current() { return Installed(); }

void IStoreReview::Install(std::shared_ptr<IStoreReview> review) {
    Installed() = review ? std::move(review) : std::make_shared<StoreReviewRecorder>();
}

// Flow numbers start at 1 and advance only on success; with requestError set the answer keeps flow
// 0 and no number is used up.
std::shared_ptr<const StoreReviewAnswer> StoreReviewRecorder::RequestReviewFlow() {
    _calls.push_back("request");
    auto answer = std::make_shared<StoreReviewAnswer>();
    answer->done = true;
    answer->error = requestError;
    if (requestError.empty()) answer->flow = _nextFlow++;
    return answer;
}

std::shared_ptr<const StoreReviewAnswer> StoreReviewRecorder::LaunchReviewFlow(std::uint64_t flow) {
    _calls.push_back("launch " + std::to_string(flow));
    auto answer = std::make_shared<StoreReviewAnswer>();
    answer->done = true;
    answer->error = launchError;
    return answer;
}

// Failed launches count too, since a launch is recorded whatever launchError holds.
int StoreReviewRecorder::launched() const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(),
                                          [](const std::string& call) { return call.rfind("launch ", 0) == 0; }));
}

} // namespace Engine::Device
