// The board's four effects, each a fixed pool of pictures: the pulse of a slot joining a chain,
// the score pop-up that credits its points when it fades, the burst of pieces over a merged
// tile, and the merged tile with its turning ring. A start takes the first free entry; with
// every entry running it is silently dropped (and draws nothing from the generator).

#include <cmath>
#include <cstdlib>

#include "engine/menu.h"
#include "game/board/board_view.h"
#include "resources/menu_images.h"

namespace {

// Pulse: grows for 10 frames, shrinks until frame 30, rests, and is gone after frame 31.
constexpr float kPulseGrow = 0.04f;
// Half the growth step over twice the frames, so the pulse ends at its starting size: 1 + 10 x
// 0.04 = 1.4, then 1.4 - 20 x 0.02 = 1.
constexpr float kPulseShrink = 0.02f;
constexpr std::int32_t kPulseGrowFrames = 10;
constexpr std::int32_t kPulseShrinkEnd = 30;
constexpr std::int32_t kPulseLastFrame = 31;

// Pop-up: credits its points once older than this (seconds of tick time).
constexpr float kPopupLifetime = 0.8f;
// Sideways steps in the first leg of the sway; later legs are longer.
constexpr std::int32_t kPopupFirstSway = 4;

constexpr float kDegreesToRadians = 0.017453292f;
// Burst pieces leave within this many degrees of straight up.
constexpr int kCutSpread = 60;

// Degrees per tick, whatever the frame time.
constexpr std::int32_t kHexUpTurn = 3;

// Returns the pool's size when every entry is running, so callers must compare before they index.
template <class Pool>
std::size_t firstFree(const Pool& pool) {
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (!pool[i].inUse) {
            return i;
        }
    }
    return pool.size();
}

}  // namespace

// The entry and the picture share one index. The entry runs its course even when its picture is
// null.
void BoardView::setupEffectCircleBg(float x, float y, std::int32_t value) {
    const std::size_t i = firstFree(pulses);
    if (i == pulses.size()) {
        return;
    }
    pulses[i] = PulseEntry{true, 1.0f, kPulseGrow, kPulseShrink, 0};
    if (engine::MenuItem* picture = pulseSprites[i]) {
        setNewImgKIV(picture, circleImage(value), circleImage(value));
        picture->setPosition(x, y);
        picture->setScale(tileScale);
        picture->setVisible(true);
    }
}

// Counts calls rather than time, so it must run once per frame for the frame constants to hold.
// The slot becomes free on the 32nd call.
void BoardView::doingEffectCircleBg() {
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        PulseEntry& p = pulses[i];
        if (!p.inUse) {
            continue;
        }
        ++p.counter;
        if (p.counter <= kPulseGrowFrames) {
            p.scaleFactor += p.growStep;
        } else if (p.counter <= kPulseShrinkEnd) {
            p.scaleFactor -= p.shrinkStep;
        }
        engine::MenuItem* picture = pulseSprites[i];
        if (picture != nullptr) {
            picture->setScale(tileScale * p.scaleFactor);
        }
        if (p.counter > kPulseLastFrame) {
            p.inUse = false;
            if (picture != nullptr) {
                picture->setVisible(false);
            }
        }
    }
}

// The points wait in the entry and are not in the score yet; doingEffectColorPlus() or
// creditScorePopups() adds them later.
void BoardView::setupEffectColorPlus(float x, float y, std::int64_t points, std::int32_t value) {
    const std::size_t i = firstFree(popups);
    if (i == popups.size()) {
        return;
    }
    // Flipped at each start, so consecutive pop-ups first sway to opposite sides.
    popupSwayBit ^= 1;
    popups[i] = ScorePopupEntry{true, points, 0.0f, popupSwayBit, 0, kPopupFirstSway};
    if (engine::MenuItem* picture = scorePopups[i]) {
        picture->setPosition(x, y);
        setNewImgKIV(picture, popupImage(value), popupImage(value));
        picture->setVisible(true);
    }
}

void BoardView::doingEffectColorPlus(float dt) {
    for (std::size_t i = 0; i < popups.size(); ++i) {
        ScorePopupEntry& p = popups[i];
        if (!p.inUse) {
            continue;
        }
        engine::MenuItem* picture = scorePopups[i];
        // Tested before the age grows, so the credit comes one call after the limit is passed:
        // with dt = 0.25 the age is 1.0 after four calls, and the fifth adds the points.
        if (p.age > kPopupLifetime) {
            p.inUse = false;
            if (picture != nullptr) {
                picture->setVisible(false);
            }
            // The only way merge points reach the score.
            kiv_scoreNew += p.points;
            continue;
        }
        p.age += dt;
        float dx = 0.0f;
        if (p.swayCount < p.swayLimit) {
            ++p.swayCount;
            dx = p.swayDirection == 0 ? 1.0f : -1.0f;
        } else {
            p.swayCount = 0;
            // Legs last 4, 10, 22, 46 ... steps, with one call between them that only rises and
            // turns round. Starting to the right, the offset from the start goes to +4, then -6,
            // then +16, so the swing widens around the starting line.
            p.swayLimit = p.swayLimit * 2 + 2;
            p.swayDirection ^= 1;
        }
        if (picture != nullptr) {
            const engine::Vec2 at = picture->getPosition();
            picture->setPosition(at.x + dx, at.y + 1.0f);
        }
    }
}

