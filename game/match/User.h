#pragma once
// One side of a match and what orders its cards:
//   - the match's line and side enumerations (eBATTLEPLAY_POSITION, ePLAYER, eSTAGERESULT);
//   - User: the side's 11 cards in formation order (FW, MF, DF, GK), its formation and per-line
//     counts, the line where play stands for it, its Vorns, the active heal bookkeeping, its
//     per-tick upkeep and start-of-match set-up, and the layout of its part of the battle log;
//     Player (the user's side) and Enemy (the rival's) only set that layout;
//   - CardPointComparer: orders cards by falling match point.
#include "game/battle-ui/BattleInfo.h" // FormationType, MatchCardList
#include "game/core/KeptDelegates.h"
#include "game/tables/CharactersRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "zunda/UITweener.h"

namespace zunda
{
class UITweener;
}

namespace game
{
class Card;
enum class eRESULT_ELEMENT : int32_t;

// A line, seen from the side that owns it.
enum class eBATTLEPLAY_POSITION : int32_t
{
    POS_FW = 0,
    POS_MF = 1,
    POS_DF = 2,
    POS_GK = 3,
    MAX_POS = 4,
};
enum class eSTAGERESULT : int32_t
{
    NOTHING = 0,
    WIN = 1,
    DRAW = 2,
    LOSE = 3,
};
// The index of a side in the per-side arrays.
enum class ePLAYER : int32_t
{
    PLAYER_USER = 0,
    PLAYER_RIVAL = 1,
    PLAYER_MAX = 2,
};

class User : public brask::Object
{
    BRASK_CLASS(User, brask::Object)
public:
    using CardList = MatchCardList;
    using IntList = System::Collections::Generic::List<int32_t>;
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using ElementList = System::Collections::Generic::List<eChElement>;
    using FloatArray = brask::Array<float>;

    static constexpr int32_t c_MaxElements = 8;

    void Ctor();

    // ---- Set-up
    // Empties the previous card and log lists and takes `CardList` with its formation; the
    // side's own list given again keeps its cards.
    void SetCardList(CardList* CardList, FormationType type);
    // The counts FW, MF, DF, GK of the formation; none for a value outside the table.
    void SetFormationListByType(FormationType type);
    void InitUserPosition();
    void SetMaxMatchPoint(int32_t nMaxMatchPoint);
    void SetAceCard(int32_t nIndex);

    // ---- Lookups
    Card* GetCard(int32_t nIndex);
    Card* GetFormationCard(eBATTLEPLAY_POSITION LineIndex, int32_t nIndex);
    // The counts of the lines up to and including LineIndex; 0 for -1.
    int32_t GetFormationTotalCount(eBATTLEPLAY_POSITION LineIndex);
    int32_t GetFormationCardCont(eBATTLEPLAY_POSITION LineIndex);
    Card* GetAceCard();
    Card* GetFriendCard();
    // The first card of the highest point.
    Card* GetHighPointCard();
    // A new list, highest point first; without the cards the player does not own with
    // bExceptExtra.
    CardList* GetHighPointCards(bool bExceptExtra);
    int32_t GetAllCardPoint();

    // ---- Per clock tick
    void IncCardsHPByATBTick();
    void AllCardsUsedSKEffectClear();
    void AllCardsEndEffectCountSkillClear();
    void CreatePassiveSkillByTick();
    void MustInitIncByPass();

    // ---- Start of a match
    void InitAllCardsBeforeBattleStart();
    void AllCardsInitRandomATB();
    void SetAllCardsInitSkillATB();
    void CreateStartPassiveSkill();
    void AllCardsClearEffectShow();

    // ---- Vorns, elements and skills
    int32_t get_BattleVorns() { return m_nBattleVorns; }
    // Clamped to 0..300.
    void set_BattleVorns(int32_t value);
    eRESULT_ELEMENT get_RetElement() { return eRetElement; }
    void set_RetElement(eRESULT_ELEMENT value) { eRetElement = value; }
    ElementList* get_SelectElementList() { return m_SelectElementList.Get(); }
    void AddSelectElementList(eChElement element);
    void ClearSelectElementList();
    int32_t get_IncHPBySkill() { return m_nIncHPBySkill; }
    void set_IncHPBySkill(int32_t value) { m_nIncHPBySkill = value; }
    float get_IncRateHPBySkill() { return m_fIncRateHPBySkill; }
    void set_IncRateHPBySkill(float value) { m_fIncRateHPBySkill = value; }
    float GetActiveSkillCountDecRate();
    void ClearRemainSkillEffect(Card* ExceptionCard);

    // ---- Battle log
    virtual void UpdateLogItemPosition(zunda::UITweener* tween);
    static void EndTweenAlpha(zunda::UITweener* tween, User* player);
    // The fade's finish of one of this side's entries.
    void EndLogFade(zunda::UITweener* tween) { EndTweenAlpha(tween, this); }
    // The end of a tween of this side's entries calling `method` of this side ("EndLogFade",
    // "UpdateLogItemPosition"): made with the side and kept, so that each log entry makes none.
    zunda::UITweener::OnFinished* KeptEnd(const char* method)
    {
        return m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, method);
    }

    // ---- Fields, in declaration order
    brask::Ref<CardList> m_CardList;
    eBATTLEPLAY_POSITION m_CurrentPosition;
    FormationType m_Formation;
    brask::Ref<IntList> m_FormationList;
    brask::Ref<brask::String> m_strName;
    bool MoveLog;
    brask::Ref<ObjectList> m_LogList;
    brask::Ref<FloatArray> m_fLogStartPos;
    brask::Ref<FloatArray> m_fLogEndPos;
    float m_fEndHidePosY;
    float m_fLogSpace;
    float c_fLogMoveTime;
    brask::Ref<FloatArray> ActiveIncHPSkillDecRate;
    eRESULT_ELEMENT eRetElement;
    int32_t m_nBattleVorns;
    brask::Ref<ElementList> m_SelectElementList;
    int32_t m_nIncHPBySkill;
    float m_fIncRateHPBySkill;
    int32_t ActiveIncHPSkillCount;

protected:
    KeptDelegates<2> m_KeptDelegates;

    void SetLogLayout(float startX, float startY, float endX, float endY, float hideY, float space);
};

class Player : public User
{
    BRASK_CLASS(Player, User)
public:
    static Player* New();
    void Ctor();
};

class Enemy : public User
{
    BRASK_CLASS(Enemy, User)
public:
    static Enemy* New();
    void Ctor();
};

class CardPointComparer : public brask::Object
{
    BRASK_CLASS(CardPointComparer, brask::Object)
public:
    // The point of y minus the point of x: falling points.
    int32_t Compare(brask::Object* x, brask::Object* y);
};
} // namespace game
BRASK_ENUM(game::eBATTLEPLAY_POSITION)
BRASK_ENUM(game::eSTAGERESULT)
BRASK_ENUM(game::ePLAYER)
