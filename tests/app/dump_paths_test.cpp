// The dump a check is evaluated on (only what its paths read) against the whole dump: every
// path the whole dump has, with `length`, `last`, an index past the end, a leading zero and
// a name that is not there, must read the same in both, in every scene and before any, so
// the narrow reads can never drift from the dump scripts write. Offscreen, without a JVM.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "adsdk/test_ads.h"
#include "app/dump/state_dump.h"
#include "app/game_app.h"
#include "app/scene_base.h"
#include "app_launch.h"
#include "base/inspector.h"
#include "base/scene_flow.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/offscreen.h"
#include "engine/sprite.h"
#include "platform/screen_utils.h"
#include "rules/game_states.h"
#include "rules/plom_define.h"
#include "script/expr.h"

namespace {

using app_launch::sceneName;

// Every path into `v` below `path`, and beside each the reads a check may add that are
// not in the dump: an array's length, last entry and one past its end, an index with a
// leading zero, an object's key that is not there, a text's length. Of the objects an array
// holds (pictures, slots, pool entries), alike in shape, the first is read key by key and
// the others whole, which keeps the count of paths to a few thousand.
void pathsInto(const nlohmann::json& v, const std::string& path, std::vector<std::string>& out,
               bool keyByKey = true) {
    const std::string prefix = path.empty() ? "" : path + ".";
    if (!path.empty()) {
        out.push_back(path);
        out.push_back(prefix + "length");
    }
    if (v.is_object()) {
        out.push_back(prefix + "noSuchName");
        if (keyByKey) {
            for (const auto& [key, child] : v.items()) {
                pathsInto(child, prefix + key, out);
            }
        }
    } else if (v.is_array()) {
        out.push_back(prefix + std::to_string(v.size()));
        if (!v.empty()) {
            out.push_back(prefix + "00");
            pathsInto(v.back(), prefix + "last", out, false);
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            pathsInto(v[i], prefix + std::to_string(i), out, keyByKey && i == 0);
        }
    }
}

std::string shown(const std::optional<nlohmann::json>& v) {
    return v ? v->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "nothing";
}

// Each group of paths read from one narrow dump against the whole one; the differences.
std::vector<std::string> differences(const std::vector<std::vector<std::string>>& groups) {
    const nlohmann::json whole = state_dump::take();
    std::vector<std::string> out;
    for (const std::vector<std::string>& paths : groups) {
        const nlohmann::json narrow = state_dump::forPaths(paths);
        for (const std::string& path : paths) {
            const auto want = script::lookup(whole, path);
            const auto got = script::lookup(narrow, path);
            if (want != got) {
                out.push_back(path + ": " + shown(got) + " instead of " + shown(want));
            }
        }
    }
    return out;
}

// Every path of the whole dump read alone.
std::vector<std::string> differencesOnEveryPath() {
    std::vector<std::string> paths{"noSuchKey", "noSuchKey.x"};
    pathsInto(state_dump::take(), "", paths);
    std::vector<std::vector<std::string>> groups;
    for (std::string& p : paths) {
        groups.push_back({std::move(p)});
    }
    return differences(groups);
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < 20; ++i) {
        out += "  " + lines[i] + "\n";
    }
    return out + std::to_string(lines.size()) + " in all";
}

class DumpPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = app_launch::freshDataFolder("dump-paths");
        ASSERT_TRUE(app_launch::launch());
        adsdk::TestAdPresenter::install();
    }

    void TearDown() override { app_launch::finish(dataDir_); }

    static bool runUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine::Offscreen::step(1);
        }
        return done();
    }

    // The home scene, entered and settled (the banner shown on the overlay by then).
    static void reachHome() {
        ScreenUtils::setSafeAreaByAndroidDevice(0, 0, 800, 1280);
        ASSERT_TRUE(runUntil([] { return sceneName() == "GAME2VEXMORHome"; }, 600));
        engine::Offscreen::step(180);
    }

    static void enter(scene_flow::SceneId id, const char* name) {
        ASSERT_TRUE(scene_flow::replaceWith(id));
        ASSERT_TRUE(runUntil([&] { return sceneName() == name; }, 60));
        engine::Offscreen::step(180);
    }

    // Named pieces on the overlay, as a platform form puts them there: one under the name
    // of a scene's label that is no label, one label of its own, one with a scene item's name.
    static void addOverlayPieces(const char* notALabel, const char* itemName) {
        engine::Node& overlay = engine::Director::instance().overlay();
        auto sprite = engine::Sprite::create("Game/pause.png");
        sprite->setName(notALabel);
        overlay.addChild(std::move(sprite));
        auto label = engine::Label::create("overlay text", "Arial", 20.0f);
        label->setName("overlayLabel");
        engine::Node* labelNode = overlay.addChild(std::move(label));
        auto inner = engine::Sprite::create("Game/pause.png");
        inner->setName(itemName);
        labelNode->addChild(std::move(inner));
    }

    std::filesystem::path dataDir_;
};

