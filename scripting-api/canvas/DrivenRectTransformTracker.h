#pragma once
// KestoEngine.DrivenTransformProperties and KestoEngine.DrivenRectTransformTracker: the flag set
// naming the rect-transform properties another component drives, and the value a driving
// component (a layout group, a fitter) records them with. The record only matters to an editor,
// which greys the driven fields out; in the player Add and Clear keep nothing.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Object;
class RectTransform;

enum class DrivenTransformProperties : int32_t
{
    None = 0,
    All = -1,
    AnchoredPositionX = 2,
    AnchoredPositionY = 4,
    AnchoredPositionZ = 8,
    Rotation = 16,
    ScaleX = 32,
    ScaleY = 64,
    ScaleZ = 128,
    AnchorMinX = 256,
    AnchorMinY = 512,
    AnchorMaxX = 1024,
    AnchorMaxY = 2048,
    SizeDeltaX = 4096,
    SizeDeltaY = 8192,
    PivotX = 16384,
    PivotY = 32768,
    AnchoredPosition = 6,
    AnchoredPosition3D = 14,
    Scale = 224,
    AnchorMin = 768,
    AnchorMax = 3072,
    Anchors = 3840,
    SizeDelta = 12288,
    Pivot = 49152,
};

constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b)
{
    return DrivenTransformProperties(int32_t(a) | int32_t(b));
}

// A value type without fields (C++ gives it one byte).
struct DrivenRectTransformTracker
{
    BRASK_STRUCT(DrivenRectTransformTracker)
    void Add(Object* driver, RectTransform* rectTransform, DrivenTransformProperties drivenProperties);
    void Clear();
};
} // namespace KestoEngine
BRASK_ENUM(KestoEngine::DrivenTransformProperties)
