/*
 * Writes a session's inputs and frame times as script lines. After open() and header(), the caller
 * passes each input before the frame() of the frame it belongs to, since the order of the lines is
 * the order of replay. Without an open file, header(), input() and frame() do nothing. Write
 * failures of inputs and frames gather in ok_, which close() returns.
 */
#include "recorder.h"

#include "engine/director.h"
#include "engine/input.h"
#include "script/decimal.h"

namespace launcher {

namespace {

const char* phaseName(int phase) {
    switch (phase) {
        case engine::Director::TOUCH_BEGAN:
            return "down";
        case engine::Director::TOUCH_MOVED:
            return "move";
        case engine::Director::TOUCH_ENDED:
            return "up";
        default:
            return "cancel";
    }
}

}  // namespace

bool Recorder::open(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "w"));
    return file_ != nullptr;
}

void Recorder::header(const std::string& replayOptions) {
    if (file_ == nullptr) {
        return;
    }
    std::fprintf(file_.get(),
                 "# A recorded quarnel session. Replay it offscreen with the same seed and size,\n"
                 "# on a data directory as this session found it:\n"
                 "#   quarnel --offscreen %s --data-dir DIR --script THIS_FILE\n",
                 replayOptions.c_str());
}

Recorder::~Recorder() {
    close();
}

void Recorder::input(const Input& in) {
    if (file_ == nullptr) {
        return;
    }
    // Stays 0 if no case writes a line, which the check at the end counts as a failure.
    int n = 0;
    switch (in.kind) {
        case Input::Kind::Touch:
            // Nine digits keep every float exactly.
            n = std::fprintf(file_.get(), "touch %s %s %s %d\n", phaseName(in.phase),
                             script::formatFloat(in.location.x).c_str(),
                             script::formatFloat(in.location.y).c_str(), in.touchId);
            break;
        case Input::Kind::KeyDown:
        case Input::Kind::KeyUp:
            n = std::fprintf(file_.get(), "key %s %s\n",
                             in.keyCode == engine::KEY_HOME ? "home" : "back",
                             in.kind == Input::Kind::KeyDown ? "down" : "up");
            break;
        case Input::Kind::Background:
            n = std::fprintf(file_.get(), "background\n");
            break;
        case Input::Kind::Foreground:
            n = std::fprintf(file_.get(), "foreground\n");
            break;
    }
    // fprintf returns a negative number on error, and ok_ never turns true again after a failure.
    ok_ = ok_ && n > 0;
}

void Recorder::frame(float dt) {
    if (file_ != nullptr) {
        // A dt of 0.016f is written as "frame 0.0160000008s".
        ok_ = ok_ && std::fprintf(file_.get(), "frame %ss\n", script::formatFloat(dt).c_str()) > 0;
    }
}

bool Recorder::close() {
    // A repeated call returns the earlier result, so the destructor can call close() after an
    // explicit one.
    if (file_ == nullptr) {
        return ok_;
    }
    // release() gives up ownership first, so the deleter can't close the file a second time.
    // fclose stands before the && so that it runs even after an earlier failure; it also reports
    // errors in the last buffered bytes.
    ok_ = std::fclose(file_.release()) == 0 && ok_;
    return ok_;
}

}  // namespace launcher
