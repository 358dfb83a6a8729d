/*
 * Fills the label of a battle-log line. A kind's SetBattleLog first goes through SetBase, which
 * stores the card and side and finds and colours the label, and then writes either a fixed text or
 * a skill's name and description. That order is required: SetLabel writes to the m_Label found in
 * the first step, and the weather adjustment reads the m_Card stored there. The macros stamp out
 * the parts that differ between kinds by name or key alone.
 */
#include "game/battle-ui/Log_Base.h"

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/core/NeighbourServices.h" // services::GetText
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/MatchManager.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/NumValCalculator.h"
#include "game/tables/SkillsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
brask::String* KeyText(const char* key)
{
    return services::GetText(brask::String::New(key));
}

// The line of a skill: its name text and its description, "{0}:{1}".
brask::String* SkillLine(Skill* skill, brask::String* description)
{
    return brask::String::New(TableHolders::GetText(skill->get_Sk_na_id_Symbol())->ToUTF8() + ":" +
                              brask::Ref<brask::String>(description)->ToUTF8());
}

// The weather's skill lowers the support effects of the match.
bool WeatherLowersSupport()
{
    // The weather is itself mapped to a skill id; when that id has no row, nothing is lowered.
    Skill* weather = TableHolders::GetSkill(MatchManager::GetWeatherSkillId(BattleInfo::get_Instance()->get_Weather()));
    return weather != nullptr && BattleSkillManager::RowHasEffect(weather, eSKEFFECT::SK_Eff_DecRateSupportType);
}
} // namespace

void Log_Base::Ctor()
{
    // The Ctor of each kind forwards here, so a new line of any kind starts with this flag set.
    m_Move = true;
}

void Log_Base::SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1, int32_t value2,
                            int32_t value3, int32_t logindex)
{
    m_Card = CardInfo;
    m_player = player;
    // The label is a child of the line's own transform, and its name must match the prefab's. It
    // is kept in m_Label for the later SetLabel call.
    m_Label = brask::Ref<KestoEngine::Transform>(get_transform()->Find(brask::String::New("LabelLog")))
                  ->GetComponent<zunda::UILabel>();
    brask::Ref<zunda::UILabel>(m_Label)->set_color(GetPlayerColor(player));
    m_Value1 = value1;
    m_Value2 = value2;
    m_Value3 = value3;
    m_LogIndex = logindex;
}

KestoEngine::Color Log_Base::GetPlayerColor(User* player)
{
    // The side is told by the user's class and not by an id; a null user falls through to the
    // second colour.
    if (player != nullptr && player->GetClass()->IsSubclassOf(Player::StaticClass()))
        return KestoEngine::Color(94.0f / 255.0f, 159.0f / 255.0f, 254.0f / 255.0f, 1.0f);
    return KestoEngine::Color(254.0f / 255.0f, 77.0f / 255.0f, 0.0f, 1.0f);
}

void Log_Base::SetLabel(brask::String* text)
{
    brask::Ref<zunda::UILabel>(m_Label)->set_text(text);
}

void Log_Base::SetSkillText(int32_t skillId, int32_t cardLv, int32_t skLv, bool weatherAdjusted)
{
    // Returns before any write, but the colour set by SetBase stays.
    Skill* skill = TableHolders::GetSkill(skillId);
    if (skill == nullptr)
        return;
    // The flag is tested first, so an item line never looks up the match's weather. All three
    // conditions are needed for the adjustment; otherwise the plain description below is used.
    if (weatherAdjusted && WeatherLowersSupport() && skill->get_ePassiveType() == ePASSIVETYPE::SUPPORT)
    {
        float values[5];
        const float rate = brask::Ref<Card>(m_Card)->get_RateSupportType();
        for (int32_t i = 0; i < 5; ++i)
        {
            const float v = NumValCalculator::CalcSkillEffectValue(skill, i, cardLv, skLv);
            // The rate is a signed fraction added to the whole: a value of 20 with a rate of -0.25
            // becomes 20 - 5 = 15, and a rate of 0 leaves it at 20.
            values[i] = v + v * rate;
        }
        SetLabel(
            SkillLine(skill, skill->GetDescStrBySKCardEffect(values[0], values[1], values[2], values[3], values[4])));
        return;
    }
    SetLabel(SkillLine(skill, skill->GetDescStr(cardLv, skLv)));
}

