// How loud each kind of sound is made (LUFS, see loudness.h): effects by their role, so that
// none drowns another, and the music under all of them, so that it never masks a touch.
// Depends on nothing.
#pragma once

namespace soundgen {

enum class Role {
    Tap,      // the short answer to a touch, heard again and again
    Action,   // a button, a booster, a board event
    Chain,    // a chain-melody note, a touch's answer too; a quick drag stacks six of them
    Jingle,   // a phrase marking a moment: a new game, a reward, the end
    Wheel,    // the lucky wheel's ratchet
    Crackle,  // one coin of the prize burst, played once a tick by the dozen
};

struct Level {
    float lufs;
    bool wholeSignal;  // the gated loudness of all of it; otherwise its loudest 400 ms
};

constexpr Level levelOf(Role role) {
    switch (role) {
        case Role::Tap:
        case Role::Chain:
        case Role::Wheel:
            return {-20.0f, false};
        case Role::Action:
        case Role::Jingle:
            return {-17.0f, false};
        case Role::Crackle:
            return {-26.0f, false};
    }
    return {-20.0f, false};
}

// The music sits 5 dB under the actions.
inline constexpr Level kMusicLevel{levelOf(Role::Action).lufs - 5.0f, true};

}  // namespace soundgen
