#include "game/skills/SkillEffects.h"

#include "game/tables/TableHolders.h"

namespace game
{
namespace
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}
} // namespace

void SkillCalls::Record(std::string call)
{
    Calls().push_back(std::move(call));
}
const std::vector<std::string>& SkillCalls::Recorded()
{
    return Calls();
}
void SkillCalls::ResetForTests()
{
    Calls().clear();
}

SKCardEffect* SKCardEffect::New()
{
    SKCardEffect* e = brask::NewObject<SKCardEffect>();
    e->ConditionList = ConditionObjects::New();
    return e;
}

bool SKCardEffect::IsValidConditionList()
{
    Skill* row = TableHolders::GetSkill(SkillId);
    if (row == nullptr)
        return true;
    // The condition objects answer true until the skill engine gives them their tests.
    const int32_t conditions = ConditionList->get_Count();
    switch (row->get_Sk_condition_check())
    {
        case 0: return conditions > 0;
        case 1: return true;
        default: return true;
    }
}

void SKCardEffect::Register(brask::ClassBuilder<SKCardEffect>& c)
{
    using Self = SKCardEffect;
    c.Name("", "SKCardEffect")
        .Field("eSkillEffect", &Self::eSkillEffect)
        .Field("EffectValue", &Self::EffectValue)
        .Field("LivedATB", &Self::LivedATB)
        .Field("EffectCount", &Self::EffectCount)
        .Field("eTime", &Self::eTime)
        .Field("IsEffectShow", &Self::IsEffectShow)
        .Field("SkillId", &Self::SkillId)
        .Field("SkillType", &Self::SkillType)
        .Field("AddOnCount", &Self::AddOnCount)
        .Field("EffectCardLevel", &Self::EffectCardLevel)
        .Field("EffectSkillLevel", &Self::EffectSkillLevel)
        .Field("ItemID", &Self::ItemID)
        .Method("IsValidConditionList", &Self::IsValidConditionList)
        .Method("IsLive", &Self::IsLive);
}

SKCardRoundTickEffect* SKCardRoundTickEffect::New()
{
    SKCardRoundTickEffect* e = brask::NewObject<SKCardRoundTickEffect>();
    e->ConditionList = ConditionObjects::New();
    return e;
}

void SKCardRoundTickEffect::Register(brask::ClassBuilder<SKCardRoundTickEffect>& c)
{
    c.Name("", "SKCardRoundTickEffect");
}

void ActiveCountExeSkill::Register(brask::ClassBuilder<ActiveCountExeSkill>& c)
{
    using Self = ActiveCountExeSkill;
    c.Name("", "ActiveCountExeSkill")
        .Field("m_SkillId", &Self::m_SkillId, BRASK_FIELD_PRIVATE)
        .Field("m_SkillCount", &Self::m_SkillCount, BRASK_FIELD_PRIVATE)
        .Field("m_SkillLevel", &Self::m_SkillLevel, BRASK_FIELD_PRIVATE)
        .Field("m_CreateTime", &Self::m_CreateTime, BRASK_FIELD_PRIVATE)
        .Field("m_LiveATB", &Self::m_LiveATB, BRASK_FIELD_PRIVATE);
}

SK_Eff_Base* SK_Eff_Base::New(eSKEFFECT kind)
{
    SK_Eff_Base* e = brask::NewObject<SK_Eff_Base>();
    e->m_eEffect = kind;
    return e;
}

void SK_Eff_Base::ExecuteSkillEffect(CardSkill* _CardSkill, int32_t index, int32_t SkillLv)
{
    SkillCalls::Record("ExecuteSkillEffect " + std::to_string(_CardSkill->SkillId) + " " + std::to_string(index) + " " +
                       std::to_string(SkillLv));
}

void SK_Eff_Base::Register(brask::ClassBuilder<SK_Eff_Base>& c)
{
    c.Name("", "SK_Eff_Base").Field("m_eEffect", &SK_Eff_Base::m_eEffect);
}

CardSkill* CardSkill::New()
{
    CardSkill* s = brask::NewObject<CardSkill>();
    s->SkillEffectList = EffectObjects::New();
    return s;
}

void CardSkill::CreatePassiveSkill(Card* card, Skill* row, User* /*Owner*/)
{
    CardInfo = card;
    SkillData = row;
    SkillId = row->get_Sk_ID();
    SkillEffectList->Clear();
    for (SkEffectInfo* slot : *row->get_SkEffectInfoList())
        if (slot != nullptr && slot->get_Sk_Effect() != 0)
            SkillEffectList->Add(SK_Eff_Base::New(static_cast<eSKEFFECT>(slot->get_Sk_Effect())));
    SkillCalls::Record("CreatePassiveSkill " + std::to_string(SkillId));
}

void CardSkill::Register(brask::ClassBuilder<CardSkill>& c)
{
    using Self = CardSkill;
    c.Name("", "CardSkill")
        .Field("SkillId", &Self::SkillId)
        .Field("LivedATB", &Self::LivedATB)
        .Field("EffectCount", &Self::EffectCount)
        .Field("SkillData", &Self::SkillData)
        .Field("SkillEffectList", &Self::SkillEffectList);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSKEFF_TIME)
{
    c.Name("", "eSKEFF_TIME").EnumOf<int32_t>();
}
