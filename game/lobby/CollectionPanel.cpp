/*
 * Runs the collection book: six tabs that share one scrolling list of collections, and a seventh
 * with the stones. Init attaches the tab handlers and fills the stone page once, while the list is
 * rebuilt by BuildRows each time one of its tabs opens. A tab change goes through OnStateChange,
 * which fades out the current page and remembers the wanted one in m_NextPage; the end of the fade
 * calls OpenPage, which makes it m_CurPage and fades it in. Closing runs the parts' closing
 * animation, and its end unloads the sub-scene.
 */
#include "game/lobby/CollectionPanel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/core/Util.h" // GetAlphaOrderChilds
#include "game/dbmanager/DBManager.h"
#include "game/lobby/CollectionBookParts.h"
#include "game/lobby/CollectionListItem.h"
#include "game/lobby/CollectionPopupBehaviour.h"
#include "game/lobby/ItemCollectionSet.h"
#include "game/lobby/MenuMain.h"
#include "game/player/CollectionManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/player/VornStone.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/StonesRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"
#include "zunda/UITable.h"

namespace game
{
namespace
{
// The pages fade in this long after they were built (or chosen).
constexpr float kFadeInDelay = 0.1f;
constexpr int32_t kRareStone = 3; // It_rare of a unique stone

// Looks for the panel on the component's own game object and does nothing if there is none.
void SetPanelAlpha(KestoEngine::Component* at, float alpha)
{
    if (!brask::IsAlive(at))
        return;
    if (auto* panel = brask::Ref<KestoEngine::GameObject>(at->get_gameObject())->GetComponent<zunda::UIPanel>();
        brask::IsAlive(panel))
        panel->set_alpha(alpha);
}

// Binds OnClickStone to this panel, looked up by its name and its parameter count of 1. Both must
// match the registered method.
System::MulticastDelegate* StoneTap(CollectionPanel* panel)
{
    return System::MulticastDelegate::Create(
        System::Action::StaticClass(), panel,
        brask_class_get_method_from_name(CollectionPanel::StaticClass(), "OnClickStone", 1));
}
} // namespace

// Both page fields start at fire, so TweenOf(m_CurPage) has a defined answer before any page has
// been opened.
void CollectionPanel::Ctor()
{
    m_ComeOutObjList = ComeOutList::New();
    m_CurPage = eColElement::fire;
    m_NextPage = eColElement::fire;
    m_StoneCollection = StoneBook::New();
}

// Returns null when there is no lobby, when the screen is absent or of another type, and when the
// panel is no longer alive, so callers need just a null check.
CollectionPanel* CollectionPanel::OfLobby()
{
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    CollectionPanel* panel = lobby != nullptr ? As<CollectionPanel>(lobby->GetScreen("CollectionPanel")) : nullptr;
    return brask::IsAlive(panel) ? panel : nullptr;
}

// The six element pages share the scroll list's tween and the stone page has its own. Two
// different element pages therefore give the same pointer, which OnStateChange has to allow for.
zunda::TweenAlpha* CollectionPanel::TweenOf(eColElement page)
{
    zunda::TweenAlpha* tween = page == eColElement::vornstone ? m_VornStonePanelTw.Get() : m_ScorllPanelTw.Get();
    return brask::IsAlive(tween) ? tween : nullptr;
}

// Gives the tab's checkbox, or null when it is unset or no longer alive, so callers can skip tabs
// the layout does not have.
zunda::UICheckbox* CollectionPanel::TabOf(eColElement page)
{
    zunda::UICheckbox* tab = nullptr;
    switch (page)
    {
        case eColElement::fire: tab = m_FireRadioBtn.Get(); break;
        case eColElement::electric: tab = m_ElectricRadioBtn.Get(); break;
        case eColElement::wind: tab = m_WindRadioBtn.Get(); break;
        case eColElement::light: tab = m_LightRadioBtn.Get(); break;
        case eColElement::darkness: tab = m_DarknessRadioBtn.Get(); break;
        case eColElement::special: tab = m_SpecialRadioBtn.Get(); break;
        case eColElement::vornstone: tab = m_VornStoneRadioBtn.Get(); break;
    }
    return brask::IsAlive(tab) ? tab : nullptr;
}

// Runs its setup once, on the first Open, whether that call opens or closes the book.
void CollectionPanel::Init()
{
    if (m_IsInit)
        return;
    // Both pages start invisible. OnStateChange relies on the zero alpha of the list to open the
    // first element page without fading out an empty one.
    SetPanelAlpha(m_ScrollPanel.Get(), 0);
    if (brask::IsAlive(m_VornStonePanel.Get()))
        m_VornStonePanel->set_alpha(0);
    // Pairs each page with the name of its handler. The names must match the registered methods,
    // and a new tab needs an entry here, in TabOf and in the macro list of handlers.
    static constexpr std::pair<eColElement, const char*> kTabs[] = {
        {eColElement::fire, "OnFireState"},           {eColElement::wind, "OnWindState"},
        {eColElement::electric, "OnElectricState"},   {eColElement::light, "OnLightState"},
        {eColElement::darkness, "OnDarknessState"},   {eColElement::special, "OnSpecialState"},
        {eColElement::vornstone, "OnVornStoneState"},
    };
    for (const auto& [page, handler] : kTabs)
        if (zunda::UICheckbox* tab = TabOf(page))
            tab->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, handler);
    // Only the first part reports the end of closing, so that OnEndClose is not called once for
    // every part.
    if (m_ComeOutObjList != nullptr && m_ComeOutObjList->get_Count() > 0)
        if (SimpleComeOutBehaviour* first = m_ComeOutObjList->get_Item(0).Get(); brask::IsAlive(first))
            first->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "OnEndClose"));
    LoadItemCollection();
    m_IsInit = true;
}

