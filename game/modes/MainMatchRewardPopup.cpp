/*
 * Turns a match-complete message into a result popup with the outcome, title, counted-up gains and
 * a row of rewards. A SetMatchComplete overload resets the popup's state and fills it from one
 * kind of message; OnEnable only draws that state, so the overload must run before the popup is
 * enabled. Each reward travels as a MainMatchRewardItemData to a copy of the item prefab, where
 * MainMatchRewardItem picks the child named after the reward type and lets the component on it
 * fill itself. Clicks take the same route to that component. OKBtnClick takes the popup out of the
 * lobby's queue and destroys it.
 */
#include "game/modes/MainMatchRewardPopup.h"
#include "game/modes/LobbyNames.h"

#include <iterator>
#include <string>

#include "game/match/User.h"

#include "game/cards/CardInfoPopup.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AsClass.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/ScreenChildren.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "game/resources/ResourceManager.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using KestoEngine::GameObject;
using KestoEngine::Transform;
using KestoEngine::Vector3;
using lobbynames::ChapterName;
using screens::Child;
using screens::S;
using screens::SetActive;

// The strings are names of child objects under a reward item, looked up by SetRewardItem and
// KindChild, so they must match the prefab. A value outside the four cases gives null, which both
// callers take as "no child to show".
const char* RewardName(eMAINMATCH_REWARD type)
{
    switch (type)
    {
        case eMAINMATCH_REWARD::CARD: return "CARD";
        case eMAINMATCH_REWARD::ITEM: return "ITEM";
        case eMAINMATCH_REWARD::GP: return "GP";
        case eMAINMATCH_REWARD::BOSS: return "BOSS";
        default: return nullptr;
    }
}

// Names of the children under the "NORMAL" chapter object; SetShowMatchType passes the result to
// ShowOnly, where null leaves all of them hidden.
const char* StoryModeName(eSTORYMODE mode)
{
    switch (mode)
    {
        case eSTORYMODE::NORMAL: return "NORMAL";
        case eSTORYMODE::CHALLENGE: return "CHALLENGE";
        case eSTORYMODE::HELL: return "HELL";
        default: return nullptr;
    }
}

// Deactivates direct children only. They stay in the hierarchy, so the index and the count remain
// valid during the loop.
void HideChildren(Transform* parent)
{
    if (!brask::IsAlive(parent))
        return;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        SetActive(parent->GetChild(i), false);
}

// Shows only the child named `name` (none when null).
void ShowOnly(Transform* parent, const char* name)
{
    HideChildren(parent);
    if (name != nullptr)
        SetActive(Child(parent, name), true);
}

// Null both when the database is not alive and when GetGameMatch yields no row, so callers have
// one check to make.
Match* MatchRow(int32_t id)
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) ? db->GetGameMatch(id) : nullptr;
}

// A missing text becomes an empty string, which lets callers concatenate the result without a null
// check.
std::string TextOf(const char* key)
{
    brask::String* text = boxes::Text(S(key));
    return text != nullptr ? text->ToUTF8() : std::string();
}

// The text of the row's name key, empty without a row or text.
std::string MatchName(Match* row)
{
    DBManager* db = DBManager::get_Instance();
    if (row == nullptr || !brask::IsAlive(db))
        return std::string();
    brask::String* text = db->GetText(row->get_match_na_id_Symbol());
    return text != nullptr ? text->ToUTF8() : std::string();
}

void ShowIf(GameObject* obj, bool flag)
{
    if (brask::IsAlive(obj))
        obj->SetActive(flag);
}

// Returns a reference into the player state, not a copy. Callers read it at the moment they draw,
// so the totals are those held when SetReward runs.
PlayerAsset& Asset()
{
    return PlayerState::Instance().assets.AssetInfo();
}
} // namespace

// ---- Item data

MainMatchRewardItemData* MainMatchRewardItemData::New(eMAINMATCH_REWARD type, std::array<int32_t, 5> values)
{
    // The meaning of the five values depends on Type. GP and BOSS use only slot 0, the amount.
    // ITEM uses slot 0 for the id and slot 1 for how it was obtained. CARD uses id, obtained-by,
    // level, clover and new flag. Callers may give fewer values, as the rest of the std::array is
    // zero: {300} is stored as 300, 0, 0, 0, 0.
    auto* data = brask::NewObject<MainMatchRewardItemData>();
    data->Type = type;
    data->Value = Values::New(5);
    for (int32_t i = 0; i < 5; ++i)
        (*data->Value)[i] = values[i];
    return data;
}

