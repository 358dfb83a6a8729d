/*
 * Fades an audio source in a straight line between two volumes. The base tweener drives OnUpdate
 * with a factor, and set_volume turns the result into the source's volume and enabled state. Reads
 * and writes both reach the source through get_audioSource, which finds it on first use and keeps
 * it in mSource.
 */
#include "zunda/TweenVolume.h"

#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/services/Debug.h"

namespace zunda
{
void TweenVolume::Ctor()
{
    UITweener::Ctor();
    from = 0.0f;
    to = 1.0f;
}

KestoEngine::AudioSource* TweenVolume::get_audioSource()
{
    // While nothing is found mSource stays null, so a later call searches, logs and disables
    // again.
    if (mSource == nullptr)
    {
        mSource = GetComponent<KestoEngine::AudioSource>();
        if (mSource == nullptr)
        {
            mSource = GetComponentInChildren<KestoEngine::AudioSource>();
            if (mSource == nullptr)
            {
                KestoEngine::Debug::LogError(brask::String::New("TweenVolume needs an AudioSource to work with"), this);
                set_enabled(false);
            }
        }
    }
    return mSource.Get();
}

float TweenVolume::get_volume()
{
    KestoEngine::AudioSource* source = get_audioSource();
    return source != nullptr ? source->get_volume() : 0.0f;
}

void TweenVolume::set_volume(float value)
{
    KestoEngine::AudioSource* source = get_audioSource();
    if (source == nullptr)
        return;
    source->set_volume(value);
    // At 0.01 or below the source is switched off: 0.005 disables it, 0.02 enables it.
    source->set_enabled(value > 0.01f);
}

void TweenVolume::OnUpdate(float factor, bool isFinished)
{
    set_volume(from * (1.0f - factor) + to * factor);
}

TweenVolume* TweenVolume::Begin(KestoEngine::GameObject* go, float duration, float targetVolume)
{
    TweenVolume* comp = UITweener::Begin<TweenVolume>(go, duration);
    // The fade starts from the present volume, so one begun midway through another doesn't jump.
    comp->from = comp->get_volume();
    comp->to = targetVolume;
    if (duration <= 0.0f)
    {
        // With no time to run, the end value is applied at once and the tween switched off.
        comp->Sample(1.0f, true);
        comp->set_enabled(false);
    }
    return comp;
}

void TweenVolume::Register(brask::ClassBuilder<TweenVolume>& c)
{
    using Self = TweenVolume;
    c.Name("", "TweenVolume")
        .Field("from", &Self::from)
        .Field("to", &Self::to)
        .Field("mSource", &Self::mSource, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("get_audioSource", &Self::get_audioSource)
        .Method("get_volume", &Self::get_volume)
        .Method("set_volume", &Self::set_volume)
        .Method("OnUpdate", &Self::OnUpdate)
        .Method("Begin", &Self::Begin);
}
} // namespace zunda

namespace zunda
{
// The classes of this file, for the library's registration list.
void RegisterTweenVolumeClasses()
{
    brask::ClassOf<TweenVolume>();
}
} // namespace zunda
