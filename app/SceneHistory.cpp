/*
 * Keeps the drawn scenes and a cursor into them: push cuts off what lies ahead of the cursor, and
 * back and forward move the cursor.
 */
#include "app/SceneHistory.h"

namespace tolvane {

void SceneHistory::push(const Scene& scene) {
    if (current() && *current() == scene) return;
    // Drops the scenes ahead of the one shown; with index_ at -1 this empties the list.
    scenes_.resize(index_ + 1);
    scenes_.append(scene);
    if (scenes_.size() > kLimit) scenes_.removeFirst();
    index_ = scenes_.size() - 1;
}

const Scene* SceneHistory::back() {
    if (!canBack()) return nullptr;
    return &scenes_[--index_];
}

const Scene* SceneHistory::forward() {
    if (!canForward()) return nullptr;
    return &scenes_[++index_];
}

} // namespace tolvane
