/*
 * Draws two login-reward calendars, the daily one and the returning-user one, and decides when
 * either may open. The account's day counters start at 1; on activation each popup turns its
 * counter into a zero-based day, looks up that day's row, saves the counter to PlayerPrefs, fills
 * its slots and joins the lobby popup queue. Both kinds of slot share their drawing code and
 * differ in how they mark a reached day. IsValidShowDailyEvent has to be asked before the popup is
 * activated, because activation saves the day and a later login check finds it already shown.
 * Closing hides the popup and lets the queue move on.
 */
#include "game/lobby/DailyEventPopup.h"

#include <string>

#include "game/core/ScreenBasics.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/resources/ResourceManager.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/effects/Blinks.h"          // CSwitchOnOff2
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/bindings/ScriptingFormat.h"  // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// The daily and returning-user popups wait behind the package offers and the friend-point box.
constexpr int32_t kPopupPriority = 4;
// A card's thumbnail and the boxes' icons are drawn at this size in a day's slot: between its day
// number above and its reward's text below.
constexpr float kRewardPictureSize = 36.0f;
// A card's thumbnail stands this far in front of the slot.
constexpr float kThumbnailForward = 0.1f;

brask::String* DailyStr(const std::string& text)
{
    return brask::String::New(text);
}

std::string TextOf(const char* key)
{
    return TableHolders::GetText(DailyStr(key))->ToUTF8();
}

// The table text under key is itself the pattern that value is put into, so the wording around a
// number stays in the text table.
std::string Formatted(const char* key, int64_t value)
{
    return FormatValues(TextOf(key), value);
}

// A component that is missing or destroyed is passed over, so a slot can do without some of its
// effects.
void SetEnabled(KestoEngine::ZedaDurerurod* b, bool enabled)
{
    if (brask::IsAlive(b))
        b->set_enabled(enabled);
}

// The save key with the account's handle, so that every account on the device keeps its own day.
brask::String* SaveKey(const char* pattern)
{
    return DailyStr(FormatValues(pattern, PlayerAssetManager::get_Instance().AssetInfo().UserHandle));
}

// Whether a calendar may open: never during a tutorial, never while the other calendar is the one
// in force, always from its button, and by itself only when the day counted differs from the day
// last shown (a missing record counts as different).
bool MayShow(bool byLogin, bool quietRuns, bool forQuiet, const char* saveKey, const std::string& saveValue)
{
    // Tested before byLogin, so a running tutorial of either type keeps the calendar shut even
    // when it is opened from its button.
    if (TutorialService::Current().IsProgressTutorial(eTutorialType::NORMAL) ||
        TutorialService::Current().IsProgressTutorial(eTutorialType::TRIGGER))
        return false;
    // The daily popup passes false for forQuiet and the returning-user popup true, while both
    // derive quietRuns from the same counter. For any one account state, just one of the two gets
    // past this test.
    if (quietRuns != forQuiet)
        return false;
    if (!byLogin)
        return true;
    // The saved value is a prefix followed by the day counter. With a record written on day 4 and
    // a counter of 5, the strings differ and the popup may open; once 5 has been saved they match,
    // and the next login check answers no.
    brask::Ref<brask::String> stored = KestoEngine::PlayerPrefs::GetString(SaveKey(saveKey), brask::String::Empty());
    return stored == nullptr || stored->ToUTF8() != saveValue;
}

// The bottom bar shown and slid in from its start.
void ShowBottom(KestoEngine::Transform* bottom)
{
    if (!brask::IsAlive(bottom))
        return;
    brask::Ref<KestoEngine::GameObject> go = bottom->get_gameObject();
    go->SetActive(true);
    if (zunda::TweenPosition* slide = go->GetComponent<zunda::TweenPosition>())
    {
        // Reset follows Play(true) so that the bar slides in from its start again, even when an
        // earlier opening left it at its end.
        slide->Play(true);
        slide->Reset();
    }
}

// Joins the lobby popup queue once; the queue's own re-activation finds it there and leaves it up.
void JoinQueue(KestoEngine::GameObject* popup)
{
    MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance();
    // OnEnable comes through here on each activation, the queue's own included. Without the
    // IsHaveObject test, being shown by the queue would add the popup a second time and start the
    // queue again from within.
    if (!brask::IsAlive(queue) || queue->IsHaveObject(popup))
        return;
    queue->AddObject(popup, kPopupPriority);
    queue->PlayShowPopup();
}

