// The short effects and the chain-melody notes, one recipe per file.

#include <array>
#include <cmath>
#include <string>

#include "sound_list.h"

namespace soundgen {
namespace {

// --- building blocks -------------------------------------------------------------------

// A struck metal bar: a sine carrier whose inharmonic FM partials die away quickly.
Tone bell(float start, float note, float length, float gain, float ratio = 3.5f) {
    // note is a MIDI number, not a frequency. The default ratio of 3.5 puts partials between the
    // harmonics; callers wanting a purer tone pass a whole number, as coin and melodyNote do. The
    // carrier's decay grows with length, while fmDecay stays at 0.08 s, so long bells lose their
    // clang early and ring on plainly.
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = midiToHz(note);
    t.gain = gain;
    t.attack = 0.002f;
    t.decay = length * 0.35f;
    t.release = 0.05f;
    t.fmRatio = ratio;
    t.fmIndex = 1.6f;
    t.fmDecay = 0.08f;
    return t;
}

// A soft plucked string: a triangle through a closing low-pass.
Tone pluck(float start, float note, float length, float gain) {
    // Decay follows the length, but the filter closes from 5000 to 900 Hz whatever the note is. A
    // note such as 84, about 1047 Hz, therefore ends above the cutoff and dulls more than a low
    // one.
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = midiToHz(note);
    t.wave = Wave::Triangle;
    t.gain = gain;
    t.attack = 0.003f;
    t.decay = length * 0.3f;
    t.release = 0.04f;
    t.filter = Filter::LowPass;
    t.cutoff = 5000.0f;
    t.cutoffEnd = 900.0f;
    return t;
}

// A pitch glide, the stuff of ups, downs and bloops.
Tone glide(float start, float from, float to, float length, float gain, Wave wave = Wave::Sine) {
    // from and to are in Hz, unlike the MIDI notes of bell and pluck, so a caller with a note has
    // to convert it first. Equal values give a steady tone, which "select" and the pads of
    // "gameover" use. Waves other than the sine carry strong overtones and get a low-pass, whose
    // cutoff a caller may lower afterwards.
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = from;
    t.freqEnd = to;
    t.wave = wave;
    t.gain = gain;
    t.attack = 0.006f;
    t.release = length * 0.4f;
    if (wave != Wave::Sine) {
        t.filter = Filter::LowPass;
        t.cutoff = 3000.0f;
    }
    return t;
}

// A short sine ping with a fast decay: ticks, taps and wood blocks.
Tone tick(float start, float hz, float gain, float decay = 0.012f) {
    // The length is tied to the decay, so one argument scales the whole ping: the default 0.012
    // gives 0.072 s, and the 0.005 of "coingen" gives 0.03 s.
    Tone t;
    t.start = start;
    t.length = decay * 6.0f;
    t.freq = hz;
    t.gain = gain;
    t.attack = 0.001f;
    t.decay = decay;
    t.release = 0.01f;
    t.fmRatio = 2.76f;
    t.fmIndex = 0.8f;
    t.fmDecay = decay * 0.5f;
    return t;
}

// Filtered noise, optionally sweeping: whooshes, brushes and cracks.
Tone noise(float start, float length, Filter filter, float from, float to, float gain,
           std::uint32_t seed, float resonance = 1.2f) {
    // Attack and release take 25% and 60% of the length, which makes a swell rather than a hit;
    // callers wanting a crack wrap the result in withDecay. Within one recipe the seeds differ, so
    // that layered bursts do not repeat the same noise.
    Tone t;
    t.start = start;
    t.length = length;
    t.wave = Wave::Noise;
    t.gain = gain;
    t.attack = length * 0.25f;
    t.release = length * 0.6f;
    t.filter = filter;
    t.cutoff = from;
    t.cutoffEnd = to;
    t.resonance = resonance;
    t.seed = seed;
    return t;
}

// A dull low hit: hammers, kicks, thuds.
Tone thump(float start, float from, float to, float length, float gain) {
    // Starts from glide's sine and replaces its envelope: the attack drops from 0.006 to 0.002 s,
    // and a decay and a short fixed release turn the slide into a hit.
    Tone t = glide(start, from, to, length, gain);
    t.attack = 0.002f;
    t.decay = length * 0.3f;
    t.release = 0.03f;
    return t;
}

// Works on its own copy and returns it, so a builder call can be wrapped directly inside a
// recipe's initialiser list.
Tone withDecay(Tone t, float decay) {
    t.decay = decay;
    return t;
}

// A metallic coin: two quick square-ish notes, the second one ringing.
void coin(std::vector<Tone>& out, float start, float gain) {
    // bell supplies the envelope and FM settings, then the wave and filter are replaced. The
    // second note is copied only after that, so it inherits the square wave and low-pass. It
    // starts at 0.06 s while the first lasts 0.07 s, and the short overlap joins the two. The
    // tones are appended to out so that a recipe can stack several coins.
    Tone first = bell(start, 83.0f, 0.07f, gain, 2.0f);
    first.wave = Wave::Square;
    first.filter = Filter::LowPass;
    first.cutoff = 6000.0f;
    first.decay = 0.0f;
    Tone second = first;
    second.start = start + 0.06f;
    second.freq = midiToHz(88.0f);
    second.length = 0.35f;
    second.decay = 0.1f;
    out.push_back(first);
    out.push_back(second);
    out.push_back(bell(start + 0.06f, 100.0f, 0.3f, gain * 0.4f));
}

// A chain-melody note: a clear glassy tone of the given scale step, over within 0.4 s so
// that the notes of a quick drag do not pile up.
std::vector<Tone> melodyNote(float note) {
    // Three layers start together: the body, a bell on the same note whose FM fades within a few
    // hundredths of a second, and a faint copy an octave higher. For note 72 the body is at about
    // 523 Hz and the octave at 1047 Hz. The longest layer lasts 0.38 s, within the 0.4 s of the
    // node recipes.
    Tone body;
    body.length = 0.38f;
    body.freq = midiToHz(note);
    body.gain = 0.7f;
    body.attack = 0.003f;
    body.decay = 0.1f;
    body.release = 0.08f;
    Tone shine = bell(0.0f, note, 0.25f, 0.35f, 3.0f);
    shine.fmIndex = 1.4f;
    shine.fmDecay = 0.04f;
    shine.decay = 0.06f;
    Tone octave = body;
    octave.freq = midiToHz(note + 12.0f);
    octave.gain = 0.15f;
    octave.decay = 0.06f;
    return {body, shine, octave};
}

std::vector<Tone> ratchet(const std::vector<float>& times, float gain) {
    std::vector<Tone> out;
    // Each click takes the next seed, so neighbouring pegs do not sound identical. The start value
    // is fixed, which makes the result the same on each run. Every time in the list yields two
    // tones, a noise burst and a quieter ping.
    std::uint32_t seed = 100;
    for (float t : times) {
        out.push_back(noise(t, 0.018f, Filter::BandPass, 2600.0f, 2200.0f, gain, seed++, 2.0f));
        out.push_back(tick(t, 1900.0f, gain * 0.5f, 0.006f));
    }
    return out;
}

// A falling phrase of losing: three detached plucks, then a long last note with a slow vibrato.
struct Sigh {
    // MIDI numbers, the last one being the long note. The recipes fill this struct by position, so
    // reordering its fields would silently change their meaning, most of them being plain floats.
    std::array<float, 4> notes;
    float step;        // from one note to the next
    float noteLength;  // of the first three
    float gain;
    float lastLength;
    float lastDecay;
    float vibratoHz;
    float vibratoCents;
};

std::vector<Tone> sigh(const Sigh& s) {
    std::vector<Tone> out;
    for (int i = 0; i < 3; ++i) {
        Tone t = pluck(s.step * static_cast<float>(i), s.notes[static_cast<std::size_t>(i)],
                       s.noteLength, s.gain);
        t.decay = 0.0f;
        out.push_back(t);
    }
    // The long note falls on the fourth step. For "lost" that is 3 x 0.22 = 0.66 s, and with a
    // length of 0.9 s it ends at 1.56 s, inside the recipe's 1.8 s.
    Tone last = pluck(s.step * 3.0f, s.notes[3], s.lastLength, s.gain);
    last.decay = s.lastDecay;
    last.vibratoHz = s.vibratoHz;
    last.vibratoCents = s.vibratoCents;
    out.push_back(last);
    return out;
}

// When a peg of the lucky wheel (one every 45 degrees) passes the pointer during the wheel's
// ticks first .. last, in seconds from the start of tick first. The wheel turns once per home
// tick: at 60 frames per second a tick falls on every third frame (0.05 s) and adds one
// frame's 1/60 s to the spin clock, so after n ticks the clock reads n / 60, and its band
// sets the degrees of that tick. Several pegs passed in one tick are spread over that tick.
std::vector<float> wheelPegTimes(int first, int last) {
    struct Band {
        double until;  // spin clock
        int degrees;   // per tick; 0: a random jump of 43 to 375
    };
    // The first band whose limit is not below the clock wins, so the limits have to stay in
    // ascending order. They are inclusive: tick 15 reads 0.25 and still turns 19 degrees, tick 16
    // turns 33. The last limit, 3.1, is tick 186, where "spinning" ends.
    const Band bands[] = {{0.25, 19}, {0.35, 33}, {0.45, 0}, {1.05, 36}, {1.25, 29},
                          {1.45, 24}, {1.65, 18}, {1.8, 13}, {1.95, 10}, {2.1, 7},
                          {2.25, 4},  {2.6, 3},   {2.8, 2},  {3.1, 1}};
    const double tickSeconds = 0.05;
    std::vector<float> times;
    // A fixed start value makes the random jumps, and so the generated sound, the same on each
    // run.
    std::uint32_t r = 5;
    // Degrees turned since the start of tick first; each call counts from zero.
    int angle = 0;
    for (int n = first; n <= last; ++n) {
        const double clock = n / 60.0;
        int degrees = 1;
        for (const Band& b : bands) {
            if (clock <= b.until) {
                degrees = b.degrees;
                break;
            }
        }
        if (degrees == 0) {
            // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The upper bits
            // are used, and % 333 gives 0 to 332, hence 43 to 375 degrees. The first draw from 5
            // yields 7, a jump of 50 degrees.
            r = r * 1103515245u + 12345u;
            degrees = 43 + static_cast<int>((r >> 16) % 333);
        }
        // Counts the multiples of 45 reached in this tick; the integer divisions must be done
        // separately. In the third tick of "spin" the angle goes from 38 to 57, so 57 / 45 - 38 /
        // 45 = 1 peg.
        const int pegs = (angle + degrees) / 45 - angle / 45;
        for (int k = 0; k < pegs; ++k) {
            // The tick's offset from first plus an even share of the tick. Three pegs in one tick
            // come 0, 0.0167 and 0.0333 s after it starts. With no pegs the loop does not run, so
            // there is no division by zero.
            const double at = (n - first) + static_cast<double>(k) / pegs;
            times.push_back(static_cast<float>(tickSeconds * at));
        }
        angle += degrees;
    }
    return times;
}

// The steps add1 .. add8 of a rising scale: a pluck with a bell an octave above it.
template <int Note>
std::vector<Tone> addChime() {
    // Having the note as a template argument makes each step a separate plain function, which fits
    // the pointer in Recipe; a lambda capturing the note would not convert to it.
    return {pluck(0, Note, 0.22f, 0.6f), bell(0, Note + 12, 0.2f, 0.2f)};
}

// --- the recipes -------------------------------------------------------------------------

struct Recipe {
    const char* name;
    // Fixes the size of the signal before any tone is rendered, so lengthening or delaying a tone
    // means checking this value too.
    float seconds;  // signal length, the reverb's tail included
    float room;     // reverb room size 0..1
    float mix;      // reverb amount 0..1
    Role role;      // how loud it is made
    // Called when the sound is rendered, not when the table is built. Being a plain function
    // pointer, it accepts only lambdas without captures.
    std::vector<Tone> (*tones)();
};

// The count has to match the entries. One entry too many does not compile, but too few would leave
// zeroed recipes at the end, with null names and null functions that effectJobs would then use.
const std::array<Recipe, 54> kRecipes = {{
    {"click", 0.15f, 0.2f, 0.1f, Role::Tap,
     [] {
         return std::vector<Tone>{withDecay(glide(0.0f, 1500.0f, 700.0f, 0.05f, 0.7f), 0.012f),
                                  noise(0.0f, 0.012f, Filter::BandPass, 3500.0f, 3000.0f, 0.4f, 1)};
     }},
    {"turn", 0.45f, 0.4f, 0.2f, Role::Action,
     [] {
         return std::vector<Tone>{
             noise(0.0f, 0.32f, Filter::BandPass, 500.0f, 3000.0f, 0.9f, 2, 1.6f),
             glide(0.02f, 300.0f, 600.0f, 0.25f, 0.2f, Wave::Triangle)};
     }},
    {"lost", 1.8f, 0.6f, 0.3f, Role::Jingle,
     [] {
         // A falling line, with the last note wavering by 25 cents five times a second.
         return sigh({{67.0f, 64.0f, 60.0f, 55.0f}, 0.22f, 0.3f, 0.6f, 0.9f, 0.5f, 5.0f, 25.0f});
     }},
    {"bonus", 1.0f, 0.5f, 0.25f, Role::Action,
     [] {
         std::vector<Tone> out;
         const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};
         for (int i = 0; i < 5; ++i) {
             // The bells start 0.07 s apart and ring for 0.45 s each, so they pile into a chord.
             // The last one starts at 0.28 s and ends at 0.73 s, which leaves the rest of the
             // second for the reverb.
             out.push_back(bell(0.07f * static_cast<float>(i), notes[i], 0.45f, 0.5f));
         }
         return out;
     }},
    {"igm", 0.5f, 0.4f, 0.2f, Role::Action,
     [] {
         return std::vector<Tone>{glide(0.0f, 520.0f, 780.0f, 0.12f, 0.5f),
                                  bell(0.08f, 79.0f, 0.35f, 0.45f)};
     }},
    {"play", 0.8f, 0.4f, 0.2f, Role::Action,
     [] {
         // Starting the three chord notes 25 ms apart gives a strum instead of a block chord. The
         // bell tops it an octave above the lowest note.
         return std::vector<Tone>{pluck(0.0f, 60.0f, 0.5f, 0.5f), pluck(0.025f, 64.0f, 0.5f, 0.5f),
                                  pluck(0.05f, 67.0f, 0.5f, 0.5f), bell(0.08f, 72.0f, 0.5f, 0.4f)};
     }},
    {"exit", 0.6f, 0.4f, 0.2f, Role::Action,
     [] {
         return std::vector<Tone>{bell(0.0f, 76.0f, 0.3f, 0.5f), bell(0.1f, 69.0f, 0.4f, 0.4f)};
     }},
    {"select", 0.6f, 0.4f, 0.2f, Role::Action,
     [] {
         // The steady 523 Hz sine is close to note 72, an octave below the bell, and gives it
         // body.
         return std::vector<Tone>{bell(0.0f, 84.0f, 0.45f, 0.5f),
                                  withDecay(glide(0.0f, 523.0f, 523.0f, 0.3f, 0.2f), 0.1f)};
     }},
    {"resume", 0.6f, 0.4f, 0.2f, Role::Action,
     [] {
         return std::vector<Tone>{bell(0.0f, 72.0f, 0.3f, 0.45f), bell(0.09f, 79.0f, 0.4f, 0.5f)};
     }},
    {"newgame", 1.1f, 0.5f, 0.25f, Role::Jingle,
     [] {
         std::vector<Tone> out;
         for (int i = 0; i < 6; ++i) {
             // Six brushes 45 ms apart, each starting 300 Hz higher than the one before, from 1800
             // to 3300 Hz. The last ends at 0.265 s, just before the bells come in at 0.3 s.
             float t = 0.045f * static_cast<float>(i);
             out.push_back(noise(t, 0.04f, Filter::BandPass,
                                 1800.0f + 300.0f * static_cast<float>(i), 1500.0f, 0.5f,
                                 10u + static_cast<std::uint32_t>(i), 1.5f));
         }
         const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
         for (int i = 0; i < 4; ++i) {
             out.push_back(bell(0.3f + 0.07f * static_cast<float>(i), notes[i], 0.5f, 0.45f));
         }
         return out;
     }},
    {"merge", 0.6f, 0.35f, 0.2f, Role::Action,
     [] {
         // Both glides rise to three times their starting pitch, the triangle an octave above the
         // sine. The bell enters at 0.1 s, before the sine's glide ends at 0.16 s, so the rise
         // runs into it.
         return std::vector<Tone>{glide(0.0f, 220.0f, 660.0f, 0.16f, 0.7f),
                                  glide(0.0f, 440.0f, 1320.0f, 0.12f, 0.15f, Wave::Triangle),
                                  bell(0.1f, 79.0f, 0.4f, 0.35f)};
     }},
    {"choose", 0.15f, 0.2f, 0.1f, Role::Tap,
     [] { return std::vector<Tone>{tick(0.0f, 1318.5f, 0.7f, 0.02f)}; }},
    {"swap", 0.6f, 0.4f, 0.2f, Role::Action,
     [] {
         // The second half mirrors the first, with noise and tone sweeping back down. It starts at
         // 0.18 s, 0.02 s before the first half ends, so no gap opens between them.
         return std::vector<Tone>{
             noise(0.0f, 0.2f, Filter::BandPass, 400.0f, 2500.0f, 0.7f, 3, 1.4f),
             noise(0.18f, 0.2f, Filter::BandPass, 2500.0f, 400.0f, 0.7f, 4, 1.4f),
             glide(0.0f, 500.0f, 900.0f, 0.2f, 0.2f, Wave::Triangle),
             glide(0.18f, 900.0f, 500.0f, 0.2f, 0.2f, Wave::Triangle)};
     }},
    {"drag", 0.2f, 0.2f, 0.1f, Role::Tap,
     [] {
         return std::vector<Tone>{
             noise(0.0f, 0.12f, Filter::LowPass, 1500.0f, 3500.0f, 0.8f, 5, 0.7f)};
     }},
    {"next", 0.25f, 0.3f, 0.15f, Role::Tap,
     [] {
         return std::vector<Tone>{glide(0.0f, 700.0f, 1100.0f, 0.09f, 0.6f),
                                  tick(0.0f, 2200.0f, 0.2f)};
     }},
    {"remove", 0.6f, 0.3f, 0.15f, Role::Action,
     [] {
         return std::vector<Tone>{
             thump(0.0f, 160.0f, 50.0f, 0.3f, 0.9f),
             noise(0.0f, 0.25f, Filter::LowPass, 2500.0f, 400.0f, 0.6f, 6, 0.8f),
             withDecay(noise(0.0f, 0.05f, Filter::HighPass, 3000.0f, 3000.0f, 0.5f, 7), 0.01f)};
     }},
    {"unchoose", 0.15f, 0.2f, 0.1f, Role::Tap,
     [] {
         Tone t = tick(0.0f, 988.0f, 0.7f, 0.02f);
         // tick has no argument for an end pitch, so the fall from 988 to 880 Hz is set on the
         // finished tone.
         t.freqEnd = 880.0f;
         return std::vector<Tone>{t};
     }},
    {"add100coin", 1.3f, 0.5f, 0.25f, Role::Jingle,
     [] {
         std::vector<Tone> out;
         for (int i = 0; i < 3; ++i) {
             // Three coins 0.14 s apart with gains 0.5, 0.4 and 0.3. The closing bell at 0.45 s
             // comes in while the third coin is still ringing.
             coin(out, 0.14f * static_cast<float>(i), 0.5f - 0.1f * static_cast<float>(i));
         }
         out.push_back(bell(0.45f, 96.0f, 0.5f, 0.25f));
         return out;
     }},
    {"miss", 0.35f, 0.2f, 0.1f, Role::Action,
     [] {
         Tone t = glide(0.0f, 196.0f, 165.0f, 0.22f, 0.6f, Wave::Square);
         // Replaces the 3000 Hz cutoff that glide gave the square wave, for a duller buzz.
         t.cutoff = 900.0f;
         t.detuneCents = 18.0f;
         t.release = 0.06f;
         return std::vector<Tone>{t};
     }},
    {"add", 0.4f, 0.3f, 0.15f, Role::Action,
     [] {
         return std::vector<Tone>{pluck(0.0f, 76.0f, 0.25f, 0.6f), bell(0.0f, 88.0f, 0.25f, 0.2f)};
     }},
    {"cut", 0.25f, 0.3f, 0.15f, Role::Tap,
     [] {
         return std::vector<Tone>{
             noise(0.0f, 0.12f, Filter::HighPass, 6000.0f, 2000.0f, 0.7f, 8, 1.0f),
             glide(0.0f, 2500.0f, 1200.0f, 0.08f, 0.25f)};
     }},
    {"up", 0.35f, 0.3f, 0.15f, Role::Action,
     [] {
         return std::vector<Tone>{glide(0.0f, 400.0f, 1000.0f, 0.22f, 0.5f, Wave::Triangle),
                                  glide(0.0f, 400.0f, 1000.0f, 0.22f, 0.3f)};
     }},
    {"down", 0.35f, 0.3f, 0.15f, Role::Action,
     [] {
         return std::vector<Tone>{glide(0.0f, 1000.0f, 400.0f, 0.22f, 0.5f, Wave::Triangle),
                                  glide(0.0f, 1000.0f, 400.0f, 0.22f, 0.3f)};
     }},
    {"changebg", 1.3f, 0.7f, 0.35f, Role::Action,
     [] {
         std::vector<Tone> out{
             noise(0.0f, 0.6f, Filter::BandPass, 2000.0f, 8000.0f, 0.35f, 9, 2.0f)};
         // The notes leap up and fall back by turns instead of climbing evenly, which gives a
         // shimmer over the noise sweep.
         const float notes[] = {84.0f, 91.0f, 88.0f, 96.0f, 93.0f, 100.0f};
         for (int i = 0; i < 6; ++i) {
             out.push_back(bell(0.06f * static_cast<float>(i), notes[i], 0.5f, 0.3f));
         }
         return out;
     }},
    {"gogame", 1.4f, 0.55f, 0.25f, Role::Jingle,
     [] {
         std::vector<Tone> out;
         const float lead[] = {67.0f, 72.0f, 76.0f};
         for (int i = 0; i < 3; ++i) {
             out.push_back(pluck(0.08f * static_cast<float>(i), lead[i], 0.15f, 0.5f));
         }
         for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) {
             // The chord lands at 0.26 s, while the third lead note, which runs from 0.16 to 0.31
             // s, is still sounding. The longer decay replaces pluck's 0.21 s so that the chord
             // rings on.
             Tone t = pluck(0.26f, n, 0.7f, 0.35f);
             t.decay = 0.4f;
             out.push_back(t);
         }
         out.push_back(bell(0.26f, 96.0f, 0.6f, 0.2f));
         return out;
     }},
    {"continuegame", 1.1f, 0.5f, 0.25f, Role::Jingle,
     [] {
         std::vector<Tone> out;
         for (float n : {65.0f, 69.0f, 72.0f}) {
             out.push_back(pluck(0.0f, n, 0.18f, 0.4f));
         }
         for (float n : {67.0f, 72.0f, 76.0f}) {
             // The second chord starts 0.02 s before the first one ends, so the change between
             // them has no hole.
             Tone t = pluck(0.16f, n, 0.6f, 0.4f);
             t.decay = 0.35f;
             out.push_back(t);
         }
         out.push_back(bell(0.16f, 84.0f, 0.5f, 0.25f));
         return out;
     }},
    {"gameover", 3.0f, 0.75f, 0.35f, Role::Jingle,
     [] {
         std::vector<Tone> out =
             sigh({{69.0f, 65.0f, 62.0f, 57.0f}, 0.3f, 0.34f, 0.55f, 1.4f, 0.8f, 4.5f, 20.0f});
         for (float n : {50.0f, 53.0f, 57.0f}) {
             // Equal start and end pitches hold the note still. The slow attack and the lowered
             // cutoff keep the saw chord behind the melody. At 2.3 s it ends together with the
             // last note of sigh, which starts at 0.9 s and lasts 1.4 s.
             Tone pad = glide(0.0f, midiToHz(n), midiToHz(n), 2.3f, 0.12f, Wave::Saw);
             pad.attack = 0.4f;
             pad.release = 0.9f;
             pad.cutoff = 900.0f;
             pad.detuneCents = 8.0f;
             out.push_back(pad);
         }
         return out;
     }},
    {"sort", 0.55f, 0.3f, 0.15f, Role::Action,
     [] {
         std::vector<Tone> out;
         for (int i = 0; i < 8; ++i) {
             // Whole-tone steps from note 72 to 86. Each tick lasts 0.09 s but the next follows
             // after 0.04 s, so they run together as one upward ripple.
             out.push_back(tick(0.04f * static_cast<float>(i),
                                midiToHz(72.0f + 2.0f * static_cast<float>(i)), 0.5f, 0.015f));
         }
         return out;
     }},
    {"star", 0.9f, 0.6f, 0.3f, Role::Action,
     [] {
         return std::vector<Tone>{bell(0.0f, 96.0f, 0.4f, 0.4f), bell(0.07f, 100.0f, 0.5f, 0.35f),
                                  bell(0.14f, 91.0f, 0.6f, 0.3f)};
     }},
    {"option", 0.2f, 0.2f, 0.1f, Role::Tap,
     [] {
         return std::vector<Tone>{tick(0.0f, 1200.0f, 0.6f), tick(0.06f, 1500.0f, 0.6f)};
     }},
    {"top10", 1.4f, 0.55f, 0.25f, Role::Jingle,
     [] {
         std::vector<Tone> out;
         const float notes[] = {67.0f, 72.0f, 76.0f, 79.0f};
         for (int i = 0; i < 4; ++i) {
             out.push_back(bell(0.09f * static_cast<float>(i), notes[i], 0.3f, 0.4f));
         }
         for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) {
             // The bells are 0.09 s apart, so 0.36 s is the next beat after the fourth one and the
             // chord falls in time.
             Tone t = pluck(0.36f, n, 0.8f, 0.35f);
             t.decay = 0.45f;
             out.push_back(t);
         }
         return out;
     }},
    {"undo", 0.5f, 0.35f, 0.2f, Role::Action,
     [] {
         return std::vector<Tone>{glide(0.0f, 900.0f, 450.0f, 0.2f, 0.5f, Wave::Triangle),
                                  bell(0.15f, 72.0f, 0.3f, 0.35f)};
     }},
    // One light tink: the burst plays it once a tick, so it is over before the next.
    {"coingen", 0.12f, 0.2f, 0.08f, Role::Crackle,
     [] {
         return std::vector<Tone>{bell(0.0f, 100.0f, 0.1f, 0.5f, 3.5f),
                                  tick(0.0f, 3950.0f, 0.15f, 0.005f)};
     }},
    // The spin button starts the wheel: its 21 ticks of speeding up (spin clock up to 0.35).
    {"spin", 1.35f, 0.4f, 0.2f, Role::Wheel,
     [] {
         // These 21 ticks turn 15 x 19 + 6 x 33 = 483 degrees and pass ten pegs, the first at 0.1
         // s and the last at 0.95 s.
         std::vector<Tone> out = ratchet(wheelPegTimes(1, 21), 0.6f);
         out.push_back(noise(0.0f, 0.6f, Filter::BandPass, 300.0f, 1800.0f, 0.4f, 11, 1.0f));
         // The push that sets it going answers the press at once, before the first peg.
         out.push_back(thump(0.0f, 420.0f, 160.0f, 0.09f, 0.45f));
         return out;
     }},
    // The wheel turning on from the band of random jumps until it stops: 165 ticks.
    {"spinning", 8.6f, 0.35f, 0.15f, Role::Wheel,
     [] { return ratchet(wheelPegTimes(22, 186), 0.55f); }},
    {"add1", 0.35f, 0.3f, 0.15f, Role::Action, addChime<72>},
    {"add2", 0.35f, 0.3f, 0.15f, Role::Action, addChime<74>},
    {"add3", 0.35f, 0.3f, 0.15f, Role::Action, addChime<76>},
    {"add4", 0.35f, 0.3f, 0.15f, Role::Action, addChime<77>},
    {"add5", 0.35f, 0.3f, 0.15f, Role::Action, addChime<79>},
    {"add6", 0.35f, 0.3f, 0.15f, Role::Action, addChime<81>},
    {"add7", 0.35f, 0.3f, 0.15f, Role::Action, addChime<83>},
    {"add8", 0.35f, 0.3f, 0.15f, Role::Action, addChime<84>},
    {"refesh", 0.8f, 0.5f, 0.25f, Role::Action,
     [] {
         return std::vector<Tone>{
             noise(0.0f, 0.35f, Filter::BandPass, 300.0f, 4000.0f, 0.6f, 12, 1.3f),
             bell(0.25f, 79.0f, 0.4f, 0.4f), bell(0.32f, 84.0f, 0.4f, 0.4f)};
     }},
    {"remove1", 0.35f, 0.3f, 0.15f, Role::Action,
     [] {
         // withDecay cuts the swell of noise down to a crack, and the thump beneath gives it
         // weight. "remove2" adds a second crack 0.07 s later and starts its thump lower.
         return std::vector<Tone>{
             withDecay(noise(0.0f, 0.08f, Filter::HighPass, 2500.0f, 2500.0f, 0.45f, 13), 0.02f),
             thump(0.0f, 300.0f, 120.0f, 0.22f, 0.7f)};
     }},
    {"remove2", 0.45f, 0.3f, 0.15f, Role::Action,
     [] {
         return std::vector<Tone>{
             withDecay(noise(0.0f, 0.08f, Filter::HighPass, 2200.0f, 2200.0f, 0.6f, 14), 0.02f),
             withDecay(noise(0.07f, 0.1f, Filter::HighPass, 1800.0f, 1800.0f, 0.5f, 15), 0.03f),
             thump(0.0f, 220.0f, 80.0f, 0.2f, 0.7f)};
     }},
    {"remove3", 0.7f, 0.35f, 0.2f, Role::Action,
     [] {
         std::vector<Tone> out{thump(0.0f, 120.0f, 40.0f, 0.4f, 0.9f),
                               noise(0.0f, 0.3f, Filter::LowPass, 3000.0f, 300.0f, 0.7f, 16, 0.8f)};
         for (int i = 0; i < 5; ++i) {
             // i % 3 makes the pitches run 1400, 1650, 1900, 1400, 1650 Hz, so the five ticks
             // rattle after the thump rather than forming a scale.
             out.push_back(tick(0.12f + 0.05f * static_cast<float>(i),
                                1400.0f + 250.0f * static_cast<float>(i % 3), 0.2f, 0.01f));
         }
         return out;
     }},
    // The chain melody: do re mi fa sol la si of the octave above middle C.
    {"node1do", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(72.0f); }},
    {"node2re", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(74.0f); }},
    {"node3mi", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(76.0f); }},
    {"node4pha", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(77.0f); }},
    {"node5sol", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(79.0f); }},
    {"node6la", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(81.0f); }},
    {"node7si", 0.4f, 0.3f, 0.12f, Role::Chain, [] { return melodyNote(83.0f); }},
}};

}  // namespace

// Builds one job per recipe without rendering anything; the work happens when a job's function is
// called.
std::vector<SoundJob> effectJobs() {
    std::vector<SoundJob> jobs;
    for (const Recipe& r : kRecipes) {
        // r refers to the table element itself, not to a loop copy, and the table has static
        // storage, so the captured reference stays valid after this function returns. A table
        // local to the function would leave it dangling.
        jobs.push_back({r.name, false, levelOf(r.role), [&r] {
                            Signal s(r.seconds);
                            renderAll(s, r.tones(), false);
                            reverb(s, r.room, r.mix, false);
                            // Comes last so that it also brings the reverb's tail down to silence.
                            // Fading before the reverb would let the tail break off at the end of
                            // the signal with a click.
                            fadeOut(s, 0.04f);
                            return s;
                        }});
    }
    return jobs;
}

}  // namespace soundgen
