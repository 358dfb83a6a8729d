#include "game/battle-ui/SkillPanelManager.h"

#include "game/battle-ui/CBattleSkill.h"
#include "game/match/BattleCard.h"
#include "game/match/BattleSceneManager.h"
#include "game/tables/SkillTables.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
brask::Ref<SkillPanelManager> SkillPanelManager::s_Instance;

std::vector<std::string>& SkillPanelManager::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void SkillPanelManager::Awake()
{
    s_Instance = this;
}

void SkillPanelManager::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

float SkillPanelManager::PlayCut(BattleCard* SkillCard, Skill* SkillData)
{
    CBattleSkill* cut = m_BattleSkill.Get();
    if (cut == nullptr)
        return 0.0f;
    cut->SkillIndex = SkillData != nullptr ? SkillData->get_Sk_ID() : 0;
    cut->SkillCard = SkillCard != nullptr ? SkillCard->get_m_CardInfo() : nullptr;
    cut->SetBattleSkillEffect();
    return cut->CardMoveTotalTime;
}

void SkillPanelManager::SetShowSkillEffect(BattleCard* SkillCard, Skill* SkillData, OnFinished* EndZoomOut,
                                           System::Action* EndSkillEffect)
{
    Calls().push_back("SetShowSkillEffect " + std::to_string(SkillData != nullptr ? SkillData->get_Sk_ID() : 0));
    m_EndSkillEffect = EndSkillEffect;
    StartCoroutine(ZoomOutAfter(PlayCut(SkillCard, SkillData), EndZoomOut));
}

void SkillPanelManager::StartSkillEffect(bool bReverse)
{
    Calls().push_back(std::string("StartSkillEffect ") + (bReverse ? "true" : "false"));
    brask::Ref<System::Action> end = m_EndSkillEffect;
    m_EndSkillEffect = nullptr;
    StartCoroutine(RunAfter(c_fSkillEffectTime, end.Get()));
}

void SkillPanelManager::SetShowSkillEffectBar(BattleCard* SkillCard, Skill* SkillData, System::Action* EndShowEffectBar)
{
    Calls().push_back("SetShowSkillEffectBar " + std::to_string(SkillData != nullptr ? SkillData->get_Sk_ID() : 0));
    StartCoroutine(RunAfter(PlayCut(SkillCard, SkillData), EndShowEffectBar));
}

brask::Enumerator SkillPanelManager::ZoomOutAfter(float fDelay, OnFinished* EndZoomOut)
{
    brask::Ref<OnFinished> end = EndZoomOut;
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    if (BattleSceneManager* scene = BattleSceneManager::get_Instance())
        scene->NormalZoomOut(end.Get());
    else if (end.Get() != nullptr)
        end->Invoke(nullptr);
}

brask::Enumerator SkillPanelManager::RunAfter(float fDelay, System::Action* end)
{
    brask::Ref<System::Action> keep = end;
    co_yield KestoEngine::WaitForSeconds::New(fDelay);
    if (keep.Get() != nullptr)
        keep->Invoke();
}

void SkillPanelManager::Register(brask::ClassBuilder<SkillPanelManager>& c)
{
    using Self = SkillPanelManager;
    c.Name("", "SkillPanelManager")
        .Field("m_BattleSkill", &Self::m_BattleSkill)
        .Field("m_BattleSkillReverse", &Self::m_BattleSkillReverse)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("SetShowSkillEffect", &Self::SetShowSkillEffect)
        .Method("StartSkillEffect", &Self::StartSkillEffect)
        .Method("SetShowSkillEffectBar", &Self::SetShowSkillEffectBar);
}
} // namespace game
