// Shared set-up of the engine tests: an offscreen engine, a scratch directory as the
// writable and resource directories, and small picture and sound files made on demand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/offscreen.h"
#include "engine/types.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director& director() { return engine::Director::instance(); }
    // A PNG of w x h pixels filled with c, under the scratch directory; returns its path.
    std::string writePicture(const std::string& name, int w, int h, engine::Color c);
    // An MP3 of silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz) lasting about
    // `seconds`; returns the exact length the frames give.
    double writeMp3(const std::string& name, double seconds);
    std::filesystem::path dir() const { return dir_; }

    std::filesystem::path dir_;
};

}  // namespace enginetest
