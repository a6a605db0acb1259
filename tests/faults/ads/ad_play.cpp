#include "ad_play.h"

#include <chrono>
#include <sstream>

namespace faults::ads {

namespace {

// The fixture's lines with the coin balance (stored times 7) and the launch count replaced.
std::string savedGame(const Start& start) {
    const auto text = readFile(fs::path(QUARNEL_FAULTS_ADS_DATA) / start.fixture / "initgame.dat");
    std::istringstream in(text.value_or(""));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("9025", 0) == 0 && line.size() > 4) {
            line = "9025" + std::to_string(start.coins * 7);
        } else if (line.rfind("9009", 0) == 0 && line.size() == 5) {
            line = "9009" + std::to_string(start.countLaunch);
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace

Played play(const Start& start, const std::string& ads, const std::string& script) {
    TempDir dir("faults-ads");
    const fs::path data = dir / "data";
    fs::create_directories(data);
    writeFile(data / "initgame.dat", savedGame(start));
    writeFile(data / "settings.json", "{\"g_isFirstLaunch\": false, \"kiv_showTuto\": false}\n");
    const fs::path scriptFile = writeFile(dir / "play.txt", script);
    std::string adsOptions = "latency=0.5";
    if (!ads.empty()) {
        adsOptions += "," + ads;
    }
    Launch launch({"--host", "jvm=false", "--seed", "11", "--consent", "geography=not_eea",
                   "--data-dir", data.string(), "--ads", adsOptions, "--script",
                   scriptFile.string(), "--dump", (dir / "dump.json").string()});
    // Game time runs as fast as the CPU allows; a minute of it is a few seconds here, far
    // more under the sanitizers.
    launch.limit = std::chrono::milliseconds(120'000);
    Played played;
    played.exit = run(launch);
    played.dump = readDump(dir / "dump.json");
    return played;
}

}  // namespace faults::ads
