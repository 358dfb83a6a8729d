/*
 * Runs the rules of a card football match: a tick clock, the duel between an attacking and a
 * defending side, goals, scoring, long passes and counters. Initialize sets the point limit, the
 * clock rate and both sides to midfield; FixedUpdate then counts ticks once SetRoundTick has
 * switched the clock on. SetLineWinner records who won a line, the position and goal methods read
 * that pair, and UpdateInitPlayer turns it into the next attacker and defender and clears it.
 * Formulas sit in the ...Of functions, which take plain numbers, and card-taking methods feed
 * them. Final scoring has an order too: player points, time points, total.
 */
#include "game/match/BattlePlayManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/core/UIValues.h" // KeptName
#include "game/dbmanager/DBManager.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/player/PlayerState.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Debug.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// The reader that Awake installs in MatchClockSlot. It looks the engine up at every call instead
// of keeping a pointer, and with no engine it returns false and leaves the clock argument
// untouched.
bool ReadLiveClock(MatchClockSlot::Clock& clock)
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    if (engine == nullptr)
        return false;
    clock.roundTick = engine->m_nRoundTick;
    clock.incRoundTick = engine->IncRoundTick;
    return true;
}

// One row of the element table, seen from the source: the result is what source gets against
// target. A win for one element therefore needs a matching LOSE row under the other.
struct ElementResult
{
    eChElement source;
    eRESULT_ELEMENT result;
    eChElement target;
};
// For each attacking element its two entries, the winning one first.
constexpr ElementResult kElementResults[] = {
    {eChElement::fire, eRESULT_ELEMENT::WIN, eChElement::wind},
    {eChElement::fire, eRESULT_ELEMENT::LOSE, eChElement::darkness},
    {eChElement::electric, eRESULT_ELEMENT::WIN, eChElement::light},
    {eChElement::electric, eRESULT_ELEMENT::LOSE, eChElement::wind},
    {eChElement::wind, eRESULT_ELEMENT::WIN, eChElement::electric},
    {eChElement::wind, eRESULT_ELEMENT::LOSE, eChElement::fire},
    {eChElement::light, eRESULT_ELEMENT::WIN, eChElement::darkness},
    {eChElement::light, eRESULT_ELEMENT::LOSE, eChElement::electric},
    {eChElement::darkness, eRESULT_ELEMENT::WIN, eChElement::fire},
    {eChElement::darkness, eRESULT_ELEMENT::LOSE, eChElement::light},
};

// A champion's raid match: this many points per champion level above the base.
constexpr int32_t kChampPointsPerLevel = 70;
// The limit at champion level 10 is 10 * 70 + 1500 = 2200.
constexpr int32_t kChampBasePoints = 1500;
// Ticks per game minute that Initialize sets (the time boost c_fRevisionTime).
constexpr int32_t kMatchIncRoundTick = 5;
// The counter chance beyond which a counter is no likelier.
constexpr float kMaxCounterChance = 0.5f;
// A character of this value never shows the level-60 frame.
constexpr int32_t kNoFrameCharacterValue = 1;

// Decides by class and not by comparing with BattleInfo's player. Null is not the player's side,
// so callers that choose between two sides treat it as the rival.
bool IsPlayerSide(User* side)
{
    return side != nullptr && side->GetClass()->IsSubclassOf(Player::StaticClass());
}

// Both sides, the player's first (a missing one raises the null-reference exception when used).
struct Sides
{
    // Held as Refs, so the accessors need not be called again while a method works through both
    // sides.
    brask::Ref<User> user;
    brask::Ref<User> rival;
};
Sides MatchSides()
{
    BattleInfo* info = BattleInfo::get_Instance();
    return {info->get_UserPlayer(), info->get_RivalPlayer()};
}
} // namespace

// Drops the instance and the clock reader together without asking which manager owns them, unlike
// OnDestroy. The next Awake installs both again.
void BattlePlayManager::ResetForTests()
{
    s_Instance = nullptr;
    MatchClockSlot::Install(nullptr);
}

// ---- Set-up

void BattlePlayManager::Ctor()
{
    // Slot 0 is later filled for the player's side and slot 1 for the rival's
    // (InitPlayersAllCardInfo); GetGameContent and GetLineContent index by the ePLAYER value, so
    // that order must hold.
    m_PlayerGameContent = brask::Array<brask::Ref<CBattleGameContent>>::New(2);
    m_PlayerLineContent = brask::Array<brask::Ref<CBattleLineContent>>::New(2);
    for (uintptr_t i = 0; i < 2; ++i)
    {
        (*m_PlayerGameContent)[i] = CBattleGameContent::New();
        (*m_PlayerLineContent)[i] = CBattleLineContent::New();
    }
    // Six slots let the element values 1 to 5 serve as indices directly. Slot 0 gets no list,
    // which is why GetResultElement rejects a source below 1 before indexing.
    m_ListElementResult = ElementResultTable::New(6);
    for (uintptr_t i = 1; i < 6; ++i)
        (*m_ListElementResult)[i] = ElementResultList::New();
    // Comes after the loop because it clears and fills the lists made there.
    InitElementResult();
}

// The latest manager to wake becomes the instance, replacing an earlier one without any check.
void BattlePlayManager::Awake()
{
    s_Instance = this;
    MatchClockSlot::Install(&ReadLiveClock);
}

void BattlePlayManager::OnDestroy()
{
    // If another manager has taken over in the meantime, destroying this one must not remove the
    // newer instance or its clock reader.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
        MatchClockSlot::Install(nullptr);
    }
}

