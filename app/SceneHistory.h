#pragma once
// The pictures drawn in this run of the program, as scenes, for Back and
// Forward: a new picture after Back drops the ones ahead, as a web browser
// does, and the oldest go past a hundred.
#include "app/Scene.h"

#include <QList>

namespace tolvane {

class SceneHistory {
  public:
    static constexpr int kLimit = 100;

    // A picture was drawn. The same scene as the one shown adds nothing.
    void push(const Scene& scene);
    bool canBack() const { return index_ > 0; }
    bool canForward() const { return index_ + 1 < scenes_.size(); }
    // Moves back or forward and returns the scene there; null when there
    // is none.
    const Scene* back();
    const Scene* forward();
    const Scene* current() const { return index_ >= 0 ? &scenes_[index_] : nullptr; }
    qsizetype size() const { return scenes_.size(); }

  private:
    QList<Scene> scenes_;
    qsizetype index_ = -1;
};

} // namespace tolvane
