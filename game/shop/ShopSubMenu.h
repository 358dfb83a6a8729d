#pragma once
// ShopSubMenu: the lobby's shop. A small category menu slides out over the main menu (its tweens
// bounce in and ease out); its buttons open one shared purchase page with the crystal products
// (bought through the store purchase service), the gold packs (bought with crystals) or the match
// shop's offers (listed by the server), or lead to the stamina, battle-point and inventory
// confirmations and the VIP store. A page's list is built anew on every opening. During a gold sale
// (event date 100, in server time) the gold page counts down and closes itself when the sale ends.
#include <cstdint>

#include "game/messages/Records.gen.h" // BasicMatchMakret
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UIGrid;
class UILabel;
class UIPanel;
class UISlider;
class UITweener;
} // namespace zunda

namespace game
{
class PurchaseBottomNoticeBar;
class SC_ShopMatch_List;
class SimpleComeOutBehaviour;
class UISpriteAnimationInstant;

enum class eSHOPPAGE : int32_t
{
    NOTHING = -1,
    CASH = 0,
    GOLD = 1,
    MATCH = 2,
    MAX = 3,
};

class ShopSubMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ShopSubMenu, KestoEngine::ZedaDurerurod)
public:
    static constexpr float C_CASH_WIDTH = 235.0f;
    static constexpr float C_MATCH_WIDTH = 200.0f;
    // The list's local x on the crystal and gold pages, and on the match page.
    static constexpr float kCashGridX = -455.0f;
    static constexpr float kMatchGridX = -469.0f;
    // Seconds between two runs of the crystal button's sparkle.
    static constexpr float kCashEffectRest = 1.0f;

    using TweenList = System::Collections::Generic::List<brask::Ref<zunda::UITweener>>;

    // ---- Fields, in the order of the data model
    brask::Ref<TweenList> m_ContentTwList;
    brask::Ref<KestoEngine::GameObject> m_CategoryListObj;
    brask::Ref<UISpriteAnimationInstant> m_CashEffectAni;
    brask::Ref<KestoEngine::GameObject> m_BuyCashPageObj;
    brask::Ref<SimpleComeOutBehaviour> m_CashList;
    brask::Ref<SimpleComeOutBehaviour> m_TitleBar;
    brask::Ref<SimpleComeOutBehaviour> m_MatchShopTitleBar;
    brask::Ref<zunda::UIPanel> m_BuyCashPageListPanel;
    brask::Ref<zunda::UIGrid> m_BuyCashPageGrid;
    brask::Ref<KestoEngine::GameObject> m_CashListItemPrefab;
    brask::Ref<KestoEngine::GameObject> m_GoldListItemPrefab;
    brask::Ref<KestoEngine::GameObject> m_MatchShopListItemPrefab;
    brask::Ref<zunda::UILabel> m_LabelTitle;
    brask::Ref<zunda::UILabel> m_LabelMatchShopTitle;
    brask::Ref<KestoEngine::GameObject> m_BalanceObj;
    brask::Ref<zunda::UILabel> m_BalanceValueLabel;
    brask::Ref<PurchaseBottomNoticeBar> m_BottomNoticeBar;
    brask::Ref<KestoEngine::GameObject> m_RemainTimeObj;
    brask::Ref<zunda::UISlider> m_RemainTimeProgressBar;
    brask::Ref<zunda::UILabel> m_RemainTimeLabel;

    // ---- The category menu
    void Open(bool flag);
    void Toggle();
    bool get_IsShow() { return m_IsShow; }
    eSHOPPAGE get_ShopPage() const { return m_ShopPage; }
    void AppBackButtonClick() { Open(false); }

    // ---- Pages, from the outside (the lobby and the game server client) and shown or hidden
    void OpenBuyCashPage();
    // The store is ready: the crystal page opens.
    void ConfirmOpenBuyCashPage();
    void OpenBuyGoldPage();
    void OpenBuyMatchPage();
    void OpenBuyCashPage(bool flag);
    void OpenBuyGoldPage(bool flag);
    void OpenBuyMatchPage(bool flag);

    // ---- Buttons (bound by name)
    void OnClickCashBtn();
    void OnClickGoldBtn();
    void OnClickMatchBtn();
    void OnClickSTBtn();
    void OnClickLPBtn();
    void OnClickInvenBtn();
    void OnClickVipBtn();
    void OnClickSkinBtn();
    void OnClickFriendBtn() {}
    void OnClickMatchShopInfoBtn();
    void OnClickBackBtn();

    // ---- Parts
    void RefreshBalance(bool bForced);
    void SetTitleLabel(brask::String* strTitle);
    void ClearGrid();
    void StartCashEffectAni();
    // The countdown's bar and text; true once the sale is over (the bar full).
    bool UpdateGoldSaleEventEndTime();
    brask::Enumerator UpdateGoldSaleEventEndTimeRoutine();
    void OnRecv_SC_ShopMatch_List(SC_ShopMatch_List* msg, int32_t attachedInfoStartOffset);
    // The end of the list panel's closing slide: the page goes away; the end of the first
    // tween's closing slide: the category menu goes away.
    void OnEndCashListClose();
    void OnEndCategoryClose(zunda::UITweener* tween);
    void OnCashEffectFinished();

    // The running gold sale's local end (none outside a sale) and its length.
    bool get_HasGoldSaleEventEndTime() const { return m_HasGoldSaleEventEndTime; }
    System::DateTime get_GoldSaleEventEndTime() const { return m_GoldSaleEventEndTime; }

    // The match shop's items are the match screens' MatchShopListItem, which sit above this
    // library: the start-up installs the call that binds an item object to its offer.
    using MatchItemBinder = void (*)(KestoEngine::GameObject* item, const BasicMatchMakret& offer);
    static void InstallMatchItemBinder(MatchItemBinder binder);

private:
    void Init();
    // What every page does first: the lobby's page hides, the page object shows with an empty
    // list and the panel where it was built.
    void BeginPage();
    // The list panel back where it was built, with its clip range.
    void RestoreListPanel();
    // One list item of `prefab` named "CashListItem{index}".
    KestoEngine::GameObject* AddItem(KestoEngine::GameObject* prefab, int32_t index);
    // Lays the items out in cells of `cellWidth` from local x `x`.
    void LayOutGrid(float cellWidth, float x);
    void ShowLobbyPage(bool show);
    void GoToLobbyMain();

    bool m_IsInit;
    bool m_IsShow;
    KestoEngine::Vector3 m_BuyCashPageListPanelOriginPos;
    KestoEngine::Vector4 m_BuyCashPageListPanelOriginClipRange;
    eSHOPPAGE m_ShopPage;
    bool m_HasGoldSaleEventEndTime;
    System::DateTime m_GoldSaleEventEndTime;
    uint32_t m_GoldSaleEventTotalSec;
};

} // namespace game

BRASK_ENUM(game::eSHOPPAGE)