// Reads a slot without failing: a missing array or an index outside it gives 0. For the flag slots
// 0 means that no marker is shown.
int32_t MainMatchRewardItemData::At(int32_t i)
{
    return Value != nullptr && i >= 0 && i < static_cast<int32_t>(Value->Length()) ? (*Value)[i] : 0;
}

// ---- Item kinds

void MainMatchRewardItemCARD::SetReward(MainMatchRewardItemData* data)
{
    MainMatchRewardItemBASE::SetReward(data);
    // The card is built only for display, from the id in slot 0, the level in slot 2 and the
    // clover in slot 3. Level and clover are narrowed to 16 bits, so they have to stay within 0 to
    // 65535. The thumbnail below and the click handler both use this object, so it must be created
    // first.
    NewInvenCard = InvenCard::New(0, data->At(0), static_cast<uint16_t>(data->At(2)), 0, 0, 0, 0, 0, 0, 0, nullptr,
                                  nullptr, 0, 0, static_cast<uint16_t>(data->At(3)), false);
    ShowIf(IsNewObject.Get(), data->At(4) == 1);
    // Slot 1 selects at most one marker: 1 shows ManagerObject, 2 shows CloverObject and any other
    // value hides both. A colosseum card always passes 0 here and so carries neither.
    ShowIf(ManagerObject.Get(), data->At(1) == 1);
    ShowIf(CloverObject.Get(), data->At(1) == 2);
    if (brask::IsAlive(SprTexture.Get()))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(SprTexture.Get(), NewInvenCard.Get(), true, nullptr);
}

void MainMatchRewardItemCARD::RewardItemClick()
{
    // Does nothing until SetReward has created the card, or when the card popup is not available.
    // The new flag from slot 4 is handed on, so it agrees with the marker shown on the item.
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    CardInfoPopup* popup = brask::IsAlive(boxes) ? As<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (NewInvenCard == nullptr || !brask::IsAlive(popup) || m_data == nullptr)
        return;
    popup->Open(NewInvenCard.Get(), m_data->At(4) == 1, true, nullptr, false, false, true, false, true);
}

void MainMatchRewardItemITEM::SetReward(MainMatchRewardItemData* data)
{
    MainMatchRewardItemBASE::SetReward(data);
    DBManager* db = DBManager::get_Instance();
    Item* row = brask::IsAlive(db) ? db->GetItem(data->At(0)) : nullptr;
    // The stone is set only when the id has an item row. Otherwise m_StoneInfo keeps what it held
    // before, while the two markers below are still updated.
    if (row != nullptr && brask::IsAlive(m_StoneInfo.Get()))
        m_StoneInfo->set_StoneInfo(VornStone::New(0, row->get_Key(), 1, false));
    ShowIf(ManagerObject.Get(), data->At(1) == 1);
    ShowIf(CloverObject.Get(), data->At(1) == 2);
}

void MainMatchRewardItemITEM::RewardItemClick()
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(m_StoneInfo.Get()) || !brask::IsAlive(boxes) || !brask::IsAlive(boxes->StoneInfoPopup.Get()))
        return;
    // The popup opens for the stone that SetReward placed in m_StoneInfo; with no stone set the
    // click has no effect.
    if (VornStone* stone = m_StoneInfo->get_StoneInfo())
        boxes->StoneInfoPopup->OpenStoneInfo(stone);
}

void MainMatchRewardItemGP::SetReward(MainMatchRewardItemData* data)
{
    MainMatchRewardItemBASE::SetReward(data);
    // Label takes the amount of this reward as plain digits, while LabelTotal takes the player's
    // GP from the player state, formatted by UIUtil.
    boxes::SetLabel(Label.Get(), S(std::to_string(data->At(0))));
    boxes::SetLabel(LabelTotal.Get(), UIUtil::ConvertToNumStrWithComma(static_cast<int64_t>(Asset().GP)));
}

void MainMatchRewardItemBOSS::SetReward(MainMatchRewardItemData* data)
{
    MainMatchRewardItemBASE::SetReward(data);
    boxes::SetLabel(Label.Get(), S(std::to_string(data->At(0))));
    // The total comes from BossPoint in the player state; the message's own amount goes only into
    // Label.
    boxes::SetLabel(LabelTotal.Get(), UIUtil::ConvertToNumStrWithComma(static_cast<int32_t>(Asset().BossPoint)));
    if (brask::IsAlive(SprIcon.Get()))
        ResourceManager::get_Instance()->SetBossPointIconSpr(SprIcon.Get());
}

