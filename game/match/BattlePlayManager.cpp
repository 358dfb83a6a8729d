#include "game/match/BattlePlayManager.h"

#include <cstdio>

#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/CommandPanelManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PVPManager.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
bool ReadLiveClock(MatchClockSlot::Clock& clock)
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    if (engine == nullptr)
        return false;
    clock.roundTick = engine->m_nRoundTick;
    clock.incRoundTick = engine->IncRoundTick;
    return true;
}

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
constexpr int32_t kChampBasePoints = 1500;
// Ticks per game minute that Initialize sets (the time boost c_fRevisionTime).
constexpr int32_t kMatchIncRoundTick = 5;
// The counter chance beyond which a counter is no likelier.
constexpr float kMaxCounterChance = 0.5f;
// A character of this value never shows the level-60 frame.
constexpr int32_t kNoFrameCharacterValue = 1;

bool IsPlayerSide(User* side)
{
    return side != nullptr && side->GetClass()->IsSubclassOf(Player::StaticClass());
}

// Both sides, the player's first (a missing one raises the null-reference exception when used).
struct Sides
{
    brask::Ref<User> user;
    brask::Ref<User> rival;
};
Sides MatchSides()
{
    BattleInfo* info = BattleInfo::get_Instance();
    return {info->get_UserPlayer(), info->get_RivalPlayer()};
}
} // namespace

void BattlePlayManager::ResetForTests()
{
    s_Instance = nullptr;
    MatchClockSlot::Install(nullptr);
}

// ---- Set-up

void BattlePlayManager::Ctor()
{
    m_PlayerGameContent = brask::Array<brask::Ref<CBattleGameContent>>::New(2);
    m_PlayerLineContent = brask::Array<brask::Ref<CBattleLineContent>>::New(2);
    for (uintptr_t i = 0; i < 2; ++i)
    {
        (*m_PlayerGameContent)[i] = CBattleGameContent::New();
        (*m_PlayerLineContent)[i] = CBattleLineContent::New();
    }
    m_ListElementResult = ElementResultTable::New(6);
    for (uintptr_t i = 1; i < 6; ++i)
        (*m_ListElementResult)[i] = ElementResultList::New();
    InitElementResult();
}

void BattlePlayManager::Awake()
{
    s_Instance = this;
    MatchClockSlot::Install(&ReadLiveClock);
}

void BattlePlayManager::OnDestroy()
{
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
        MatchClockSlot::Install(nullptr);
    }
}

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
    const int32_t champLevel = ColosseumManager::Instance().get_ChampMatchLv();
    int32_t limit = 0;
    if (match != nullptr && champLevel != 0 && match->GetClass()->IsSubclassOf(RMatch::StaticClass()))
        limit = champLevel * kChampPointsPerLevel + kChampBasePoints;
    else if (info->m_eContentType == eCONTENT::PVP)
    {
        brask::Ref<PvpRewardLink> reward =
            DBManager::get_Instance()->GetPVPRewardItem(PVPLeagueManager::Instance().get_PVPLeague());
        limit = reward->get_Pr_Base_Score();
    }
    else
        limit = match->get_match_score();

    IncRoundTick = kMatchIncRoundTick;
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
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_time() * 1000.0f));
}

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
    IncRoundTick = static_cast<int32_t>((1.0f / timeboost) * static_cast<float>(c_nIncRoundTick));
}

CBattleGameContent* BattlePlayManager::GetGameContent(ePLAYER player)
{
    return (*m_PlayerGameContent)[static_cast<uintptr_t>(player)];
}

