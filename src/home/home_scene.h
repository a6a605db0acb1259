// GAME2VEXMORHome: the start screen. It shows the logo, the coin balance, the play button
// with its ring and four small buttons (options, leaderboard, lucky wheel, background);
// play leads to the tutorial the first time and to the game otherwise, on alternate launches
// after an interstitial. It also hosts the options dialog (sound, music, privacy, tutorial),
// the consent form when consent is required, the twice-to-quit back key, the play timer
// toward free spins, the lucky wheel and the coin burst that pays its prize.
// Everything on screen moves in home ticks: one whenever more than 0.0382 s of frames have
// accumulated. Depends on SceneBase, the rules' globals and saved game, the picture tables,
// the audio functions, the ads facade, the consent module and the leaderboard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_base.h"
#include "home/lucky_wheel.h"

namespace engine {
class Label;
class MenuItem;
class Scene;
}  // namespace engine

class GAME2VEXMORHome : public SceneBase {
  public:
    // Values of homeState.
    static constexpr std::int32_t kHomeMenu = 1;
    static constexpr std::int32_t kHomeOptions = 2;
    static constexpr std::int32_t kHomeWheel = 4;
    static constexpr std::int32_t kHomeCoinBurst = 5;
    static constexpr std::int32_t kHomeCoinFlight = 6;

    // A home tick runs once more than this many seconds of frames have accumulated.
    static constexpr float kHomeTickInterval = 0.0382f;
    // homeTime stops growing here; the consent form waits until it is above kConsentDelay.
    static constexpr float kHomeTimeCap = 3.0f;
    static constexpr float kConsentDelay = 2.0f;
    // Seconds of play toward one free spin.
    static constexpr std::int32_t kSecondsPerSpin = 300;
    // Home ticks from the play press to the game scene (without an interstitial).
    static constexpr std::int32_t kPlayWaitTicks = 9;
    // Home-tick time the press-back-again notice stays up.
    static constexpr float kBackArmedSeconds = 0.8f;
    // The ring plays frames 0 to 10 and rests until the counter reaches this.
    static constexpr std::int32_t kRingLastTick = 44;
    static constexpr std::int32_t kRingFrames = 11;
    // One burst coin per prize coin.
    static constexpr std::size_t kBurstCoinCount = lucky_wheel::kMaxPrize;
    // Home ticks a coin takes to reach its place, in the burst and in the flight.
    static constexpr std::int32_t kCoinMoveSteps = 10;

    // A scene holding a GAME2VEXMORHome layer (a scene without it when the layer cannot be made).
    static std::unique_ptr<engine::Scene> scene();
    // Every picture the home can show, in either state of its switches and buttons (the
    // background of the current style, the ring's frames, the options, the wheel and its
    // burst), for decoding before the scene is made.
    static std::vector<std::string> pictures();

    GAME2VEXMORHome();
    ~GAME2VEXMORHome() override;

    bool init() override;
    // Builds the screen (layout, menu, options, wheel, burst, notice), starts the music, the
    // back key and the per-frame step.
    void onEntryFinished() override;
    // The per-frame step: consent flag, home time, spin progress, then a home tick when due.
    void update(float dt) override;

    const char* sceneName() const override { return "GAME2VEXMORHome"; }
    std::int64_t sceneState() const override { return homeState; }

    // --- construction (home_layout.cpp and the files of each part) --------------------------
    // Layout values from the screen, the safe area and the banner height.
    void myInit();
    void createBg();
    void createHome();
    void createOption();
    void createLuckyWheel();
    void createCoinGen();
    void createQuit();

    // --- buttons and the options dialog (home_buttons.cpp, home_options.cpp) ----------------
    void onPlay(engine::MenuItem* sender);
    void onOption(engine::MenuItem* sender);
    void onCloseOption(engine::MenuItem* sender);
    void onTop10(engine::MenuItem* sender);
    void onChangeBg(engine::MenuItem* sender);
    void onSound(engine::MenuItem* sender);
    void onMusic(engine::MenuItem* sender);
    void onPrivacy(engine::MenuItem* sender);
    void onTutorial(engine::MenuItem* sender);
    // The blockers' handler: takes the touch and does nothing.
    void onNone(engine::MenuItem* sender);
    // Shows or hides the seven option items; showing gives the switches their current look.
    void showOption(bool show);
    // Shows the consent form when it is loaded, with the per-frame step stopped meanwhile.
    void showConsentForm();

    // --- back key and quit notice (home_back_key.cpp) -------------------------------------
    void onKeyBackClicked();

    // --- lucky wheel (home_wheel.cpp) --------------------------------------------------------
    void onLuckyWheel(engine::MenuItem* sender);
    void onLuckyWheel_spin(engine::MenuItem* sender);
    void onLuckyWheel_close(engine::MenuItem* sender);
    // One home tick of homeState 4; dt is the duration of the frame the tick falls on.
    void doingLuckyWheel(float dt);
    void showLuckyWheel(bool show);
    void setupLuckyWheel();

