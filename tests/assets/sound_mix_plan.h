// How the game's sounds are meant to sit together: the role of every effect and the loudness
// each role aims at, how far under the effects the music sits, and the worst overlaps the
// screens cause. The sound checks and the level report share it.
// Depends on audio.h and chain_melody.h (the file table and the melody).
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class SoundRole { Tap, Action, Chain, Jingle, Wheel, Crackle };

struct RoleLevel {
    SoundRole role;
    const char* name;
    double lufs;  // loudest 400 ms, as played on two speakers
};

// Every role with the loudness its effects aim at.
const std::vector<RoleLevel>& roleLevels();
const RoleLevel& levelOf(SoundRole role);

// The role of an effect file ("mp3/click.mp3"); nothing for a file the plan does not know.
std::optional<SoundRole> roleOf(const std::string& file);

// How far an effect may stray from its role's loudness.
inline constexpr double kRoleToleranceLu = 1.0;
// The music's gated loudness sits this far under the loudness of the action effects.
inline constexpr double kMusicUnderEffectsLu = 5.0;
inline constexpr double kMusicToleranceLu = 1.0;
// No file may reach closer to full scale than this, between the samples too (dBTP).
inline constexpr double kTruePeakCeilingDb = -1.0;
// Nor may sounds the game stacks, mixed on the music as the mixer adds them (dBFS).
inline constexpr double kStackedPeakCeilingDb = -1.0;

struct OverlapPart {
    std::string file;
    double at;  // seconds from the first sound of the scene
};

// Sounds the game plays on top of each other, and the music they play over.
struct OverlapScene {
    std::string name;
    std::string music;
    std::vector<OverlapPart> parts;
};

std::vector<OverlapScene> worstOverlaps();
