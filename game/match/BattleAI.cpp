#include "game/match/BattleAI.h"

#include <algorithm>
#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "game/match/Card.h"
#include "game/match/User.h"

namespace game
{
void BattleAI::Awake()
{
    m_AttackPercent = 80;
    m_AttackHPRate1 = 60;
    m_AttackHPRate2 = 20;
}

void BattleAI::CompleteAI()
{
    if (FuncComplete != nullptr)
        FuncComplete(this);
}

void BattleAI::SetParam(FuncCompleteDelegate Complete, User* _AIPlayer, User* _RivalPlayer)
{
    FuncComplete = Complete;
    AIPlayer = _AIPlayer;
    RivalAIPlayer = _RivalPlayer;
}

bool BattleAI::IsLowHPAllCards(BattleCard* _BattleCard)
{
    if (_BattleCard == nullptr || _BattleCard->m_Owner == nullptr || _BattleCard->m_Owner->m_CardList == nullptr)
        return false;
    User* side = _BattleCard->m_Owner.Get();
    const int32_t count = side->m_CardList->get_Count();
    if (count == 0)
        return false;
    float total = 0.0f;
    for (int32_t i = 0; i < count; ++i)
        if (Card* card = side->m_CardList->get_Item(i))
            total += card->get_HPRate();
    return total / static_cast<float>(count) * 100.0f < c_fLowHPAllCardsPercent;
}

User* BattleAI::BallSide()
{
    BattleCard* holder = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->get_BallOwnCard();
    return holder != nullptr ? holder->m_Owner.Get() : nullptr;
}

int32_t BattleAI::TargetCount()
{
    return CardPanelManager::get_Instance()->m_TargetObjectList->get_Count();
}

namespace
{
// The smallest value of the targets' cards, from `start`.
template <class Value> float LowestOfTargets(float start, Value value)
{
    float lowest = start;
    for (KestoEngine::GameObject* object : *CardPanelManager::get_Instance()->m_TargetObjectList)
    {
        BattleCard* view = object != nullptr ? object->GetComponent<BattleCard>() : nullptr;
        if (view != nullptr && view->m_CardInfo != nullptr)
            lowest = std::min(lowest, value(view->m_CardInfo.Get()));
    }
    return lowest;
}
} // namespace

float BattleAI::LowestTargetHPRate()
{
    return LowestOfTargets(1.0f, [](Card* card) { return card->get_HPRate(); });
}

float BattleAI::LowestTargetHP()
{
    return LowestOfTargets(10000.0f, [](Card* card) { return card->get_HP(); });
}

bool BattleAI_BAL::IsVaildSkillAIType()
{
    if (LowestTargetHPRate() < 0.35f || TargetCount() > 2)
        return false;
    return m_ActionCard->m_CardInfo->get_HPRate() >= 0.7f;
}

bool BattleAI_PHY::IsVaildSkillAIType()
{
    return LowestTargetHPRate() >= 0.35f;
}

bool BattleAI::IsValidSkillIncHP()
{
    Skill* skill = RawOf(m_ActionCard->m_CardInfo->data)->get_ActiveSkill();
    if (skill == nullptr || skill->get_Sk_Type() != eSkType::active ||
        !skill->HasConditionOfKind(eSKCONDITION::SK_Con_Act_Valid))
        return true;
    return !BattleSkillManager::RowHasEffect(skill, eSKEFFECT::SK_Eff_IncRateHP) || IsLowHPAllCards(m_ActionCard.Get());
}

int32_t BattleAI::SkillUseLimit(int32_t lv, bool longPass, bool maxVorns)
{
    float p = static_cast<float>(longPass ? lv : lv - 1) * c_fSkillPercentPerLevel / 100.0f;
    if (lv >= 2 && maxVorns)
        p += c_fIncRateByMaxVorns;
    return static_cast<int32_t>(p * 100.0f);
}

bool BattleAI::IsMaxVorns(BattleCard* AICard)
{
    return AICard != nullptr && AICard->m_Owner != nullptr && AICard->m_Owner->get_BattleVorns() >= c_nMaxVorns;
}

namespace
{
// The computer player on the view's object, when it has one.
BattleAI* AIOn(BattleCard* view)
{
    return view != nullptr ? view->get_gameObject()->GetComponent<BattleAI>() : nullptr;
}

void RemoveAI(BattleCard* view)
{
    if (BattleAI* ai = AIOn(view))
        KestoEngine::Object::DestroyImmediate(ai);
}

BattleCard* NumberedView(KestoEngine::Transform* group, int32_t i)
{
    KestoEngine::Transform* child = group->Find(brask::String::New("BattleCard" + std::to_string(i)));
    return child != nullptr ? child->get_gameObject()->GetComponent<BattleCard>() : nullptr;
}

// The computer player classes by their names.
template <class T> BattleAI* AddAs(KestoEngine::GameObject* object)
{
    return object->AddComponent<T>();
}
struct NamedAI
{
    const char* name;
    BattleAI* (*add)(KestoEngine::GameObject*);
};
constexpr NamedAI c_NamedAI[] = {
    {"BattleAI_ABI", &AddAs<BattleAI_ABI>}, {"BattleAI_BAL", &AddAs<BattleAI_BAL>},
    {"BattleAI_INT", &AddAs<BattleAI_INT>}, {"BattleAI_PHY", &AddAs<BattleAI_PHY>},
    {"BattleAI_SPD", &AddAs<BattleAI_SPD>},
};

// Adds the computer player class of that name; none when no class has it.
BattleAI* AddAIByName(KestoEngine::GameObject* object, const std::string& name)
{
    for (const NamedAI& entry : c_NamedAI)
        if (name == entry.name)
            return entry.add(object);
    return nullptr;
}

void CompleteThroughManager(BattleAI* AI)
{
    if (BattleAIManager* manager = BattleAIManager::get_Instance())
        manager->CompleteAI(AI);
}
} // namespace

void BattleAIManager::Initialize()
{
    BattleInfo* info = BattleInfo::get_Instance();
    ClearAIComponent(info->get_UserPlayer());
    ClearAIComponent(info->get_RivalPlayer());
}

void BattleAIManager::ClearAIComponent(User* player)
{
    CardPanelManager* panel = CardPanelManager::get_Instance();
    KestoEngine::Transform* group = panel->GetPlayerCardsParent(player);
    if (group != nullptr)
    {
        const int32_t count = group->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            RemoveAI(NumberedView(group, i));
    }
    RemoveAI(panel->GetLinePushCard(player));
}

void BattleAIManager::AddAI(BattleCard* view, User* player)
{
    Character* row = CharInfoOf(view->m_CardInfo->data);
    const char* type = row != nullptr ? EnumName(row->get_Ch_Type()) : nullptr;
    // A type without a class of its own plays by the base rules.
    BattleAI* ai = nullptr;
    if (type != nullptr)
        ai = AddAIByName(view->get_gameObject(), "BattleAI_" + std::string(type));
    if (ai == nullptr)
        ai = view->get_gameObject()->AddComponent<BattleAI>();
    ai->SetParam(&CompleteThroughManager, player,
                 brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->GetEnemyUser(player));
    view->m_BattleAI = ai;
}

void BattleAIManager::CreateAI(User* player)
{
    KestoEngine::Transform* group = CardPanelManager::get_Instance()->GetPlayerCardsParent(player);
    if (group == nullptr)
        return;
    const int32_t count = group->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = NumberedView(group, i);
        if (view != nullptr && view->m_CardInfo != nullptr)
            AddAI(view, player);
    }
}

