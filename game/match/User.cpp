/*
 * Keeps one side of a match: its cards, its formation, its Vorns and chosen elements, and the
 * stack of its log entries. Most methods walk the card list and pass one step on to the cards, so
 * SetCardList has to come before them. The lookups by line rest on the list being ordered line by
 * line as the formation counts say. Log entries are driven by tween ends: UpdateLogItemPosition
 * restacks them and starts their fades, and EndTweenAlpha takes a faded one out. Player and Enemy
 * differ only in the log layout they set.
 */
#include "game/match/User.h"

#include <algorithm>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/Log_Base.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/effects/Blinks.h" // CSwitchOnOff2
#include "zunda/UISprite.h"                 // the sprite lists Blinks.h declares
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
// Card counts FW, MF, DF, GK by formation.
constexpr int32_t kFormationCounts[3][4] = {{3, 3, 4, 1}, {3, 4, 3, 1}, {4, 3, 3, 1}};
constexpr float kHealDecreaseRates[6] = {0.0f, 0.3f, 0.6f, 0.75f, 0.85f, 0.9f};
// The start gauge without a draw in a tutorial: the card's action speed times this.
constexpr int32_t kTutorialStartATBPerSpeed = 15;
// Clock ticks per game minute where no match engine runs.
constexpr int32_t kIncRoundTickWithoutMatch = 15;
// A log entry rests two depth steps in front of the log.
constexpr float kLogEntryDepth = -2.0f;
} // namespace

// Makes the arrays and lists that the other methods use without a null check, so a derived Ctor
// has to call this one before anything else.
void User::Ctor()
{
    m_fLogStartPos = FloatArray::New(2);
    m_fLogEndPos = FloatArray::New(2);
    c_fLogMoveTime = 0.3f;
    ActiveIncHPSkillDecRate = FloatArray::New(6);
    for (uintptr_t i = 0; i < 6; ++i)
        (*ActiveIncHPSkillDecRate)[i] = kHealDecreaseRates[i];
    m_SelectElementList = ElementList::New();
    m_CardList = CardList::New();
    m_FormationList = IntList::New();
    m_LogList = ObjectList::New();
    m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    // Both delegates are made here by the names under which Register lists the methods; a method
    // renamed in one place must be renamed in the other.
    m_KeptDelegates.MakeNow<zunda::UITweener::OnFinished>(this, {"EndLogFade", "UpdateLogItemPosition"});
    ActiveIncHPSkillCount = 0;
}

void User::SetLogLayout(float startX, float startY, float endX, float endY, float hideY, float space)
{
    (*m_fLogStartPos)[0] = startX;
    (*m_fLogStartPos)[1] = startY;
    (*m_fLogEndPos)[0] = endX;
    (*m_fLogEndPos)[1] = endY;
    m_fEndHidePosY = hideY;
    m_fLogSpace = space;
}

// ---- Set-up

void User::SetCardList(CardList* list, FormationType type)
{
    // Emptying the list given would leave the side without cards.
    if (list != m_CardList.Get())
        m_CardList->Clear();
    // Emptied even when the same card list is set again, so entries of an earlier match do not
    // stay in the stack.
    m_LogList->Clear();
    // The list is shared with the caller, not copied: later changes to it show here, and the next
    // call with another list clears it.
    m_CardList = list;
    m_Formation = type;
    SetFormationListByType(type);
}

// The old counts go first, so a type outside the table leaves the list empty and not with the
// counts of the last formation.
void User::SetFormationListByType(FormationType type)
{
    m_FormationList->Clear();
    const int32_t t = static_cast<int32_t>(type);
    if (t < 0 || t > 2)
        return;
    for (int32_t count : kFormationCounts[t])
        m_FormationList->Add(count);
}

void User::InitUserPosition()
{
    m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
}

void User::SetMaxMatchPoint(int32_t nMaxMatchPoint)
{
    for (Card* card : *m_CardList)
        card->MaxMatchPoint = nMaxMatchPoint;
}

void User::SetAceCard(int32_t nIndex)
{
    GetCard(nIndex)->isAce = true;
}

// ---- Lookups