// Prepares a new match. BattleInfo must already hold both sides with their cards, since the sides
// are used here without a test. The clock is left switched off at tick 0, and SetRoundTick(true)
// has to start it.
void BattlePlayManager::Initialize()
{
    BallOwnCard = nullptr;
    LineWinner = nullptr;
    LineLoser = nullptr;
    TurnCount = 1;
    CurrentTime = 0;
    CounterAttack = false;
    CounterByStealForLineMove = false;

    BattleInfo* info = BattleInfo::get_Instance();
    brask::Ref<Match> match = info->get_BattleMatch();
    const int32_t champLevel = ColosseumManager::Instance().ChampMatchLv;
    int32_t limit = 0;
    // The champion formula needs both a non-zero level and a match of the RMatch class. A level
    // left set during another kind of match falls through to the PVP or the plain match limit.
    if (match != nullptr && champLevel != 0 && match->GetClass()->IsSubclassOf(RMatch::StaticClass()))
        limit = champLevel * kChampPointsPerLevel + kChampBasePoints;
    else if (info->m_eContentType == eCONTENT::PVP)
    {
        brask::Ref<PvpRewardLink> reward = DBManager::get_Instance()->GetPVPRewardItem(
            static_cast<int32_t>(PVPLeagueManager::Instance().get_PVPLeague()));
        limit = reward->get_Pr_Base_Score();
    }
    else
        limit = match->get_match_score();

    // FixedUpdate refuses to count while this is zero, and the clock label and the time points
    // divide by it.
    IncRoundTick = kMatchIncRoundTick;
    // Kept here as well as in both sides: SetMatchPlayerPoint compares card points with it and
    // GetMatchTotalPoint adds it to the total.
    m_nMatchMaxPoint = limit;
    const Sides sides = MatchSides();
    sides.user->SetMaxMatchPoint(limit);
    sides.rival->SetMaxMatchPoint(limit);
    InitPlayersAllCardInfo();
    m_bEnableRoundTick = false;
    m_fATBTickTime = 0.0f;
    m_nRoundTick = 0;
    sides.user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    sides.rival->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    // The seed is the running time in milliseconds, so 12.345 seconds gives about 12345 and
    // matches begun at different moments draw different rolls.
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_time() * 1000.0f));
}

// Tells every card which side's class it belongs to and resets the score and line contents. Both
// sides must have a card at each index below c_nMaxCardCount, as the result of GetCard is used
// directly.
void BattlePlayManager::InitPlayersAllCardInfo()
{
    const Sides sides = MatchSides();
    for (int32_t i = 0; i < c_nMaxCardCount; ++i)
    {
        sides.user->GetCard(i)->Init(Player::StaticClass());
        sides.rival->GetCard(i)->Init(Enemy::StaticClass());
    }
    (*m_PlayerGameContent)[0]->InitContent();
    (*m_PlayerGameContent)[1]->InitContent();
    (*m_PlayerLineContent)[0]->InitContent(sides.user);
    (*m_PlayerLineContent)[1]->InitContent(sides.rival);
}

void BattlePlayManager::SetIncRoundTick(float timeboost)
{
    // A higher boost means fewer ticks per game minute: a boost of 2 halves c_nIncRoundTick. The
    // cast truncates, so a boost larger than c_nIncRoundTick gives 0, which stops the clock in
    // FixedUpdate.
    IncRoundTick = static_cast<int32_t>((1.0f / timeboost) * static_cast<float>(c_nIncRoundTick));
}

CBattleGameContent* BattlePlayManager::GetGameContent(ePLAYER player)
{
    return (*m_PlayerGameContent)[static_cast<uintptr_t>(player)];
}

CBattleGameContent* BattlePlayManager::GetGameContent(User* player)
{
    // The side is picked by class, so a null player yields the rival's content and not an error.
    return GetGameContent(IsPlayerSide(player) ? ePLAYER::PLAYER_USER : ePLAYER::PLAYER_RIVAL);
}

CBattleLineContent* BattlePlayManager::GetLineContent(ePLAYER player)
{
    return (*m_PlayerLineContent)[static_cast<uintptr_t>(player)];
}

CBattleLineContent* BattlePlayManager::GetLineContent(User* player)
{
    return GetLineContent(IsPlayerSide(player) ? ePLAYER::PLAYER_USER : ePLAYER::PLAYER_RIVAL);
}

// ---- The clock

void BattlePlayManager::FixedUpdate()
{
    // A clock switched on before Initialize has no ticks per minute yet: it stays.
    if (!m_bEnableRoundTick || IncRoundTick <= 0)
        return;
    // The test comes before the addition, and the excess over a tick is dropped.
    if (m_fATBTickTime < c_fATBTickTime)
    {
        // This step only fills the counter. Even when the sum reaches the limit here, the tick
        // waits for the next fixed step.
        m_fATBTickTime += KestoEngine::Time::get_fixedDeltaTime();
        return;
    }
    // If the limit were 1 and the step 0.25, four steps would fill the counter and the fifth would
    // tick: one tick then takes five steps, not four.
    m_fATBTickTime = 0.0f;
    ++m_nRoundTick;
    RunClockTick();
}

// One tick of the match. Each stage is finished for both sides before the next begins, so the
// rival's stage never sees a player's side that is already a stage ahead. IncRoundTick must be
// above zero, which FixedUpdate has checked.
void BattlePlayManager::RunClockTick()
{
    const Sides sides = MatchSides();
    const brask::Ref<User> both[2] = {sides.user, sides.rival};
    for (const brask::Ref<User>& side : both)
        side->IncCardsHPByATBTick();
    for (const brask::Ref<User>& side : both)
        side->AllCardsUsedSKEffectClear();
    for (const brask::Ref<User>& side : both)
        side->AllCardsEndEffectCountSkillClear();
    // Both sides gain one Vorn per tick, the currency in which NeedSkillVornsOf states a skill's
    // cost.
    for (const brask::Ref<User>& side : both)
        side->set_BattleVorns(side->get_BattleVorns() + 1);
    for (const brask::Ref<User>& side : both)
        side->MustInitIncByPass();

    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    // The label is optional: without a command panel the tick still runs its skill stages below.
    if (commands != nullptr && commands->LabelTime != nullptr)
    {
        const int32_t minutes = m_nRoundTick / IncRoundTick;
        // With 5 ticks per minute a tick is worth 12 seconds. Tick 7 gives 7 / 5 = 1 minute and 7
        // * 12 = 84, which modulo 60 is 24, shown as 01:24.
        const int32_t seconds =
            static_cast<int32_t>(static_cast<float>(m_nRoundTick) * (60.0f / static_cast<float>(IncRoundTick))) % 60;
        // Room for two 32-bit numbers of up to 11 characters, the colon and the closing zero: 11 +
        // 1 + 11 + 1 = 24.
        char clock[24];
        std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, seconds);
        commands->LabelTime->set_text(uivalues::KeptName(clock));
    }

    // Runs after the clearing stages above, so what the passives create in this tick is not wiped
    // by the same tick.
    for (const brask::Ref<User>& side : both)
        side->CreatePassiveSkillByTick();
    if (BattleSkillManager* skills = BattleSkillManager::get_Instance())
        skills->CreateTickWeatherSkill(BattleInfo::get_Instance()->get_Weather());
}

void BattlePlayManager::SetRoundTick(bool bEnable)
{
    // Starting and stopping both drop the part of a tick gathered so far, while m_nRoundTick
    // stays. A paused match therefore resumes at the same displayed time and waits a full tick for
    // the next one.
    m_bEnableRoundTick = bEnable;
    m_fATBTickTime = 0.0f;
}

// ---- Elements

