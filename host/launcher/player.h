// Plays a parsed script on a session: runs its frames, injects its input, writes its
// screenshots and dumps, and checks its expects against the state dump. A failed check is
// reported as "FILE:LINE: expect EXPR: got VALUE" and the script goes on.
// Depends on the session and the game library's state dump.
#pragma once

#include <utility>
#include <vector>

#include "bots.h"
#include "script/script.h"
#include "session.h"

namespace launcher {

class Player {
  public:
    Player(Session& session, const script::Script& script);

    // Plays every command; the number of failed checks (a closed window counts as one).
    int play();

  private:
    // Runs one command; false when the window closed.
    bool run(const script::Command& c);
    bool frames(long n);
    bool touchAt(engine::Vec2 p);
    bool tapItem(const script::Command& c);
    bool drag(const script::Command& c);
    bool drag(const script::Command& c, const std::vector<std::pair<int, int>>& slots);
    bool move(const script::Command& c);
    void failure(const script::Command& c, const std::string& what);
    std::string resolve(const std::string& file) const;

    Session& session_;
    const script::Script& script_;
    int failures_ = 0;
    // Picks the chains of `move`; greedy draws nothing, so a seed changes nothing.
    bots::Bot bot_{bots::BotKind::Greedy, 0};
};

}  // namespace launcher
