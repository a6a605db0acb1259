// The picture tables: every picture the screens load, named by an integer key in one table per
// screen or picture family, each read through its own getter (getImgGame(458) is
// "Game/boardPlom.png"). Paths are relative to the resource root and live for the whole
// process; the tables are constant data, readable from any thread.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One row of a picture table.
struct ImageEntry {
    std::int32_t key;
    const char* path;
};

// A whole table, for code that walks every picture (start-up lists, asset checks).
struct ImageTable {
    const char* getter;                   // the getter's name, e.g. "getImgGame"
    const char* folder;                   // every path starts with it, e.g. "Game/"
    std::span<const ImageEntry> entries;  // sorted by key, keys unique
    bool fallsBackTo19;  // an absent key yields key 19's path instead of being an error
};

// Backgrounds 0..15, the score pop-ups of tile values 0..27 under 100..127, cup, coin and the
// banner stand-in ("Default/").
const char* getImgDefault(std::int32_t key);
// The lucky wheel ("LuckyWheel/").
const char* getImgVongQuayMayMan(std::int32_t key);
// The watch-an-ad offer ("WatchAds/").
const char* getImgWatchAnAds(std::int32_t key);
// The game screen ("Game/").
const char* getImgGame(std::int32_t key);
// The burst pieces of a merge ("Game/").
const char* getImgEffectCut(std::int32_t key);
// Tile of value 0..21 ("Game/"); any other key yields the tile of 19.
const char* getImgNumber(std::int32_t key);
// Pulse circle of value 0..21 ("Game/"); any other key yields the circle of 19.
const char* getImgNumberCircle(std::int32_t key);
// Chain line of value 0..21 ("Game/"); any other key yields the line of 19.
const char* getImgNumberLine(std::int32_t key);
// The particles of the removal burst, 0..9 ("Remove/").
const char* getImgEffectRemove(std::int32_t key);
// The home screen ("Home/").
const char* getImgHome(std::int32_t key);
// The tutorial ("Tutorial/").
const char* getImgTutorial(std::int32_t key);
// The splash screen ("Logo/").
const char* getImgLogo(std::int32_t key);

// A key absent from a table without a fallback is a programming error: debug builds stop
// with a message naming the getter and the key; release builds get this empty path, which
// the engine draws as nothing.
inline constexpr const char* kMissingImagePath = "";

// All twelve tables, in the order of the getters above.
std::span<const ImageTable> imageTables();

// Some keys of one table, as a screen lists the pictures it may show.
struct ImageKeys {
    const char* (*getter)(std::int32_t);
    std::span<const std::int32_t> keys;
};

// Appends the path of every key listed, table by table, in order.
void appendImagePaths(std::vector<std::string>& paths, std::span<const ImageKeys> tables);
