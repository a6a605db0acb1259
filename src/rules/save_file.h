// The saved game "initgame.dat" in g_sdFolder: fifteen value lines (a four-digit key and a
// number with thousands separators), then one line per slot of the board and one per coin.
// Score, best, coins and hint count are stored times kStorageFactor so that hand-edited numbers
// most likely read as 0. Saving replaces the file atomically, so it always holds one whole saved
// game, and syncs it to storage.
// Standard library and POSIX only; reads and writes the globals of rules/plom_define.h.
#pragma once

#include <cstdint>
#include <string>

#include "rules/number_text.h"

inline constexpr const char* kSaveFileName = "initgame.dat";
// Multiplier of the four disguised values, the same when writing and reading.
inline constexpr std::int64_t kStorageFactor = 7;
// Largest disguised value the file can hold; larger ones are stored as this.
inline constexpr std::int64_t kMaxStoredValue = kMaxNumberText / kStorageFactor;
// Longest piece of a line the reader takes at once; longer lines are read in pieces.
inline constexpr int kSaveLineMax = 19;

// g_sdFolder + "/" + kSaveFileName.
std::string saveFilePath();
// Writes the whole file from the globals through a temporary file in the same directory that
// is synced and renamed over the old one, then syncs the directory; kiv_best is raised to
// kiv_score once the temporary file is open. True when the new file is in place and on storage.
// False when that is not confirmed; the file then holds one whole game, either one:
// - the temporary file could not be made, written or renamed: the old file as it was;
// - only the directory sync failed: the new file, which loadKIV reads, though a power cut may
//   still bring the old one back.
// Either way nothing in memory is undone, and the next save writes it all again.
bool saveKIV();
// Reads the file line by line and applies each line it understands; false, changing nothing,
// when there is no readable file. A read error part-way keeps the lines read and gives false.
bool loadKIV();
// Applies one board line ("rrccvv", row and column 00 to 05) or coin line (row + 40,
// column + 40, then 01 or 00). False for any other line.
bool cvtChar2IntPlom(const char* line);