int32_t BattlePlayManager::GetRespawnHP(Card* CardInfo)
{
    // Scales Mental by 100 and cuts the fraction, so 0.5 gives 50 HP. SetLongPass uses it to bring
    // a fallen receiver back.
    return static_cast<int32_t>(CardInfo->get_Mental() * 100.0f);
}

void BattlePlayManager::InitElementResult()
{
    // Clearing first lets this run again, as it is also a registered method, without doubling the
    // entries.
    for (uintptr_t i = 1; i < 6; ++i)
        (*m_ListElementResult)[i]->Clear();
    for (const ElementResult& entry : kElementResults)
        (*m_ListElementResult)[static_cast<uintptr_t>(entry.source)]->Add(
            CElementResult::New(entry.result, entry.target));
}

// Looks the pair up in the lists built by InitElementResult. A source outside 1 to 5 and a pair
// with no entry both count as a draw: fire wins against wind, loses to darkness, and draws with
// fire, electric and light.
eRESULT_ELEMENT BattlePlayManager::GetResultElement(eChElement SourceElement, eChElement TargetElement)
{
    const int32_t source = static_cast<int32_t>(SourceElement);
    if (m_ListElementResult == nullptr || source < 1 || source > 5)
        return eRESULT_ELEMENT::DRAW;
    for (CElementResult* entry : *(*m_ListElementResult)[static_cast<uintptr_t>(source)])
        if (entry->eElement == TargetElement)
            return entry->eResult;
    return eRESULT_ELEMENT::DRAW;
}

// Gives the same answers from the constant table, without the manager's lists. It compares values
// instead of indexing, so an element out of range simply matches no row and draws.
eRESULT_ELEMENT BattlePlayManager::ResultOf(eChElement SourceElement, eChElement TargetElement)
{
    for (const ElementResult& entry : kElementResults)
        if (entry.source == SourceElement && entry.target == TargetElement)
            return entry.result;
    return eRESULT_ELEMENT::DRAW;
}

// Puts both sides at DRAW; no elements are compared here. Attacker and Defenser must be set.
void BattlePlayManager::SetElementWinner()
{
    Attacker->set_RetElement(eRESULT_ELEMENT::DRAW);
    Defenser->set_RetElement(eRESULT_ELEMENT::DRAW);
}

// ---- Lines and turns

void BattlePlayManager::UpdatePlayerPosition()
{
    // Only the winner's position is tested, so the two sides have to stay mirrored. They start
    // together at POS_MF, and each move shifts them by one in opposite directions.
    if (!IsMovePosition())
        return;
    LineWinner->m_CurrentPosition =
        static_cast<eBATTLEPLAY_POSITION>(static_cast<int32_t>(LineWinner->m_CurrentPosition) - 1);
    LineLoser->m_CurrentPosition =
        static_cast<eBATTLEPLAY_POSITION>(static_cast<int32_t>(LineLoser->m_CurrentPosition) + 1);
}

bool BattlePlayManager::IsMovePosition()
{
    // POS_FW is the front line, with nothing beyond it to step down to. LineWinner must be set, so
    // this cannot be asked after UpdateInitPlayer has cleared it.
    return LineWinner->m_CurrentPosition != eBATTLEPLAY_POSITION::POS_FW;
}

void BattlePlayManager::UpdateInitPlayer()
{
    // The winner of the line attacks next. Clearing the pair afterwards means that whatever reads
    // LineWinner or LineLoser, such as the position update or the goal record, has to run before
    // this.
    Attacker = LineWinner.Get();
    Defenser = LineLoser.Get();
    LineWinner = nullptr;
    LineLoser = nullptr;
}

bool BattlePlayManager::IsDFPosition()
{
    // True when either side stands on its defending line, whichever of them attacks.
    return Attacker->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_DF ||
           Defenser->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_DF;
}

bool BattlePlayManager::IsUserPlayerFirstAttacker()
{
    return Attacker.Get() == BattleInfo::get_Instance()->get_UserPlayer();
}

void BattlePlayManager::SetInitAfterGoal()
{
    // Both users are copied out first because the goal fields are cleared below while the users
    // are still needed. SetGoalInUserGoalKeepUser must have filled them.
    brask::Ref<User> conceded = GoalKeepUser.Get();
    brask::Ref<User> scorer = GoalInUser.Get();
    // The side that conceded gets the ball: it becomes attacker and line winner for the restart
    // from midfield.
    Attacker = conceded.Get();
    LineWinner = conceded.Get();
    Defenser = scorer.Get();
    LineLoser = scorer.Get();
    GoalInUser = nullptr;
    GoalKeepUser = nullptr;
    conceded->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    scorer->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    ++TurnCount;
}

void BattlePlayManager::SetInitAfterGoalFail()
{
    // Reads both roles before writing either. Assigning directly would overwrite Attacker first
    // and leave the same user in both places.
    brask::Ref<User> attacker = Defenser.Get();
    brask::Ref<User> defender = Attacker.Get();
    Attacker = attacker.Get();
    Defenser = defender.Get();
    LineWinner = attacker.Get();
    LineLoser = defender.Get();
    attacker->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    defender->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    ++TurnCount;
}

bool BattlePlayManager::SetGoalInUserGoalKeepUser(Card* ShootCard)
{
    // The line winner is the scorer, so this must run while the line pair is still set.
    // SetInitAfterGoal later consumes both users; the return value is false in every case.
    GoalInUser = LineWinner.Get();
    GoalKeepUser = LineLoser.Get();
    GoalInCard = ShootCard;
    return false;
}

bool BattlePlayManager::IsGoal(BattleCard* TargetCard)
{
    // A goal needs three things: a shot that succeeded, the target side's keeper at no HP, and
    // that side pushed back to its defending line. A beaten keeper on another line is no goal.
    if (!ShootSuccess)
        return false;
    // The target belongs to the defending side. Going through a Ref makes a missing card raise the
    // null-reference exception instead of being read.
    User* owner = brask::Ref<BattleCard>(TargetCard)->m_Owner.Get();
    brask::Ref<Card> keeper = brask::Ref<User>(owner)->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    if (keeper->get_HP() > 0.0f)
        return false;
    return owner->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_DF;
}

