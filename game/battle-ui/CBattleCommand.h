#pragma once
// CBattleCommand: one command button of the command panel (attack, pass, shoot, steal, block,
// wait, kick-off pass or active skill): its enabled or disabled look and caption, its click
// handler (none when disabled), its slide in through an overshoot and out again, and for a skill
// command the Vorn gauge segments the skill needs (38 wide each, a fraction drawn narrower).
#include "game/core/KeptDelegates.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}
namespace zunda
{
class TweenAlpha;
class TweenPosition;
} // namespace zunda

namespace game
{
class BattleCard;
class CDelaySpriteAnimation;
class Skill;

class CBattleCommand : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CBattleCommand, KestoEngine::ZedaDurerurod)
public:
    // The slide's bounce end, made with the object and kept: each use hands out the same ones.
    KeptDelegates<1> m_KeptDelegates;
    void Ctor();
    void Awake();
    void SetEnable(bool bEnable, brask::String* LabelName, brask::String* FuncName);
    void ShowCommand();
    void EndShowCommandBounce(zunda::UITweener* tween);
    // Only a shown button slides out (and calls EndHideCommand).
    void HideCommand(zunda::UITweener::OnFinished* EndHideCommand = nullptr);
    void SetEnableSkillVorns(bool bEnable, Skill* ActiveSkillData, BattleCard* SkillCard);

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> m_transCommandBtn;
    KestoEngine::Vector3 StartPos;
    KestoEngine::Vector3 GoalPos;
    KestoEngine::Vector3 BouncePos;
    brask::Ref<zunda::TweenPosition> TwPos;
    brask::Ref<zunda::TweenAlpha> TwAlpha;
    brask::Ref<CDelaySpriteAnimation> m_DelaySprAnim;
    float MaxVornWidth;
    float SprVornHeight;
};
} // namespace game