Card* User::GetCard(int32_t nIndex)
{
    return m_CardList->get_Item(nIndex);
}

Card* User::GetFormationCard(eBATTLEPLAY_POSITION LineIndex, int32_t nIndex)
{
    const int32_t line = static_cast<int32_t>(LineIndex);
    return GetCard(GetFormationTotalCount(static_cast<eBATTLEPLAY_POSITION>(line - 1)) + nIndex);
}

int32_t User::GetFormationTotalCount(eBATTLEPLAY_POSITION LineIndex)
{
    int32_t total = 0;
    for (int32_t i = 0; i <= static_cast<int32_t>(LineIndex); ++i)
        total += m_FormationList->get_Item(i);
    return total;
}

int32_t User::GetFormationCardCont(eBATTLEPLAY_POSITION LineIndex)
{
    return m_FormationList->get_Item(static_cast<int32_t>(LineIndex));
}

Card* User::GetAceCard()
{
    for (Card* card : *m_CardList)
        if (card->isAce)
            return card;
    return nullptr;
}

Card* User::GetFriendCard()
{
    for (Card* card : *m_CardList)
        if (card->eHelpCard == eHELPCARD::FRIEND)
            return card;
    return nullptr;
}

// A tie keeps the card that stands earlier in the list, since a later one must have strictly more
// points. Null for a side without cards.
Card* User::GetHighPointCard()
{
    Card* best = nullptr;
    for (Card* card : *m_CardList)
        if (best == nullptr || card->get_Point() > best->get_Point())
            best = card;
    return best;
}

// Sorts a copy, because GetFormationCard depends on the order of m_CardList. Cards with equal
// points keep their list order. With bExceptExtra, cards whose data has user handle 0 are left out
// of the result, so it can be shorter than the team.
User::CardList* User::GetHighPointCards(bool bExceptExtra)
{
    std::vector<brask::Ref<Card>> sorted(m_CardList->begin(), m_CardList->end());
    CardPointComparer* comparer = brask::NewObject<CardPointComparer>();
    std::stable_sort(sorted.begin(), sorted.end(), [comparer](const brask::Ref<Card>& a, const brask::Ref<Card>& b) {
        return comparer->Compare(a.Get(), b.Get()) < 0;
    });
    CardList* list = CardList::New();
    for (const brask::Ref<Card>& card : sorted)
        if (!bExceptExtra || RawOf(card->data)->get_UserHandle() != 0)
            list->Add(card.Get());
    return list;
}

int32_t User::GetAllCardPoint()
{
    int32_t total = 0;
    for (Card* card : *m_CardList)
        total += card->get_Point();
    return total;
}

// ---- Per clock tick

void User::IncCardsHPByATBTick()
{
    for (Card* card : *m_CardList)
    {
        // Comes before the check for a fallen card, so the skill gauge moves on during the wait
        // for rebirth too.
        card->set_SkillATB(card->get_SkillATB() + 1);
        if (card->IsDie())
        {
            // A fallen card gets only its rebirth step this tick: no healing and no blackout
            // countdown, even if this step brings it back.
            card->ProcRebirth();
            continue;
        }
        card->set_HP(card->get_HP() + card->get_Mental());
        if (card->get_BlackOutTick() >= 1)
        {
            card->set_BlackOutTick(card->get_BlackOutTick() - 1);
            // The view is refreshed only on the tick that ends the blackout: going from 3 to 2
            // changes nothing on screen, going from 1 to 0 does. Without a panel or a view the
            // count still runs down.
            if (card->get_BlackOutTick() == 0)
                if (CardPanelManager* panel = CardPanelManager::get_Instance())
                    if (BattleCard* view = panel->GetBattleCard(this, card))
                        view->UpdateStatus();
        }
    }
}

void User::AllCardsUsedSKEffectClear()
{
    for (Card* card : *m_CardList)
        card->UsedSKEffectClear();
}

void User::AllCardsEndEffectCountSkillClear()
{
    for (Card* card : *m_CardList)
        card->AllCardsEndEffectCountSkillClear();
}

void User::CreatePassiveSkillByTick()
{
    for (Card* card : *m_CardList)
        card->CreatePassiveSkillByTick();
}