// Callers switch the popup off first, then name it here as the one that is done. Without a live
// queue nothing follows the closed popup.
void LeaveAndShowNext(KestoEngine::GameObject* popup)
{
    if (MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance(); brask::IsAlive(queue))
        queue->ShowNextPopup(popup);
}

// idx is zero-based. A login counter of 0 becomes day -1 in OnEnable, and the test on idx turns
// that into a null row without asking the table.
Dailyevent* DailyRow(int32_t type, int32_t idx)
{
    DBManager* db = DBManager::get_Instance();
    return brask::IsAlive(db) && idx >= 0 ? db->GetDailyEvent(type, idx) : nullptr;
}

Dailyevent* QuietRow(int32_t idx)
{
    // The table's own lookup raises beyond its rows; a day past the table simply has none.
    DBManager* db = DBManager::get_Instance();
    // With a table of 7 rows, indices 0 to 6 reach the lookup and 7 gives null. The list is tested
    // for null before its count is read.
    if (!brask::IsAlive(db) || idx < 0 || db->m_QuietDailyEventList == nullptr ||
        idx >= db->m_QuietDailyEventList->get_Count())
        return nullptr;
    return db->GetQuietDailyEvent(idx);
}
} // namespace

// ---- A day -------------------------------------------------------------------------------------
brask::String* DailyRewardDay::GetTypeValue(Dailyevent* row)
{
    if (row == nullptr)
        return brask::String::Empty();
    // What Value means depends on Content: an amount for the first four kinds, a character id for
    // CARD and a box id for the two box kinds.
    const int32_t value = row->get_Value();
    switch (row->get_Content())
    {
        case eMissionRewardType::GOLD: return DailyStr(Formatted("dailyevent_reward_Gold", value));
        case eMissionRewardType::CRY: return DailyStr(Formatted("dailyevent_reward_CRY", value));
        case eMissionRewardType::GP: return DailyStr(Formatted("dailyevent_reward_GP", value));
        case eMissionRewardType::FP: return DailyStr(Formatted("dailyevent_reward_FP", value));
        case eMissionRewardType::CARD:
        {
            Character* character = TableHolders::GetCharacter(value);
            if (character == nullptr)
                return brask::String::Empty();
            // Two lookups are chained: the character row gives the key of its name, and the name
            // found under that key goes into the card pattern.
            const std::string name =
                brask::Ref<brask::String>(TableHolders::GetText(character->get_Ch_Name_ID_Symbol()))->ToUTF8();
            return DailyStr(FormatValues(TextOf("dailyevent_reward_CARD"), name));
        }
        case eMissionRewardType::CARDBOX:
        {
            Box* box = TableHolders::GetBox(value);
            // An id without a row still gets a general box text, formatted with 0, where an
            // unknown character above gives an empty label.
            if (box == nullptr)
                return DailyStr(Formatted("ui_randombox_player_singular", 0));
            // The text key is built from the box's id: box 12 reads the text
            // box_name_character_12.
            return TableHolders::GetText(DailyStr(FormatValues("box_name_character_{0}", box->get_Box_id())));
        }
        case eMissionRewardType::ITEMBOX:
        {
            // Item boxes have their own table and key prefix, so box 12 here reads
            // box_name_item_12.
            Boxitem* box = TableHolders::GetBoxItem(value);
            if (box == nullptr)
                return DailyStr(Formatted("ui_randombox_vorn_singular", 0));
            return TableHolders::GetText(DailyStr(FormatValues("box_name_item_{0}", box->get_Box_id())));
        }
        default: return brask::String::Empty();
    }
}

brask::String* DailyRewardDay::GetTypeSpriteName(Dailyevent* row)
{
    if (row == nullptr)
        return brask::String::Empty();
    return GetKindSpriteName(row->get_Content());
}

brask::String* DailyRewardDay::GetKindSpriteName(eMissionRewardType kind)
{
    switch (kind)
    {
        case eMissionRewardType::GOLD: return DailyStr("MissonReward_txt_gold");
        case eMissionRewardType::CRY: return DailyStr("crystal_icon_m2");
        case eMissionRewardType::GP: return DailyStr("honor_icon_s");
        case eMissionRewardType::FP: return DailyStr("friendShip_icon_s");
        case eMissionRewardType::CARDBOX: return DailyStr("randomBox_card");
        case eMissionRewardType::ITEMBOX: return DailyStr("randomBox_stone");
        // CARD ends up here too. It has no fixed icon, because DrawReward gives its slot the
        // character's thumbnail.
        default: return brask::String::Empty();
    }
}

