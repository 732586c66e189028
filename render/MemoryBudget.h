#pragma once
// What a run of the renderer holds in memory at once: its pictures (each
// job's surface, the finished copies, the copies the writers make, a GIF's
// frames) and vector recordings, against one budget.
#include "render/Renderer.h"

#include <cstdint>
#include <optional>

namespace tolvane {

// The bytes a job holds at once with `jobs` values of a sweep drawn together
// (1 outside a sweep), and what they are, for a message.
struct HeldMemory {
    uint64_t bytes = 0;
    QString parts;
};
HeldMemory heldMemory(const RenderJob& job, int jobs);

// Why the job cannot run within kHeldPicturesLimit even with one job, or none.
std::optional<QString> budgetRefusal(const RenderJob& job);

// The most sweep jobs, up to `wanted`, whose pictures fit the budget (at
// least 1).
int jobsWithinBudget(const RenderJob& job, int wanted);

} // namespace tolvane
