#pragma once
// The files make-physics-fixtures writes for the physics acceptance.
namespace accept
{
// One game object "Ball" at (0, 10, 0) with a rigid body of mass 1 and no collider.
constexpr const char* kFallingBodyScene = "falling-body.kesto";
} // namespace accept
