#include "game/match/CardPanelManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/ScreenServices.h"
#include "game/skills/BattleSkillManager.h" // the engine stream's chance roll
#include "scripting-api/gameobjects/GameObject.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;

bool IsPlayerSide(User* side)
{
    return side != nullptr && side->GetClass()->IsSubclassOf(Player::StaticClass());
}

// The view on a child, when the child is active and carries one.
BattleCard* ActiveViewOf(Transform* child)
{
    if (child == nullptr)
        return nullptr;
    GameObject* object = child->get_gameObject();
    if (object == nullptr || !object->get_activeSelf())
        return nullptr;
    return object->GetComponent<BattleCard>();
}

bool IsDownOrBlackedOut(Card* card)
{
    return card->IsDie() || card->IsBlackOut();
}

// Sorts a list of the class library by a comparison of the panel (negative puts the first earlier),
// keeping the order of equal entries.
template <class T, class Compare>
void SortList(System::Collections::Generic::List<brask::Ref<T>>* list, Compare compare)
{
    std::vector<brask::Ref<T>> items(list->begin(), list->begin() + list->get_Count());
    std::stable_sort(items.begin(), items.end(),
                     [&](const brask::Ref<T>& a, const brask::Ref<T>& b) { return compare(a.Get(), b.Get()) < 0; });
    list->Clear();
    for (const brask::Ref<T>& item : items)
        list->Add(item.Get());
}

// The number after "BattleCard" in a view's name.
int32_t ViewNumber(GameObject* object)
{
    const std::string name = object->get_name()->ToUTF8();
    return name.size() > 10 ? std::atoi(name.c_str() + 10) : 0;
}
} // namespace

std::vector<std::string>& CardPanelManager::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void CardPanelManager::ResetForTests()
{
    s_Instance = nullptr;
    Calls().clear();
}

void CardPanelManager::Ctor()
{
    m_ActionOrderList = CardList::New();
    m_TargetObjectList = GameObjectList::New();
    m_bStopATB = true;
}

void CardPanelManager::Awake()
{
    s_Instance = this;
    m_transform = get_transform();
}

void CardPanelManager::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

// ---- Groups and lookups

Transform* CardPanelManager::Group(const char* name)
{
    Transform* root = m_transform.Get() != nullptr ? m_transform.Get() : get_transform();
    return root->Find(brask::String::New(name));
}

void CardPanelManager::ActiveViews(Transform* group, std::vector<BattleCard*>& out)
{
    out.clear();
    if (group == nullptr)
        return;
    const int32_t count = group->get_childCount();
    for (int32_t i = 0; i < count; ++i)
        if (BattleCard* view = ActiveViewOf(group->GetChild(i)))
            out.push_back(view);
}

Transform* CardPanelManager::GetPlayerCardsParent(User* player)
{
    return Group(IsPlayerSide(player) ? c_strUserCardParent : c_strRivalCardParent);
}

Transform* CardPanelManager::GetEnemyCardsParent(User* player)
{
    return Group(IsPlayerSide(player) ? c_strRivalCardParent : c_strUserCardParent);
}

BattleCard* CardPanelManager::LinePushView(bool userSide)
{
    Transform* group = Group(userSide ? c_strUserLinePushParent : c_strRivalLinePushParent);
    if (group == nullptr)
        return nullptr;
    Transform* child = group->Find(brask::String::New("BattleCard0"));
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

BattleCard* CardPanelManager::GetBattleCard(User* player, Card* CardInfo)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view->m_CardInfo.Get() == CardInfo)
            return view;
    BattleCard* push = GetLinePushCard(player);
    if (push != nullptr && push->m_CardInfo.Get() == CardInfo)
        return push;
    return nullptr;
}

BattleCard* CardPanelManager::GetBattleCard(User* player, eDETAILPOS DetailPos)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view->m_eDetailPos == DetailPos)
            return view;
    return nullptr;
}

BattleCard* CardPanelManager::GetGKBattleCard(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (view->IsGK())
            return view;
    return nullptr;
}

eDETAILPOS CardPanelManager::GetDetailPos(int32_t nIndex, int32_t nCount)
{
    if (nIndex == 0)
        return eDETAILPOS::LEFT;
    if (nIndex == nCount - 1)
        return eDETAILPOS::RIGHT;
    return eDETAILPOS::CENTER;
}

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

void CardPanelManager::InsertActionOrderList(User* player)
{
    BattleCard* push = GetLinePushCard(player);
    if (push != nullptr && push->get_gameObject()->get_activeSelf() && push->get_LinePush())
        m_ActionOrderList->Add(push->m_CardInfo.Get());
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        m_ActionOrderList->Add(view->m_CardInfo.Get());
}