// Compares a zero-based day with the row's one-based Index. On the third day nTodayIndex is 2, so
// rows with Index 1 to 3 count as reached, today's among them. The row must not be null; both
// SetEventItem methods check that first.
bool DailyRewardDay::IsReached(int32_t nTodayIndex, Dailyevent* row)
{
    return nTodayIndex >= row->get_Index() - 1;
}

// Fills what both calendars' slots have in common: day number, reward text and picture. Each
// label, the sprite and the resource manager are tested separately, so a slot that lacks one still
// gets the rest. The row must not be null.
void DailyRewardDay::DrawReward(Dailyevent* row)
{
    const eMissionRewardType kind = row->get_Content();
    ResourceManager* resources = ResourceManager::get_Instance();
    if (brask::IsAlive(LabelDay.Get()))
        LabelDay->set_text(DailyStr(std::to_string(row->get_Index())));
    const bool box = kind == eMissionRewardType::CARDBOX || kind == eMissionRewardType::ITEMBOX;
    if (brask::IsAlive(LabelValue.Get()))
    {
        LabelValue->set_text(GetTypeValue(row));
        if (brask::IsAlive(resources))
        {
            LabelValue->set_color(resources->GetRewardColor(kind));
            // Outline style and colour are set for the box kinds alone; for other rewards the
            // label keeps the effect it already has.
            if (box)
            {
                LabelValue->set_effectStyle(zunda::UILabel::Effect::Outline);
                LabelValue->set_effectColor(resources->GetRewardOutLineColor(kind));
            }
        }
    }
    if (!brask::IsAlive(SprType.Get()))
        return;
    brask::Ref<KestoEngine::Transform> icon = SprType->get_transform();
    // Cards are finished inside this branch and return early, so the icon name and original-size
    // steps below do not replace the thumbnail.
    if (kind == eMissionRewardType::CARD)
    {
        Character* character = TableHolders::GetCharacter(row->get_Value());
        if (character != nullptr && brask::IsAlive(resources))
            resources->SetCharThumbnailImgSpr(SprType.Get(), character, 0, false, nullptr, 0, 0);
        // Draw calls of other atlases go back to front by their distance from the camera, which
        // looks along the slot's forward: the thumbnail stands that little nearer than the slot's
        // plate (against its forward), the same distance however often the day is drawn.
        const KestoEngine::Vector3 at = icon->get_localPosition();
        // Assigning z instead of subtracting from at.z keeps a second draw at -0.1, where it would
        // otherwise drift to -0.2.
        icon->set_localPosition(KestoEngine::Vector3(at.x, at.y, -kThumbnailForward));
        icon->set_localScale(KestoEngine::Vector3(kRewardPictureSize, kRewardPictureSize, 1));
        return;
    }
    SprType->set_spriteName(GetTypeSpriteName(row));
    if (brask::IsAlive(resources))
        resources->SetSpriteOriginScale(SprType.Get());
    // Has to come after SetSpriteOriginScale, whose result it overrides: boxes are forced to 36 by
    // 36, while the other icons keep the size that call gives them.
    if (box)
        icon->set_localScale(KestoEngine::Vector3(kRewardPictureSize, kRewardPictureSize, 1));
}

// The frame follows bToday in both directions, while the two tweens and the blink are only
// switched on here. EnableByButtonClick is what switches them off.
void DailyRewardDay::SetToday(bool bToday)
{
    SetActive(SprTodayFrame.Get(), bToday);
    if (!bToday)
        return;
    SetEnabled(TwAlpha.Get(), true);
    SetEnabled(TwScale.Get(), true);
    SetEnabled(Switchonoff.Get(), true);
}

// Takes back what SetToday(true) switched on, leaving the slot without frame or animation. Check
// marks, masks and dimming stay as SetEventItem left them.
void DailyRewardDay::EnableByButtonClick()
{
    SetEnabled(TwAlpha.Get(), false);
    SetEnabled(TwScale.Get(), false);
    SetEnabled(Switchonoff.Get(), false);
    SetActive(SprTodayFrame.Get(), false);
}

