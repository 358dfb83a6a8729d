/*
 * Turns a skill row into an object that can be fired for a card and a side. New gives an empty
 * skill, and one of the Create methods then binds it through Fill, which makes the target and
 * effect objects by way of SkillClasses. Fill adds to the lists without clearing them, so a skill
 * is filled once, straight after New. Life, uses and item id must be final before the effects run,
 * because SKCardEffect copies them from here.
 */
#include "game/skills/CardSkill.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/skills/SkillClasses.h"
#include "game/skills/SkillEffects.h"
#include "game/skills/effects/SK_Eff_Base.h"
#include "game/skills/targets/SK_Tar_Base.h"

namespace game
{
namespace
{
// Clock ticks per game minute outside a match.
constexpr int32_t kTicksPerMinuteOutsideMatch = 15;
} // namespace

CardSkill* CardSkill::New()
{
    CardSkill* s = brask::NewObject<CardSkill>();
    s->SkillEffectList = EffectObjects::New();
    s->eEffectTypeList = EffectKinds::New();
    // This stands for uses without limit and remains when the row's count is 0 or the fill is not
    // timed.
    s->EffectCount = 2147483647;
    return s;
}

void CardSkill::Fill(Card* card, Skill* row, User* side, bool timed)
{
    m_CardInfo = card;
    m_SkillId = row->get_Sk_ID();
    m_Owner = side;
    // A weather skill has no card, so it counts as level 1.
    m_CardLevel = card != nullptr && card->data != nullptr ? RawOf(card->data)->get_Lv() : 1;
    SkillTarget = SkillClasses::NewTarget(row->get_Sk_Target_Section());
    for (SkEffectInfo* slot : *row->get_SkEffectInfoList())
    {
        const int32_t kind = slot != nullptr ? slot->get_Sk_Effect() : 0;
        if (kind == 0)
            continue;
        // A kind without a class makes no object; the skill's other effects go on.
        if (SK_Eff_Base* effect = SkillClasses::NewEffect(kind))
        {
            // Both lists grow together, so the same index gives an effect object and its kind.
            // Adding the kind for an effect that was not made would shift every later pair.
            SkillEffectList->Add(effect);
            eEffectTypeList->Add(static_cast<eSKEFFECT>(kind));
        }
    }
    // An untimed fill leaves the row's duration and count unread; the count-executed skill takes
    // its uses from its record instead.
    if (!timed)
        return;
    // A value of -1 means no end. Otherwise minutes become ticks: 4 minutes give 60 outside a
    // match, or 4 times the engine's IncRoundTick within one.
    const int32_t minutes = row->get_Sk_sustainment_time();
    if (minutes == -1)
        LivedATB = 2147483647;
    else if (BattlePlayManager* engine = BattlePlayManager::get_Instance())
        LivedATB = minutes * engine->IncRoundTick;
    else
        LivedATB = minutes * kTicksPerMinuteOutsideMatch;
    if (row->get_Sk_Count() != 0)
        EffectCount = row->get_Sk_Count();
}

void CardSkill::CreatePassiveSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser)
{
    Fill(_CardInfo, SkillData, OwnUser, true);
    // The card is written to without a test, so this path needs one; the weather skill calls Fill
    // directly for that reason.
    _CardInfo->IsSkillCreate = true;
}

void CardSkill::CreateActiveSkill(Card* CardData, Skill* SkillData, User* OwnUser)
{
    CreatePassiveSkill(CardData, SkillData, OwnUser);
}

void CardSkill::CreateAceSkill(Card* CardData, Skill* SkillData, User* OwnUser)
{
    CreatePassiveSkill(CardData, SkillData, OwnUser);
    // This has to follow the fill, which would otherwise overwrite the endless life with the row's
    // time. A row of another type keeps its own duration.
    if (SkillData->get_Sk_Type() == eSkType::ace)
        LivedATB = c_nATBCountAce;
}

void CardSkill::CreateVornStoneSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser, int32_t itemid)
{
    CreatePassiveSkill(_CardInfo, SkillData, OwnUser);
    ItemID = itemid;
}

void CardSkill::CreateJobSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser)
{
    CreatePassiveSkill(_CardInfo, SkillData, OwnUser);
}

void CardSkill::CreateTeamAffectionSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser)
{
    CreatePassiveSkill(_CardInfo, SkillData, OwnUser);
}

void CardSkill::CreateArenaBuffSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser)
{
    CreatePassiveSkill(_CardInfo, SkillData, OwnUser);
}

void CardSkill::CreateActiveEffectCountExecuteSkill(Card* _CardInfo, Skill* SkillData, User* OwnUser,
                                                    ActiveCountExeSkill* /*ActiveCountExeSkillInfo*/)
{
    Fill(_CardInfo, SkillData, OwnUser, false);
    LivedATB = 0;
    _CardInfo->IsSkillCreate = true;
}

void CardSkill::CreateWeatherSkill(Skill* SkillData)
{
    Fill(nullptr, SkillData, nullptr, true);
}

void CardSkill::CreateWeatherImmunitySkill(Card* _CardInfo, Skill* SkillData, User* OwnUser)
{
    Fill(_CardInfo, SkillData, OwnUser, true);
    // Unlike the other fills for a card, this one leaves the card unmarked, even if an earlier
    // skill had marked it.
    _CardInfo->IsSkillCreate = false;
}

bool CardSkill::IsSkillOwnerUserPlayer()
{
    // A skill without a side answers false before BattleInfo is asked.
    return m_Owner != nullptr && m_Owner.Get() == BattleInfo::get_Instance()->get_UserPlayer();
}

void CardSkill::Register(brask::ClassBuilder<CardSkill>& c)
{
    using Self = CardSkill;
    c.Name("", "CardSkill")
        .Field("SkillTarget", &Self::SkillTarget)
        .Field("SkillEffectList", &Self::SkillEffectList)
        .Field("eEffectTypeList", &Self::eEffectTypeList)
        .Field("LivedATB", &Self::LivedATB)
        .Field("EffectCount", &Self::EffectCount)
        .Field("ItemID", &Self::ItemID)
        .Field("m_Owner", &Self::m_Owner, BRASK_FIELD_PRIVATE)
        .Field("m_CardInfo", &Self::m_CardInfo, BRASK_FIELD_PRIVATE)
        .Field("m_SkillId", &Self::m_SkillId, BRASK_FIELD_PRIVATE)
        .Field("m_eSelectState", &Self::m_eSelectState, BRASK_FIELD_PRIVATE)
        .Field("m_CardLevel", &Self::m_CardLevel, BRASK_FIELD_PRIVATE)
        .Method("CreatePassiveSkill", &Self::CreatePassiveSkill)
        .Method("IsSkillOwnerUserPlayer", &Self::IsSkillOwnerUserPlayer);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eSELECT_BATTLECARD)
{
    c.Name("", "eSELECT_BATTLECARD").EnumOf<int32_t>();
}
