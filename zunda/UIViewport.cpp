/*
 * Keeps a camera's viewport fitted to an area marked by two transforms. Start finds the cameras,
 * and LateUpdate projects both marks to pixels each frame, turns them into a 0 to 1 rectangle and
 * writes it with a matching orthographic size. Until both marks and both cameras are there, the
 * camera is left untouched.
 */
#include "zunda/UIViewport.h"

#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // KestoEngine.Screen
#include "scripting-api/rendering/Graphics.h"

namespace zunda
{
void UIViewport::Ctor()
{
    // The orthographic size used when the rectangle is as high as the screen.
    fullSize = 1.0f;
}

void UIViewport::Start()
{
    mCam = GetComponent<KestoEngine::Camera>();
    // An assigned source camera is kept; the main camera only stands in for a missing one.
    if (sourceCamera == nullptr)
        sourceCamera = KestoEngine::Camera::get_main();
}

void UIViewport::LateUpdate()
{
    if (topLeft == nullptr || bottomRight == nullptr || sourceCamera == nullptr || mCam == nullptr)
        return;
    const KestoEngine::Vector3 tl = sourceCamera->WorldToScreenPoint(topLeft->get_position());
    const KestoEngine::Vector3 br = sourceCamera->WorldToScreenPoint(bottomRight->get_position());
    const float screenWidth = static_cast<float>(KestoEngine::Screen::get_width());
    const float screenHeight = static_cast<float>(KestoEngine::Screen::get_height());
    // Screen y grows upwards, so the origin is the left of one mark and the bottom of the other.
    // On 1280 by 720, marks at (320, 540) and (960, 180) give x 0.25, y 0.25, width 0.5 and height
    // 0.5.
    const KestoEngine::Rect rect(tl.x / screenWidth, br.y / screenHeight, (br.x - tl.x) / screenWidth,
                                 (tl.y - br.y) / screenHeight);
    // Shrinking the size with the height keeps the drawn scale: half the height shows half the
    // units.
    const float size = fullSize * rect.height();
    // Both values are written only when they differ, so a still layout sets nothing on the camera.
    if (rect != mCam->get_rect())
        mCam->set_rect(rect);
    if (mCam->get_orthographicSize() != size)
        mCam->set_orthographicSize(size);
}

void UIViewport::Register(brask::ClassBuilder<UIViewport>& c)
{
    using Self = UIViewport;
    c.Name("", "UIViewport")
        .Field("sourceCamera", &Self::sourceCamera)
        .Field("topLeft", &Self::topLeft)
        .Field("bottomRight", &Self::bottomRight)
        .Field("fullSize", &Self::fullSize)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Start", &Self::Start)
        .Method("LateUpdate", &Self::LateUpdate);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIViewportClasses()
{
    brask::ClassOf<UIViewport>();
}
} // namespace zunda