CBattleGameContent* BattlePlayManager::GetGameContent(User* player)
{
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
        m_fATBTickTime += KestoEngine::Time::get_fixedDeltaTime();
        return;
    }
    m_fATBTickTime = 0.0f;
    ++m_nRoundTick;
    RunClockTick();
}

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
    for (const brask::Ref<User>& side : both)
        side->set_BattleVorns(side->get_BattleVorns() + 1);
    for (const brask::Ref<User>& side : both)
        side->MustInitIncByPass();

    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    if (commands != nullptr && commands->LabelTime != nullptr)
    {
        const int32_t minutes = m_nRoundTick / IncRoundTick;
        const int32_t seconds =
            static_cast<int32_t>(static_cast<float>(m_nRoundTick) * (60.0f / static_cast<float>(IncRoundTick))) % 60;
        char clock[24];
        std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, seconds);
        commands->LabelTime->set_text(brask::String::New(clock));
    }

    for (const brask::Ref<User>& side : both)
        side->CreatePassiveSkillByTick();
    if (BattleSkillManager* skills = BattleSkillManager::get_Instance())
        skills->CreateTickWeatherSkill(BattleInfo::get_Instance()->get_Weather());
}

void BattlePlayManager::SetRoundTick(bool bEnable)
{
    m_bEnableRoundTick = bEnable;
    m_fATBTickTime = 0.0f;
}

// ---- Elements

int32_t BattlePlayManager::GetRespawnHP(Card* CardInfo)
{
    return static_cast<int32_t>(CardInfo->get_Mental() * 100.0f);
}

void BattlePlayManager::InitElementResult()
{
    for (uintptr_t i = 1; i < 6; ++i)
        (*m_ListElementResult)[i]->Clear();
    for (const ElementResult& entry : kElementResults)
        (*m_ListElementResult)[static_cast<uintptr_t>(entry.source)]->Add(
            CElementResult::New(entry.result, entry.target));
}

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

eRESULT_ELEMENT BattlePlayManager::ResultOf(eChElement SourceElement, eChElement TargetElement)
{
    for (const ElementResult& entry : kElementResults)
        if (entry.source == SourceElement && entry.target == TargetElement)
            return entry.result;
    return eRESULT_ELEMENT::DRAW;
}

// ---- Flow helpers

User* BattlePlayManager::GetEnemyUser(User* player)
{
    BattleInfo* info = BattleInfo::get_Instance();
    if (IsPlayerSide(player))
        return info->get_RivalPlayer();
    return info->get_UserPlayer();
}

void BattlePlayManager::SetLineWinner(User* winner, User* loser)
{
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
    if (row != nullptr && row->get_Ch_Value() == kNoFrameCharacterValue)
        return false;
    return RawOf(CardInfo->data)->get_Lv() >= c_nMaxCardLevel;
}

void BattlePlayManager::SetCounter(BattleCard* _AttackCard, BattleCard* _TargetCard, bool bShoot)
{
    if (brask::Ref<BattleCard>(_TargetCard) == nullptr)
        return;
    CounterAttack = false;
    CounterByStealForLineMove = false;
    Card* attacker = _AttackCard->m_CardInfo.Get();
    Card* target = _TargetCard->m_CardInfo.Get();
    const float d = target->get_CounterChance() - attacker->get_CounterChance();
    if (d > 0.0f)
    {
        float p = d - d * attacker->get_RateCounterResist();
        p = std::min(p, kMaxCounterChance);
        p = std::max(p, 0.0f);
        if (SkillChanceRoll(100, static_cast<int32_t>(p * 100.0f)))
            CounterAttack = true;
    }
    if (TutorialManager::Instance().IsProgressTutorial(eTutorialType::NORMAL))
    {
        CounterAttack = false;
        CounterByStealForLineMove = false;
    }
    if (bShoot)
        CounterAttack = false;
}

// ---- Properties

void BattlePlayManager::set_PassReceiveCard(BattleCard* value)
{
    m_PassReceiveCard = value;
    if (value != nullptr)
        PassReceiveCardCheck = value->m_CardInfo;
}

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
BRASK_REGISTER_AT_STARTUP(CElementResult)

void BattlePlayManager::Register(brask::ClassBuilder<BattlePlayManager>& c)
{
    using Self = BattlePlayManager;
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
BRASK_REGISTER_AT_STARTUP(BattlePlayManager)
} // namespace game

BRASK_ENUM_REGISTER(game::eRESULT_ELEMENT)
{
    c.Name("", "eRESULT_ELEMENT").EnumOf<int32_t>();
}
