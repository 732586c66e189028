#pragma once
// The tabulated velocity profile and its interpolation.
#include "core/State.h"

#include <QString>

#include <optional>

namespace tolvane {

// Rows 1..20 of a velocity profile: time and v/c.
struct VelocityTable {
    std::array<double, 21> timeData{};
    std::array<double, 21> betaData{};
};

// Velocity at time x from rows 1..count of (timeData, betaData):
// piecewise linear, end values held outside the table. x <= t(1) gives b(1);
// otherwise x >= t(count) gives b(count); otherwise the first row i >= 2 with
// t(i) >= x decides (interpolation when greater, b(i) when equal).
double FinterP(const VelocityTable& table, const double& x, const int16_t& count);

// The same on the table the user typed or loaded.
inline double FinterP(const State& st, const double& x, const int16_t& count) {
    return FinterP(VelocityTable{st.timeData, st.betaData}, x, count);
}

// The rows FinterP reads: every caller passes 17.
constexpr int16_t kProfileRows = 17;

// A table whose times decrease somewhere in rows 1..17 (a short profile
// leaves rows of time 0 after it): what the user is told, naming the first
// row that is smaller than the one before and what the engines do with it.
// None when the times never decrease (equal times are allowed, FinterP
// breaks their ties; an empty table is no profile).
std::optional<QString> profileOrderProblem(const VelocityTable& table);

} // namespace tolvane
