#pragma once
// CardListUI: the paged grid of the player's held cards that the card-management tabs, the
// all-star formation and the manager selection embed. It loads every held card, keeps those that
// pass the filter (an element, manager cards only, one position, with or without managers), sorts
// them by one of twelve categories in the chosen direction and shows one page at a time on a fixed
// set of entries. Taps go to the embedding screen's callback; a long press opens the card detail.
// Which cards are greyed, numbered or marked deployed is the embedding screen's choice, made with
// the marking passes below, which write each card's CardListUIContentData.
//
// Sections: enumerations; the list (set-up, loading, comparisons, filters, sort controls, paging,
// taps, marking passes).
#include <cstdint>
#include <functional>
#include <optional>

#include "game/player/CardListUIContentData.h" // eSortCategory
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
class CardListUIContent;
class InvenCard;
enum class eChElement : int32_t;
enum class eChPosition : int32_t;
enum class eManagerType : int32_t;

// The value multiplies comparison results.
enum class eSortType : int32_t
{
    HIGH = 1,
    LOW = -1,
};

// 1 to 5 equal the elements fire to darkness.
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

class CardListUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CardListUI, KestoEngine::ZedaDurerurod)
public:
    using ContentList = System::Collections::Generic::List<brask::Ref<CardListUIContent>>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using StringList = System::Collections::Generic::List<brask::Ref<brask::String>>;
    using CardTest = std::function<bool(InvenCard*)>;
    using Comparison = int32_t (CardListUI::*)(InvenCard* a, InvenCard* b);

    static constexpr KestoEngine::Color m_SelectedCategoryColor{78.0f / 255.0f, 210.0f / 255.0f, 254.0f / 255.0f, 1.0f};
    // A swipe must move the page area further than this to change the page.
    static constexpr float c_PageSwipeDistance = 50.0f;

    brask::Ref<KestoEngine::GameObject> m_ContentPrefab;
    brask::Ref<ContentList> m_CardContentList;
    brask::Ref<KestoEngine::GameObject> m_SortOptionListObj;
    brask::Ref<zunda::UIButton> m_SortCategoryBtn;
    brask::Ref<zunda::UIButton> m_SortTypeBtn;
    brask::Ref<zunda::UISprite> m_SortTypeBtnHighLowIcon;
    brask::Ref<zunda::UILabel> m_CardCntLabel;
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
    brask::Ref<CardList> m_CachedCardList;
    brask::Ref<CardList> m_FilterdCardList;
    int32_t m_CurPage;
    eSortCategory m_SortCategory;
    eSortType m_SortType;
    bool m_IsExcludeManager;
    brask::Ref<StringList> m_SortCategoryStrDic;
    bool m_IsLoaded;
    bool m_IsStarted;
    eFilterCategory m_CurFilterCategory;

    // The last choice, shared by every card list of the run.
    static eSortCategory m_PrevSortCategory;
    static eSortType m_PrevSortType;
    static void ResetSortChoiceForTests();

    // The embedding screen's callbacks (kept while the list lives).
    std::function<void(CardListUIContent*)>& OnClickContentFunc();
    std::function<void(eSortCategory)>& OnSortFunc();

    void Ctor();
    void Start();
    void OnDestroy();
    void Init();
    void LoadFromInven(bool bResetPage);
    void Clear();

    bool get_IsLoaded() const { return m_IsLoaded; }
    bool get_IsStarted() const { return m_IsStarted; }
    eFilterCategory get_CurFilterCategory() const { return m_CurFilterCategory; }
    eSortCategory get_SortCategory() const { return m_SortCategory; }
    eSortType get_SortType() const { return m_SortType; }
    bool get_IsExcludeManager() const { return m_IsExcludeManager; }
    void set_IsExcludeManager(bool value);
    int32_t get_CardCntPerPage();
    int32_t get_StartIdx() { return (m_CurPage - 1) * get_CardCntPerPage(); }
    int32_t get_MaxPage();
    int32_t get_CurPage() const { return m_CurPage; }
    void set_CurPage(int32_t value);
    CardList* get_FilterdCardList() { return m_FilterdCardList.Get(); }

    // ---- Comparisons: (b's value compared with a's) times the direction; HIGH puts larger first.
    int32_t Compare(int64_t a, int64_t b, std::optional<eSortType> sortType = std::nullopt);
    int32_t SortyByDeployed(InvenCard* a, InvenCard* b);
    int32_t SortByID(InvenCard* a, InvenCard* b);
    int32_t SortByValue(InvenCard* a, InvenCard* b);
    int32_t SortByElement(InvenCard* a, InvenCard* b);
    int32_t SortByFavorite(InvenCard* a, InvenCard* b);
    int32_t SortByGet(InvenCard* a, InvenCard* b);
    int32_t SortByElementWithDeployed(InvenCard* a, InvenCard* b);
    int32_t SortByLv(InvenCard* a, InvenCard* b);
    int32_t SortByPow(InvenCard* a, InvenCard* b);
    int32_t SortByTec(InvenCard* a, InvenCard* b);
    int32_t SortByPhy(InvenCard* a, InvenCard* b);
    int32_t SortBySpd(InvenCard* a, InvenCard* b);
    int32_t SortByCost(InvenCard* a, InvenCard* b);
    int32_t SortByValueWithDeployed(InvenCard* a, InvenCard* b);
    int32_t SortByClover(InvenCard* a, InvenCard* b);
    int32_t SortByWeather(InvenCard* a, InvenCard* b);
    // The comparison of a category (null for a value outside 1-12).
    static Comparison SortFunc(eSortCategory category);
    static const char* SortTypeBtnSpr(eSortType type);

    // ---- Filters
    void FilterChElement(std::optional<eChElement> element, bool bResetPage);
    void FilterChPosition(std::optional<eChPosition> pos);
    void FilterManager(bool isChecked, bool bResetPage);
    void RefreshFilter(bool bResetPage);
    zunda::UICheckbox* GetFilterBtn(eFilterCategory category);
    void CheckFilterBtn(eFilterCategory category);
    void SetEnableFilterBtn(bool bEnable, std::initializer_list<eFilterCategory> categories);
    void SetAllEnableFilterBtn(bool bEnable);
    void OnActivateAllFilterBtn(bool isChecked);
    void OnActivateFireFilterBtn(bool isChecked);
    void OnActivateWindFilterBtn(bool isChecked);
    void OnActivateElectricFilterBtn(bool isChecked);
    void OnActivateLightFilterBtn(bool isChecked);
    void OnActivateDarknessFilterBtn(bool isChecked);
    void OnActivateMnFilterBtn(bool isChecked);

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
    // The page change's fade ended: the page area goes back to its origin.
    void OnPageFadeFinished(zunda::UITweener* tween);
    void ResetPage() { set_CurPage(1); }
    void RefreshPage() { set_CurPage(m_CurPage); }
    void RefreshAllCharImgs();

    // ---- Taps
    void OnClickContent(KestoEngine::GameObject* entry);
    void OnLongPressContent(KestoEngine::GameObject* entry);

    // ---- Marking passes (over every held card, except CheckManager: the filtered ones)
    void CheckUsingAtFormationAndFavorite(bool bRefresh, const CardTest& secondFunc, bool bSortListAfterRefresh);
    void CheckSelectedAndFavorite(const CardTest& secondFunc);
    // A team outside 1-5 counts as no team.
    void CheckUsingAtFormation(bool bLock, bool bRefresh, std::optional<int32_t> teamIdx);
    void CheckCost(int32_t remainCost);
    void CheckEnchantable(bool bRefresh);
    void CheckUpgradable(bool bRefresh);
    void CheckEvolutionable(bool bRefresh);
    InvenCard* CheckManager(eChPosition pos, eManagerType type);
    void UncheckAll();
    // The list serving a line-up screen: its taps and sorts reach the screen, managers are left
    // out, and the manager filter is left (for All) and disabled.
    void ServeLineUp(std::function<void(CardListUIContent*)> onClick, std::function<void(eSortCategory)> onSort);
    void ForEach(const std::function<void(CardListUIContentData*)>& doFunc);

private:
    // A comparison's keys in order, each already signed so that smaller sorts first.
    struct SortKey
    {
        int64_t v[6] = {};
        int32_t n = 0;
        void Push(int64_t value, eSortType type);
        int32_t CompareTo(const SortKey& other) const;
    };
    void PushDeployed(SortKey& key, InvenCard* card);
    void PushID(SortKey& key, InvenCard* card);
    void PushValue(SortKey& key, InvenCard* card);
    void PushElement(SortKey& key, InvenCard* card);
    SortKey SortKeyOf(eSortCategory category, InvenCard* card);
    int32_t CompareBy(void (CardListUI::*push)(SortKey&, InvenCard*), InvenCard* a, InvenCard* b);
    int32_t CompareIn(eSortCategory category, InvenCard* a, InvenCard* b);
    void SortByKeys();
    void Filter(const std::function<bool(InvenCard*)>& passes);
    void MarkUsedUnlessRefresh(bool bRefresh, const std::function<bool(InvenCard*)>& fails);
};
} // namespace game

BRASK_ENUM(game::eSortType)
BRASK_ENUM(game::eFilterCategory)
