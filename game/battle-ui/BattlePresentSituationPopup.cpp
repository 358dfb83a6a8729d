/*
 * Rebuilds two card lists from the live match state and pushes them into the popup's slots and
 * line-up items. CreateTeamInfoItem fills arTeamInfoItemList, which EachItem later walks; until it
 * has run, the line-up updates find no items. FixedUpdate drives the rest through
 * UpdatePresentSituation, where both lists are rebuilt and sorted before the slots and items read
 * them. ActionSpeedList is shared: it fills the action slots and also gives the line-up items
 * their place through GetSortIndex. The sort functions return a negative number when the first
 * card belongs in front.
 */
#include "game/battle-ui/BattlePresentSituationPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/CBattlePresentSituationItem.h"
#include "game/battle-ui/CTeamInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/AppBackButtonManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/Card.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/player/HeldCards.h"
#include "game/resources/ResourceManager.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::Transform;

// Gives null while there is no BattleInfo, so callers test the result and skip their work.
User* PlayerSide()
{
    BattleInfo* info = BattleInfo::get_Instance();
    return info != nullptr ? reinterpret_cast<User*>(info->get_UserPlayer()) : nullptr;
}

// The label flag picks the component type looked up, and callers cast the result back to that
// type. Flag and cast have to agree: true goes with UILabel, false with UISprite. A child that is
// not found gives null.
KestoEngine::Component* ChildComponent(KestoEngine::GameObject* slot, const char* name, bool label)
{
    Transform* at = slot->get_transform()->Find(brask::String::New(name));
    if (at == nullptr)
        return nullptr;
    return label ? static_cast<KestoEngine::Component*>(at->GetComponent<zunda::UILabel>())
                 : static_cast<KestoEngine::Component*>(at->GetComponent<zunda::UISprite>());
}

// The card must not be null, since its data is read as soon as the sprite is found. A slot without
// the sprite is left alone.
void Thumbnail(KestoEngine::GameObject* slot, Card* card)
{
    if (auto* sprite = static_cast<zunda::UISprite*>(ChildComponent(slot, "SprThumbnail", false)))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(sprite, RawOf(card->data), true, nullptr);
}

// Sorts a copy and refills the list in place, so the list object itself stays the same. The vector
// holds its own references to the cards while the list is empty.
void SortCards(BattlePresentSituationPopup::CardList* list, int32_t (*compare)(Card*, Card*))
{
    std::vector<brask::Ref<Card>> cards;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        cards.emplace_back(list->get_Item(i));
    // Only the sign of compare matters here. The stable sort leaves cards that compare as 0 in the
    // order they were added, so ties do not swap places between refreshes as long as the source
    // order holds.
    std::stable_sort(cards.begin(), cards.end(), [compare](const brask::Ref<Card>& a, const brask::Ref<Card>& b) {
        return compare(a.Get(), b.Get()) < 0;
    });
    list->Clear();
    for (const brask::Ref<Card>& card : cards)
        list->Add(card.Get());
}
} // namespace

// The array sizes are the loop bounds used by the update methods, so a different slot count has to
// be changed through the constants.
void BattlePresentSituationPopup::Ctor()
{
    arActionSpeedObject = Objects::New(c_nActionSlots);
    arSkillCoolTimeObject = Objects::New(c_nCoolTimeSlots);
    arTeamInfoTransform = Transforms::New(c_nLines);
    arTeamInfoItemList = ItemRows::New();
    ActionSpeedList = CardList::New();
    SkillCoolTimeList = CardList::New();
}

