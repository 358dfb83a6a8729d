#pragma once
// SkillPanelManager: the panel that presents an active skill's use. Least form: it plays the
// left cut-in bar ("BattleSkill") for the card and hands the match back on fixed timings, and
// records each call ("SetShowSkillEffect <Sk_ID>", "StartSkillEffect <reverse>",
// "SetShowSkillEffectBar <Sk_ID>"):
//   - SetShowSkillEffect: the cut-in, then after its CardMoveTotalTime the camera's zoom-out with
//     the given end (the scene manager's NormalZoomOut; without one the end runs at once); the
//     skill's end is kept for StartSkillEffect;
//   - StartSkillEffect: the kept end runs 0.5 s later;
//   - SetShowSkillEffectBar: the cut-in, then the given end once the cut has crossed.
// Instance from Awake until OnDestroy.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UITweener.h"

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
    // The time from StartSkillEffect to the skill's end.
    static constexpr float c_fSkillEffectTime = 0.5f;

    static SkillPanelManager* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests()
    {
        s_Instance = nullptr;
        Calls().clear();
    }
    static std::vector<std::string>& Calls();

    void Awake();
    void OnDestroy();

    void SetShowSkillEffect(BattleCard* SkillCard, Skill* SkillData, OnFinished* EndZoomOut,
                            System::Action* EndSkillEffect);
    void StartSkillEffect(bool bReverse);
    void SetShowSkillEffectBar(BattleCard* SkillCard, Skill* SkillData, System::Action* EndShowEffectBar);

    // The cut-in bars of the two sides (the builder's "BattleSkill" and "BattleSkillReverse").
    brask::Ref<CBattleSkill> m_BattleSkill;
    brask::Ref<CBattleSkill> m_BattleSkillReverse;
    brask::Ref<System::Action> m_EndSkillEffect;

private:
    // Plays the cut-in for the card's skill; returns the time it takes.
    float PlayCut(BattleCard* SkillCard, Skill* SkillData);
    brask::Enumerator ZoomOutAfter(float fDelay, OnFinished* EndZoomOut);
    brask::Enumerator RunAfter(float fDelay, System::Action* end);
    static brask::Ref<SkillPanelManager> s_Instance;
};
} // namespace game
