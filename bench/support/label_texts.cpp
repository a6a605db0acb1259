/*
 * Flattens the scene and overlay trees, parents before children, into label-and-text pairs and
 * compares that list with the previous read's.
 */
#include "label_texts.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"

namespace bench_support {

namespace {

void collect(const engine::Node& node,
             std::vector<std::pair<const engine::Label*, std::string>>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        out.emplace_back(label, label->getString());
    }
    for (const engine::Node* child : node.getChildren()) {
        collect(*child, out);
    }
}

}  // namespace

bool LabelTexts::changedSinceLastRead() {
    now_.clear();
    engine::Director& d = engine::Director::instance();
    if (const engine::Scene* scene = d.runningScene()) {
        collect(*scene, now_);
    }
    collect(d.overlay(), now_);
    // Labels compare by address without being dereferenced, so last_ may hold destroyed ones; a
    // changed traversal order also counts.
    const bool changed = now_ != last_;
    std::swap(now_, last_);
    return changed;
}

}  // namespace bench_support