// Walks the four lines with k as the index of the line's first card in the user's card order. With
// lines of 3, 4, 3 and 1 cards, k is 0, 3, 7 and 10, so the third item of the second line shows
// card 3 + 2 = 5.
void BattlePresentSituationPopup::CreateTeamInfoItem()
{
    User* u = PlayerSide();
    if (u == nullptr || PrefabPresentSituation.Get() == nullptr)
        return;
    arTeamInfoItemList->Clear();
    int32_t k = 0;
    for (int32_t line = 0; line < c_nLines; ++line)
    {
        // 1.
        const int32_t n = u->GetFormationCardCont(static_cast<eBATTLEPLAY_POSITION>(line));
        // x0 is the place of the first item and the others follow 110 apart: three items stand at
        // x0, x0 + 110 and x0 + 220.
        const float x0 = UIUtil::GetFirstPositionByCenterAlign(0.0f, c_fItemSpace, n, 0.0f);
        // A row is added even when the line is empty or has no parent transform. EachItem takes
        // the row index as the line, so a skipped row would shift the lines after it.
        Transforms* row = Transforms::New(std::max(n, 0));
        arTeamInfoItemList->Add(row);
        Transform* parent = (*arTeamInfoTransform)[line];
        // 2.
        for (int32_t j = 0; j < n && parent != nullptr; ++j)
        {
            KestoEngine::GameObject* made =
                zunda::ZundaTools::AddChild(parent->get_gameObject(), PrefabPresentSituation.Get());
            made->get_transform()->set_localPosition(KestoEngine::Vector3(x0 + j * c_fItemSpace, 0.0f, 0.0f));
            if (auto* item = made->GetComponent<CBattlePresentSituationItem>())
                item->set_CardInfo(u->GetCard(k + j));
            (*row)[j] = made->get_transform();
        }
        // 3.
        k += n;
    }
}

// Rows, entries and components that are null are passed over, so step gets a usable item. The row
// index is cast straight to the position enum, as in CreateTeamInfoItem.
template <class Step> void BattlePresentSituationPopup::EachItem(Step step)
{
    for (int32_t line = 0; line < arTeamInfoItemList->get_Count(); ++line)
    {
        Transforms* row = arTeamInfoItemList->get_Item(line);
        for (uintptr_t j = 0; row != nullptr && j < row->Length(); ++j)
            if (Transform* at = (*row)[j])
                if (auto* item = at->GetComponent<CBattlePresentSituationItem>())
                    step(static_cast<eBATTLEPLAY_POSITION>(line), item);
    }
}

// Takes over the current line so that the first FixedUpdate does not treat a move made while the
// popup was hidden as a new one. The back button registration is undone in OnDisable.
void BattlePresentSituationPopup::OnEnable()
{
    if (User* u = PlayerSide())
        m_CurPosition = u->m_CurrentPosition;
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->AddObject(this);
}

void BattlePresentSituationPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->RemoveObject(this);
}

void BattlePresentSituationPopup::FixedUpdate()
{
    User* u = PlayerSide();
    if (u == nullptr)
        return;
    if (u->m_CurrentPosition != m_CurPosition)
    {
        // Runs before the lists are rebuilt, so the places passed here come from the previous
        // refresh. UpdatePresentSituation then brings them up to date in the same tick.
        InitTeamInfoByLineMove();
        m_CurPosition = u->m_CurrentPosition;
    }
    UpdatePresentSituation();
}

// Sorting comes first because the three updates after it only read the lists. UpdateTeamInfo also
// depends on ActionSpeedList for its place numbers.
void BattlePresentSituationPopup::UpdatePresentSituation()
{
    SortActionSpeedList();
    SortSkillCoolTimeList();
    UpdateActionSpeedInfo();
    UpdateSkillCoolTimeInfo();
    UpdateTeamInfo();
}

// A card that is not in the panel's order, or a missing order, counts as 100 and so falls behind
// cards with a lower index.
int32_t BattlePresentSituationPopup::GetCardPanelSortIndex(Card* CardInfo)
{
    CardPanelManager* cards = CardPanelManager::get_Instance();
    if (cards == nullptr || cards->m_ActionOrderList.Get() == nullptr)
        return 100;
    const int32_t at = cards->m_ActionOrderList->IndexOf(CardInfo);
    return at < 0 ? 100 : at;
}