void CardPanelManager::SetActionOrderList()
{
    ClearActionOrderList();
    BattleInfo* info = BattleInfo::get_Instance();
    InsertActionOrderList(info->get_UserPlayer());
    InsertActionOrderList(info->get_RivalPlayer());
    SortList(m_ActionOrderList.Get(), &SortActionOrderList);
}

int32_t CardPanelManager::SortActionOrderList(Card* A, Card* B)
{
    const bool pushA = A->IsLinePushCard();
    const bool pushB = B->IsLinePushCard();
    if (pushA || pushB)
        return pushA == pushB ? 0 : (pushA ? -1 : 1);
    if (A->Priority != B->Priority)
        return A->Priority > B->Priority ? -1 : 1;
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

Card* CardPanelManager::GetNowActionOrder()
{
    if (m_bStopATB)
        return nullptr;
    Card* candidate = nullptr;
    const int32_t count = m_ActionOrderList->get_Count();
    Card* const* cards = reinterpret_cast<Card* const*>(m_ActionOrderList->begin());
    static_assert(sizeof(brask::Ref<Card>) == sizeof(Card*), "the order walks the list's slots as pointers");
    for (int32_t i = 0; i < count; ++i)
    {
        Card* card = cards[i];
        if (card == nullptr || !card->IsValidAction())
            continue;
        if (candidate == nullptr)
            candidate = card;
        if (card->get_OneMoreAction())
        {
            card->InitOneMoreActionCard();
            candidate = card;
        }
    }
    return candidate;
}

int32_t CardPanelManager::SortActionOrderListForGK(Card* A, Card* B)
{
    if (A->IsGK == B->IsGK)
        return 0;
    return A->IsGK ? -1 : 1;
}

void CardPanelManager::SetActionOrderListForGK()
{
    SortList(m_ActionOrderList.Get(), &SortActionOrderListForGK);
}

Card* CardPanelManager::GetLinePushCard()
{
    for (Card* card : *m_ActionOrderList)
        if (card->IsLinePushCard())
            return card;
    return nullptr;
}

void CardPanelManager::CardsInitActionStatus(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        view->m_CardInfo->InitActionStatus();
}

void CardPanelManager::SetStartAllCardATB()
{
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

void CardPanelManager::SetStartCardATB(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>())
        {
            gauge->m_bPlay = true;
            gauge->m_fTickTime = 0.0f;
        }
}

void CardPanelManager::SetStopCardATB(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        if (CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>())
            gauge->m_bPlay = false;
}

// ---- Targets

void CardPanelManager::InitTargetStatus(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        view->SetDisableTarget();
}

void CardPanelManager::SetEnableTargetStatusAllCard(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    for (BattleCard* view : views)
        view->SetEnableTarget();
}

void CardPanelManager::SetTargetEnemyCardsBallOwner(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> attacker = ActionCard;
    m_BattleActionCard = ActionCard;
    m_TargetObjectList->Clear();
    Transform* group = GetEnemyCardsParent(attacker->m_Owner.Get());
    const int32_t count = group != nullptr ? group->get_childCount() : 0;
    auto viewAt = [group](int32_t i) {
        return ActiveViewOf(group->Find(brask::String::New("BattleCard" + std::to_string(i))));
    };
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = viewAt(i);
        if (view == nullptr || view->m_eDetailPos != attacker->m_eDetailPos || IsDownOrBlackedOut(view->m_CardInfo))
            continue;
        view->SetEnableTarget();
        m_TargetObjectList->Add(view->get_gameObject());
    }
    const bool tutorial = TutorialManager::Instance().IsProgressTutorial(eTutorialType::NORMAL);
    for (int32_t i = 0; i < count; ++i)
    {
        BattleCard* view = viewAt(i);
        if (view == nullptr || view->m_eDetailPos == attacker->m_eDetailPos)
            continue;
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
        if (view->IsGK() && card->IsValidTargetStatus())
        {
            view->SetEnableTarget();
            m_TargetObjectList->Add(view->get_gameObject());
            continue;
        }
        if (view->IsValidTarget(attacker.Get(), BattlePlayManager::c_nNearDetailPosProbability) &&
            card->IsValidTargetStatus())
        {
            const float rate = BattlePlayManager::get_Instance()->GetCollaboDefenseRate(card);
            if (SkillChanceRoll(100, static_cast<int32_t>(rate * 100.0f)))
            {
                view->SetEnableTarget();
                m_TargetObjectList->Add(view->get_gameObject());
                continue;
            }
        }
        view->SetDisableTarget();
    }
    SortList(m_TargetObjectList.Get(), &SortBattleCardNum);
}

