#include "palette.h"

#include <string>

namespace pictures {

namespace {

// One hue per family v % 10, chosen to stay apart from its neighbours on the dark board.
const unsigned kFamilies[10] = {
    0xe8496a,  // 0: rose (1024, 1048576)
    0x3fa9f5,  // 1: sky (2, 2048)
    0x2fc790,  // 2: mint (4, 4096)
    0xf5a623,  // 3: amber (8, 8192)
    0x9b6cf0,  // 4: violet (16, 16384)
    0xff7a59,  // 5: coral (32, 32768)
    0x1cbfc9,  // 6: teal (64, 65536)
    0x97c93a,  // 7: lime (128, 131072)
    0xee62bf,  // 8: pink (256, 262144)
    0xe8b832,  // 9: gold (512, 524288)
};

}  // namespace

Rgb familyColour(int v) {
    return hex(kFamilies[((v % 10) + 10) % 10]);
}

Rgb tileColour(int v) {
    Rgb c = familyColour(v);
    if (v >= 20) {
        return mix(c, hex(0x6a2cff), 0.25);
    }
    if (v >= 10) {
        return darker(c, 0.18);
    }
    return c;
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
