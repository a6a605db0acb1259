// The per-frame step and the logic tick: every frame the score counts up, the pulses breathe
// and the wheel's play timer runs; a tick runs once more than 0.02 s have gathered (the excess
// is dropped, so a stall runs one tick and nothing catches up). Also the board states of the
// tick: refill, fall, settle, lost shake, removal pause, and the new-game show.

#include <cstdlib>

#include "audio/audio.h"
#include "engine/menu.h"
#include "game/game_scene.h"
#include "kalimo/ads/ads_manager.h"
#include "rules/generation.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"
#include "rules/search.h"

namespace {

constexpr float kTickInterval = 0.02f;
// The wheel's play timer stops while this many free spins or more are owned.
constexpr std::int32_t kMaxSpinsForProgress = 2;
constexpr float kRingTurn = 3.0f;
// New tiles start this many slot units above row 0, stacked per column.
constexpr float kSpawnStep = 1.8f;
// Both this step and the spawn height are in units of kiv_wSlot. A tile can fall 24 units within
// kFallTicks, while the fifth new tile of a column starts 9 units above row 0.
constexpr float kFallStep = 1.2f;
constexpr std::int32_t kFallTicks = 20;
constexpr std::int32_t kSavesEvery = 10;
constexpr std::int32_t kShakeSoundTick = 12;
constexpr std::int32_t kShakeTicks = 50;
constexpr std::int32_t kLostSound = 27;
constexpr std::int32_t kNewGameSound = 10;
constexpr std::int32_t kRemovePauseTicks = 9;

// Adds one step and wraps only beyond 366, so the angle stays bounded over a long game: 363
// becomes 366, and the next step gives 369, stored as 9.
void turn(engine::MenuItem* item) {
    if (item == nullptr) {
        return;
    }
    float r = item->getRotation() + kRingTurn;
    if (r > 366.0f) {
        r -= 360.0f;
    }
    item->setRotation(r);
}

}  // namespace

void GAME2VEXMORGame::update(float dt) {
    if (kiv_score < kiv_scoreNew) {
        const std::int64_t d = kiv_scoreNew - kiv_score;
        // Half the gap per frame, then single points below ten, so the shown score never
        // overshoots. A gap of 100 closes by 50, 25, 12 and 6, then by 1 in each of seven frames.
        scoreStep = d < 10 ? 1 : d / 2;
        kiv_score += scoreStep;
        updateScoreLabel();
        // The best score follows the shown score, not kiv_scoreNew, so both labels climb together.
        if (kiv_best < kiv_score) {
            kiv_best = kiv_score;
            updateBestLabel();
        }
    }
    board.doingEffectCircleBg();
    // The timer runs with up to two spins owned and stands still from three on; kiv_dt keeps its
    // fraction meanwhile.
    if (kiv_nSpin <= kMaxSpinsForProgress) {
        kiv_dt += dt;
        if (kiv_dt > 1.0f) {
            // Subtracting instead of clearing keeps the fraction for the next second. A single
            // frame adds at most one unit, however long it was.
            kiv_dt -= 1.0f;
            ++kiv_progressBar;
            updateProgressBar();
        }
    }
    if (logicTickDue(logicTimer, dt, kTickInterval)) {
        tick(dt);
    }
}

void GAME2VEXMORGame::tick(float dt) {
    turn(coinGalaxy);
    turn(board.ringSprite);

    // A pending ad holds the tick for two rounds: the first counts the request and may show the
    // ad, the second clears the flags. Both return early, so effects and board states stand still,
    // while the rings above keep turning.
    if (interstitialPending) {
        if (interstitialWait == 0) {
            interstitialWait = 1;
            ++m_countLostAds;
            AdsManager* ads = AdsManager::getInstance();
            // From a count of 0 the first request only counts and the second may show an ad. If
            // none is ready the count stays, so the next request tries again.
            if (m_countLostAds > 1 && ads != nullptr && ads->isInterstitialReady()) {
                m_countLostAds = 0;
                unscheduleUpdate();
                pauseMusicGame();
                interstitialCallbackSet = true;
                // Registered before the ad is shown, so its closing cannot be missed. The callback
                // is what restarts update and the music, and it holds this scene;
                // interstitialCallbackSet stays true until it has run.
                ads->setInterstitalCloseCallback([this] {
                    interstitialCallbackSet = false;
                    scheduleUpdate();
                    resumeMusicGame();
                });
                ads->showInterstitial();
            }
        } else {
            interstitialPending = false;
            interstitialWait = 0;
        }
        return;
    }

    board.doingEffectColorPlus(dt);
    board.doingEffectCut();
    doingEffectRemove(dt);
    board.doingEffectHexUp(dt);
    // Pops go before flights, so a coin that finishes popping takes its first step towards the
    // counter in the same tick. Effects started by the state handler below first move on the next
    // tick.
    doingEffectCoinGen(dt);
    doingEffectCoinPlus(dt);
    doingLuckyWheelGenAndPlus(dt);
    if (kiv_stateGame == kStateSwapAnimation) {
        doingEffectSwap();
    }
    runStateHandler(stateHandlers, kiv_stateGame, dt);
}

