// --record: writes the input a windowed session received, with the time of every frame,
// as a script that replays the session offscreen: raw `touch` and `key ... down|up` lines
// before the `frame DTs` line of the frame they were delivered with.
// Depends on the session's input record. Standard library otherwise.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "session.h"

namespace launcher {

class Recorder {
  public:
    // Opens the file; false when it cannot be written.
    bool open(const std::string& path);
    // The first lines: how to replay the recording.
    void header(const std::string& replayOptions);
    ~Recorder();

    void input(const Input& in);
    void frame(float dt);
    // Flushes and closes; false when anything failed to be written.
    bool close();

  private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    bool ok_ = true;
};

}  // namespace launcher
