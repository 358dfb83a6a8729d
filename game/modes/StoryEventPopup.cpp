/*
 * Shows a list of story events as a row of buttons and hands a click back to the code that opened
 * the popup. The popup hides its slots, fills as many as the list and the slot array allow, and
 * passes the same delegate to each filled item. An item works out for itself whether its event is
 * locked, and on a click invokes the delegate with that event. While enabled, the popup is
 * registered with the back button manager, and going back is routed to the MainMatchInfo that
 * holds it.
 */
#include "game/modes/StoryEventPopup.h"

#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/StoryEventManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Gives null for a null key or when there is no DBManager, and callers pass that null straight on
// to set_text.
brask::String* KeyText(brask::String* key)
{
    DBManager* db = DBManager::get_Instance();
    return key != nullptr && db != nullptr ? db->GetText(key) : nullptr;
}

// The title of the first (or the last) scene of `scenario` that has one.
Title* SceneTitle(ScenarioMatch* scenario, bool last)
{
    SceneList* scenes = scenario != nullptr ? scenario->get_Scene() : nullptr;
    Title* found = nullptr;
    for (int32_t i = 0; scenes != nullptr && i < scenes->get_Count(); ++i)
    {
        Scene* scene = scenes->get_Item(i).Get();
        // Untitled scenes are passed over. With titles in scenes 1 and 3 only, `last` false stops
        // at 1, while `last` true runs to the end and keeps 3.
        if (scene == nullptr || scene->get_Title() == nullptr)
            continue;
        found = scene->get_Title();
        if (!last)
            break;
    }
    return found;
}
} // namespace

// ---- The item

void StoryEventPopupItem::ItemAction::Invoke(ScenarioMatch* scene)
{
    void* args[] = {scene};
    DynamicInvoke(args);
}

// Looks the method up by name on the target's own class, asking for exactly one parameter, which
// matches the single argument Invoke packs. The target is dereferenced, so it must not be null.
StoryEventPopupItem::ItemAction* StoryEventPopupItem::ItemAction::Create(brask::Object* target, const char* methodName)
{
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<ItemAction*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

// Slots are refilled, so alpha and collider are set for both outcomes; otherwise a slot locked by
// one event would stay locked for the next.
void StoryEventPopupItem::SetStoryEventPopupItem(ScenarioMatch* ScenarioMatchData, ItemAction* ActionItemClick)
{
    ItemScenarioMatchData = ScenarioMatchData;
    m_ActionItemClick = ActionItemClick;
    if (brask::IsAlive(Label.Get()))
        if (Title* title = SceneTitle(ScenarioMatchData, false))
            Label->set_text(KeyText(title->get_ID2()));
    // An event the player has not seen is locked, unless the match's record says its story was
    // played.
    bool locked = ScenarioMatchData == nullptr ||
                  StoryEventManager::IsValidKeyValue(ScenarioMatchData->get_Key(), ScenarioMatchData->get_EventTime());
    // The record is read only for an event that is locked so far, so it can unlock but never lock.
    // A chapter type of 1 makes the test 1 != 1, false, and the event opens; with another type, or
    // no record, it stays locked. A null event also stays locked.
    if (locked && ScenarioMatchData != nullptr)
        if (const BasicMatch* record = PlayerState::Instance().matches.GetMatchInfo(ScenarioMatchData->get_Key()))
            locked = static_cast<int32_t>(MatchManager::GetStoryChapterType(*record)) != 1;
    const float alpha = locked ? c_fLockedAlpha : 1.0f;
    if (brask::IsAlive(SprBtn.Get()))
        SprBtn->set_alpha(alpha);
    if (brask::IsAlive(LabelBtn.Get()))
        LabelBtn->set_alpha(alpha);
    // The alpha only dims the button; turning off the collider is what keeps a locked event from
    // taking touches.
    if (brask::IsAlive(BtnCollider.Get()))
        BtnCollider->set_enabled(!locked);
}

void StoryEventPopupItem::StoryEventItemBtnClick()
{
    if (m_ActionItemClick == nullptr)
        return;
    // The action may close the popup and fill it again: it gets its own hold of the event.
    brask::Ref<ScenarioMatch> scene = ItemScenarioMatchData;
    brask::Ref<ItemAction> action = m_ActionItemClick;
    action->Invoke(scene.Get());
}

// ---- The popup

void StoryEventPopup::Ctor()
{
    // Starts with two empty slots. SetStoryEventPopup reads the array's length as its limit, so no
    // second constant has to match this one.
    StoryEventPopupItemList = ItemArray::New(2);
}

void StoryEventPopup::SetStoryEventPopup(ScenarioMatchList* ScenarioMatchDataList,
                                         StoryEventPopupItem::ItemAction* ActionItemClick)
{
    ItemArray* slots = StoryEventPopupItemList.Get();
    const int32_t slotCount = slots != nullptr ? static_cast<int32_t>(slots->Length()) : 0;
    // All slots go dark first, so a list of one event after a list of two leaves no old second
    // button showing.
    for (int32_t i = 0; i < slotCount; ++i)
        if (StoryEventPopupItem* slot = (*slots)[i].Get(); brask::IsAlive(slot))
            slot->get_gameObject()->SetActive(false);
    const int32_t count = ScenarioMatchDataList != nullptr ? ScenarioMatchDataList->get_Count() : 0;
    const float first = UIUtil::GetFirstPositionByCenterAlign(0.0f, c_fItemWidthX, count, 0.0f);
    // Only as many events as there are slots can show.
    for (int32_t i = 0; i < count && i < slotCount; ++i)
    {
        StoryEventPopupItem* slot = (*slots)[i].Get();
        // Slot and event share the index, so a missing slot drops its event instead of moving it
        // to the next slot.
        if (!brask::IsAlive(slot))
            continue;
        slot->get_gameObject()->SetActive(true);
        slot->SetStoryEventPopupItem(ScenarioMatchDataList->get_Item(i).Get(), ActionItemClick);
        // With two events the items sit at `first` and `first + c_fItemWidthX`.
        slot->get_transform()->set_localPosition(KestoEngine::Vector3(first + c_fItemWidthX * i, 0.0f, 0.0f));
    }
    // The heading comes from the first event alone: ID1 of its last titled scene, whereas an
    // item's label takes ID2 of the first titled one. A null list has a count of 0, so get_Item(0)
    // is not reached.
    if (count > 0 && brask::IsAlive(LabelMain.Get()))
        if (Title* title = SceneTitle(ScenarioMatchDataList->get_Item(0).Get(), true))
            LabelMain->set_text(KeyText(title->get_ID1()));
}

void StoryEventPopup::AppBackButtonClick()
{
    if (MainMatchInfo* info = m_MatchInfo.Get(); brask::IsAlive(info))
    {
        info->StoryEventCloseBtnClick();
        return;
    }
    // Without a live m_MatchInfo, the search starts at the popup's own transform and climbs until
    // the parent is null; the nearest live MainMatchInfo gets the close.
    for (brask::Ref<KestoEngine::Transform> at = get_transform(); at != nullptr; at = at->get_parent())
        if (MainMatchInfo* info = at->GetComponent<MainMatchInfo>(); brask::IsAlive(info))
        {
            info->StoryEventCloseBtnClick();
            return;
        }
    // Held by nothing that closes it: it closes itself, so the key is not left waiting.
    get_gameObject()->SetActive(false);
}

void StoryEventPopup::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

// Undoes the registration of OnEnable, so a hidden popup does not stay on the manager's list. The
// manager may already be gone, hence the check.
void StoryEventPopup::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
}

