#pragma once
// The match engine and the two sides, as far as the battle cards use them so far:
//   - BattlePlayManager: one component of the match scene (Instance from its Awake until its
//     OnDestroy): the clock's ticks per round and ticks since reset, the round, the respawn hit
//     points, the element results and the element-win damage rate;
//   - User with Player (the user's side) and Enemy (the rival's): each side's cards.
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class Card;

enum class eRESULT_ELEMENT : int32_t
{
    WIN = 0,
    DRAW = 1,
    LOSE = 2,
    MAX = 3,
};

class BattlePlayManager : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattlePlayManager, KestoEngine::ZedaDurerurod)
public:
    static constexpr float c_fElementDecRateDamage = -0.25f;

    static BattlePlayManager* get_Instance() { return s_Instance.Get(); }
    static bool HasInstance() { return !(s_Instance == nullptr); }
    static void ResetForTests();

    void Awake();
    void OnDestroy();

    // The current game minute: ticks since reset / ticks per round (0 without ticks per round).
    int32_t get_Round() { return IncRoundTick > 0 ? m_nRoundTick / IncRoundTick : 0; }
    // Truncated (the card's Mental × 100).
    int32_t GetRespawnHP(Card* CardInfo);
    // The element table: fire beats wind, wind electric, electric light, light darkness, darkness
    // fire; the reverse pairs lose and every other pair draws.
    eRESULT_ELEMENT GetResultElement(eChElement SourceElement, eChElement TargetElement)
    {
        return ResultOf(SourceElement, TargetElement);
    }
    static eRESULT_ELEMENT ResultOf(eChElement SourceElement, eChElement TargetElement);
    float GetElementWinDecRateDamage() { return c_fElementDecRateDamage; }

    int32_t IncRoundTick;
    int32_t m_nRoundTick;

private:
    static inline brask::Ref<BattlePlayManager> s_Instance;
};

class User : public brask::Object
{
    BRASK_CLASS(User, brask::Object)
public:
    using CardList = System::Collections::Generic::List<brask::Ref<Card>>;
    void Ctor();
    brask::Ref<CardList> m_CardList;
};

class Player : public User
{
    BRASK_CLASS(Player, User)
public:
    static Player* New();
};

class Enemy : public User
{
    BRASK_CLASS(Enemy, User)
public:
    static Enemy* New();
};
} // namespace game
