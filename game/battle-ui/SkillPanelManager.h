#pragma once
// SkillPanelManager: the panel that presents an active skill's use. It fills a cut-in bar
// (CBattleSkill) with the card and the skill, plays it with one of the card's skill voices and its
// speech bubble, and hands control back through the caller's callbacks:
//   - the full presentation: the cut, then the camera's zoom-out (EndZoomOutAction); the caller
//     then calls StartSkillEffect, which refreshes both sides' effect icons and, after a pause of
//     0.5 s (1.0 s for an active effect skill without a target), runs EndSkillDirectionAction and
//     hides every cut;
//   - the effect bar: the cut, then EndShowEffectBarAction; for an active shot against a keeper
//     whose guard is up the keeper's mirrored bar plays first, else the keeper's guard is reset.
// One presentation at a time: a new one overwrites the skill, the move time and the callbacks.
// Instance from Awake until OnDestroy.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UITweener.h"

namespace KestoEngine
{
class Transform;
}

namespace game
{
class BattleCard;
class CBattleSkill;
class Skill;

class SkillPanelManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SkillPanelManager, KestoEngine::ZedaDurerurod)
public:
    using OnFinished = zunda::UITweener::OnFinished;
    // The pause after a targeted active skill or a skill that is no active effect skill.
    static constexpr float c_fOneSkillEffectTime = 0.5f;
    // The pause after an active effect skill without a target.
    static constexpr float c_fOneSkillEffectDelayTime = 1.0f;

    static SkillPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }

    void Awake();
    void Start() {}
    void OnDestroy();

    void SetShowSkillEffect(BattleCard* SkillActionCard, Skill* SkillInfo, OnFinished* EndZoomOut,
                            System::Action* EndSkill);
    void StartSkillEffect();
    void SetShowSkillEffectBar(BattleCard* SkillActionCard, Skill* SkillInfo, System::Action* _EndShowEffectBar);
    void SetShowGoalKeeperGuardSkillEffectBar(BattleCard* GoalKeeperGuardActionCard, Skill* SkillData);
    void InitSkillCards();
    void SkillSpeechBubbleLeft(brask::String* SoundName);
    void SkillSpeechBubbleRight(brask::String* SoundName);

    // The steps that follow each wait.
    void ShowDirection();
    void EndShowEffectBar();
    void EndShowGoalKeeperGuardEffectBar();
    // The pause StartSkillEffect waits for the presented skill.
    float EffectPause();

    brask::Ref<KestoEngine::Transform> m_transform;
    brask::Ref<KestoEngine::Transform> ParentSkillCards;
    brask::Ref<KestoEngine::Transform> ParentLeftBattleSkillCard;
    brask::Ref<KestoEngine::Transform> ParentRightBattleSkillCard;
    float CardMoveTime = 0.0f;
    brask::Ref<Skill> m_SkillData;
    brask::Ref<OnFinished> EndZoomOutAction;
    brask::Ref<System::Action> EndSkillDirectionAction;
    brask::Ref<System::Action> EndShowEffectBarAction;

    // The cut-in bars of the two holders ("BattleSkill" and "BattleSkillReverse").
    CBattleSkill* LeftCut();
    CBattleSkill* RightCut();

private:
    // Starts the cut on one holder; `left` picks the acting card's side.
    void StartCut(bool left, BattleCard* card, Skill* skill);
    brask::Enumerator ShowDirection(float fDelay);
    brask::Enumerator ShowSkillEffect();
    brask::Enumerator EndDirection();
    brask::Enumerator EndShowEffectBar(float fDelay);
    brask::Enumerator EndShowGoalKeeperGuardEffectBar(float fDelay);
    static brask::Ref<SkillPanelManager> s_Instance;
};
} // namespace game
