#pragma once
// VSEnchantPopupUI: the stone enchant popup over the card detail and the stone management screen.
// It shows one stone in a box that slides in from the right or the left and offers what can be
// done with it: enchant it for gold, equip it into a card's empty stone slot or change the stone of
// a slot, mark it as favourite. Requests go out at once; the replies come back through the game
// server client (the enchant) or to the popup as a registered receiver (equip, lock). The result of
// an enchant plays the enchant result effect (or the stone reveal for an evolution) while a
// collider on the popup's own object blocks touches to the screen behind.
//
// At the top level the enchant gives way to the option re-grant: the server offers a copy of the
// stone with new options, which waits in the inventory until the player keeps the old or the new
// set on the choice panel (VSEnchantPopupOptions.cpp). Below it, the guaranteed enchant gives up
// material cards of one character for a sure level (VSEnchantPopupDefinite.cpp).
//
// Two screens hold a popup each (the card detail and the stone management screen); the static
// Instance is the popup that woke or opened last, so the enchant reply reaches the one in use.
// The boxes and effects of the areas above are reached through StonePopups().
#include <cstdint>
#include <optional>

#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h" // Vector3
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h" // Enumerator

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UIButton;
class UILabel;
class UISprite;
class UITweener;
} // namespace zunda

namespace game
{
class Enchant;
class InvenCard;
class Item;
class Justenc;
struct BasicItem;
class SC_Item_Equip;
class SC_ItemLock;
class VornStone;
class VornStoneBehaviour;

// System.Action<VornStone>.
class VornStoneAction : public System::MulticastDelegate
{
    BRASK_CLASS(VornStoneAction, System::MulticastDelegate)
public:
    void Invoke(VornStone* stone);
    // A delegate calling the named one-argument method of `target`.
    static VornStoneAction* Create(brask::Object* target, const char* methodName);
};

class VSEnchantPopupUI : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(VSEnchantPopupUI, KestoEngine::ZedaDurerurod)
public:
    // How far beside its place the box starts its slide.
    static constexpr float c_SlideDistance = 700.0f;
    // The enchant caption moves down this much while the failure badge shows.
    static constexpr float c_FailLabelDrop = 5.0f;
    // The sections' x when both the equip and the enchant section show.
    static constexpr float c_EquipSectionX = -162.0f;
    static constexpr float c_EnchantSectionX = 55.0f;
    // A unique stone's enchant price comes from this enchant row.
    static constexpr int32_t c_UniqueEnchantRow = 7;
    // The guaranteed enchant's steps: one per stone level below the top, keys 0-14.
    static constexpr int32_t c_DefStepCount = 15;
    // The x of the current steps' parent for one, two and three steps shown.
    static constexpr float c_DefCurPoss[3] = {0.0f, -75.0f, -130.0f};
    // Keeping the old options refunds this share of the price, rounded up.
    static constexpr float c_RefundShare = 0.5f;
    // The refund panel stays this long after its slide before the panels close.
    static constexpr float c_RefundShowSeconds = 1.5f;
    // How often the choice looks again whether the stone list has loaded.
    static constexpr float c_ListWaitSeconds = 0.1f;

    using RowList = System::Collections::Generic::List<brask::Ref<KestoEngine::ZedaDurerurod>>;
    using SpriteList = System::Collections::Generic::List<brask::Ref<zunda::UISprite>>;
    using LabelList = System::Collections::Generic::List<brask::Ref<zunda::UILabel>>;
    using IdList = System::Collections::Generic::List<int32_t>;
    using CardList = System::Collections::Generic::List<brask::Ref<InvenCard>>;
    using CardsById = System::Collections::Generic::Dictionary<int32_t, brask::Ref<CardList>>;
    using StepList = System::Collections::Generic::List<brask::Ref<Justenc>>;

