#pragma once
// TweenVolume: changes the volume of the object's audio source from `from` to `to`; the source
// plays only while its volume is above 0.01.
#include "zunda/UITweener.h"

namespace KestoEngine
{
class AudioSource;
}

namespace zunda
{
class TweenVolume : public UITweener
{
    BRASK_CLASS(TweenVolume, UITweener)
public:
    float from;
    float to;
    brask::Ref<KestoEngine::AudioSource> mSource;

    void Ctor();
    // The object's audio source (or the first one below it); without any the tween reports an
    // error and stops.
    KestoEngine::AudioSource* get_audioSource();
    float get_volume();
    void set_volume(float value);
    void OnUpdate(float factor, bool isFinished) override;

    static TweenVolume* Begin(KestoEngine::GameObject* go, float duration, float targetVolume);
};
} // namespace zunda