bool BattlePlayManager::IsLineMove(BattleCard* TargetCard)
{
    brask::Ref<BattleCard> target = TargetCard;
    brask::Ref<User> owner = target->m_Owner.Get();
    // A side already on its defending line has no line left to fall back to; what follows there is
    // a matter for IsGoal.
    if (owner->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_DF)
        return false;
    if (CounterAttack && CounterByStealForLineMove)
        return true;
    Card* card = target->m_CardInfo.Get();
    // A blacked-out card counts as down just like a dead one, here and for the panel's targets
    // below.
    const bool targetDown = card->IsDie() || card->IsBlackOut();
    if ((CounterByAttackSteal || CounterAttack) && targetDown)
        return true;
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    // One listed target that is down is enough to move the line, even if others still stand.
    for (KestoEngine::GameObject* object : *panel->m_TargetObjectList)
    {
        BattleCard* view = object->GetComponent<BattleCard>();
        if (view != nullptr && (view->m_CardInfo->IsDie() || view->m_CardInfo->IsBlackOut()))
            return true;
    }
    // Every active view of the defending side down (or none on the field).
    KestoEngine::Transform* group = panel->GetPlayerCardsParent(owner.Get());
    const int32_t count = group != nullptr ? group->get_childCount() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        KestoEngine::GameObject* object = group->GetChild(i)->get_gameObject();
        // Inactive views are skipped, so a card no longer shown cannot hold the line.
        BattleCard* view = object->get_activeSelf() ? object->GetComponent<BattleCard>() : nullptr;
        // This test looks at HP alone: a blacked-out card with HP left still holds the line here,
        // though it would count as down among the targets.
        if (view != nullptr && view->m_CardInfo->get_HP() > 0.0f)
            return false;
    }
    return true;
}

// ---- Fight and action points

bool BattlePlayManager::IsDominate(int32_t AtkPoint, int32_t DefPoint)
{
    // The gap is taken without sign, so a far stronger defender dominates as well. If the share
    // were 0.5, 100 against 40 would dominate (60 > 50) and 100 against 50 would not, as the test
    // is strict. Two zeros give false.
    const int32_t high = std::max(AtkPoint, DefPoint);
    const int32_t low = std::min(AtkPoint, DefPoint);
    return static_cast<float>(high - low) > static_cast<float>(high) * c_fDominate;
}

eFIGHTPOINT BattlePlayManager::GetFightPointType(BattleCard* AttackCard, BattleCard* TargetCard)
{
    // Any line not won by the player's side, including one with no winner set, is STRATEGY, for
    // which GetFightWinPoint pays nothing.
    if (!IsPlayerSide(LineWinner.Get()))
        return eFIGHTPOINT::STRATEGY;
    const int32_t atk = brask::Ref<BattleCard>(AttackCard)->m_CardInfo->get_ATK();
    const int32_t def = brask::Ref<BattleCard>(TargetCard)->m_CardInfo->get_DEF();
    return IsDominate(atk, def) ? eFIGHTPOINT::DOMINATE : eFIGHTPOINT::EXCEED;
}

// Dominating pays in full and exceeding pays half, rounded down: 75 points become 37.
int32_t BattlePlayManager::GetFightWinPoint(eFIGHTPOINT type, int32_t nPoint)
{
    if (type == eFIGHTPOINT::DOMINATE)
        return nPoint;
    if (type == eFIGHTPOINT::EXCEED)
        return nPoint / 2;
    return 0;
}

int32_t BattlePlayManager::GetAttackPoint(int32_t nAtkTotalDamage)
{
    return static_cast<int32_t>(static_cast<float>(nAtkTotalDamage) * c_fAtkRatePoint);
}
int32_t BattlePlayManager::GetStealPoint(int32_t nAtkTotalDamage)
{
    // Shares c_fAtkRatePoint with GetAttackPoint, so changing that rate moves both.
    return static_cast<int32_t>(static_cast<float>(nAtkTotalDamage) * c_fAtkRatePoint);
}
int32_t BattlePlayManager::GetShootPoint(int32_t ShootDamage)
{
    return static_cast<int32_t>(static_cast<float>(ShootDamage) * c_fShootRatePoint);
}
int32_t BattlePlayManager::GetPassPoint(int32_t nIncATK)
{
    return static_cast<int32_t>(static_cast<float>(nIncATK) * c_fPassRatePoint);
}
int32_t BattlePlayManager::GetGoalPoint(int32_t nShootTotalDamage)
{
    return static_cast<int32_t>(static_cast<float>(nShootTotalDamage) * c_fGoalRatePoint);
}

// ---- Match points

void BattlePlayManager::SetMatchPlayerPoint(CBattleGameContent* PlayerGameContent, User* player, bool bMVP)
{
    brask::Ref<CBattleGameContent> content = PlayerGameContent;
    // Starts from zero so that scoring the same content again does not add up.
    content->MatchPlayerPoint = 0;
    brask::Ref<User::CardList> cards = brask::Ref<User>(player)->GetHighPointCards(false);
    // Indexed by rank: the second card uses c_fRankPointRate2 and the third c_fRankPointRate3,
    // while the first counts in full.
    const float cut[] = {c_fRankPointRate1, c_fRankPointRate2, c_fRankPointRate3};
    int32_t rank = 0;
    for (Card* card : *cards)
    {
        const int32_t real = card->get_RealPoint();
        KestoEngine::Debug::Log(brask::String::New(" Card Point : " + std::to_string(card->get_Point()) +
                                                   ", Card RealPoint : " + std::to_string(real)));
        if (rank == 0)
        {
            // The first card of the list is worth its points twice for the MVP side, since
            // GetMatchTotalPoint adds MVPPoint on top. With 1000, 800 and 600 below a limit of
            // 1500, MatchPlayerPoint is 2400 and MVPPoint 1000. Without bMVP, MVPPoint keeps its
            // old value.
            content->MatchPlayerPoint += real;
            if (bMVP)
                content->MVPPoint = content->MatchPlayerPoint;
        }
        else if (rank < 3)
        {
            // A card that reached the limit counts cut by its rank.
            content->MatchPlayerPoint +=
                real < m_nMatchMaxPoint ? real : static_cast<int32_t>(static_cast<float>(real) * cut[rank]);
        }
        // Cards from the fourth on add nothing; they are still walked and written to the log.
        ++rank;
    }
}

int32_t BattlePlayManager::TimePointOf(int32_t nMatchPlayerPoint, int32_t nRoundTick, int32_t nIncRoundTick)
{
    // The bonus shrinks as the match runs: the factor is 1 at the start, about 0.369 after 20
    // minutes (1000 points give 369) and about 0.054 after 40. It crosses zero shortly before
    // minute 45, from where the maximum holds it at 0. nIncRoundTick must not be zero.
    const float minutes = static_cast<float>(nRoundTick) / static_cast<float>(nIncRoundTick);
    const float factor = 1.0f + minutes / (minutes + 40.0f) * -70.0f / 37.0f;
    return std::max(0, static_cast<int32_t>(static_cast<float>(nMatchPlayerPoint) * factor));
}

