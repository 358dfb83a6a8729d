#pragma once
// VornStoneListUI: the paged list of the player's Vorn stones beside the stone management tabs
// (enchant and equip, sell, combine). It loads the stones from the inventory (asking the server for
// them first when they are not loaded), filters them by element or to the equipped ones, sorts them
// by one of six keys in either direction, shows one page of entries that the player turns with the
// buttons or by dragging, opens the stone info popup on a long press and hands every click to the
// using tab. What a click means is the tab's choice: the list keeps on each stone the marks the tabs
// need (equipped, dimmed, place number) and sets them with one marking rule per kind of tab.
//
// VornStoneListUIContent: one entry of a page: the stone view, the level text, the card thumbnail of
// an equipped stone, the favourite mark, the equipped badge and the place-number badge; a dimmed
// entry is drawn at alpha 0.3.
//
// Children found by name (the prefab's contract): "Stars" under the sort key button; under the sort
// choice list a "ListBox" with its "TitleLabel" and one button per key named like the key ("ELEMENT",
// "LV", "GRADE", "VALUE", "GET", "ZODIAC"), each with "OnCtrls" and "Label", and a "CloseBtn"; "Label"
// under an entry's place-number badge.
//
// Sections: enumerations; the list (set-up, loading, comparisons, filters, sort controls, paging,
// clicks, marking rules); the entry.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include "game/player/VornStoneListUIContentData.h" // VornStoneListEntryView
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h" // List

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UICheckbox;
class UIDraggablePanel;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class InvenCard;
class StoneCollectionPopupBehaviour;
class VornStone;
class VornStoneBehaviour;
class VornStoneListUIContent;
enum class eChElement : int32_t;

class VornStoneListUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStoneListUI, KestoEngine::ZedaDurerurod)
public:
    enum class eSortCategory : int32_t
    {
        ELEMENT = 1,
        LV = 2,
        GRADE = 3,
        VALUE = 4,
        GET = 5,
        ZODIAC = 6,
    };
    // The value multiplies comparison results: HIGH puts larger keys first.
    enum class eSortType : int32_t
    {
        HIGH = 1,
        LOW = -1,
    };
    // 1 to 5 equal the elements fire to darkness; MN keeps the equipped stones.
    enum class eFilterCategory : int32_t
    {
        All = 0,
        Fire = 1,
        Electric = 2,
        Wind = 3,
        Light = 4,
        Darkness = 5,
        MN = 6,
    };
    using ContentList = System::Collections::Generic::List<brask::Ref<VornStoneListUIContent>>;
    using StoneList = System::Collections::Generic::List<brask::Ref<VornStone>>;
    using StoneTest = std::function<bool(VornStone*)>;

    static constexpr KestoEngine::Color m_SelectedCategoryColor{78.0f / 255.0f, 210.0f / 255.0f, 254.0f / 255.0f, 1.0f};
    // A drag must move the page panel further than this to turn the page.
    static constexpr float c_PageSwipeDistance = 50.0f;
    // The stone info popup's prefab among the resources, and where it sits under the list.
    static constexpr const char* c_StoneInfoPopupPrefab = "Prefab/StoneInfoPopup";
    static constexpr KestoEngine::Vector3 c_StoneInfoPopupPos{257.0f, 24.0f, -50.0f};

    // ---- Prefab references
    brask::Ref<ContentList> m_StoneContentList;
    brask::Ref<KestoEngine::GameObject> m_SortOptionListObj;
    brask::Ref<zunda::UIButton> m_SortCategoryBtn;
    brask::Ref<zunda::UIButton> m_SortTypeBtn;
    brask::Ref<zunda::UISprite> m_SortTypeBtnHighLowIcon;
    brask::Ref<zunda::UILabel> m_StoneCntLabel;
    brask::Ref<zunda::UICheckbox> m_AllFilterBtn;
    brask::Ref<zunda::UICheckbox> m_FireFilterBtn;
    brask::Ref<zunda::UICheckbox> m_WindFilterBtn;
    brask::Ref<zunda::UICheckbox> m_ElectricFilterBtn;
    brask::Ref<zunda::UICheckbox> m_LightFilterBtn;
    brask::Ref<zunda::UICheckbox> m_DarknessFilterBtn;
    brask::Ref<zunda::UICheckbox> m_MnFilterBtn;
    brask::Ref<zunda::UILabel> m_PageLabel;
    brask::Ref<zunda::UIButton> m_PrevBtn;
    brask::Ref<zunda::UIButton> m_NextBtn;
    brask::Ref<zunda::UIDraggablePanel> m_ScrollPanel;
    // ---- State
    brask::Ref<StoneList> m_CachedStoneList;
    brask::Ref<StoneList> m_FilterdStoneList;
    int32_t m_CurPage;
    eSortCategory m_SortCategory;
    eSortType m_SortType;
    eChElement m_CallerElement;
    brask::Ref<StoneCollectionPopupBehaviour> m_StoneInfoPopup;
    bool isWaitMsg;
    bool m_IsLoaded;
    bool m_IsStarted;
    eFilterCategory m_CurFilterCategory;

    // The last choice, shared by every stone list of the run.
    static eSortCategory m_PrevSortCategory;
    static eSortType m_PrevSortType;
    static void ResetSortChoiceForTests();

    // The using tab's actions (kept while the list lives).
    std::function<void(VornStoneListUIContent*)>& OnClickContentFunc();
    std::function<void(eSortCategory)>& OnSortFunc();

    void Ctor();
    void Start();
    void Update();
    void OnDestroy();
    void Init();
    void LoadFromInven(bool bResetPage);
    void Clear();

    bool get_IsLoaded() const { return m_IsLoaded; }
    bool get_IsStarted() const { return m_IsStarted; }
    eFilterCategory get_CurFilterCategory() const { return m_CurFilterCategory; }
    eSortCategory get_SortCategory() const { return m_SortCategory; }
    eSortType get_SortType() const { return m_SortType; }
    int32_t get_CntPerPage();
    int32_t get_StartIdx() { return (m_CurPage - 1) * get_CntPerPage(); }
    // ceil(filtered / per page), 1 without stones.
    int32_t get_MaxPage();
    int32_t get_CurPage() const { return m_CurPage; }
    void set_CurPage(int32_t value);
    StoneList* get_FilterdStoneList() { return m_FilterdStoneList.Get(); }

    // ---- Comparisons (negative when a goes first)
    int32_t Compare(VornStone* a, VornStone* b);
    static const char* SortCategoryName(eSortCategory category);
    static const char* SortTypeBtnSpr(eSortType type);

    // ---- Filters
    void FilterChElement(std::optional<eChElement> element, bool bResetPage);
    void RefreshFilter(bool bResetPage);
    zunda::UICheckbox* GetFilterBtn(eFilterCategory category);
    void CheckFilterBtn(eFilterCategory category);
    void SetEnableFilterBtn(bool bEnable, std::initializer_list<eFilterCategory> categories);
    void SetAllEnableFilterBtn(bool bEnable);
    void OnActivateAllFilterBtn(bool isChecked);
    void OnActivateFireFilterBtn(bool isChecked);
    void OnActivateElectricFilterBtn(bool isChecked);
    void OnActivateWindFilterBtn(bool isChecked);
    void OnActivateLightFilterBtn(bool isChecked);
    void OnActivateDarknessFilterBtn(bool isChecked);
    void OnActivateMnFilterBtn(bool isChecked) { OnActivateMnFilterBtn(isChecked, true); }
    void OnActivateMnFilterBtn(bool isChecked, bool bResetPage);

    // ---- Sorting and its controls
    void SortList(bool bAfterProcess, bool bResetPage);
    void RefreshSortCategoryBtn();
    void RefreshSortTypeBtn();
    void OnClickSortCategoryBtn();
    void OnClickSortOptionBtn(KestoEngine::GameObject* btnObj);
    void OnClickSortOptionCloseBtn();
    void OnClickSortTypeBtn();

    // ---- Paging
    void Render(bool bIncludePage);
    void OnChangePage(int32_t diff);
    void OnClickNextBtn() { OnChangePage(1); }
    void OnClickPrevBtn() { OnChangePage(-1); }
    void OnDragFinished();
    // The page turn's fade ended: the page panel goes back to its origin.
    void OnPageFadeFinished(zunda::UITweener* tween);
    void ResetPage() { set_CurPage(1); }
    void RefreshPage() { set_CurPage(m_CurPage); }

    // ---- Clicks and the info popup
    void OnClickContent(KestoEngine::GameObject* entry);
    void OnLongPressContent(KestoEngine::GameObject* entry);
    // Made from "Prefab/StoneInfoPopup" on first use; null when the prefab is missing.
    StoneCollectionPopupBehaviour* get_StoneInfoPopup();
    bool IsStoneInfoPopupOpen();

    // ---- Marking rules (over every loaded stone)
    // Sell and combine tabs: dimmed when equipped, a favourite or already placed, else by the rule.
    void CheckSelectedAndFavorite(const StoneTest& secondFunc);
    // After a sale: the selection is dropped; dimmed when a favourite or equipped, else by the rule.
    void CheckUsingSlotAndFavorite(bool bRefresh, const StoneTest& secondFunc, bool bSortListAfterRefresh);
    // Enchant and equip tab: with a card, equipped stones and (for a slot with an element) stones of
    // another element are dimmed and the list sorts by element; without one nothing is dimmed.
    void CheckEnchantableAndEquipable(bool bRefresh, InvenCard* cardInfo, std::optional<int32_t> slotIdx);
    void UncheckAll();
    void ForEach(const std::function<void(VornStoneListUIContentData*)>& doFunc);