// Runs when the closing animation has ended, not when Close was asked for; unloading earlier would
// cut the animation off.
void CollectionPanel::OnEndClose()
{
    // Both alphas go back to 0, the same starting point Init sets up.
    for (zunda::TweenAlpha* tween : {m_ScorllPanelTw.Get(), m_VornStonePanelTw.Get()})
        if (brask::IsAlive(tween))
            tween->set_alpha(0);
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::COLLECTION, true);
}

// Fills the stone page from the item collection table and, in the same pass, builds the lookup
// OnClickStone uses. Row i of the table goes to child i of each of the three grids.
void CollectionPanel::LoadItemCollection()
{
    RowsOf<ItemCollection>* rows = DBManager::get_Instance()->get_ItemCollections();
    if (rows == nullptr)
        return;
    // The children are taken in alphabetical order, so their names decide which table row they
    // show. A missing grid gives null, which fill skips.
    auto children = [](zunda::UIGrid* grid) {
        return brask::IsAlive(grid) ? Util::GetAlphaOrderChilds(grid->get_transform()) : nullptr;
    };
    brask::Ref<System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>> commons =
        children(m_ItemGridCommon.Get());
    brask::Ref<System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>> rares =
        children(m_ItemGridRare.Get());
    brask::Ref<System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>> uniques =
        children(m_ItemGridUnique.Get());
    brask::Ref<ItemArray> items = DBManager::get_Instance()->GetItems();
    // One delegate is shared by all the sets.
    brask::Ref<System::MulticastDelegate> tap = StoneTap(this);
    auto fill = [&](System::Collections::Generic::List<brask::Ref<KestoEngine::Transform>>* sets, int32_t i,
                    IdArray* ids) {
        // A grid with fewer children than the table has rows leaves the extra rows undrawn.
        if (sets == nullptr || i >= sets->get_Count() || !brask::IsAlive(sets->get_Item(i).Get()))
            return;
        brask::Ref<KestoEngine::GameObject> go = sets->get_Item(i)->get_gameObject();
        if (ItemCollectionSet* set = go->GetComponent<ItemCollectionSet>(); brask::IsAlive(set))
            set->SetData(ids, tap.Get());
    };
    for (int32_t i = 0; i < rows->get_Count(); ++i)
    {
        ItemCollection* row = rows->get_Item(i).Get();
        if (row == nullptr)
            continue;
        fill(commons.Get(), i, row->get_ItemColCommons());
        fill(rares.Get(), i, row->get_ItemColRares());
        fill(uniques.Get(), i, row->get_ItemColUniques());
        // The lookup is filled whether or not the row found a set to be drawn in.
        AddStoneCollection(row->get_ItemColCommons(), items.Get());
        AddStoneCollection(row->get_ItemColRares(), items.Get());
        AddStoneCollection(row->get_ItemColUniques(), items.Get());
    }
}

