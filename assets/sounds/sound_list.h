// What the sound generator writes: each file's name under mp3/, how loud it is made and how
// to make its signal. Depends on synth.h and levels.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "levels.h"
#include "synth.h"

namespace soundgen {

struct SoundJob {
    std::string name;  // the file is mp3/<name>.mp3
    bool stereo;
    Level level;
    std::function<Signal()> make;  // the signal at any level; it is mastered to level
};

// The short effects, the seven chain-melody notes and the two music tracks.
std::vector<SoundJob> effectJobs();
std::vector<SoundJob> musicJobs();

}  // namespace soundgen