void DailyEventItem::SetEventItem(int32_t nTodayIndex, Dailyevent* row, bool bToday)
{
    if (row == nullptr)
        return;
    DrawReward(row);
    const bool reached = IsReached(nTodayIndex, row);
    SetActive(ParentCheck.Get(), reached);
    SetActive(SprMask.Get(), reached);
    SetToday(bToday);
    // Today counts as reached, so its mask was switched on just above. Removing it leaves today's
    // reward uncovered beside its check mark, while earlier days stay masked.
    if (bToday)
        SetActive(SprMask.Get(), false);
}

void QuietDailyEventItem::SetEventItem(int32_t nTodayIndex, Dailyevent* row, bool bToday)
{
    if (row == nullptr)
        return;
    DrawReward(row);
    const bool reached = IsReached(nTodayIndex, row);
    SetActive(ParentCheck.Get(), reached);
    // Reached days are dimmed here instead of masked, and today is dimmed with them. The value for
    // days not yet reached is written as well, so a slot drawn again for such a day returns to
    // full opacity.
    const float alpha = reached ? 0.5f : 1.0f;
    if (brask::IsAlive(SprType.Get()))
        SprType->set_alpha(alpha);
    if (brask::IsAlive(LabelValue.Get()))
        LabelValue->set_alpha(alpha);
    SetToday(bToday);
}

// ---- The daily attendance popup ----------------------------------------------------------------
brask::String* DailyEventPopup::get_SaveUserDaily()
{
    // MayShow builds its key from the same c_strSaveDay, so the record written under this key is
    // the one the login check reads. The two must stay in step.
    return SaveKey(c_strSaveDay);
}

// The string compared has to be built just as SaveDailyEvent builds it, prefix then DailyLogin. If
// the two forms differed, each login check would take the day for a new one.
bool DailyEventPopup::IsValidShowDailyEvent(bool byLogin)
{
    const PlayerAsset& a = PlayerAssetManager::get_Instance().AssetInfo();
    return MayShow(byLogin, a.QuietDailyLogin != 0, false, c_strSaveDay,
                   c_strSaveDayData + std::to_string(a.DailyLogin));
}

void DailyEventPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
    const PlayerAsset& a = PlayerAssetManager::get_Instance().AssetInfo();
    m_nType = a.DailyLoginXml;
    // DailyLogin 1 gives day 0, which belongs to row 0 and to the child named DailyEventItem0. The
    // lookup below and SetStaticText both depend on this value being set first.
    m_nDay = a.DailyLogin - 1;
    m_DailyEventData = DailyRow(m_nType, m_nDay);
    SetStaticText();
    // Saved on opening, not on closing: from here on a login check for the same day finds it
    // shown, however the popup goes away.
    SaveDailyEvent();
    for (int32_t i = 0; i < c_MaxEventCount && brask::IsAlive(m_ParentList.Get()); ++i)
    {
        Dailyevent* row = DailyRow(m_nType, i);
        // Slots are found by child name, counting from 0. A missing child, component or row skips
        // that slot and the loop goes on.
        brask::Ref<KestoEngine::Transform> at = m_ParentList->Find(DailyStr("DailyEventItem" + std::to_string(i)));
        DailyEventItem* item =
            at != nullptr ? brask::Ref<KestoEngine::GameObject>(at->get_gameObject())->GetComponent<DailyEventItem>()
                          : nullptr;
        // Today is recognised by comparing row pointers, which relies on GetDailyEvent returning
        // the same object for the same type and index. On a day past the last slot no row in the
        // loop is today's, and no slot is highlighted.
        if (row != nullptr && brask::IsAlive(item))
            item->SetEventItem(m_nDay, row, row == m_DailyEventData.Get());
    }
    // Shown once the day has run past the slots. If there were 28, a DailyLogin of 28 would give
    // day 27 and keep it hidden, and 29 would give day 28 and show it.
    SetActive(m_ParentFull.Get(), m_nDay > c_MaxEventCount - 1);
    ShowBottom(m_ParentBottom.Get());
    JoinQueue(get_gameObject());
}

// Pairs with the registration in OnEnable, so that a hidden popup no longer takes the back key.
void DailyEventPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

