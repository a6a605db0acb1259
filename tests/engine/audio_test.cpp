#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "audio_backend.h"
#include "engine/audio.h"
#include "engine_fixture.h"

namespace enginetest {
namespace {

using engine::AudioEvent;
using engine::AudioPlayer;
using engine::AudioRecording;
using engine::Offscreen;

class AudioTest : public EngineTest {};

TEST_F(AudioTest, FinishCallbackComesOnTheFrameTheSoundEnds) {
    const double length = writeMp3("song.mp3", 0.5);
    const int id = AudioPlayer::play("song.mp3", false, 0.7f);
    ASSERT_NE(id, AudioPlayer::INVALID_ID);
    std::vector<double> finishedAt;
    AudioPlayer::setFinishCallback(id, [&](int fid, const std::string& path) {
        EXPECT_EQ(fid, id);
        EXPECT_EQ(path, "song.mp3");
        finishedAt.push_back(Offscreen::now());
    });
    Offscreen::step(static_cast<int>(std::floor(length * 60.0)));
    EXPECT_TRUE(finishedAt.empty());
    Offscreen::step(1);
    ASSERT_EQ(finishedAt.size(), 1u);
    EXPECT_GE(finishedAt[0], length);
    EXPECT_LT(finishedAt[0], length + 1.0 / 60.0);
    EXPECT_FALSE(AudioPlayer::isPlaying(id));
}

TEST_F(AudioTest, SoundsEndingInOneFrameFinishInTheOrderTheyEnded) {
    writeMp3("long.mp3", 0.1);
    writeMp3("short.mp3", 0.1);
    AudioPlayer::setLengthOverride("long.mp3", 0.9);
    AudioPlayer::setLengthOverride("short.mp3", 0.6);
    std::vector<std::string> order;
    for (const char* name : {"long.mp3", "short.mp3"}) {
        AudioPlayer::setFinishCallback(
            AudioPlayer::play(name), [&](int, const std::string& path) { order.push_back(path); });
    }
    Offscreen::setFrameTime(1.0);
    Offscreen::step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"short.mp3", "long.mp3"}));
}

TEST_F(AudioTest, MusicThatRestartsItselfFromItsFinishCallback) {
    // The game's way of looping music: play once, and play again when it ends.
    AudioPlayer::setLengthOverride("theme.mp3", 1.0);
    writeMp3("theme.mp3", 0.1);
    int plays = 0;
    std::function<void()> start = [&] {
        ++plays;
        const int id = AudioPlayer::play("theme.mp3");
        AudioPlayer::setFinishCallback(id, [&](int, const std::string&) { start(); });
    };
    start();
    Offscreen::advance(3.5);
    EXPECT_EQ(plays, 4);
}

TEST_F(AudioTest, PausedTimeDoesNotCountAndStoppedSoundsDoNotFinish) {
    AudioPlayer::setLengthOverride("a.mp3", 1.0);
    writeMp3("a.mp3", 0.1);
    int finished = 0;
    const int paused = AudioPlayer::play("a.mp3");
    const int stopped = AudioPlayer::play("a.mp3");
    const int looped = AudioPlayer::play("a.mp3", true);
    for (int id : {paused, stopped, looped}) {
        AudioPlayer::setFinishCallback(id, [&](int, const std::string&) { ++finished; });
    }
    Offscreen::advance(0.5);
    AudioPlayer::pause(paused);
    AudioPlayer::stop(stopped);
    Offscreen::advance(2.0);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(AudioPlayer::isPlaying(looped));
    AudioPlayer::resume(paused);
    Offscreen::advance(0.45);
    EXPECT_EQ(finished, 0);
    Offscreen::advance(0.1);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioTest, RecordingListsWhatWasAskedAndMissingFilesGiveNoId) {
    writeMp3("click.mp3", 0.2);
    bool preloaded = false;
    AudioPlayer::preload("click.mp3", [&](bool ok) { preloaded = ok; });
    bool missingPreload = true;
    AudioPlayer::preload("nothing.mp3", [&](bool ok) { missingPreload = ok; });
    EXPECT_FALSE(preloaded);  // answered on the main thread, at the next frame
    Offscreen::step(1);
    EXPECT_TRUE(preloaded);
    EXPECT_FALSE(missingPreload);

    EXPECT_EQ(AudioPlayer::play("nothing.mp3"), AudioPlayer::INVALID_ID);
    std::ofstream(dir() / "noise.mp3") << "not a sound at all";
    EXPECT_EQ(AudioPlayer::play("noise.mp3"), AudioPlayer::INVALID_ID);

    const int id = AudioPlayer::play("click.mp3", true, 0.5f);
    AudioPlayer::uncache("click.mp3");  // stops what plays it
    EXPECT_FALSE(AudioPlayer::isPlaying(id));
    AudioPlayer::end();

    using K = AudioEvent::Kind;
    std::vector<K> kinds;
    for (const AudioEvent& e : AudioPlayer::recording()) {
        kinds.push_back(e.kind);
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::Preload, K::Preload, K::Play, K::Play, K::Play, K::Stop,
                                     K::Uncache, K::End}));
    const AudioEvent& played = AudioPlayer::recording()[4];
    EXPECT_EQ(played.path, "click.mp3");
    EXPECT_EQ(played.id, id);
    EXPECT_TRUE(played.loop);
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_NEAR(played.time, 1.0 / 60.0, 1e-9);
    EXPECT_EQ(AudioPlayer::recording()[2].id, AudioPlayer::INVALID_ID);
}