// The rules apply in turn and the first that separates the cards decides: line push, death, higher
// ATB, then a tie-break. Line push is tested before death, so a pushing card stays in front
// whatever IsDie says.
int32_t BattlePresentSituationPopup::SortByATB(Card* A, Card* B)
{
    // 1.
    if (A->LinePush && B->LinePush)
        return 0;
    if (A->LinePush)
        return -1;
    if (B->LinePush)
        return 1;
    // 2.
    const bool deadA = A->IsDie();
    const bool deadB = B->IsDie();
    if (deadA && deadB)
        return 0;
    if (deadA)
        return 1;
    if (deadB)
        return -1;
    // 3.
    if (A->get_ATB() != B->get_ATB())
        return A->get_ATB() > B->get_ATB() ? -1 : 1;
    // 4.
    if (!A->IsMaxATB() && !B->IsMaxATB())
    {
        // Reached only with equal ATB and neither gauge full. The order already used by the card
        // panel then decides; once either gauge is full, the panel's own comparison is used
        // instead.
        const int32_t a = GetCardPanelSortIndex(A);
        const int32_t b = GetCardPanelSortIndex(B);
        return a == b ? 0 : (a < b ? -1 : 1);
    }
    // 5.
    return CardPanelManager::SortActionOrderList(A, B);
}

// Cards without a skill gauge go last. The others compare by what is still missing: 80 of 100
// leaves 20 and 10 of 50 leaves 40, so the first card leads although its gauge is larger.
int32_t BattlePresentSituationPopup::SortByCoolTime(Card* A, Card* B)
{
    const bool gaugeA = A->get_MaxSkillATB() != 0;
    const bool gaugeB = B->get_MaxSkillATB() != 0;
    if (!gaugeA || !gaugeB)
        return gaugeA == gaugeB ? 0 : (gaugeA ? -1 : 1);
    const int32_t a = A->get_MaxSkillATB() - A->get_SkillATB();
    const int32_t b = B->get_MaxSkillATB() - B->get_SkillATB();
    return a == b ? 0 : (a < b ? -1 : 1);
}

// The panel's order may hold cards of both sides, so only the player's are kept. The list is not
// cut to the five slots, which lets GetSortIndex also find cards further back.
void BattlePresentSituationPopup::SortActionSpeedList()
{
    ActionSpeedList->Clear();
    CardPanelManager* cards = CardPanelManager::get_Instance();
    if (cards == nullptr || cards->m_ActionOrderList.Get() == nullptr)
        return;
    for (int32_t i = 0; i < cards->m_ActionOrderList->get_Count(); ++i)
        if (Card* card = cards->m_ActionOrderList->get_Item(i); card != nullptr && card->IsUserPlayerCard())
            ActionSpeedList->Add(card);
    SortCards(ActionSpeedList.Get(), &SortByATB);
}

// Keeps cards that have a skill gauge and whose skill is not yet valid; a card leaves the list
// once IsValidSkillATB is true.
void BattlePresentSituationPopup::SortSkillCoolTimeList()
{
    SkillCoolTimeList->Clear();
    User* u = PlayerSide();
    if (u == nullptr || u->m_CardList.Get() == nullptr)
        return;
    for (int32_t i = 0; i < u->m_CardList->get_Count(); ++i)
        if (Card* card = u->m_CardList->get_Item(i);
            card != nullptr && card->get_MaxSkillATB() != 0 && !card->IsValidSkillATB())
            SkillCoolTimeList->Add(card);
    SortCards(SkillCoolTimeList.Get(), &SortByCoolTime);
}

// Slots beyond the list are switched off: with three cards, slots 0 to 2 show and 3 and 4 are
// hidden.
void BattlePresentSituationPopup::UpdateActionSpeedInfo()
{
    for (int32_t i = 0; i < c_nActionSlots; ++i)
    {
        KestoEngine::GameObject* slot = (*arActionSpeedObject)[i];
        if (slot == nullptr)
            continue;
        const bool shown = i < ActionSpeedList->get_Count();
        slot->SetActive(shown);
        if (shown)
            Thumbnail(slot, ActionSpeedList->get_Item(i));
    }
}

void BattlePresentSituationPopup::UpdateSkillCoolTimeInfo()
{
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    for (int32_t i = 0; i < c_nCoolTimeSlots; ++i)
    {
        KestoEngine::GameObject* slot = (*arSkillCoolTimeObject)[i];
        if (slot == nullptr)
            continue;
        Card* card = i < SkillCoolTimeList->get_Count() ? SkillCoolTimeList->get_Item(i) : nullptr;
        const bool shown = card != nullptr && card->get_MaxSkillATB() != 0;
        slot->SetActive(shown);
        if (!shown)
            continue;
        Thumbnail(slot, card);
        // Receives the text for LabelTimeType from GetCoolTimeString, while the returned number
        // goes to LabelTime. Without an engine the labels get 0 and an empty text.
        std::string unit;
        const int32_t number =
            engine != nullptr ? engine->GetCoolTimeString(card->get_SkillATB(), card->get_MaxSkillATB(), unit) : 0;
        if (auto* label = static_cast<zunda::UILabel*>(ChildComponent(slot, "LabelTime", true)))
            label->set_text(brask::String::New(std::to_string(number)));
        if (auto* label = static_cast<zunda::UILabel*>(ChildComponent(slot, "LabelTimeType", true)))
            label->set_text(brask::String::New(unit));
    }
}

