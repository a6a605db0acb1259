/*
 * Parses checks of the form PATH OP VALUE and evaluates them against a JSON dump. parseExpr()
 * splits the text and classifies the value; pathsOf() names the paths the check reads, so that a
 * caller can build a dump of just those; evaluate() looks up the left side, resolves the right
 * side in the same dump and compares them. Result carries the verdict and the text of what was
 * found. Number literals keep their spelling next to their value, because comparisons with texts
 * use the spelling.
 */
#include "script/expr.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "script/decimal.h"

namespace script {

namespace {

struct OpName {
    const char* text;
    Op op;
};
constexpr OpName kOps[] = {
    {"==", Op::Eq},
    {"!=", Op::Ne},
    {"<", Op::Lt},
    {"<=", Op::Le},
    {">", Op::Gt},
    {">=", Op::Ge},
    {"has", Op::Has},
    {"lacks", Op::Lacks},
    {"contains", Op::Contains},
    {"excludes", Op::Excludes},
};

std::string trimWhitespace(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])) != 0) {
        ++b;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])) != 0) {
        --e;
    }
    return s.substr(b, e - b);
}

bool parseNumber(const std::string& text, double& out) {
    return parseDecimal(text, out);
}

// Rejects empty parts at either end or in the middle, and the characters that mark quoted texts
// and path values.
bool validPath(const std::string& path) {
    if (path.empty() || path.front() == '.' || path.back() == '.' ||
        path.find("..") != std::string::npos) {
        return false;
    }
    return std::none_of(path.begin(), path.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '"' || c == '$';
    });
}

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        if (dot == std::string::npos) {
            parts.push_back(path.substr(start));
            break;
        }
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// At most nine digits, so the later stoul can't overflow.
bool isIndex(const std::string& s) {
    return !s.empty() && s.size() < 10 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order of the tests decides the kind: quotes first, then $, then true, false and null, then
// numbers, and whatever is left is plain text. Quoting therefore forces a text: "5" in quotes is a
// text, while a bare 5 is a number.
bool parseValue(const std::string& raw, Value& v, std::string& error) {
    if (raw.empty()) {
        error = "a value is missing";
        return false;
    }
    if (raw.front() == '"') {
        if (raw.size() < 2 || raw.back() != '"') {
            error = "unterminated quoted text";
            return false;
        }
        v.kind = Value::Kind::Text;
        v.text.clear();
        for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
            // A backslash gives way to the character after it, so "a\"b" yields a"b. The bound
            // keeps the closing quote from being taken as the escaped character.
            if (raw[i] == '\\' && i + 2 < raw.size()) {
                ++i;
            }
            v.text += raw[i];
        }
        return true;
    }
    if (raw.find_first_of(" \t") != std::string::npos) {
        error = "text with spaces must be quoted";
        return false;
    }
    // Kept for numbers too: equal() and textOf() need the literal as it was written.
    v.text = raw;
    if (raw.front() == '$') {
        v.kind = Value::Kind::Path;
        std::string path = raw.substr(1);
        // Splits an offset from the path: "$fields.best+10" becomes the path fields.best and the
        // offset 10. A sign in a value path is therefore read as the start of an offset, and a
        // name such as "$a-b" fails because "-b" is no number.
        const std::size_t sign = path.find_last_of("+-");
        if (sign != std::string::npos) {
            double offset = 0.0;
            if (!parseNumber(path.substr(sign), offset)) {
                error = "bad offset in " + raw;
                return false;
            }
            v.offset = offset;
            v.hasOffset = true;
            path = path.substr(0, sign);
        }
        if (!validPath(path)) {
            error = "bad path in " + raw;
            return false;
        }
        v.text = path;
        return true;
    }
    if (raw == "true" || raw == "false") {
        v.kind = Value::Kind::Bool;
        v.flag = raw == "true";
        return true;
    }
    if (raw == "null") {
        v.kind = Value::Kind::Null;
        return true;
    }
    if (parseNumber(raw, v.number)) {
        v.kind = Value::Kind::Number;
        return true;
    }
    v.kind = Value::Kind::Text;
    return true;
}

