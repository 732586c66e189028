#pragma once
// An animation's frames, pace and hold: the defaults and the bounds that
// tolvane-render's --frames, --fps and --hold and File > Export Animation
// share.
namespace tolvane::animation {

constexpr int kFrames = 60;
constexpr int kMaxFrames = 1000;
constexpr double kFps = 20;
constexpr double kMinFps = 0.5;
constexpr double kMaxFps = 100;
constexpr double kHold = 2;
constexpr double kMaxHold = 60;

} // namespace tolvane::animation
