/*
 * Runs the card views of both sides in a match: places a side's line, orders the turns, picks the
 * targets of an action and starts the tweens that move the cards. Views are found by name under
 * one group per side, so scene names and slot numbers matter as much as pointers. The side tables
 * use column 0 for the player's side and 1 for the rival. An action starts with a target choice
 * that stores the acting view and fills the target list, which the later move, damage and return
 * steps read. Tween ends carry the flow on, some into coroutines that wait and then switch the
 * battle or cut-in state.
 */
#include "game/match/CardPanelManager.h"

#include <algorithm>
#include <cstdio> // snprintf
#include <string>

#include "game/battle-ui/BattleEnterCard.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/CBallMove.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/BattleSWFState_Shoot.h" // the shot cut-ins' states
#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h" // FinishedOf
#include "game/core/CSoundManager.h"
#include "game/core/KeptDelegates.h" // KeptWait
#include "game/core/UIValues.h"      // KeptName
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h" // the stats of an active skill's aim
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h" // the engine stream's chance roll
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/math/AnimationCurve.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

// The side is told by its class, not by comparing with a stored user. A null side counts as the
// rival's, so the lookups below that take a side turn to the rival's group when they are given
// none.
bool IsPlayerSide(User* side)
{
    return side != nullptr && side->GetClass()->IsSubclassOf(Player::StaticClass());
}

// The view on a child, when the child is active and carries one.
BattleCard* ActiveViewOf(Transform* child)
{
    // Null children are accepted, so the result of a failed Find can be passed straight in.
    if (child == nullptr)
        return nullptr;
    GameObject* object = child->get_gameObject();
    if (object == nullptr || !object->get_activeSelf())
        return nullptr;
    return object->GetComponent<BattleCard>();
}

// The shared test for a card that is out of play. It reads the card at once, so a view whose card
// may be missing needs its own null test first.
bool IsDownOrBlackedOut(Card* card)
{
    return card->IsDie() || card->IsBlackOut();
}

// Sorts a list of the class library by a comparison of the panel (negative puts the first earlier),
// keeping the order of equal entries. In place, by insertion: the lists hold a team's views or cards
// (a dozen or so), and a sort every turn takes no memory.
template <class T, class Compare>
void SortList(System::Collections::Generic::List<brask::Ref<T>>* list, Compare compare)
{
    // The slots are walked through a raw pointer taken once, so the comparison must not add to or
    // remove from the list.
    brask::Ref<T>* items = list->begin();
    const int32_t count = list->get_Count();
    for (int32_t i = 1; i < count; ++i)
    {
        // The reference is held in a local because the shift below overwrites this slot before the
        // entry is put back.
        brask::Ref<T> item = items[i];
        int32_t at = i;
        // The strict test stops at an equal entry, which keeps equal ones in their order. For 3,
        // 1, 2 the first round shifts 3 and gives 1, 3, 2; the second shifts 3 again, stops at 1
        // and gives 1, 2, 3.
        for (; at > 0 && compare(item.Get(), items[at - 1].Get()) < 0; --at)
            items[at] = items[at - 1];
        items[at] = item;
    }
    // A sorted list is a changed list to its enumerators, as after a clear and refill.
    ++list->_version;
}

// The number after "BattleCard" in a view's name (the views are named "BattleCard" and their
// number), read from the name's own characters without a native copy of it.
int32_t ViewNumber(GameObject* object)
{
    // The first ten characters are skipped without being compared, so the caller must pass objects
    // that follow the naming scheme.
    constexpr int32_t kPrefix = 10; // "BattleCard"
    const brask::String* name = object->get_name();
    int32_t value = 0;
    // Reading stops at the first character that is no digit, and a name with no digits gives 0.
    // For "BattleCard12" the value goes 1, then 1 * 10 + 2 = 12, so view 2 sorts before view 12,
    // which a comparison of the texts would reverse.
    for (int32_t at = kPrefix; at < name->Length() && name->Chars()[at] >= '0' && name->Chars()[at] <= '9'; ++at)
        value = value * 10 + (name->Chars()[at] - '0');
    return value;
}
} // namespace

// Drops the shared instance without the ownership check that OnDestroy makes.
void CardPanelManager::ResetForTests()
{
    s_Instance = nullptr;
}

// Fills the layout tables and creates the two lists, so later code can use the lists without a
// null test. Column 0 of the tables is the player's side and column 1 the rival's, as SideIndex
// numbers them.
void CardPanelManager::Ctor()
{
    // The tween ends the panel hands out in the match (the cards' entries, the kick-off's hide, a
    // pass's recoil, a long pass's and the shots' moves): made with the panel and kept.
    for (const char* method : {"EndCardEnterScene2", "EndHideKickOff", "EndBallPassRecoil", "EndLongPassMove",
                               "EndShootMove", "EndMiddleShootMove"})
        KeptEnd(method);
    // The player's side lives at negative y and the rival's at positive y. A line starts 600 from
    // the centre and comes in to -170 or 200.
    const float startY[2] = {-600.0f, 600.0f};
    const float lineY[2] = {-170.0f, 200.0f};
    const float width[2] = {170.0f, 140.0f};
    // Rows by the number of views on the line (1..5), columns by side.
    const float entryOffset[5][2] = {{0, 0}, {0, 0}, {350, 270}, {230, 180}, {110, 90}};
    // The resting offsets are no larger than the entry offsets above, so the outer cards enter
    // spread wide and close in. With three player views the offset shrinks from 350 to 300, an
    // inward slide of 50 on either end.
    const float slotOffset[5][2] = {{0, 0}, {0, 0}, {300, 220}, {200, 140}, {100, 70}};
    for (int side = 0; side < 2; ++side)
    {
        ar_fCardStartPosY[side] = startY[side];
        // The three lines of a side share one height; the table still has a row per line because
        // the lookups index it by the side's current position.
        for (int line = 0; line < 3; ++line)
            ar_fCardPosY[line][side] = lineY[side];
        ar_TargetPosY[side] = lineY[side];
        ar_fCardWidth[side] = width[side];
        for (int row = 0; row < 5; ++row)
        {
            ar_DetalPosRevision[row][side] = entryOffset[row][side];
            ar_DetalPosRevisionEnd[row][side] = slotOffset[row][side];
        }
    }
    // The duel heights lie just either side of the centre, and the duel widths are about half the
    // normal ones, so a group of targets stands closer together.
    ar_CardFightPosY[0] = -15.0f, ar_CardFightPosY[1] = 15.0f;
    ar_CardFightWidth[0] = 80.0f, ar_CardFightWidth[1] = 60.0f;
    // The signs point away from the centre: before a duel the player's cards draw back by 20 and
    // the rival's by 12.
    ar_CardFightPrepareY[0] = -20.0f, ar_CardFightPrepareY[1] = 12.0f;
    ar_fMiddleShootMoveOutPosY[0] = -300.0f, ar_fMiddleShootMoveOutPosY[1] = 300.0f;
    ar_LinePushStartPosY[0] = -600.0f, ar_LinePushStartPosY[1] = 600.0f;
    m_ActionOrderList = CardList::New();
    m_TargetObjectList = GameObjectList::New();
    // The panel starts stopped, so GetNowActionOrder gives no card until the gauges have been
    // started.
    m_bStopATB = true;
}

void CardPanelManager::Awake()
{
    // The latest panel to wake becomes the shared instance, and OnDestroy allows for an older one
    // that is destroyed afterwards.
    s_Instance = this;
    m_transform = get_transform();
}

void CardPanelManager::OnDestroy()
{
    // Another panel may have taken the place in its Awake; the instance is cleared just when it is
    // still this one.
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// ---- Groups and lookups

Transform* CardPanelManager::Group(const char* name)
{
    // Before Awake has stored the transform the lookup falls back to asking for it, so groups can
    // be found that early too.
    Transform* root = m_transform.Get() != nullptr ? m_transform.Get() : get_transform();
    // The result is null when the panel has no child of that name; the callers that can go on
    // without the group test for it.
    return root->Find(uivalues::KeptName(name));
}

// Collects the active views in child order. The list is emptied first, so a null group gives an
// empty list and the callers' loops then do nothing.
void CardPanelManager::ActiveViews(Transform* group, CardViewList& out)
{
    out.clear();
    if (group == nullptr)
        return;
    const int32_t count = group->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (BattleCard* view = ActiveViewOf(group->GetChild(i)))
            out.push_back(view);
}

// The views are collected before the first action runs, so an action may hide a view or change its
// state without disturbing the walk.
template <class Action> void CardPanelManager::ForEachActiveView(User* player, Action action)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        action(view);
}

Transform* CardPanelManager::GetPlayerCardsParent(User* player)
{
    return Group(IsPlayerSide(player) ? c_strUserCardParent : c_strRivalCardParent);
}

// The mirror of GetPlayerCardsParent. A null player counts as the rival here as well, so its enemy
// group is the player's.
Transform* CardPanelManager::GetEnemyCardsParent(User* player)
{
    return Group(IsPlayerSide(player) ? c_strRivalCardParent : c_strUserCardParent);
}

// The view is found whether or not it is active, because SetLinePushCard hides it while it is
// prepared and ShowLinePushCard has to reach it afterwards.
BattleCard* CardPanelManager::LinePushView(bool userSide)
{
    Transform* group = Group(userSide ? c_strUserLinePushParent : c_strRivalLinePushParent);
    if (group == nullptr)
        return nullptr;
    Transform* child = group->Find(uivalues::KeptName("BattleCard0"));
    return child != nullptr ? child->get_gameObject()->GetComponent<BattleCard>() : nullptr;
}

BattleCard* CardPanelManager::GetLinePushCard(User* player)
{
    return LinePushView(IsPlayerSide(player));
}

BattleCard* CardPanelManager::GetEnemyLinePushCard(User* player)
{
    return LinePushView(!IsPlayerSide(player));
}

// Searches the side's active line first and the push view last, so a card shown in both places
// gives its line view. The push view is matched even while it is hidden.
BattleCard* CardPanelManager::GetBattleCard(User* player, Card* CardInfo)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view->m_CardInfo.Get() == CardInfo)
            return view;
    BattleCard* push = GetLinePushCard(player);
    if (push != nullptr && push->m_CardInfo.Get() == CardInfo)
        return push;
    return nullptr;
}

// Several views can share CENTER in a line of four or five; the first one in child order is
// returned.
BattleCard* CardPanelManager::GetBattleCard(User* player, eDETAILPOS DetailPos)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view->m_eDetailPos == DetailPos)
            return view;
    return nullptr;
}

BattleCard* CardPanelManager::GetGKBattleCard(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view->IsGK())
            return view;
    return nullptr;
}

// The first slot is tested before the last, so a lone view is LEFT. In a line of five, slot 0 is
// LEFT, slots 1 to 3 are CENTER and slot 4 is RIGHT. The tables hold a zero offset for one or two
// views, so there the position shifts nothing.
eDETAILPOS CardPanelManager::GetDetailPos(int32_t nIndex, int32_t nCount)
{
    if (nIndex == 0)
        return eDETAILPOS::LEFT;
    if (nIndex == nCount - 1)
        return eDETAILPOS::RIGHT;
    return eDETAILPOS::CENTER;
}

// Looks through all groups of the panel in child order and returns the first active view of the
// card, whichever side or group it is in. Hidden views are passed over, unlike the push view in
// GetBattleCard.
BattleCard* CardPanelManager::FindBattleCard(Card* CardInfo)
{
    Transform* root = m_transform.Get() != nullptr ? m_transform.Get() : get_transform();
    const int32_t groups = root->get_childCount();
    for (int32_t g = 0; g < groups; ++g)
    {
        Transform* group = root->GetChild(g);
        const int32_t count = group->get_childCount();
        for (int32_t i = 0; i < count; ++i)
        {
            BattleCard* view = ActiveViewOf(group->GetChild(i));
            if (view != nullptr && view->m_CardInfo.Get() == CardInfo)
                return view;
        }
    }
    return nullptr;
}

