// What the sound generator writes: each file's name under mp3/ and how to make its signal.
// Depends on synth.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct SoundJob {
    std::string name;  // the file is mp3/<name>.mp3
    bool stereo;
    std::function<Signal()> make;
};

// The short effects, the seven chain-melody notes and the two music tracks.
std::vector<SoundJob> effectJobs();
std::vector<SoundJob> musicJobs();

}  // namespace soundgen
