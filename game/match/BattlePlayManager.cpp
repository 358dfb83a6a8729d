#include "game/match/BattlePlayManager.h"

#include "game/match/Card.h"
#include "game/skills/BattleSkillManager.h"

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
} // namespace

void BattlePlayManager::ResetForTests()
{
    s_Instance = nullptr;
    MatchClockSlot::Install(nullptr);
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

int32_t BattlePlayManager::GetRespawnHP(Card* CardInfo)
{
    return static_cast<int32_t>(CardInfo->get_Mental() * 100.0f);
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
} // namespace game

BRASK_ENUM_REGISTER(game::eRESULT_ELEMENT)
{
    c.Name("", "eRESULT_ELEMENT").EnumOf<int32_t>();
}

namespace game
{

void BattlePlayManager::Ctor()
{
    m_ListElementResult = ElementResultTable::New(6);
    for (uintptr_t i = 1; i < 6; ++i)
        (*m_ListElementResult)[i] = ElementResultList::New();
    InitElementResult();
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

void BattlePlayManager::Register(brask::ClassBuilder<BattlePlayManager>& c)
{
    using Self = BattlePlayManager;
    c.Name("", "BattlePlayManager")
        .Field("IncRoundTick", &Self::IncRoundTick)
        .Field("m_nRoundTick", &Self::m_nRoundTick)
        .Field("m_ListElementResult", &Self::m_ListElementResult)
        .Constructor(&Self::Ctor)
        .Method("InitElementResult", &Self::InitElementResult)
        .Method("GetResultElement", &Self::GetResultElement)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("get_Round", &Self::get_Round)
        .Method("GetElementWinDecRateDamage", &Self::GetElementWinDecRateDamage);
}
BRASK_REGISTER_AT_STARTUP(BattlePlayManager)

void User::Ctor()
{
    m_CardList = CardList::New();
}

void User::Register(brask::ClassBuilder<User>& c)
{
    c.Name("", "User").Field("m_CardList", &User::m_CardList);
}

Player* Player::New()
{
    Player* p = brask::NewObject<Player>();
    p->Ctor();
    return p;
}

void Player::Register(brask::ClassBuilder<Player>& c)
{
    c.Name("", "Player");
}

Enemy* Enemy::New()
{
    Enemy* e = brask::NewObject<Enemy>();
    e->Ctor();
    return e;
}

void Enemy::Register(brask::ClassBuilder<Enemy>& c)
{
    c.Name("", "Enemy");
}
} // namespace game
