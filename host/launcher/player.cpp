/*
 * Runs the commands of a parsed script one after another against a session. play() hands each
 * command to run(), whose false means that the window closed; a failed check goes through
 * failure() instead, which prints and counts it, and run() still returns true so that the script
 * goes on. Taps and drags find their targets in the state dump, then queue touches and run frames
 * between them. Checks evaluate their expression against a dump built at that moment.
 */
#include "player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/dump/state_dump.h"
#include "engine/director.h"

namespace launcher {

namespace {

// The registry value a board scene publishes: 6 rows of 6 slot centres [x, y].
constexpr const char* kSlotCenters = "fields.slotCenters";

}  // namespace

// Both arguments are kept by reference, so the session and the script must outlive the player.
Player::Player(Session& session, const script::Script& script)
    : session_(session), script_(script) {}

void Player::failure(const script::Command& c, const std::string& what) {
    ++failures_;
    std::fprintf(stderr, "%s:%d: %s\n", script_.file.c_str(), c.line, what.c_str());
}

// An absolute path stays as it is; any other is taken from the script's folder, not the working
// directory, so a script writes to the same place wherever it is started from.
std::string Player::resolve(const std::string& file) const {
    if (!file.empty() && file.front() == '/') {
        return file;
    }
    return script_.folder + "/" + file;
}

bool Player::frames(long n) {
    for (long i = 0; i < n; ++i) {
        if (!session_.frame()) {
            return false;
        }
    }
    return true;
}

int Player::play() {
    for (const script::Command& c : script_.commands) {
        // The loop variable must stay a reference: the test for the last command compares its
        // address with that of the vector's last element, and a copy would never match. A game
        // that ends itself before the last command counts as a failure.
        if (!run(c)) {
            // The game ending itself (the back key twice) is where a script may end.
            if (engine::Director::instance().isEndRequested() && &c == &script_.commands.back()) {
                break;
            }
            failure(c, "the window was closed; the script stops here");
            break;
        }
    }
    return failures_;
}

bool Player::tapItem(const script::Command& c) {
    const std::string path = "items." + c.name;
    const std::optional<nlohmann::json> item = script::lookup(state_dump::forPaths({path}), path);
    if (!item || !item->is_object() || !item->contains("x")) {
        failure(c, "tap " + c.name + ": no such item");
        return true;
    }
    if (!item->value("visible", false)) {
        failure(c, "tap " + c.name + ": the item is not visible");
        return true;
    }
    const float x = (*item)["x"].get<float>();
    const float y = (*item)["y"].get<float>();
    // The sign of the size is dropped, since a negative width would swap the edges computed below.
    const float w = std::fabs((*item)["w"].get<float>());
    const float h = std::fabs((*item)["h"].get<float>());
    const engine::Size screen = session_.screenSize();
    // The part of the item that lies on screen.
    const float x0 = std::max(0.0f, x - w * 0.5f);
    // x and y are the item's centre. With x = 10, w = 40 and a screen 100 wide, the visible part
    // runs from 0 to 30, so the tap lands at 15 rather than at the centre. With x = -50 the edges
    // come out as 0 and -30, crossed, which is how an item off the screen shows.
    const float x1 = std::min(screen.width, x + w * 0.5f);
    const float y0 = std::max(0.0f, y - h * 0.5f);
    const float y1 = std::min(screen.height, y + h * 0.5f);
    if (x0 > x1 || y0 > y1) {
        failure(c, "tap " + c.name + ": the item lies off the screen");
        return true;
    }
    return touchAt({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f});
}

// The press and the release each get a frame of their own, so the game sees the finger down for
// one frame before it lifts.
bool Player::touchAt(engine::Vec2 p) {
    session_.queue({Input::Kind::Touch, engine::Director::TOUCH_BEGAN, 0, p, 0});
    if (!session_.frame()) {
        return false;
    }
    session_.queue({Input::Kind::Touch, engine::Director::TOUCH_ENDED, 0, p, 0});
    return session_.frame();
}

bool Player::drag(const script::Command& c) {
    return drag(c, c.slots);
}

bool Player::move(const script::Command& c) {
    // The board is read anew for each command, so consecutive moves follow what the previous one
    // changed. The chosen chain then takes the same path as a scripted drag.
    const bots::Chain chain = bot_.chooseGreedy(bots::BotBoard::fromGlobals());
    if (chain.empty()) {
        failure(c, "move: the board holds no chain of three");
        return true;
    }
    std::vector<std::pair<int, int>> slots;
    for (int k = 0; k < chain.length; ++k) {
        slots.emplace_back(chain.row(k), chain.col(k));
    }
    return drag(c, slots);
}

bool Player::drag(const script::Command& c, const std::vector<std::pair<int, int>>& slots) {
    const std::optional<nlohmann::json> centres =
        script::lookup(state_dump::forPaths({kSlotCenters}), kSlotCenters);
    std::vector<engine::Vec2> points;
    // Every slot is turned into a point before the first touch is queued, so a slot without a
    // centre fails the command without leaving a finger down. The path "2.5" picks row 2, then
    // column 5, of the published table.
    for (const auto& [row, col] : slots) {
        const std::string at = std::to_string(row) + "." + std::to_string(col);
        const std::optional<nlohmann::json> p =
            centres ? script::lookup(*centres, at) : std::nullopt;
        if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() ||
            !(*p)[1].is_number()) {
            failure(c, std::string("drag: the running scene publishes no ") + kSlotCenters +
                           " (6 rows of 6 [x, y]) for slot " + std::to_string(row) + "," +
                           std::to_string(col));
            return true;
        }
        points.push_back({(*p)[0].get<float>(), (*p)[1].get<float>()});
    }
    // Needs at least one slot. The press and each move are followed by two frames and the release
    // by one, so a drag over three slots takes 2 + 4 + 1 = 7 frames.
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
    return frames(1);
}

