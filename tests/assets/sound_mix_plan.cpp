#include "sound_mix_plan.h"

#include <map>

#include "audio/audio.h"
#include "audio/chain_melody.h"

namespace {

// The home screen's tick falls on every third frame at 60 frames per second.
constexpr double kHomeTick = 0.05;
// A quick finger crosses a slot in about four frames.
constexpr double kFastChainStep = 0.07;

std::string fileOf(std::int32_t id) {
    auto it = g_soundFiles.find(id);
    return it != g_soundFiles.end() ? it->second : std::string();
}

}  // namespace

const std::vector<RoleLevel>& roleLevels() {
    static const std::vector<RoleLevel> levels = {
        {SoundRole::Tap, "tap", -20.0},     {SoundRole::Action, "action", -17.0},
        {SoundRole::Chain, "chain", -20.0}, {SoundRole::Jingle, "jingle", -17.0},
        {SoundRole::Wheel, "wheel", -20.0}, {SoundRole::Crackle, "crackle", -26.0},
    };
    return levels;
}

const RoleLevel& levelOf(SoundRole role) {
    for (const RoleLevel& level : roleLevels()) {
        if (level.role == role) {
            return level;
        }
    }
    return roleLevels().front();
}

std::optional<SoundRole> roleOf(const std::string& file) {
    static const std::map<std::string, SoundRole> roles = [] {
        std::map<std::string, SoundRole> out;
        auto add = [&out](SoundRole role, std::initializer_list<const char*> names) {
            for (const char* name : names) {
                out["mp3/" + std::string(name) + ".mp3"] = role;
            }
        };
        // Short answers to a touch, heard again and again.
        add(SoundRole::Tap, {"click", "choose", "unchoose", "option", "next", "drag", "cut"});
        add(SoundRole::Action,
            {"turn", "bonus",  "igm",    "play",    "exit",    "select", "resume",   "merge",
             "swap", "remove", "miss",   "add",     "up",      "down",   "changebg", "sort",
             "star", "undo",   "add1",   "add2",    "add3",    "add4",   "add5",     "add6",
             "add7", "add8",   "refesh", "remove1", "remove2", "remove3"});
        add(SoundRole::Chain,
            {"node1do", "node2re", "node3mi", "node4pha", "node5sol", "node6la", "node7si"});
        // Phrases that mark a moment of the game.
        add(SoundRole::Jingle,
            {"lost", "newgame", "add100coin", "gogame", "continuegame", "gameover", "top10"});
        add(SoundRole::Wheel, {"spin", "spinning"});
        // One coin of the burst, played once a tick by the dozen.
        add(SoundRole::Crackle, {"coingen"});
        return out;
    }();
    auto it = roles.find(file);
    if (it == roles.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<OverlapScene> worstOverlaps() {
    std::vector<OverlapScene> scenes;

    OverlapScene scale{"a fast chain of seven, do to si", kGameMusicFile, {}};
    for (std::size_t i = 0; i < 7; ++i) {
        scale.parts.push_back({fileOf(kChainMelody[i]), kFastChainStep * static_cast<double>(i)});
    }
    scenes.push_back(scale);

    // The melody is not reset between chains, so a long quick drag may run through any part
    // of it: a cycle and a half covers every run, the turn at si included.
    OverlapScene cycle{"a fast chain through the whole melody", kGameMusicFile, {}};
    for (std::size_t i = 0; i < kChainMelody.size() * 3 / 2; ++i) {
        cycle.parts.push_back({fileOf(kChainMelody[i % kChainMelody.size()]),
                               kFastChainStep * static_cast<double>(i)});
    }
    scenes.push_back(cycle);

    // A prize of 60: from the release of coin 31 on, every home tick releases a coin and
    // plays the coin sound, up to the last coin: 31 sounds a tick apart.
    OverlapScene burst{"the coin burst of the largest prize", kHomeMusicFile, {}};
    for (int i = 0; i < 31; ++i) {
        burst.parts.push_back({fileOf(36), kHomeTick * i});
    }
    scenes.push_back(burst);

    // The turning sound starts on the 22nd tick of the spin, while the spin sound still rings.
    scenes.push_back({"the wheel's spin running into its turning",
                      kHomeMusicFile,
                      {{fileOf(37), 0.0}, {fileOf(38), kHomeTick * 21}}});
    return scenes;
}
