#pragma once
// VornStonePopup: the popup of one stone slot of a card. It shows the slot's stone (name, skills,
// the evolution button once the stone is at its top level), a paged list of all the player's
// stones sorted by element or by grade, and for a stone picked from the list a small panel to sell
// it, feed it to the slot's stone (enchant) or put it into the slot (equip or change). While open it
// is the static Instance, which the stone-list reply reaches through the server link's stone popup
// call.
//
// Children found by name (the prefab's contract): "Label" and "Stars" under the sort category
// button; under the sort option list one button per category named by its number ("1" element, "2"
// grade), each with "OnCtrls" and "Label", and a "CloseBtn"; "Label" under every skill line.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Shapes.h" // Color
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class Coroutine;
class GameObject;
} // namespace KestoEngine
namespace zunda
{
class UIButton;
class UILabel;
class UISprite;
} // namespace zunda

namespace game
{
class GetGoldGpDisplayBehaviour;
class InvenCard;
class VornStone;
class VornStoneBehaviour;
class VornStoneSlotBehaviour;

class VornStonePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VornStonePopup, KestoEngine::ZedaDurerurod)
public:
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    using StoneViewList = System::Collections::Generic::List<brask::Ref<VornStoneBehaviour>>;
    using StoneList = System::Collections::Generic::List<brask::Ref<VornStone>>;

    enum class SortCategory : int32_t
    {
        ELEMENT = 1,
        RARITY = 2,
    };
    enum class SortType : int32_t
    {
        HIGH = 1,
        LOW = -1,
    };
    // The time one step of the enchant result display lasts.
    static constexpr float kEnchantPassSeconds = 0.75f;
    static constexpr int32_t kMaxEvolutionValue = 6;

    static VornStonePopup* get_Instance() { return s_Instance.Get(); }
    static void ResetForTests() { s_Instance = nullptr; }
    // The colour of the chosen sort option's texts: (78, 210, 254) / 255, opaque.
    static KestoEngine::Color SelectedCategoryColor();

    // ---- Prefab references
    brask::Ref<VornStoneSlotBehaviour> m_EquipedVornStoneSlot;
    brask::Ref<zunda::UILabel> m_SlotTitleLabel;
    brask::Ref<zunda::UISprite> m_SlotExpMainGauge;
    brask::Ref<zunda::UISprite> m_SlotExpPlusGauge;
    brask::Ref<zunda::UILabel> m_SlotNameLabel;
    brask::Ref<ObjectList> m_SlotSkillObjList;
    brask::Ref<KestoEngine::GameObject> m_EvolutionBtnObj;
    brask::Ref<zunda::UIButton> m_SortCategoryBtn;
    brask::Ref<zunda::UISprite> m_SortTypeBtnHighLowIcon;
    brask::Ref<KestoEngine::GameObject> m_SortOptionListObj;
    brask::Ref<KestoEngine::GameObject> m_VornStoneListObj;
    brask::Ref<StoneViewList> m_StoneContentList;
    brask::Ref<zunda::UILabel> m_StoneCntLabel;
    brask::Ref<zunda::UILabel> m_PageLabel;
    brask::Ref<zunda::UIButton> m_PrevBtn;
    brask::Ref<zunda::UIButton> m_NextBtn;
    brask::Ref<KestoEngine::GameObject> m_AdditionPopupObj;
    brask::Ref<zunda::UILabel> m_AdditionPopupTitleLabel;
    brask::Ref<zunda::UILabel> m_SellPriceLabel;
    brask::Ref<VornStoneBehaviour> m_SelectedStone;
    brask::Ref<zunda::UILabel> m_SelectedStoneNameLabel;
    brask::Ref<ObjectList> m_SelectedStoneSkillObjList;
    brask::Ref<zunda::UILabel> m_EnchantNoticeLabel;
    brask::Ref<zunda::UIButton> m_EnchantBtn;
    brask::Ref<zunda::UIButton> m_ChangeBtn;
    brask::Ref<GetGoldGpDisplayBehaviour> m_GetGoldGpDisplay;
    brask::Ref<KestoEngine::GameObject> m_ScreenCoverBtnObj;

    // ---- State
    brask::Ref<VornStoneSlotBehaviour> m_Caller;
    brask::Ref<InvenCard> m_Card;
    brask::Ref<VornStone> m_PerformStone;
    brask::Ref<StoneList> m_CachedStoneList;
    brask::Ref<VornStone> m_ChosenStone;
    brask::Ref<KestoEngine::Coroutine> m_EnchantPerform;
    int32_t m_CurPage;
    int32_t m_SortCategory; // SortCategory
    int32_t m_SortType;     // SortType
    float m_MaxExpGaugeLen;
    bool IsCanSkipEnchantResultPerform;
    bool IsInit;
    // Set from the enchant request until its result has come.
    bool m_WaitEnchant;

    void Ctor();
    // Opens for the touched slot of `card` (the slot holds no card of its own; the card names the
    // slot in the equip and evolution requests and holds the other slots' stones).
    void Open(VornStoneSlotBehaviour* caller, InvenCard* card);
    void OnRecvVornStoneList();
    void OnRecvEnchant();
    // The result of the popup's own enchant: awaited no more, and played with `play` (a result the
    // connection answered with a box of its own is not played).
    void OnRecvEnchantResult(bool play);
    // The slot and the list shown again, after the card's stones or the inventory changed.
    void Refresh();
    // Joins the back-key stack while shown.
    void OnEnable();
    void OnDisable();
    // Closes the sort option list when open, else the action panel when open, else the popup.
    void AppBackButtonClick();

    void OnClickPrevBtn();
    void OnClickNextBtn();
    void OnClickSortTypeBtn();
    void OnClickSortCategoryBtn();
    void OnClickSortOptionBtn(KestoEngine::GameObject* option);
    void OnClickSortOptionCloseBtn();
    void OnClickCloseBtn();
    void OnClickStoneListContent(KestoEngine::GameObject* entry);
    void OnClickAddPopupCloseBtn();
    void OnClickAddPopupSellBtn();
    void OnClickAddPopupEnchantBtn();
    void OnClickAddPopupChangeBtn();
    void OnClickEvolutionBtn();
    void OnClickScreenCover();
    void OnClickGetGoldGpDisplay();

    // The answers of the boxes' "yes".
    void SendSell();
    void SendEnchant();
    void SendEquip();
    void SendEvolution();

    // 0 when a equals b, else type * (1 when a < b, -1 when a > b).
    static int32_t Compare(int32_t a, int32_t b, int32_t type);
    // Sorts the cached list by the current category and type, then shows page 1.
    void SortList();
    // Clamps the page to 1 .. page count, sets the page buttons and renders the page.
    void SetPage(int32_t page);
    int32_t PageCount();
    void RenderEquipedSlot();
    // The name label and skill lines of a stone (or of none), and the view when given.
    static void RenderStoneSlot(VornStone* stone, VornStoneBehaviour* view, zunda::UILabel* nameLabel,
                                ObjectList* skillLines);

private:
    static brask::Ref<VornStonePopup> s_Instance;

    // Puts the popup's answers where the connection reaches them (VornStonePopupAnswers).
    static void InstallAnswers();
    VornStone* SlotStone();
    int32_t SlotElement();
    void RefreshSortButtons();
    void CloseAdditionPopup();
    void EndEnchantPerform(bool levelRose);
    brask::Enumerator EnchantPerform();
};
} // namespace game
