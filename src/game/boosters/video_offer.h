// A rewarded video offered for a booster or a continue: while it shows, the scene's per-frame
// step is stopped and the scene takes no input (its menus are disabled and its touch and key
// handlers return), so the state the offer was made in is still the state when the one answer
// of the ads layer arrives; the answer grants the reward only when the video was watched.
// Depends on the ads facade; main thread only.
#pragma once

#include <functional>

class GAME2VEXMORGame;

class VideoOffer {
  public:
    VideoOffer() = default;
    VideoOffer(const VideoOffer&) = delete;
    VideoOffer& operator=(const VideoOffer&) = delete;
    // A scene that goes away while waiting must not be called back.
    ~VideoOffer();

    // Shows a ready video for scene; grant runs when the player earned the reward. Nothing
    // happens when no video is ready or one is already waited for.
    void offer(GAME2VEXMORGame& scene, std::function<void()> grant);
    // True from the show request until the ads layer's answer.
    bool isWaiting() const { return waiting; }

  private:
    void answer(GAME2VEXMORGame& scene, bool earned);
    void holdScene(GAME2VEXMORGame& scene, bool hold);

    bool waiting = false;
    std::function<void()> pendingGrant;
};
