#pragma once
// BattleUserDamage: a damage number for a whole side. It pumps once (its scale pumping), then the
// effect sprite shows while a second pumping switches six times, after which the number fades
// out over 0.5 s and the object switches off.
#include <cstdint>

#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class CScalePumping;

class BattleUserDamage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleUserDamage, KestoEngine::ZedaDurerurod)
public:
    void Ctor();
    // The pumping's steps and the fade's end, made with the object and kept: each use hands out the same ones.
    KeptDelegates<4> m_KeptDelegates;
    static constexpr float c_fEffectEndScale = 1.3f;
    static constexpr int32_t c_nPumpingCount = 6;
    static constexpr float c_fEffectDelay = 0.04f;
    static constexpr float c_fEffectTotalTime = 1.0f;
    static constexpr float c_fAlphaTime = 0.5f;

    void Awake();
    void SetUserDamage(int32_t nDamage);
    void EndFirstScale();
    void EndEffectPumping();
    void EndTotalPumping();
    void EndFade(zunda::UITweener* tween);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<CScalePumping> ScalePumping;
    brask::Ref<zunda::UILabel> LabelDamage;
    brask::Ref<zunda::UISprite> SprEffect;
};
} // namespace game