// ---- One item of the row

MainMatchRewardItemBASE* MainMatchRewardItem::KindChild()
{
    // Finds the component again from m_data on each call instead of keeping a pointer to it. Null
    // before SetRewardItem has run, after it was given null, or for a type without a name.
    if (m_data == nullptr)
        return nullptr;
    const char* name = RewardName(m_data->Type);
    Transform* child = name != nullptr ? Child(get_transform(), name) : nullptr;
    return screens::On<MainMatchRewardItemBASE>(child);
}

// All children are hidden before the checks, so null data or an unknown type leaves an empty item
// instead of showing the previous reward. The child is activated before its component gets the
// data.
void MainMatchRewardItem::SetRewardItem(MainMatchRewardItemData* data)
{
    m_transform = get_transform();
    m_data = data;
    HideChildren(m_transform.Get());
    if (data == nullptr)
        return;
    const char* name = RewardName(data->Type);
    if (name == nullptr)
        return;
    Transform* child = Child(m_transform.Get(), name);
    SetActive(child, true);
    if (MainMatchRewardItemBASE* kind = screens::On<MainMatchRewardItemBASE>(child))
        kind->SetReward(data);
}

void MainMatchRewardItem::RewardItemClick()
{
    if (MainMatchRewardItemBASE* kind = KindChild())
        kind->RewardItemClick();
}

// ---- The popup

void MainMatchRewardPopup::Ctor()
{
    // Reserves four places for the transforms that move when there are no rewards. Places may stay
    // unfilled, as SetRevisionPosition skips those that are not alive.
    arRevisionTransforms = TransformArray::New(4);
    m_RewardItemDataList = ItemDataList::New();
    MatchResult = eSTAGERESULT::NOTHING;
    eChapter = eCHAPTER::NOTHING;
    m_GapClosed = false;
}

// The other methods reach the list through here, so they can rely on it not being null even if the
// field was reset after construction.
MainMatchRewardPopup::ItemDataList* MainMatchRewardPopup::Items()
{
    if (m_RewardItemDataList == nullptr)
        m_RewardItemDataList = ItemDataList::New();
    return m_RewardItemDataList.Get();
}

// Every SetMatchComplete overload calls this first, so a field its message does not carry keeps a
// neutral value (0, NOTHING or null) and no rewards of an earlier match remain. m_GapClosed is not
// reset, because the moved transforms do not go back either.
void MainMatchRewardPopup::Clear()
{
    Items()->Clear();
    MatchId = 0;
    MatchResult = eSTAGERESULT::NOTHING;
    eChapter = eCHAPTER::NOTHING;
    MatchTitleName = nullptr;
    GainExp = 0;
    GainGold = 0;
}

void MainMatchRewardPopup::AddItem(MainMatchRewardItemData* data)
{
    Items()->Add(data);
}

// Compares the two scores: 3 to 1 is WIN, 1 to 3 is LOSE and 2 to 2 is DRAW. Only SC_MatchComplete
// goes through here; the other messages bring a result code and never lead to DRAW.
eSTAGERESULT MainMatchRewardPopup::GetMatchResult(int32_t UserPoint, int32_t RivalPoint)
{
    if (UserPoint > RivalPoint)
        return eSTAGERESULT::WIN;
    return UserPoint < RivalPoint ? eSTAGERESULT::LOSE : eSTAGERESULT::DRAW;
}

// Sprite names for the result picture. NOTHING, the value after Clear, falls to the default and
// gives an empty name.
const char* MainMatchRewardPopup::GetMatchResultSprName(eSTAGERESULT result)
{
    switch (result)
    {
        case eSTAGERESULT::WIN: return "result_win";
        case eSTAGERESULT::DRAW: return "result_draw";
        case eSTAGERESULT::LOSE: return "result_lose";
        default: return "";
    }
}

