#pragma once
// Global: the holder of the game's named constants, and a component that lives across scene
// loads from its creation (placed in a scene, or made by `instance`) until the application quits.
#include <cstdint>

#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Global : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Global, KestoEngine::ZedaDurerurod)
public:
    // Match time and stamina.
    static constexpr int32_t MAX_LINE_CARD = 4;
    static constexpr int32_t MAX_TIME = 5400;
    static constexpr int32_t DEFAULT_TIME = 1800;
    static constexpr int32_t PASS_TIME = 1200;
    static constexpr int32_t MAX_STAMINA = 999;
    static constexpr int32_t RECOVERY_STAMINA = 5;
    static constexpr int32_t DEFAULT_MAIN_STAMINA = 20;
    static constexpr int32_t BACKUP_MAX = 10;
    static constexpr int32_t BACKUP_MIN = 5;
    static constexpr int32_t BACKUP_STAMINA = 15;
    static constexpr int32_t SUPPORT_MAX = 40;
    static constexpr int32_t SUPPORT_STAMINA = 20;
    static constexpr int32_t BATTLE_FAIL_STAMINA = 20;
    static constexpr int32_t GOALKEEPER_STAMINA = 40;
    static constexpr int32_t AWAKE_STUN_STAMINA = 30;
    static constexpr int32_t SOLO_STRATEGY_POWER = 2;
    static constexpr int32_t SOLO_STRATEGY_STAMINA = 20;
    static constexpr int32_t TEAM_STRATEGY_TEC = 2;
    static constexpr int32_t TEAM_STRATEGY_STAMINA = 20;
    static constexpr int32_t TEAM_MAX_COUNT = 5;
    // Rarities and the character ids of trade, limit-break, upgrade and disassembly materials.
    static constexpr int32_t SWF_PLAYING_MIN_RARITY = 5;
    static constexpr int32_t NEED_WARNING_MIN_RARITY = 4;
    static constexpr int32_t TRADE_MEDIUM_LOW_RARITY = 13901;
    static constexpr int32_t TRADE_MEDIUM_HIGH_RARITY = 23901;
    static constexpr int32_t HIGH_PRICED_CHARACTER = 33901;
    static constexpr int32_t TRADABLE_MAX_RARITY = 6;
    static constexpr int32_t LIMITBREAK_MEDIUM_LOW_RARITY = 10901;
    static constexpr int32_t LIMITBREAK_MEDIUM_HIGH_RARITY = 20901;
    static constexpr int32_t UPGRADE_MEDIUM_LOW_RARITY = 12901;
    static constexpr int32_t UPGRADE_MEDIUM_HIGH_RARITY = 22901;
    static constexpr int32_t MEDIUM_LOW_RARITY_UPGRADABLE_MAX_RARITY = 3;
    static constexpr int32_t DISASSEMBLE_MEDIUM = 43951;
    static constexpr int32_t RECALL_REWARD_5STAR_EVOL0 = 11921;
    static constexpr int32_t RECALL_REWARD_5STAR_EVOL1 = 21921;
    static constexpr int32_t RECALL_REWARD_5STAR_EVOL2 = 31921;
    static constexpr int32_t RECALL_REWARD_6STAR_EVOL0 = 11922;
    static constexpr int32_t RECALL_REWARD_6STAR_EVOL1 = 21922;
    static constexpr int32_t RECALL_REWARD_6STAR_EVOL2 = 31922;
    // Card growth limits.
    static constexpr uint16_t PLUS_MAX_COUNT = 30;
    static constexpr uint16_t CLOVER_MAX_COUNT = 99;
    static constexpr uint8_t MAX_SPECIALIZE_LV = 5;
    static constexpr uint8_t MAX_LIMITBREAK_COUNT = 5;
    static constexpr int32_t UPGRADABLE_LV = 50;
    static constexpr uint8_t MAX_LV_BREAK_COUNT = 1;
    static constexpr int32_t MAX_FP = 10000;
    static constexpr int32_t COST_INVEN_EXPANSION = 10;
    // How many voices a character has of each kind.
    static constexpr int32_t CHAR_SOUND_COUNT_BATTLE = 3;
    static constexpr int32_t CHAR_SOUND_COUNT_WIN = 3;
    static constexpr int32_t CHAR_SOUND_COUNT_LOSE = 2;
    static constexpr int32_t CHAR_SOUND_COUNT_SKILL = 2;
    static constexpr int32_t CHAR_SOUND_COUNT_IDLE = 3;
    static constexpr int32_t CHAR_SOUND_COUNT_READY = 3;
    static constexpr int32_t CHAR_SOUND_COUNT_ACTION = 3;
    // The main characters, the manager slots' unlock ranks and the heroines.
    static constexpr int32_t MAIN_CHAR_NUM_MALE = 10101;
    static constexpr int32_t MAIN_CHAR_NUM_FEMALE = 10201;
    static constexpr int32_t SUB_SPONSOR_UNLOCK_RANK = 40;
    static constexpr int32_t SUB_TRAINER_UNLOCK_RANK = 70;
    static constexpr int32_t SUB_SCOUTER_UNLOCK_RANK = 100;
    static constexpr int32_t HEROINE_CHAR_NUM_M = 40184;
    static constexpr int32_t HEROINE_CHAR_NUM_F = 44283;
    static constexpr int32_t SUMMER_HEROINE_CHAR_ID_M = 40184;
    static constexpr int32_t SUMMER_HEROINE_CHAR_ID_M_E = 50184;
    static constexpr int32_t SUMMER_HEROINE_CHAR_ID_F = 44285;
    static constexpr int32_t SUMMER_HEROINE_CHAR_ID_F_E = 54285;
    static constexpr int32_t HALLOWEEN_HEROINE_CHAR_ID_M = 40187;
    static constexpr int32_t HALLOWEEN_HEROINE_CHAR_ID_M_E = 50187;
    static constexpr int32_t HALLOWEEN_HEROINE_CHAR_ID_F = 44286;
    static constexpr int32_t HALLOWEEN_HEROINE_CHAR_ID_F_E = 54286;
    // Bits of a reward's extra kinds.
    static constexpr int32_t REWARD_PLUS_TYPE_MANAGER = 1;
    static constexpr int32_t REWARD_PLUS_TYPE_CLUB = 2;
    static constexpr int32_t REWARD_PLUS_TYPE_BUFF = 4;

    // The one Global: the stored one, else one found in the loaded scenes, else a new game object
    // "Global" with the component.
    static Global* get_instance();
    static void ResetForTests() { _instance = nullptr; }

    void init() {}
    void Awake();
    void OnApplicationQuit();

private:
    static inline brask::Ref<Global> _instance;
};
} // namespace game