// These kinds keep value1 and store the log index as 1 whatever the caller passes; value2 and
// value3 are not used.
#define GAME_FIXED_TEXT_LINE(Name, Key) \
    void Name::SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1, int32_t value2, \
                            int32_t value3, int32_t logindex) \
    { \
        SetBase(CardInfo, player, _type, value1, 1); \
        SetLabel(KeyText(Key)); \
    }
GAME_FIXED_TEXT_LINE(LOG_Critical, "log_text_cri")
GAME_FIXED_TEXT_LINE(LOG_Counter, "log_text_cou")
GAME_FIXED_TEXT_LINE(LOG_ElementBonus, "log_text_bon")
GAME_FIXED_TEXT_LINE(LOG_ShootChance, "log_text_sho")
GAME_FIXED_TEXT_LINE(LOG_GKDown, "log_text_dan")
#undef GAME_FIXED_TEXT_LINE

void LOG_SkillPassive::SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1, int32_t value2,
                                    int32_t value3, int32_t logindex)
{
    // Here value1 serves twice: it is kept in m_Value1 and is the skill id, while value2 and
    // value3 go on as levels without being stored in the fields.
    SetBase(CardInfo, player, _type, value1, logindex);
    SetSkillText(value1, value2, value3, true);
}

void LOG_SkillActive::SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1, int32_t value2,
                                   int32_t value3, int32_t logindex)
{
    SetBase(CardInfo, player, _type, value1, logindex);
    SetSkillText(value1, value2, value3, true);
}

void LOG_SkillItem::SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1, int32_t value2,
                                 int32_t value3, int32_t logindex)
{
    // Unlike the passive and active kinds, this one stores 1 as the log index and switches the
    // weather adjustment off.
    SetBase(CardInfo, player, _type, value1, 1);
    SetSkillText(value1, value2, value3, false);
}

void Log_Base::Register(brask::ClassBuilder<Log_Base>& c)
{
    using Self = Log_Base;
    c.Name("", "Log_Base")
        .Constructor(&Self::Ctor)
        .Field("m_Card", &Self::m_Card)
        .Field("m_player", &Self::m_player)
        .Field("m_Value1", &Self::m_Value1)
        .Field("m_Value2", &Self::m_Value2)
        .Field("m_Value3", &Self::m_Value3)
        .Field("m_LogIndex", &Self::m_LogIndex)
        .Field("m_Label", &Self::m_Label)
        .Field("m_Move", &Self::m_Move);
}

// The registered name is the class name turned into a string, so renaming a class also changes the
// name it is looked up by.
#define GAME_REGISTER_LOG_LINE(Kind) \
    void Kind::Register(brask::ClassBuilder<Kind>& c) \
    { \
        c.Name("", #Kind).Constructor(&Kind::Ctor); \
    }
GAME_REGISTER_LOG_LINE(LOG_Critical)
GAME_REGISTER_LOG_LINE(LOG_Counter)
GAME_REGISTER_LOG_LINE(LOG_ElementBonus)
GAME_REGISTER_LOG_LINE(LOG_ShootChance)
GAME_REGISTER_LOG_LINE(LOG_GKDown)
GAME_REGISTER_LOG_LINE(LOG_SkillPassive)
GAME_REGISTER_LOG_LINE(LOG_SkillActive)
GAME_REGISTER_LOG_LINE(LOG_SkillItem)
#undef GAME_REGISTER_LOG_LINE

void RegisterLogLineClasses()
{
    // The calls are made for their effect and their results dropped. A new kind needs a line here
    // besides its entries in the macro lists.
    LOG_Critical::StaticClass();
    LOG_Counter::StaticClass();
    LOG_ElementBonus::StaticClass();
    LOG_ShootChance::StaticClass();
    LOG_GKDown::StaticClass();
    LOG_SkillPassive::StaticClass();
    LOG_SkillActive::StaticClass();
    LOG_SkillItem::StaticClass();
}
} // namespace game