void StoryEventPopupItem::ItemAction::Register(brask::ClassBuilder<ItemAction>& c)
{
    c.Name("", "StoryEventPopupItem+ItemAction").Flags(BRASK_CLASS_SEALED).Method("Invoke", &ItemAction::Invoke);
}

void StoryEventPopupItem::Register(brask::ClassBuilder<StoryEventPopupItem>& c)
{
    using Self = StoryEventPopupItem;
    c.Name("", "StoryEventPopupItem")
        .Field("Label", &Self::Label)
        .Field("SprBtn", &Self::SprBtn)
        .Field("LabelBtn", &Self::LabelBtn)
        .Field("BtnCollider", &Self::BtnCollider)
        .Field("ItemScenarioMatchData", &Self::ItemScenarioMatchData)
        .Field("m_ActionItemClick", &Self::m_ActionItemClick)
        .Method("SetStoryEventPopupItem", &Self::SetStoryEventPopupItem)
        .Method("StoryEventItemBtnClick", &Self::StoryEventItemBtnClick);
}

void StoryEventPopup::Register(brask::ClassBuilder<StoryEventPopup>& c)
{
    using Self = StoryEventPopup;
    // Ctor has to be registered here because it makes the slot array; the item needs no such
    // entry, as it sets no starting values.
    c.Name("", "StoryEventPopup")
        .Constructor(&Self::Ctor)
        .Field("m_MatchInfo", &Self::m_MatchInfo)
        .Field("StoryEventPopupItemList", &Self::StoryEventPopupItemList)
        .Field("LabelMain", &Self::LabelMain)
        .Method("SetStoryEventPopup", &Self::SetStoryEventPopup)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterStoryEventPopupClasses()
{
    brask::ClassOf<StoryEventPopupItem::ItemAction>();
    brask::ClassOf<StoryEventPopupItem>();
    brask::ClassOf<StoryEventPopup>();
}
} // namespace game