    brask::Ref<KestoEngine::GameObject> m_BoxObj;
    brask::Ref<KestoEngine::GameObject> m_Enchant;
    brask::Ref<KestoEngine::GameObject> m_FailCnt;
    brask::Ref<zunda::UIButton> m_OptRefreshBtn;
    brask::Ref<zunda::UIButton> m_EnchantBtn;
    brask::Ref<zunda::UIButton> m_DefEnchantPopupBtn;
    brask::Ref<zunda::UILabel> m_EnchantBtnLabel;
    brask::Ref<zunda::UILabel> m_FailCntLabel;
    brask::Ref<zunda::UILabel> m_DefEnchantPopupBtnLabel;
    brask::Ref<zunda::UILabel> m_EnchantDesc;
    brask::Ref<zunda::UILabel> m_EnchantGold;
    brask::Ref<KestoEngine::GameObject> m_Equip;
    brask::Ref<zunda::UIButton> m_EquipBtn;
    brask::Ref<zunda::UIButton> m_UnEquipBtn;
    brask::Ref<VornStoneBehaviour> m_StoneContent;
    brask::Ref<zunda::UISprite> m_FavoriteBtnSpr;
    KestoEngine::Vector3 m_BoxPosAtRight;
    KestoEngine::Vector3 m_BoxPosAtLeft;
    // The guaranteed-enchant popup (its position tween), its background and its info sub-popup.
    brask::Ref<KestoEngine::GameObject> m_DefPopupObj;
    brask::Ref<KestoEngine::GameObject> m_DefPopupBg;
    brask::Ref<KestoEngine::GameObject> m_DefPopupInfoPopupObj;
    KestoEngine::Vector3 m_DefPopupAtRight;
    KestoEngine::Vector3 m_DefPopupAtLeft;
    // The enchant result effect (VSEvolEffect) and the stone reveal (ShowEffect).
    brask::Ref<KestoEngine::ZedaDurerurod> m_EvolEffect;
    brask::Ref<KestoEngine::ZedaDurerurod> m_ShowEffect;
    brask::Ref<KestoEngine::GameObject> m_UniqueGetInfoPopupObj;
    brask::Ref<VornStoneBehaviour> m_NewUnique;
    brask::Ref<zunda::UIButton> m_DefEnchantBtn;
    brask::Ref<zunda::UILabel> m_DefEnchantBtnLabel;
    // Step rows (DefiniteEnchantItem): three from the stone's level on, and all fifteen.
    brask::Ref<RowList> m_DefPopupCurs;
    brask::Ref<RowList> m_DefPopupFull;
    brask::Ref<KestoEngine::GameObject> m_DefPopupCurParent;
    // One thumbnail and one count per material character.
    brask::Ref<SpriteList> m_OwnDefMats;
    brask::Ref<LabelList> m_OwnDefMatCnts;
    // The re-grant popup (OptRefresh) with its panel for a new re-grant and its panel for a
    // pending offer, and the option choice popup (OptSelect) with the new and the old set, its top
    // part, the confirm bar and the refund result panel.
    brask::Ref<KestoEngine::GameObject> m_OptRefreshPopupObj;
    brask::Ref<KestoEngine::GameObject> m_OptRefreshFirstObj;
    brask::Ref<KestoEngine::GameObject> m_OptRefreshRefreshingObj;
    brask::Ref<VornStoneBehaviour> m_RefreshTop;
    brask::Ref<zunda::UILabel> m_OptRefreshDescLabel;
    brask::Ref<zunda::UILabel> m_OptRefreshPriceLabel;
    brask::Ref<KestoEngine::GameObject> m_OptSelectPopupObj;
    brask::Ref<KestoEngine::GameObject> m_OptSelectPopupNewObj;
    brask::Ref<KestoEngine::GameObject> m_OptSelectPopupOldObj;
    brask::Ref<KestoEngine::GameObject> m_OptSelectPopupTopObj;
    brask::Ref<KestoEngine::GameObject> m_OptSelectConfirmObj;
    brask::Ref<VornStoneBehaviour> m_SelectBef;
    brask::Ref<VornStoneBehaviour> m_SelectAft;
    brask::Ref<zunda::UILabel> m_OptSelectOldRefundLabel;
    brask::Ref<KestoEngine::GameObject> m_OptSelectOldRefundNotice;
    brask::Ref<KestoEngine::GameObject> m_OptSelectRefundObject;
    brask::Ref<zunda::UILabel> m_OptSelectOldRefundResultLabel;
    bool m_IsInit;
    brask::Ref<VornStone> m_StoneInfo;
    brask::Ref<InvenCard> m_CardInfo;
    int32_t m_SlotIdx;
    bool m_CanEnchant;
    KestoEngine::Vector3 m_EnchantLabelOrgPos;
    KestoEngine::Vector3 m_EnchantLabelFailPos;
    brask::Ref<System::Action> m_OnSuccessCloseFunc;
    brask::Ref<System::Action> m_OnCloseFunc;
    brask::Ref<System::Action> m_OnReplaceFunc;
    brask::Ref<VornStoneAction> m_OnRefesh;
    // Distinct material character ids in order of first use, the player's usable cards of each,
    // and the fifteen steps (built at the first opening of the guaranteed-enchant popup).
    brask::Ref<IdList> m_DefMatIds;
    brask::Ref<CardsById> m_DefMatCards;
    brask::Ref<StepList> m_DefEnchantItems;
    // The option choice: -1 none, 0 the old set, 1 the new set. Set to -1 whenever the choice opens.
    int32_t m_selectOpt;
    bool IsOpened;

    static VSEnchantPopupUI* get_Instance();
    void Ctor();
    void Awake();
    void OnDestroy();
    void OnEnable();
    void OnDisable();

