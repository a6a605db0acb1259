#include "app/dump/state_dump.h"

#include "app/dump/dump_parts.h"
#include "app/scene_base.h"
#include "audio/audio.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/offscreen.h"
#include "engine/url.h"

namespace state_dump {

nlohmann::json take() {
    engine::Director& director = engine::Director::instance();
    const SceneBase* scene = SceneBase::running();
    nlohmann::json out = nlohmann::json::object();
    out["frame"] = director.frameCount();
    // Offscreen the virtual clock, which runs on in the background; windowed the frames' time.
    out["time"] = engine::Offscreen::isStarted() ? engine::Offscreen::now() : director.time();
    // false in the background: no frames run.
    out["running"] = director.isAnimating();
    out["scene"] = scene != nullptr ? scene->sceneName() : "";
    out["state"] = scene != nullptr ? scene->sceneState() : 0;
    out["globals"] = globals();
    out["fields"] = scene != nullptr ? scene->inspector().fields() : nlohmann::json::object();
    out["board"] = board();
    out["coins"] = coins();
    nlohmann::json named, labels;
    items(scene, named, labels);
    out["items"] = std::move(named);
    out["labels"] = std::move(labels);
    out["sounds"] = soundHistory();
    out["music"] = g_bgm_file;
    out["musicPlaying"] = g_bgm_id != INVALID_AUDIO_ID && engine::AudioPlayer::isPlaying(g_bgm_id);
    out["ads"] = ads();
    out["consent"] = consent();
    out["settings"] = settings();
    out["saved"] = saved();
    out["openedUrls"] = engine::openedUrls();
    return out;
}

std::string text() {
    // Texts the game holds need not be UTF-8; a bad byte is replaced rather than thrown on.
    return take().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace state_dump
