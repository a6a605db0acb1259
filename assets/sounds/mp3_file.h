// Encodes a synthesized signal as MP3 (LAME, VBR with a LAME info tag so decoders trim the
// encoder's delay and padding) and writes it atomically. Depends on synth.h and LAME.
#pragma once

#include <string>

#include "synth.h"

namespace soundgen {

// Writes path (through a temporary file and a rename, so a cut build never leaves half a
// file); returns false with a reason in error when encoding or writing fails.
bool writeMp3(const std::string& path, const Signal& signal, bool stereo, std::string& error);

}  // namespace soundgen
