/*
 * Joins the game and screen tables into one list, keeping one picture per path.
 */
#include "catalogue.h"

#include <set>

namespace pictures {

std::vector<Picture> allPictures() {
    std::vector<Picture> listed;
    addGamePictures(listed);
    addScreenPictures(listed);
    std::vector<Picture> unique;
    std::set<std::string> seen;
    for (Picture& p : listed) {
        // The first entry of a path wins, so a game picture beats a later screen one.
        if (seen.insert(p.path).second) {
            unique.push_back(std::move(p));
        }
    }
    return unique;
}

}  // namespace pictures