// ---- Action order

void CardPanelManager::ClearActionOrderList()
{
    m_ActionOrderList->Clear();
}

// Appends the cards of one side without clearing the list, so SetActionOrderList can call it once
// per side.
void CardPanelManager::InsertActionOrderList(User* player)
{
    BattleCard* push = GetLinePushCard(player);
    // The push view is reused between pushes, so its object must be active and its flag set before
    // its card gets a turn.
    if (push != nullptr && push->get_gameObject()->get_activeSelf() && push->get_LinePush())
        m_ActionOrderList->Add(push->m_CardInfo.Get());
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        m_ActionOrderList->Add(view->m_CardInfo.Get());
}

void CardPanelManager::SetActionOrderList()
{
    // The player's cards go in before the rival's. The sort keeps equal entries in place, so on a
    // full tie the player's card comes first.
    ClearActionOrderList();
    BattleInfo* info = BattleInfo::get_Instance();
    InsertActionOrderList(info->get_UserPlayer());
    InsertActionOrderList(info->get_RivalPlayer());
    SortList(m_ActionOrderList.Get(), &SortActionOrderList);
}

// Ranks by line push, then higher Priority, then keeper, then the lower action speed value.
// Priorities 2 and 0 put the 2 first whatever the speeds are; with both at 0 and no keeper, speeds
// 30 and 40 put the 30 first.
int32_t CardPanelManager::SortActionOrderList(Card* A, Card* B)
{
    const bool pushA = A->IsLinePushCard();
    const bool pushB = B->IsLinePushCard();
    // Two push cards count as equal and stay in the order they were added.
    if (pushA || pushB)
        return pushA == pushB ? 0 : (pushA ? -1 : 1);
    if (A->Priority != B->Priority)
        return A->Priority > B->Priority ? -1 : 1;
    // Cards of the same positive Priority stay tied, so neither the keeper rule nor the speed
    // separates them. Two keepers stay tied for the same reason.
    if (A->Priority > 0 || (A->IsGK && B->IsGK))
        return 0;
    if (A->IsGK != B->IsGK)
        return A->IsGK ? -1 : 1;
    const int32_t speedA = A->get_ActionSpeed();
    const int32_t speedB = B->get_ActionSpeed();
    if (speedA == speedB)
        return 0;
    return speedA < speedB ? -1 : 1;
}

// Gives the first card in the order that may act, unless a later one holds an extra action. In the
// order A, B, C, all able to act, with the extra action on B, the answer is B. The call also runs
// InitOneMoreActionCard on such cards, so it is no plain query and should be made once per
// decision.
Card* CardPanelManager::GetNowActionOrder()
{
    // While the gauges are stopped nobody has the turn, and the extra actions are left untouched.
    if (m_bStopATB)
        return nullptr;
    Card* candidate = nullptr;
    const int32_t count = m_ActionOrderList->get_Count();
    // The list's slots are read as plain pointers, which spares a counted reference per card. This
    // holds just as long as a reference is the size of a pointer, which the assertion below
    // checks.
    Card* const* cards = reinterpret_cast<Card* const*>(m_ActionOrderList->begin());
    static_assert(sizeof(brask::Ref<Card>) == sizeof(Card*), "the order walks the list's slots as pointers");
    for (int32_t i = 0; i < count; ++i)
    {
        Card* card = cards[i];
        if (card == nullptr || !card->IsValidAction())
            continue;
        if (candidate == nullptr)
            candidate = card;
        // An extra action replaces a candidate found earlier, and the scan goes on, so with two
        // such cards the later one wins.
        if (card->get_OneMoreAction())
        {
            card->InitOneMoreActionCard();
            candidate = card;
        }
    }
    return candidate;
}

// Compares nothing but the keeper flag, so two keepers or two field cards count as equal.
int32_t CardPanelManager::SortActionOrderListForGK(Card* A, Card* B)
{
    if (A->IsGK == B->IsGK)
        return 0;
    return A->IsGK ? -1 : 1;
}

// Moves the keepers to the front of the existing order, ahead of push cards and priorities too.
// The other cards keep the order SetActionOrderList gave them, so the list must have been built
// before.
void CardPanelManager::SetActionOrderListForGK()
{
    SortList(m_ActionOrderList.Get(), &SortActionOrderListForGK);
}

// Answers from the action order, not from the views: a pushing card that is no longer in the list
// is not found.
Card* CardPanelManager::GetLinePushCard()
{
    for (Card* card : *m_ActionOrderList)
        if (card->IsLinePushCard())
            return card;
    return nullptr;
}

// Expects a card on each active view, as the views of a placed line have.
void CardPanelManager::CardsInitActionStatus(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        view->m_CardInfo->InitActionStatus();
}

void CardPanelManager::SetStartAllCardATB()
{
    // The flag goes first: clearing it lets GetNowActionOrder answer again and sets the views
    // bouncing if the panel was stopped.
    set_StopATB(false);
    BattleInfo* info = BattleInfo::get_Instance();
    SetStartCardATB(info->get_UserPlayer());
    SetStartCardATB(info->get_RivalPlayer());
}

void CardPanelManager::SetStopAllCardATB()
{
    set_StopATB(true);
    BattleInfo* info = BattleInfo::get_Instance();
    SetStopCardATB(info->get_UserPlayer());
    SetStopCardATB(info->get_RivalPlayer());
}

// Views without a gauge component are passed over. The tick time is zeroed, so a part of a tick
// left from before a stop is dropped and the gauge begins with a full one.
void CardPanelManager::SetStartCardATB(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>())
        {
            gauge->m_bPlay = true;
            gauge->m_fTickTime = 0.0f;
        }
}

// Pauses the gauges and leaves their tick time as it is; SetStartCardATB clears it on the next
// start.
void CardPanelManager::SetStopCardATB(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>())
            gauge->m_bPlay = false;
}

// ---- Targets

void CardPanelManager::InitTargetStatus(User* player)
{
    // Reaches the active line views alone; the target list keeps its entries until the next choice
    // clears it.
    ForEachActiveView(player, [](BattleCard* view) { view->SetDisableTarget(); });
}

void CardPanelManager::SetEnableTargetStatusAllCard(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) { view->SetEnableTarget(); });
}

// Chooses the targets of an attack in two passes. Standing enemies at the attacker's own detail
// position are taken first without a limit, then the other positions fill the list up to
// c_nMaxTargetCount, the keeper without a roll and field cards by chance.
void CardPanelManager::SetTargetEnemyCardsBallOwner(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> attacker = ActionCard;
    // The acting view is stored because later steps, such as the depth setting, the defence marks
    // and the attack's result, read it without being given it.
    m_BattleActionCard = ActionCard;
    m_TargetObjectList->Clear();
    Transform* group = GetEnemyCardsParent(attacker->m_Owner.Get());
    const int32_t count = group != nullptr ? group->get_childCount() : 0;
    // The views are fetched by number rather than by child order, since the order decides who gets
    // in before the list is full. The numbers must run from 0 without reaching the child count, or
    // a view is missed.
    auto viewAt = [group](int32_t i) {
        return ActiveViewOf(group->Find(uivalues::KeptName("BattleCard" + std::to_string(i))));
    };
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = viewAt(i);
        // A view skipped here keeps the target state it had; this pass disables none.
        if (view == nullptr || view->m_eDetailPos != attacker->m_eDetailPos || IsDownOrBlackedOut(view->m_CardInfo))
            continue;
        view->SetEnableTarget();
        m_TargetObjectList->Add(view->get_gameObject());
    }
    // Asked once for the whole choice, so all views are judged by the same answer.
    const bool tutorial = TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL);
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = viewAt(i);
        if (view == nullptr || view->m_eDetailPos == attacker->m_eDetailPos)
            continue;
        // With the limit reached, the remaining views are passed over with their target state
        // unchanged. With a limit of 3, for example, the second pass goes on taking views while
        // the list holds 2 or fewer.
        if (m_TargetObjectList->get_Count() > BattlePlayManager::c_nMaxTargetCount - 1)
            continue;
        if (tutorial)
        {
            // The tutorial's attack always reaches the keeper and stops there, in taking order.
            if (view->IsGK())
            {
                view->SetEnableTarget();
                m_TargetObjectList->Add(view->get_gameObject());
                return;
            }
            continue;
        }
        Card* card = view->m_CardInfo.Get();
        // The keeper needs a valid status and nothing more: neither the position test nor the
        // chance roll applies to it.
        if (view->IsGK() && card->IsValidTargetStatus())
        {
            view->SetEnableTarget();
            m_TargetObjectList->Add(view->get_gameObject());
            continue;
        }
        // The position test comes before the roll, so a chance is drawn just for views that pass
        // it. Swapping the tests would change which draws are taken from the stream.
        if (view->IsValidTarget(attacker.Get(), BattlePlayManager::c_nNearDetailPosProbability) &&
            card->IsValidTargetStatus())
        {
            // The rate is a fraction and the roll wants hundredths, so 0.25 becomes 25 out of 100.
            // The cast drops what is left below one hundredth.
            const float rate = BattlePlayManager::get_Instance()->GetCollaboDefenseRate(card);
            if (SkillChanceRoll(100, static_cast<int32_t>(rate * 100.0f)))
            {
                view->SetEnableTarget();
                m_TargetObjectList->Add(view->get_gameObject());
                continue;
            }
        }
        // A view that failed a test is switched off explicitly, so a target mark from an earlier
        // choice does not linger.
        view->SetDisableTarget();
    }
    // The list was filled same position first, so it is put back in slot order.
    // MoveEnemyLeaderCard takes item 0 as the leader, which makes that the lowest numbered target.
    SortList(m_TargetObjectList.Get(), &SortBattleCardNum);
}

// Chooses the target of a steal: the list ends up with the ball's owner or stays empty. The owner
// must be active, standing and at most one detail position away from the stealer.
void CardPanelManager::SetTargetEnemyCardsNotBallOwner(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> stealer = ActionCard;
    m_BattleActionCard = ActionCard;
    m_TargetObjectList->Clear();
    BattleCard* owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    CardViewList views;
    ActiveViews(GetEnemyCardsParent(stealer->m_Owner.Get()), views);
    for (BattleCard* view : views)
    {
        // The detail positions are used as column numbers: values 0 and 1 are within reach of each
        // other, 0 and 2 are not. The order of the enum's values therefore matters here.
        const int32_t apart =
            std::abs(static_cast<int32_t>(view->m_eDetailPos) - static_cast<int32_t>(stealer->m_eDetailPos));
        if (apart > 1 || IsDownOrBlackedOut(view->m_CardInfo))
            continue;
        if (view == owner)
        {
            view->SetEnableTarget();
            m_TargetObjectList->Add(view->get_gameObject());
        }
        else
            view->SetDisableTarget();
    }
}

// Orders the target objects by the number in their names, not by the text.
int32_t CardPanelManager::SortBattleCardNum(GameObject* A, GameObject* B)
{
    const int32_t a = ViewNumber(A);
    const int32_t b = ViewNumber(B);
    return a == b ? 0 : (a < b ? -1 : 1);
}

// The target with the least HP, the first one on a tie, and null for an empty list. This is a
// different leader from the one MoveEnemyLeaderCard moves, which goes by slot number.
BattleCard* CardPanelManager::GetTargetListLeaderCard()
{
    BattleCard* leader = nullptr;
    for (GameObject* object : *m_TargetObjectList)
    {
        BattleCard* view = object->GetComponent<BattleCard>();
        if (view != nullptr && (leader == nullptr || view->m_CardInfo->get_HP() < leader->m_CardInfo->get_HP()))
            leader = view;
    }
    return leader;
}

