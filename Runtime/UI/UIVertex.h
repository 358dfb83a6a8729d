#pragma once
// The vertex of the canvas user interface and of the script text generator: 60 bytes that the
// script side's UIVertex mirrors field for field, so script arrays of it are copied byte for byte.
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

namespace UI
{
struct UIVertex
{
    Vector3f position{0.0F, 0.0F, 0.0F};
    Vector3f normal{0.0F, 0.0F, -1.0F};
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    Vector2f uv0{0.0F, 0.0F};
    Vector2f uv1{0.0F, 0.0F};
    Vector4f tangent{1.0F, 0.0F, 0.0F, -1.0F};
};
static_assert(sizeof(UIVertex) == 60, "the canvas vertex is 60 bytes");
} // namespace UI