// Strips an open popup of today's highlight and the bottom bar. It has to run after activation,
// because OnEnable switches both of them on.
void DailyEventPopup::EnableByButtonClick()
{
    for (int32_t i = 0; i < c_MaxEventCount && brask::IsAlive(m_ParentList.Get()); ++i)
    {
        brask::Ref<KestoEngine::Transform> at = m_ParentList->Find(DailyStr("DailyEventItem" + std::to_string(i)));
        if (at == nullptr)
            continue;
        if (DailyEventItem* item =
                brask::Ref<KestoEngine::GameObject>(at->get_gameObject())->GetComponent<DailyEventItem>())
            item->EnableByButtonClick();
    }
    SetActive(m_ParentBottom.Get(), false);
}

// The order is hide, callback, queue: ActClosePopup runs with this popup already inactive and
// before the queue brings up the next one. The callback is optional.
void DailyEventPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
    if (ActClosePopup != nullptr)
        ActClosePopup->Invoke();
    LeaveAndShowNext(get_gameObject());
}

// Stores the counter itself and not m_nDay, which is one lower, because the login check compares
// against the counter.
void DailyEventPopup::SaveDailyEvent()
{
    const int32_t day = PlayerAssetManager::get_Instance().AssetInfo().DailyLogin;
    KestoEngine::PlayerPrefs::SetString(get_SaveUserDaily(), DailyStr(c_strSaveDayData + std::to_string(day)));
}

// Reads m_nDay, so it must run after OnEnable has set it. Up to the last slot the text carries the
// one-based day, so day index 4 reads as 5; past it, a fixed text without a number is used.
void DailyEventPopup::SetStaticText()
{
    if (!brask::IsAlive(LabelInfo.Get()))
        return;
    if (m_nDay > c_MaxEventCount - 1)
        LabelInfo->set_text(DailyStr(TextOf("dailyevent_reward_29")));
    else
        LabelInfo->set_text(DailyStr(Formatted("dailyevent_reward0", m_nDay + 1)));
}

// ---- The returning-user popup ------------------------------------------------------------------
brask::String* QuietDailyEventPopup::get_SaveUserDaily()
{
    return SaveKey(c_strSaveDay);
}

bool QuietDailyEventPopup::IsValidShowDailyEvent(bool byLogin)
{
    // The same counter decides whether this calendar is in force and forms the value compared. A
    // counter of 0 is turned away by the first use and does not reach the comparison.
    const PlayerAsset& a = PlayerAssetManager::get_Instance().AssetInfo();
    return MayShow(byLogin, a.QuietDailyLogin != 0, true, c_strSaveDay,
                   c_strSaveDayData + std::to_string(a.QuietDailyLogin));
}

void QuietDailyEventPopup::OnEnable()
{
    boxes::RegisterBackKey(this);
    // A counter of 3 gives day index 2 for the row lookup and the slots; the label below adds the
    // 1 back and shows 3.
    m_nDay = PlayerAssetManager::get_Instance().AssetInfo().QuietDailyLogin - 1;
    m_QuietDailyEventData = QuietRow(m_nDay);
    if (brask::IsAlive(LabelBottomInfo.Get()))
        LabelBottomInfo->set_text(DailyStr(Formatted("ui_returnuser_reward_give", m_nDay + 1)));
    SaveDailyEvent();
    // These slots come from an array instead of by child name, so the loop stops at the shorter of
    // c_MaxEventCount and the array's length. Days beyond the table come back from QuietRow as
    // null and are skipped.
    if (arQuietDailyEventItems != nullptr)
        for (int32_t i = 0; i < c_MaxEventCount && i < static_cast<int32_t>(arQuietDailyEventItems->Length()); ++i)
        {
            Dailyevent* row = QuietRow(i);
            QuietDailyEventItem* item = (*arQuietDailyEventItems)[i].Get();
            if (row != nullptr && brask::IsAlive(item))
                item->SetEventItem(m_nDay, row, row == m_QuietDailyEventData.Get());
        }
    ShowBottom(m_ParentBottom.Get());
    JoinQueue(get_gameObject());
}

void QuietDailyEventPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

// Walks the whole array without the c_MaxEventCount limit. Like its daily counterpart it must
// follow activation, which sets the highlight and shows the bar.
void QuietDailyEventPopup::EnableByButtonClick()
{
    if (arQuietDailyEventItems != nullptr)
        for (brask::Ref<QuietDailyEventItem>& item : *arQuietDailyEventItems)
            if (brask::IsAlive(item.Get()))
                item->EnableByButtonClick();
    SetActive(m_ParentBottom.Get(), false);
}