TEST_F(DumpPathsTest, BeforeAnySceneAndOnTheSplashEveryPathReadsAsInTheWholeDump) {
    const auto before = differencesOnEveryPath();
    EXPECT_TRUE(before.empty()) << listed(before);
    engine::Offscreen::step(2);
    ASSERT_EQ(sceneName(), "Logo");
    const auto splash = differencesOnEveryPath();
    EXPECT_TRUE(splash.empty()) << listed(splash);
}

TEST_F(DumpPathsTest, OnTheHomeScreenEveryPathReadsAsInTheWholeDump) {
    reachHome();
    ASSERT_EQ(sceneName(), "GAME2VEXMORHome");
    const auto home = differencesOnEveryPath();
    EXPECT_TRUE(home.empty()) << listed(home);
    addOverlayPieces("homeCoinLabel", "playButton");
    const auto covered = differencesOnEveryPath();
    EXPECT_TRUE(covered.empty()) << listed(covered);
}

TEST_F(DumpPathsTest, InTheGameEveryPathReadsAsInTheWholeDump) {
    reachHome();
    enter(scene_flow::SceneId::Game, "GAME2VEXMORGame");
    ASSERT_EQ(kiv_stateGame, kStatePlay);
    // A finger on the board: the chain's fields and lines in use.
    const nlohmann::json centres = state_dump::take({"fields"})["fields"]["slotCenters"];
    ASSERT_TRUE(centres.is_array());
    engine::Offscreen::touchDown(0, {centres[2][2][0].get<float>(), centres[2][2][1].get<float>()});
    engine::Offscreen::step(2);
    const auto game = differencesOnEveryPath();
    EXPECT_TRUE(game.empty()) << listed(game);
    addOverlayPieces("scoreLabel", "tileSprites");
    const auto covered = differencesOnEveryPath();
    EXPECT_TRUE(covered.empty()) << listed(covered);
}

TEST_F(DumpPathsTest, InTheTutorialEveryPathReadsAsInTheWholeDump) {
    reachHome();
    enter(scene_flow::SceneId::Tutorial, "GAME2TUTORIAL");
    const auto tutorial = differencesOnEveryPath();
    EXPECT_TRUE(tutorial.empty()) << listed(tutorial);
}

// A check with a $PATH value reads two paths from one dump; they may meet in one entry.
TEST_F(DumpPathsTest, TwoPathsOfOneCheckBothReadAsInTheWholeDump) {
    reachHome();
    enter(scene_flow::SceneId::Game, "GAME2VEXMORGame");
    const std::vector<std::vector<std::string>> pairs = {
        {"items.tileSprites.2.3.x", "items.tileSprites.0.1.x"},
        {"items.tileSprites.last.last.y", "items.tileSprites.0.0.visible"},
        {"items.tileSprites.1.1.scale", "items.tileSprites"},
        {"items", "items.tileSprites.4.4.x"},
        {"items.tileSprites.4.4.x", "items"},
        {"labels.scoreLabel", "items.scoreLabel.visible"},
        {"items.pauseButton.x", "labels"},
        {"fields.slotCenters.2.1.0", "fields"},
        {"fields.chainLength", "fields.slotCenters.length"},
        {"globals.kiv_score", "globals.kiv_arrPlom_current.2.3"},
        {"ads.video.state", "ads.requests.length"},
        {"ads.requests.length", "ads.banner.state"},
        {"board.2.3", "coins.2.3"},
        {"scene", "scene"},
    };
    const auto found = differences(pairs);
    EXPECT_TRUE(found.empty()) << listed(found);
}

// What makes a check cheap: one entry read by its name builds no other.
TEST(InspectRegistry, OneEntryReadByNameBuildsNoOther) {
    int reads = 0;
    const auto counted = [&reads](int v) {
        return [&reads, v] {
            ++reads;
            return nlohmann::json(v);
        };
    };
    inspect::Registry r;
    r.value("a", counted(1));
    r.value("b", counted(2));
    r.value("a", counted(3));  // registered again: the later one is what fields() shows
    EXPECT_EQ(r.fieldNamed("a"), nlohmann::json(3));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(r.fieldNamed("c"), std::nullopt);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(r.fields()["a"], r.fieldNamed("a"));

    engine::Node* first = nullptr;
    std::array<engine::Node*, 2> row{};
    r.item("one", first);
    r.item("row", row);
    EXPECT_EQ(r.itemsNamed("row").size(), 1u);
    EXPECT_TRUE(r.itemsNamed("row").front().isArray);
    EXPECT_TRUE(r.itemsNamed("two").empty());
}

}  // namespace
