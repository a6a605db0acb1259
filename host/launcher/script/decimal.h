// Numbers in option values, scripts and recordings, read and written the same way whatever
// the process's locale (the JVM sets it from the environment, where a decimal comma would
// turn "0.5" into 0 and a recording into "frame 0,016s").
#pragma once

#include <string>
#include <string_view>

namespace script {

// A whole decimal number ("2", "-0.25", "+1e3"); false for anything else, hexadecimal,
// infinities and NaN included.
bool parseDecimal(std::string_view text, double& out);

// The shortest text that reads back as exactly this float ("%.9g" in the C locale).
std::string formatFloat(float value);

}  // namespace script
