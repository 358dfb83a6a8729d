#pragma once
// The lobby's friend panel in its least form (the "friend" sub-scene's screen) until the friend
// screens come: in the selection state it shows one MenuFriendListItem per recommended player,
// whose tap hands that player to the open game list (CurGameList.FriendClick). The other states
// only open and close the panel. FriendListPanelExt.OpenSafe opens or closes it, loading its
// sub-scene first when it is not there.
#include <cstdint>
#include <optional>

#include "game/messages/Records.gen.h" // eTransferMarketSlotState, eTransferMarketHoldState
#include "game/subscenes/SubSceneScreen.h"
#include "scripting-api/behaviours/Behaviours.h"

namespace zunda
{
class UIButton;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class FriendInfo;
class InvenCard;
class VornStone;
class VornStoneBehaviour;

class FriendListPanel : public SubSceneScreen
{
    BRASK_CLASS(FriendListPanel, SubSceneScreen)
public:
    enum class eState : int32_t
    {
        NONE = 0,
        MANAGEMENT = 1,
        SELECTION = 2,
        WRITE_MAIL = 3,
    };
    enum class eSubState : int32_t
    {
        NONE = 0,
        LIST = 1,
        REQ = 2,
        FIND = 3,
        INVITE = 4,
    };
    // Row height of the friend rows.
    static constexpr float c_fRowHeight = 110.0f;

    // The object the rows are made under (the panel's own object when unset).
    brask::Ref<KestoEngine::GameObject> Grid;
    eState State;
    eSubState SubState;

    // Opens (rows of the recommended players in SELECTION) or closes the panel.
    void Open(bool flag, eState state, eSubState subState);
    // The rows shown, top first.
    int32_t RowCount();

private:
    void ClearRows();
};

// One recommended player on the friend panel.
class MenuFriendListItem : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MenuFriendListItem, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<game::FriendInfo> FriendInfo;
    // The card the row shows without a player (the team statistics' ace); least form: kept.
    brask::Ref<InvenCard> m_DummyCardInfo;

    // The tap: the open game list takes the player as its partner.
    void OnClick();
    void InitDummyCardInfo(InvenCard* card) { m_DummyCardInfo = card; }
    // Least form of the card block: the row keeps the card it is to show.
    void SetCard(InvenCard* card, bool bTransMarket);

    // ---- The transfer market's slot (MenuFriendListItemMarketSlot.cpp) ----
    using ObjectList = System::Collections::Generic::List<brask::Ref<KestoEngine::GameObject>>;
    brask::Ref<KestoEngine::GameObject> m_PlayerInfoObj;
    brask::Ref<KestoEngine::GameObject> m_PvpObj;
    brask::Ref<KestoEngine::GameObject> m_StoneInfoObj;
    brask::Ref<VornStoneBehaviour> m_StoneItem;
    // One child per slot state, named by it.
    brask::Ref<KestoEngine::GameObject> m_AdditionalInfoObj;
    brask::Ref<zunda::UILabel> m_BuyCostLabel;
    brask::Ref<zunda::UILabel> m_OpenCostLabel;
    brask::Ref<zunda::UIButton> m_OpenSlotBtn;
    brask::Ref<zunda::UILabel> m_EventBuyCostLabel;
    brask::Ref<zunda::UILabel> m_EventRemainCntLabel;
    brask::Ref<zunda::UISprite> m_EventBossPointIcon;
    // One child per hold state, named by it.
    brask::Ref<KestoEngine::GameObject> m_HoldInfoObj;
    // Hidden while the slot's offer is held.
    brask::Ref<ObjectList> m_OnHoldHidingObjs;
    brask::Ref<zunda::UISlider> m_NormalSliderTime;
    brask::Ref<zunda::UILabel> m_NormalSliderTimeLabel;
    brask::Ref<InvenCard> CardInfo;
    brask::Ref<VornStone> StoneInfo;
    int32_t Index;

    void InitTransferMarketSlot(int32_t idx, eTransferMarketSlotState state, InvenCard* card, VornStone* stone,
                                int32_t cost, bool isEnableOpenSlotBtn, int32_t remainCnt,
                                eTransferMarketHoldState holdState, std::optional<System::DateTime> endTime);
    void SetVornStone(VornStone* stone);
    // The hold's countdown against the season's end; every fixed update.
    void UpdateEndTime();
    void FixedUpdate() { UpdateEndTime(); }
    std::optional<System::DateTime> get_EndTime() const
    {
        return m_HasEndTime ? std::optional(m_EndTime) : std::nullopt;
    }
    void OnClickBuyBtn();
    void OnClickEventBuyBtn();
    void OnClickOpenSlotBtn();
    void OnClickHoldBtn();
    void OnClickUnHoldBtn();
    // The yes/no box (stone or card texts) whose yes runs `onConfirmFunc`.
    void OnBuy(System::Action* onConfirmFunc);
    void OnConfirmBuy();
    void OnConfirmEventBuy();
    void OnConfirmOpenSlot();

private:
    // The slot's fields and buttons in the class's registration.
    static void RegisterMarketSlot(brask::ClassBuilder<MenuFriendListItem>& c);
    bool m_HasEndTime;
    System::DateTime m_EndTime;
};

struct FriendListPanelExt
{
    // The lobby's friend panel opened or closed in the state; without the panel, its sub-scene is
    // loaded under the lobby's scene root and the panel opened (or closed) once it is in.
    static void OpenSafe(bool flag, FriendListPanel::eState state, FriendListPanel::eSubState subState);
};
} // namespace game

BRASK_ENUM(game::FriendListPanel::eState)
BRASK_ENUM(game::FriendListPanel::eSubState)