TEST_F(AudioTest, RecordingKeepsEveryEventAcrossItsBlocksAndPathsOutliveThePlayer) {
    writeMp3("tick.mp3", 0.1);
    const std::size_t events = AudioRecording::kBlock * 2 + 5;
    for (std::size_t i = 0; i < events; ++i) {
        AudioPlayer::play("tick.mp3", false, static_cast<float>(i % 100) / 100.0f);
    }
    const engine::AudioRecording& rec = AudioPlayer::recording();
    ASSERT_EQ(rec.size(), events);
    std::size_t seen = 0;
    for (const AudioEvent& e : rec) {
        ASSERT_EQ(e.id, static_cast<int>(seen)) << "event " << seen;
        ++seen;
    }
    EXPECT_EQ(seen, events);
    for (std::size_t i : {AudioRecording::kBlock - 1, AudioRecording::kBlock, events - 1}) {
        EXPECT_EQ(rec[i].id, static_cast<int>(i));
        EXPECT_FLOAT_EQ(rec[i].volume, static_cast<float>(i % 100) / 100.0f);
    }
    // The recorded path still reads after the player ended and the caller's string is gone.
    AudioPlayer::end();
    EXPECT_EQ(rec.back().kind, AudioEvent::Kind::End);
    EXPECT_EQ(rec[events - 1].path, "tick.mp3");
    // Cleared, it records from the start again.
    AudioPlayer::clearRecording();
    EXPECT_TRUE(rec.empty());
    EXPECT_EQ(rec.begin(), rec.end());
    AudioPlayer::play(std::string("tick") + ".mp3");
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].path, "tick.mp3");
}