private:
    void Filter(const std::function<bool(VornStone*)>& passes);
};

class VornStoneListUIContent : public VornStoneListEntryView
{
    BRASK_CLASS(VornStoneListUIContent, VornStoneListEntryView)
public:
    // The alpha of a dimmed entry.
    static constexpr float c_UsedAlpha = 0.3f;

    brask::Ref<zunda::UISprite> m_ImgSpr;
    brask::Ref<zunda::UILabel> m_TextLabel;
    brask::Ref<KestoEngine::GameObject> m_SelectNumObj;
    brask::Ref<KestoEngine::GameObject> m_FavoriteIconObj;
    brask::Ref<KestoEngine::GameObject> m_DeployLabelObj;
    brask::Ref<zunda::UILabel> m_PlusCntLabel;
    brask::Ref<VornStoneBehaviour> m_VornStoneBehaviour;
    brask::Ref<zunda::UISprite> m_Bg;
    brask::Ref<VornStone> m_StoneInfo;
    bool m_IsUsed;
    int32_t m_SelectNum;
    bool m_IsDeployed;

    // Binds the entry to a stone of the page (none hides it and leaves no binding) and shows the
    // stone's marks.
    void Render(VornStone* stone);
    virtual VornStone* get_StoneInfo() { return m_StoneInfo.Get(); }
    virtual void set_StoneInfo(VornStone* stone);
    virtual bool get_IsUsed() { return m_IsUsed; }
    void set_IsUsed(bool value) override;
    virtual int32_t get_SelectNum() { return m_SelectNum; }
    void set_SelectNum(int32_t value) override;
    bool get_IsDeployed() const { return m_IsDeployed; }
    void set_IsDeployed(bool value) override;
    float get_ImgAlpha();
    void set_ImgAlpha(float value);
    void PrintPlusCnt();
    void RefreshFavoriteIcon() override;
};
} // namespace game

BRASK_ENUM(game::VornStoneListUI::eSortCategory)
BRASK_ENUM(game::VornStoneListUI::eSortType)
BRASK_ENUM(game::VornStoneListUI::eFilterCategory)
