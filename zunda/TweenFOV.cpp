/*
 * OnUpdate turns a factor into a field of view and writes it through set_fov, which reaches the
 * camera by way of a cached lookup. Begin reads the present value through the same path before it
 * sets the new end.
 */
#include "zunda/TweenFOV.h"

#include "scripting-api/rendering/Camera.h"

namespace zunda
{
// Gives from and to no values of its own; Begin assigns both.
void TweenFOV::Ctor()
{
    UITweener::Ctor();
}

KestoEngine::Camera* TweenFOV::get_cachedCamera()
{
    // Only a found camera ends the search: while there is none, a later call looks again and so
    // picks up a camera added in the meantime.
    if (mCam == nullptr)
        mCam = GetComponent<KestoEngine::Camera>();
    return mCam.Get();
}

float TweenFOV::get_fov()
{
    KestoEngine::Camera* cam = get_cachedCamera();
    return cam != nullptr ? cam->get_fieldOfView() : 0.0f;
}

void TweenFOV::set_fov(float value)
{
    if (KestoEngine::Camera* cam = get_cachedCamera())
        cam->set_fieldOfView(value);
}

void TweenFOV::OnUpdate(float factor, bool isFinished)
{
    // The factor is not clamped here. From 60 to 40, a factor of 0.5 gives 50 and one of 1.1 gives
    // 38.
    set_fov(from * (1.0f - factor) + to * factor);
}

TweenFOV* TweenFOV::Begin(KestoEngine::GameObject* go, float duration, float to)
{
    TweenFOV* comp = UITweener::Begin<TweenFOV>(go, duration);
    // Read before Sample changes the camera, and 0 if the object has no camera.
    comp->from = comp->get_fov();
    comp->to = to;
    if (duration <= 0.0f)
    {
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenFOV::Register(brask::ClassBuilder<TweenFOV>& c)
{
    using Self = TweenFOV;
    c.Name("", "TweenFOV")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mCam", &Self::mCam, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_cachedCamera", &Self::get_cachedCamera)
        .Method("get_fov", &Self::get_fov)
        .Method("set_fov", &Self::set_fov)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenFOVClasses()
{
    brask::ClassOf<TweenFOV>();
}
} // namespace zunda
