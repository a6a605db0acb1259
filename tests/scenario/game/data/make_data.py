#!/usr/bin/env python3
"""Writes the saved games and settings the game scenarios start from, one folder each.

Every folder gets settings.json (no tutorial, not the first launch) and initgame.dat in the
saved-game format: value lines (a four-digit key and the number; score, hint count, best and
coins stored times 7), then a line per slot and one per coin. The launch counter is stored
as 0, so the home screen's play button goes straight to the game without an interstitial.
Run it from this folder after changing a board; the files are checked in.
"""
import json
import os

FACTOR = 7


def number(n):
    return f"{n:,}"


def saved_game(board, coins=(), score=0, best=0, coin=100, progress=0, spins=0, music=0):
    lines = [
        f"9012{music}", "90111", f"9001{number(score * FACTOR)}", "90240", "90167", "90064",
        f"9010{number(best * FACTOR)}", f"9025{number(coin * FACTOR)}", "90269", "90090",
        "902720", "902320", f"9013{spins}", f"9014{progress}", "90151",
    ]
    for r in range(6):
        for c in range(6):
            lines.append(f"{r:02d}{c:02d}{board[r][c]:02d}")
            if (r, c) in coins:
                lines.append(f"{r + 40:02d}{c + 40:02d}01")
    return "\n".join(lines) + "\n"


def alternating():
    # No two neighbours equal, diagonals included.
    return [[10 + 2 * (r % 2) + (c % 2) for c in range(6)] for r in range(6)]


def write(name, board, **kw):
    os.makedirs(name, exist_ok=True)
    with open(os.path.join(name, "initgame.dat"), "w", newline="\n") as f:
        f.write(saved_game(board, **kw))
    with open(os.path.join(name, "settings.json"), "w") as f:
        json.dump({"g_isFirstLaunch": False, "kiv_showTuto": False}, f)


def main():
    # A row of five 1s on row 2 and a sixth on (3, 3): chains to draw.
    chain = alternating()
    for c in range(5):
        chain[2][c] = 1
    chain[3][3] = 1
    write("chain", chain, coins={(2, 0), (2, 2)})

    # Every slot 5: chains of any length.
    write("fives", [[5] * 6 for _ in range(6)], coins={(5, 0), (5, 2), (5, 6 - 1)})

    # A bottom-row chain of three 1s under unequal tiles: the refill's drops and new tiles.
    refill = [[10 + r + (c % 2) * 6 for c in range(6)] for r in range(6)]
    refill[5][0] = refill[5][1] = refill[5][2] = 1
    refill[4][2] = 2
    refill[3][2] = 3
    write("refill", refill)

    # Columns 0-1 and 3-4 stacked 1 to 6 from the bottom, (5, 2) and (5, 5) a 1: merging the
    # bottom row's three tiles of a half brings the next equal three down, six times a half.
    stacks = alternating()
    for r in range(6):
        for c in (0, 1, 3, 4):
            stacks[r][c] = 6 - r
    stacks[5][2] = stacks[5][5] = 1
    for r in range(5):
        stacks[r][2] = 14 + r % 2
        stacks[r][5] = 16 + r % 2
    write("stacks", stacks)

    # No move anywhere: the game is already lost.
    write("lost", alternating())

    # Three 1024s in a row for the score count-up.
    countup = alternating()
    countup[2][1] = countup[2][2] = countup[2][3] = 10
    write("countup", countup)

    # Wheel progress: a full bar, nearly full, and three spins owned.
    write("progress_full", alternating(), progress=300, spins=1)
    write("progress_start", [[5] * 6 for _ in range(6)], progress=0, spins=0)
    write("progress_three_spins", [[5] * 6 for _ in range(6)], progress=0, spins=3)

    # The whole game of whole_game.txt (tests/game/derive/whole_game.py works it out).
    whole = alternating()
    whole[0] = [1, 1, 2, 3, 3, 1]
    whole[1] = [2, 1, 2, 2, 3, 1]
    write("whole_game", whole, coins={(0, 1), (1, 3)})


if __name__ == "__main__":
    main()