bool Player::run(const script::Command& c) {
    using K = script::Command::Kind;
    switch (c.kind) {
        case K::WaitFrames:
            return frames(c.frames);
        case K::WaitSeconds: {
            if (session_.offscreen()) {
                // Offscreen the wait is a number of frames worked out from the fixed frame time,
                // without reading the clock. The 1e-6 keeps a quotient such as 29.9999999 from
                // being floored to 29. A positive wait shorter than a frame still runs one; a wait
                // of zero runs none.
                const long n =
                    static_cast<long>(std::floor(c.seconds / Session::kFrameTime + 1e-6));
                return frames(c.seconds > 0.0 ? std::max(1L, n) : 0L);
            }
            const double until = session_.now() + c.seconds;
            while (session_.now() < until) {
                if (!session_.frame()) {
                    return false;
                }
            }
            return true;
        }
        case K::Until: {
            const double limit = session_.now() + c.seconds;
            // Checked every frame: only what the check reads is built.
            const std::vector<std::string> paths = script::pathsOf(c.expr);
            // Evaluated once before any frame, so a condition that already holds costs no time.
            script::Result r = script::evaluate(c.expr, state_dump::forPaths(paths));
            // The 1e-9 stops the loop when summed frame times end a hair below the limit, which
            // would otherwise run one frame too many.
            while (!r.holds && session_.now() < limit - 1e-9) {
                if (!session_.frame()) {
                    return false;
                }
                r = script::evaluate(c.expr, state_dump::forPaths(paths));
            }
            if (!r.holds) {
                char limitText[32];
                std::snprintf(limitText, sizeof limitText, "%g", c.seconds);
                failure(c,
                        "until " + c.expr.source + ": got " + r.got + " after " + limitText + " s");
            }
            return true;
        }
        case K::Frame:
            // The command carries its own frame time, which is how a recording's frames are
            // replayed with the durations they had.
            return session_.frame(c.seconds);
        case K::TapName:
            return tapItem(c);
        case K::TapPoint:
            return touchAt({c.x, c.y});
        case K::Drag:
            return drag(c);
        case K::Move:
            return move(c);
        case K::Touch:
            // Only queues the touch and runs no frame; a later command has to run the frame.
            // Recordings rely on this to put several inputs before one frame line.
            session_.queue({Input::Kind::Touch, c.phase, c.touchId, {c.x, c.y}, 0});
            return true;
        case K::Key:
            // An action that is neither Up nor Down passes both tests and queues a full press,
            // down before up, with no frame between them.
            if (c.keyAction != script::Command::KeyAction::Up) {
                session_.queue({Input::Kind::KeyDown, 0, 0, {}, c.keyCode});
            }
            if (c.keyAction != script::Command::KeyAction::Down) {
                session_.queue({Input::Kind::KeyUp, 0, 0, {}, c.keyCode});
            }
            return true;
        case K::Background:
            session_.background();
            return true;
        case K::Foreground:
            session_.foreground();
            return true;
        case K::Screenshot:
            if (!session_.screenshot(resolve(c.name))) {
                failure(c, "screenshot " + c.name + ": the file could not be written");
            }
            return true;
        case K::Dump: {
            std::ofstream out(resolve(c.name), std::ios::binary | std::ios::trunc);
            out << state_dump::text();
            // Closed before the check, because buffered bytes may fail only when they are flushed.
            // A file that could not be opened leaves the stream failed too, so one test covers
            // both.
            out.close();
            if (!out) {
                failure(c, "dump " + c.name + ": the file could not be written");
            }
            return true;
        }
        case K::Expect: {
            const script::Result r =
                script::evaluate(c.expr, state_dump::forPaths(script::pathsOf(c.expr)));
            if (!r.holds) {
                failure(c, "expect " + c.expr.source + ": got " + r.got);
            }
            return true;
        }
    }
    return true;
}

}  // namespace launcher
