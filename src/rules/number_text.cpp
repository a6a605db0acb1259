// The number formatter over the two 20-byte text buffers of the game state.

#include "rules/number_text.h"

#include <algorithm>
#include <cstddef>

#include "rules/plom_define.h"

const char* cvtInt2Char(std::int64_t n) {
    n = std::clamp<std::int64_t>(n, 0, kMaxNumberText);
    // Digits backwards into the working buffer, then forwards with separators.
    std::size_t digits = 0;
    do {
        strCurScore[digits++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    std::size_t out = 0;
    for (std::size_t i = digits; i-- > 0;) {
        strCurScore2[out++] = strCurScore[i];
        if (i > 0 && i % 3 == 0) {
            strCurScore2[out++] = ',';
        }
    }
    strCurScore2[out] = '\0';
    strCurScore[digits] = '\0';
    return strCurScore2;
}

std::string cvtInt2CharPlom(std::int32_t a, std::int32_t b, std::int32_t c) {
    std::string text;
    for (std::int32_t v : {a, b, c}) {
        v = std::clamp(v, 0, 99);
        text += static_cast<char>('0' + v / 10);
        text += static_cast<char>('0' + v % 10);
    }
    return text;
}