bool numbersEqual(double a, double b) {
    if (a == b) {
        return true;
    }
    // The tolerance is relative to the larger magnitude: 20000 equals 20002 (2 against 2.0002) but
    // not 20003. Zero equals only zero, since the tolerance shrinks along with the other number.
    return std::fabs(a - b) <= 1e-4 * std::max(std::fabs(a), std::fabs(b));
}

// The value side as JSON (a path resolved in the same dump); empty when it leads nowhere.
std::optional<nlohmann::json> resolve(const Value& v, const nlohmann::json& dump) {
    switch (v.kind) {
        case Value::Kind::Number:
            return nlohmann::json(v.number);
        case Value::Kind::Bool:
            return nlohmann::json(v.flag);
        case Value::Kind::Null:
            return nlohmann::json(nullptr);
        case Value::Kind::Text:
            return nlohmann::json(v.text);
        case Value::Kind::Path: {
            std::optional<nlohmann::json> found = lookup(dump, v.text);
            // An offset makes sense on a number alone; without one, a value of any JSON kind is
            // returned as found.
            if (found && v.hasOffset) {
                if (!found->is_number()) {
                    return std::nullopt;
                }
                return nlohmann::json(found->get<double>() + v.offset);
            }
            return found;
        }
    }
    return std::nullopt;
}

bool equal(const nlohmann::json& a, const nlohmann::json& b, const Value& written) {
    if (a.is_number() && b.is_number()) {
        return numbersEqual(a.get<double>(), b.get<double>());
    }
    // A label's text against a number as written ("0", "1,234").
    if (a.is_string() && written.kind == Value::Kind::Number) {
        // Compares spellings, so the label "5" equals a written 5 but not a written 5.0.
        return a.get<std::string>() == written.text;
    }
    if (a.is_number() || b.is_number()) {
        return false;
    }
    return a == b;
}

std::string textOf(const nlohmann::json& v, const Value& written) {
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (written.kind == Value::Kind::Number) {
        return written.text;
    }
    return v.dump();
}

std::string show(const nlohmann::json& v) {
    // The replace handler matters because dump() by default throws on invalid UTF-8, and a failure
    // message must still come out.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<Expr> parseExpr(const std::string& text, std::string& error) {
    const std::string s = trimWhitespace(text);
    // Blanks separate the three parts, so both are required around the operator: "a==1" has no
    // path end, and "a ==1" gives the unknown operator "==1".
    const std::size_t pathEnd = s.find_first_of(" \t");
    if (pathEnd == std::string::npos) {
        error = "expected PATH OP VALUE";
        return std::nullopt;
    }
    Expr e;
    e.source = s;
    e.path = s.substr(0, pathEnd);
    if (!validPath(e.path)) {
        error = "bad path '" + e.path + "'";
        return std::nullopt;
    }
    const std::string rest = trimWhitespace(s.substr(pathEnd));
    const std::size_t opEnd = rest.find_first_of(" \t");
    const std::string op = rest.substr(0, opEnd);
    const auto* known = std::find_if(std::begin(kOps), std::end(kOps),
                                     [&](const OpName& o) { return op == o.text; });
    if (known == std::end(kOps)) {
        error = "unknown operator '" + op + "'";
        return std::nullopt;
    }
    e.op = known->op;
    if (opEnd == std::string::npos) {
        error = "a value is missing";
        return std::nullopt;
    }
    if (!parseValue(trimWhitespace(rest.substr(opEnd)), e.value, error)) {
        return std::nullopt;
    }
    return e;
}

// Must list each path that evaluate() looks up. One left out would be absent from a dump built
// from this list and read as missing.
std::vector<std::string> pathsOf(const Expr& expr) {
    std::vector<std::string> out{expr.path};
    if (expr.value.kind == Value::Kind::Path) {
        out.push_back(expr.value.text);
    }
    return out;
}