// Only cards marked for it lose their pass bonus. The mark is cleared with it, so a bonus given
// later stays until the card is marked again.
void User::MustInitIncByPass()
{
    for (Card* card : *m_CardList)
        if (card->MustInitIncATKByPass)
        {
            card->MustInitIncATKByPass = false;
            card->IncATKByPass = 0;
        }
}

// ---- Start of a match

void User::InitAllCardsBeforeBattleStart()
{
    for (Card* card : *m_CardList)
        card->InitBeforBattleStart();
    ActiveIncHPSkillCount = 0;
}

void User::AllCardsInitRandomATB()
{
    const bool tutorial = TutorialService::Current().IsProgressTutorial();
    for (Card* card : *m_CardList)
    {
        // Tested first, so in a tutorial neither the minimum rate nor the draw counts and the
        // start is the same each time: an action speed of 20 gives 20 * 15 = 300.
        if (tutorial)
        {
            card->set_ATB(card->get_ActionSpeed() * kTutorialStartATBPerSpeed);
            continue;
        }
        // A minimum start rate takes the place of the draw.
        const float minRate = card->get_MinRateATB();
        if (minRate > 0.0f)
            card->set_ATB(static_cast<int32_t>(minRate * static_cast<float>(Card::c_nMaxATB)));
        else
            card->set_ATB(KestoEngine::Random::Range(1, 1200));
    }
}

// Sets the gauge back from its maximum by the first cooldown, turned from game minutes into ticks.
// With 15 ticks a minute and a first cooldown of 4 it starts 60 below the maximum, which
// IncCardsHPByATBTick makes up by 1 a tick. Cards without an active skill keep the gauge they
// have.
void User::SetAllCardsInitSkillATB()
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    const int32_t incRoundTick = engine != nullptr ? engine->IncRoundTick : kIncRoundTickWithoutMatch;
    for (Card* card : *m_CardList)
        if (Skill* active = RawOf(card->data)->get_ActiveSkill())
            card->set_SkillATB(card->get_MaxSkillATB() - incRoundTick * active->get_Sk_Cool_First());
}

void User::CreateStartPassiveSkill()
{
    BattleSkillManager* skills = BattleSkillManager::get_Instance();
    if (skills == nullptr)
        return;
    // The two checks are independent, so a card that meets both gets its passive skill first and
    // then the counted active effect.
    for (Card* card : *m_CardList)
    {
        if (skills->IsHavePassiveSkill(card, eSKCONDITION::SK_Con_StartBonusATB))
            skills->CreateTimingPassiveSkill(card, eSKCONDITION::SK_Con_StartBonusATB);
        if (skills->IsHaveActiveEffectCountSkill(card, eSKCONDITION::SK_Con_StartBonusATB))
            skills->ProcActiveSkillEffectCount(card, eSKCONDITION::SK_Con_StartBonusATB);
    }
}

void User::AllCardsClearEffectShow()
{
    for (Card* card : *m_CardList)
        card->ClearEffectShow();
}

// ---- Vorns, elements and skills

void User::set_BattleVorns(int32_t value)
{
    // Clamped at both ends, so callers can add or take away without checking: -2 is stored as 0,
    // and a value above the maximum as the maximum.
    m_nBattleVorns = std::clamp(value, 0, BattlePlayManager::c_nMaxVorns);
}

void User::AddSelectElementList(eChElement element)
{
    // A full list drops the new element without a word and keeps the earlier ones. The same
    // element may be in it more than once.
    if (m_SelectElementList->get_Count() >= c_MaxElements)
        return;
    m_SelectElementList->Add(element);
}

void User::ClearSelectElementList()
{
    m_SelectElementList->Clear();
}

// The count picks the rate and stops at the table's last entry: 0 gives 0, 2 gives 0.6, and 5 or
// more gives 0.9.
float User::GetActiveSkillCountDecRate()
{
    const int32_t last = static_cast<int32_t>(ActiveIncHPSkillDecRate->Length()) - 1;
    return (*ActiveIncHPSkillDecRate)[static_cast<uintptr_t>(std::clamp(ActiveIncHPSkillCount, 0, last))];
}

