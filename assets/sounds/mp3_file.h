// MP3 in and out for the generator: encoding a signal (LAME, VBR with a LAME info tag so
// decoders trim the encoder's delay and padding), decoding it again (libmpg123) to hear
// what a player will, and writing a file atomically. Depends on synth.h, LAME and libmpg123.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

// Returns false with a reason in error when encoding fails.
bool encodeMp3(const Signal& signal, bool stereo, std::vector<unsigned char>& mp3,
               std::string& error);

// The samples of an encoded file as a player gets them; false when it does not decode.
bool decodeMp3(const std::vector<unsigned char>& mp3, Signal& out, std::string& error);

// Writes path through a temporary file and a rename, so a cut build never leaves half a
// file; returns false with a reason in error when writing fails.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes,
               std::string& error);

}  // namespace soundgen