void BattlePlayManager::SetTimePoint(CBattleGameContent* PlayerGameContent)
{
    brask::Ref<CBattleGameContent> content = PlayerGameContent;
    // Built on MatchPlayerPoint, so SetMatchPlayerPoint has to run first; otherwise the bonus
    // comes from an old sum.
    content->TimePoint = TimePointOf(content->MatchPlayerPoint, m_nRoundTick, IncRoundTick);
}

void BattlePlayManager::SetMVPCardAndPoint(bool bUserMVP)
{
    BattleInfo* info = BattleInfo::get_Instance();
    // The caller chooses the MVP side. The best card is sought within that side and not compared
    // with the other side's.
    brask::Ref<User> side =
        bUserMVP ? static_cast<User*>(info->get_UserPlayer()) : static_cast<User*>(info->get_RivalPlayer());
    MVPCard = side->GetHighPointCard();
    MVPUser = side.Get();
}

int32_t BattlePlayManager::GetMatchTotalPoint(CBattleGameContent* PlayerGameContent)
{
    brask::Ref<CBattleGameContent> content = PlayerGameContent;
    KestoEngine::Debug::Log(brask::String::New(
        " Point0 : " + std::to_string(content->MatchPlayerPoint) + ", Point1 : " + std::to_string(m_nMatchMaxPoint) +
        ", Point2 : " + std::to_string(content->TimePoint) + ", Point3 : " + std::to_string(content->MVPPoint)));
    // The match limit itself is part of the total. With a limit of 1500, 2400 player points, 886
    // time points and 1000 MVP points the result is 5786.
    return m_nMatchMaxPoint + content->MatchPlayerPoint + content->TimePoint + content->MVPPoint;
}

// ---- Damage, passes, blocks and collaboration

int32_t BattlePlayManager::CardDamageOf(int32_t A, int32_t DEF, float RatePenetration)
{
    // Penetration is first weakened by c_fRevisionPenetrationEnemy, then takes that share off the
    // defence.
    const float pen = RatePenetration + RatePenetration * -c_fRevisionPenetrationEnemy;
    const int32_t effDef = DEF - static_cast<int32_t>(static_cast<float>(DEF) * pen);
    // Defence works with falling returns. At 700 effective defence the share is 700 / 1400 = 0.5,
    // and an attack of 1000 loses 45 percent and deals 550. For non-negative defence the loss
    // stays under 90 percent.
    const float share = static_cast<float>(effDef) / static_cast<float>(effDef + 700);
    const float a = static_cast<float>(A);
    const float value = a + a * (share * -90.0f / 100.0f);
    // The lowest result is 1, even for an attack of 0.
    return static_cast<int32_t>(std::max(1.0f, value));
}

int32_t BattlePlayManager::GetCardAttackDamage(Card* ATKCard, int32_t nAttackCardATK, Card* TargetCard)
{
    // The attack value comes as an argument, so the caller may pass one that differs from the
    // card's own; the attacking card contributes just its penetration.
    return CardDamageOf(nAttackCardATK, brask::Ref<Card>(TargetCard)->get_DEF(),
                        brask::Ref<Card>(ATKCard)->get_RatePenetration());
}

int32_t BattlePlayManager::GetCardStealDamage(Card* STEALCard, int32_t nAttackCardSTEAL, Card* TargetCard)
{
    // A steal uses the attack formula and is also measured against the target's DEF.
    return CardDamageOf(nAttackCardSTEAL, brask::Ref<Card>(TargetCard)->get_DEF(),
                        brask::Ref<Card>(STEALCard)->get_RatePenetration());
}

int32_t BattlePlayManager::GetDamageByAttack(Card* ATKCard, int32_t nAttackCardATK, Card* TargetCard)
{
    // The value is truncated a second time after scaling, so with a receive rate below 1 the
    // minimum damage of 1 can end as 0.
    return static_cast<int32_t>(static_cast<float>(GetCardAttackDamage(ATKCard, nAttackCardATK, TargetCard)) *
                                c_fAttackStealReceiveRate);
}

int32_t BattlePlayManager::GetDamageBySteal(Card* STEALCard, int32_t nStealCardSTEAL, Card* TargetCard)
{
    return static_cast<int32_t>(static_cast<float>(GetCardStealDamage(STEALCard, nStealCardSTEAL, TargetCard)) *
                                c_fAttackStealReceiveRate);
}

int32_t BattlePlayManager::GetCardCounterDamage(Card* AttackCard, Card* TargetCard)
{
    Card* attacker = brask::Ref<Card>(AttackCard).operator->();
    // A counter strikes with the countering card's STEAL, whatever play it answers, and is scaled
    // like the damage of a normal attack or steal.
    return static_cast<int32_t>(static_cast<float>(GetCardStealDamage(attacker, attacker->get_STEAL(), TargetCard)) *
                                c_fAttackStealReceiveRate);
}

int32_t BattlePlayManager::GetIncATKByPass(Card* PassCard)
{
    return brask::Ref<Card>(PassCard)->get_PASS();
}

int32_t BattlePlayManager::DecAGByBlockOf(int32_t BlockTEC, int32_t BlockedCount)
{
    // The TEC part is capped before the count part is added. With a cap of 100, a TEC part of 150
    // and a revision of -10, three earlier blocks give 100 - 30 = 70; adding first would give 120
    // and end at 100.
    const int32_t byTec =
        std::clamp(static_cast<int32_t>(static_cast<float>(BlockTEC) * c_fRateByBlock), 0, c_nMaxDecATBByBlock);
    return std::clamp(byTec + BlockedCount * c_nRevisionDecATBByBlock, 0, c_nMaxDecATBByBlock);
}

int32_t BattlePlayManager::GetDecAGByBlock(Card* BlockCard, Card* BlockedCard)
{
    return DecAGByBlockOf(brask::Ref<Card>(BlockCard)->get_TEC(), brask::Ref<Card>(BlockedCard)->BlockedCount);
}

float BattlePlayManager::CollaboDefenseRateOf(int32_t DEF, int32_t Level)
{
    // The same DEF is worth less at a higher level. DEF 1140 at level 20 gives (95 + 5) / 50 *
    // 0.01 = 0.02.
    return (static_cast<float>(DEF) / 12.0f + 5.0f) / static_cast<float>(Level + 30) * 0.01f;
}

float BattlePlayManager::GetCollaboDefenseRate(Card* CardInfo)
{
    brask::Ref<Card> card = CardInfo;
    return CollaboDefenseRateOf(card->get_DEF(), RawOf(card->data)->get_Lv());
}

// ---- Skill cost in Vorns

