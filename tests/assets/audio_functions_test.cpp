// The music and effect functions against the offscreen engine's recording audio player:
// what each call asks of the player, and the music state it leaves behind.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/chain_melody.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "rules/plom_define.h"

namespace {

using engine::AudioEvent;
using engine::AudioPlayer;

// One line per event: "play mp3/x.mp3 once 1.00", "stop #3", "uncache mp3/x.mp3" ...
std::string describe(const AudioEvent& e) {
    // Each listed kind returns from its own case, so only a value outside them reaches "?". Stop,
    // pause and resume show an id instead of a path, so tests note g_bgm_id before it changes.
    switch (e.kind) {
        case AudioEvent::Kind::Play:
            // std::to_string writes six decimals, so volume 1 becomes "1.000000" and its first
            // four characters give "1.00". The cut does not round: 0.999 would read "0.99".
            return "play " + std::string(e.path) + (e.loop ? " looped " : " once ") +
                   std::to_string(e.volume).substr(0, 4);
        case AudioEvent::Kind::Stop:
            return "stop #" + std::to_string(e.id);
        case AudioEvent::Kind::Pause:
            return "pause #" + std::to_string(e.id);
        case AudioEvent::Kind::Resume:
            return "resume #" + std::to_string(e.id);
        case AudioEvent::Kind::Preload:
            return "preload " + std::string(e.path);
        case AudioEvent::Kind::Uncache:
            return "uncache " + std::string(e.path);
        case AudioEvent::Kind::Finish:
            return "finish " + std::string(e.path);
        case AudioEvent::Kind::End:
            return "end";
    }
    return "?";
}

// Each test begins with no track, both switches on, the home screen and an empty recording, so a
// bare playMusicGame() starts mp3/home.mp3. takeEvents() is public because runUntilTheTrackEnds(),
// a free function, calls it.
class MusicAndEffects : public ::testing::Test {
  public:
    // The events since the last call, described.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        for (const AudioEvent& e : AudioPlayer::recording()) {
            out.push_back(describe(e));
        }
        AudioPlayer::clearRecording();
        return out;
    }

  protected:
    void SetUp() override {
        // The order must match the indices in TearDown(): 0 music, 1 sound, 2 home screen.
        saved_ = {kiv_hasMusic, kiv_hasSound, kiv_isHomeScreen};
        engine::Offscreen::start({800.0f, 1280.0f});
        g_bgm_id = INVALID_AUDIO_ID;
        g_bgm_file.clear();
        kiv_hasMusic = true;
        kiv_hasSound = true;
        kiv_isHomeScreen = true;
        AudioPlayer::clearRecording();
    }

    void TearDown() override {
        // The track is stopped while the engine still runs, which also clears the global music
        // state. This works even after a test that leaves kiv_hasMusic off, as stopping ignores
        // that switch.
        stopMusicGame();
        engine::Offscreen::stop();
        kiv_hasMusic = saved_[0];
        kiv_hasSound = saved_[1];
        kiv_isHomeScreen = saved_[2];
    }

    std::string stopOf(std::int32_t id) { return "stop #" + std::to_string(id); }

    std::array<bool, 3> saved_{};
};

TEST_F(MusicAndEffects, EffectsPlayOnceWhenSoundIsOnAndTheIdIsKnown) {
    // Ids 16 and 53 behave like 0 and -1: nothing is asked of the player. The last two rows use
    // ids that do have an effect, so only the switch can silence them.
    const struct {
        bool hasSound;
        std::int32_t id;
        std::vector<std::string> events;
    } cases[] = {
        {true, 1, {"play mp3/click.mp3 once 1.00"}},
        {true, 38, {"play mp3/spinning.mp3 once 1.00"}},
        {true, 66, {"play mp3/node7si.mp3 once 1.00"}},
        {true, 16, {}},
        {true, 53, {}},
        {true, 0, {}},
        {true, -1, {}},
        {false, 1, {}},
        {false, 60, {}},
    };
    for (const auto& c : cases) {
        kiv_hasSound = c.hasSound;
        playSoundGame(c.id);
        EXPECT_EQ(takeEvents(), c.events) << "id " << c.id << " sound " << c.hasSound;
    }
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID) << "an effect must not touch the music state";
}

