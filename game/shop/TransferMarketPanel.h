#pragma once
// TransferMarketPanel: the transfer market screen ("transfer_market" sub-scene) with a tab for the
// normal market (the GP scout: up to five slots of cards or Vorn stones, the season's countdown and
// the refresh button) and one for the event market (six offers for event points while an event is
// open). An opening first asks for the other market's state, whose answer ticks the wanted tab; a
// tab asks for its own market and fills the slot items from the answer. Closing slides the screen
// out, and the first part's end of closing unloads the sub-scene.
#include <cstdint>
#include <optional>

#include "game/messages/Records.gen.h" // eTransferMarketType
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
} // namespace KestoEngine

namespace zunda
{
class UICheckbox;
class UIGrid;
class UILabel;
class UISlider;
class UISprite;
} // namespace zunda

namespace game
{
class CS_TransferReload;
class MenuFriendListItem;
class MsgBoxScoutInfo;
class SC_EventScoutInfo;
class SC_TransferReload;
class SC_TransferUpdate;
class SimpleComeOutBehaviour;
class StoneCollectionPopupBehaviour;
class TransferMarketRefresh;

class TransferMarketPanel : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(TransferMarketPanel, KestoEngine::ZedaDurerurod)
public:
    static constexpr int32_t CryCostPerSlot = 40;
    static constexpr int32_t DefaultSlotCnt = 3;
    static constexpr uint32_t SeasonTermSec = 604800;
    static constexpr uint32_t SeasonTermSecForManager = 1209600;
    // The trigger tutorial's steps around the refresh and the way back.
    static constexpr int32_t kRefreshAskStep = 8;
    static constexpr int32_t kRefreshConfirmStep = 9;
    static constexpr int32_t kRefreshDoneStep = 10;
    static constexpr int32_t kBackStep = 13;
    // The refresh button's rest after a new line-up.
    static constexpr float kRefreshRestSec = 1.5f;

    using ComeOutList = System::Collections::Generic::List<brask::Ref<SimpleComeOutBehaviour>>;
    using SlotArray = brask::Array<brask::Ref<MenuFriendListItem>>;

    brask::Ref<ComeOutList> m_ComeOutObjList;
    brask::Ref<zunda::UICheckbox> m_NormalScoutRadioBtn;
    brask::Ref<zunda::UICheckbox> m_EventScoutRadioBtn;
    brask::Ref<KestoEngine::GameObject> m_NormalCntsObj;
    brask::Ref<KestoEngine::GameObject> m_EventCntsObj;
    brask::Ref<zunda::UISprite> m_BossPointIcon;
    brask::Ref<KestoEngine::GameObject> m_SeasonOffObj;
    brask::Ref<zunda::UIGrid> m_Grid;
    brask::Ref<zunda::UISlider> m_NormalSliderTime;
    brask::Ref<zunda::UILabel> m_NormalSliderTimeLabel;
    brask::Ref<zunda::UISlider> m_EventSliderTime;
    brask::Ref<zunda::UILabel> m_EventSliderTimeLabel;
    brask::Ref<TransferMarketRefresh> m_TransferMarketRefresh;
    brask::Ref<MsgBoxScoutInfo> m_MsgBoxScoutInfo;
    brask::Ref<StoneCollectionPopupBehaviour> m_StonePopup;
    eTransferMarketType m_CurType;
    uint32_t SeasonTermSecForEvent;
    bool m_IsInit;
    bool m_IsOpen;
    // The slot items; at least six.
    brask::Ref<SlotArray> m_PlayerListItems;
    int32_t m_SeasonID;

    void Ctor();
    void Open(bool flag, eTransferMarketType marketType, bool isInit);
    // The lobby's way in, by name: NONE closes, a market opens on its tab.
    void OpenByLobby(int32_t marketType);
    void Init();
    void OnStateChangeNormal(bool state);
    void OnStateChangeEvent(bool state);
    void OnRecv_SC_TransferUpdate(SC_TransferUpdate* msg);
    void OnRecv_SC_EventScoutInfo(SC_EventScoutInfo* msg);
    void OnRecv_SC_TransferReload(SC_TransferReload* msg);
    void UpdateEndTime();
    void FixedUpdate() { UpdateEndTime(); }
    void OnClickRefreshBtn();
    // Sends a refresh and waits for its reply.
    void SendReload(CS_TransferReload* request);
    // The yes of the paid-refresh box.
    void OnConfirmPaidRefresh();
    void UpdateRefreshBtn(bool bEnable);
    brask::Enumerator EnableRefreshUI();
    void OnClickInfoBtn();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
    void UnloadSubScene();

    std::optional<System::DateTime> get_EndTime() const { return m_EndTime; }
    std::optional<System::DateTime> get_EndTimeForManager() const { return m_EndTimeForManager; }
    std::optional<System::DateTime> get_EndTimeForEvent() const { return m_EndTimeForEvent; }

private:
    // The first answer of an opening turns to the wanted tab.
    void TurnToTab(eTransferMarketType type);
    // A tab ticked: the screen turns to its market.
    void ChooseTab(eTransferMarketType type);
    void HideSlots();
    void OpenComeOutParts();
    // The screen shows; true when it already showed (a refresh or a purchase).
    bool ShowScreen();

    std::optional<System::DateTime> m_EndTime;
    std::optional<System::DateTime> m_EndTimeForManager;
    std::optional<System::DateTime> m_EndTimeForEvent;
};
} // namespace game