    // --- coin burst (home_coin_burst.cpp) ----------------------------------------------------
    // Starts the burst of n coins out of the disc's centre.
    void setupCoinGen(std::int32_t n);
    // One home tick of the burst (homeState 5).
    void doingCoinGen();
    // Sends the first n coins to the counter; the wheel closes.
    void setupCoinPlus(std::int32_t n);
    // One home tick of the flight (homeState 6).
    void doingCoinPlus();

  private:
    // One entry of the coin burst besides its picture.
    struct BurstCoin {
        bool active = false;
        bool released = false;
        float x = 0.0f;
        float y = 0.0f;
        float dx = 0.0f;
        float dy = 0.0f;
        std::int32_t step = 0;
    };
    // One move of a coin on its way (true), or nothing once its moves are done (false).
    static bool moveCoin(BurstCoin& c, engine::MenuItem* picture);
    // Sets a coin off from where it stands toward target, shown, in kCoinMoveSteps moves.
    static void sendCoin(BurstCoin& c, engine::MenuItem* picture, engine::Vec2 target);

    void registerInspector();
    // home_tick.cpp
    void homeTick(float dt);
    void menuTick(float dt);
    void tickPlayRing();
    void tickSpinProgress(float dt);
    void tickCoinRollUp();
    void tickBackNotice(float dt);
    void tickLeaveForGame();
    void showInterstitialBeforePlay();
    // The balance label's text and the places of the label and the coin icon, which move
    // with the number of digits shown.
    void showCoinBalance(std::int64_t coins);
    // Plays `sound`, saves and hands over to the tutorial (the play button the first time,
    // the options).
    void openTutorial(std::int32_t sound);
    void armBackNotice();
    void quitGame();
    void setSpinLook(std::int32_t spins);
    void galaxyTick();

    // --- state and layout ------------------------------------------------------------------
    std::int32_t homeState = kHomeMenu;
    float homeTime = 0.0f;
    float homeTickTimer = 0.0f;
    float homeBottom = 0.0f;
    float homeCenterY = 0.0f;
    float logoY = 0.0f;
    float menuRowY = 0.0f;
    float playY = 0.0f;
    float coinRowY = 0.0f;
    float toastY = 0.0f;
    bool playRequested = false;
    std::int32_t playWait = 0;
    bool backArmed = false;
    float backArmedTime = 0.0f;
    std::int32_t playRingFrame = 0;
    // The ring's frame pictures, looked up once (a frame change then copies no path).
    std::array<std::string, kRingFrames> imgPlayRing;
    bool homeCoinRollUp = false;
    std::int64_t homeCoinShown = 0;
    std::int64_t homeCoinStep = 0;

    // --- the home menu -----------------------------------------------------------------------
    engine::MenuItem* homeBackground = nullptr;
    engine::MenuItem* logo = nullptr;
    engine::MenuItem* homeCoinIcon = nullptr;
    engine::Label* homeCoinLabel = nullptr;
    engine::MenuItem* playButton = nullptr;
    engine::MenuItem* optionButton = nullptr;
    engine::MenuItem* top10Button = nullptr;
    engine::MenuItem* wheelButton = nullptr;
    engine::MenuItem* homeChangeBgButton = nullptr;
    engine::MenuItem* playRing = nullptr;
    engine::MenuItem* homeCupIcon = nullptr;
    engine::Label* homeBestLabel = nullptr;
    engine::MenuItem* wheelBadge = nullptr;

    // --- options dialog --------------------------------------------------------------------
    engine::MenuItem* optionBlocker = nullptr;
    engine::MenuItem* optionCloseButton = nullptr;
    engine::MenuItem* optionTitle = nullptr;
    engine::MenuItem* optionSoundButton = nullptr;
    engine::MenuItem* optionMusicButton = nullptr;
    engine::MenuItem* optionPrivacyButton = nullptr;
    engine::MenuItem* optionTutorialButton = nullptr;

    // --- press-back-again notice -------------------------------------------------------------
    engine::MenuItem* backAgainBg = nullptr;
    engine::MenuItem* backAgainText = nullptr;

    // --- lucky wheel -------------------------------------------------------------------------
    engine::MenuItem* wheelBlocker = nullptr;
    engine::MenuItem* wheelTitle = nullptr;
    engine::MenuItem* wheelDisc = nullptr;
    engine::MenuItem* wheelPointer = nullptr;
    engine::MenuItem* spinButton = nullptr;
    engine::MenuItem* wheelCloseButton = nullptr;
    engine::Label* spinLabel = nullptr;
    bool spinning = false;
    float wheelAngle = 0.0f;
    float spinTime = 0.0f;
    bool spinSoundPending = false;
    std::int32_t prize = 0;

    // --- coin burst --------------------------------------------------------------------------
    engine::MenuItem* burstBlocker = nullptr;
    engine::MenuItem* burstGalaxy = nullptr;
    engine::MenuItem* burstGalaxyTop = nullptr;
    std::array<engine::MenuItem*, kBurstCoinCount> burstCoins{};
    std::array<BurstCoin, kBurstCoinCount> burstCoinState{};
    float galaxyAngle = 0.0f;

    // Callbacks this layer left with the services, dropped if it goes before they fire.
    bool interstitialCallbackSet = false;
    bool consentCallbackSet = false;
};
