// Scenario scripts: one command a line, '#' starts a comment. The whole file is parsed and
// checked before anything runs; each command keeps its line for messages.
// Depends on script/expr.h and the standard library.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "script/expr.h"

namespace script {

struct Command {
    enum class Kind {
        WaitSeconds,
        WaitFrames,
        Until,
        Frame,
        TapName,
        TapPoint,
        Drag,
        Move,
        Touch,
        Key,
        Background,
        Foreground,
        Screenshot,
        Dump,
        Expect,
    };
    // Raw touch phases, as the engine numbers them.
    enum Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };
    // Key presses: both halves, or one of them (recorded sessions).
    enum class KeyAction { Press, Down, Up };

    Kind kind = Kind::Expect;
    int line = 0;
    std::string text;          // the line as written (trimmed)
    double seconds = 0.0;      // WaitSeconds, Frame, Until's time limit
    long frames = 0;           // WaitFrames
    Expr expr;                 // Until, Expect
    std::string name;          // TapName: item path; Screenshot, Dump: file as written
    float x = 0.0f, y = 0.0f;  // TapPoint, Touch
    int phase = Down;          // Touch
    int touchId = 0;           // Touch
    std::vector<std::pair<int, int>> slots;  // Drag: (row, column)
    int keyCode = 0;                         // Key (engine codes)
    KeyAction keyAction = KeyAction::Press;
};

struct Script {
    std::string file;    // as given, for messages
    std::string folder;  // where relative file names of the script are taken from
    std::vector<Command> commands;
};

// Default time limit of `until`.
inline constexpr double kUntilDefaultSeconds = 30.0;

// Parses one line (without its comment); empty with `error` set when it is not a command.
// A blank line gives a command of kind Expect with an empty text: callers skip those.
std::optional<Command> parseLine(const std::string& line, std::string& error);

// Reads and parses a whole file; on the first problem returns empty and sets `error` to
// "FILE:LINE: what is wrong" (or "FILE: cannot be read").
std::optional<Script> load(const std::string& path, std::string& error);

// Parses script text as if read from `file`.
std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error);

}  // namespace script