// The choices walk the group's children in place: they run for every pass and computer decision.
template <class Key> BattleCard* CardPanelManager::HighestStandingView(User* player, BattleCard* ExceptionCard, Key key)
{
    // Shared by the choices for ATB and ATK. The walk skips the excepted view, views without a
    // card and cards out of play; a null exception excludes nobody.
    Transform* group = GetPlayerCardsParent(player);
    if (group == nullptr)
        return nullptr;
    BattleCard* best = nullptr;
    int32_t bestValue = 0;
    const int32_t count = group->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = ActiveViewOf(group->GetChild(i));
        if (view == nullptr || view == ExceptionCard || view->m_CardInfo == nullptr ||
            IsDownOrBlackedOut(view->m_CardInfo))
            continue;
        const int32_t value = key(view->m_CardInfo.Get());
        // Equal values replace the best, so the last one in child order wins: of 30, 50 and 50 the
        // third is taken. Testing for null first lets a value of zero or less win when there is
        // nothing better.
        if (best == nullptr || value >= bestValue)
        {
            best = view;
            bestValue = value;
        }
    }
    return best;
}

BattleCard* CardPanelManager::GetHighestATBCard(User* player, BattleCard* ExceptionCard)
{
    return HighestStandingView(player, ExceptionCard, [](Card* card) { return card->get_ATB(); });
}

Card* CardPanelManager::GetHighestATKCard(User* player, BattleCard* ExceptionCard)
{
    BattleCard* view = HighestStandingView(player, ExceptionCard, [](Card* card) { return card->get_ATK(); });
    // With nobody left to choose the view is null, and null is passed on in place of a card.
    return view != nullptr ? view->m_CardInfo.Get() : nullptr;
}

// Goes by the HP rate, where GetTargetListLeaderCard goes by the HP itself, so the two can name
// different cards. On equal rates the later entry is taken.
Card* CardPanelManager::GetLowHPTargetCard()
{
    if (m_TargetObjectList == nullptr)
        return nullptr;
    Card* lowest = nullptr;
    float lowestRate = 0.0f;
    for (GameObject* object : *m_TargetObjectList)
    {
        BattleCard* view = object != nullptr ? object->GetComponent<BattleCard>() : nullptr;
        // A blacked-out card still counts here; just the downed ones are left out.
        if (view == nullptr || view->m_CardInfo == nullptr || view->m_CardInfo->IsDie())
            continue;
        const float rate = view->m_CardInfo->get_HPRate();
        if (lowest == nullptr || rate <= lowestRate)
        {
            lowest = view->m_CardInfo.Get();
            lowestRate = rate;
        }
    }
    return lowest;
}

// Finds a team mate of the acting card with the wanted type, the first in name order. The acting
// card is excluded by its card rather than its view, and blacked-out cards are passed over.
Card* CardPanelManager::GetFindTypeCard(BattleCard* ActionCard, eChType type)
{
    if (ActionCard == nullptr)
        return nullptr;
    Transform* group = GetPlayerCardsParent(ActionCard->m_Owner.Get());
    if (group == nullptr)
        return nullptr;
    brask::Ref<TransformList> children = NameOrderChildren(group);
    for (Transform* child : *children)
    {
        BattleCard* view = ActiveViewOf(child);
        if (view == nullptr || view->m_CardInfo == nullptr || view->m_CardInfo == ActionCard->m_CardInfo ||
            view->m_CardInfo->IsBlackOut())
            continue;
        // A card without a character row matches no type and is skipped.
        Character* row = CharInfoOf(view->m_CardInfo->data);
        if (row != nullptr && row->get_Ch_Type() == type)
            return view->m_CardInfo.Get();
    }
    return nullptr;
}

namespace
{
// The column of the side tables: 0 for the player's side, 1 for the rival's or for none. The
// opponent's column is 1 minus this.
int32_t SideIndex(User* side)
{
    return IsPlayerSide(side) ? 0 : 1;
}

// Brings the view to the front at once, keeping x and y.
void ToFront(BattleCard* view)
{
    // Just the depth changes, so the card is drawn in front before its move has begun.
    Transform* t = view->get_transform();
    KestoEngine::Vector3 p = t->get_localPosition();
    p.z = CardPanelManager::c_fActionCardDepthZ;
    t->set_localPosition(p);
}

void MoveTo(BattleCard* view, float duration, float x, float y, zunda::UITweener::OnFinished* done)
{
    // The target keeps the front depth, so a card brought forward does not sink back during its
    // move.
    zunda::TweenPosition* tween = zunda::TweenPosition::Begin(
        view->get_gameObject(), duration, KestoEngine::Vector3(x, y, CardPanelManager::c_fActionCardDepthZ));
    // Set even when there is no callback: the tween component may be one kept from an earlier
    // move, whose old end must not run again.
    tween->onFinished = done;
}

// Whether the acting view's side holds the ball (an attack rather than a steal).
bool IsAttack(BattleCard* action)
{
    // With nobody on the ball the answer is no attack, which sends the callers down their steal
    // branch.
    BattleCard* owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    return owner != nullptr && owner->m_Owner.Get() == action->m_Owner.Get();
}
} // namespace

void CardPanelManager::MoveEnemyLeaderCard(BattleCard* ActionCard,
                                           zunda::UITweener::OnFinished* EndMoveTargetLeaderCard)
{
    // With no target nothing moves and the callback is not called, so a caller must not wait for
    // it on an empty list.
    if (m_TargetObjectList->get_Count() == 0)
        return;
    brask::Ref<BattleCard> action = ActionCard;
    const int32_t side = SideIndex(action->m_Owner.Get());
    if (IsAttack(action.Get()))
    {
        // The target list is in slot order, so item 0 is the lowest numbered target and every
        // entry is expected to carry a view.
        BattleCard* leader = m_TargetObjectList->get_Item(0)->GetComponent<BattleCard>();
        ToFront(leader);
        // The leader comes to the attacker's column but stays at its own side's height. When the
        // player attacks from x = 100, the rival's leader goes to (100, 200).
        MoveTo(leader, c_fLeaderMoveTime, action->get_transform()->get_localPosition().x, ar_TargetPosY[1 - side],
               EndMoveTargetLeaderCard);
        return;
    }
    // In a steal the roles turn round: the stealer moves to the ball owner's column, and the owner
    // is just brought to the front. A ball owner must be set by now.
    brask::Ref<BattleCard> owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    ToFront(owner.Get());
    MoveTo(action.Get(), c_fLeaderMoveTime, owner->get_transform()->get_localPosition().x, ar_TargetPosY[side],
           EndMoveTargetLeaderCard);
}

void CardPanelManager::MoveEnemyTargetCard(BattleCard* ActionCard, zunda::UITweener::OnFinished* EndMoveTargetCard)
{
    // As with the leader, an empty list means no move and no callback.
    if (m_TargetObjectList->get_Count() == 0)
        return;
    brask::Ref<BattleCard> action = ActionCard;
    const int32_t side = SideIndex(action->m_Owner.Get());
    if (IsAttack(action.Get()))
    {
        CardViewList views;
        ActiveViews(GetEnemyCardsParent(action->m_Owner.Get()), views);
        // The moved views are picked by their target mark and not from the target list, so the
        // marks have to agree with the list when this runs.
        views.erase(std::remove_if(views.begin(), views.end(), [](BattleCard* v) { return !v->IsEnableTarget(); }),
                    views.end());
        const float w = ar_fCardWidth[1 - side];
        // The targets line up as a row centred on the attacker's column. Three rival targets stand
        // at x0, x0 + 140 and x0 + 280.
        const float x0 = UIUtil::GetFirstPositionByCenterAlign(action->get_transform()->get_localPosition().x, w,
                                                               static_cast<int32_t>(views.size()), 0.0f);
        for (size_t k = 0; k < views.size(); ++k)
        {
            ToFront(views[k]);
            // The same callback goes to each moved view, so it runs once per target and the
            // receiver has to cope with several calls.
            MoveTo(views[k], c_fTargetMoveTime, x0 + static_cast<float>(k) * w, ar_TargetPosY[1 - side],
                   EndMoveTargetCard);
        }
        return;
    }
    brask::Ref<BattleCard> owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    MoveTo(action.Get(), c_fTargetMoveTime, owner->get_transform()->get_localPosition().x, ar_TargetPosY[side],
           EndMoveTargetCard);
}

// Tells whether any standing enemy faces the acting view at its position. It changes neither the
// target list nor the target marks.
bool CardPanelManager::FindSameDetailPosTarget(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> action = ActionCard;
    CardViewList views;
    ActiveViews(GetEnemyCardsParent(action->m_Owner.Get()), views);
    for (BattleCard* view : views)
        if (view->IsFindSamePosTarget(action.Get()) && !IsDownOrBlackedOut(view->m_CardInfo))
            return true;
    return false;
}

// Uses the same position test as the attack's second pass but no status check and no roll. The
// first match in child order is returned and the target list stays as it is.
BattleCard* CardPanelManager::GetValidEnemyTargetCard(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> action = ActionCard;
    CardViewList views;
    ActiveViews(GetEnemyCardsParent(action->m_Owner.Get()), views);
    for (BattleCard* view : views)
        if (view->IsValidTarget(action.Get(), BattlePlayManager::c_nNearDetailPosProbability))
            return view;
    return nullptr;
}

// Goes through the formation of the side's current line rather than through the views, so a card
// gains even if no active view shows it. The card that countered is not excepted.
void CardPanelManager::SetCounterIncATB(GameObject* CardObject)
{
    brask::Ref<User> side = brask::Ref<GameObject>(CardObject)->GetComponent<BattleCard>()->m_Owner.Get();
    const eBATTLEPLAY_POSITION line = side->m_CurrentPosition;
    const int32_t count = side->GetFormationCardCont(line);
    for (int32_t i = 0; i < count; ++i)
    {
        Card* card = side->GetFormationCard(line, i);
        if (card != nullptr && !IsDownOrBlackedOut(card))
            card->AddATB(BattlePlayManager::c_nCountIncATB);
    }
}

// Needs the acting view stored by one of the two target choices.
void CardPanelManager::InitAttackCardCriticalATK()
{
    m_BattleActionCard->m_CardInfo->set_CriticalAtk(0.0f);
}

// Adds up the active line views. The push view stands in a group of its own and is not counted, so
// its card is included just when the line shows it too.
float CardPanelManager::GetCardsTotalHP(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    float total = 0.0f;
    for (BattleCard* view : views)
        total += view->m_CardInfo->get_HP();
    return total;
}

// Covers the same views as GetCardsTotalHP, downed ones included, so the two sums can be set
// against each other.
float CardPanelManager::GetCardsTotalMaxHP(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    float total = 0.0f;
    for (BattleCard* view : views)
        total += static_cast<float>(view->m_CardInfo->get_MaxHP());
    return total;
}

// Blacked-out cards count as down, and a side without active views counts as all down too.
bool CardPanelManager::AllDie(User* player)
{
    return LiveBattleCardCount(player) == 0;
}

int32_t CardPanelManager::LiveBattleCardCount(User* player)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    int32_t live = 0;
    for (BattleCard* view : views)
        if (view->m_CardInfo != nullptr && !IsDownOrBlackedOut(view->m_CardInfo))
            ++live;
    return live;
}