int32_t BattlePlayManager::NeedSkillVornsOf(float SkMaxLevel, float RateNeedVorns)
{
    // Both the base and the rate's share are truncated. With a step of 10, level 2.5 is 25 Vorns,
    // and a rate of -0.1 takes off 2, leaving 23. A strongly negative rate stops at 0.
    const int32_t base = static_cast<int32_t>(SkMaxLevel * static_cast<float>(c_nVornsStep));
    return std::clamp(base + static_cast<int32_t>(static_cast<float>(base) * RateNeedVorns), 0, c_nMaxVorns);
}

float BattlePlayManager::RateNeedSkillVornsOf(float SkMaxLevel, float RateNeedVorns)
{
    // The same cost counted in skill levels instead of Vorns and without truncation: level 2.5 at
    // a rate of -0.1 gives 2.25.
    return std::clamp(SkMaxLevel + SkMaxLevel * RateNeedVorns, 0.0f, c_fMaxRateVorns);
}

int32_t BattlePlayManager::GetNeedSkillVorns(Card* SkillCard)
{
    brask::Ref<Card> card = SkillCard;
    // The skill is used without a test, so the card must have an active skill.
    brask::Ref<Skill> skill = RawOf(card->data)->get_ActiveSkill();
    return NeedSkillVornsOf(skill->get_Sk_Max_Level(), card->get_RateNeedVorns());
}

float BattlePlayManager::GetRateNeedSkillVorns(Card* SkillCard)
{
    brask::Ref<Card> card = SkillCard;
    brask::Ref<Skill> skill = RawOf(card->data)->get_ActiveSkill();
    return RateNeedSkillVornsOf(skill->get_Sk_Max_Level(), card->get_RateNeedVorns());
}

// ---- Display times

int32_t BattlePlayManager::GetCoolTimeString(int32_t nSkillATB, int32_t nMaxSkillATB, std::string& strTimeType)
{
    // The time left is the full value minus what has been gathered, shown by the same rule as a
    // death time.
    return GetDeathTimeString(nMaxSkillATB - nSkillATB, strTimeType);
}

int32_t BattlePlayManager::GetDeathTimeString(int32_t nDeathTick, std::string& strTimeType)
{
    // Before Initialize (or with a time boost that leaves no tick to a minute) the clock has no
    // ticks per minute, as FixedUpdate knows: no time to show, and no division by it.
    if (IncRoundTick <= 0)
    {
        strTimeType = "S";
        return 0;
    }
    if (nDeathTick < IncRoundTick)
    {
        strTimeType = "S";
        // Below one minute the answer is in seconds: at 5 ticks per minute, 3 ticks give 36 with
        // the unit S.
        return static_cast<int32_t>(static_cast<float>(nDeathTick) * (60.0f / static_cast<float>(IncRoundTick)));
    }
    strTimeType = "M";
    // From one minute on only whole minutes are given, so 12 ticks at 5 per minute show as 2 with
    // the unit M, and the remaining 2 ticks are dropped.
    return nDeathTick / IncRoundTick;
}

namespace
{
// Formatted on the stack: a goal whose reward is missing makes no heap string for its message.
void LogRewardError(const char* kind, int32_t id)
{
    char text[64];
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative number on
    // failure. The view is therefore capped at 63 characters, or left empty.
    const int n = std::snprintf(text, sizeof text, "Error!! Reward %s id is %d", kind, static_cast<int>(id));
    KestoEngine::Debug::Log(
        brask::String::New(std::string_view(text, n > 0 ? std::min(static_cast<size_t>(n), sizeof text - 1) : 0)));
}
} // namespace

void BattlePlayManager::SetGoalReward(User* GoalUser, int32_t& retRarity, uint8_t& retRewardType, int32_t& retRewardId)
{
    CBattleGameContent* content = get_Instance()->GetGameContent(GoalUser);
    BattleInfo* info = BattleInfo::get_Instance();
    // Set first because the paths without a table row, and reward types other than 0 and 1, leave
    // it at 0.
    retRarity = 0;
    retRewardType = info->GetRewardType(content->get_Score());
    retRewardId = info->GetRewardID(content->get_Score());
    // The rival gets no reward, so the values just read are overwritten. Type 0 is also the
    // character type, so a caller cannot tell the two apart by the type alone.
    if (GoalUser != info->get_UserPlayer())
    {
        retRewardType = 0;
        retRewardId = 0;
        return;
    }
    // The data tables' rows, as DBManager's getters read them.
    if (retRewardType == 1)
    {
        // A missing row costs just the rarity: it stays 0 and is logged, while the type and id are
        // still handed back.
        if (Item* item = TableHolders::GetItem(retRewardId))
            retRarity = item->get_It_Value();
        else
            LogRewardError("Item", retRewardId);
    }
    else if (retRewardType == 0)
    {
        if (Character* character = TableHolders::GetCharacter(retRewardId))
            retRarity = character->get_Ch_Value();
        else
            LogRewardError("Character", retRewardId);
    }
}

// ---- Ball and kick-off

void BattlePlayManager::SetBallOwner(BattleCard* BattleCardInfo)
{
    // A null card is refused before anything changes, so the ball stays with its present owner.
    if (brask::Ref<BattleCard>(BattleCardInfo) == nullptr)
    {
        KestoEngine::Debug::LogError(brask::String::New("SetBallOwner needs a card view"));
        return;
    }
    // The old owner's animation goes off before the new one's goes on. In the reverse order,
    // giving the ball to the card that already has it would end with the animation off.
    if (BallOwnCard != nullptr)
        BallOwnCard->EnableBallOwnAnim(false);
    BallOwnCard = BattleCardInfo;
    BattleCardInfo->EnableBallOwnAnim(true);
}

void BattlePlayManager::SetBallOwnerByKickOffPass()
{
    brask::Ref<BattleCard> holder = BallOwnCard.Get();
    // The ball goes to the centre card of the holder's own side; without one the holder keeps it.
    // A holder must already be set.
    BattleCard* center = brask::Ref<CardPanelManager>(CardPanelManager::get_Instance())
                             ->GetBattleCard(holder->m_Owner.Get(), eDETAILPOS::CENTER);
    if (center != nullptr)
        SetBallOwner(center);
}

void BattlePlayManager::SetPlayerKickOffWin()
{
    const int32_t rate = c_nStartBallOwnRate + PlayerState::Instance().managers.GetRateKickOff();
    // The roll is made even in the tutorial, which may then replace its result.
    KickOffWin = SkillChanceRoll(100, rate);
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsProgressTutorial() && tutorial.get_SetKickOffWin())
    {
        // The tutorial's wish is used up by one kick-off; later ones go back to the roll unless it
        // is set again.
        tutorial.set_SetKickOffWin(false);
        KickOffWin = tutorial.get_KickOffWin();
    }
}