void User::ClearRemainSkillEffect(Card* ExceptionCard)
{
    for (Card* card : *m_CardList)
    {
        if (card == ExceptionCard)
            continue;
        Card::EffectList* entries = card->ListSKEffect.Get();
        // The index moves on only when an entry is kept. RemoveAt pulls the following entries
        // forward, so advancing after a removal would skip one.
        for (int32_t i = 0; i < entries->get_Count();)
        {
            Skill* row = TableHolders::GetSkill(entries->get_Item(i)->SkillId);
            bool keep = true;
            if (row != nullptr)
            {
                const bool passActive = row->get_Sk_Type() == eSkType::active &&
                                        (row->HasConditionOfKind(eSKCONDITION::SK_Con_ActivePass) ||
                                         row->HasConditionOfKind(eSKCONDITION::SK_Con_ActiveLongPass));
                // What goes is an effect with no sustainment time that is neither of ace type nor
                // an active pass or long pass skill. An effect whose skill row is not found stays,
                // as keep starts out true.
                keep = row->get_Sk_Type() == eSkType::ace || passActive || row->get_Sk_sustainment_time() != 0;
            }
            if (keep)
                ++i;
            else
                entries->RemoveAt(i);
        }
    }
}

// ---- Battle log

void User::UpdateLogItemPosition(zunda::UITweener* tween)
{
    KestoEngine::GameObject* entry = tween->get_gameObject();
    if (CSwitchOnOff2* onOff = entry->GetComponent<CSwitchOnOff2>())
        onOff->set_enabled(true);
    Log_Base* log = entry->GetComponent<Log_Base>();
    // The entry's own side is the one restacked, whichever User the delegate belongs to; this
    // object stands in only when the entry names none.
    User* side = log != nullptr && log->m_player != nullptr ? log->m_player.Get() : this;
    side->MoveLog = false;
    const int32_t count = side->m_LogList->get_Count();
    // A lone entry has nothing to make room for: it is not moved, and its fade is not started
    // here.
    if (count == 1)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        KestoEngine::GameObject* item = side->m_LogList->get_Item(i);
        // Steps away from the end position: the last entry in the list gets 0 and the first gets
        // the most. For the Player layout, with end -305 and spacing 30, three entries go to -245,
        // -275 and -305.
        const int32_t n = count - 1 - i;
        zunda::TweenPosition::Begin(
            item, c_fLogMoveTime,
            KestoEngine::Vector3((*side->m_fLogEndPos)[0],
                                 (*side->m_fLogEndPos)[1] + static_cast<float>(n) * side->m_fLogSpace, kLogEntryDepth));
        zunda::TweenAlpha* fade = item->GetComponent<zunda::TweenAlpha>();
        // A fade that is already running is left alone; otherwise each new arrival would start the
        // older entries' fades from the beginning.
        if (fade == nullptr || fade->get_enabled())
            continue;
        fade->Play(true);
        fade->Reset();
        fade->onFinished = side->KeptEnd("EndLogFade");
    }
}

// The entry leaves the stack before it is parked or destroyed, so later restacking cannot reach
// it. It is destroyed when there is no log manager or when ParkLog does not take it.
void User::EndTweenAlpha(zunda::UITweener* tween, User* player)
{
    KestoEngine::GameObject* entry = tween->get_gameObject();
    player->m_LogList->Remove(entry);
    BattleLogManager* logs = BattleLogManager::get_Instance();
    if (logs == nullptr || !logs->ParkLog(entry))
        BattleLogManager::DestroyLog(entry);
}

