// Number text of every score, coin and price label and of the saved-game file: decimal digits
// with a comma between groups of three, and the six-digit text of a board line.
// Standard library only.
#pragma once

#include <cstdint>
#include <string>

// The largest number the formatter writes; larger ones are written as this.
inline constexpr std::int64_t kMaxNumberText = 1999999999;

// n clamped to 0..kMaxNumberText with thousands separators ("1,234,567"). The text lives in
// the buffer strCurScore2 and is overwritten by the next call.
const char* cvtInt2Char(std::int64_t n);
// The same function under the name the on-screen labels use.
inline constexpr const char* (&cvtInt2CharCurScore)(std::int64_t) = cvtInt2Char;

// Six digits of a board or coin line: a, b and c as two digits each, tens first. Each number
// is clamped to 0..99 so the line always keeps its width.
std::string cvtInt2CharPlom(std::int32_t a, std::int32_t b, std::int32_t c);