// Settles the running pop-ups at once instead of waiting for them to fade. Clearing inUse along
// with the credit keeps doingEffectColorPlus() from adding the same points again.
void BoardView::creditScorePopups() {
    for (std::size_t i = 0; i < popups.size(); ++i) {
        ScorePopupEntry& p = popups[i];
        if (!p.inUse) {
            continue;
        }
        p.inUse = false;
        kiv_scoreNew += p.points;
        if (scorePopups[i] != nullptr) {
            scorePopups[i]->setVisible(false);
        }
    }
}

// Only sets up the flight; the position is worked out from origin, angle and distance in
// doingEffectCut().
void BoardView::setupEffectCut(float x, float y) {
    const std::size_t i = firstFree(cuts);
    if (i == cuts.size()) {
        return;
    }
    CutPieceEntry& p = cuts[i];
    p.inUse = true;
    p.originX = x;
    p.originY = y;
    p.distance = kiv_1part4Slot;
    const int spread = static_cast<int>(kiv_1part4Slot);
    // The speed is a distance per call. With kiv_1part4Slot at 20 and kiv_1part2Slot at 40 it lies
    // between 40 and 59. The test avoids a remainder by zero when the quarter slot truncates to 0.
    p.speed = kiv_1part2Slot + static_cast<float>(spread > 0 ? std::rand() % spread : 0);
    const int side = std::rand() & 1;
    const int angle = std::rand() % kCutSpread;
    // Zero is straight up and angles grow clockwise. A draw of 30 gives 330 (leaning left) or 30
    // (leaning right).
    p.angle = static_cast<float>(side == 0 ? 360 - angle : angle);
    if (engine::MenuItem* picture = cutPieces[i]) {
        picture->setRotation(p.angle);
        picture->setVisible(true);
    }
}

// Moves each piece along a straight line until it passes the top of the screen. The angles stay
// within 60 degrees of vertical, also after a bounce, so with a positive speed a piece keeps
// rising and its entry is freed in the end.
void BoardView::doingEffectCut() {
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        CutPieceEntry& p = cuts[i];
        if (!p.inUse) {
            continue;
        }
        engine::MenuItem* picture = cutPieces[i];
        p.distance += p.speed;
        const float radians = p.angle * kDegreesToRadians;
        // Sine goes with x and cosine with y because the angle is measured from straight up: at 30
        // degrees a distance of 100 is 50 to the right and about 87 up.
        const float x = p.originX + std::sin(radians) * p.distance;
        const float y = p.originY + std::cos(radians) * p.distance;
        if (y < kiv_scrHeight) {
            if (picture != nullptr) {
                picture->setPosition(x, y);
            }
            if (x <= 0.0f || x >= kiv_scrWidth) {
                // Bounce off the side edge: a new straight line from here, mirrored.
                p.originX = x;
                p.originY = y;
                // The distance counts from the origin, so it restarts along with it; otherwise the
                // piece would jump ahead by the path already flown.
                p.distance = 0.0f;
                // Reverses the sideways part and keeps the upward one: 30 becomes 330, whose sine
                // is -0.5 and whose cosine is unchanged.
                p.angle = 360.0f - p.angle;
                if (picture != nullptr) {
                    picture->setRotation(p.angle);
                }
            }
        } else {
            p.inUse = false;
            if (picture != nullptr) {
                picture->setPosition(kOffBoard, kOffBoard);
                picture->setVisible(false);
            }
        }
    }
}

// There is one such effect, not a pool, so a new start takes over from a running one. The tile
// shows pictureValue, while mergedValue is only stored here.
void BoardView::setupEffectHexUp(float x, float y, std::int32_t pictureValue,
                                 std::int32_t mergedValue) {
    hexUpActive = true;
    hexUpValue = mergedValue;
    hexUpAngle = 0;
    hexUpTime = 0.0f;
    if (hexUpTile != nullptr) {
        setNewImgKIV(hexUpTile, numberImage(pictureValue), numberImage(pictureValue));
        hexUpTile->setPosition(x, y);
        hexUpTile->setVisible(true);
    }
    if (hexUpRing != nullptr) {
        hexUpRing->setPosition(x, y);
        hexUpRing->setVisible(true);
    }
}

// Has no end of its own: the ring turns and hexUpTime grows until stopEffectHexUp() is called.
void BoardView::doingEffectHexUp(float dt) {
    if (!hexUpActive) {
        return;
    }
    hexUpTime += dt;
    // One turn in 120 ticks: 3, 6, ... 360, then 3 again.
    hexUpAngle = hexUpAngle + kHexUpTurn > 360 ? hexUpAngle - 357 : hexUpAngle + kHexUpTurn;
    if (hexUpRing != nullptr) {
        hexUpRing->setRotation(static_cast<float>(hexUpAngle));
    }
}

// Can be called when nothing runs. hexUpValue and hexUpTime keep their last values until the next
// setupEffectHexUp().
void BoardView::stopEffectHexUp() {
    hexUpActive = false;
    if (hexUpRing != nullptr) {
        hexUpRing->setVisible(false);
    }
    if (hexUpTile != nullptr) {
        hexUpTile->setVisible(false);
    }
}
