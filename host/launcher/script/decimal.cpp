/*
 * Converts numbers with from_chars and to_chars, which ignore the locale.
 */
#include "decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace script {

bool parseDecimal(std::string_view text, double& out) {
    // from_chars refuses a leading plus, so one is dropped here; "+-5" keeps its plus and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // "0x10" stops after the 0 and so fails the end test; "inf" parses but isn't finite.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

std::string formatFloat(float value) {
    std::array<char, 32> buffer{};
    // Nine significant digits identify any float: 0.1f gives "0.100000001".
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         static_cast<double>(value), std::chars_format::general, 9);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

}  // namespace script
