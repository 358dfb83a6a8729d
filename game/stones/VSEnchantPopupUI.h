#pragma once
// VSEnchantPopupUI: the stone enchant popup over the card detail and the stone management screen.
// It shows one stone in a box that slides in from the right or the left and offers what can be
// done with it: enchant it for gold, equip it into a card's empty stone slot or change the stone of
// a slot, mark it as favourite. Requests go out at once; the replies come back through the game
// server client (the enchant) or to the popup as a registered receiver (equip, lock). The result of
// an enchant plays the enchant result effect (or the stone reveal for an evolution) while a
// collider on the popup's own object blocks touches to the screen behind.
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
class InvenCard;
class Item;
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
    // The enchant result effect (VSEvolEffect) and the stone reveal (ShowEffect).
    brask::Ref<KestoEngine::ZedaDurerurod> m_EvolEffect;
    brask::Ref<KestoEngine::ZedaDurerurod> m_ShowEffect;
    brask::Ref<KestoEngine::GameObject> m_UniqueGetInfoPopupObj;
    brask::Ref<VornStoneBehaviour> m_NewUnique;
    brask::Ref<zunda::UILabel> m_OptRefreshPriceLabel;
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
    bool IsOpened;

    static VSEnchantPopupUI* get_Instance();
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

private:
    void Init();
    void SetBlocking(bool enabled);
    void SetEquipButtonsEnabled(bool enabled);
    void SetEnchantButtonsEnabled(bool enabled);
    // The pending option re-grant guard and the slot rule, with their notices. True to go on.
    bool MayPutIntoSlot();
    void EnchantResultRoutine(bool enchantSuccess, bool evolSuccess, int32_t addOptionIdx, int32_t addOptValue);
    int32_t m_PendingOptionIdx;
};
} // namespace game