// Adds one entry per stone id of the row, keyed by item id; ids without an item are skipped.
void CollectionPanel::AddStoneCollection(IdArray* cols, ItemArray* totalItems)
{
    if (cols == nullptr)
        return;
    for (uintptr_t i = 0; i < cols->Length(); ++i)
    {
        Item* item = DBManager::get_Instance()->GetItem((*cols)[i]);
        if (item == nullptr)
            continue;
        // A later line naming the same stone replaces the earlier entry.
        m_StoneCollection->set_Item(item->get_It_ID(), GetStoneList(item, totalItems));
    }
}

// Lists the stones shown for one entry of the page. A unique stone yields a single stone made from
// its base item; any other yields its whole family, including itself when it is in the table.
CollectionPanel::StoneList* CollectionPanel::GetStoneList(Item* baseItem, ItemArray* totalItems)
{
    StoneList* stones = StoneList::New();
    if (baseItem == nullptr)
        return stones;
    if (baseItem->get_It_rare() == kRareStone)
    {
        // A unique stone without a base item still gets one entry, with id 0.
        Item* base = baseItem->get_BaseRareItem();
        stones->Add(VornStone::New(0, base != nullptr ? base->get_It_ID() : 0, 1, false));
        return stones;
    }
    // Family members share rarity, element and icon word. With items valued 30, 10 and 20 the list
    // comes out as 10, 20, 30. A null table leaves it empty.
    std::vector<Item*> kin;
    for (uintptr_t i = 0; totalItems != nullptr && i < totalItems->Length(); ++i)
    {
        Item* item = (*totalItems)[i].Get();
        if (item != nullptr && item->get_It_rare() == baseItem->get_It_rare() &&
            item->get_It_Element() == baseItem->get_It_Element() &&
            item->get_It_Icon_word() == baseItem->get_It_Icon_word())
            kin.push_back(item);
    }
    // Ordered by value; a stable order keeps the table order among equal values.
    std::stable_sort(kin.begin(), kin.end(), [](Item* a, Item* b) { return a->get_It_Value() < b->get_It_Value(); });
    for (Item* item : kin)
        stones->Add(VornStone::New(0, item->get_It_ID(), 1, false));
    return stones;
}

void CollectionPanel::OnClickStone(Item* item)
{
    if (!brask::IsAlive(m_StoneCollectionPopup.Get()) || item == nullptr)
        return;
    // A stone that has no entry leaves the list null, and the popup is opened with that null.
    brask::Ref<StoneList> list;
    m_StoneCollection->TryGetValue(item->get_It_ID(), list);
    m_StoneCollectionPopup->Open(item, list.Get());
}

