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

// One entry of the element table: the result against the opposing element.
class CElementResult : public brask::Object
{
    BRASK_CLASS(CElementResult, brask::Object)
public:
    static CElementResult* New(eRESULT_ELEMENT result, eChElement element);

    eRESULT_ELEMENT eResult;
    eChElement eElement;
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
    using ElementResultList = System::Collections::Generic::List<brask::Ref<CElementResult>>;
    using ElementResultTable = brask::Array<brask::Ref<ElementResultList>>;

    // Six slots, the lists of the attacking elements 1 to 5 (slot 0 holds none), filled.
    void Ctor();
    // Empties the five lists and fills them: fire beats wind, wind electric, electric light, light
    // darkness, darkness fire, each list's winning entry first; the reverse pairs lose.
    void InitElementResult();
    // The result of the first entry of the source's list against the target; DRAW when none
    // matches or the source is no element 1 to 5.
    eRESULT_ELEMENT GetResultElement(eChElement SourceElement, eChElement TargetElement);
    // The same table's answer where no match engine runs (the card popup).
    static eRESULT_ELEMENT ResultOf(eChElement SourceElement, eChElement TargetElement);
    float GetElementWinDecRateDamage() { return c_fElementDecRateDamage; }

    int32_t IncRoundTick;
    int32_t m_nRoundTick;
    brask::Ref<ElementResultTable> m_ListElementResult;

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
BRASK_ENUM(game::eRESULT_ELEMENT)
