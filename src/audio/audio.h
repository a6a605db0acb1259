// Music and sound effects: one background track per screen, restarted when it ends, and short
// effects played by id, both gated by the player's switches kiv_hasMusic and kiv_hasSound.
// Sits directly on the engine's audio player; main thread only.
// Depends on the engine's audio player and the rules' switches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The engine audio player's id for no sound.
inline constexpr std::int32_t INVALID_AUDIO_ID = -1;

// The music track now playing or paused, INVALID_AUDIO_ID when none.
extern std::int32_t g_bgm_id;
// Path of the music now playing or paused; empty when none.
extern std::string g_bgm_file;
// Sound effect id to path; ids absent from it play nothing.
extern const std::map<std::int32_t, std::string> g_soundFiles;

// The two tracks: the home screen's while the home scene exists, the game's otherwise.
inline constexpr const char* kHomeMusicFile = "mp3/home.mp3";
inline constexpr const char* kGameMusicFile = "mp3/game.mp3";

// Starts the current screen's track from its beginning (stopping and unloading the one
// playing); does nothing while music is switched off.
void playMusicGame();
// Stops and unloads the track; does nothing when none plays.
void stopMusicGame();
// Pauses or resumes the track, when there is one.
void pauseMusicGame();
void resumeMusicGame();
// Preloads the effects the first screens play most (called once at start-up).
void cacheSoundKIV();
// Loads effect id into the audio cache ahead of its first play (a scene that plays effects
// start-up does not preload); ids not in the table load nothing.
void preloadSoundGame(std::int32_t id);
// Plays effect id once, when sound is switched on and the id is known.
void playSoundGame(std::int32_t id);
// Ids of the effects playSoundGame played since start (or the last clear), oldest first.
const std::vector<std::int32_t>& soundHistory();
void clearSoundHistory();
