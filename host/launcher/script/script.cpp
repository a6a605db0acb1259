/*
 * Turns scenario text into Command records without running any of them. load reads the file and
 * hands its text to parse, which takes it line by line through parseLine; that strips the comment
 * and lets parseInto match the first word against the known verbs. Nothing is shared between
 * calls: results go into the Command being filled, and the reason for a failure travels up in a
 * string, to which parse adds the file and line. The first bad line drops the whole script.
 */
#include "script/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/decimal.h"

namespace script {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Text that is all blanks must return early: with b at npos, substr would throw.
std::string trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return "";
    }
    const std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The text before a '#' that is not inside quotes.
std::string stripComment(const std::string& line) {
    // A quote after a backslash does not toggle the state, so a '#' after \" inside quoted text is
    // still text. If a quote is never closed, the rest of the line is kept, '#' included.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool number(const std::string& text, double& out) {
    return parseDecimal(text, out);
}

bool integer(const std::string& text, long& out) {
    // Nine digits fit even a 32-bit long, so strtol below cannot overflow. Since only digits pass,
    // a sign is refused too, and callers need no check for negatives.
    if (text.empty() || text.size() > 9) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    out = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// "2.5s" -> seconds; false for anything else (or a negative time).
bool secondsOf(const std::string& text, double& out) {
    // The length test refuses a bare "s", which would leave no number to read.
    if (text.size() < 2 || text.back() != 's') {
        return false;
    }
    return number(text.substr(0, text.size() - 1), out) && out >= 0.0;
}

bool slotOf(const std::string& text, std::pair<int, int>& out) {
    const std::size_t comma = text.find(',');
    long r = 0, c = 0;
    // Splits at the first comma, so "1,2,3" fails: its second part "2,3" is not all digits. "2,5"
    // gives {2, 5}, while "2,6" is out of range.
    if (comma == std::string::npos || !integer(text.substr(0, comma), r) ||
        !integer(text.substr(comma + 1), c) || r > 5 || c > 5) {
        return false;
    }
    out = {static_cast<int>(r), static_cast<int>(c)};
    return true;
}

// Returns false so that a caller can set the message and leave in one statement.
bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

// Needs at least one word in text, as w[0] is read unchecked. On failure c may be left half
// filled, for instance with the slots before a bad one; parseLine then discards it.
bool parseInto(const std::string& text, Command& c, std::string& error) {
    const std::vector<std::string> w = words(text);
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    using K = Command::Kind;
    if (verb == "wait") {
        if (n != 2) {
            return fail(error, "wait takes one time: 2.5s or 30f");
        }
        long frames = 0;
        // Frames are tried first and must be whole: "30f" gives 30, but "2.5f" falls through to
        // the seconds test and fails there.
        if (w[1].size() > 1 && w[1].back() == 'f' &&
            integer(w[1].substr(0, w[1].size() - 1), frames)) {
            c.kind = K::WaitFrames;
            c.frames = frames;
            return true;
        }
        if (secondsOf(w[1], c.seconds)) {
            c.kind = K::WaitSeconds;
            return true;
        }
        return fail(error, "bad time '" + w[1] + "' (write 2.5s or 30f)");
    }
    if (verb == "until" || verb == "expect") {
        // Cut from the text itself, not rejoined from the words, so that spacing inside quoted
        // text survives.
        std::string rest = trim(text.substr(verb.size()));
        c.kind = verb == "until" ? K::Until : K::Expect;
        c.seconds = kUntilDefaultSeconds;
        if (c.kind == K::Until && n >= 3 && w[n - 2] == "within") {
            if (!secondsOf(w[n - 1], c.seconds)) {
                return fail(error, "bad time limit '" + w[n - 1] + "' (write 20s)");
            }
            // The last "within" is the one to cut at, because a path may hold the word too:
            // "a.within == 3 within 5s" leaves "a.within == 3".
            rest = trim(rest.substr(0, rest.rfind("within")));
        }
        std::optional<Expr> e = parseExpr(rest, error);
        if (!e) {
            return false;
        }
        c.expr = *e;
        return true;
    }
    if (verb == "frame") {
        // secondsOf lets 0 through, so it is refused here; Session::frame takes a time of 0 or
        // less to mean its own default.
        if (n != 2 || !secondsOf(w[1], c.seconds) || c.seconds <= 0.0) {
            return fail(error, "frame takes one frame time above 0: frame 0.5s");
        }
        c.kind = K::Frame;
        return true;
    }
    if (verb == "tap") {
        double x = 0, y = 0;
        if (n == 3 && number(w[1], x) && number(w[2], y)) {
            c.kind = K::TapPoint;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return true;
        }
        // A lone number is refused as half a point rather than taken for an item's name.
        if (n == 2 && !number(w[1], x)) {
            c.kind = K::TapName;
            c.name = w[1];
            return true;
        }
        return fail(error, "tap takes an item's name or a point: tap pauseButton, tap 400 640");
    }
    if (verb == "drag") {
        if (n < 2) {
            return fail(error, "drag takes slots: drag 0,0 0,1 0,2");
        }
        for (std::size_t i = 1; i < n; ++i) {
            std::pair<int, int> slot;
            if (!slotOf(w[i], slot)) {
                return fail(error, "bad slot '" + w[i] + "' (row,column, each 0 to 5)");
            }
            c.slots.push_back(slot);
        }
        c.kind = K::Drag;
        return true;
    }
    if (verb == "touch") {
        static const std::pair<const char*, int> kPhases[] = {{"down", Command::Down},
                                                              {"move", Command::Move},
                                                              {"up", Command::Up},
                                                              {"cancel", Command::Cancel}};
        double x = 0, y = 0;
        long id = 0;
        bool known = false;
        for (const auto& [name, phase] : kPhases) {
            if (n >= 2 && w[1] == name) {
                c.phase = phase;
                known = true;
            }
        }
        // The tests run in this order for a reason: the word count is settled before w[2], w[3]
        // and w[4] are read. Without an ID the touch keeps id 0.
        if (!known || (n != 4 && n != 5) || !number(w[2], x) || !number(w[3], y) ||
            (n == 5 && !integer(w[4], id))) {
            return fail(error, "touch takes down|move|up|cancel X Y [ID]");
        }
        c.kind = K::Touch;
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        c.touchId = static_cast<int>(id);
        return true;
    }
    if (verb == "key") {
        if ((n != 2 && n != 3) || (w[1] != "back" && w[1] != "home") ||
            (n == 3 && w[2] != "down" && w[2] != "up")) {
            return fail(error, "key takes back or home (and, recorded, down or up)");
        }
        c.kind = K::Key;
        // The engine's key codes (engine/input.h).
        c.keyCode = w[1] == "back" ? 6 : 21;
        // w[2] exists only when n is 3, so the two-word form is decided first.
        c.keyAction = n == 2           ? Command::KeyAction::Press
                      : w[2] == "down" ? Command::KeyAction::Down
                                       : Command::KeyAction::Up;
        return true;
    }
    if (verb == "move") {
        if (n != 1) {
            return fail(error, "move takes nothing: it drags the chain it finds on the board");
        }
        c.kind = K::Move;
        return true;
    }
    if (verb == "background" || verb == "foreground") {
        if (n != 1) {
            return fail(error, verb + " takes nothing");
        }
        c.kind = verb == "background" ? K::Background : K::Foreground;
        return true;
    }
    if (verb == "screenshot" || verb == "dump") {
        const std::string ext = verb == "screenshot" ? ".png" : ".json";
        // Refuses a bare ".png" and keeps the start position for compare from wrapping below zero.
        // The match is case-sensitive: "a.PNG" fails.
        if (n != 2 || w[1].size() <= ext.size() ||
            w[1].compare(w[1].size() - ext.size(), ext.size(), ext) != 0) {
            return fail(error, verb + " takes one file name ending in " + ext);
        }
        c.kind = verb == "screenshot" ? K::Screenshot : K::Dump;
        c.name = w[1];
        return true;
    }
    return fail(error, "unknown command '" + verb + "'");
}

}  // namespace

std::optional<Command> parseLine(const std::string& line, std::string& error) {
    Command c;
    c.text = trim(stripComment(line));
    if (c.text.empty()) {
        return c;
    }
    // c.text is passed by reference along with c itself, so parseInto must not assign c.text: it
    // would change its own input.
    if (!parseInto(c.text, c, error)) {
        return std::nullopt;
    }
    return c;
}

std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error) {
    Script s;
    s.file = file;
    const std::size_t slash = file.rfind('/');
    // "runs/a.txt" gives "runs", "a.txt" gives ".", and "/a.txt" gives "/", where a plain cut at
    // the slash would leave nothing.
    s.folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so that messages match the file's own numbering.
        ++lineNo;
        std::string why;
        std::optional<Command> c = parseLine(line, why);
        if (!c) {
            error = file + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        if (c->text.empty()) {
            continue;
        }
        c->line = lineNo;
        s.commands.push_back(std::move(*c));
    }
    return s;
}

std::optional<Script> load(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    // Tested before opening, since on some systems a folder opens as a stream and fails only when
    // read. The error_code form reports a missing path as false instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // With an empty file this sets the fail bit on text, not on in, so the result is a script with
    // no commands.
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return parse(text.str(), path, error);
}

}  // namespace script
