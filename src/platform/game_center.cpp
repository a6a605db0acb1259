/*
 * Passes leaderboard requests from the singleton through the wrapper it owns to static Java
 * methods, filling in the stored default id where the caller names no board.
 */
#include "platform/game_center.h"

#include "platform/native_bridge.h"

void GameCenterWrapper_Android::init() {
    NativeBridge::callStaticVoidMethod(kPlayServiceClass, "init");
}

void GameCenterWrapper_Android::submitScore(int score, const std::string& leaderboardId) {
    NativeBridge::callStaticVoidMethod(kPlayServiceClass, "submitScore", score, leaderboardId);
}

void GameCenterWrapper_Android::showLeaderBoard(const std::string& leaderboardId) {
    NativeBridge::callStaticVoidMethod(kPlayServiceClass, "showLeaderboard", leaderboardId);
}

GameCenter::GameCenter(Token) : android(std::make_unique<GameCenterWrapper_Android>()) {}

GameCenter::~GameCenter() = default;

void GameCenter::init() {
    android->init();
}

void GameCenter::setDefaultLeaderboardId(const std::string& id) {
    defaultLeaderboardId = id;
}

void GameCenter::submitScore(int score) {
    // Until a default id is set this still calls the host, with an empty string as the board.
    android->submitScore(score, defaultLeaderboardId);
}

void GameCenter::showLeaderBoard() {
    // Goes through the virtual overload, so an override in a subclass handles the default board
    // too.
    showLeaderBoard(defaultLeaderboardId);
}

void GameCenter::showLeaderBoard(const std::string& id) {
    android->showLeaderBoard(id);
}