void MainMatchRewardPopup::SetMatchComplete(const SC_MatchComplete& msg)
{
    Clear();
    MatchId = msg.match_id;
    MatchResult = GetMatchResult(msg.point, msg.lose_point);
    Match* row = MatchRow(MatchId);
    // The chapter follows from the class of the row, not from a field of the message: an SMatch
    // row means SPECIAL, any other row NORMAL. NORMAL also makes SetShowMatchType show the story
    // mode.
    eChapter = As<SMatch>(static_cast<brask::Object*>(row)) != nullptr ? eCHAPTER::SPECIAL : eCHAPTER::NORMAL;
    if (row != nullptr)
        MatchTitleName = S(MatchName(row));
    GainExp = msg.get_exp;
    GainGold = msg.get_gold;
    // Added before the cards, so boss points take the first place in the row. Zero adds no item at
    // all.
    if (msg.get_boss_mileage != 0)
        AddItem(MainMatchRewardItemData::New(eMAINMATCH_REWARD::BOSS, {static_cast<int32_t>(msg.get_boss_mileage)}));
    // The card arrays of the message run in parallel, and an id of 0 marks an unused slot. With
    // ids 101, 0, 205 the list gets two items, built from slots 0 and 2, and they stand next to
    // each other without a hole.
    for (size_t i = 0; i < std::size(msg.get_card_id); ++i)
    {
        if (msg.get_card_id[i] == 0)
            continue;
        // The level is one value shared by all cards of the message, while the other values come
        // from the card's own slot. The type is cast unchecked: a number without a name in
        // RewardName still counts as an item and takes up width in the row, but shows nothing.
        AddItem(MainMatchRewardItemData::New(
            static_cast<eMAINMATCH_REWARD>(msg.reward_type[i]),
            {msg.get_card_id[i], msg.reward_gettype[i], msg.get_card_lv, msg.get_card_clover[i], msg.isnewcard[i]}));
    }
}

void MainMatchRewardPopup::SetMatchComplete(const SC_ColosseumComplete& msg)
{
    Clear();
    MatchId = msg.match_id;
    // Here 0 means a win and anything else a loss. The arena and galaxy match messages use 1 for a
    // win, so the tests cannot be shared.
    MatchResult = msg.result != 0 ? eSTAGERESULT::LOSE : eSTAGERESULT::WIN;
    eChapter = eCHAPTER::COLOSSEUM;
    Match* row = MatchRow(MatchId);
    // The bracketed arena title stands in front of the match name. Without a row MatchName is
    // empty and the title is the bracketed part alone.
    MatchTitleName = S("[" + TextOf("ui_profile_arena_title") + "]" + MatchName(row));
    GainExp = msg.get_exp;
    GainGold = 0;
    // GP is paid only for a win, and only when the row's reward is above 0. isChamp serves as both
    // flag and id: 0 takes the reward from the played match, any other value is the id of the row
    // that pays instead.
    if (MatchResult == eSTAGERESULT::WIN)
    {
        // A champion match pays the champion row's reward.
        Match* reward = msg.isChamp != 0 ? MatchRow(msg.isChamp) : row;
        if (reward != nullptr && reward->get_match_reward() > 0)
            AddItem(MainMatchRewardItemData::New(eMAINMATCH_REWARD::GP, {reward->get_match_reward()}));
    }
    // The card does not depend on the result, so a lost match can show one too. Slot 1 is 0,
    // because this message gives no way of obtaining it.
    if (msg.get_card_id != 0)
        AddItem(
            MainMatchRewardItemData::New(static_cast<eMAINMATCH_REWARD>(msg.get_type),
                                         {msg.get_card_id, 0, msg.get_card_lv, msg.get_card_clover, msg.isnewcard}));
}

void MainMatchRewardPopup::SetMatchComplete(const SC_ArenaMatchComplete& msg)
{
    Clear();
    // Only 1 counts as a win; every other code becomes LOSE. MatchId stays 0 from Clear, which
    // does no harm as the match row is read only for the NORMAL chapter.
    MatchResult = msg.result == 1 ? eSTAGERESULT::WIN : eSTAGERESULT::LOSE;
    eChapter = eCHAPTER::ARENA;
    MatchTitleName = S(TextOf("ui_profile_pvp_arena_title"));
    GainExp = msg.earn_exp;
    GainGold = msg.earn_gold;
    if (msg.earn_gp >= 1)
        AddItem(MainMatchRewardItemData::New(eMAINMATCH_REWARD::GP, {msg.earn_gp}));
}