// The windowed player on SDL_mixer, through SDL's dummy audio device (no sound card needed:
// it plays in real time, silently). A window calls framePresented after each frame it shows.
class MixerTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        // SDL_mixer takes a pause made in SDL's first millisecond for none (its tick is 0);
        // in a game SDL has long been running when anything plays.
        SDL_InitSubSystem(SDL_INIT_TIMER);
        SDL_Delay(2);
        writeWav("beep.wav", 0.1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::audio::useMixer();
    }
    void TearDown() override {
        engine::audio::useRecording();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        AudioTest::TearDown();
    }

    // 16-bit silence of the given length (mono, or stereo at 48 kHz: a track of a second is
    // then big enough to be streamed rather than decoded).
    void writeWav(const std::string& name, double seconds, bool stereo = false) {
        const int rate = stereo ? 48000 : 22050;
        const int channels = stereo ? 2 : 1;
        std::vector<Sint16> samples(static_cast<std::size_t>(rate * seconds) * channels, 0);
        std::ofstream out(dir() / name, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        out << "RIFF";
        u32(36 + bytes);
        out << "WAVEfmt ";
        u32(16);
        u16(1);
        u16(static_cast<std::uint16_t>(channels));
        u32(static_cast<std::uint32_t>(rate));
        u32(static_cast<std::uint32_t>(rate * 2 * channels));
        u16(static_cast<std::uint16_t>(2 * channels));
        u16(16);
        out << "data";
        u32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    }

    static bool deviceOpen() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

    // Frames as a window runs them: the frame, then it is shown.
    static void showFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Offscreen::step(1);
            engine::audio::framePresented();
        }
    }

    // Runs shown frames in real time until done() holds or three seconds pass.
    template <typename Done>
    static bool showFramesUntil(Done done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            showFrames(1);
        }
        return done();
    }
};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// What a first frame asks (the splash's preloads, a sound) waits for the frame to be shown:
// the device opens after it, the sounds start as they were left, the preloads are answered
// over the next frames and a missing file is named once.
TEST_F(MixerTest, AskedBeforeTheFirstFrameIsShownWaitsForIt) {
    std::vector<std::pair<std::string, bool>> answers;
    for (const char* name : {"beep.wav", "gone.wav", "dropped.wav"}) {
        AudioPlayer::preload(name, [&answers, name](bool ok) { answers.emplace_back(name, ok); });
    }
    AudioPlayer::uncache("dropped.wav");
    const int played = AudioPlayer::play("beep.wav");
    const int paused = AudioPlayer::play("beep.wav");
    const int stopped = AudioPlayer::play("beep.wav");
    for (int id : {played, paused, stopped}) {
        ASSERT_NE(id, AudioPlayer::INVALID_ID);
    }
    AudioPlayer::pause(paused);
    AudioPlayer::stop(stopped);
    std::vector<int> finished;
    for (int id : {played, paused, stopped}) {
        AudioPlayer::setFinishCallback(
            id, [&](int fid, const std::string&) { finished.push_back(fid); });
    }
    EXPECT_TRUE(AudioPlayer::isPlaying(played));
    EXPECT_FALSE(AudioPlayer::isPlaying(paused));
    EXPECT_FALSE(AudioPlayer::isPlaying(stopped));

    // Frames that are not shown open nothing; only the called-off preload is answered.
    Offscreen::step(3);
    EXPECT_FALSE(deviceOpen());
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"dropped.wav", false}}));

    ::testing::internal::CaptureStderr();
    engine::audio::framePresented();
    if (!deviceOpen()) {
        ::testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << SDL_GetError();
    }
    showFrames(3);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{
                           {"dropped.wav", false}, {"beep.wav", true}, {"gone.wav", false}}));
    EXPECT_EQ(occurrences(log, "sound gone.wav ("), 1u) << log;
    EXPECT_EQ(occurrences(log, "sound "), 1u) << log;

    EXPECT_TRUE(showFramesUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<int>{played});
    EXPECT_FALSE(AudioPlayer::isPlaying(paused));
    AudioPlayer::resume(paused);
    EXPECT_TRUE(showFramesUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished, (std::vector<int>{played, paused}));
}

// Once a frame was shown, a play opens the device at once; the finish call-back arrives
// from the mixer's thread and is handed to the main thread's frame.
TEST_F(MixerTest, AfterTheFirstFrameAPlayOpensTheDeviceAndFinishesOnTheMainThread) {
    engine::audio::framePresented();
    EXPECT_FALSE(deviceOpen());  // nothing asked yet: no device
    const int id = AudioPlayer::play("beep.wav");
    if (id == AudioPlayer::INVALID_ID) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << SDL_GetError();
    }
    EXPECT_TRUE(deviceOpen());
    const auto mainThread = std::this_thread::get_id();
    bool finished = false;
    AudioPlayer::setFinishCallback(id, [&](int, const std::string&) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        finished = true;
    });
    EXPECT_TRUE(showFramesUntil([&] { return finished; }));
}

