#pragma once
// The backdrop of the gacha draw performance. SkyPerformBehaviour: the sky texture scrolling
// sideways and, every few seconds by chance, one or two meteors. MeteorPerformBehaviour: one
// pooled meteor falling along a 45° diagonal, smaller ones slower; a meteor starts only while it is
// inactive.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"

namespace zunda
{
class UITexture;
class UITweener;
} // namespace zunda

namespace game
{
class MeteorPerformBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MeteorPerformBehaviour, KestoEngine::ZedaDurerurod)
public:
    static constexpr float DefaultDuration = 1.0f;
    void Awake();
    void Gen();
    void OnFallen(zunda::UITweener* tw);
};

class SkyPerformBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkyPerformBehaviour, KestoEngine::ZedaDurerurod)
public:
    using MeteorList = System::Collections::Generic::List<brask::Ref<MeteorPerformBehaviour>>;
    // The sky texture's width in pixels.
    static constexpr float c_SkyWidth = 1138.0f;

    brask::Ref<zunda::UITexture> m_SkyTexture;
    float m_MovSkyPixelPerSec;
    float m_MeteorGenInterval;
    int32_t m_MeteorGenPercent;
    int32_t m_DoubleMeteorPercent;
    brask::Ref<MeteorList> m_MeteorList;

    void Ctor();
    void OnEnable();
    void StartMove();
    brask::Enumerator MoveRoutine();
    brask::Enumerator MeteorGenRoutine();
    // Starts up to `cnt` of the inactive meteors, in list order; returns how many started.
    int32_t GenMeteor(int32_t cnt);
};
} // namespace game
