/*
 * A function-local static holds the single State, and reset overwrites it with a default-built
 * one.
 */
#include "app/State.h"

namespace tolvane {

State& state() {
    static State s;
    return s;
}

void resetState() {
    state() = State{};
}

} // namespace tolvane
