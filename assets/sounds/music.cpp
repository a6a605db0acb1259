// The two background tracks: a calm one for the home screen and a livelier one for play.
// Both are in C major / A minor, the key of the chain melody, so the notes sit in the music.
// Each is rendered with its tails folded onto its start, so restarting it is seamless.

#include <cmath>
#include <vector>

#include "sound_list.h"

namespace soundgen {
namespace {

// Three or four notes in the songs below. The arpeggio wraps its index by their number, so notes
// must not be empty.
struct Chord {
    std::vector<float> notes;  // the pad's voicing (MIDI)
    float bass;                // the root in the bass octave
};

struct Note {
    float beat;   // from the start of the track
    float beats;  // length
    float pitch;  // MIDI
};

// Sets the drum pattern, the bass figure, several gains and the reverb in renderSong and drums;
// chords, melody and tempo are given apart from it.
enum class Groove { Calm, Lively };

// The number of bars alone fixes the length of the loop, so the melody should have one row for
// each chord.
struct Song {
    float bpm;
    Groove groove;
    std::vector<Chord> bars;  // one chord per 4/4 bar
    std::vector<Note> melody;
};

// Lays out a melody given bar by bar as (beats, pitch) pairs; pitch 0 is a rest.
std::vector<Note> melody(const std::vector<std::vector<std::pair<float, float>>>& bars) {
    std::vector<Note> out;
    float beat = 0.0f;
    for (const auto& bar : bars) {
        float inBar = 0.0f;
        for (auto [beats, pitch] : bar) {
            // A rest adds no note, but its beats still count below, so what follows it in the bar
            // stays in place.
            if (pitch > 0.0f) {
                out.push_back({beat + inBar, beats, pitch});
            }
            inBar += beats;
        }
        // Moves on by four beats whatever the pairs add up to, so a bar that is too long would
        // overlap the next and a short one would leave a gap. The home track's first bar fits: 1.5
        // + 0.5 + 1 + 1 = 4.
        beat += 4.0f;
    }
    return out;
}

Song homeSong() {
    const Chord cmaj7{{60, 64, 67, 71}, 48}, am7{{57, 60, 64, 67}, 45}, fmaj7{{53, 57, 60, 64}, 41},
        g{{55, 59, 62, 67}, 43}, em7{{52, 55, 59, 62}, 40}, dm7{{53, 57, 60, 62}, 38},
        g7{{53, 55, 59, 62}, 43};
    // Twelve bars at 80 bpm: a beat lasts 0.75 s, a bar 3 s and the loop 36 s. The closing g7
    // pulls back to the cmaj7 of the first bar.
    Song s{
        80.0f, Groove::Calm, {cmaj7, am7, fmaj7, g, cmaj7, em7, fmaj7, g, am7, fmaj7, dm7, g7}, {}};
    s.melody = melody({
        {{1.5f, 76}, {0.5f, 74}, {1, 72}, {1, 67}},
        {{1.5f, 69}, {0.5f, 72}, {2, 76}},
        {{1, 77}, {0.5f, 76}, {0.5f, 74}, {1, 72}, {1, 69}},
        {{1.5f, 71}, {0.5f, 72}, {2, 74}},
        {{1, 76}, {1, 79}, {1, 76}, {1, 72}},
        {{1.5f, 71}, {0.5f, 74}, {1, 76}, {1, 79}},
        {{1.5f, 81}, {0.5f, 79}, {1, 77}, {1, 76}},
        {{3, 74}, {1, 0}},
        {{1, 72}, {1, 76}, {1, 81}, {1, 79}},
        {{1.5f, 77}, {0.5f, 76}, {2, 72}},
        {{1, 74}, {1, 77}, {1, 76}, {1, 74}},
        {{1, 71}, {1, 74}, {2, 67}},
    });
    return s;
}

Song gameSong() {
    const Chord am{{57, 60, 64}, 45}, f{{53, 57, 60}, 41}, c{{55, 60, 64}, 48}, g{{55, 59, 62}, 43},
        e{{56, 59, 64}, 40}, em{{55, 59, 64}, 40};
    // Sixteen bars at 100 bpm: a beat lasts 0.6 s and the loop 38.4 s. Both e bars bring in G
    // sharp, outside C major, as 56 in the chord and 68 in the melody; it leads towards A minor,
    // on which the loop starts again.
    Song s{100.0f, Groove::Lively, {am, f, c, g, am, f, c, e, f, g, em, am, f, g, c, e}, {}};
    s.melody = melody({
        {{0.5f, 69}, {0.5f, 72}, {1, 76}, {0.5f, 74}, {0.5f, 72}, {0.5f, 71}, {0.5f, 72}},
        {{1, 69}, {0.5f, 65}, {0.5f, 69}, {1.5f, 72}, {0.5f, 0}},
        {{0.5f, 67}, {0.5f, 72}, {1, 76}, {1, 79}, {1, 76}},
        {{1.5f, 74}, {0.5f, 71}, {1, 67}, {1, 0}},
        {{0.5f, 69}, {0.5f, 72}, {1, 76}, {1, 81}, {0.5f, 79}, {0.5f, 76}},
        {{1, 77}, {0.5f, 76}, {0.5f, 72}, {1, 69}, {1, 72}},
        {{0.5f, 76}, {0.5f, 74}, {1, 72}, {1, 67}, {1, 72}},
        {{1.5f, 71}, {0.5f, 68}, {1, 64}, {1, 0}},
        {{1, 72}, {0.5f, 69}, {0.5f, 72}, {1, 77}, {1, 76}},
        {{1, 74}, {0.5f, 71}, {0.5f, 74}, {2, 79}},
        {{0.5f, 76}, {0.5f, 79}, {1, 83}, {1, 79}, {1, 76}},
        {{2, 81}, {1, 76}, {1, 72}},
        {{0.5f, 69}, {0.5f, 72}, {1, 77}, {0.5f, 76}, {0.5f, 74}, {1, 72}},
        {{0.5f, 71}, {0.5f, 74}, {1, 79}, {0.5f, 77}, {0.5f, 76}, {1, 74}},
        {{1.5f, 76}, {0.5f, 72}, {1, 67}, {1, 72}},
        {{1, 71}, {1, 68}, {1.5f, 76}, {0.5f, 0}},
    });
    return s;
}

// The slow attack and release let one chord swell in while the last one fades, rather than
// striking it.
Tone padVoice(float start, float length, float pitch, float pan, float gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = midiToHz(pitch);
    t.wave = Wave::Saw;
    t.gain = gain;
    t.attack = 0.5f;
    t.release = 0.9f;
    t.detuneCents = 9.0f;
    t.filter = Filter::LowPass;
    t.cutoff = 1000.0f;
    t.resonance = 0.6f;
    t.pan = pan;
    return t;
}

Tone bassVoice(float start, float length, float pitch, float gain) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = midiToHz(pitch);
    t.wave = Wave::Triangle;
    t.gain = gain;
    t.attack = 0.01f;
    t.decay = 0.9f;
    t.release = 0.12f;
    t.filter = Filter::LowPass;
    t.cutoff = 600.0f;
    return t;
}

// A short plucked sound made by frequency modulation. Its length is in seconds and does not follow
// the tempo, and fmDecay is shorter than decay, so the brightness goes before the note does.
// leadVoice borrows it for the start of its notes.
Tone arpVoice(float start, float pitch, float pan, float gain) {
    Tone t;
    t.start = start;
    t.length = 0.5f;
    t.freq = midiToHz(pitch);
    t.gain = gain;
    t.attack = 0.003f;
    t.decay = 0.16f;
    t.release = 0.1f;
    t.fmRatio = 2.0f;
    t.fmIndex = 1.2f;
    t.fmDecay = 0.06f;
    t.pan = pan;
    return t;
}

std::vector<Tone> leadVoice(const Note& n, float beat, float gain) {
    Tone body;
    body.start = n.beat * beat;
    // beat is the length of a beat in seconds. The extra 0.12 s carries a note slightly into the
    // next, so a line sounds joined: one beat at 80 bpm lasts 0.87 s.
    body.length = n.beats * beat + 0.12f;
    body.freq = midiToHz(n.pitch);
    body.wave = Wave::Triangle;
    body.gain = gain;
    body.attack = 0.03f;
    body.decay = 1.6f;
    body.release = 0.14f;
    body.vibratoHz = 5.2f;
    body.vibratoCents = 12.0f;
    body.filter = Filter::LowPass;
    body.cutoff = 2400.0f;
    body.pan = 0.1f;
    // A faint struck layer makes each note speak without sharpening the tone.
    Tone strike = arpVoice(body.start, n.pitch + 12.0f, -0.1f, gain * 0.25f);
    return {body, strike};
}

// Walks the track in eighths, eight to a bar, with a hat on each. seed goes up after every noise
// hit, so no two hits share a seed, and as the caller starts it at a fixed number the track comes
// out with the same seeds each time.
void drums(std::vector<Tone>& out, const Song& s, float beat, std::uint32_t& seed) {
    const auto bars = static_cast<int>(s.bars.size());
    for (int i = 0; i < bars * 8; ++i) {
        float t = static_cast<float>(i) * beat * 0.5f;
        bool onBeat = i % 2 == 0;
        Tone hat;
        hat.start = t;
        hat.length = s.groove == Groove::Calm ? 0.09f : 0.05f;
        hat.wave = Wave::Noise;
        // In both grooves the hat is louder between the beats than on them.
        hat.gain = s.groove == Groove::Calm ? (onBeat ? 0.025f : 0.04f) : (onBeat ? 0.03f : 0.06f);
        hat.attack = s.groove == Groove::Calm ? 0.02f : 0.001f;
        hat.decay = 0.02f;
        hat.release = 0.02f;
        hat.filter = Filter::HighPass;
        hat.cutoff = 7000.0f;
        hat.pan = 0.3f;
        hat.seed = seed++;
        out.push_back(hat);
        // Counts from 0 within the bar: i = 10 is beat 5 of the track, so beat 1 of the second
        // bar. The lively groove kicks on beats 0 and 2 and claps on 1 and 3; the calm one kicks
        // on 0 alone.
        int beatInBar = (i / 2) % 4;
        bool kick = onBeat && (s.groove == Groove::Lively ? beatInBar % 2 == 0 : beatInBar == 0);
        if (kick) {
            Tone k;
            k.start = t;
            k.length = 0.3f;
            k.freq = 130.0f;
            // The fall from 130 to 45 Hz makes a thump instead of a steady low note.
            k.freqEnd = 45.0f;
            k.gain = s.groove == Groove::Lively ? 0.5f : 0.3f;
            k.attack = 0.002f;
            k.decay = 0.12f;
            k.release = 0.05f;
            out.push_back(k);
        }
        if (s.groove == Groove::Lively && onBeat && beatInBar % 2 == 1) {
            Tone clap;
            clap.start = t;
            clap.length = 0.16f;
            clap.wave = Wave::Noise;
            clap.gain = 0.12f;
            clap.attack = 0.002f;
            clap.decay = 0.05f;
            clap.release = 0.04f;
            clap.filter = Filter::BandPass;
            clap.cutoff = 1500.0f;
            clap.resonance = 1.0f;
            clap.pan = -0.2f;
            clap.seed = seed++;
            out.push_back(clap);
        }
    }
}

// Gathers the whole song as a list of tones, then renders it, adds reverb and folds the end. The
// fold has to come last, so that the reverb's tail is carried to the start along with the notes.
Signal renderSong(const Song& s) {
    const float beat = 60.0f / s.bpm;
    const float bar = 4.0f * beat;
    const float loop = bar * static_cast<float>(s.bars.size());
    const bool calm = s.groove == Groove::Calm;
    std::vector<Tone> tones;
    std::uint32_t seed = 1;
    for (std::size_t b = 0; b < s.bars.size(); ++b) {
        const Chord& c = s.bars[b];
        float start = static_cast<float>(b) * bar;
        for (std::size_t k = 0; k < c.notes.size(); ++k) {
            float pan = k % 2 == 0 ? -0.45f : 0.45f;
            // Lasting 0.7 s beyond the bar makes neighbouring chords overlap, which covers the
            // slow attack of the next one.
            tones.push_back(padVoice(start, bar + 0.7f, c.notes[k], pan, calm ? 0.07f : 0.055f));
        }
        // Bass: long roots in the calm track, a pulsing octave figure in the lively one.
        if (calm) {
            tones.push_back(bassVoice(start, 2.0f * beat, c.bass, 0.35f));
            tones.push_back(bassVoice(start + 2.5f * beat, 1.5f * beat, c.bass, 0.3f));
        } else {
            for (int e = 0; e < 8; ++e) {
                // The fourth and eighth eighths jump an octave: a root of 45 gives 45, 45, 45, 57
                // twice a bar.
                float pitch = c.bass + (e % 4 == 3 ? 12.0f : 0.0f);
                tones.push_back(bassVoice(start + static_cast<float>(e) * beat * 0.5f, beat * 0.45f,
                                          pitch, e % 2 == 0 ? 0.32f : 0.24f));
            }
        }
        // Arpeggio over the chord, an octave up: up and down in eighths.
        const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            // The wrap fits the pattern to triads: four notes give 0 1 2 3 2 1 2 3, three give 0 1
            // 2 0 2 1 2 0.
            std::size_t idx = static_cast<std::size_t>(pattern[e]) % c.notes.size();
            float pitch = c.notes[idx] + 12.0f;
            float pan = e % 2 == 0 ? -0.35f : 0.35f;
            tones.push_back(arpVoice(start + static_cast<float>(e) * beat * 0.5f, pitch, pan,
                                     calm ? 0.06f : 0.05f));
        }
    }
    for (const Note& n : s.melody) {
        for (const Tone& t : leadVoice(n, beat, calm ? 0.2f : 0.17f)) {
            tones.push_back(t);
        }
    }
    drums(tones, s, beat, seed);

    // The extra 3.5 s hold what sounds past the last bar, the pad's overrun and the reverb, until
    // foldLoop brings it back to the start.
    Signal out(loop + 3.5f);
    renderAll(out, tones, true);
    reverb(out, calm ? 0.75f : 0.6f, calm ? 0.3f : 0.22f, true);
    foldLoop(out, static_cast<std::size_t>(loop * kSampleRate));
    return out;
}

}  // namespace

// The songs are not rendered here: each job carries a function that builds and renders its own
// song when called. These capture nothing, so worker threads can run them side by side without
// sharing a Song.
std::vector<SoundJob> musicJobs() {
    return {{"home", true, kMusicLevel, [] { return renderSong(homeSong()); }},
            {"game", true, kMusicLevel, [] { return renderSong(gameSong()); }}};
}

}  // namespace soundgen
