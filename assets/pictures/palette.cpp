#include "palette.h"

#include <algorithm>
#include <string>

namespace pictures {

namespace {

// The body of every tile value 1..21 (2 to 2097152). Neighbouring values alternate between
// light and deep, and any ten values in a row differ in hue or lightness enough to stay apart
// for the common red-green deficiencies too; values ten apart share a hue (their chain lines
// and pulses are one picture) and differ in depth, and from 1024 on a gold rim marks them.
const unsigned kTiles[22] = {
    0x1b2142,                                          // 0: empty
    0xaadefe, 0x019456, 0xf49442, 0x4f4fa9, 0xed6c83,  // 2 .. 32
    0x037b89, 0x01eea5, 0xcb4bdc, 0xeed910, 0xc81d00,  // 64 .. 1024
    0x42c5fe, 0x007543, 0xde7402, 0x023cc1, 0xfe0265,  // 2048 .. 32768
    0x045963, 0x39cd93, 0xa357ac, 0xd4c251, 0x971500,  // 65536 .. 1048576
    0x5b2bd0,                                          // 2097152
};

}  // namespace

Rgb familyColour(int v) {
    const int family = ((v % 10) + 10) % 10;
    return hex(kTiles[family == 0 ? 10 : family]);
}

Rgb tileColour(int v) {
    return hex(kTiles[std::clamp(v, 0, 21)]);
}

bool darkDigits(int v) {
    return lightness(tileColour(v)) > 72;
}

std::string faceValue(int v) {
    return std::to_string(1LL << v);
}

std::string withCommas(long long n) {
    std::string digits = std::to_string(n);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) {
            out.insert(out.begin(), ',');
        }
        out.insert(out.begin(), *it);
        ++count;
    }
    return out;
}

}  // namespace pictures
