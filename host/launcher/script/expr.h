// Checks on the state dump: `PATH OP VALUE`, as scripts write them after `expect` and
// `until`. PATH is dotted (`items.tileSprites.2.3.rotation`); `.length` and `.last` read an
// array's (or a text's) length and last element. VALUE is a number, true, false, null, a
// word, "quoted text", or `$PATH` with an optional +N / -N. `PATH == null` also holds when
// nothing is at PATH (a key not stored).
// Depends on nlohmann-json and the standard library.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace script {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Has, Lacks, Contains, Excludes };

struct Value {
    enum class Kind { Number, Bool, Null, Text, Path };
    Kind kind = Kind::Null;
    double number = 0.0;
    bool flag = false;
    std::string text;     // Text: the text; Path: the path after '$'
    double offset = 0.0;  // Path: the +N / -N
    bool hasOffset = false;
};

struct Expr {
    std::string path;
    Op op = Op::Eq;
    Value value;
    std::string source;  // as written, for messages
};

// Parses "PATH OP VALUE"; on failure returns empty and sets `error` to what is wrong.
std::optional<Expr> parseExpr(const std::string& text, std::string& error);

// The dump paths the check reads: its PATH, and a $PATH value's.
std::vector<std::string> pathsOf(const Expr& expr);

// The value at a dotted path of the dump; empty when the path leads nowhere.
std::optional<nlohmann::json> lookup(const nlohmann::json& dump, const std::string& path);

struct Result {
    bool holds = false;
    std::string got;  // the value found at PATH as compact JSON, or what went wrong
};

// Evaluates the check against one dump.
Result evaluate(const Expr& expr, const nlohmann::json& dump);

}  // namespace script