// Picks the receiver of a skill's pass in two steps: gather the standing team mates other than the
// passer, then narrow them to the speed type if there is one. Null comes back when nobody is
// standing.
BattleCard* CardPanelManager::GetValidActivePassSkillTargetCard(User* player, BattleCard* SkillBattleCard)
{
    CardViewList standing;
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view != SkillBattleCard && view->m_CardInfo != nullptr && !IsDownOrBlackedOut(view->m_CardInfo))
            standing.push_back(view);
    // A pass goes to a speed character when the side has one standing.
    CardViewList fast;
    for (BattleCard* view : standing)
        if (Character* row = CharInfoOf(view->m_CardInfo->data); row != nullptr && row->get_Ch_Type() == eChType::SPD)
            fast.push_back(view);
    // An empty speed list falls back to all standing cards, so the type is a preference and not a
    // condition.
    const CardViewList& candidates = fast.empty() ? standing : fast;
    BattleCard* best = nullptr;
    int32_t bestValue = 0;
    for (BattleCard* view : candidates)
    {
        Card* card = view->m_CardInfo.Get();
        // What earlier passes added to the attack is taken off, so a card is not chosen again for
        // having received before. An ATK of 500 with 120 from passes counts as 380 and loses to a
        // plain 400.
        const int32_t value = card->get_ATK() - card->IncATKByPass;
        // The strict test keeps the first of equal values, unlike HighestStandingView.
        if (best == nullptr || value > bestValue)
        {
            best = view;
            bestValue = value;
        }
    }
    return best;
}

// The side given is the one aimed at. Its keeper is the answer whenever an active view shows one;
// otherwise the card with the greatest sum of its four stats is, so 10, 20, 30 and 40 count as
// 100. Downed cards are not left out.
BattleCard* CardPanelManager::GetValidActiveSkillEnemyTargetCard(User* player, BattleCard* SkillBattleCard)
{
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(player), views);
    BattleCard* best = nullptr;
    int32_t bestValue = 0;
    for (BattleCard* view : views)
    {
        if (view == SkillBattleCard || view->m_CardInfo == nullptr)
            continue;
        Card* card = view->m_CardInfo.Get();
        // Returns at once, whatever was found before, so the keeper's place in the child order
        // makes no difference.
        if (card->IsGK)
            return view;
        InvenCard* held = RawOf(card->data);
        // Without a held card there are no stats to add up, so the view cannot be chosen.
        if (held == nullptr)
            continue;
        const int32_t value = held->get_POW() + held->get_TEC() + held->get_PHY() + held->get_SPD();
        if (best == nullptr || value > bestValue)
        {
            best = view;
            bestValue = value;
        }
    }
    return best;
}

// ---- Life cycle

namespace
{
using KestoEngine::Vector3;

// A null parent gives null, which lets lookups be nested without a test at each level.
Transform* ChildNamed(Transform* parent, const char* name)
{
    return parent != nullptr ? parent->Find(uivalues::KeptName(name)) : nullptr;
}

// Unlike ActiveViewOf this ignores the active state: slots have to be reachable while they are
// hidden, so a card can be set on them.
BattleCard* ViewOfChild(Transform* child)
{
    return child != nullptr ? child->get_gameObject()->GetComponent<BattleCard>() : nullptr;
}

std::string ViewName(int32_t i)
{
    return "BattleCard" + std::to_string(i);
}

// Visits hidden views as well. The action is a plain function pointer, so a lambda passed here
// cannot capture anything.
void ForEachChildView(Transform* group, void (*action)(BattleCard*))
{
    if (group == nullptr)
        return;
    const int32_t count = group->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (BattleCard* view = ViewOfChild(group->GetChild(i)))
            action(view);
}

// Whether the card now holding the ball plays for the player's side.
bool BallOwnerIsPlayers()
{
    // No engine or no owner gives false, which the long pass treats the same as a ball held by the
    // rival.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    BattleCard* owner = engine != nullptr ? engine->get_BallOwnCard() : nullptr;
    return brask::Ref<BattleCard>(owner) != nullptr && IsPlayerSide(owner->m_Owner.Get());
}

// A position tween of the view from `from` to `to`, started at once from `from`.
zunda::TweenPosition* TweenFromTo(BattleCard* view, float duration, zunda::UITweener::Method method, Vector3 from,
                                  Vector3 to)
{
    // Begin is given just the end point, so the start is written afterwards. Reset comes last,
    // once the method and both ends are in place, and the tween then runs from the new start.
    zunda::TweenPosition* tween = zunda::TweenPosition::Begin(view->get_gameObject(), duration, to);
    tween->method = method;
    tween->from = from;
    tween->to = to;
    tween->Reset();
    return tween;
}

// The two-key curve of the fight moves.
// Its engine curve is shared with the other moves' curves of the same keys until it is changed.
KestoEngine::AnimationCurve* Curve(float startTangent, float endTangent)
{
    // Time and value both run from 0 to 1, so the curve reshapes the pace of a move and not where
    // it ends. A tangent of 0 makes that end start from rest or settle to rest.
    const KestoEngine::Keyframe keys[2] = {KestoEngine::Keyframe(0.0f, 0.0f, startTangent, startTangent),
                                           KestoEngine::Keyframe(1.0f, 1.0f, endTangent, endTangent)};
    return KestoEngine::AnimationCurve::NewShared(keys, 2);
}

// The sprite named after the element's colour between `prefix` and `suffix`; the empty name for
// no element of fire..darkness. The few names are kept: a view shows them at every turn.
brask::String* ByElement(eChElement element, const char* prefix, const char* suffix)
{
    // The colours stand in the order of the element values 1 to 5, so the array is read at the
    // value minus one.
    static const char* const colours[5] = {"red", "blue", "green", "yellow", "violet"};
    const int32_t i = static_cast<int32_t>(element);
    if (i < 1 || i > 5)
        return brask::String::New("");
    char name[48];
    const int length = std::snprintf(name, sizeof(name), "%s%s%s", prefix, colours[i - 1], suffix);
    // A result as long as the buffer means the name was cut off; the name is then built in full as
    // a string, without being kept.
    if (length < 0 || size_t(length) >= sizeof(name))
        return brask::String::New((std::string(prefix) + colours[i - 1] + suffix).c_str());
    return uivalues::KeptName(std::string_view(name, size_t(length)));
}
} // namespace

// Prepares the scene's views for a match. The ball may be missing at this point, while the ball
// moves further down need it.
void CardPanelManager::Initialize()
{
    CreateBattleCardPrefabs();
    if (m_BallMove != nullptr)
        m_BallMove->get_gameObject()->SetActive(true);
    InitCardListPosition();
    InitTempGKCards();
}

// Creates no objects: it initialises the views that already stand under the two line groups,
// hidden ones included.
void CardPanelManager::CreateBattleCardPrefabs()
{
    for (const char* name : {c_strUserCardParent, c_strRivalCardParent})
        ForEachChildView(Group(name), [](BattleCard* view) { view->Initialize(); });
}

// A missing group or view gives null and is skipped, so a scene may do without the spare keepers.
void CardPanelManager::InitTempGKCards()
{
    for (bool user : {true, false})
        if (BattleCard* view = ViewIn(user ? c_strUserTempGKParent : c_strRivalTempGKParent, "BattleCard"))
            view->Initialize();
}

// Puts the views at the height where their line's entry starts, -600 or 600, and keeps their x.
// Hidden views are moved too, so one that is shown later does not appear in the middle of the
// field.
void CardPanelManager::InitCardListPosition()
{
    for (int32_t side = 0; side < 2; ++side)
    {
        Transform* group = Group(side == 0 ? c_strUserCardParent : c_strRivalCardParent);
        const int32_t count = group != nullptr ? group->get_childCount() : 0;
        for (int32_t i = 0; i < count; ++i)
        {
            Transform* child = group->GetChild(i);
            child->set_localPosition(Vector3(child->get_localPosition().x, ar_fCardStartPosY[side], -1.0f));
        }
    }
}

BattleCard* CardPanelManager::ViewIn(const char* group, const char* name)
{
    return ViewOfChild(ChildNamed(Group(group), name));
}

Transform* CardPanelManager::LineGroup(eCARDPLAYERINDEX eINDEX)
{
    // Any index other than the user's gives the rival's group.
    return Group(eINDEX == eCARDPLAYERINDEX::IDX_USER ? c_strUserCardParent : c_strRivalCardParent);
}

Transform* CardPanelManager::GetPlayerAllCardsParent(User* player)
{
    return Group(IsPlayerSide(player) ? c_strUserAllCardsParent : c_strRivalAllCardsParent);
}

BattleCard* CardPanelManager::GetKickOffCard(User* player)
{
    return ViewIn(IsPlayerSide(player) ? c_strUserKickOffParent : c_strRivalKickOffParent, "BattleCard0");
}

BattleCard* CardPanelManager::GetPlayerTempGKBattleCard(User* player)
{
    return ViewIn(IsPlayerSide(player) ? c_strUserTempGKParent : c_strRivalTempGKParent, "BattleCard");
}

float CardPanelManager::GetTargetPosY(User* player)
{
    return ar_TargetPosY[SideIndex(player)];
}

// ---- Placing a side's line

void CardPanelManager::SetPlayerCardObject(User* _User)
{
    // Shows the side's current line by taking a run of its card order. The start is the total up
    // to the line before: with 2 forwards and 3 midfielders the midfield starts at 2 and the
    // defence at 5.
    brask::Ref<User> side = _User;
    Transform* group = GetPlayerCardsParent(side.Get());
    switch (side->m_CurrentPosition)
    {
        case eBATTLEPLAY_POSITION::POS_FW:
            SetCardObject(group, side.Get(), 0, side->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_FW));
            break;
        case eBATTLEPLAY_POSITION::POS_MF:
            SetCardObject(group, side.Get(), side->GetFormationTotalCount(eBATTLEPLAY_POSITION::POS_FW),
                          side->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_MF));
            break;
        case eBATTLEPLAY_POSITION::POS_DF:
            // The keeper is counted into the defence, since he stands in its row;
            // SetCardObjectDFLine then gives him his slot.
            SetCardObjectDFLine(group, side.Get(), side->GetFormationTotalCount(eBATTLEPLAY_POSITION::POS_MF),
                                side->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_DF) +
                                    side->GetFormationCardCont(eBATTLEPLAY_POSITION::POS_GK));
            break;
        // For any other position the views keep the cards they had.
        default: break;
    }
}

// Slots past the count are given a null card rather than skipped, so no card of a longer line
// stays behind when a shorter one follows.
void CardPanelManager::SetCardObject(Transform* Parent, User* Player, int32_t nStartIndex, int32_t nCount)
{
    brask::Ref<User> side = Player;
    for (int32_t slot = 0; slot < c_nMaxCount; ++slot)
    {
        BattleCard* view = ViewOfChild(ChildNamed(Parent, ViewName(slot).c_str()));
        if (view == nullptr)
            continue;
        if (slot < nCount)
        {
            view->SetCardInfo(side->GetCard(nStartIndex + slot), side.Get(), false);
            view->SetDetailPos(slot, nCount);
        }
        else
            view->SetCardInfo(static_cast<Card*>(nullptr), side.Get(), false);
    }
}

// Fills the defence with the keeper in the middle. With start 5 and count 5, slots 0 and 1 take
// cards 5 and 6, slot 2 the keeper, and slots 3 and 4 take cards 7 and 8. With two views or fewer
// the slots just follow the card order.
void CardPanelManager::SetCardObjectDFLine(Transform* Parent, User* Player, int32_t nStartIndex, int32_t nCount)
{
    brask::Ref<User> side = Player;
    // Only a line of more than two views has a middle slot for the keeper.
    const bool keeperSlot = nCount > 2;
    for (int32_t slot = 0; slot < c_nMaxCount; ++slot)
    {
        BattleCard* view = ViewOfChild(ChildNamed(Parent, ViewName(slot).c_str()));
        if (view == nullptr)
            continue;
        if (slot >= nCount)
            view->SetCardInfo(static_cast<Card*>(nullptr), side.Get(), false);
        else if (keeperSlot && slot == 2)
        {
            view->SetCardInfo(side->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0), side.Get(), true);
            // Set directly because slot 2 is the last slot of a three-view line, which the rule by
            // index would make RIGHT.
            view->SetDetailPos(eDETAILPOS::CENTER);
        }
        else
        {
            // Slots behind the keeper are one ahead of the card order, since the keeper does not
            // come from this run. Slot 3 with start 5 therefore takes card 5 + 3 - 1 = 7.
            const int32_t index = keeperSlot && slot > 2 ? nStartIndex + slot - 1 : nStartIndex + slot;
            view->SetCardInfo(side->GetCard(index), side.Get(), false);
            view->SetDetailPos(slot, nCount);
        }
    }
}

