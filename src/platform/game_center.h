// The host's leaderboard: submitting the best score and showing the board. The game only
// triggers these; the host answers nothing back.
// Depends on: NativeBridge (platform/native_bridge.h) and the singleton template
// (base/singleton.h).
#pragma once

#include <memory>
#include <string>

#include "base/singleton.h"

// JNI name of the host's leaderboard class, in the package of the host's activity.
inline constexpr const char* kPlayServiceClass = "com/zirevudezidi/quarnel/PlayService";

// The calls into the host's leaderboard class.
class GameCenterWrapper_Android {
  public:
    void init();
    void submitScore(int score, const std::string& leaderboardId);
    void showLeaderBoard(const std::string& leaderboardId);
};

class GameCenter : public Singleton<GameCenter> {
  public:
    explicit GameCenter(Token);
    virtual ~GameCenter();

    // Brings the host's leaderboard service up.
    void init();
    // The board used by submitScore(int) and showLeaderBoard(); empty until set.
    void setDefaultLeaderboardId(const std::string& id);
    const std::string& getDefaultLeaderboardId() const { return defaultLeaderboardId; }
    // Submits to the default board.
    void submitScore(int score);
    // Shows the default board.
    void showLeaderBoard();
    virtual void showLeaderBoard(const std::string& id);

  private:
    std::string defaultLeaderboardId;
    std::unique_ptr<GameCenterWrapper_Android> android;
};
