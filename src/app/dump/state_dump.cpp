/*
 * Builds a JSON object describing the running game, asking each source for its value at the moment
 * of the call. take() adds one top-level key for each section wanted and leaves the larger
 * sections to helper functions, while text() prints the complete set. Nothing is kept between
 * calls, so two dumps differ whenever the game has moved on between them.
 */
#include "app/dump/state_dump.h"

#include "app/dump/dump_parts.h"
#include "app/scene_base.h"
#include "audio/audio.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "engine/url.h"

namespace state_dump {

nlohmann::json take(const std::set<std::string>& sections) {
    engine::Director& director = engine::Director::instance();
    const SceneBase* scene = SceneBase::running();
    // An empty set selects every section. A set holding only unknown names selects none, and the
    // result is then the empty object {}, not null.
    const auto wanted = [&](const char* key) { return sections.empty() || sections.contains(key); };
    nlohmann::json out = nlohmann::json::object();
    if (wanted("frame")) {
        out["frame"] = director.frameCount();
    }
    if (wanted("time")) {
        // Offscreen the virtual clock, which runs on in the background; windowed the frames'.
        out["time"] = engine::Offscreen::isStarted() ? engine::Offscreen::now() : director.time();
    }
    if (wanted("running")) {
        // false in the background: no frames run.
        out["running"] = director.isAnimating();
    }
    if (wanted("scene")) {
        // With no running scene the key stays and takes a neutral value (here "", below 0 or {}),
        // so readers need not test for its presence.
        out["scene"] = scene != nullptr ? scene->sceneName() : "";
    }
    if (wanted("state")) {
        out["state"] = scene != nullptr ? scene->sceneState() : 0;
    }
    if (wanted("globals")) {
        out["globals"] = globals();
    }
    if (wanted("fields")) {
        out["fields"] = scene != nullptr ? scene->inspector().fields() : nlohmann::json::object();
    }
    if (wanted("board")) {
        out["board"] = board();
    }
    if (wanted("coins")) {
        out["coins"] = coins();
    }
    // One call fills both pictures and labels, so asking for either key returns both:
    // take({"labels"}) also holds "items".
    if (wanted("items") || wanted("labels")) {
        nlohmann::json named, labels;
        items(scene, named, labels);
        out["items"] = std::move(named);
        out["labels"] = std::move(labels);
    }
    if (wanted("sounds")) {
        out["sounds"] = soundHistory();
    }
    if (wanted("music")) {
        out["music"] = g_bgm_file;
    }
    if (wanted("musicPlaying")) {
        // The id is tested first, so the player is not asked about a track when there is none.
        out["musicPlaying"] =
            g_bgm_id != INVALID_AUDIO_ID && engine::AudioPlayer::isPlaying(g_bgm_id);
    }
    if (wanted("ads")) {
        out["ads"] = ads();
    }
    if (wanted("consent")) {
        out["consent"] = consent();
    }
    if (wanted("settings")) {
        out["settings"] = settings();
    }
    if (wanted("saved")) {
        out["saved"] = saved();
    }
    if (wanted("openedUrls")) {
        out["openedUrls"] = engine::openedUrls();
    }
    return out;
}

std::string text() {
    // Texts the game holds need not be UTF-8; a bad byte is replaced rather than thrown on.
    return take().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace state_dump