// A track is streamed by SDL_mixer's music stream instead of being decoded in the frame that
// starts it, behind the same ids as every other sound: a looping one pauses, resumes, stops
// (without a finish call-back) and starts again from the cache; one played once finishes and
// is restarted by its call-back, as the game's music is; an effect meanwhile stays a chunk.
TEST_F(MixerTest, TracksStreamBehindTheSameIdsAsEffects) {
    writeWav("loop.wav", 0.2);
    writeWav("theme.wav", 1.0, true);
    engine::audio::framePresented();
    const int looped = AudioPlayer::play("loop.wav", true, 0.5f);
    if (looped == AudioPlayer::INVALID_ID) {
        GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << SDL_GetError();
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    const int effect = AudioPlayer::play("beep.wav");
    ASSERT_NE(effect, AudioPlayer::INVALID_ID);
    int finishedLooped = 0;
    AudioPlayer::setFinishCallback(looped, [&](int, const std::string&) { ++finishedLooped; });
    EXPECT_TRUE(AudioPlayer::isPlaying(looped));
    EXPECT_TRUE(AudioPlayer::isPlaying(effect));

    // The background pause: just what plays, resumed by id.
    AudioPlayer::pause(effect);
    const std::vector<int> paused = AudioPlayer::pausePlaying();
    EXPECT_EQ(paused, std::vector<int>{looped});
    EXPECT_FALSE(AudioPlayer::isPlaying(looped));
    EXPECT_EQ(Mix_PausedMusic(), 1);
    AudioPlayer::resume(looped);
    EXPECT_TRUE(AudioPlayer::isPlaying(looped));
    EXPECT_FALSE(AudioPlayer::isPlaying(effect));
    // Longer than the loop: a looping track does not end by itself.
    showFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    showFrames(1);
    EXPECT_TRUE(AudioPlayer::isPlaying(looped));
    AudioPlayer::stop(looped);
    showFrames(2);
    EXPECT_FALSE(AudioPlayer::isPlaying(looped));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(finishedLooped, 0);

    // Played once and restarted from its finish call-back, by a new id each time.
    std::vector<int> themeIds;
    std::function<void()> start = [&] {
        const int id = AudioPlayer::play("theme.wav");
        ASSERT_NE(id, AudioPlayer::INVALID_ID);
        themeIds.push_back(id);
        AudioPlayer::setFinishCallback(id, [&](int, const std::string&) { start(); });
    };
    start();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(showFramesUntil([&] { return themeIds.size() == 2; }));
    EXPECT_TRUE(AudioPlayer::isPlaying(themeIds.back()));
    EXPECT_FALSE(AudioPlayer::isPlaying(themeIds.front()));
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // Uncached while it plays: it stops without finishing, and a play opens it again.
    AudioPlayer::uncache("theme.wav");
    showFrames(1);
    EXPECT_EQ(themeIds.size(), 2u);
    EXPECT_FALSE(AudioPlayer::isPlaying(themeIds.back()));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    const int again = AudioPlayer::play("theme.wav");
    EXPECT_TRUE(AudioPlayer::isPlaying(again));
    AudioPlayer::stop(again);
}

// Asked before the first frame, a track waits as a chunk would, paused if it was left paused;
// a missing track is named once however often it is asked for.
TEST_F(MixerTest, ATrackAskedBeforeTheFirstFrameAndAMissingOne) {
    writeWav("theme.wav", 1.0, true);
    const int id = AudioPlayer::play("theme.wav", true);
    ASSERT_NE(id, AudioPlayer::INVALID_ID);
    AudioPlayer::pause(id);
    ::testing::internal::CaptureStderr();
    engine::audio::framePresented();
    if (!deviceOpen()) {
        ::testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no audio device, not even SDL's dummy one: " << SDL_GetError();
    }
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(AudioPlayer::isPlaying(id));
    AudioPlayer::resume(id);
    EXPECT_TRUE(AudioPlayer::isPlaying(id));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioPlayer::play("gone.mp3", true), AudioPlayer::INVALID_ID);
        showFrames(1);
    }
    EXPECT_TRUE(AudioPlayer::isPlaying(id));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(occurrences(log, "sound gone.mp3 ("), 1u) << log;
    EXPECT_EQ(occurrences(log, "sound "), 1u) << log;
}

// No device at all: one line says so and no file that is there is blamed (a missing one still
// is); waiting preloads answer false, waiting sounds end without a call-back and later ones
// get no id.
TEST_F(MixerTest, WithoutADeviceOneLineNamesItAndOnlyAMissingFile) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<bool> answers;
    AudioPlayer::preload("beep.wav", [&](bool ok) { answers.push_back(ok); });
    AudioPlayer::preload("gone.wav", [&](bool ok) { answers.push_back(ok); });
    const int id = AudioPlayer::play("beep.wav");
    ASSERT_NE(id, AudioPlayer::INVALID_ID);
    bool finished = false;
    AudioPlayer::setFinishCallback(id, [&](int, const std::string&) { finished = true; });

    ::testing::internal::CaptureStderr();
    showFrames(3);
    EXPECT_EQ(AudioPlayer::play("beep.wav"), AudioPlayer::INVALID_ID);
    AudioPlayer::preload("beep.wav", [&](bool ok) { answers.push_back(ok); });
    showFrames(1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(AudioPlayer::isPlaying(id));
    EXPECT_FALSE(finished);
    EXPECT_EQ(occurrences(log, "audio device: "), 1u) << log;
    EXPECT_EQ(occurrences(log, "sound gone.wav ("), 1u) << log;
    EXPECT_EQ(occurrences(log, "sound "), 1u) << log;
}

}  // namespace
}  // namespace enginetest