// The relation is one-way: a keeper's card counts as in line while the user is at the defenders,
// but a defender's card does not while the user is at the keeper.
bool BattlePresentSituationPopup::IsSameLine(eBATTLEPLAY_POSITION UserPosition, eBATTLEPLAY_POSITION CardPosition)
{
    return UserPosition == CardPosition ||
           (CardPosition == eBATTLEPLAY_POSITION::POS_GK && UserPosition == eBATTLEPLAY_POSITION::POS_DF);
}

int32_t BattlePresentSituationPopup::GetSortIndex(Card* CardInfo)
{
    return ActionSpeedList->IndexOf(CardInfo);
}

void BattlePresentSituationPopup::UpdateTeamInfo()
{
    User* u = PlayerSide();
    if (u == nullptr)
        return;
    const eBATTLEPLAY_POSITION p = u->m_CurrentPosition;
    EachItem([&](eBATTLEPLAY_POSITION line, CBattlePresentSituationItem* item) {
        // IndexOf gives -1 for a card outside ActionSpeedList, so adding 1 turns that into 0 and
        // makes the first card number 1.
        item->UpdateItemInfo(IsSameLine(p, line), GetSortIndex(item->get_CardInfo()) + 1);
    });
}

void BattlePresentSituationPopup::InitTeamInfoByLineMove()
{
    User* u = PlayerSide();
    if (u == nullptr)
        return;
    const eBATTLEPLAY_POSITION p = u->m_CurrentPosition;
    EachItem([&](eBATTLEPLAY_POSITION line, CBattlePresentSituationItem* item) {
        item->InitTeamInfoByLineMove(IsSameLine(p, line), GetSortIndex(item->get_CardInfo()) + 1);
    });
}

// Closes through the team info object that controls the popup instead of switching off its own
// game object.
void BattlePresentSituationPopup::AppBackButtonClick()
{
    if (PopupPanelManager* popups = PopupPanelManager::get_Instance())
        if (popups->m_CTeamInfo.Get() != nullptr)
            popups->m_CTeamInfo->ShowPopup(false);
}

// The strings are the registered names; renaming a C++ member does not change them.
void BattlePresentSituationPopup::Register(brask::ClassBuilder<BattlePresentSituationPopup>& c)
{
    using Self = BattlePresentSituationPopup;
    c.Name("", "BattlePresentSituationPopup")
        .Constructor(&Self::Ctor)
        .Field("PrefabPresentSituation", &Self::PrefabPresentSituation)
        .Field("arActionSpeedObject", &Self::arActionSpeedObject)
        .Field("arSkillCoolTimeObject", &Self::arSkillCoolTimeObject)
        .Field("arTeamInfoTransform", &Self::arTeamInfoTransform)
        .Field("arTeamInfoItemList", &Self::arTeamInfoItemList)
        .Field("ActionSpeedList", &Self::ActionSpeedList)
        .Field("SkillCoolTimeList", &Self::SkillCoolTimeList)
        .Field("m_CurPosition", &Self::m_CurPosition)
        .Method("CreateTeamInfoItem", &Self::CreateTeamInfoItem)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("UpdatePresentSituation", &Self::UpdatePresentSituation)
        .Method("InitTeamInfoByLineMove", &Self::InitTeamInfoByLineMove)
        .Method("IsSameLine", &Self::IsSameLine)
        .Method("GetSortIndex", &Self::GetSortIndex)
        .Method("GetCardPanelSortIndex", &Self::GetCardPanelSortIndex)
        .Method("SortByATB", &Self::SortByATB)
        .Method("SortByCoolTime", &Self::SortByCoolTime)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game
