#pragma once
// The battle presentation's state that outlives the match scene. Built so far:
//   - BattleInfo: the two sides of the match being played (a plain singleton);
//   - BattleLogManager: the match's battle log, present only while its object lives (none outside
//     a match); the lines it is asked to add are recorded.
// The sides are only named here (game/match defines them above this library).
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class Card;
class Player;
class Enemy;
class User;

class BattleInfo : public brask::Object
{
    BRASK_CLASS(BattleInfo, brask::Object)
public:
    static BattleInfo* get_Instance() { return Singleton<BattleInfo>::get_Instance(); }
    // Whether the singleton has been made (reading Instance makes it).
    static bool Exists() { return s_Made; }
    static void ResetForTests()
    {
        Singleton<BattleInfo>::ResetForTests();
        s_Made = false;
    }
    void Ctor() { s_Made = true; }

    Player* get_UserPlayer() { return m_UserPlayer.Get(); }
    void set_UserPlayer(Player* value) { m_UserPlayer = value; }
    Enemy* get_RivalPlayer() { return m_RivalPlayer.Get(); }
    void set_RivalPlayer(Enemy* value) { m_RivalPlayer = value; }

private:
    static inline bool s_Made = false;
    brask::Ref<Player> m_UserPlayer;
    brask::Ref<Enemy> m_RivalPlayer;
};

enum class eBATTLELOG : int32_t
{
    LOG_Critical = 0,
    LOG_Counter = 1,
    LOG_ElementBonus = 2,
    LOG_ShootChance = 3,
    LOG_GKDown = 4,
    LOG_SkillPassive = 5,
    LOG_SkillActive = 6,
    LOG_SkillItem = 7,
};

class BattleLogManager : public brask::Object
{
    BRASK_CLASS(BattleLogManager, brask::Object)
public:
    // The match's log, or null outside a match.
    static BattleLogManager* get_Instance() { return s_Instance.Get(); }
    static void set_Instance(BattleLogManager* log) { s_Instance = log; }
    static BattleLogManager* New() { return brask::NewObject<BattleLogManager>(); }
    static void ResetForTests()
    {
        s_Instance = nullptr;
        Lines().clear();
    }
    // Adds a line to the log: recorded as "<type> <value1> <value2> <value3>".
    void CreateLog(Card* CardInfo, User* player, eBATTLELOG type, int32_t value1, int32_t value2, int32_t value3);
    static std::vector<std::string>& Lines();

    int32_t m_nLogIndex;

private:
    static inline brask::StaticRef<BattleLogManager> s_Instance;
};
} // namespace game
