// quarnel: the desktop launcher. Runs the game windowed or offscreen on the Java host,
// plays scenario scripts, records window sessions and writes the state dump.
// Exit status: 0 done (every expect held), 1 an expect failed or the game could not start,
// 2 a bad option or script (reported before anything runs or is written).
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "app/dump/state_dump.h"
#include "options.h"
#include "player.h"
#include "recorder.h"
#include "script/script.h"
#include "session.h"

extern "C" const char* quarnel_version();

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool writeDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << state_dump::text();
    out.close();
    return static_cast<bool>(out);
}

// The options a recorded session replays with.
std::string replayOptions(const launcher::Options& o, const launcher::Session& session) {
    const engine::Size size = session.screenSize();
    std::string text = "--size " + std::to_string(static_cast<int>(size.width)) + "x" +
                       std::to_string(static_cast<int>(size.height));
    if (o.seed) {
        text += " --seed " + std::to_string(*o.seed);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<launcher::Options> parsed = launcher::parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "quarnel: %s\n", error.c_str());
        return kExitUsage;
    }
    const launcher::Options& options = *parsed;
    if (options.help) {
        std::fputs(launcher::helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quarnel %s\n", quarnel_version());
        return 0;
    }
    std::optional<script::Script> script;
    if (!options.script.empty()) {
        script = script::load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "quarnel: %s\n", error.c_str());
            return kExitUsage;
        }
    }

    launcher::Recorder recorder;
    if (!options.record.empty() && !recorder.open(options.record)) {
        std::fprintf(stderr, "quarnel: --record: '%s' cannot be written\n", options.record.c_str());
        return kExitUsage;
    }
    launcher::Session session(options);
    if (!session.start()) {
        return kExitFailed;
    }
    int failures = 0;
    if (!options.record.empty()) {
        recorder.header(replayOptions(options, session));
        session.onInput = [&](const launcher::Input& in) { recorder.input(in); };
        session.onFrame = [&](float dt) { recorder.frame(dt); };
    }

    if (script) {
        launcher::Player player(session, *script);
        failures += player.play();
    } else {
        const long frames = options.frames;
        for (long i = 0; frames < 0 || i < frames; ++i) {
            if (!session.frame()) {
                break;
            }
        }
    }

    if (!options.record.empty() && !recorder.close()) {
        std::fprintf(stderr, "quarnel: --record: '%s' could not be written whole\n",
                     options.record.c_str());
        ++failures;
    }
    if (!options.dump.empty() && !writeDump(options.dump)) {
        std::fprintf(stderr, "quarnel: --dump: '%s' cannot be written\n", options.dump.c_str());
        ++failures;
    }
    session.stop();
    return failures == 0 ? 0 : kExitFailed;
}