void CardPanelManager::SetTargetEnemyCardsNotBallOwner(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> stealer = ActionCard;
    m_BattleActionCard = ActionCard;
    m_TargetObjectList->Clear();
    BattleCard* owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    std::vector<BattleCard*> views;
    ActiveViews(GetEnemyCardsParent(stealer->m_Owner.Get()), views);
    for (BattleCard* view : views)
    {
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

int32_t CardPanelManager::SortBattleCardNum(GameObject* A, GameObject* B)
{
    const int32_t a = ViewNumber(A);
    const int32_t b = ViewNumber(B);
    return a == b ? 0 : (a < b ? -1 : 1);
}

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

namespace
{
int32_t SideIndex(User* side)
{
    return IsPlayerSide(side) ? 0 : 1;
}

// Brings the view to the front at once, keeping x and y.
void ToFront(BattleCard* view)
{
    Transform* t = view->get_transform();
    KestoEngine::Vector3 p = t->get_localPosition();
    p.z = CardPanelManager::c_fActionCardDepthZ;
    t->set_localPosition(p);
}

void MoveTo(BattleCard* view, float duration, float x, float y, zunda::UITweener::OnFinished* done)
{
    zunda::TweenPosition* tween = zunda::TweenPosition::Begin(
        view->get_gameObject(), duration, KestoEngine::Vector3(x, y, CardPanelManager::c_fActionCardDepthZ));
    tween->onFinished = done;
}

// Whether the acting view's side holds the ball (an attack rather than a steal).
bool IsAttack(BattleCard* action)
{
    BattleCard* owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    return owner != nullptr && owner->m_Owner.Get() == action->m_Owner.Get();
}
} // namespace

void CardPanelManager::MoveEnemyLeaderCard(BattleCard* ActionCard,
                                           zunda::UITweener::OnFinished* EndMoveTargetLeaderCard)
{
    if (m_TargetObjectList->get_Count() == 0)
        return;
    brask::Ref<BattleCard> action = ActionCard;
    const int32_t side = SideIndex(action->m_Owner.Get());
    if (IsAttack(action.Get()))
    {
        BattleCard* leader = m_TargetObjectList->get_Item(0)->GetComponent<BattleCard>();
        ToFront(leader);
        MoveTo(leader, c_fLeaderMoveTime, action->get_transform()->get_localPosition().x, ar_TargetPosY[1 - side],
               EndMoveTargetLeaderCard);
        return;
    }
    brask::Ref<BattleCard> owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    ToFront(owner.Get());
    MoveTo(action.Get(), c_fLeaderMoveTime, owner->get_transform()->get_localPosition().x, ar_TargetPosY[side],
           EndMoveTargetLeaderCard);
}

void CardPanelManager::MoveEnemyTargetCard(BattleCard* ActionCard, zunda::UITweener::OnFinished* EndMoveTargetCard)
{
    if (m_TargetObjectList->get_Count() == 0)
        return;
    brask::Ref<BattleCard> action = ActionCard;
    const int32_t side = SideIndex(action->m_Owner.Get());
    if (IsAttack(action.Get()))
    {
        std::vector<BattleCard*> views;
        ActiveViews(GetEnemyCardsParent(action->m_Owner.Get()), views);
        views.erase(std::remove_if(views.begin(), views.end(), [](BattleCard* v) { return !v->IsEnableTarget(); }),
                    views.end());
        const float w = ar_fCardWidth[1 - side];
        const float x0 = UIUtil::GetFirstPositionByCenterAlign(action->get_transform()->get_localPosition().x, w,
                                                               static_cast<int32_t>(views.size()), 0.0f);
        for (size_t k = 0; k < views.size(); ++k)
        {
            ToFront(views[k]);
            MoveTo(views[k], c_fTargetMoveTime, x0 + static_cast<float>(k) * w, ar_TargetPosY[1 - side],
                   EndMoveTargetCard);
        }
        return;
    }
    brask::Ref<BattleCard> owner = BattlePlayManager::get_Instance()->get_BallOwnCard();
    MoveTo(action.Get(), c_fTargetMoveTime, owner->get_transform()->get_localPosition().x, ar_TargetPosY[side],
           EndMoveTargetCard);
}

bool CardPanelManager::FindSameDetailPosTarget(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> action = ActionCard;
    std::vector<BattleCard*> views;
    ActiveViews(GetEnemyCardsParent(action->m_Owner.Get()), views);
    for (BattleCard* view : views)
        if (view->IsFindSamePosTarget(action.Get()) && !IsDownOrBlackedOut(view->m_CardInfo))
            return true;
    return false;
}

BattleCard* CardPanelManager::GetValidEnemyTargetCard(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> action = ActionCard;
    std::vector<BattleCard*> views;
    ActiveViews(GetEnemyCardsParent(action->m_Owner.Get()), views);
    for (BattleCard* view : views)
        if (view->IsValidTarget(action.Get(), BattlePlayManager::c_nNearDetailPosProbability))
            return view;
    return nullptr;
}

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

void CardPanelManager::InitAttackCardCriticalATK()
{
    m_BattleActionCard->m_CardInfo->set_CriticalAtk(0.0f);
}

float CardPanelManager::GetCardsTotalHP(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    float total = 0.0f;
    for (BattleCard* view : views)
        total += view->m_CardInfo->get_HP();
    return total;
}

float CardPanelManager::GetCardsTotalMaxHP(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    float total = 0.0f;
    for (BattleCard* view : views)
        total += static_cast<float>(view->m_CardInfo->get_MaxHP());
    return total;
}

bool CardPanelManager::AllDie(User* player)
{
    return LiveBattleCardCount(player) == 0;
}

int32_t CardPanelManager::LiveBattleCardCount(User* player)
{
    std::vector<BattleCard*> views;
    ActiveViews(GetPlayerCardsParent(player), views);
    int32_t live = 0;
    for (BattleCard* view : views)
        if (view->m_CardInfo != nullptr && !IsDownOrBlackedOut(view->m_CardInfo))
            ++live;
    return live;
}

float CardPanelManager::GetLinePushMovePosX(BattleCard* card)
{
    Calls().emplace_back("GetLinePushMovePosX");
    return card->get_transform()->get_localPosition().x;
}

namespace
{
// The name of the element's entry: fire, electric, wind, light, darkness; else empty.
brask::String* ByElement(eChElement element, const char* const (&names)[5])
{
    const int32_t at = static_cast<int32_t>(element) - 1;
    return brask::String::New(at >= 0 && at < 5 ? names[at] : "");
}
} // namespace

brask::String* CardPanelManager::GetCardFrameSprName(eChElement element)
{
    return ByElement(
        element, {"cardFrame_red1", "cardFrame_blue1", "cardFrame_green1", "cardFrame_yellow1", "cardFrame_violet1"});
}

brask::String* CardPanelManager::GetCardFrameLevel60SprName(eChElement element)
{
    return ByElement(element, {"frameLv60_red02", "frameLv60_blue02", "frameLv60_green02", "frameLv60_yellow02",
                               "frameLv60_violet02"});
}

brask::String* CardPanelManager::GetCardBackSprName(eChElement element)
{
    return ByElement(element,
                     {"cardBack_red", "cardBack_blue", "cardBack_green", "cardBack_yellow", "cardBack_violet"});
}

brask::String* CardPanelManager::GetBattleElementIcon(eChElement element)
{
    return ByElement(element, {"elementCap_red_s", "elementCap_blue_s", "elementCap_green_s", "elementCap_yellow_s",
                               "elementCap_violet_s"});
}

void CardPanelManager::Register(brask::ClassBuilder<CardPanelManager>& c)
{
    using Self = CardPanelManager;
    c.Name("", "CardPanelManager")
        .Field("m_transform", &Self::m_transform)
        .Field("m_ActionOrderList", &Self::m_ActionOrderList)
        .Field("m_BattleActionCard", &Self::m_BattleActionCard)
        .Field("m_LinePushCard", &Self::m_LinePushCard)
        .Field("m_TargetObjectList", &Self::m_TargetObjectList)
        .Field("m_MoveOutUser", &Self::m_MoveOutUser)
        .Field("m_bStopATB", &Self::m_bStopATB)
        .Constructor(&Self::Ctor)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("SetStartAllCardATB", &Self::SetStartAllCardATB)
        .Method("SetStopAllCardATB", &Self::SetStopAllCardATB)
        .Method("GetBattleCard", static_cast<BattleCard* (Self::*)(User*, Card*)>(&Self::GetBattleCard))
        .Method("GetNowActionOrder", &Self::GetNowActionOrder)
        .Method("SetActionOrderList", &Self::SetActionOrderList)
        .Method("GetLinePushMovePosX", &Self::GetLinePushMovePosX);
}
} // namespace game
