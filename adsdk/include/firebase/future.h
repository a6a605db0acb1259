// Results of the ad SDK stand-in's asynchronous calls. A future is pending until the SDK's
// worker thread completes it; completion call-backs run on that worker thread, never on the
// caller's. Copies share one result. Standard library only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace adsdk::internal {
struct FutureState;
}

namespace firebase {

enum FutureStatus {
    kFutureStatusComplete = 0,
    kFutureStatusPending = 1,
    kFutureStatusInvalid = 2,
};

class FutureBase {
  public:
    using CompletionCallback = std::function<void(const FutureBase& result)>;

    // An invalid future (no call behind it).
    FutureBase() = default;
    explicit FutureBase(std::shared_ptr<adsdk::internal::FutureState> state)
        : state_(std::move(state)) {}

    FutureStatus status() const;
    // 0 on success, otherwise an AdMobError code; -1 for an invalid future.
    int error() const;
    // Empty on success.
    std::string error_message() const;

    // Runs callback once on the SDK's worker thread when the future completes (at once on that
    // thread when it already has). A later call replaces a callback that has not yet run.
    // Nothing runs for an invalid future, nor after the SDK object behind it is destroyed.
    void OnCompletion(CompletionCallback callback) const;

    // Drops this handle's share of the result.
    void Release() { state_.reset(); }

  private:
    std::shared_ptr<adsdk::internal::FutureState> state_;
};

template <class ResultType>
class Future : public FutureBase {
  public:
    using FutureBase::FutureBase;
    Future() = default;
    explicit Future(const FutureBase& base) : FutureBase(base) {}
};

}  // namespace firebase
