// The game's globals by their names, and the board arrays.
#include "app/dump/dump_parts.h"

#include <cstring>
#include <optional>
#include <string>

#include "audio/audio.h"
#include "rules/plom_define.h"

namespace state_dump {

namespace {

// Taking the array by reference keeps both dimensions in the type, so only full boards compile
// here. The cell at cells[2][3] ends up as element 3 of inner array 2.
template <class T>
nlohmann::json grid(const T (&cells)[PLOMDefine::ROWS][PLOMDefine::COLS]) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : cells) {
        nlohmann::json cols = nlohmann::json::array();
        for (const T& cell : row) {
            cols.push_back(cell);
        }
        rows.push_back(std::move(cols));
    }
    return rows;
}

// A formatter buffer as text, up to its first NUL (all 20 bytes when there is none).
std::string bufferText(const char (&buffer)[20]) {
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// Each global by its name, read when asked for: a check reads one of them once a frame.
struct Global {
    // The key in the dump and the name a check asks for, compared exactly, case included.
    const char* name;
    // A plain function pointer, so an entry holds no value of its own and each call sees the
    // global as it is at that moment.
    nlohmann::json (*read)();
};

// The global itself is the template argument, so every one gets its own function without
// parameters, whose address fits Global::read. The return converts the current value to JSON.
template <auto& global>
nlohmann::json valueOf() {
    return global;
}

// Adding a global here is enough for both globals() and global() to find it. The boards go through
// grid() and the character buffers through bufferText(), as neither should be converted directly.
// The buffer lambdas spell out their return type because bufferText() gives a std::string, and a
// lambda returning that would not convert to the pointer type of Global::read.
const Global kGlobals[] = {
    {"kiv_arrPlom_current", [] { return grid(kiv_arrPlom_current); }},
    {"kiv_arrPlom_coin", [] { return grid(kiv_arrPlom_coin); }},
    {"kiv_arrPlom_change", [] { return grid(kiv_arrPlom_change); }},
    {"kiv_arrPlom_visit", [] { return grid(kiv_arrPlom_visit); }},
    {"kiv_score", valueOf<kiv_score>},
    {"kiv_scoreNew", valueOf<kiv_scoreNew>},
    {"kiv_best", valueOf<kiv_best>},
    {"kiv_coin", valueOf<kiv_coin>},
    {"kiv_coinValue1Remove", valueOf<kiv_coinValue1Remove>},
    {"kiv_coinValue3Swap", valueOf<kiv_coinValue3Swap>},
    {"kiv_curMaxNumber", valueOf<kiv_curMaxNumber>},
    {"kiv_niceMaxNumber", valueOf<kiv_niceMaxNumber>},
    {"kiv_nHint", valueOf<kiv_nHint>},
    {"kiv_nSpin", valueOf<kiv_nSpin>},
    {"kiv_progressBar", valueOf<kiv_progressBar>},
    {"kiv_dt", valueOf<kiv_dt>},
    {"kiv_hasSound", valueOf<kiv_hasSound>},
    {"kiv_hasMusic", valueOf<kiv_hasMusic>},
    {"kiv_style", valueOf<kiv_style>},
    {"imgBgKIV", valueOf<imgBgKIV>},
    {"kiv_countLaunch", valueOf<kiv_countLaunch>},
    {"kiv_typeBot", valueOf<kiv_typeBot>},
    {"kiv_scrWidth", valueOf<kiv_scrWidth>},
    {"kiv_scrHeight", valueOf<kiv_scrHeight>},
    {"kiv_rate", valueOf<kiv_rate>},
    {"kiv_rateScale", valueOf<kiv_rateScale>},
    {"kiv_wSlot", valueOf<kiv_wSlot>},
    {"kiv_hSlot", valueOf<kiv_hSlot>},
    {"kiv_1part2Slot", valueOf<kiv_1part2Slot>},
    {"kiv_1part4Slot", valueOf<kiv_1part4Slot>},
    {"kiv_stateGame", valueOf<kiv_stateGame>},
    {"kiv_isHomeScreen", valueOf<kiv_isHomeScreen>},
    {"kiv_showTuto", valueOf<kiv_showTuto>},
    {"g_isFirstLaunch", valueOf<g_isFirstLaunch>},
    {"kiv_isShowGDPR", valueOf<kiv_isShowGDPR>},
    {"kiv_canUseVideoAds", valueOf<kiv_canUseVideoAds>},
    {"g_sdFolder", valueOf<g_sdFolder>},
    {"m_countLostAds", valueOf<m_countLostAds>},
    {"m_doOnceAds", valueOf<m_doOnceAds>},
    {"strCurScore", []() -> nlohmann::json { return bufferText(strCurScore); }},
    {"strCurScore2", []() -> nlohmann::json { return bufferText(strCurScore2); }},
    {"g_bgm_id", valueOf<g_bgm_id>},
    {"g_bgm_file", valueOf<g_bgm_file>},
};

}  // namespace

// The same data as the kiv_arrPlom_current entry of globals(), read afresh on each call.
nlohmann::json board() {
    return grid(kiv_arrPlom_current);
}

// Same shape as board(), so equal indices in the two results mean the same cell.
nlohmann::json coins() {
    return grid(kiv_arrPlom_coin);
}

// Calls every reader in the table, which makes this the costly way to get at one value; global()
// is there for that.
nlohmann::json globals() {
    // Starts as an explicit object, since a default JSON value would be null.
    nlohmann::json g = nlohmann::json::object();
    for (const Global& global : kGlobals) {
        g[global.name] = global.read();
    }
    return g;
}

// Walks the table and runs only the reader that matches. An unknown name gives an empty optional
// rather than a JSON null, and addEntry() then leaves the key out of its section.
std::optional<nlohmann::json> global(const std::string& name) {
    for (const Global& global : kGlobals) {
        if (name == global.name) {
            return global.read();
        }
    }
    return std::nullopt;
}

}  // namespace state_dump
