#pragma once
// The animator's root motion of one update, sent with "OnAnimatorMoveBuiltin" (a pointer to the
// record) to the components of its game object; the component that applies it marks it handled.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

struct RootMotionData
{
    Vector3f deltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf targetRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    float gravityWeight = 0.0f;
    bool didApply = false;
};
