#include "bot_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "adsdk/network.h"
#include "app/dump/state_dump.h"
#include "bot_view.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "rules/game_states.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

namespace launcher {

namespace {

constexpr const char* kGameScene = "GAME2VEXMORGame";
constexpr const char* kHomeScene = "GAME2VEXMORHome";
constexpr const char* kTutorialScene = "GAME2TUTORIAL";
constexpr std::int64_t kHomeMenu = 1;
// Nothing on screen changed for this long (game time): the scene is stuck.
constexpr double kStuckAfter = 60.0;
// A game longer than this is ended from the pause dialog (videos can fund boosters for ever).
constexpr long kMaxMoves = 600;
// Continue offers a game may take before the bot lets the board go.
constexpr int kMaxContinues = 6;
// Chances, each time the board waits for a touch, of the bot's side trips.
constexpr double kRowBoosterChance = 0.02;
constexpr double kPauseChance = 0.01;
constexpr double kBackgroundChance = 0.005;
// Every this many games the game-over dialog's way home is taken instead of a new game.
constexpr int kHomeEvery = 5;
constexpr int kMaxThinkFrames = 4;

int faceValue(int v) {
    return v > 0 && v < 31 ? 1 << v : 0;
}

int highestTile() {
    int v = 0;
    for (const auto& row : kiv_arrPlom_current) {
        for (const std::int32_t t : row) {
            v = std::max(v, static_cast<int>(t));
        }
    }
    return faceValue(v);
}

std::uint32_t botSeed(const Options& o) {
    // Apart from the game's rand() and the ad network, which share --seed.
    return (o.seed ? *o.seed : 1u) ^ 0x9e3779b9u;
}

// The first key under which two dumps differ, as a dotted path.
std::string firstDifference(const nlohmann::json& a, const nlohmann::json& b,
                            const std::string& at) {
    if (a.type() != b.type() || (!a.is_object() && !a.is_array())) {
        return a == b ? "" : at + " " + a.dump() + " -> " + b.dump();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return at + " (length)";
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::string d = firstDifference(a[i], b[i], at + "." + std::to_string(i));
            if (!d.empty()) {
                return d;
            }
        }
        return "";
    }
    for (const auto& [key, value] : a.items()) {
        if (!b.contains(key)) {
            return at + "." + key + " (gone)";
        }
        const std::string d = firstDifference(value, b[key], at.empty() ? key : at + "." + key);
        if (!d.empty()) {
            return d;
        }
    }
    return "";
}

}  // namespace

BotPlayer::BotPlayer(Session& session, const Options& options)
    : session_(session),
      options_(options),
      bot_(options.bot.kind, botSeed(options)),
      rng_(botSeed(options) + 1) {}

double BotPlayer::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

bool BotPlayer::chance(double p) {
    return p > 0.0 && uniform(0.0, 1.0) < p;
}

bool BotPlayer::frame() {
    const double before = threadCpuSeconds();
    const bool open = session_.frame();
    const double cpu = threadCpuSeconds() - before;
    report_.frame(cpu, bot_view::sceneName(), bot_view::sceneState());
    ++game_.frames;
    if (!open) {
        report_.finding("the game ended itself (last action: " + lastAction_ + ")");
        stop_ = true;
        return false;
    }
    const std::uint64_t print = bot_view::fingerprint();
    const double now = session_.now();
    if (print != lastPrint_) {
        lastPrint_ = print;
        changedAt_ = now;
    } else if (now - changedAt_ >= kStuckAfter) {
        stuck();
        return false;
    }
    return true;
}

void BotPlayer::stuck() {
    char text[256];
    std::snprintf(text, sizeof text,
                  "stuck scene: %s state %lld unchanged for %.0f s of game time (game %d, "
                  "frame %ld, last action: %s)",
                  bot_view::sceneName().c_str(), static_cast<long long>(bot_view::sceneState()),
                  kStuckAfter, report_.gamesPlayed() + 1, report_.frames(), lastAction_.c_str());
    report_.finding(text);
    stop_ = true;
}

bool BotPlayer::frames(long n) {
    for (long i = 0; i < n; ++i) {
        if (!frame()) {
            return false;
        }
    }
    return true;
}

bool BotPlayer::think() {
    return frames(std::uniform_int_distribution<long>(0, kMaxThinkFrames)(rng_));
}

bool BotPlayer::touchAt(engine::Vec2 p) {
    session_.queue({Input::Kind::Touch, engine::Director::TOUCH_BEGAN, 0, p, 0});
    if (!frame()) {
        return false;
    }
    session_.queue({Input::Kind::Touch, engine::Director::TOUCH_ENDED, 0, p, 0});
    return frame();
}

