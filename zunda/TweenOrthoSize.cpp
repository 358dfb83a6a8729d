/*
 * Reads and writes of the orthographic size share one cached camera lookup. Begin stores the size
 * it finds as the start and the requested size as the end, and OnUpdate writes the weighted mix of
 * the two back to the camera.
 */
#include "zunda/TweenOrthoSize.h"

#include "scripting-api/rendering/Camera.h"

namespace zunda
{
void TweenOrthoSize::Ctor()
{
    UITweener::Ctor();
}

KestoEngine::Camera* TweenOrthoSize::get_cachedCamera()
{
    // The component search is repeated only while no camera has been found, so the usual update
    // costs just a null test.
    if (mCam == nullptr)
        mCam = GetComponent<KestoEngine::Camera>();
    return mCam.Get();
}

float TweenOrthoSize::get_orthoSize()
{
    KestoEngine::Camera* cam = get_cachedCamera();
    return cam != nullptr ? cam->get_orthographicSize() : 0.0f;
}

void TweenOrthoSize::set_orthoSize(float value)
{
    if (KestoEngine::Camera* cam = get_cachedCamera())
        cam->set_orthographicSize(value);
}

void TweenOrthoSize::OnUpdate(float factor, bool isFinished)
{
    // The two weights add up to 1. From 5 to 3, a factor of 0.25 gives 3.75 + 0.75 = 4.5, and an
    // overshooting 1.1 gives 2.8, beyond the end.
    set_orthoSize(from * (1.0f - factor) + to * factor);
}

TweenOrthoSize* TweenOrthoSize::Begin(KestoEngine::GameObject* go, float duration, float to)
{
    TweenOrthoSize* comp = UITweener::Begin<TweenOrthoSize>(go, duration);
    // The start has to be taken before the zero-duration branch, where Sample would already have
    // replaced the camera's size.
    comp->from = comp->get_orthoSize();
    comp->to = to;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenOrthoSize::Register(brask::ClassBuilder<TweenOrthoSize>& c)
{
    using Self = TweenOrthoSize;
    c.Name("", "TweenOrthoSize")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_cachedCamera", &Self::get_cachedCamera)
        .Method("get_orthoSize", &Self::get_orthoSize)
        .Method("set_orthoSize", &Self::set_orthoSize)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenOrthoSizeClasses()
{
    brask::ClassOf<TweenOrthoSize>();
}
} // namespace zunda
