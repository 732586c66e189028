#!/usr/bin/python3
"""The radius of each propagation front of a source at rest, against time.

Draws the static front picture, takes its points as a numpy array and
measures each ring about the source. The fronts leave the source one time
step apart (the option dtime3), and spread at the light velocity: radius / t
comes out as the option clight.

    PYTHONPATH=build/python /usr/bin/python3 examples/front_radius.py
"""
import numpy as np

import tolvane

picture = tolvane.draw("front-static", x0=-40, y0=30)
points = picture.points()
options = picture.scene().options
clight, dt = options["clight"], options["dtime3"]

# The first point is the source; each front follows as one ring of points.
source = points[0, :2]
rings = points[1:, :2]
radius = np.hypot(*(rings - source).T)
starts = np.flatnonzero(np.abs(np.diff(radius)) > 1) + 1

print(f"source at ({source[0]:g}, {source[1]:g}), clight {clight:g}, time step {dt:g}")
print(" front      t   radius   radius/t")
for i, ring in enumerate(np.split(radius, starts), 1):
    r = ring.mean()
    t = i * dt
    print(f"{i:6d} {t:6.2f} {r:8.2f} {r / t:10.3f}")
