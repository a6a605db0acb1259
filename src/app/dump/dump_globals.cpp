// The game's globals by their names, and the board arrays.
#include "app/dump/dump_parts.h"

#include <cstring>
#include <string>

#include "audio/audio.h"
#include "rules/plom_define.h"

namespace state_dump {

namespace {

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

}  // namespace

nlohmann::json board() {
    return grid(kiv_arrPlom_current);
}

nlohmann::json coins() {
    return grid(kiv_arrPlom_coin);
}

nlohmann::json globals() {
    nlohmann::json g = nlohmann::json::object();
    g["kiv_arrPlom_current"] = grid(kiv_arrPlom_current);
    g["kiv_arrPlom_coin"] = grid(kiv_arrPlom_coin);
    g["kiv_arrPlom_change"] = grid(kiv_arrPlom_change);
    g["kiv_arrPlom_visit"] = grid(kiv_arrPlom_visit);
    g["kiv_score"] = kiv_score;
    g["kiv_scoreNew"] = kiv_scoreNew;
    g["kiv_best"] = kiv_best;
    g["kiv_coin"] = kiv_coin;
    g["kiv_coinValue1Remove"] = kiv_coinValue1Remove;
    g["kiv_coinValue3Swap"] = kiv_coinValue3Swap;
    g["kiv_curMaxNumber"] = kiv_curMaxNumber;
    g["kiv_niceMaxNumber"] = kiv_niceMaxNumber;
    g["kiv_nHint"] = kiv_nHint;
    g["kiv_nSpin"] = kiv_nSpin;
    g["kiv_progressBar"] = kiv_progressBar;
    g["kiv_dt"] = kiv_dt;
    g["kiv_hasSound"] = kiv_hasSound;
    g["kiv_hasMusic"] = kiv_hasMusic;
    g["kiv_style"] = kiv_style;
    g["imgBgKIV"] = imgBgKIV;
    g["kiv_countLaunch"] = kiv_countLaunch;
    g["kiv_typeBot"] = kiv_typeBot;
    g["kiv_scrWidth"] = kiv_scrWidth;
    g["kiv_scrHeight"] = kiv_scrHeight;
    g["kiv_rate"] = kiv_rate;
    g["kiv_rateScale"] = kiv_rateScale;
    g["kiv_wSlot"] = kiv_wSlot;
    g["kiv_hSlot"] = kiv_hSlot;
    g["kiv_1part2Slot"] = kiv_1part2Slot;
    g["kiv_1part4Slot"] = kiv_1part4Slot;
    g["kiv_stateGame"] = kiv_stateGame;
    g["kiv_isHomeScreen"] = kiv_isHomeScreen;
    g["kiv_showTuto"] = kiv_showTuto;
    g["g_isFirstLaunch"] = g_isFirstLaunch;
    g["kiv_isShowGDPR"] = kiv_isShowGDPR;
    g["kiv_canUseVideoAds"] = kiv_canUseVideoAds;
    g["g_sdFolder"] = g_sdFolder;
    g["m_countLostAds"] = m_countLostAds;
    g["m_doOnceAds"] = m_doOnceAds;
    g["strCurScore"] = bufferText(strCurScore);
    g["strCurScore2"] = bufferText(strCurScore2);
    g["g_bgm_id"] = g_bgm_id;
    g["g_bgm_file"] = g_bgm_file;
    return g;
}

}  // namespace state_dump
