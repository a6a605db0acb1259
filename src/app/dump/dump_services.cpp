// Ads, consent, settings and the saved game as the dump shows them.
#include <string>

#include "adsdk/network.h"
#include "app/dump/dump_parts.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "kalimo/admob.h"
#include "kalimo/consent/consent.h"
#include "kalimo/firebase.h"
#include "rules/plom_define.h"
#include "rules/save_file.h"

namespace state_dump {

namespace {

// The names match the keys that ads() uses for its views, so a rewarded video is "video" in both
// places.
const char* kindName(adsdk::AdKind kind) {
    switch (kind) {
        case adsdk::AdKind::Banner:
            return "banner";
        case adsdk::AdKind::Interstitial:
            return "interstitial";
        case adsdk::AdKind::RewardedVideo:
            return "video";
    }
    // Reached only by a value outside the three enumerators, as each case returns.
    return "";
}

nlohmann::json requestJson(const adsdk::RecordedRequest& r) {
    // Made an object up front so that a request without extras shows {} and not null.
    nlohmann::json extras = nlohmann::json::object();
    for (const auto& [key, value] : r.extras) {
        extras[key] = value;
    }
    return {
        {"kind", kindName(r.kind)},         {"adUnitId", r.adUnitId},
        {"extras", std::move(extras)},      {"keywords", r.keywords},
        {"testDeviceIds", r.testDeviceIds}, {"time", r.time},
    };
}

// The result may be null, and both callers test it before they ask for a module.
kalimo::Firebase* existingHost() {
    return kalimo::Firebase::existingInstance();
}

// The screen state has a single full-screen slot, so interstitial and video can't both be reported
// visible from one snapshot.
bool fullScreenShows(const adsdk::ScreenState& screen, adsdk::AdKind kind) {
    return screen.fullScreen.has_value() && screen.fullScreen->kind == kind;
}

}  // namespace

// Joins two sources: the views tell their own state, while "visible" comes from what the ad
// network has on screen. The snapshot is taken once, so all three views are judged against the
// same screen.
nlohmann::json ads(bool withRequests) {
    const adsdk::ScreenState screen = adsdk::Network::instance().screen();
    // The three keys are there from the start, and null means that no such view exists.
    nlohmann::json out = {{"banner", nullptr}, {"interstitial", nullptr}, {"video", nullptr}};
    kalimo::Firebase* host = existingHost();
    // A missing host, a missing module and a module of another type all end as a null pointer,
    // because dynamic_cast passes null through.
    const auto* admob =
        host != nullptr
            ? dynamic_cast<const kalimo::Admob*>(host->existingModule(kalimo::ModuleType::Admob))
            : nullptr;
    out["paused"] = host != nullptr && host->isPaused();
    if (admob != nullptr) {
        if (const kalimo::BannerView* b = admob->bannerView()) {
            // "visible" is true as soon as the screen holds any banner; it isn't matched to this
            // particular view.
            out["banner"] = {{"state", static_cast<int>(b->getState())},
                             {"loaded", b->isLoaded()},
                             {"showing", b->isShowing()},
                             {"visible", !screen.banners.empty()}};
        }
        if (const kalimo::InterstitialView* i = admob->interstitialView()) {
            out["interstitial"] = {
                {"state", static_cast<int>(i->getState())},
                {"loaded", i->isLoaded()},
                {"visible", fullScreenShows(screen, adsdk::AdKind::Interstitial)}};
        }
        if (const kalimo::VideoView* v = admob->videoView()) {
            out["video"] = {{"state", static_cast<int>(v->getState())},
                            {"loaded", v->isLoaded()},
                            {"visible", fullScreenShows(screen, adsdk::AdKind::RewardedVideo)}};
        }
    }
    // addEntry() passes false for paths such as ads.banner.loaded, which saves copying the request
    // list on every frame of a wait. The "requests" key is then absent, not empty.
    if (withRequests) {
        nlohmann::json requests = nlohmann::json::array();
        for (const adsdk::RecordedRequest& r : adsdk::Network::instance().requests()) {
            requests.push_back(requestJson(r));
        }
        out["requests"] = std::move(requests);
    }
    return out;
}

// Gives the same six keys with or without the module, so a check can read any of them before
// consent has been set up.
nlohmann::json consent() {
    kalimo::Firebase* host = existingHost();
    const auto* module = host != nullptr ? dynamic_cast<const kalimo::Consent*>(
                                               host->existingModule(kalimo::ModuleType::Consent))
                                         : nullptr;
    if (module == nullptr) {
        return {{"status", nullptr},      {"initialized", false},     {"required", false},
                {"formAvailable", false}, {"personalAllowed", false}, {"state", 0}};
    }
    // The status is written by name but the state as its enum number, so renumbering that enum
    // changes what checks see.
    return {
        {"status", module->getInfo().status.name()},
        {"initialized", module->isInitialized()},
        {"required", module->isRequired()},
        {"formAvailable", module->isFormAvailable()},
        {"personalAllowed", module->isPersonalAdAllowed()},
        {"state", static_cast<int>(module->getState())},
    };
}

// With no entries stored the result is {} rather than null.
nlohmann::json settings() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : engine::Settings::entries()) {
        out[key] = value;
    }
    return out;
}

nlohmann::json saved() {
    // Before the splash has set the folder, the file is where it will set it.
    std::string path = saveFilePath();
    // Replaces the path from saveFilePath() while the folder is still empty. No separator is put
    // between the two parts, so writablePath() has to end in one.
    if (g_sdFolder.empty()) {
        path = engine::FileUtils::writablePath() + kSaveFileName;
    }
    std::string text;
    const bool exists = engine::FileUtils::readFile(path, text);
    // The text counts only when the read succeeded. An empty file gives exists true with "", a
    // failed read exists false with "", so checks need "exists" to tell them apart.
    return {{"exists", exists}, {"text", exists ? text : std::string()}};
}

}  // namespace state_dump