void BattleAIManager::CreateAI(BattleCard* AIBattleCardInfo)
{
    if (AIBattleCardInfo == nullptr || AIBattleCardInfo->m_CardInfo == nullptr)
        return;
    RemoveAI(AIBattleCardInfo);
    AddAI(AIBattleCardInfo, AIBattleCardInfo->m_Owner.Get());
}

void BattleAI::Register(brask::ClassBuilder<BattleAI>& c)
{
    using Self = BattleAI;
    c.Name("", "BattleAI")
        .Method("Awake", &Self::Awake)
        .Field("AIPlayer", &Self::AIPlayer)
        .Field("RivalAIPlayer", &Self::RivalAIPlayer)
        .Field("m_ActionCard", &Self::m_ActionCard)
        .Field("m_AttackPercent", &Self::m_AttackPercent)
        .Field("m_AttackHPRate1", &Self::m_AttackHPRate1)
        .Field("m_AttackHPRate2", &Self::m_AttackHPRate2);
}

#define KESTO_BATTLE_AI_CLASS(NAME) \
    void NAME::Register(brask::ClassBuilder<NAME>& c) \
    { \
        c.Name("", #NAME).Method("Awake", &NAME::Awake); \
    }
KESTO_BATTLE_AI_CLASS(BattleAI_ABI)
KESTO_BATTLE_AI_CLASS(BattleAI_BAL)
KESTO_BATTLE_AI_CLASS(BattleAI_INT)
KESTO_BATTLE_AI_CLASS(BattleAI_PHY)
KESTO_BATTLE_AI_CLASS(BattleAI_SPD)
#undef KESTO_BATTLE_AI_CLASS

void BattleAIManager::Register(brask::ClassBuilder<BattleAIManager>& c)
{
    using Self = BattleAIManager;
    c.Name("", "BattleAIManager")
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Start", &Self::Start);
}
} // namespace game
