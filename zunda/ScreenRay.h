#pragma once
// The ray from a camera through a screen position (pixels), as the toolkit's drags and bars cast
// it against their planes: from the camera's plane through the point one unit in front of it.
#include "scripting-api/math/Shapes.h"
#include "scripting-api/rendering/Graphics.h"

namespace zunda
{
inline KestoEngine::Ray ScreenPointToRay(KestoEngine::Camera* cam, KestoEngine::Vector2 screenPos)
{
    const KestoEngine::Vector3 nearPoint = cam->ScreenToWorldPoint(KestoEngine::Vector3(screenPos.x, screenPos.y, 0));
    const KestoEngine::Vector3 farPoint = cam->ScreenToWorldPoint(KestoEngine::Vector3(screenPos.x, screenPos.y, 1));
    return KestoEngine::Ray(nearPoint, farPoint - nearPoint);
}
} // namespace zunda