bool BotPlayer::tap(const std::string& name) {
    const std::optional<engine::Vec2> p = bot_view::pressPoint(name);
    lastAction_ = "tap " + name;
    if (!p) {
        // Not there (yet): let a frame pass; the stuck watch catches one that never shows.
        lastAction_ += " (not showing)";
        return frame();
    }
    return touchAt(*p);
}

bool BotPlayer::tapSlot(int slot) {
    const std::optional<engine::Vec2> p = bot_view::slotCentre(slot);
    lastAction_ = "touch slot " + std::to_string(slot / PLOMDefine::COLS) + "," +
                  std::to_string(slot % PLOMDefine::COLS);
    return p ? touchAt(*p) : frame();
}

bool BotPlayer::drag(const std::vector<engine::Vec2>& points) {
    session_.queue({Input::Kind::Touch, engine::Director::TOUCH_BEGAN, 0, points.front(), 0});
    if (!frames(2)) {
        return false;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        session_.queue({Input::Kind::Touch, engine::Director::TOUCH_MOVED, 0, points[i], 0});
        if (!frames(2)) {
            return false;
        }
    }
    session_.queue({Input::Kind::Touch, engine::Director::TOUCH_ENDED, 0, points.back(), 0});
    return frame();
}

int BotPlayer::play() {
    // The scripted lessons of the tutorial are no part of a soak: the first play goes to the
    // game (set before the splash reads the setting on its first frame).
    engine::Settings::setBool("kiv_showTuto", false);
    const adsdk::NetworkOptions ads = adsdk::Network::instance().options();
    char header[320];
    std::snprintf(header, sizeof header,
                  "quarnel bot %s, seed %u, %ld games; ads: fill-rate %.2f, show-failure-rate "
                  "%.2f, auto-close-after %g; early closes %.2f",
                  std::string(bots::botKindName(options_.bot.kind)).c_str(),
                  options_.seed ? *options_.seed : 0u, options_.bot.games, ads.fillRate,
                  ads.showFailureRate, ads.autoCloseAfter, options_.bot.earlyClose);
    std::printf("%s\n", header);
    std::fflush(stdout);
    lastPrint_ = bot_view::fingerprint();
    changedAt_ = session_.now();
    while (!stop_ && report_.gamesPlayed() < options_.bot.games) {
        if (!step()) {
            break;
        }
    }
    std::printf("%s", report_.text("--- report").c_str());
    std::fflush(stdout);
    return report_.failed() ? 1 : 0;
}

bool BotPlayer::step() {
    if (const std::optional<bot_view::FullScreenAd> ad = bot_view::fullScreenAd()) {
        return onAd(ad->video, ad->shownFor, ad->videoDuration);
    }
    adOnScreen_ = false;
    // The consent form of --consent answer=ask is accepted (it covers every scene).
    if (bot_view::shows("consentAccept")) {
        return think() && tap("consentAccept");
    }
    const std::string scene = bot_view::sceneName();
    if (scene == kGameScene) {
        return onGame();
    }
    leavingForHome_ = leavingForHome_ && scene == kGameScene;
    if (scene == kHomeScene) {
        return onHome();
    }
    // A tutorial reached anyway (from the options) is left the shortest way.
    if (scene == kTutorialScene && bot_view::shows("skipButton")) {
        ++report_.tutorialsSkipped;
        return tap("skipButton");
    }
    return frame();
}

bool BotPlayer::onAd(bool video, double shownFor, double duration) {
    const double autoClose = adsdk::Network::instance().options().autoCloseAfter;
    if (!adOnScreen_) {
        adOnScreen_ = true;
        adEarly_ = video && chance(options_.bot.earlyClose);
        if (autoClose >= 0.0) {
            adCloseAt_ = autoClose;
        } else if (video) {
            adCloseAt_ = adEarly_ ? uniform(0.2, std::max(0.3, duration * 0.9)) : duration + 0.1;
        } else {
            adCloseAt_ = uniform(0.3, 2.0);
        }
        if (!video) {
            ++report_.interstitials;
        }
    }
    if (shownFor < adCloseAt_ || autoClose >= 0.0) {
        // Watching: the bot's own wait is no stuck scene.
        if (shownFor < adCloseAt_ + 1.0) {
            changedAt_ = session_.now();
        }
        lastAction_ = video ? "watch the video" : "watch the interstitial";
        return frame();
    }
    if (!bot_view::shows("testAdClose")) {
        return frame();
    }
    if (video) {
        ++(adEarly_ || shownFor < duration ? report_.videosClosedEarly : report_.videosWatched);
    }
    if (!tap("testAdClose")) {
        return false;
    }
    // The close takes a frame or two to be reported; the showing counts once.
    while (bot_view::fullScreenAd()) {
        if (!frame()) {
            return false;
        }
    }
    // The game hears of the reward one network latency later; until then it ignores touches.
    const adsdk::NetworkOptions ads = adsdk::Network::instance().options();
    return frames(static_cast<long>(std::ceil((ads.latency + ads.latencyJitter + 0.5) * 60.0)));
}

