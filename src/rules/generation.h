// Where new tiles come from: the refill generator whose odds widen with the score, the coin
// draw, the deal of a whole board and the data side of a new game. Every draw is
// rand() % N on the standard generator, and the order of draws is fixed (same seed, same board).
// Standard library only; reads and writes the globals of rules/plom_define.h.
#pragma once

#include <cstdint>

// Value of a refill tile, 1 to 11, from the band of kiv_score; one draw.
std::int32_t getNextHex();
// Coin mark of a new tile: true with odds one in three; one draw.
bool getNextCoin();

enum class DealCoins { No, Yes };
// Values 1 to 3 of every deal but the one that ends a game on the way home (1 to 4).
inline constexpr std::int32_t kDealValueCount = 3;
// Deals every slot row by row, each row left to right: a value rand() % valueCount + 1, then
// with DealCoins::Yes a coin draw; clears the coin marks otherwise. Clears every change mark.
void dealBoard(DealCoins coins, std::int32_t valueCount = kDealValueCount);

// The data steps of a new game: the finished game's score counts toward the best, score and
// prices are reset, kiv_curMaxNumber becomes 4 and a board with coins is dealt. Coins, best
// score, wheel progress and settings stay. Running score pop-ups must be credited to
// kiv_scoreNew before this call.
void newGameData();