void CardPanelManager::InitAllCardsPosition(User* player)
{
    brask::Ref<User> side = player;
    Transform* group = GetPlayerAllCardsParent(side.Get());
    if (group == nullptr)
        return;
    // The children are taken in name order, because child i receives the side's card i.
    brask::Ref<TransformList> children = NameOrderChildren(group);
    const int32_t count = children->get_Count();
    const float x0 = UIUtil::GetFirstPositionByCenterAlign(0.0f, c_fAllCardWidth, count, c_fAllCardSpace);
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* child = children->get_Item(i);
        // The step is a card's width plus the gap, the same two values that the centred start was
        // worked out from.
        child->set_localPosition(Vector3(x0 + (c_fAllCardWidth + c_fAllCardSpace) * static_cast<float>(i), 0.0f, 0.0f));
        // The entry's SetCardInfo is a coroutine, so it is handed to StartCoroutine to run.
        if (BattleEnterCard* entry = child->get_gameObject()->GetComponent<BattleEnterCard>())
            StartCoroutine(entry->SetCardInfo(side->GetCard(i), side.Get()));
    }
}

// A single tween on the group brings in all the cards together, so EndAction runs for the group
// and not per card. Without that tween nothing moves and EndAction is not attached.
void CardPanelManager::AllCardsEnterScene(User* player, zunda::UITweener::OnFinished* EndAction)
{
    Transform* group = GetPlayerAllCardsParent(player);
    zunda::TweenPosition* tween =
        group != nullptr ? group->get_gameObject()->GetComponent<zunda::TweenPosition>() : nullptr;
    if (tween == nullptr)
        return;
    tween->set_enabled(true);
    tween->Reset();
    tween->onFinished = EndAction;
}

// ---- Positions of a line

float CardPanelManager::GetFirstPosX(eCARDPLAYERINDEX eINDEX, int32_t ActiveChildCount)
{
    return UIUtil::GetFirstPositionByCenterAlign(0.0f, ar_fCardWidth[static_cast<int32_t>(eINDEX)], ActiveChildCount,
                                                 0.0f);
}

// The resting place of slot nIndex. For three player views and a start x of -170, the slots lie at
// -170, 0 and 170; the LEFT and RIGHT offsets of 300 then move the ends to -470 and 470.
Vector3 CardPanelManager::GetCardEnterMovePos(eCARDPLAYERINDEX eINDEX, int32_t nIndex, int32_t ActiveChildCount,
                                              float fStartPosX, eBATTLEPLAY_POSITION eLinePos, eDETAILPOS detailPos)
{
    const int32_t side = static_cast<int32_t>(eINDEX);
    Vector3 slot(fStartPosX + static_cast<float>(nIndex) * ar_fCardWidth[side],
                 ar_fCardPosY[static_cast<int32_t>(eLinePos)][side], -1.0f);
    // A line holds one to five views; any other count has no detail offset.
    const float offset = ActiveChildCount >= 1 && ActiveChildCount <= c_nMaxCount
                             ? ar_DetalPosRevisionEnd[ActiveChildCount - 1][side]
                             : 0.0f;
    if (detailPos == eDETAILPOS::LEFT)
        slot.x -= offset;
    else if (detailPos == eDETAILPOS::RIGHT)
        slot.x += offset;
    return slot;
}

// The x where a card's entry begins, built like GetCardEnterMovePos but with the wider entry
// offsets. In the same line of three the left card starts at -170 - 350 = -520 and slides to -470.
float CardPanelManager::EntryX(int32_t side, int32_t i, int32_t count, float x0, eDETAILPOS detail)
{
    float x = x0 + static_cast<float>(i) * ar_fCardWidth[side];
    const float offset = count >= 1 && count <= c_nMaxCount ? ar_DetalPosRevision[count - 1][side] : 0.0f;
    if (detail == eDETAILPOS::LEFT)
        x -= offset;
    else if (detail == eDETAILPOS::RIGHT)
        x += offset;
    return x;
}

// ---- Entering and leaving

void CardPanelManager::CardEnterScene(eCARDPLAYERINDEX eINDEX)
{
    EnterLine(eINDEX, false);
}

// Flies a side's active views from the start height to their slots. The views are fetched by
// number up to the active count, so the active ones must be numbered from 0 without a gap, as
// SetCardObject fills them.
void CardPanelManager::EnterLine(eCARDPLAYERINDEX eINDEX, bool skipKeepers)
{
    Transform* group = LineGroup(eINDEX);
    CardViewList views;
    ActiveViews(group, views);
    const int32_t count = static_cast<int32_t>(views.size());
    const int32_t side = static_cast<int32_t>(eINDEX);
    const float x0 = GetFirstPosX(eINDEX, count);
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = ViewOfChild(ChildNamed(group, ViewName(i).c_str()));
        // A skipped keeper still counts in i and in the total, so the other cards leave his place
        // free.
        if (view == nullptr || (skipKeepers && view->IsGK()))
            continue;
        const Vector3 from(EntryX(side, i, count, x0, view->m_eDetailPos), ar_fCardStartPosY[side], -1.0f);
        const Vector3 to =
            GetCardEnterMovePos(eINDEX, i, count, x0, view->m_Owner->m_CurrentPosition, view->m_eDetailPos);
        TweenFromTo(view, m_fCardEnterMoveTime, zunda::UITweener::Method::EaseInOut, from, to)->onFinished =
            m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndCardEnterScene2");
    }
}

// Adds a very short tween that goes nowhere, so EndCardEnterScene2 runs just after the entry tween
// has ended.
void CardPanelManager::EndCardEnterScene1(zunda::UITweener* tween)
{
    GameObject* object = tween->get_gameObject();
    zunda::TweenPosition* again =
        zunda::TweenPosition::Begin(object, 0.01f, object->get_transform()->get_localPosition());
    again->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndCardEnterScene2");
}

void CardPanelManager::EndCardEnterScene2(zunda::UITweener* tween)
{
    // The object is held because the tween that led to it is given up for reuse in the next step.
    brask::Ref<GameObject> object = tween->get_gameObject();
    // Kept for the card's next move rather than destroyed and added again.
    tween->KeepForNextBegin();
    Transform* t = object->get_transform();
    if (BattleCard* view = object->GetComponent<BattleCard>())
    {
        // Stores where the card came to rest. SetOriginDepthZ reads the place back, and the
        // returns to origin depend on it, so it has to be set after the entry has ended.
        view->SetOriginPos(t->get_localPosition(), t->get_localScale());
        // The card's first scale tween (back from a duel, a skill's pulse, a ball play) is made
        // here, on its entry, and kept for that Begin: none is added while the match plays.
        if (object->GetComponent<zunda::TweenScale>() == nullptr)
            object->AddComponent<zunda::TweenScale>()->KeepForNextBegin();
    }
}

void CardPanelManager::CardLeaveInScene(User* player, zunda::UITweener::OnFinished* /*EndCardLeave*/)
{
    Transform* group = GetPlayerCardsParent(player);
    CardViewList views;
    ActiveViews(group, views);
    const int32_t side = SideIndex(player);
    for (int32_t i = 0; i < static_cast<int32_t>(views.size()); ++i)
        if (BattleCard* view = ViewOfChild(ChildNamed(group, ViewName(i).c_str())))
        {
            // Just the height changes on the way out: the card goes straight back to the start
            // height of its side.
            const Vector3 at = view->get_transform()->get_localPosition();
            // Every caller leaves the end to the states: no callback is attached.
            zunda::TweenPosition::Begin(view->get_gameObject(), m_fCardLeaveMoveTime,
                                        Vector3(at.x, ar_fCardStartPosY[side], -1.0f))
                ->onFinished = nullptr;
        }
}

void CardPanelManager::EndCardLeave(zunda::UITweener* tween)
{
    KestoEngine::Object::Destroy(tween->get_gameObject());
}

// Removes the side's line views, hidden ones included. The walk by index relies on Destroy leaving
// the children in place until the loop is over.
void CardPanelManager::DestoryAllBattleCard(User* player)
{
    brask::Ref<User> side = player;
    if (Transform* group = GetPlayerCardsParent(side.Get()))
    {
        const int32_t count = group->get_childCount();
        for (int32_t i = 0; i < count; ++i)
            KestoEngine::Object::Destroy(group->GetChild(i)->get_gameObject());
    }
    // The push and kick-off views stand in groups of their own, so the loop above does not reach
    // them.
    if (BattleCard* push = GetLinePushCard(side.Get()))
        KestoEngine::Object::Destroy(push->get_gameObject());
    if (BattleCard* kickOff = GetKickOffCard(side.Get()))
        KestoEngine::Object::Destroy(kickOff->get_gameObject());
}

// ---- Long pass

void CardPanelManager::MoveOutByLongPass(User* player)
{
    Transform* group = GetPlayerCardsParent(player);
    if (group == nullptr)
        return;
    // The direction follows the side that holds the ball and not the side being moved, so both
    // lines shift the same way.
    const float dy = BallOwnerIsPlayers() ? c_fLongPassOutPosY : -c_fLongPassOutPosY;
    brask::Ref<TransformList> children = NameOrderChildren(group);
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        BattleCard* view = ActiveViewOf(children->get_Item(i));
        if (view == nullptr)
            continue;
        const Vector3 at = view->get_transform()->get_localPosition();
        // The move is relative to where the card stands. The delay is cleared because the tween
        // component can be one used before.
        TweenFromTo(view, c_fLongPassMoveOutTime, zunda::UITweener::Method::EaseInOut, at,
                    Vector3(at.x, at.y + dy, at.z))
            ->delay = 0.0f;
    }
}

void CardPanelManager::MoveOutByLongPass(BattleCard* OutCard)
{
    brask::Ref<BattleCard> view = OutCard;
    // For a single card the direction comes from its own side, whoever holds the ball at that
    // moment.
    const float dy = IsPlayerSide(view->m_Owner.Get()) ? c_fLongPassOutPosY : -c_fLongPassOutPosY;
    const Vector3 at = view->get_transform()->get_localPosition();
    TweenFromTo(view.Get(), c_fLongPassMoveOutTime, zunda::UITweener::Method::EaseInOut, at,
                Vector3(at.x, at.y + dy, at.z))
        ->delay = 0.0f;
}

void CardPanelManager::MoveInByLongPass(User* player)
{
    brask::Ref<User> side = player;
    Transform* group = GetPlayerCardsParent(side.Get());
    CardViewList active;
    ActiveViews(group, active);
    const int32_t count = static_cast<int32_t>(active.size());
    if (count == 0)
        return;
    const int32_t s = SideIndex(side.Get());
    // The cast relies on the enum numbering the sides as SideIndex does, 0 for the player's and 1
    // for the rival's.
    const eCARDPLAYERINDEX index = static_cast<eCARDPLAYERINDEX>(s);
    const float x0 = GetFirstPosX(index, count);
    // The new line comes from the side the old one left to.
    const float dy = BallOwnerIsPlayers() ? -c_fLongPassOutPosY : c_fLongPassOutPosY;
    brask::Ref<TransformList> children = NameOrderChildren(group);
    // Here i is the child's place in name order and also its slot, so the active views must come
    // before the hidden ones.
    for (int32_t i = 0; i < children->get_Count(); ++i)
    {
        BattleCard* view = ActiveViewOf(children->get_Item(i));
        if (view == nullptr)
            continue;
        const Vector3 to = GetCardEnterMovePos(index, i, count, x0, side->m_CurrentPosition, view->m_eDetailPos);
        // The start lies opposite to the shift of MoveOutByLongPass: with the player's side on the
        // ball, the old line has c_fLongPassOutPosY added and the new one starts that much below
        // its slot. Both lines thus travel in the same direction.
        const Vector3 from(EntryX(s, i, count, x0, view->m_eDetailPos), to.y + dy, -1.0f);
        TweenFromTo(view, c_fLongPassMoveInTime, zunda::UITweener::Method::EaseInOut, from, to)->onFinished =
            m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndCardEnterScene2");
    }
}