bool BotPlayer::onHome() {
    const std::int64_t state = bot_view::sceneState();
    if (state == kHomeMenu && bot_view::shows("playButton")) {
        // A look at the home screen first, as a player takes.
        const long look = std::uniform_int_distribution<long>(30, 180)(rng_);
        if (!frames(look) || !tap("playButton")) {
            return false;
        }
        // Play waits a few ticks (and maybe an interstitial) before the game: a second tap
        // would start the wait again.
        while (bot_view::sceneName() == kHomeScene && !bot_view::fullScreenAd()) {
            if (!frame()) {
                return false;
            }
        }
        return true;
    }
    // A dialog of the home screen the bot did not open (the wheel's notice): close it.
    for (const char* close : {"wheelCloseButton", "optionCloseButton"}) {
        if (bot_view::shows(close)) {
            return tap(close);
        }
    }
    return frame();
}

bool BotPlayer::onGame() {
    // The scene builds its screen and its touch listener when its entry has finished, a frame
    // after it starts; the state (a global) reads 1 before that.
    if (!bot_view::shows("pauseButton") || leavingForHome_) {
        return frame();
    }
    const std::int64_t state = bot_view::sceneState();
    switch (state) {
        case kStatePlay:
            return onPlay();
        case kStateContinueOpen:
            return onContinueOffer();
        case kStateGameOverOpen:
            return onGameOver();
        case kStateRemoveChoose:
        case kStateSwapChoose:
            return onBoosterMode(state);
        case kStatePauseOpen:
            if (pauseForNewGame_) {
                pauseForNewGame_ = false;
                game_.score = std::max(kiv_score, kiv_scoreNew);
                game_.highestTile = highestTile();
                game_.end = "new game after the moves cap";
                return think() && tap("pauseNewGameButton") && (onGameOver(), true);
            }
            return think() && tap("pauseResumeButton");
        default:
            return frame();
    }
}

bool BotPlayer::onPlay() {
    plan_ = {};
    if (game_.moves >= kMaxMoves) {
        pauseForNewGame_ = true;
        ++report_.pauses;
        return think() && tap("pauseButton");
    }
    if (chance(kPauseChance)) {
        ++report_.pauses;
        return think() && tap("pauseButton");
    }
    if (chance(kBackgroundChance)) {
        ++report_.backgroundTrips;
        lastAction_ = "background";
        session_.background();
        if (!frames(std::uniform_int_distribution<long>(1, 90)(rng_))) {
            return false;
        }
        lastAction_ = "foreground";
        session_.foreground();
        return frame();
    }
    if (chance(kRowBoosterChance)) {
        return useBooster(false);
    }
    const bots::Chain chain = bot_.choose(bots::BotBoard::fromGlobals());
    if (chain.empty()) {
        // The lost test comes with the settle; wait for it.
        return frame();
    }
    std::vector<engine::Vec2> points;
    std::string slots;
    for (int k = 0; k < chain.length; ++k) {
        const std::optional<engine::Vec2> p = bot_view::slotCentre(chain.slot[k]);
        if (!p) {
            return frame();
        }
        points.push_back(*p);
        slots += " " + std::to_string(chain.row(k)) + "," + std::to_string(chain.col(k));
    }
    if (!think()) {
        return false;
    }
    lastAction_ = "drag" + slots;
    if (!drag(points)) {
        return false;
    }
    if (bot_view::sceneState() == kStateMerge) {
        ++game_.moves;
    } else {
        report_.refused("game " + std::to_string(report_.gamesPlayed() + 1) + ": chain" + slots +
                        ", state " + std::to_string(bot_view::sceneState()) + " after it");
    }
    return true;
}