void MainMatchRewardPopup::SetMatchComplete(const SC_GalaxyMatchComplete& msg)
{
    // This message adds no reward items and no gold, so the list stays empty and OnEnable closes
    // the gap where the row would be.
    Clear();
    MatchResult = msg.result == 1 ? eSTAGERESULT::WIN : eSTAGERESULT::LOSE;
    eChapter = eCHAPTER::LEAGUE;
    MatchTitleName = S(TextOf("ui_pvp_main_title"));
    GainExp = msg.earn_exp;
}

void MainMatchRewardPopup::SetMatchComplete(const SC_GalaxyEarnMatchReward& msg)
{
    Clear();
    MatchResult = msg.error_code == 2 ? eSTAGERESULT::LOSE : eSTAGERESULT::WIN;
    eChapter = eCHAPTER::LEAGUE;
    MatchTitleName = S(TextOf("ui_pvp_main_title"));
    GainExp = msg.exp;
    GainGold = msg.type == 1 ? msg.amount : 0;
    if (msg.amount >= 1)
        AddItem(MainMatchRewardItemData::New(eMAINMATCH_REWARD::GP, {msg.amount}));
}

// Runs each time the popup is shown, not just the first time. The steps therefore have to stand
// repetition: the row is rebuilt, the counters start again from 0, and the one step that adds to a
// position is guarded by m_GapClosed.
void MainMatchRewardPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
    SetShowMatchType();
    IncreaseValue(LabelExp.Get(), GainExp);
    IncreaseValue(LabelGold.Get(), GainGold);
    if (brask::IsAlive(SprResult.Get()))
    {
        SprResult->set_spriteName(S(GetMatchResultSprName(MatchResult)));
        // Has to follow the name change, since the size is taken from the sprite that is set at
        // that moment.
        SprResult->MakePixelPerfect();
    }
    boxes::SetLabel(LabelMatchName.Get(), MatchTitleName.Get());
    SetRewardList();
    // The gap closes once: the lobby's queue hides a shown popup behind a more urgent one and shows
    // it again.
    if (Items()->get_Count() == 0 && !m_GapClosed)
    {
        m_GapClosed = true;
        SetRevisionPosition();
    }
}

void MainMatchRewardPopup::OnDisable()
{
    // Pairs with the registration in OnEnable, so a popup hidden by the queue no longer receives
    // the back key.
    boxes::UnregisterBackKey(this);
}

void MainMatchRewardPopup::SetShowMatchType()
{
    // Two levels of children: the chapter's object is shown first, then, for NORMAL alone, the
    // child of the story mode inside it. If the match row is missing, the chapter still shows and
    // the inner children stay as they were.
    ShowOnly(ParentMatchType.Get(), ChapterName(eChapter));
    if (eChapter != eCHAPTER::NORMAL)
        return;
    Match* row = MatchRow(MatchId);
    if (row == nullptr)
        return;
    ShowOnly(Child(ParentMatchType.Get(), "NORMAL"), StoryModeName(row->GetMatchStoryMode()));
}

void MainMatchRewardPopup::IncreaseValue(zunda::UILabel* label, int32_t value)
{
    if (!brask::IsAlive(label))
        return;
    // The component is added by its registered name and then cast without a check, so the string
    // and the cast type must name the same class. The counter runs from 0 to the value: a gain of
    // 120 counts from 0 up to 120, timed by the two constants.
    auto* counter = static_cast<CGraduallyIncreaseNum*>(
        brask::Ref<GameObject>(label->get_gameObject())->AddComponent(S("CGraduallyIncreaseNum")));
    if (counter != nullptr)
        counter->SetIncreaseNumber(0, value, c_fIncTime, c_fIncDTime);
}