// There is no close callback here: the popup is hidden and the queue moves straight on.
void QuietDailyEventPopup::CloseBtnClick()
{
    get_gameObject()->SetActive(false);
    LeaveAndShowNext(get_gameObject());
}

// Writes prefix and counter in the form that this popup's IsValidShowDailyEvent compares, so a
// change to one needs the same change in the other.
void QuietDailyEventPopup::SaveDailyEvent()
{
    const int32_t day = PlayerAssetManager::get_Instance().AssetInfo().QuietDailyLogin;
    KestoEngine::PlayerPrefs::SetString(get_SaveUserDaily(), DailyStr(c_strSaveDayData + std::to_string(day)));
}

// ---- Registration ------------------------------------------------------------------------------
void DailyRewardDay::Register(brask::ClassBuilder<DailyRewardDay>& c)
{
    using Self = DailyRewardDay;
    c.Name("", "DailyRewardDay")
        .Field("LabelDay", &Self::LabelDay)
        .Field("LabelValue", &Self::LabelValue)
        .Field("SprType", &Self::SprType)
        .Field("SprTodayFrame", &Self::SprTodayFrame)
        .Field("ParentCheck", &Self::ParentCheck)
        .Field("TwAlpha", &Self::TwAlpha)
        .Field("TwScale", &Self::TwScale)
        .Field("Switchonoff", &Self::Switchonoff)
        .Method("EnableByButtonClick", &Self::EnableByButtonClick);
}

// Lists just the mask and the method added here; the labels, sprite and tweens used for drawing
// are registered by DailyRewardDay.
void DailyEventItem::Register(brask::ClassBuilder<DailyEventItem>& c)
{
    c.Name("", "DailyEventItem")
        .Field("SprMask", &DailyEventItem::SprMask)
        .Method("SetEventItem", &DailyEventItem::SetEventItem);
}

void QuietDailyEventItem::Register(brask::ClassBuilder<QuietDailyEventItem>& c)
{
    c.Name("", "QuietDailyEventItem").Method("SetEventItem", &QuietDailyEventItem::SetEventItem);
}

void DailyEventPopup::Register(brask::ClassBuilder<DailyEventPopup>& c)
{
    using Self = DailyEventPopup;
    c.Name("", "DailyEventPopup")
        .Field("m_ParentBottom", &Self::m_ParentBottom)
        .Field("m_ParentList", &Self::m_ParentList)
        .Field("m_ParentFull", &Self::m_ParentFull)
        .Field("LabelInfo", &Self::LabelInfo)
        .Field("m_nDay", &Self::m_nDay)
        .Field("m_nType", &Self::m_nType)
        .Field("m_DailyEventData", &Self::m_DailyEventData)
        .Field("ActClosePopup", &Self::ActClosePopup)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("EnableByButtonClick", &Self::EnableByButtonClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("SaveDailyEvent", &Self::SaveDailyEvent)
        .Method("SetStaticText", &Self::SetStaticText);
}

// No type field is listed, unlike for the daily popup: this calendar picks its rows by day alone.
void QuietDailyEventPopup::Register(brask::ClassBuilder<QuietDailyEventPopup>& c)
{
    using Self = QuietDailyEventPopup;
    c.Name("", "QuietDailyEventPopup")
        .Field("m_ParentBottom", &Self::m_ParentBottom)
        .Field("arQuietDailyEventItems", &Self::arQuietDailyEventItems)
        .Field("LabelBottomInfo", &Self::LabelBottomInfo)
        .Field("m_nDay", &Self::m_nDay)
        .Field("m_QuietDailyEventData", &Self::m_QuietDailyEventData)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("EnableByButtonClick", &Self::EnableByButtonClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("SaveDailyEvent", &Self::SaveDailyEvent);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterDailyEventPopupClasses()
{
    brask::ClassOf<DailyRewardDay>();
    brask::ClassOf<DailyEventItem>();
    brask::ClassOf<QuietDailyEventItem>();
    brask::ClassOf<DailyEventPopup>();
    brask::ClassOf<QuietDailyEventPopup>();
}
} // namespace game