// The strings are the names by which the class is known to the runtime, among them the two log
// methods that Ctor turns into delegates.
void User::Register(brask::ClassBuilder<User>& c)
{
    using Self = User;
    c.Name("", "User")
        .Field("m_CardList", &Self::m_CardList)
        .Field("m_CurrentPosition", &Self::m_CurrentPosition)
        .Field("m_Formation", &Self::m_Formation)
        .Field("m_FormationList", &Self::m_FormationList)
        .Field("m_strName", &Self::m_strName)
        .Field("MoveLog", &Self::MoveLog)
        .Field("m_LogList", &Self::m_LogList)
        .Field("m_fLogStartPos", &Self::m_fLogStartPos)
        .Field("m_fLogEndPos", &Self::m_fLogEndPos)
        .Field("m_fEndHidePosY", &Self::m_fEndHidePosY)
        .Field("m_fLogSpace", &Self::m_fLogSpace)
        .Field("c_fLogMoveTime", &Self::c_fLogMoveTime)
        .Field("ActiveIncHPSkillDecRate", &Self::ActiveIncHPSkillDecRate)
        .Field("eRetElement", &Self::eRetElement)
        .Field("m_nBattleVorns", &Self::m_nBattleVorns)
        .Field("m_SelectElementList", &Self::m_SelectElementList)
        .Field("m_nIncHPBySkill", &Self::m_nIncHPBySkill)
        .Field("m_fIncRateHPBySkill", &Self::m_fIncRateHPBySkill)
        .Field("ActiveIncHPSkillCount", &Self::ActiveIncHPSkillCount)
        .Constructor(&Self::Ctor)
        .Method("SetCardList", &Self::SetCardList)
        .Method("SetFormationListByType", &Self::SetFormationListByType)
        .Method("InitUserPosition", &Self::InitUserPosition)
        .Method("SetMaxMatchPoint", &Self::SetMaxMatchPoint)
        .Method("GetCard", &Self::GetCard)
        .Method("GetFormationCard", &Self::GetFormationCard)
        .Method("GetFormationTotalCount", &Self::GetFormationTotalCount)
        .Method("GetFormationCardCont", &Self::GetFormationCardCont)
        .Method("GetAceCard", &Self::GetAceCard)
        .Method("GetHighPointCard", &Self::GetHighPointCard)
        .Method("get_BattleVorns", &Self::get_BattleVorns)
        .Method("set_BattleVorns", &Self::set_BattleVorns)
        .Method("UpdateLogItemPosition", &Self::UpdateLogItemPosition)
        .Method("EndLogFade", &Self::EndLogFade);
}

Player* Player::New()
{
    Player* p = brask::NewObject<Player>();
    p->Ctor();
    return p;
}

// The base runs first because SetLogLayout writes into the arrays it makes. Entries come in from
// the left at the lower edge, and the positive spacing stacks older ones upwards.
void Player::Ctor()
{
    User::Ctor();
    SetLogLayout(-300.0f, -305.0f, 0.0f, -305.0f, -40.0f, 30.0f);
}

void Player::Register(brask::ClassBuilder<Player>& c)
{
    c.Name("", "Player").Constructor(&Player::Ctor);
}

Enemy* Enemy::New()
{
    Enemy* e = brask::NewObject<Enemy>();
    e->Ctor();
    return e;
}

// The Player layout mirrored: entries come from the right at the upper edge, and the negative
// spacing stacks older ones downwards, so the second sits at 305 - 30 = 275.
void Enemy::Ctor()
{
    User::Ctor();
    SetLogLayout(300.0f, 305.0f, 0.0f, 305.0f, 40.0f, -30.0f);
}

void Enemy::Register(brask::ClassBuilder<Enemy>& c)
{
    c.Name("", "Enemy").Constructor(&Enemy::Ctor);
}

// The operands are swapped so that more points sort first: x with 50 against y with 30 gives -20,
// which puts x in front. Both objects must be cards, as the casts are not checked.
int32_t CardPointComparer::Compare(brask::Object* x, brask::Object* y)
{
    return static_cast<Card*>(y)->get_Point() - static_cast<Card*>(x)->get_Point();
}

void CardPointComparer::Register(brask::ClassBuilder<CardPointComparer>& c)
{
    c.Name("", "CardPointComparer").Method("Compare", &CardPointComparer::Compare);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eBATTLEPLAY_POSITION)
{
    c.Name("", "eBATTLEPLAY_POSITION").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::eSTAGERESULT)
{
    c.Name("", "eSTAGERESULT").EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(game::ePLAYER)
{
    c.Name("", "ePLAYER").EnumOf<int32_t>();
}