TEST_F(MusicAndEffects, PreloadsTheStartupEffectsInOrder) {
    const char* names[] = {"click",    "miss", "select",   "merge",  "remove",
                           "choose",   "igm",  "changebg", "gogame", "continuegame",
                           "gameover", "up",   "down",     "swap",   "newgame",
                           "option",   "add",  "add1",     "add2",   "add3",
                           "add4",     "add5", "add6",     "add7",   "add8"};
    // Vectors compare element by element, so a missing, extra or misplaced preload fails the test.
    // The name "click", for instance, becomes "preload mp3/click.mp3".
    std::vector<std::string> expected;
    for (const char* n : names) {
        expected.push_back(std::string("preload mp3/") + n + ".mp3");
    }
    cacheSoundKIV();
    EXPECT_EQ(takeEvents(), expected);
}

TEST_F(MusicAndEffects, PreloadsAnEffectByIdWithoutPlayingIt) {
    const struct {
        std::int32_t id;
        std::vector<std::string> events;
    } cases[] = {
        {60, {"preload mp3/node1do.mp3"}},
        {21, {"preload mp3/add.mp3"}},
        {16, {}},
        {-1, {}},
    };
    // The history is compared with its size at this point, so effects already in it do not matter.
    const std::size_t played = soundHistory().size();
    for (const auto& c : cases) {
        preloadSoundGame(c.id);
        EXPECT_EQ(takeEvents(), c.events) << "id " << c.id;
    }
    EXPECT_EQ(soundHistory().size(), played) << "a preload is not a played effect";
}

TEST_F(MusicAndEffects, PlaysTheScreensTrackOnceAtFullVolume) {
    const struct {
        bool home;
        const char* file;
    } screens[] = {{true, "mp3/home.mp3"}, {false, "mp3/game.mp3"}};
    for (const auto& s : screens) {
        // Drops the previous screen's track, and the next line its stop and uncache events, so the
        // comparison below sees the new play alone. In the first round there is no track to stop.
        stopMusicGame();
        takeEvents();
        kiv_isHomeScreen = s.home;
        playMusicGame();
        EXPECT_EQ(takeEvents(),
                  std::vector<std::string>{std::string("play ") + s.file + " once 1.00"});
        EXPECT_NE(g_bgm_id, INVALID_AUDIO_ID);
        EXPECT_EQ(g_bgm_file, s.file);
        EXPECT_TRUE(AudioPlayer::isPlaying(g_bgm_id));
    }
}

TEST_F(MusicAndEffects, ChangingScreenSwitchesTrackAndUnloadsTheFormer) {
    playMusicGame();
    const std::int32_t homeId = g_bgm_id;
    takeEvents();
    kiv_isHomeScreen = false;
    playMusicGame();
    // The old track is stopped and unloaded before the new one starts. The parentheses around the
    // vector keep the commas in its braces from splitting the macro's arguments.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{stopOf(homeId), "uncache mp3/home.mp3",
                                                      "play mp3/game.mp3 once 1.00"}));
    EXPECT_EQ(g_bgm_file, "mp3/game.mp3");
    EXPECT_NE(g_bgm_id, homeId);
    EXPECT_FALSE(AudioPlayer::isPlaying(homeId));
}

TEST_F(MusicAndEffects, SameTrackRestartsFromItsBeginningAndStaysCached) {
    playMusicGame();
    const std::int32_t first = g_bgm_id;
    takeEvents();
    playMusicGame();
    // The same file means no uncache between the stop and the play, unlike a change of screen. The
    // restart gets a new id while g_bgm_file stays as it was.
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{stopOf(first), "play mp3/home.mp3 once 1.00"}));
    EXPECT_EQ(g_bgm_file, "mp3/home.mp3");
    EXPECT_NE(g_bgm_id, first);
    EXPECT_FALSE(AudioPlayer::isPlaying(first));
    EXPECT_TRUE(AudioPlayer::isPlaying(g_bgm_id));
}

TEST_F(MusicAndEffects, MusicSwitchedOffNeitherStartsNorStops) {
    kiv_hasMusic = false;
    playMusicGame();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_TRUE(g_bgm_file.empty());

    // A track still playing is left alone.
    kiv_hasMusic = true;
    playMusicGame();
    const std::int32_t playing = g_bgm_id;
    takeEvents();
    kiv_hasMusic = false;
    // The screen changes too, so a call that acted despite the switch would show up as a move to
    // mp3/game.mp3.
    kiv_isHomeScreen = false;
    playMusicGame();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(g_bgm_id, playing);
    EXPECT_EQ(g_bgm_file, "mp3/home.mp3");
    EXPECT_TRUE(AudioPlayer::isPlaying(playing));
}