// Opens the book on the fire or the stone page, or closes it; vornOpen matters only when opening.
void CollectionPanel::Open(bool flag, bool vornOpen)
{
    // Init must come first: it attaches the tab handlers, and checking a tab below would otherwise
    // open no page.
    Init();
    const int32_t parts = m_ComeOutObjList != nullptr ? m_ComeOutObjList->get_Count() : 0;
    if (flag)
    {
        get_gameObject()->SetActive(true);
        for (int32_t i = 0; i < parts; ++i)
            if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
                part->setOpen();
        const eColElement first = vornOpen ? eColElement::vornstone : eColElement::fire;
        zunda::UICheckbox* tab = TabOf(first);
        // Checking a checked tab again reports nothing: its page is built directly.
        if (tab == nullptr || (tab->get_isChecked() && tab->get_isStarted()))
            OpenPage(first);
        else
            tab->set_isChecked(true);
    }
    else
    {
        for (int32_t i = 0; i < parts; ++i)
            if (SimpleComeOutBehaviour* part = m_ComeOutObjList->get_Item(i).Get(); brask::IsAlive(part))
                part->setClose();
        // The end action is removed before the page fades out. If a tab change was under way,
        // OnPageFadedOut would otherwise open the next page while the book is closing. The delay
        // left by OpenPage is cleared so the fade starts at once.
        if (zunda::TweenAlpha* tween = TweenOf(m_CurPage))
        {
            tween->onFinished = nullptr;
            tween->delay = 0;
            collectionbook::Replay(tween, false);
        }
    }
    // The background plays forward when the book opens and backward when it closes.
    collectionbook::Replay(m_BgTw.Get(), flag);
}

// Switches tabs with a fade-out first where there is something to fade.
void CollectionPanel::OnStateChange(eColElement element)
{
    zunda::TweenAlpha* current = TweenOf(m_CurPage);
    // Opens the page directly in two cases: the current page has no tween to wait for, or both
    // pages share a tween that is already at alpha 0. On the first opening at fire, for example,
    // the list is still invisible from Init. From fire to wind with the list visible, the shared
    // tween is faded out first.
    if (current == nullptr || (current == TweenOf(element) && current->get_alpha() == 0))
    {
        OpenPage(element);
        return;
    }
    // The end action receives only the tween, so the wanted page is kept here. Another tab chosen
    // during the fade overwrites it, and the last choice is the one opened.
    m_NextPage = element;
    current->onFinished = zunda::UITweener::OnFinished::Create(this, "OnPageFadedOut");
    current->delay = 0;
    collectionbook::Replay(current, false);
}

void CollectionPanel::OnPageFadedOut(zunda::UITweener*)
{
    OpenPage(m_NextPage);
}

// Rebuilds and fades in the page already chosen; this is the overload registered by name.
void CollectionPanel::OpenPage()
{
    OpenPage(m_CurPage);
}

void CollectionPanel::ShowPageObjects(bool stones)
{
    // Both pages share the body: the page not shown is switched off as well as faded out, so that
    // its buttons take no taps meant for the one shown.
    collectionbook::SetActive(m_VornStonePanel.Get(), stones);
    collectionbook::SetActive(m_ScrollPanel.Get(), !stones);
}

// Makes the page current, switches its objects on and fades it in after a short delay.
void CollectionPanel::OpenPage(eColElement element)
{
    // Set before the rows are built, because BuildRows asks for the collections of m_CurPage.
    m_CurPage = element;
    ShowPageObjects(element == eColElement::vornstone);
    // The stones were filled in by Init, so this page only has to be faded in.
    if (element == eColElement::vornstone)
    {
        if (zunda::TweenAlpha* tween = TweenOf(element))
        {
            // OnPageFadedOut may still be attached from the tab change. Left there, it would fire
            // at the end of this fade-in and open the page again, over and over.
            tween->onFinished = nullptr;
            tween->delay = kFadeInDelay;
            collectionbook::Replay(tween, true);
        }
        return;
    }
    // The old end action goes before the rows are built, and the fade starts after them, so the
    // list does not appear half filled.
    if (zunda::TweenAlpha* tween = TweenOf(element))
        tween->onFinished = nullptr;
    BuildRows();
    if (zunda::TweenAlpha* tween = TweenOf(element))
    {
        tween->delay = kFadeInDelay;
        collectionbook::Replay(tween, true);
    }
}