// ---- Middle shoot

void CardPanelManager::CardLeaveInSceneByMiddleShoot(User* player, User* ShootUser)
{
    Transform* group = GetPlayerCardsParent(player);
    CardViewList views;
    ActiveViews(group, views);
    // The shift belongs to the shooter's side, not to the line that leaves: -300 for a shot by the
    // player, 300 for the rival. A view at height 200 ends at -100 when the player shoots.
    const float dy = ar_fMiddleShootMoveOutPosY[SideIndex(ShootUser)];
    for (int32_t i = 0; i < static_cast<int32_t>(views.size()); ++i)
        if (BattleCard* view = ViewOfChild(ChildNamed(group, ViewName(i).c_str())))
        {
            const Vector3 at = view->get_transform()->get_localPosition();
            zunda::TweenPosition::Begin(view->get_gameObject(), m_fCardLeaveMoveTime, Vector3(at.x, at.y + dy, -1.0f));
        }
}

void CardPanelManager::GKCardEnterSceneByMiddleShoot(eCARDPLAYERINDEX eINDEX, BattleCard* /*ShootCard*/,
                                                     zunda::UITweener::OnFinished* EndEnterScene)
{
    Transform* group = LineGroup(eINDEX);
    CardViewList views;
    ActiveViews(group, views);
    const int32_t side = static_cast<int32_t>(eINDEX);
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    // The keeper faces the shot, so he comes in at the x the scene holds for the shooter. Without
    // a scene he comes in at the centre.
    const float mx = scene != nullptr ? scene->get_MiddleShootCardPos().x : 0.0f;
    for (int32_t i = 0; i < static_cast<int32_t>(views.size()); ++i)
    {
        BattleCard* view = ViewOfChild(ChildNamed(group, ViewName(i).c_str()));
        // Other cards stay where they are; CardEnterSceneDFByMiddleShoot brings them in. With no
        // keeper among the views EndEnterScene is not attached to anything.
        if (view == nullptr || !view->IsGK())
            continue;
        const float y = ar_fCardPosY[static_cast<int32_t>(view->m_Owner->m_CurrentPosition)][side];
        TweenFromTo(view, m_fGKCardMiddleShootEnterMoveTime, zunda::UITweener::Method::EaseInOut,
                    Vector3(mx, ar_fCardStartPosY[side], -1.0f), Vector3(mx, y, -1.0f))
            ->onFinished = EndEnterScene;
    }
}

void CardPanelManager::CardEnterSceneDFByMiddleShoot(eCARDPLAYERINDEX eINDEX)
{
    EnterLine(eINDEX, true);
}

// Takes the keeper from wherever he stands after the shot to his regular slot in the line. The
// count covers the whole line, so his place fits the one left free for him.
void CardPanelManager::InitMoveGKCardByMiddleShoot(eCARDPLAYERINDEX eINDEX)
{
    Transform* group = LineGroup(eINDEX);
    CardViewList views;
    ActiveViews(group, views);
    const int32_t count = static_cast<int32_t>(views.size());
    const float x0 = GetFirstPosX(eINDEX, count);
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = ViewOfChild(ChildNamed(group, ViewName(i).c_str()));
        if (view == nullptr || !view->IsGK())
            continue;
        const Vector3 to =
            GetCardEnterMovePos(eINDEX, i, count, x0, view->m_Owner->m_CurrentPosition, view->m_eDetailPos);
        TweenFromTo(view, m_fCardEnterMoveTime, zunda::UITweener::Method::EaseInOut,
                    view->get_transform()->get_localPosition(), to)
            ->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndCardEnterScene2");
    }
}

// ---- Fight moves

void CardPanelManager::SetPrepareFightMoveCard(BattleCard* ActionCard, zunda::UITweener::OnFinished* EndPrepareMove)
{
    brask::Ref<BattleCard> view = ActionCard;
    const Vector3 at = view->get_transform()->get_localPosition();
    // The place is kept before the card moves, because SetBackMoveToPrepareFightPos returns the
    // card to exactly this point after the duel.
    view->PrepareFightPos = at;
    // A short step away from the opponent: a player's card at -170 goes to -190, a rival's at 200
    // goes to 212.
    TweenFromTo(view.Get(), c_fPrepareFightMoveTime, zunda::UITweener::Method::Linear, at,
                Vector3(at.x, at.y + ar_CardFightPrepareY[SideIndex(view->m_Owner.Get())], at.z))
        ->onFinished = EndPrepareMove;
}

// The same step back for a group, with each card's own place kept. The callback is attached to
// every view that moves, so it runs once per card.
void CardPanelManager::SetPrepareFightMoveCard(User* player, GameObjectList* MoveCardList,
                                               zunda::UITweener::OnFinished* EndPrepareMove)
{
    brask::Ref<GameObjectList> list = MoveCardList;
    const float dy = ar_CardFightPrepareY[SideIndex(player)];
    for (GameObject* object : *list)
        if (BattleCard* view = object->GetComponent<BattleCard>())
        {
            const Vector3 at = view->get_transform()->get_localPosition();
            view->PrepareFightPos = at;
            TweenFromTo(view, c_fPrepareFightMoveTime, zunda::UITweener::Method::Linear, at,
                        Vector3(at.x, at.y + dy, at.z))
                ->onFinished = EndPrepareMove;
        }
}

void CardPanelManager::FightMove(BattleCard* view, Vector3 to, zunda::UITweener::OnFinished* done)
{
    zunda::TweenPosition* tween = TweenFromTo(view, c_fFightMoveTime, zunda::UITweener::Method::Linear,
                                              view->get_transform()->get_localPosition(), to);
    // The method is linear, so this curve alone sets the pace: from rest at the start to the given
    // tangent at the end.
    tween->animationCurve = Curve(0.0f, c_fFightMoveTangent);
    tween->onFinished = done;
}

void CardPanelManager::SetFightMoveCard(BattleCard* ActionCard, float CenterPosX,
                                        zunda::UITweener::OnFinished* EndFightMove)
{
    brask::Ref<BattleCard> view = ActionCard;
    // The two sides stop at -15 and 15, so the cards meet at the centre without lying on the same
    // height.
    FightMove(view.Get(), Vector3(CenterPosX, ar_CardFightPosY[SideIndex(view->m_Owner.Get())], 0.0f), EndFightMove);
}

void CardPanelManager::SetFightMoveCard(User* player, GameObjectList* MoveCardList, float CenterPosX,
                                        zunda::UITweener::OnFinished* EndFightMove)
{
    brask::Ref<GameObjectList> list = MoveCardList;
    const int32_t side = SideIndex(player);
    const int32_t count = list->get_Count();
    const float w = ar_CardFightWidth[side];
    // The group is centred on the duel's x with the narrower duel width. Two rival cards stand at
    // x0 and x0 + 60.
    const float x0 = UIUtil::GetFirstPositionByCenterAlign(CenterPosX, w, count, 0.0f);
    for (int32_t i = 0; i < count; ++i)
        if (BattleCard* view = list->get_Item(i)->GetComponent<BattleCard>())
            FightMove(view, Vector3(x0 + static_cast<float>(i) * w, ar_CardFightPosY[side], 0.0f), EndFightMove);
}

// Needs an earlier SetPrepareFightMoveCard for this view, which stored the place to return to. The
// curve is the reverse of the way in: it leaves with the given tangent and comes to rest.
void CardPanelManager::SetBackMoveToPrepareFightPos(BattleCard* BackMoveCard, zunda::UITweener::OnFinished* EndBackMove)
{
    brask::Ref<BattleCard> view = BackMoveCard;
    zunda::TweenPosition* tween = TweenFromTo(view.Get(), c_fFightBackMoveTime, zunda::UITweener::Method::Linear,
                                              view->get_transform()->get_localPosition(), view->PrepareFightPos);
    tween->animationCurve = Curve(c_fFightBackTangent, 0.0f);
    tween->onFinished = EndBackMove;
}

// ---- Kick-off view

void CardPanelManager::CreateKickOffBattleCard()
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    // Just the view of the side that won the kick-off is initialised. Without an engine that is
    // the rival's.
    const bool user = engine != nullptr && engine->KickOffWin;
    if (BattleCard* view = ViewIn(user ? c_strUserKickOffParent : c_strRivalKickOffParent, "BattleCard0"))
        view->Initialize();
}

BattleCard* CardPanelManager::SetKickOffCard(Card* CardInfo, User* player)
{
    BattleCard* view = GetKickOffCard(player);
    // With no kick-off view in the scene nothing is changed, and the caller gets null.
    if (view == nullptr)
        return nullptr;
    view->get_gameObject()->SetActive(true);
    view->SetCardInfo(CardInfo, player, false);
    return view;
}

void CardPanelManager::ShowKickOffCard()
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    BattleCard* owner = engine != nullptr ? engine->get_BallOwnCard() : nullptr;
    // With nobody on the ball the side is null, which selects the rival's view.
    BattleCard* view = GetKickOffCard(brask::Ref<BattleCard>(owner) != nullptr ? owner->m_Owner.Get() : nullptr);
    if (view == nullptr)
        return;
    view->get_gameObject()->SetActive(true);
    if (zunda::TweenPosition* tween = view->GetComponent<zunda::TweenPosition>())
    {
        tween->Play(true);
        tween->Reset();
    }
}

void CardPanelManager::HideKickOffCard(BattleCard* CardInfo)
{
    zunda::TweenPosition* tween = brask::Ref<BattleCard>(CardInfo)->GetComponent<zunda::TweenPosition>();
    // Without a tween the view stays shown, since hiding it is left to the tween's end.
    if (tween == nullptr)
        return;
    tween->duration = 0.3f;
    // Plays the tween that showed the card backwards; EndHideKickOff then switches the object off
    // once it is out.
    tween->Play(false);
    tween->Reset();
    tween->onFinished = m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndHideKickOff");
}

void CardPanelManager::EndHideKickOff(zunda::UITweener* tween)
{
    tween->get_gameObject()->SetActive(false);
}

// ---- Line-push view

void CardPanelManager::CreateLinePushObject()
{
    for (bool user : {true, false})
        if (BattleCard* view = LinePushView(user))
            view->Initialize();
}

void CardPanelManager::SetLinePushCard(BattleCard* AttackCard)
{
    brask::Ref<BattleCard> attacker = AttackCard;
    User* side = attacker->m_Owner.Get();
    brask::Ref<BattleCard> view = GetLinePushCard(side);
    if (view == nullptr)
        return;
    Transform* from = attacker->get_transform();
    Vector3 at = from->get_localPosition();
    Vector3 front(at.x, at.y, at.z + c_fActionCardDepthZ);
    // Never further forward than two steps before the front.
    if (front.z < 2.0f * c_fActionCardDepthZ)
        front.z = 2.0f * c_fActionCardDepthZ;
    view->get_transform()->set_localPosition(front);
    view->get_gameObject()->SetActive(false);
    // The origin is put 600 beyond the attacker's height on the side's own half, so for a player's
    // card at -170 it is -770. A return to origin would thus take the view off the field.
    view->SetOriginPos(Vector3(at.x, at.y + ar_LinePushStartPosY[SideIndex(side)], at.z), from->get_localScale());
    Card* card = attacker->m_CardInfo.Get();
    view->SetCardInfo(card, side, false);
    view->set_LinePush(true);
    view->set_m_DetailPos(attacker->m_eDetailPos);
    // The mark is set on the card itself, and so it is seen wherever that card is used, not just
    // on this view.
    card->SetStatus(CARDSTATUS::LINEPUSH);
    m_LinePushCard = view.Get();
    // One side pushes at a time: the flag on the other side's view is cleared, so
    // InsertActionOrderList no longer adds its card.
    if (BattleCard* other = GetEnemyLinePushCard(side))
        other->set_LinePush(false);
    // A move left from the view's last use would pull it away from the place just given, so the
    // tween is switched off.
    if (zunda::TweenPosition* tween = view->GetComponent<zunda::TweenPosition>())
        tween->set_enabled(false);
    // A downed card pushing on gets the one HP it needs to act.
    if (card->IsDie())
        card->set_HP(1.0f);
    // Comes after the HP may have been raised to 1, so the view starts from the new value.
    view->InitUpdateHP();
    view->SetBounce(true);
}

