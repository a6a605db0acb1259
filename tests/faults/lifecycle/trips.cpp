#include "trips.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace faults {

namespace {

// How long a trip stays away: none at all, a moment, a while, past the 60 s a hang is
// counted in.
constexpr const char* kAway[] = {"", "0.1s", "2s", "30s", "75s"};

Trip makeTrip(std::mt19937& rng, int frame, int index) {
    const std::string away = kAway[rng() % std::size(kAway)];
    const std::string k = std::to_string(index);
    const std::string pre = "dump pre" + k + ".json";
    const std::string in = "dump in" + k + ".json";
    Trip t;
    t.frame = frame;
    std::vector<std::string> stay;
    if (!away.empty()) {
        stay.push_back("wait " + away);
    }
    stay.push_back(in);
    switch (rng() % 3) {
        case 0:
            t.label = "once";
            t.lines = {pre, "background"};
            break;
        case 1:
            // Out and back with no frame between, then out again.
            t.label = "in a row";
            t.lines = {pre, "background", "foreground", "background"};
            break;
        default:
            // Each callback twice, as a host that repeats itself would send them.
            t.label = "twice over";
            t.lines = {pre, "background", "background"};
            break;
    }
    t.lines.insert(t.lines.end(), stay.begin(), stay.end());
    t.lines.push_back("foreground");
    if (t.label == "twice over") {
        t.lines.push_back("foreground");
    }
    t.label += away.empty() ? ", no time away" : ", " + away + " away";
    return t;
}

void flatten(const nlohmann::json& j, const std::string& path, const std::vector<std::string>& skip,
             std::vector<std::pair<std::string, const nlohmann::json*>>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // The clock runs on while away, so every "time" (the dump's, an ad request's) may.
            // The data folder differs from run to run.
            if (key == "time" || (path.empty() && key == "running") ||
                (path == "ads" && key == "paused") || (path == "globals" && key == "g_sdFolder") ||
                (path.empty() && std::find(skip.begin(), skip.end(), key) != skip.end())) {
                continue;
            }
            flatten(value, path.empty() ? key : path + "." + key, skip, out);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            flatten(j[i], path + "." + std::to_string(i), skip, out);
        }
    } else {
        out.emplace_back(path, &j);
    }
}

}  // namespace

std::vector<Trip> planTrips(std::uint32_t seed, int frames) {
    std::mt19937 rng(seed);
    const int count = 1 + static_cast<int>(rng() % 3);
    std::vector<int> at;
    for (int i = 0; i < count; ++i) {
        at.push_back(static_cast<int>(rng() % static_cast<std::uint32_t>(frames + 1)));
    }
    std::sort(at.begin(), at.end());
    std::vector<Trip> trips;
    for (int i = 0; i < count; ++i) {
        trips.push_back(makeTrip(rng, at[static_cast<std::size_t>(i)], i));
    }
    return trips;
}

std::string stretchScript(const std::vector<Trip>& trips, int frames, bool withTrips) {
    std::ostringstream s;
    int done = 0;
    for (const Trip& t : trips) {
        if (t.frame > done) {
            s << "wait " << (t.frame - done) << "f\n";
            done = t.frame;
        }
        if (withTrips) {
            for (const auto& line : t.lines) {
                s << line << "\n";
            }
        }
    }
    if (frames > done) {
        s << "wait " << (frames - done) << "f\n";
    }
    return s.str();
}

std::vector<std::string> tapWithTrip(std::uint32_t seed, double x, double y, bool withTrip) {
    std::ostringstream down, up;
    down << "touch down " << x << " " << y;
    up << "touch up " << x << " " << y;
    const std::vector<std::string> tap{down.str(), up.str()};
    if (!withTrip) {
        return tap;
    }
    std::vector<std::string> lines;
    // By the seed's remainder, so three trials in a row take each order once.
    switch (seed % 3) {
        case 0:  // tapped, then away before the frame that takes the touch
            lines = tap;
            lines.insert(lines.end(), {"background", "wait 1s", "foreground"});
            break;
        case 1:  // the touch reaches the game while it is away
            lines = {"background"};
            lines.insert(lines.end(), tap.begin(), tap.end());
            lines.insert(lines.end(), {"wait 1s", "foreground"});
            break;
        default:  // back, and tapped before the first frame
            lines = {"background", "wait 1s", "foreground"};
            lines.insert(lines.end(), tap.begin(), tap.end());
            break;
    }
    return lines;
}

std::vector<std::string> dumpDifferences(const nlohmann::json& a, const nlohmann::json& b,
                                         const std::vector<std::string>& skip, std::size_t limit) {
    std::vector<std::pair<std::string, const nlohmann::json*>> fa, fb;
    flatten(a, "", skip, fa);
    flatten(b, "", skip, fb);
    std::sort(fa.begin(), fa.end());
    std::sort(fb.begin(), fb.end());
    std::vector<std::string> out;
    std::size_t i = 0, j = 0;
    while ((i < fa.size() || j < fb.size()) && out.size() < limit) {
        if (j == fb.size() || (i < fa.size() && fa[i].first < fb[j].first)) {
            out.push_back(fa[i].first + ": " + fa[i].second->dump() + " vs (none)");
            ++i;
        } else if (i == fa.size() || fb[j].first < fa[i].first) {
            out.push_back(fb[j].first + ": (none) vs " + fb[j].second->dump());
            ++j;
        } else {
            if (*fa[i].second != *fb[j].second) {
                out.push_back(fa[i].first + ": " + fa[i].second->dump() + " vs " +
                              fb[j].second->dump());
            }
            ++i;
            ++j;
        }
    }
    return out;
}

}  // namespace faults
