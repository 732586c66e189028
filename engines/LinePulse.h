#pragma once
// Statistical pictures of the line pulses of a rotating source: dragging,
// non-relativistic dragging, aberration and the Schroedinger wave.
//
// knode nodes turn at omega1; the pulse of node l sits on the light front of
// radius R = clight t at the angle ph = omega1 t + (l - 1) 2pi / knode. The
// time step makes the arc between two steps at the front one wavelength
// lambda = 2pi clight / omega1:
//   dth (R + lambda / 2) = lambda,   t += dth / omega1,   t starting at 0.01.
// Each step gives every node trunc(w * weight) random points in the wedge of
// width dth just beyond its front point (PSetFunc), with w by picture:
//   dragging (both)     DeltaR(v, R, ph)                        weight 8
//   aberration          Aberr(v, ph)                            weight 200
//   Schroedinger wave   cos^2(k X), k = omega1 v / clight^2     weight 20
// where X is the node's front point. The run ends at the first step whose
// last node is drawn at Y >= rmax.
#include "core/EngineRun.h"
#include "core/Random.h"
#include "engines/Aberration.h"
#include "velocity/Profile.h"

namespace tolvane {

struct LinePulseParams {
    SpiralParams spiral; // clight, omega1, gamma, knode, wavelen
    double x0 = 0, y0 = 0;
    double rmax = 0;
    double vc = 0;
    SimKind picture = SimKind::Dragging;
    // JMode. Constant and other modes keep v = vc clight; the table mode
    // takes v from the velocity profile at every step.
    int16_t jmode = 0;
    int16_t monoMode = 0; // MonoMode: white points on a black disc
    VelocityTable table;
    ColorTable colors{};
};

EngineOutcome LPDist(const LinePulseParams& p, Canvas& s, EngineRun& run, RandomSource& random);

// `count` points for node `node` around its front point at radius rs and
// angle ph: angle ph + A, A uniform within +-dth/2; radius rs + u lambda
// (u uniform in [0, 1)) plus clight A / omega1, the way light covers in the
// time A / omega1.
void PSetFunc(const LinePulseParams& p, Canvas& s, RandomSource& random, double rs, double ph,
              double lambda, double dth, int16_t count, int16_t node);

// The multiplier of a picture (its simKind): 8, 200 or 20; 0 for none.
int pictureWeight(SimKind simKind);

// The weight w of a node whose front point is at radius R, angle ph and
// plot x X, for the source speed v and the Schroedinger k.
double nodeWeight(const SpiralParams& sp, SimKind simKind, double v, double R, double ph, double X,
                  double k);

// Points for a node: w * weight truncated toward zero into 16 bits,
// saturating; none (0) for a weight that is not finite.
int16_t pointCount(double w, int weight);

} // namespace tolvane