void MainMatchRewardPopup::SetRewardList()
{
    const int32_t n = Items()->get_Count();
    // Position of the first item when n items of width c_fItemWidth are centred on 0. Item i then
    // stands c_fItemWidth * i further on, so three items lie at x0, x0 plus one width and x0 plus
    // two widths.
    const float x0 = UIUtil::GetFirstPositionByCenterAlign(0.0f, c_fItemWidth, n, 0.0f);
    if (!brask::IsAlive(PrefabRewardItem.Get()) || !brask::IsAlive(ParentRewardList.Get()))
        return;
    // A popup shown again (the lobby's queue hides it behind a more urgent popup) draws its row anew,
    // not a second row over the first.
    for (int32_t i = ParentRewardList->get_childCount() - 1; i >= 0; --i)
    {
        // Detaching shortens the child list, which is why the loop runs from the end: going
        // upwards would skip every second child. The references keep the transform and its object
        // usable after the detachment, and old items are off and out of the parent before new ones
        // are added.
        brask::Ref<Transform> old = ParentRewardList->GetChild(i);
        brask::Ref<GameObject> item = old->get_gameObject();
        item->SetActive(false);
        old->set_parent(nullptr);
        KestoEngine::Object::Destroy(item.Get());
    }
    for (int32_t i = 0; i < n; ++i)
    {
        brask::Ref<GameObject> obj = zunda::ZundaTools::AddChild(
            brask::Ref<GameObject>(ParentRewardList->get_gameObject()).Get(), PrefabRewardItem.Get());
        // A copy that could not be made leaves its place empty; the others keep their positions,
        // as x depends only on i.
        if (obj == nullptr)
            continue;
        brask::Ref<Transform>(obj->get_transform())->set_localPosition(Vector3(x0 + c_fItemWidth * i, 0, -1));
        if (MainMatchRewardItem* item = obj->GetComponent<MainMatchRewardItem>(); brask::IsAlive(item))
            item->SetRewardItem(Items()->get_Item(i).Get());
    }
}

// Shifts relative to the current position, so a second call would move everything twice as far.
// OnEnable therefore calls it once per popup, and only when the reward list is empty. Only y
// changes.
void MainMatchRewardPopup::SetRevisionPosition()
{
    if (arRevisionTransforms == nullptr)
        return;
    for (int32_t i = 0; i < static_cast<int32_t>(arRevisionTransforms->Length()); ++i)
    {
        Transform* tr = (*arRevisionTransforms)[i].Get();
        if (!brask::IsAlive(tr))
            continue;
        const Vector3 at = tr->get_localPosition();
        tr->set_localPosition(Vector3(at.x, at.y + c_fRevisionPosY, at.z));
    }
}

void MainMatchRewardPopup::OKBtnClick()
{
    // The reference holds the object while the queue works. Removal comes before PlayShowPopup so
    // that the queue no longer has this popup when it moves on to the next. Without a queue the
    // popup is simply destroyed.
    brask::Ref<GameObject> self = get_gameObject();
    if (MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance(); brask::IsAlive(queue))
    {
        queue->RemoveObject(self.Get());
        queue->PlayShowPopup();
    }
    KestoEngine::Object::Destroy(self.Get());
}

// ---- Registration

void MainMatchRewardItemData::Register(brask::ClassBuilder<MainMatchRewardItemData>& c)
{
    // Registered names are strings apart from the C++ identifiers, so renaming a member in code
    // does not change them; this holds for all the Register functions below.
    c.Name("", "MainMatchRewardItemData")
        .Field("Type", &MainMatchRewardItemData::Type)
        .Field("Value", &MainMatchRewardItemData::Value);
}

void MainMatchRewardItemBASE::Register(brask::ClassBuilder<MainMatchRewardItemBASE>& c)
{
    // SetReward and RewardItemClick are registered here on the base only; the derived kinds below
    // register just their own fields.
    c.Name("", "MainMatchRewardItemBASE")
        .Field("m_data", &MainMatchRewardItemBASE::m_data, BRASK_FIELD_PRIVATE)
        .Method("SetReward", &MainMatchRewardItemBASE::SetReward)
        .Method("RewardItemClick", &MainMatchRewardItemBASE::RewardItemClick);
}

void MainMatchRewardItemCARD::Register(brask::ClassBuilder<MainMatchRewardItemCARD>& c)
{
    using Self = MainMatchRewardItemCARD;
    c.Name("", "MainMatchRewardItemCARD")
        .Field("IsNewObject", &Self::IsNewObject)
        .Field("ManagerObject", &Self::ManagerObject)
        .Field("CloverObject", &Self::CloverObject)
        .Field("SprTexture", &Self::SprTexture)
        .Field("NewInvenCard", &Self::NewInvenCard, BRASK_FIELD_PRIVATE);
}

void MainMatchRewardItemITEM::Register(brask::ClassBuilder<MainMatchRewardItemITEM>& c)
{
    using Self = MainMatchRewardItemITEM;
    c.Name("", "MainMatchRewardItemITEM")
        .Field("m_StoneInfo", &Self::m_StoneInfo)
        .Field("ManagerObject", &Self::ManagerObject)
        .Field("CloverObject", &Self::CloverObject);
}

