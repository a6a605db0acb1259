// quarnel: the desktop launcher. Runs the game windowed or offscreen on the Java host,
// plays scenario scripts, records window sessions and writes the state dump.
// Exit status: 0 done (every expect held), 1 an expect failed or the game could not start,
// 2 a bad option or script, or no Java runtime for the host (reported before anything runs
// or is written).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "app/dump/state_dump.h"
#include "bot_player.h"
#include "options.h"
#include "player.h"
#include "recorder.h"
#include "save_faults.h"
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

// The options a recorded session replays with: the run's own, with its actual size and
// seed, and the window's consent answer made explicit (offscreen would answer otherwise).
std::string replayOptions(int argc, char** argv, const launcher::Options& o,
                          const launcher::Session& session) {
    static const std::set<std::string> kDropped{"--record", "--script", "--dump", "--data-dir",
                                                "--frames", "--size",   "--seed"};
    std::string text;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string name = arg.substr(0, arg.find('='));
        const bool inline_value = name.size() != arg.size();
        if (kDropped.contains(name)) {
            i += inline_value ? 0 : 1;
            continue;
        }
        text += " " + arg;
    }
    const engine::Size size = session.screenSize();
    text = "--size " + std::to_string(static_cast<int>(size.width)) + "x" +
           std::to_string(static_cast<int>(size.height)) + text;
    if (o.seed) {
        text += " --seed " + std::to_string(*o.seed);
    }
    const bool answered = std::any_of(o.consent.begin(), o.consent.end(),
                                      [](const auto& kv) { return kv.first == "answer"; });
    if (!answered) {
        text += " --consent answer=ask";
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
    launcher::installSaveFaults(options.saveFaults);
    launcher::Session session(options);
    if (!session.start()) {
        // No Java runtime is a matter of the set-up, reported before anything ran.
        return session.failure() == launcher::Session::Failure::NoJvm ? kExitUsage : kExitFailed;
    }
    int failures = 0;
    if (!options.record.empty()) {
        recorder.header(replayOptions(argc, argv, options, session));
        session.onInput = [&](const launcher::Input& in) { recorder.input(in); };
        session.onFrame = [&](float dt) { recorder.frame(dt); };
    }

    if (options.bot.enabled) {
        launcher::BotPlayer bot(session, options);
        failures += bot.play();
    } else if (script) {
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
    launcher::finishSaveFaults();
    return failures == 0 ? 0 : kExitFailed;
}