// Replaces all the rows of the list with new ones for m_CurPage; nothing is carried over, so a
// page opened again shows the player's current state.
void CollectionPanel::BuildRows()
{
    if (!brask::IsAlive(m_Grid.Get()))
        return;
    brask::Ref<KestoEngine::GameObject> gridObj = m_Grid->get_gameObject();
    // The rows are collected into an array first, so taking them out of the table while looping
    // does not shift the ones still to come.
    brask::Array<brask::Ref<CollectionListItem>>* old = gridObj->GetComponentsInChildren<CollectionListItem>(true);
    for (uintptr_t i = 0; old != nullptr && i < old->Length(); ++i)
        if (CollectionListItem* row = old->Data()[i].Get(); brask::IsAlive(row))
        {
            // Out of the table first, so that nothing under the table still reaches its parts.
            brask::Ref<KestoEngine::Transform>(row->get_transform())->set_parent(nullptr);
            // Destroyed at once rather than at the end of the frame, so the old rows are gone
            // before new ones are added and laid out.
            KestoEngine::Object::DestroyImmediate(row->get_gameObject());
        }
    if (brask::IsAlive(m_ScrollPanel.Get()))
        m_ScrollPanel->ResetPositionOrigin();
    RowsOf<Collection>* collections = DBManager::get_Instance()->GetCollectionList(m_CurPage);
    // Without a collection list the count is 0 and the page stays empty, with the old rows already
    // removed.
    const int32_t count = collections != nullptr ? collections->get_Count() : 0;
    brask::Ref<KestoEngine::Transform> gridTrans = m_Grid->get_transform();
    for (int32_t i = 0; i < count && m_CollectionListItemPrefab != nullptr; ++i)
    {
        Collection* info = collections->get_Item(i).Get();
        brask::Ref<KestoEngine::GameObject> go =
            As<KestoEngine::GameObject>(KestoEngine::Object::Instantiate(m_CollectionListItemPrefab.Get()));
        if (go == nullptr)
            continue;
        brask::Ref<KestoEngine::Transform> trans = go->get_transform();
        trans->set_parent(gridTrans.Get());
        // Changing the parent can alter the local position and scale, so both are set after it.
        trans->set_localPosition(KestoEngine::Vector3(0, 0, 0));
        trans->set_localScale(KestoEngine::Vector3(1, 1, 1));
        go->SetActive(true);
        // No entry for the collection means the player has nothing of it yet; the row then gets a
        // null state. The value lives until the end of this pass, which is enough because SetData
        // copies it.
        std::optional<BasicCollection> state =
            info != nullptr ? CollectionManager::get_Instance()->GetInfo(info->get_Col_ID()) : std::nullopt;
        if (CollectionListItem* row = go->GetComponent<CollectionListItem>(); brask::IsAlive(row))
            row->SetData(info, state ? &*state : nullptr);
        // Two digits keep alphabetical order equal to table order, with 02 before 10; this holds
        // for indices up to 99.
        go->set_name(brask::String::New(FormatValues("{0:d2}", i)));
    }
    // The layout is done once, after the last row has been added.
    m_Grid->Reposition();
}

void CollectionPanel::OpenCollectionPopup(Collection* info, bool isEvolutioned)
{
    if (brask::IsAlive(m_CollectionPopup.Get()))
        m_CollectionPopup->Open(info, isEvolutioned);
}

// The back key is passed on to the menu; the panel does not close itself here.
void CollectionPanel::AppBackButtonClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
}

// Signs up for the back key each time the panel is enabled; OnDisable is the counterpart and must
// undo it.
void CollectionPanel::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void CollectionPanel::OnDisable()
{
    // A stone page is left invisible with its tween stopped, so a fade that was cut short does not
    // go on when the panel is enabled again.
    if (m_CurPage == eColElement::vornstone)
    {
        if (brask::IsAlive(m_VornStonePanel.Get()))
            m_VornStonePanel->set_alpha(0);
        if (zunda::TweenAlpha* tween = TweenOf(eColElement::vornstone))
            tween->set_enabled(false);
    }
    // Off the back-key list on every page: a book closed on its stone page is destroyed with its
    // sub-scene, and the key must not reach it afterwards.
    boxes::UnregisterBackKey(this);
}

