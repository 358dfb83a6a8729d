#pragma once
// FullSizeCardBgEffectPlayer: the full-size card's background decorations, restarted from their
// first wait whenever the component is enabled: every 8 s a wave of lights comes on one per
// BlinkTerm and goes off again last first, and every 3.5 s five or six different star sparkles
// (drawn from a pool) restart at once.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class UISpriteAnimationInstant;

class FullSizeCardBgEffectPlayer : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(FullSizeCardBgEffectPlayer, KestoEngine::ZedaDurerurod)
public:
    static constexpr float BlinkTerm = 0.025f;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using AnimList = System::Collections::Generic::List<brask::Ref<UISpriteAnimationInstant>>;
    using IntList = System::Collections::Generic::List<int32_t>;

    brask::Ref<ObjectList> m_BlinkObjs;
    brask::Ref<AnimList> m_StarAniList;
    brask::Ref<IntList> m_StarAniIdxList;

    void Ctor();
    void Start();
    void OnEnable();
    void OnDisable() { StopAllCoroutines(); }
    brask::Enumerator BlinkRoutine();
    brask::Enumerator StarAniRoutine();
};
} // namespace game