// The sprites stay tied to their slots: each slot in the fall list gets its new picture at once,
// is placed where its tile comes from, and doingFall lowers it into its own centre.
void GAME2VEXMORGame::doingRefill() {
    refill();
    float spawn[PLOMDefine::COLS];
    for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
        spawn[c] = board.slotCenter(0, c).y;
    }
    for (std::int32_t i = 0; i < fallCount; ++i) {
        const std::int32_t r = fallRows[i];
        const std::int32_t c = fallCols[i];
        const engine::Vec2 centre = board.slotCenter(r, c);
        engine::Vec2 start = centre;
        if (fallSourceRows[i] == kFallFromAbove) {
            // Every new tile raises the start for the next one in its column: 1.8, 3.6, then 5.4
            // units above row 0. The order of the fall list therefore decides which tile starts
            // higher.
            spawn[c] += kSpawnStep * kiv_wSlot;
            start.y = spawn[c];
        } else {
            start = board.slotCenter(fallSourceRows[i], c);
        }
        if (engine::MenuItem* tile = board.tileSprites[r][c]) {
            const std::string& picture = board.numberImage(kiv_arrPlom_current[r][c]);
            tile->setNormalImage(picture);
            tile->setSelectedImage(picture);
            tile->setPosition(centre.x, start.y);
        }
        if (engine::MenuItem* coin = board.coinSprites[r][c]) {
            coin->setVisible(kiv_arrPlom_coin[r][c]);
            coin->setPosition(centre.x, start.y);
        }
    }
    kiv_stateGame = kStateFalling;
    tickCounter = 0;
}

// Lowers the listed tiles, with their coins, until each reaches its centre. The phase lasts all
// kFallTicks even if every tile has landed sooner.
void GAME2VEXMORGame::doingFall() {
    ++tickCounter;
    const float step = kFallStep * kiv_wSlot;
    for (std::int32_t i = 0; i < fallCount; ++i) {
        const std::int32_t r = fallRows[i];
        const std::int32_t c = fallCols[i];
        engine::MenuItem* tile = board.tileSprites[r][c];
        engine::MenuItem* coin = board.coinSprites[r][c];
        if (tile == nullptr) {
            continue;
        }
        const engine::Vec2 centre = board.slotCenter(r, c);
        engine::Vec2 at = tile->getPosition();
        if (at.y <= centre.y) {
            continue;
        }
        at.y -= step;
        // Stops the last step at the centre: a tile 1.8 units up goes to 0.6 and then to 0, not to
        // -0.6.
        if (at.y < centre.y) {
            at.y = centre.y;
        }
        tile->setPosition(at);
        if (coin != nullptr) {
            coin->setPosition(at);
        }
    }
    if (tickCounter < kFallTicks) {
        return;
    }
    for (std::int32_t i = 0; i < fallCount; ++i) {
        const std::int32_t r = fallRows[i];
        const std::int32_t c = fallCols[i];
        const engine::Vec2 centre = board.slotCenter(r, c);
        if (engine::MenuItem* tile = board.tileSprites[r][c]) {
            tile->setPosition(centre);
        }
        if (engine::MenuItem* coin = board.coinSprites[r][c]) {
            coin->setPosition(centre);
        }
    }
    kiv_stateGame = kStateSettle;
}

void GAME2VEXMORGame::doingSettle() {
    if (checkLost()) {
        enterLostShake();
        return;
    }
    kiv_stateGame = kStatePlay;
    ++tickCounter;
    // Counting from 0, nine settled moves raise the counter to 9 and the tenth saves. A lost board
    // returns above, so it neither saves nor counts here.
    if (movesSinceSave >= kSavesEvery - 1) {
        movesSinceSave = 0;
        saveKIV();
    } else {
        ++movesSinceSave;
    }
}

void GAME2VEXMORGame::enterLostShake() {
    kiv_stateGame = kStateLostShake;
    // shakeTiles uses tickCounter as its place in the angle table, and shakeCounter measures the
    // length of the shake, so both must start at 0.
    tickCounter = 0;
    shakeCounter = 0;
    board.setAllTileRotation(0.0f);
}