// ---- Long pass

bool BattlePlayManager::IsAliveCardInLine(User* player, eBATTLEPLAY_POSITION LinePos)
{
    brask::Ref<User> side = player;
    const int32_t count = side->GetFormationCardCont(LinePos);
    for (int32_t i = 0; i < count; ++i)
    {
        // An empty place does not count as a card, and a line of none, or of cards that are dead
        // or blacked out, gives false.
        Card* card = side->GetFormationCard(LinePos, i);
        if (card != nullptr && !card->IsDie() && !card->IsBlackOut())
            return true;
    }
    return false;
}

eBATTLEPLAY_POSITION BattlePlayManager::GetLongPassLine(BattleCard* LongPassCard)
{
    brask::Ref<BattleCard> view = LongPassCard;
    const eBATTLEPLAY_POSITION line = view->m_Owner->m_CurrentPosition;
    Skill* skill = RawOf(view->m_CardInfo->data)->get_ActiveSkill();
    if (skill != nullptr)
    {
        // From midfield the pass goes to the front whatever the skill says; its condition value
        // chooses the line just for passes from elsewhere.
        if (line == eBATTLEPLAY_POSITION::POS_MF)
            return eBATTLEPLAY_POSITION::POS_FW;
        if (skill->get_Sk_condition_value1() == 1)
            return eBATTLEPLAY_POSITION::POS_MF;
        if (skill->get_Sk_condition_value1() == 2)
            return eBATTLEPLAY_POSITION::POS_FW;
    }
    // Also reached with a skill whose condition value is neither 1 nor 2, which is treated like
    // having no skill.
    return line == eBATTLEPLAY_POSITION::POS_MF ? eBATTLEPLAY_POSITION::POS_FW : eBATTLEPLAY_POSITION::POS_MF;
}

eBATTLEPLAY_POSITION BattlePlayManager::GetLongPassLineEnemy(BattleCard* LongPassCard)
{
    // Judges by the line the passer stands on, not by where the pass goes. For a pass from POS_DF
    // that a skill sends to POS_FW this gives POS_MF, while the overload below, given the
    // receiving line, gives POS_DF.
    return brask::Ref<BattleCard>(LongPassCard)->m_Owner->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_MF
               ? eBATTLEPLAY_POSITION::POS_DF
               : eBATTLEPLAY_POSITION::POS_MF;
}

eBATTLEPLAY_POSITION BattlePlayManager::GetLongPassLineEnemy(eBATTLEPLAY_POSITION LongPassCardLine)
{
    return LongPassCardLine == eBATTLEPLAY_POSITION::POS_FW ? eBATTLEPLAY_POSITION::POS_DF
                                                            : eBATTLEPLAY_POSITION::POS_MF;
}

// Chooses the line and the receiver of a long pass and stores them for the play to read.
// BallOwnCard must be set; the ball itself is not handed over here.
void BattlePlayManager::SetLongPass()
{
    brask::Ref<BattleCard> holder = BallOwnCard.Get();
    brask::Ref<User> side = holder->m_Owner.Get();
    const eBATTLEPLAY_POSITION line = GetLongPassLine(holder.Get());
    const int32_t count = side->GetFormationCardCont(line);
    LongPassFindIndex = 0;
    eLongPassDetailPos = eDETAILPOS::CENTER;
    Card* receiver = nullptr;
    for (int32_t i = 0; i < count; ++i)
    {
        Card* card = side->GetFormationCard(line, i);
        if (card == nullptr || card->IsDie() || card->IsBlackOut())
            continue;
        // The fullest ATB wins, and because of >= the later card takes a tie: with 40, 70 and 70
        // the receiver is index 2.
        if (receiver == nullptr || card->get_ATB() >= receiver->get_ATB())
        {
            receiver = card;
            LongPassFindIndex = i;
            eLongPassDetailPos = CardPanelManager::GetDetailPos(i, count);
        }
    }
    if (receiver == nullptr)
    {
        // With nobody fit to receive, the card at index 1 must take the pass, so the line needs a
        // card there.
        brask::Ref<Card> second = side->GetFormationCard(line, 1);
        // Only a card without HP is revived. One that is merely blacked out keeps its HP and ATB
        // and still receives.
        if (second->get_HP() <= 0.0f)
        {
            second->set_HP(static_cast<float>(GetRespawnHP(second.Get())));
            second->set_ATB(1);
        }
        receiver = second.Get();
        LongPassFindIndex = 1;
        eLongPassDetailPos = CardPanelManager::GetDetailPos(1, count);
    }
    eLongPassLine = line;
    // Takes the line overload, so the enemy line matches the one the skill picked.
    eLongPassEnemyLine = GetLongPassLineEnemy(line);
    eUserPrevPosition = BattleInfo::get_Instance()->get_UserPlayer()->m_CurrentPosition;
    LongPassCard = holder->m_CardInfo.Get();
    LongPassReceiveCard = receiver;
}

// ---- Flow helpers

User* BattlePlayManager::GetEnemyUser(User* player)
{
    BattleInfo* info = BattleInfo::get_Instance();
    // Null is not the player's side, so its enemy comes out as the player.
    if (IsPlayerSide(player))
        return info->get_RivalPlayer();
    return info->get_UserPlayer();
}

void BattlePlayManager::SetLineWinner(User* winner, User* loser)
{
    // The pair stays until UpdateInitPlayer or Initialize clears it, or a restart after a goal or
    // a failed shot replaces it.
    LineWinner = winner;
    LineLoser = loser;
}

bool BattlePlayManager::IsMaxLevelFrame60(Card* CardInfo)
{
    // Below 3 as an unsigned value: the normal, special and colosseum matches; NOTHING passes on.
    if (!CardInfo->IsUserPlayerCard() &&
        static_cast<uint32_t>(BattleInfo::get_Instance()->m_eContentType) < static_cast<uint32_t>(eCONTENT::PVP))
        return false;
    Character* row = CharInfoOf(CardInfo->data);
    // A missing character row does not rule the frame out; the level then decides alone.
    if (row != nullptr && row->get_Ch_Value() == kNoFrameCharacterValue)
        return false;
    return RawOf(CardInfo->data)->get_Lv() >= c_nMaxCardLevel;
}