    // Shows the stone; a call without a stone does nothing beyond the first-use set-up. While
    // open, another stone replaces the content without a new slide. Without `slotIdx` the slot
    // index of the previous opening stays.
    void Open(VornStone* stone, VornStoneAction* refresh, bool isRight, InvenCard* card, std::optional<int32_t> slotIdx,
              bool canEnchant, System::Action* onReplaceFunc, System::Action* onSuccessCloseFunc,
              System::Action* onCloseFunc);
    void Close(bool bCallOnCloseFunc, bool bImmediately);
    void OnClickCloseBtn() { Close(false, false); }
    void AppBackButtonClick() { Close(false, false); }
    // Redraws the stone (highlighting option `optIdx`, -1 for none) and hands it to the caller's
    // refresh action.
    void RefreshTop(int32_t optIdx);
    // Open (or opening) and its object active.
    bool IsShown();

    void OnClickEnchantBtn();
    void OnClickEquipBtn();
    void OnClickReplaceBtn();
    void OnClickFavoriteBtn();
    void OnClickUniqueInfoPopup() { Close(true, false); }
    void EquipStone();
    void ReplaceStone();

    // The enchant reply that the game server client passes on (every result but the two whose
    // boxes it shows itself): 0 success, 1 evolution, any other a failure.
    void OnRecvEnchant(int32_t result, int32_t id, int32_t value);
    void OnRecv_SC_Item_Equip(SC_Item_Equip* msg);
    void OnRecv_SC_ItemLock(SC_ItemLock* msg);

    void RefreshBtns();
    void ActiveEnchantBtn();
    void RefreshFavoriteBtnSpr();
    // Whether the stone of `item` may go into slot m_SlotIdx of the card; when not, `msgDesc`
    // names the refusal's text key.
    bool CheckStoneEquipable(Item* item, const char*& msgDesc);
    void EffectEnd();
    void OnEvolEffectEnd(int32_t addOptionIdx);
    void ShowUniqueGetInfo();

    // The failure badge's figure: FailCnt x the row's Sp_Fail_revision (in whole numbers) / 100 + 1.
    static float FailBonus(int32_t failCnt, int32_t failRevision);

    // Tween ends.
    void OnBoxShown(zunda::UITweener* tween);
    void OnBoxHidden(zunda::UITweener* tween);
    // Step ends with an argument, kept while their effect plays.
    void OnEnchantRefresh();
    void OnEnchantEffectEnd();
    void OnRevealEnd();

    // ---- Option re-grant and choice
    void OnClickOptRefreshBtn();
    void OnClickOptRefreshFirst();
    void OnClickOptRefreshing();
    void OnClickOptRefreshClose();
    // The offer that the game server client has made the pending re-grant stone.
    void OnRecvOptRefresh(const BasicItem& item);
    // Shows the choice between the held stone `sid` and the pending offer, once the stone list
    // has loaded.
    brask::Enumerator ShowOptSelect(int64_t sid);
    void OnClickOptSelectOld();
    void OnClickOptSelectNew();
    void OnClickOptSelectConfirmCancel();
    void OnClickOptSelectConfirm();
    // The kept set that the game server client has given the held stone.
    void OnRecvOptSelectDone(const BasicItem& item);
    brask::Enumerator CloseRefreshPop(bool refresh);
    // The refund panel's slide ended.
    void OnRefundShown(zunda::UITweener* tween);
    // The refund of keeping the old set for a price: half, rounded up.
    static int32_t OptRefund(int32_t price);
    // The stone's enchant row: that of its value, or of the unique row for a unique stone when
    // `uniqueRow` (the enchant price) asks for it. Null without an item row.
    static Enchant* EnchantRowOf(VornStone* stone, bool uniqueRow);

    // ---- Guaranteed enchant
    void OnClickDefEnchantPopupBtn();
    void CloseDefPopup();
    void OnClickDefCancelBtn();
    void OnClickDefInfoBtn();
    void OnClickInfoCancleBtn();
    void OnClickDefEnchantBtn();
    void SetFulDefinteItem();
    void SetOwnMats();
    void SetDefEnchantCurItem();
    // Shown (or sliding in) and its object active.
    bool IsDefPopupShown();
    void OnDefPopupShown(zunda::UITweener* tween);
    void OnDefPopupHidden(zunda::UITweener* tween);

private:
    void Init();
    void SetBlocking(bool enabled);
    void SetEquipButtonsEnabled(bool enabled);
    void SetEnchantButtonsEnabled(bool enabled);
    // The pending option re-grant guard and the slot rule, with their notices. True to go on.
    bool MayPutIntoSlot();
    void EnchantResultRoutine(bool enchantSuccess, bool evolSuccess, int32_t addOptionIdx, int32_t addOptValue);
    // The guaranteed-enchant popup's slide: made ready by Open, out again (hidden at its end).
    void PlaceDefPopup(bool isRight);
    void SlideDefPopupOut();
    // The choice and re-grant panels hidden.
    void HideOptPanels();
    // The player's usable material cards of a character: held, in no team formation.
    int32_t UsableMatCount(int32_t characterId);
    int32_t m_PendingOptionIdx;
    // Whether the closing refund panel redraws the popup's stone.
    bool m_RefundRefresh;
};
} // namespace game