void GAME2VEXMORGame::shakeTiles(std::int32_t highest) {
    const float angle = kShakeAngles[static_cast<std::size_t>(tickCounter) % kShakeAngles.size()];
    for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
        for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
            const std::int32_t v = kiv_arrPlom_current[r][c];
            // Turns only tiles valued 1 to highest; slots holding 0 and higher tiles keep their
            // angle.
            if (v >= 1 && v <= highest && board.tileSprites[r][c] != nullptr) {
                board.tileSprites[r][c]->setRotation(angle);
            }
        }
    }
    // Runs 0 to 7 and starts over, which is why callers need a counter of their own to time the
    // shake.
    tickCounter = tickCounter >= 7 ? 0 : tickCounter + 1;
}

void GAME2VEXMORGame::doingLostShake() {
    shakeTiles(PLOMDefine::MAX_TILE);
    ++shakeCounter;
    if (shakeCounter == kShakeSoundTick) {
        playSoundGame(kLostSound);
    }
    if (shakeCounter >= kShakeTicks) {
        shakeCounter = 0;
        board.setAllTileRotation(0.0f);
        kiv_stateGame = kStateContinueRequested;
    }
}

void GAME2VEXMORGame::doingRemovePause() {
    // Tests the value before the increment: counted from 0, nine calls wait and the tenth refills
    // within the same tick, without waiting for the handler of kStateRefill.
    const std::int32_t before = tickCounter++;
    if (before >= kRemovePauseTicks) {
        kiv_stateGame = kStateRefill;
        doingRefill();
    }
}

void GAME2VEXMORGame::newGame() {
    // Must come before newGameData, which closes the old score: pop-ups still under way belong to
    // the game that ends.
    board.creditScorePopups();
    freeRemove = false;
    freeSwap = false;
    // Score to best, score and prices reset, kiv_curMaxNumber 4, a board with coins.
    newGameData();
    updateBotButtonStatus();
    updateBestLabel();
    updateScoreLabel();
    updateCoinLabel();
    // The new board already has its coins in the data, but their pictures stay hidden until step
    // 20 of the show, when the tiles are in place.
    for (auto& row : board.coinSprites) {
        for (engine::MenuItem* coin : row) {
            if (coin != nullptr) {
                coin->setVisible(false);
            }
        }
    }
    playSoundGame(kNewGameSound);
}

// Plays the show by the caller's step number; steps without a case are pauses. Step 1 must come
// first, as the later steps draw the board it creates.
void GAME2VEXMORGame::doingNewgameShow(std::int32_t step) {
    switch (step) {
        case 1:
            newGame();
            break;
        case 2:
            for (auto& row : board.tileSprites) {
                for (engine::MenuItem* tile : row) {
                    if (tile != nullptr) {
                        tile->setVisible(false);
                    }
                }
            }
            break;
        case 3: {
            const int w = static_cast<int>(kiv_wSlot);
            const float heapY = board.slotCenter(4, 3).y;
            for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
                for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
                    // Scatters the tiles around one heap point: with w at 100 the offset runs from
                    // -200 to 196 in steps of 4. The test on w avoids a remainder by zero.
                    const float dx = static_cast<float>(4 * (w > 0 ? std::rand() % w : 0) - 2 * w);
                    const float dy = static_cast<float>(4 * (w > 0 ? std::rand() % w : 0) - 2 * w);
                    engine::MenuItem* tile = board.tileSprites[r][c];
                    if (tile == nullptr) {
                        continue;
                    }
                    const std::string& picture = board.numberImage(kiv_arrPlom_current[r][c]);
                    tile->setNormalImage(picture);
                    tile->setSelectedImage(picture);
                    tile->setVisible(true);
                    tile->setPosition(kiv_scrWidth * 0.5f + dx, heapY + dy);
                }
            }
            break;
        }
        case 6:
        case 9:
        case 12:
        case 15:
        case 18:
            for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
                for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
                    if (engine::MenuItem* tile = board.tileSprites[r][c]) {
                        const engine::Vec2 at = tile->getPosition();
                        const engine::Vec2 centre = board.slotCenter(r, c);
                        // Five such halvings leave 1/32 of the way: a tile 320 off goes to 160,
                        // 80, 40, 20 and 10, and step 20 puts it exactly on its centre.
                        tile->setPosition((at.x + centre.x) * 0.5f, (at.y + centre.y) * 0.5f);
                    }
                }
            }
            break;
        case 20:
            for (std::int32_t r = 0; r < PLOMDefine::ROWS; ++r) {
                for (std::int32_t c = 0; c < PLOMDefine::COLS; ++c) {
                    const engine::Vec2 centre = board.slotCenter(r, c);
                    if (engine::MenuItem* tile = board.tileSprites[r][c]) {
                        tile->setPosition(centre);
                    }
                    board.setupEffectCut(centre.x, centre.y);
                    if (engine::MenuItem* coin = board.coinSprites[r][c]) {
                        coin->setPosition(centre);
                        coin->setVisible(kiv_arrPlom_coin[r][c]);
                    }
                }
            }
            kiv_stateGame = kStatePlay;
            break;
        default:
            break;
    }
}