// Generates one handler per tab. In a radio group the tab being left reports a change too, with
// state false; acting on that one as well would start a switch back to the page just left.
#define KESTO_COLLECTION_TAB(Handler, Page) \
    void CollectionPanel::Handler(bool state) \
    { \
        if (state) \
            OnStateChange(eColElement::Page); \
    }
KESTO_COLLECTION_TAB(OnFireState, fire)
KESTO_COLLECTION_TAB(OnElectricState, electric)
KESTO_COLLECTION_TAB(OnWindState, wind)
KESTO_COLLECTION_TAB(OnLightState, light)
KESTO_COLLECTION_TAB(OnDarknessState, darkness)
KESTO_COLLECTION_TAB(OnSpecialState, special)
KESTO_COLLECTION_TAB(OnVornStoneState, vornstone)
#undef KESTO_COLLECTION_TAB

void CollectionPanel::Register(brask::ClassBuilder<CollectionPanel>& c)
{
    using Self = CollectionPanel;
    // The strings here are what the delegates in Init, OnStateChange and StoneTap look up, so a
    // renamed handler has to be changed in both places. OpenPage has two overloads, and the one
    // without parameters is picked explicitly.
    c.Name("", "CollectionPanel")
        .Constructor(&Self::Ctor)
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_BgTw", &Self::m_BgTw)
        .Field("m_ScrollPanel", &Self::m_ScrollPanel)
        .Field("m_ScorllPanelTw", &Self::m_ScorllPanelTw)
        .Field("m_Grid", &Self::m_Grid)
        .Field("m_CollectionListItemPrefab", &Self::m_CollectionListItemPrefab)
        .Field("m_CollectionPopup", &Self::m_CollectionPopup)
        .Field("m_FireRadioBtn", &Self::m_FireRadioBtn)
        .Field("m_WindRadioBtn", &Self::m_WindRadioBtn)
        .Field("m_ElectricRadioBtn", &Self::m_ElectricRadioBtn)
        .Field("m_LightRadioBtn", &Self::m_LightRadioBtn)
        .Field("m_DarknessRadioBtn", &Self::m_DarknessRadioBtn)
        .Field("m_SpecialRadioBtn", &Self::m_SpecialRadioBtn)
        .Field("m_VornStoneRadioBtn", &Self::m_VornStoneRadioBtn)
        .Field("m_VornStonePanel", &Self::m_VornStonePanel)
        .Field("m_VornStonePanelTw", &Self::m_VornStonePanelTw)
        .Field("m_ItemGridCommon", &Self::m_ItemGridCommon)
        .Field("m_ItemGridRare", &Self::m_ItemGridRare)
        .Field("m_ItemGridUnique", &Self::m_ItemGridUnique)
        .Field("m_StoneCollectionPopup", &Self::m_StoneCollectionPopup)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_NextPage", &Self::m_NextPage, BRASK_FIELD_PRIVATE)
        .Field("m_StoneCollection", &Self::m_StoneCollection, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OpenPage", brask::Overload<void()>(&Self::OpenPage))
        .Method("OpenCollectionPopup", &Self::OpenCollectionPopup)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnFireState", &Self::OnFireState)
        .Method("OnElectricState", &Self::OnElectricState)
        .Method("OnWindState", &Self::OnWindState)
        .Method("OnLightState", &Self::OnLightState)
        .Method("OnDarknessState", &Self::OnDarknessState)
        .Method("OnSpecialState", &Self::OnSpecialState)
        .Method("OnVornStoneState", &Self::OnVornStoneState)
        .Method("OnPageFadedOut", &Self::OnPageFadedOut)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnClickStone", &Self::OnClickStone);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCollectionPanelClasses()
{
    brask::ClassOf<CollectionPanel>();
}
} // namespace game
