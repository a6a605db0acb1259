// The sound-effect table and the list of effects preloaded at start-up.

#include "audio/sound_table.h"

#include "audio/audio.h"

// Ids map to complete paths, passed on unchanged to the audio player. The numbering has gaps (16,
// 31, 32, 39, 40 and 53 to 59): playSoundGame() and preloadSoundGame() look ids up with find(), so
// a missing id is ignored without a sound or a history entry.
const std::map<std::int32_t, std::string> g_soundFiles = {
    {1, "mp3/click.mp3"},     {2, "mp3/turn.mp3"},          {3, "mp3/lost.mp3"},
    {4, "mp3/bonus.mp3"},     {5, "mp3/igm.mp3"},           {6, "mp3/play.mp3"},
    {7, "mp3/exit.mp3"},      {8, "mp3/select.mp3"},        {9, "mp3/resume.mp3"},
    {10, "mp3/newgame.mp3"},  {11, "mp3/merge.mp3"},        {12, "mp3/choose.mp3"},
    {13, "mp3/swap.mp3"},     {14, "mp3/drag.mp3"},         {15, "mp3/next.mp3"},
    {17, "mp3/remove.mp3"},   {18, "mp3/unchoose.mp3"},     {19, "mp3/add100coin.mp3"},
    {20, "mp3/miss.mp3"},     {21, "mp3/add.mp3"},          {22, "mp3/cut.mp3"},
    {23, "mp3/up.mp3"},       {24, "mp3/down.mp3"},         {25, "mp3/changebg.mp3"},
    {26, "mp3/gogame.mp3"},   {27, "mp3/continuegame.mp3"}, {28, "mp3/gameover.mp3"},
    {29, "mp3/sort.mp3"},     {30, "mp3/star.mp3"},         {33, "mp3/option.mp3"},
    {34, "mp3/top10.mp3"},    {35, "mp3/undo.mp3"},         {36, "mp3/coingen.mp3"},
    {37, "mp3/spin.mp3"},     {38, "mp3/spinning.mp3"},     {41, "mp3/add1.mp3"},
    {42, "mp3/add2.mp3"},     {43, "mp3/add3.mp3"},         {44, "mp3/add4.mp3"},
    {45, "mp3/add5.mp3"},     {46, "mp3/add6.mp3"},         {47, "mp3/add7.mp3"},
    {48, "mp3/add8.mp3"},     {49, "mp3/refesh.mp3"},       {50, "mp3/remove1.mp3"},
    {51, "mp3/remove2.mp3"},  {52, "mp3/remove3.mp3"},      {60, "mp3/node1do.mp3"},
    {61, "mp3/node2re.mp3"},  {62, "mp3/node3mi.mp3"},      {63, "mp3/node4pha.mp3"},
    {64, "mp3/node5sol.mp3"}, {65, "mp3/node6la.mp3"},      {66, "mp3/node7si.mp3"},
};

// Bare names, unlike the table above: cacheSoundKIV() adds "mp3/" and ".mp3", so "click" becomes
// "mp3/click.mp3", the same path as id 1. The size is also written in the header, and both must
// change with the list; a size larger than the list would leave null pointers at the end, which
// that string building cannot take.
const std::array<const char*, 25> kPreloadedSounds = {
    "click",    "miss",   "select",       "merge",    "remove", "choose", "igm",
    "changebg", "gogame", "continuegame", "gameover", "up",     "down",   "swap",
    "newgame",  "option", "add",          "add1",     "add2",   "add3",   "add4",
    "add5",     "add6",   "add7",         "add8",
};
