#pragma once
// The files make-physics-fixtures writes for the physics acceptance.
namespace accept
{
// One game object "Ball" at (0, 10, 0) with a rigid body of mass 1 and no collider.
constexpr const char* kFallingBodyScene = "falling-body.kesto";
// One game object "Circle" at (0, 10, 0) with a 2D rigid body of mass 1 and a circle of radius 0.5.
constexpr const char* kFallingCircleScene = "falling-circle-2d.kesto";
// "Ground" at (200, 0, 0) with an edge from (-5, 0) to (5, 0); "Crate" at (200, 0.49, 0) with a 2D
// rigid body and a 1 × 1 box; "Zone" at (220, 0, 0) with a 2 × 2 box and no body; "Sensor" at
// (220, 0, 0) with a kinematic 2D rigid body and a 1 × 1 trigger box.
constexpr const char* kBoxOnEdgeScene = "box-on-edge-2d.kesto";
// "Ring" at (300, 0, 0) with a polygon collider of two paths: the square from (-2, -2) to (2, 2)
// and, inside it, the square from (-1, -1) to (1, 1).
constexpr const char* kRingPolygonScene = "ring-polygon-2d.kesto";
// "Bob" at (500 + sin 5°, 1 − cos 5°, 0) with a rigid body of mass 1 without drag, a sphere
// collider of radius 0.1 and a hinge joint about z to the world, its anchor 1 above the start of
// the swing, at (500, 1, 0).
constexpr const char* kHingePendulumScene = "hinge-pendulum.kesto";
// "Held" at (700, 0, 0) with a rigid body of mass 1 without gravity or drag, a sphere collider of
// radius 0.1, a fixed joint to the world of break force 10, a constant force of (20, 0, 0) and a
// behaviour of the script kJointBreakRecorder.
constexpr const char* kFixedJointBreakScene = "fixed-joint-break.kesto";
constexpr const char* kJointBreakRecorder = "JointBreakRecorder";
// "Spring" at (601.1, 0, 0) with a 2D rigid body of mass 1 without gravity or drag on a circle of
// radius 0.1 and a spring joint (1 Hz, damping 0, distance 1) to the world point (600, 0).
// "Rope weight" at (610.5, 10, 0), the same body under gravity, with a rope distance joint of 2 to
// the world point (610, 10).
constexpr const char* kSpringRopeScene = "spring-rope-2d.kesto";
} // namespace accept