void CardPanelManager::ShowLinePushCard()
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    // Shows the push view of the side that won the line. With no engine the rival's is taken.
    if (BattleCard* view = GetLinePushCard(engine != nullptr ? engine->get_LineWinner() : nullptr))
        view->get_gameObject()->SetActive(true);
}

float CardPanelManager::GetLinePushMovePosX(BattleCard* LinePushBattleCard)
{
    brask::Ref<BattleCard> view = LinePushBattleCard;
    // Row 2 is the offset for a line of three, used whatever the real count is. A LEFT pusher goes
    // to -300 on the player's side and -220 on the rival's; CENTER goes to 0.
    const float shift = ar_DetalPosRevisionEnd[2][SideIndex(view->m_Owner.Get())];
    switch (view->m_eDetailPos)
    {
        case eDETAILPOS::RIGHT: return shift;
        case eDETAILPOS::LEFT: return -shift;
        default: return 0.0f;
    }
}

// ---- Sweeps over a side's active views

void CardPanelManager::ShowSkillEffect(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) { view->ShowReceiveSkillEffectAtCreate(); });
}

void CardPanelManager::CardsUpdateSkillEffectIcon(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) { view->UpdateSkillEffectIcon(); });
}

void CardPanelManager::SetBattleCardBounse(User* player, bool bEnable)
{
    ForEachActiveView(player, [bEnable](BattleCard* view) { view->SetBounce(bEnable); });
}

void CardPanelManager::PauseSkillEffect(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) {
        // The effect is hidden and not destroyed. The nested lookup gives null when either child
        // is missing, and the view is then left alone.
        if (Transform* effect = ChildNamed(ChildNamed(view->get_transform(), "BattleCard"), "SkillReceiveEffect"))
            effect->get_gameObject()->SetActive(false);
    });
}

void CardPanelManager::DestroyActiveSkillEffect(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) { view->DestroyActiveSkillEffect(); });
}

// ---- Sprite names

brask::String* CardPanelManager::GetCardFrameSprName(eChElement element)
{
    // Element 2 gives "cardFrame_blue1"; a value outside 1 to 5 gives the empty name. The getters
    // below differ just in the text around the colour.
    return ByElement(element, "cardFrame_", "1");
}

brask::String* CardPanelManager::GetCardFrameLevel60SprName(eChElement element)
{
    return ByElement(element, "frameLv60_", "02");
}

brask::String* CardPanelManager::GetCardBackSprName(eChElement element)
{
    return ByElement(element, "cardBack_", "");
}

brask::String* CardPanelManager::GetBattleElement(eChElement element)
{
    return ByElement(element, "element_", "");
}

brask::String* CardPanelManager::GetBattleElementIcon(eChElement element)
{
    return ByElement(element, "elementCap_", "_s");
}

brask::String* CardPanelManager::GetElementSpriteName(eChElement element)
{
    return ByElement(element, "icon_property_", "");
}

brask::String* CardPanelManager::GetEnableBattleElement(eChElement element)
{
    return ByElement(element, "elementBtn_", "");
}

brask::String* CardPanelManager::GetPositionSpriteName(eBATTLEPLAY_POSITION position)
{
    // The names stand in the order of the position values, so the enum's order must stay in step
    // with them. A value outside the array gives the empty name.
    static const char* const names[4] = {"position_FW", "position_MF", "position_DF", "position_GK"};
    const int32_t i = static_cast<int32_t>(position);
    return brask::String::New(i >= 0 && i < 4 ? names[i] : "");
}

// ---- Gauges and targets around an action

void CardPanelManager::set_StopATB(bool value)
{
    // The views are set bouncing just on the change from stopped to running. Clearing the flag
    // again while running does nothing, and stopping leaves the bounce as it is.
    if (m_bStopATB && !value)
    {
        BattleInfo* info = BattleInfo::get_Instance();
        SetBattleCardBounse(info->get_UserPlayer(), true);
        SetBattleCardBounse(info->get_RivalPlayer(), true);
    }
    m_bStopATB = value;
}

void CardPanelManager::SetDecBallOwnCardATBByBlock(BattleCard* BlockCard)
{
    brask::Ref<BattleCard> blocker = BlockCard;
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    brask::Ref<BattleCard> owner = engine->get_BallOwnCard();
    Card* card = owner->m_CardInfo.Get();
    // The engine works out the loss from both cards before the block is counted, so this block is
    // not yet in BlockedCount at that moment.
    const int32_t loss = engine->GetDecAGByBlock(blocker->m_CardInfo.Get(), card);
    card->DecATBByBlock(loss);
    ++card->BlockedCount;
    // The card's value has already changed; this brings the view up to date before the effect is
    // shown.
    owner->UpdateATB();
    // The loss is handed over as a negative number, so a loss of 30 is passed as -30.
    owner->ShowBlockEffect(-loss);
}

// Finds who takes the ball after the acting card: the first standing view at its detail position,
// or else the last standing one in name order. With LEFT and CENTER standing and the action at
// RIGHT, the CENTER view is returned.
BattleCard* CardPanelManager::GetBallPassLinePushCardAfterActionCard(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> action = ActionCard;
    Transform* group = GetPlayerCardsParent(action->m_Owner.Get());
    if (group == nullptr)
        return nullptr;
    brask::Ref<TransformList> children = NameOrderChildren(group);
    BattleCard* last = nullptr;
    for (Transform* child : *children)
    {
        BattleCard* view = ActiveViewOf(child);
        if (view == nullptr || view->m_CardInfo == nullptr || IsDownOrBlackedOut(view->m_CardInfo))
            continue;
        if (view->m_eDetailPos == action->m_eDetailPos)
            return view;
        last = view;
    }
    return last;
}

void CardPanelManager::BallPassLinePushCardAfterAction(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> action = ActionCard;
    Transform* group = GetPlayerCardsParent(action->m_Owner.Get());
    if (group == nullptr)
        return;
    brask::Ref<TransformList> children = NameOrderChildren(group);
    BattleCard* owner = nullptr;
    for (Transform* child : *children)
    {
        BattleCard* view = ActiveViewOf(child);
        // The walk does not stop at a match, so among several standing views at the same detail
        // position the last one in name order gets the ball. With no match the ball stays with its
        // owner.
        if (view != nullptr && view->m_CardInfo != nullptr && !IsDownOrBlackedOut(view->m_CardInfo) &&
            view->m_eDetailPos == action->m_eDetailPos)
            owner = view;
    }
    if (owner != nullptr)
        brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->SetBallOwner(owner);
}

// Starts a pass in two stages, first the passer's recoil and then the ball's flight. The flight's
// data waits in fields because the recoil's end callback receives nothing but the tween. There is
// room for one pass at a time: a second call before the recoil ends replaces the first.
void CardPanelManager::SetBallMove(BattleCard* PassCard, BattleCard* ReceiveCard,
                                   zunda::UITweener::OnFinished* EndMoveCardToCard, System::Action* ActionEndBallMove)
{
    if (BattleCard* owner = brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->get_BallOwnCard())
        owner->EnableBallOwnAnim(false);
    m_BallPassCard = PassCard;
    m_BallReceiveCard = ReceiveCard;
    m_EndMoveCardToCard = EndMoveCardToCard;
    m_ActionEndBallMove = ActionEndBallMove;
    // Started after the fields are stored, because the recoil's end reads them.
    brask::Ref<BattleCard>(PassCard)->BallPassMove(
        m_KeptDelegates.Of<zunda::UITweener::OnFinished>(this, "EndBallPassRecoil"), ReceiveCard);
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlaySound(uivalues::KeptName("snd_match_pass_part1"), true);
    KestoEngine::Debug::Log(uivalues::KeptName("SetBallMove"));
}

void CardPanelManager::EndBallPassRecoil(zunda::UITweener* tween)
{
    // The move belongs to the ball's view from here on.
    brask::Ref<BattleCard> pass = m_BallPassCard;
    brask::Ref<BattleCard> receive = m_BallReceiveCard;
    brask::Ref<zunda::UITweener::OnFinished> endMove = m_EndMoveCardToCard;
    brask::Ref<System::Action> endBall = m_ActionEndBallMove;
    // The fields are cleared before the flight starts. If they were cleared afterwards, a new pass
    // stored while the flight is being started would be wiped.
    m_BallPassCard = nullptr;
    m_BallReceiveCard = nullptr;
    m_EndMoveCardToCard = nullptr;
    m_ActionEndBallMove = nullptr;
    EndMoveBallPassCard(tween, pass.Get(), receive.Get(), endMove.Get(), endBall.Get());
}

void CardPanelManager::EndMoveBallPassCard(zunda::UITweener* /*tween*/, BattleCard* PassCard, BattleCard* ReceiveCard,
                                           zunda::UITweener::OnFinished* EndMoveCardToCard,
                                           System::Action* ActionEndBallMove)
{
    // The passer goes back to its place while the ball is on its way; neither waits for the other.
    // The ball's view must be set by now.
    brask::Ref<BattleCard>(PassCard)->BackToOrigin();
    brask::Ref<CBallMove>(m_BallMove)->SetBallMove(PassCard, ReceiveCard, EndMoveCardToCard, ActionEndBallMove);
}

void CardPanelManager::PlayBallMovePutGround()
{
    brask::Ref<CBallMove>(m_BallMove)->PlayPutGround();
}

void CardPanelManager::SetPlayLongPassPutGround(KestoEngine::Vector3 StartPos, System::Action* EndLongPassMove)
{
    brask::Ref<CBallMove>(m_BallMove)->SetPlayLongPassPutGround(StartPos, EndLongPassMove);
}

namespace
{
BattleCard* ViewOfTween(zunda::UITweener* tween)
{
    // The tween sits on the view's own object, so the view is read from there.
    return brask::Ref<zunda::UITweener>(tween)->get_gameObject()->GetComponent<BattleCard>();
}
} // namespace

void CardPanelManager::EndShootMove(zunda::UITweener* tween)
{
    // A tween's end cannot wait, so the pause before the cut-in is moved into a coroutine. The
    // other two move ends do the same.
    StartCoroutine(PlayShootDirection(ViewOfTween(tween)));
}

void CardPanelManager::EndMiddleShootMove(zunda::UITweener* tween)
{
    StartCoroutine(PlayMiddleShootDirection(ViewOfTween(tween)));
}

void CardPanelManager::EndLongPassMove(zunda::UITweener* tween)
{
    StartCoroutine(PlayLongPassDirection(ViewOfTween(tween)));
}

brask::Enumerator CardPanelManager::PlayShootDirection(BattleCard* ShootCard)
{
    // The coroutine goes on after its caller has returned, so the view is held by a reference of
    // its own across the wait.
    brask::Ref<BattleCard> shooter = ShootCard;
    co_yield KeptWait(c_fShootDirectionDelay);
    // The view is set back after the wait, and the position returned is the one the cut-in is
    // given.
    const KestoEngine::Vector3 pos = shooter->SetBackBeforeShoot();
    brask::Ref<SWFPanelManager> swf = SWFPanelManager::get_Instance();
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_SHOOT);
    // The cut-in starts in any case; only a presentation with the shot's state learns the shooter.
    if (BattleSWFState_Shoot* state = swf->get_gameObject()->GetComponent<BattleSWFState_Shoot>())
        state->SetShootState(shooter.Get(), pos);
}

