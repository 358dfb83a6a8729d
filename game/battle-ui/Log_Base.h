#pragma once
// Log_Base: the component of one battle-log line and the base of the eight line kinds, each
// named after its eBATTLELOG member. SetBattleLog stores the card, the side, the first value and
// the log index, finds the line's label "LabelLog" and inks it in the side's colour; the kinds
// then fill the label:
//   - LOG_Critical, LOG_Counter, LOG_ElementBonus, LOG_ShootChance, LOG_GKDown: the text of the
//     kind's key ("log_text_cri", "log_text_cou", "log_text_bon", "log_text_sho", "log_text_dan");
//   - LOG_SkillPassive, LOG_SkillActive: "{name}:{description}" of the skill value1 at card level
//     value2 and skill level value3; under a weather whose skill lowers support effects (effect
//     102) a support passive shows its five values scaled by (1 + the card's support rate);
//   - LOG_SkillItem: the same without the weather adjustment (the skill of a Vorn stone).
// A skill id without a row leaves the prefab's text.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UILabel;
}

namespace game
{
class Card;
class User;
enum class eBATTLELOG : int32_t;

class Log_Base : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Log_Base, KestoEngine::ZedaDurerurod)
public:
    void Ctor();
    virtual void SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1 = 0, int32_t value2 = 0,
                              int32_t value3 = 0, int32_t logindex = 1);
    // Blue (94, 159, 254) for the player's side, orange-red (254, 77, 0) for the other.
    static KestoEngine::Color GetPlayerColor(User* player);

    // Fields in declaration order.
    brask::Ref<Card> m_Card;
    brask::Ref<User> m_player;
    int32_t m_Value1;
    int32_t m_Value2;
    int32_t m_Value3;
    int32_t m_LogIndex;
    brask::Ref<zunda::UILabel> m_Label;
    // The line still waits for its first move.
    bool m_Move;

protected:
    void SetLabel(brask::String* text);
    // The base call every kind makes: only value1 is kept.
    void SetBase(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1, int32_t logindex)
    {
        Log_Base::SetBattleLog(CardInfo, player, _type, value1, 0, 0, logindex);
    }
    // "{name}:{description}" of a skill at the levels; with values, the description formatted
    // with them. Nothing for a missing skill.
    void SetSkillText(int32_t skillId, int32_t cardLv, int32_t skLv, bool weatherAdjusted);
};

#define GAME_LOG_LINE(Name) \
    class Name : public Log_Base \
    { \
        BRASK_CLASS(Name, Log_Base) \
    public: \
        void Ctor() { Log_Base::Ctor(); } \
        void SetBattleLog(Card* CardInfo, User* player, eBATTLELOG _type, int32_t value1 = 0, int32_t value2 = 0, \
                          int32_t value3 = 0, int32_t logindex = 1) override; \
    };
GAME_LOG_LINE(LOG_Critical)
GAME_LOG_LINE(LOG_Counter)
GAME_LOG_LINE(LOG_ElementBonus)
GAME_LOG_LINE(LOG_ShootChance)
GAME_LOG_LINE(LOG_GKDown)
GAME_LOG_LINE(LOG_SkillPassive)
GAME_LOG_LINE(LOG_SkillActive)
GAME_LOG_LINE(LOG_SkillItem)
#undef GAME_LOG_LINE

// Makes the eight kinds known to the runtime, so that a line adds its component by name.
void RegisterLogLineClasses();
} // namespace game
