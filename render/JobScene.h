#pragma once
// What every run of a request starts from: the state after start-up (the
// options and the velocity file read once), and the scene it draws.
#include "render/Renderer.h"

namespace tolvane {

// The state right after start-up, the options and the velocity file read
// into it once for every run; false (status 1) when the velocity file cannot
// be read, before any run.
bool startState(const RenderJob& job, State& st, QTextStream& err);

// The scene the job draws from the start-up state `start`: --scene's, with
// what the command line gives over it.
Scene jobScene(const RenderJob& job, const State& start);

// The scene of run `i` of a sweep: the sweep's field typed as its value.
Scene sweepScene(const RenderJob& job, const State& start, int i);

} // namespace tolvane
