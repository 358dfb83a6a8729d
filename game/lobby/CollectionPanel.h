#pragma once
// CollectionPanel: the collection book, the lobby's sub-screen of the "collection" sub-scene. One
// tab per collection colour lists that colour's collections as rows (CollectionListItem) in table
// order; the seventh tab is the reference book of Vorn stones, three grids of item-collection
// rows whose stones open the stone reference popup with the stones shown beside them. Tabs switch
// with a cross-fade: the current page fades out and the new one is built (or, for the stone page,
// faded in) when that fade ends. Closing slides the screen's parts out; the end of the first
// part's slide unloads the sub-scene, so every opening builds the book anew.
#include <cstdint>

#include "game/tables/CollectionsRows.gen.h" // eColElement
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class TweenAlpha;
class UICheckbox;
class UIDraggablePanel;
class UIGrid;
class UIPanel;
class UITable;
class UITweener;
} // namespace zunda

namespace game
{
class CollectionPopupBehaviour;
class Item;
class SimpleComeOutBehaviour;
class StoneCollectionPopupBehaviour;
class VornStone;

class CollectionPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CollectionPanel, KestoEngine::ZedaDurerurod)
public:
    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using StoneList = System::Collections::Generic::List<brask::Ref<VornStone>>;
    using StoneBook = System::Collections::Generic::Dictionary<int32_t, brask::Ref<StoneList>>;
    using IdArray = brask::Array<int32_t>;
    using ItemArray = brask::Array<brask::Ref<Item>>;

    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::TweenAlpha> m_BgTw;
    brask::Ref<zunda::UIDraggablePanel> m_ScrollPanel;
    brask::Ref<zunda::TweenAlpha> m_ScorllPanelTw;
    brask::Ref<zunda::UITable> m_Grid;
    brask::Ref<KestoEngine::GameObject> m_CollectionListItemPrefab;
    brask::Ref<CollectionPopupBehaviour> m_CollectionPopup;
    brask::Ref<zunda::UICheckbox> m_FireRadioBtn;
    brask::Ref<zunda::UICheckbox> m_WindRadioBtn;
    brask::Ref<zunda::UICheckbox> m_ElectricRadioBtn;
    brask::Ref<zunda::UICheckbox> m_LightRadioBtn;
    brask::Ref<zunda::UICheckbox> m_DarknessRadioBtn;
    brask::Ref<zunda::UICheckbox> m_SpecialRadioBtn;
    brask::Ref<zunda::UICheckbox> m_VornStoneRadioBtn;
    brask::Ref<zunda::UIPanel> m_VornStonePanel;
    brask::Ref<zunda::TweenAlpha> m_VornStonePanelTw;
    brask::Ref<zunda::UIGrid> m_ItemGridCommon;
    brask::Ref<zunda::UIGrid> m_ItemGridRare;
    brask::Ref<zunda::UIGrid> m_ItemGridUnique;
    brask::Ref<StoneCollectionPopupBehaviour> m_StoneCollectionPopup;

    void Ctor();
    // The lobby's collection book, or null while its sub-scene is not loaded.
    static CollectionPanel* OfLobby();

    // Opens the book on the fire tab (the stone page with vornOpen), or closes it.
    void Open(bool flag, bool vornOpen);
    // Builds the current page again.
    void OpenPage();
    // Shows a tab's page.
    void OpenPage(eColElement element);
    // A tab change: the current page fades out first.
    void OnStateChange(eColElement element);
    void OpenCollectionPopup(Collection* info, bool isEvolutioned);
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
    void Init();
    void LoadItemCollection();
    void AddStoneCollection(IdArray* cols, ItemArray* totalItems);
    // The stones the reference popup shows with a stone: a unique stone's base rare stone alone;
    // for any other stone every stone of its rarity, element and icon word by value.
    static StoneList* GetStoneList(Item* baseItem, ItemArray* totalItems);

    eColElement get_CurPage() { return m_CurPage; }
    StoneBook* get_StoneCollection() { return m_StoneCollection.Get(); }

    // Tab callbacks, tween end actions and the stone slots' tap.
    void OnFireState(bool state);
    void OnElectricState(bool state);
    void OnWindState(bool state);
    void OnLightState(bool state);
    void OnDarknessState(bool state);
    void OnSpecialState(bool state);
    void OnVornStoneState(bool state);
    void OnPageFadedOut(zunda::UITweener* tween);
    void OnEndClose();
    void OnClickStone(Item* item);

private:
    zunda::TweenAlpha* TweenOf(eColElement page);
    zunda::UICheckbox* TabOf(eColElement page);
    void BuildRows();
    void ShowPageObjects(bool stones);

    bool m_IsInit;
    eColElement m_CurPage;
    // The page the fading-out page hands over to.
    eColElement m_NextPage;
    brask::Ref<StoneBook> m_StoneCollection;
};
} // namespace game