void MainMatchRewardItemGP::Register(brask::ClassBuilder<MainMatchRewardItemGP>& c)
{
    c.Name("", "MainMatchRewardItemGP")
        .Field("Label", &MainMatchRewardItemGP::Label)
        .Field("LabelTotal", &MainMatchRewardItemGP::LabelTotal);
}

void MainMatchRewardItemBOSS::Register(brask::ClassBuilder<MainMatchRewardItemBOSS>& c)
{
    c.Name("", "MainMatchRewardItemBOSS")
        .Field("Label", &MainMatchRewardItemBOSS::Label)
        .Field("LabelTotal", &MainMatchRewardItemBOSS::LabelTotal)
        .Field("SprIcon", &MainMatchRewardItemBOSS::SprIcon);
}

void MainMatchRewardItem::Register(brask::ClassBuilder<MainMatchRewardItem>& c)
{
    c.Name("", "MainMatchRewardItem")
        .Field("m_transform", &MainMatchRewardItem::m_transform, BRASK_FIELD_PRIVATE)
        .Field("m_data", &MainMatchRewardItem::m_data, BRASK_FIELD_PRIVATE)
        .Method("SetRewardItem", &MainMatchRewardItem::SetRewardItem)
        .Method("RewardItemClick", &MainMatchRewardItem::RewardItemClick);
}

void MatchLeagueRewardPopup::Register(brask::ClassBuilder<MatchLeagueRewardPopup>& c)
{
    c.Name("", "MatchLeagueRewardPopup")
        .Field("m_transform", &MatchLeagueRewardPopup::m_transform, BRASK_FIELD_PRIVATE)
        .Method("SetLeagueReward", &MatchLeagueRewardPopup::SetLeagueReward);
}

void MainMatchRewardPopup::Register(brask::ClassBuilder<MainMatchRewardPopup>& c)
{
    using Self = MainMatchRewardPopup;
    // m_GapClosed and the SetMatchComplete overloads are not registered. The flag is therefore
    // plain C++ state that Ctor has to initialise, and the overloads are called directly from C++.
    c.Name("", "MainMatchRewardPopup")
        .Field("ParentMatchType", &Self::ParentMatchType)
        .Field("ParentRewardList", &Self::ParentRewardList)
        .Field("LabelMatchName", &Self::LabelMatchName)
        .Field("LabelExp", &Self::LabelExp)
        .Field("LabelGold", &Self::LabelGold)
        .Field("SprResult", &Self::SprResult)
        .Field("PrefabRewardItem", &Self::PrefabRewardItem)
        .Field("arRevisionTransforms", &Self::arRevisionTransforms)
        .Field("m_RewardItemDataList", &Self::m_RewardItemDataList, BRASK_FIELD_PRIVATE)
        .Field("MatchId", &Self::MatchId, BRASK_FIELD_PRIVATE)
        .Field("MatchResult", &Self::MatchResult, BRASK_FIELD_PRIVATE)
        .Field("eChapter", &Self::eChapter, BRASK_FIELD_PRIVATE)
        .Field("MatchTitleName", &Self::MatchTitleName, BRASK_FIELD_PRIVATE)
        .Field("GainExp", &Self::GainExp, BRASK_FIELD_PRIVATE)
        .Field("GainGold", &Self::GainGold, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OKBtnClick", &Self::OKBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

// Stands outside the namespace, hence the qualified enum name. The registered underlying type is
// int32_t, the same width as the slots of a reward's data.
BRASK_ENUM_REGISTER(game::eMAINMATCH_REWARD)
{
    c.Name("", "eMAINMATCH_REWARD").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMainMatchRewardPopupClasses()
{
    // A class added to this file needs a line here too, as nothing else in the file refers to its
    // Register function.
    brask::ClassOf<MainMatchRewardItemData>();
    brask::ClassOf<MainMatchRewardItemBASE>();
    brask::ClassOf<MainMatchRewardItemCARD>();
    brask::ClassOf<MainMatchRewardItemITEM>();
    brask::ClassOf<MainMatchRewardItemGP>();
    brask::ClassOf<MainMatchRewardItemBOSS>();
    brask::ClassOf<MainMatchRewardItem>();
    brask::ClassOf<MatchLeagueRewardPopup>();
    brask::ClassOf<MainMatchRewardPopup>();
}
} // namespace game