void BattlePlayManager::SetCounter(BattleCard* _AttackCard, BattleCard* _TargetCard, bool bShoot)
{
    // Without a target both counter flags keep the values of the previous play.
    if (brask::Ref<BattleCard>(_TargetCard) == nullptr)
        return;
    CounterAttack = false;
    CounterByStealForLineMove = false;
    Card* attacker = _AttackCard->m_CardInfo.Get();
    Card* target = _TargetCard->m_CardInfo.Get();
    // Only the target's lead in counter chance matters: with equal or lower chance there is no
    // roll at all.
    const float d = target->get_CounterChance() - attacker->get_CounterChance();
    if (d > 0.0f)
    {
        // The attacker's resistance takes its share off the lead. Chances of 0.75 and 0.25 leave
        // 0.5, a resistance of 0.5 halves that to 0.25, and the roll is made with 25 of 100. A
        // resistance above 1 turns it negative, hence the lower bound.
        float p = d - d * attacker->get_RateCounterResist();
        p = std::min(p, kMaxCounterChance);
        p = std::max(p, 0.0f);
        if (SkillChanceRoll(100, static_cast<int32_t>(p * 100.0f)))
            CounterAttack = true;
    }
    // The normal tutorial rules counters out, whatever was rolled.
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL))
    {
        CounterAttack = false;
        CounterByStealForLineMove = false;
    }
    // Stands last so that no earlier branch can leave a counter set for a shot.
    if (bShoot)
        CounterAttack = false;
}

// ---- Properties

void BattlePlayManager::set_PassReceiveCard(BattleCard* value)
{
    m_PassReceiveCard = value;
    // Setting null clears the view but leaves the last receiving card in PassReceiveCardCheck, so
    // it can still be asked about after the pass.
    if (value != nullptr)
        PassReceiveCardCheck = value->m_CardInfo;
}

// Builds an entry from the library's own allocator, as the lists in m_ListElementResult hold these
// as objects.
CElementResult* CElementResult::New(eRESULT_ELEMENT result, eChElement element)
{
    CElementResult* entry = brask::NewObject<CElementResult>();
    entry->eResult = result;
    entry->eElement = element;
    return entry;
}

void CElementResult::Register(brask::ClassBuilder<CElementResult>& c)
{
    c.Name("", "CElementResult")
        .Field("eResult", &CElementResult::eResult)
        .Field("eElement", &CElementResult::eElement);
}

void BattlePlayManager::Register(brask::ClassBuilder<BattlePlayManager>& c)
{
    using Self = BattlePlayManager;
    // The strings are the names the members are registered under, separate from the C++ names, so
    // renaming a member here does not change its registered name. Plain helpers such as
    // CardDamageOf are not listed.
    c.Name("", "BattlePlayManager")
        .Field("m_PassReceiveCard", &Self::m_PassReceiveCard)
        .Field("m_nMatchMaxPoint", &Self::m_nMatchMaxPoint)
        .Field("m_bEnableRoundTick", &Self::m_bEnableRoundTick)
        .Field("m_fATBTickTime", &Self::m_fATBTickTime)
        .Field("m_nRoundTick", &Self::m_nRoundTick)
        .Field("IncRoundTick", &Self::IncRoundTick)
        .Field("m_ListElementResult", &Self::m_ListElementResult)
        .Field("m_PlayerGameContent", &Self::m_PlayerGameContent)
        .Field("m_PlayerLineContent", &Self::m_PlayerLineContent)
        .Field("Attacker", &Self::Attacker)
        .Field("Defenser", &Self::Defenser)
        .Field("LineWinner", &Self::LineWinner)
        .Field("LineLoser", &Self::LineLoser)
        .Field("AttackCard", &Self::AttackCard)
        .Field("TargetCard", &Self::TargetCard)
        .Field("PrevBallOwnUser", &Self::PrevBallOwnUser)
        .Field("KickOffWin", &Self::KickOffWin)
        .Field("BallOwnCard", &Self::BallOwnCard)
        .Field("PassReceiveCardCheck", &Self::PassReceiveCardCheck)
        .Field("LongPassCard", &Self::LongPassCard)
        .Field("LongPassReceiveCard", &Self::LongPassReceiveCard)
        .Field("eLongPassLine", &Self::eLongPassLine)
        .Field("eLongPassEnemyLine", &Self::eLongPassEnemyLine)
        .Field("eUserPrevPosition", &Self::eUserPrevPosition)
        .Field("LongPassFindIndex", &Self::LongPassFindIndex)
        .Field("eLongPassDetailPos", &Self::eLongPassDetailPos)
        .Field("CounterAttack", &Self::CounterAttack)
        .Field("AttackSuccess", &Self::AttackSuccess)
        .Field("DefenseSuccess", &Self::DefenseSuccess)
        .Field("ShootSuccess", &Self::ShootSuccess)
        .Field("CounterByAttackSteal", &Self::CounterByAttackSteal)
        .Field("CounterByStealForLineMove", &Self::CounterByStealForLineMove)
        .Field("GoalInUser", &Self::GoalInUser)
        .Field("GoalKeepUser", &Self::GoalKeepUser)
        .Field("GoalInCard", &Self::GoalInCard)
        .Field("TurnCount", &Self::TurnCount)
        .Field("CurrentTime", &Self::CurrentTime)
        .Field("MVPUser", &Self::MVPUser)
        .Field("MVPCard", &Self::MVPCard)
        .Field("StageResult", &Self::StageResult)
        .Field("IncTimebySkill", &Self::IncTimebySkill)
        .Field("ShootChance", &Self::ShootChance)
        .Field("UseSkill", &Self::UseSkill)
        .Field("BattleEndTime", &Self::BattleEndTime)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Initialize", &Self::Initialize)
        .Method("InitPlayersAllCardInfo", &Self::InitPlayersAllCardInfo)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("SetRoundTick", &Self::SetRoundTick)
        .Method("get_Round", &Self::get_Round)
        .Method("InitElementResult", &Self::InitElementResult)
        .Method("GetResultElement", &Self::GetResultElement)
        .Method("GetElementWinDecRateDamage", &Self::GetElementWinDecRateDamage)
        .Method("GetEnemyUser", &Self::GetEnemyUser)
        .Method("SetLineWinner", &Self::SetLineWinner)
        .Method("IsMaxLevelFrame60", &Self::IsMaxLevelFrame60)
        .Method("SetCounter", &Self::SetCounter);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eRESULT_ELEMENT)
{
    // Registered with a 32-bit integer as its underlying type.
    c.Name("", "eRESULT_ELEMENT").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBattlePlayManagerClasses()
{
    // The entry class is listed ahead of the manager, whose element table holds lists of it.
    brask::ClassOf<CElementResult>();
    brask::ClassOf<BattlePlayManager>();
}
} // namespace game
