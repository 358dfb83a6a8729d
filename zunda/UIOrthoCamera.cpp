/*
 * Start caches the camera and transform and makes the camera orthographic; Update then refits its
 * size each frame, so changes of screen height, viewport or scale are followed.
 */
#include "zunda/UIOrthoCamera.h"

#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/input/Input.h" // KestoEngine.Screen
#include "scripting-api/rendering/Graphics.h"

namespace zunda
{
void UIOrthoCamera::Start()
{
    mCam = GetComponent<KestoEngine::Camera>();
    mTrans = get_transform();
    if (mCam != nullptr)
        mCam->set_orthographic(true);
}

void UIOrthoCamera::Update()
{
    if (mCam == nullptr || mTrans == nullptr)
        return;
    const KestoEngine::Rect rect = mCam->get_rect();
    const float screenHeight = static_cast<float>(KestoEngine::Screen::get_height());
    const float y0 = rect.yMin() * screenHeight;
    const float y1 = rect.yMax() * screenHeight;
    // An orthographic size is half the visible height, hence the 0.5. A full viewport on a
    // 720-pixel-high screen at scale 1 gives (720 - 0) * 0.5 = 360; one covering half the height
    // gives 180.
    const float size = (y1 - y0) * 0.5f * mTrans->get_lossyScale().y;
    // The camera is written to only when the size really differs, not for rounding noise.
    if (!KestoEngine::Mathf::Approximately(mCam->get_orthographicSize(), size))
        mCam->set_orthographicSize(size);
}

void UIOrthoCamera::Register(brask::ClassBuilder<UIOrthoCamera>& c)
{
    using Self = UIOrthoCamera;
    c.Name("", "UIOrthoCamera")
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Field("mTrans", &Self::mTrans, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("Update", &Self::Update);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterUIOrthoCameraClasses()
{
    brask::ClassOf<UIOrthoCamera>();
}
} // namespace zunda
