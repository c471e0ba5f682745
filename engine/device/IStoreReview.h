#pragma once
// Engine::Device::IStoreReview: the store's in-app review as the app drives it: a request for a
// review flow, then the launch of the flow the store granted. Each step answers once, some time
// later (the store shows its own dialog), with success or an error text; the app polls the
// answer. The desktop has no store: the stand-in (StoreReviewRecorder, the default) records the
// steps in order, answers each at once and fails the steps a test tells it to. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Device {

struct StoreReviewAnswer {
    bool done = false;
    std::string error;      // empty: the step succeeded
    std::uint64_t flow = 0; // the granted flow of a successful request
};

class IStoreReview {
public:
    virtual ~IStoreReview() = default;

    virtual std::shared_ptr<const StoreReviewAnswer> RequestReviewFlow() = 0;
    // Shows the review dialog of a granted flow; done when the user has left it.
    virtual std::shared_ptr<const StoreReviewAnswer> LaunchReviewFlow(std::uint64_t flow) = 0;

    static std::shared_ptr<IStoreReview> Current();
    // Null goes back to a fresh recorder.
    static void Install(std::shared_ptr<IStoreReview> review);
};

// Records "request" and "launch <flow>" in order.
class StoreReviewRecorder final : public IStoreReview {
public:
    std::shared_ptr<const StoreReviewAnswer> RequestReviewFlow() override;
    std::shared_ptr<const StoreReviewAnswer> LaunchReviewFlow(std::uint64_t flow) override;

    // Errors to answer; empty: the step succeeds.
    std::string requestError;
    std::string launchError;
    const std::vector<std::string>& calls() const { return _calls; }
    int launched() const;

private:
    std::vector<std::string> _calls;
    std::uint64_t _nextFlow = 1;
};

} // namespace Engine::Device
