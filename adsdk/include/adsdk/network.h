// The simulated ad network behind the ad SDK stand-in: its settings (fill rate, latency,
// error codes, faults), its clock, the record of every ad request it received, and the
// player's side of a full-screen ad (closing it). One process-wide network; all calls are
// thread-safe. Standard library only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace adsdk {

enum class AdKind {
    Banner = 0,
    Interstitial = 1,
    RewardedVideo = 2,
};

enum class Operation {
    Initialize = 0,
    LoadAd = 1,
    Show = 2,
};

// Scripted outcomes besides an error code (0 = success, else an AdMobError).
inline constexpr int OUTCOME_INVALID = -1000;  // the call's future is invalid
inline constexpr int OUTCOME_NEVER = -1001;    // the call's future never completes

struct NetworkOptions {
    // Seed of every random draw (fill, latency jitter).
    std::uint32_t seed = 1;
    // Share of loads that get an ad; the others fail with noFillError.
    double fillRate = 1.0;
    // Seconds before an initialisation, load, show or hide completes.
    double latency = 0.3;
    // Extra seconds drawn uniformly from [0, latencyJitter] per call.
    double latencyJitter = 0.0;
    // Latency counted in advance() time instead of wall time: deterministic runs.
    bool manualClock = false;
    int noFillError = 7;
    // Error of every ad object's initialisation (0 = they succeed).
    int initializeError = 0;
    // The AdMob layer's own initialisation fails.
    bool admobInitFails = false;
    // Error of every full-screen show (0 = shows succeed).
    int showError = 0;
    // Share of full-screen shows that fail, drawn per show (with showError's code, or an
    // internal error when that is 0): a network whose shows fail now and then.
    double showFailureRate = 0.0;
    // A shown full-screen ad never reports that it was closed.
    bool neverReportsClosing = false;
    // Seconds a rewarded video must stay on screen to pay its reward.
    double videoDuration = 5.0;
    // When 0 or more, a shown full-screen ad closes itself after that many seconds
    // (unattended runs); otherwise it waits for closeFullScreen().
    double autoCloseAfter = -1.0;
    float rewardAmount = 10.0f;
    std::string rewardType = "coins";
    // Rewards reported for one video watched to its end.
    int rewardsPerVideo = 1;
    // When above 0, a watched video's rewards are reported that many seconds after its close,
    // after it reads hidden (a late reward); otherwise just before it reads hidden.
    double rewardDelay = 0.0;
    // Outcomes of the first full-screen shows of each kind after reset(), in order, ahead of
    // the settings (as scriptOutcome gives them): 0, an AdMobError code, OUTCOME_INVALID or
    // OUTCOME_NEVER.
    std::vector<int> videoShowOutcomes;
    std::vector<int> interstitialShowOutcomes;
    // Device pixels per density-independent pixel (the banner's 320 x 50 grows with it).
    float density = 1.0f;
};

// One ad request as the network received it.
struct RecordedRequest {
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    std::vector<std::pair<std::string, std::string>> extras;
    std::vector<std::string> keywords;
    std::vector<std::string> testDeviceIds;
    int birthdayDay = 0;
    int birthdayMonth = 0;
    int birthdayYear = 0;
    int gender = 0;
    int childDirectedTreatment = 0;
    double time = 0.0;

    // The value of an extra, if the request carried it.
    std::optional<std::string> extra(const std::string& key) const;
};

// What the network shows right now, for drawing the test ads.
struct ScreenState {
    struct Banner {
        std::uint64_t id = 0;
        std::string adUnitId;
        int x = 0;  // device pixels from the top left
        int y = 0;
        int width = 0;  // device pixels
        int height = 0;
    };
    struct FullScreen {
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        double shownFor = 0.0;       // seconds on screen
        double videoDuration = 0.0;  // rewarded videos: seconds to the reward
    };
    std::vector<Banner> banners;  // visible, loaded banners
    std::optional<FullScreen> fullScreen;
};

class Network {
  public:
    static Network& instance();

    // Replaces the settings and reseeds the random draws.
    void configure(const NetworkOptions& options);
    NetworkOptions options() const;
    // Back to a fresh network with these settings: pending calls dropped, records and the
    // clock cleared, the scripted outcomes those of the settings' show lists, AdMob layer and
    // video slot down. Ad objects that are still alive stop receiving calls.
    void reset(const NetworkOptions& options = {});

    // The outcome of the next `op` on an ad of `kind`, ahead of the settings (a queue per
    // kind and operation): 0, an AdMobError code, OUTCOME_INVALID or OUTCOME_NEVER.
    void scriptOutcome(AdKind kind, Operation op, int outcome);

    // Seconds on the network's clock.
    double now() const;
    // Manual clock: moves it on and returns once every call that fell due has completed
    // on the worker thread. Wall clock: waits until the due calls have completed.
    void advance(double seconds);

    // Runs every pending call to completion, moving a manual clock on as far as that takes
    // (calls scripted never to complete are not waited for).
    void drain();

    // Every ad request received so far, oldest first.
    std::vector<RecordedRequest> requests() const;
    void clearRequests();

    // The player closes the full-screen ad on screen (a rewarded video pays only when it
    // has been on screen for videoDuration). False when none is on screen.
    bool closeFullScreen();
    ScreenState screen() const;
    // The same into `into`, reusing its storage: a caller that reads it every frame
    // allocates only when a banner or a full-screen ad first appears.
    void screen(ScreenState& into) const;

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;
    ~Network();

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    Network();
    std::unique_ptr<Impl> impl_;
};

}  // namespace adsdk