std::optional<nlohmann::json> lookup(const nlohmann::json& dump, const std::string& path) {
    // at points either into the dump or into computed, which holds values that are counted or
    // copied out of an array. An object takes each part as a key, so "length" and "last" have
    // their special meaning on arrays, and "length" on texts.
    const nlohmann::json* at = &dump;
    nlohmann::json computed;
    for (const std::string& part : split(path)) {
        if (at->is_object()) {
            auto it = at->find(part);
            if (it == at->end()) {
                return std::nullopt;
            }
            at = &*it;
        } else if (at->is_array()) {
            if (part == "length") {
                computed = at->size();
                at = &computed;
            } else if (part == "last") {
                if (at->empty()) {
                    return std::nullopt;
                }
                computed = at->back();
                at = &computed;
            } else if (isIndex(part)) {
                const std::size_t i = std::stoul(part);
                if (i >= at->size()) {
                    return std::nullopt;
                }
                // at may already point into computed, as for "2.5" on nested arrays. The library's
                // assignment takes its operand by value, so the element is copied before the old
                // contents go.
                computed = (*at)[i];
                at = &computed;
            } else {
                return std::nullopt;
            }
        } else if (at->is_string() && part == "length") {
            // Counts bytes of UTF-8, not characters: "é" has length 2.
            computed = at->get<std::string>().size();
            at = &computed;
        } else {
            return std::nullopt;
        }
    }
    return *at;
}

// When the check can't be made, because a side leads nowhere or has the wrong kind, it returns
// early with the reason in got. This applies to negated operators as well: lacks on something
// other than an array gets no verdict from the comparison.
Result evaluate(const Expr& expr, const nlohmann::json& dump) {
    Result r;
    const std::optional<nlohmann::json> found = lookup(dump, expr.path);
    if (!found) {
        // A missing value reads as null, so a script can check that a key is absent.
        r.holds = expr.value.kind == Value::Kind::Null && expr.op == Op::Eq;
        r.got = "nothing (no such path)";
        return r;
    }
    r.got = show(*found);
    const std::optional<nlohmann::json> want = resolve(expr.value, dump);
    if (!want) {
        r.got += " (and $" + expr.value.text + " leads nowhere or is not a number)";
        return r;
    }
    const nlohmann::json& a = *found;
    const nlohmann::json& b = *want;
    switch (expr.op) {
        case Op::Eq:
            r.holds = equal(a, b, expr.value);
            break;
        case Op::Ne:
            r.holds = !equal(a, b, expr.value);
            break;
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge: {
            if (!a.is_number() || !b.is_number()) {
                r.got += " (not a number)";
                return r;
            }
            const double x = a.get<double>();
            const double y = b.get<double>();
            // Near-equal numbers count as equal for ordering too: for 20000 and 20002, < is false
            // while <= and >= are both true.
            const bool eq = numbersEqual(x, y);
            r.holds = expr.op == Op::Lt   ? x < y && !eq
                      : expr.op == Op::Le ? x < y || eq
                      : expr.op == Op::Gt ? x > y && !eq
                                          : x > y || eq;
            break;
        }
        case Op::Has:
        case Op::Lacks: {
            if (!a.is_array()) {
                r.got += " (not an array)";
                return r;
            }
            // Elements are matched by the same rules as ==, tolerance included. In an empty array
            // nothing matches, so has fails and lacks holds.
            const bool any = std::any_of(a.begin(), a.end(), [&](const nlohmann::json& e) {
                return equal(e, b, expr.value);
            });
            r.holds = expr.op == Op::Has ? any : !any;
            break;
        }
        case Op::Contains:
        case Op::Excludes: {
            if (!a.is_string()) {
                r.got += " (not a text)";
                return r;
            }
            const bool in = a.get<std::string>().find(textOf(b, expr.value)) != std::string::npos;
            r.holds = expr.op == Op::Contains ? in : !in;
            break;
        }
    }
    return r;
}

}  // namespace script
