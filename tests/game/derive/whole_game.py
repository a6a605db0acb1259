#!/usr/bin/env python3
"""Works out a whole game from a seed and a start board straight from the game's rules, with
the C library's own rand(), for the whole-game tests to check the scene against.

The player takes, each turn, the first chain of three found by scanning the slots in row
order (a slot, an equal neighbour, an equal neighbour of that one; else two equal neighbours
of the slot with the slot in the middle). For each released chain of n tiles of value v the
generator is drawn in the game's order: the bonus coin at the sequence's twelfth tick (one
draw below seven tiles, two more for its offset when it is won), three draws per burst piece
at the commit (n pieces), then the refill, column by column from the bottom up, a value draw
(score band 1: the game stays below 500 points) and a coin draw for each new tile.

A launched game (the scenario) has drawn 36 values before the saved game is read: the board
the splash deals (--skip 36).

Prints the moves, the final board, the score and the coins as C++ initialisers and as the
script's drag lines.
"""
import ctypes
import sys

libc = ctypes.CDLL("libc.so.6")


def neighbours(r, c):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 0 <= r + dr < 6 and 0 <= c + dc < 6:
                yield r + dr, c + dc


def find_move(board):
    for r in range(6):
        for c in range(6):
            v = board[r][c]
            equal = [p for p in neighbours(r, c) if board[p[0]][p[1]] == v]
            for a in equal:
                for b in neighbours(*a):
                    if b != (r, c) and board[b[0]][b[1]] == v:
                        return [(r, c), a, b]
            if len(equal) >= 2:
                return [equal[0], (r, c), equal[1]]
    return None


def merged(v, n):
    for top, rise in ((1, 0), (3, 1), (7, 2), (15, 3), (31, 4), (36, 5)):
        if n <= top:
            return v if rise == 0 else min(v + rise, 20)


def next_hex(score):
    assert score <= 500, "the derivation covers the first score band only"
    r = libc.rand() % 210
    return 1 if r < 90 else 2 if r < 160 else 3


def play(board, coins, seed, coin_balance=100, skip=0):
    libc.srand(seed)
    for _ in range(skip):
        libc.rand()
    score = 0
    moves = []
    while True:
        path = find_move(board)
        if path is None:
            break
        moves.append(path)
        n = len(path)
        lr, lc = path[-1]
        v = board[lr][lc]
        m = merged(v, n)
        score += n * (2 if v < 2 else 2 ** v)
        for r, c in path:
            if coins[r][c]:
                coin_balance += 1
                coins[r][c] = False
        odds = 0 if n >= 7 else {6: 2, 5: 3}.get(n, 4)
        if odds == 0 or libc.rand() % odds == 1:
            libc.rand()
            libc.rand()
            coin_balance += 1
        for _ in range(3 * n):
            libc.rand()
        for r, c in path[:-1]:
            board[r][c] = 0
        board[lr][lc] = m
        # The refill reads the counted score, which at that moment lags the pop-ups of this
        # chain; below 500 the band is the same either way.
        for c in range(6):
            for r in range(5, -1, -1):
                if board[r][c] != 0:
                    continue
                src = r - 1
                while src >= 0 and board[src][c] == 0:
                    src -= 1
                if src >= 0:
                    board[r][c], coins[r][c] = board[src][c], coins[src][c]
                    board[src][c], coins[src][c] = 0, False
                else:
                    board[r][c] = next_hex(score)
                    coins[r][c] = libc.rand() % 3 == 1
    return moves, board, coins, score, coin_balance


def start_board():
    board = [[10 + 2 * (r % 2) + (c % 2) for c in range(6)] for r in range(6)]
    board[0] = [1, 1, 2, 3, 3, 1]
    board[1] = [2, 1, 2, 2, 3, 1]
    coins = [[False] * 6 for _ in range(6)]
    coins[0][1] = coins[1][3] = True
    return board, coins


if __name__ == "__main__":
    args = sys.argv[1:]
    skip = 0
    if args[:1] == ["--skip"]:
        skip = int(args[1])
        args = args[2:]
    seed = int(args[0]) if args else 20261224
    board, coins = start_board()
    moves, board, coins, score, balance = play(board, coins, seed, skip=skip)
    print("seed", seed, "moves", len(moves), "score", score, "coins", balance)
    print("moves:", ", ".join("{" + ", ".join("{%d, %d}" % p for p in m) + "}" for m in moves))
    print("board:", "{{" + "}, {".join(", ".join(str(x) for x in row) for row in board) + "}}")
    for m in moves:
        print("drag " + " ".join("%d,%d" % p for p in m))