TEST_F(MusicAndEffects, StopUnloadsOnceAndIgnoresTheSwitch) {
    playMusicGame();
    const std::int32_t id = g_bgm_id;
    takeEvents();
    kiv_hasMusic = false;  // stopping does not depend on it
    stopMusicGame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{stopOf(id), "uncache mp3/home.mp3"}));
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_TRUE(g_bgm_file.empty());
    stopMusicGame();
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(MusicAndEffects, PauseAndResumeOnlyWithATrack) {
    pauseMusicGame();
    resumeMusicGame();
    EXPECT_TRUE(takeEvents().empty());

    playMusicGame();
    const std::int32_t id = g_bgm_id;
    takeEvents();
    pauseMusicGame();
    // A paused track does not count as playing, yet its id and file are kept, so resuming
    // continues under the same id.
    EXPECT_FALSE(AudioPlayer::isPlaying(id));
    resumeMusicGame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"pause #" + std::to_string(id),
                                                      "resume #" + std::to_string(id)}));
    EXPECT_EQ(g_bgm_id, id);
    EXPECT_EQ(g_bgm_file, "mp3/home.mp3");
}

// Runs the virtual clock until the track playing now has ended (tracks last at most a
// minute) and returns what happened meanwhile.
std::vector<std::string> runUntilTheTrackEnds(MusicAndEffects& test) {
    std::vector<std::string> events;
    // Sixty-one steps of one second go just past the longest track. The loop ends after the first
    // second that brings events, so a finish and a restart within that second come back together.
    // A silent player gives an empty list after all the steps.
    for (int second = 0; second < 61; ++second) {
        engine::Offscreen::advance(1.0);
        for (const std::string& e : test.takeEvents()) {
            events.push_back(e);
        }
        if (!events.empty()) {
            break;
        }
    }
    return events;
}

TEST_F(MusicAndEffects, TrackRestartsWhenItEndsAndFollowsTheScreen) {
    playMusicGame();
    const std::int32_t first = g_bgm_id;
    // Removes the first play event, which would otherwise end the wait after one second, before
    // the track finishes.
    takeEvents();
    // Looping keeps the track in the cache: it is not read again.
    EXPECT_EQ(runUntilTheTrackEnds(*this),
              (std::vector<std::string>{"finish mp3/home.mp3", "play mp3/home.mp3 once 1.00"}));
    EXPECT_NE(g_bgm_id, first);
    EXPECT_NE(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_EQ(g_bgm_file, "mp3/home.mp3");
    EXPECT_TRUE(AudioPlayer::isPlaying(g_bgm_id));

    // Meanwhile the player went to the game screen: the next start plays its track.
    kiv_isHomeScreen = false;
    // Changing the flag alone asks nothing of the player; the switch waits for the end of the
    // track. No stop event appears, since the track has already finished by itself.
    EXPECT_EQ(runUntilTheTrackEnds(*this),
              (std::vector<std::string>{"finish mp3/home.mp3", "uncache mp3/home.mp3",
                                        "play mp3/game.mp3 once 1.00"}));
    EXPECT_EQ(g_bgm_file, "mp3/game.mp3");

    // A stopped track does not come back.
    stopMusicGame();
    takeEvents();
    EXPECT_TRUE(runUntilTheTrackEnds(*this).empty());
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_TRUE(g_bgm_file.empty());
}

TEST_F(MusicAndEffects, TrackThatCannotPlayLeavesMusicStopped) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / "quarnel_assets_no_music";
    // An existing directory is no error here, so repeated runs work. Nothing is put into it, so
    // mp3/home.mp3 cannot be found under this root.
    std::filesystem::create_directories(empty);
    const std::string root = engine::FileUtils::resourceRoot();
    engine::FileUtils::setResourceRoot(empty.string());
    playMusicGame();
    // The root is put back right after the call, before any check, so the second playMusicGame()
    // and later tests find the files again.
    engine::FileUtils::setResourceRoot(root);
    EXPECT_EQ(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_TRUE(g_bgm_file.empty());
    // And the next call, with the file back, starts normally.
    playMusicGame();
    EXPECT_NE(g_bgm_id, INVALID_AUDIO_ID);
    EXPECT_EQ(g_bgm_file, "mp3/home.mp3");
}

TEST_F(MusicAndEffects, ChainNotesPlayThroughTheSoundSwitch) {
    // playChainNote() advances the counter it is given. From 6 it plays note 66, mp3/node7si.mp3,
    // and leaves 7; the muted call then moves 7 to 8 without an event.
    std::int32_t counter = 6;
    playChainNote(counter);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"play mp3/node7si.mp3 once 1.00"});
    kiv_hasSound = false;
    playChainNote(counter);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(counter, 8) << "the melody moves on while sound is off";
    counter = -1;
    kiv_hasSound = true;
    // A negative counter yields no note, so the silence comes from the counter and not from the
    // switch. The step still takes -1 to 0.
    playChainNote(counter);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(counter, 0);
}

}  // namespace