brask::Enumerator CardPanelManager::PlayMiddleShootDirection(BattleCard* ShootCard)
{
    brask::Ref<BattleCard> shooter = ShootCard;
    co_yield KeptWait(c_fShootDirectionDelay);
    const KestoEngine::Vector3 pos = shooter->SetBackBeforeShoot();
    brask::Ref<SWFPanelManager> swf = SWFPanelManager::get_Instance();
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_MIDDLESHOOT);
    // As with the normal shot, the cut-in runs without this component; it then just is not told
    // the shooter.
    if (BattleSWFState_MiddleShoot* state = swf->get_gameObject()->GetComponent<BattleSWFState_MiddleShoot>())
        state->SetShootState(shooter.Get(), pos);
}

brask::Enumerator CardPanelManager::PlayLongPassDirection(BattleCard* LongPassCard)
{
    brask::Ref<BattleCard> passer = LongPassCard;
    co_yield KeptWait(c_fLongPassDirectionDelay);
    // The view is set back before the battle state changes, and the cut-in comes last. Unlike the
    // shots, no shooter or position is handed on.
    passer->SetBackBeforeLongPass();
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LONGPASSMOVE);
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())->ChangeSWFState(eBATTLESWFSTATE::SWF_LONGPASS);
}

void CardPanelManager::SetHalfATBByWait(BattleCard* WaitCard)
{
    brask::Ref<BattleCard> view = WaitCard;
    view->m_CardInfo->HalfATBByWait();
    view->UpdateATB();
}

void CardPanelManager::SetIncCardATBByPass(User* player, BattleCard* PassCard)
{
    // The gain is asked for once, so all team mates get the same amount. The passer is left out by
    // its view; a null passer leaves nobody out.
    const int32_t gain = BattlePlayManager::get_Instance()->GetIncAGByPass();
    ForEachActiveView(player, [gain, PassCard](BattleCard* view) {
        if (view == PassCard)
            return;
        view->m_CardInfo->IncATBByPass(gain);
        view->UpdateATB();
    });
}

void CardPanelManager::MoveOutNonTargetCard()
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    brask::Ref<BattleCard> owner = engine->get_BallOwnCard();
    // The side is kept for MoveOutCardsBackToOrigin, since the ball may have changed hands by the
    // time the cards return and the owner would then point to the other side.
    m_MoveOutUser = engine->GetEnemyUser(owner->m_Owner.Get());
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(m_MoveOutUser.Get()), views);
    for (BattleCard* view : views)
        if (view != m_BattleActionCard.Get() && !view->m_CardInfo->IsValidTarget())
            view->MoveOutTarget();
}

void CardPanelManager::MoveOutCardsBackToOrigin()
{
    // Uses the side stored by MoveOutNonTargetCard, so that call has to come first.
    AllCardsBackToOrigin(m_MoveOutUser.Get());
}

void CardPanelManager::TargetListBackToOrigin()
{
    for (GameObject* object : *m_TargetObjectList)
        if (BattleCard* view = object->GetComponent<BattleCard>())
            view->BackToOrigin();
}

void CardPanelManager::AllCardsBackToOrigin(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) { view->BackToOrigin(); });
}

// Brings the acting view and the targets two steps in front of their origin depth, with x and y
// unchanged.
void CardPanelManager::SetOriginDepthZ()
{
    auto toDepth = [](BattleCard* view, float z) {
        Transform* t = view->get_transform();
        Vector3 p = t->get_localPosition();
        p.z = z;
        t->set_localPosition(p);
    };
    brask::Ref<BattleCard> action = m_BattleActionCard;
    // The acting view is not brought further forward than -6: an origin of -1 gives -3, while -5
    // would give -7 and is held at -6. The targets have no such limit.
    if (action != nullptr)
        toDepth(action.Get(), std::max(action->GetOriginPos().z - 2.0f, -6.0f));
    for (GameObject* object : *m_TargetObjectList)
        if (BattleCard* view = object->GetComponent<BattleCard>())
            toDepth(view, view->GetOriginPos().z - 2.0f);
}

void CardPanelManager::ShowCollaborationDefense()
{
    brask::Ref<BattleCard> action = m_BattleActionCard;
    // The marks belong to a defence against an attack, so a steal shows none.
    if (action == nullptr || !IsAttack(action.Get()))
        return;
    // The whole list is searched for a defender at the attacker's position before any view is
    // marked, because each helper is told whether there is one.
    bool samePos = false;
    for (GameObject* object : *m_TargetObjectList)
        if (BattleCard* view = object->GetComponent<BattleCard>();
            view != nullptr && view->m_eDetailPos == action->m_eDetailPos)
            samePos = true;
    for (GameObject* object : *m_TargetObjectList)
        if (BattleCard* view = object->GetComponent<BattleCard>();
            view != nullptr && view->m_eDetailPos != action->m_eDetailPos)
            view->SetCollabo(true, samePos);
}

void CardPanelManager::SetEnableTargetEffect(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) {
        if (view->m_CardInfo->IsValidTarget())
            view->SetEnableTargetEffect();
        else
            view->SetDisableTargetEffect();
    });
    // The card information must not hide the targets being chosen.
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    // The information view is switched off just when it is on display, and it may not exist at
    // all.
    if (popups->get_IsShowBattleCardInfo() && popups->TransformBattleCardInfo != nullptr)
        popups->TransformBattleCardInfo->get_gameObject()->SetActive(false);
}

void CardPanelManager::SetDisableTargetEffect(User* player)
{
    ForEachActiveView(player, [](BattleCard* view) { view->SetDisableTargetEffect(); });
}

void CardPanelManager::UpdateTargetByNormalAttack(GameObject* TargetObject)
{
    brask::Ref<BattleCard> view = brask::Ref<GameObject>(TargetObject)->GetComponent<BattleCard>();
    // The damage is taken off before the status is refreshed, so the refresh sees the new HP.
    view->DecreaseHPByDamage();
    view->BackToOrigin();
    view->UpdateStatus();
}

// Ends a special attack by clearing the two cards of the fight panel and the critical bonus of the
// acting card. The parameters are not read; the acting view must still be stored.
void CardPanelManager::UpdateTargetBySpecialAttack(GameObject* /*TargetObject*/, GameObject* /*AttackObject*/)
{
    brask::Ref<BattlePanelManager> fight = BattlePanelManager::get_Instance();
    fight->m_AttackCard = nullptr;
    fight->m_TargetCard = nullptr;
    InitAttackCardCriticalATK();
}

void CardPanelManager::UpdateTargetListByDamage(User* player)
{
    brask::Ref<User> side = player;
    CardViewList views;
    ActiveViews(GetPlayerCardsParent(side.Get()), views);
    // Views with no damage waiting are left out, so their HP is not touched.
    for (BattleCard* view : views)
        if (view->get_Damage() != 0)
            view->DecreaseHPByDamage();
    BattleCard* push = GetLinePushCard(side.Get());
    // The push view stands outside the line and is handled apart. It keeps its last card while
    // hidden, so it must be active as well as carry damage.
    if (push != nullptr && push->get_gameObject()->get_activeSelf() && push->m_CardInfo != nullptr &&
        push->get_Damage() != 0)
        push->DecreaseHPByDamage();
}

void CardPanelManager::SetGrayExceptLinePushCard(User* player, bool bGray)
{
    brask::Ref<User> side = player;
    // Without a side the push card in the action order decides it. If no active view of that card
    // has the push flag, nothing is greyed.
    if (side == nullptr)
    {
        Card* push = GetLinePushCard();
        BattleCard* view = push != nullptr ? FindBattleCard(push) : nullptr;
        if (view == nullptr || !view->get_LinePush())
            return;
        side = view->m_Owner.Get();
    }
    // The line group does not contain the push view, which is how it keeps its colours.
    ForEachActiveView(side.Get(), [bGray](BattleCard* view) { view->SetShowGray(bGray); });
}

void CardPanelManager::SetNormalAttackResult(GameObject* AttackObject, GameObject* /*TargetObject*/)
{
    brask::Ref<BattleCard> action = m_BattleActionCard;
    // Does something just after a push attack; a normal attack leaves the action order and the
    // marks as they are.
    if (action == nullptr || !action->get_LinePush())
        return;
    BattleCard* attacker = brask::Ref<GameObject>(AttackObject)->GetComponent<BattleCard>();
    // The push has been used up: its entry leaves the order, so GetNowActionOrder does not offer
    // it again.
    if (attacker != nullptr)
        m_ActionOrderList->Remove(attacker->m_CardInfo.Get());
    // The status on the card and the flag on the view are set together in SetLinePushCard, so both
    // are cleared here.
    action->m_CardInfo->ClearStatus(CARDSTATUS::LINEPUSH);
    action->set_LinePush(false);
}

void CardPanelManager::Register(brask::ClassBuilder<CardPanelManager>& c)
{
    using Self = CardPanelManager;
    // The tween ends are looked up by these names, so renaming one means changing the string here
    // and where its delegate is made. The cast on GetBattleCard picks the overload that takes a
    // card.
    c.Name("", "CardPanelManager")
        .Field("m_BallPassCard", &Self::m_BallPassCard)
        .Field("m_BallReceiveCard", &Self::m_BallReceiveCard)
        .Field("m_EndMoveCardToCard", &Self::m_EndMoveCardToCard)
        .Field("m_ActionEndBallMove", &Self::m_ActionEndBallMove)
        .Field("m_transform", &Self::m_transform)
        .Field("m_ActionOrderList", &Self::m_ActionOrderList)
        .Field("m_BattleActionCard", &Self::m_BattleActionCard)
        .Field("m_LinePushCard", &Self::m_LinePushCard)
        .Field("m_TargetObjectList", &Self::m_TargetObjectList)
        .Field("m_MoveOutUser", &Self::m_MoveOutUser)
        .Field("m_bStopATB", &Self::m_bStopATB)
        .Field("m_BallMove", &Self::m_BallMove)
        .Field("m_MessengerAlpha", &Self::m_MessengerAlpha)
        .Field("SelectSkillTarget", &Self::SelectSkillTarget)
        .Field("SkillTargetCard", &Self::SkillTargetCard)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("SetStartAllCardATB", &Self::SetStartAllCardATB)
        .Method("SetStopAllCardATB", &Self::SetStopAllCardATB)
        .Method("GetBattleCard", static_cast<BattleCard* (Self::*)(User*, Card*)>(&Self::GetBattleCard))
        .Method("GetNowActionOrder", &Self::GetNowActionOrder)
        .Method("SetActionOrderList", &Self::SetActionOrderList)
        .Method("Initialize", &Self::Initialize)
        .Method("GetLinePushMovePosX", &Self::GetLinePushMovePosX)
        .Method("EndCardEnterScene1", &Self::EndCardEnterScene1)
        .Method("EndCardEnterScene2", &Self::EndCardEnterScene2)
        .Method("EndCardLeave", &Self::EndCardLeave)
        .Method("EndHideKickOff", &Self::EndHideKickOff)
        .Method("EndBallPassRecoil", &Self::EndBallPassRecoil)
        .Method("EndShootMove", &Self::EndShootMove)
        .Method("EndMiddleShootMove", &Self::EndMiddleShootMove)
        .Method("EndLongPassMove", &Self::EndLongPassMove)
        .Method("PlayBallMovePutGround", &Self::PlayBallMovePutGround);
}
} // namespace game

// The enum is registered with int32_t as its base; its values serve as the column of the side
// tables.
BRASK_ENUM_REGISTER(game::eCARDPLAYERINDEX)
{
    c.Name("", "eCARDPLAYERINDEX").EnumOf<int32_t>();
}