bool BotPlayer::useBooster(bool fromContinue) {
    const char* removeBadge = fromContinue ? "continueRemoveVideoBadge" : "removeVideoBadge";
    const char* swapBadge = fromContinue ? "continueSwapVideoBadge" : "swapVideoBadge";
    // A video stands in for coins that fall short, when one is offered.
    const auto cost = [](std::int64_t price, const char* badge) -> std::int64_t {
        if (kiv_coin >= price) {
            return price;
        }
        return bot_view::shows(badge) ? 0 : -1;
    };
    const std::int64_t removeCost = cost(kiv_coinValue1Remove, removeBadge);
    const std::int64_t swapCost = cost(kiv_coinValue3Swap, swapBadge);
    const bots::BoosterChoice choice =
        bots::chooseBooster(bots::BotBoard::fromGlobals(), removeCost, swapCost);
    if (choice.kind == bots::BoosterChoice::Kind::None) {
        return fromContinue ? (think() && tap("continueCloseButton")) : frame();
    }
    const bool swap = choice.kind == bots::BoosterChoice::Kind::Swap;
    plan_ = {};
    plan_.active = true;
    plan_.swap = swap;
    plan_.first = choice.first;
    plan_.second = choice.second;
    plan_.byVideo = (swap ? swapCost : removeCost) == 0;
    plan_.fromContinue = fromContinue;
    const std::string button = std::string(fromContinue ? "continue" : "") +
                               (fromContinue ? (swap ? "SwapButton" : "RemoveButton")
                                             : (swap ? "swapButton" : "removeButton"));
    if (fromContinue) {
        ++continuesThisGame_;
    }
    if (!think() || !tap(button)) {
        return false;
    }
    if (!plan_.byVideo) {
        return true;
    }
    // The video comes after the network's latency; the scene holds still until its answer.
    const adsdk::NetworkOptions ads = adsdk::Network::instance().options();
    const double until = session_.now() + ads.latency + ads.latencyJitter + 1.0;
    while (!bot_view::fullScreenAd() && session_.now() < until) {
        if (!frame()) {
            return false;
        }
    }
    if (!bot_view::fullScreenAd()) {
        // The show failed (or the video went away between the badge and the tap).
        ++report_.videoOffersUnanswered;
    }
    return true;
}

bool BotPlayer::onContinueOffer() {
    plan_ = {};
    if (continuesThisGame_ >= kMaxContinues) {
        return think() && tap("continueCloseButton");
    }
    return useBooster(true);
}

bool BotPlayer::onBoosterMode(std::int64_t state) {
    const bool swap = state == kStateSwapChoose;
    if (!plan_.active || plan_.swap != swap) {
        // A mode the bot did not plan (it cannot happen by its own taps): leave it by its
        // button, which for swap and remove is the row's.
        return think() && tap(swap ? "swapButton" : "removeButton");
    }
    if (!think()) {
        return false;
    }
    if (swap && !plan_.firstDone) {
        plan_.firstDone = true;
        return tapSlot(plan_.first);
    }
    const int slot = swap ? plan_.second : plan_.first;
    plan_.active = false;
    ++(plan_.byVideo ? game_.boostersByVideo : game_.boostersByCoins);
    if (plan_.fromContinue) {
        ++game_.continues;
    }
    return tapSlot(slot);
}

void BotPlayer::checkSavedGame() {
    // The game-over dialog saved the game as it opened: the file must load back to what the
    // screen shows (nothing changes while the dialog waits).
    const std::set<std::string> sections{"globals", "board", "coins"};
    nlohmann::json before = state_dump::take(sections);
    // The file keeps the highest tile of the game only up to 7 (the reader's limit); the
    // game's own value goes back once the check is done.
    const std::int32_t curMax = kiv_curMaxNumber;
    if (curMax > 7) {
        before["globals"]["kiv_curMaxNumber"] = 7;
    }
    // The wheel's play timer runs on while the dialog opens, after the save.
    before["globals"].erase("kiv_progressBar");
    before["globals"].erase("kiv_dt");
    const std::string game = "game " + std::to_string(report_.gamesPlayed() + 1);
    if (!loadKIV()) {
        kiv_curMaxNumber = curMax;
        report_.finding(game + ": the saved game did not load");
        return;
    }
    nlohmann::json after = state_dump::take(sections);
    after["globals"].erase("kiv_progressBar");
    after["globals"].erase("kiv_dt");
    const std::string difference = firstDifference(before, after, "");
    kiv_curMaxNumber = curMax;
    if (!difference.empty()) {
        report_.finding(game + ": the saved game loads back otherwise: " + difference);
    }
}

bool BotPlayer::onGameOver() {
    const bool lost = game_.end.empty();
    if (lost) {
        game_.score = kiv_score;
        game_.highestTile = highestTile();
        game_.end = "lost";
        checkSavedGame();
    }
    report_.game(game_);
    const int n = report_.gamesPlayed();
    std::printf(
        "game %d: %s, %ld moves, score %lld, highest tile %d, boosters %ld for coins "
        "and %ld for videos, %ld frames\n",
        n, game_.end.c_str(), game_.moves, static_cast<long long>(game_.score), game_.highestTile,
        game_.boostersByCoins, game_.boostersByVideo, game_.frames);
    std::fflush(stdout);
    game_ = {};
    continuesThisGame_ = 0;
    if (!lost || n >= options_.bot.games) {
        return true;
    }
    if (n % kHomeEvery != 0) {
        return think() && tap("overNewGameButton");
    }
    // The dialog's close (after an interstitial, maybe) ends in state 1 a frame before home
    // replaces the scene: no board to play on then.
    leavingForHome_ = true;
    return think() && tap("overHomeButton");
}

}  // namespace launcher
