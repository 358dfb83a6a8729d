#pragma once
// ManagementSelection: the manager selection that slides in over the lobby when a manager slot is
// tapped. Its card list shows the cards of the slot's position; the card chosen as the base shows
// beside it with its manager stats, active skill, cool time and passive skill. Confirming sends
// the whole new manager line-up (CS_UpdateManager) with the chosen card in the slot, or 0 to empty
// it; the server's SC_UpdateManager reaches the screen through the manager panel and closes it.
// A character may manage only one slot, and two lobby heroines of one type may not manage at once.
// It lives in the "management_selection" sub-scene, loaded under the manager panel; closing it
// unloads that sub-scene again.
#include "game/player/ManagementManager.h" // eManagerType, eChPosition
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"

namespace zunda
{
class UIButton;
class UILabel;
} // namespace zunda

namespace game
{
class CardListUI;
class CardListUIContent;
class CardListUIContentCopy;
class CardManagePopupUI;
class InvenCard;
class MainBackground;
class ManagerStatCtrls;
class SkillInfoBehaviour;

class ManagementSelection : public SimpleComeOutBehaviour
{
    BRASK_CLASS(ManagementSelection, SimpleComeOutBehaviour)
public:
    brask::Ref<CardManagePopupUI> m_CardManagePopupUI;
    brask::Ref<CardListUI> m_CardListUI;
    brask::Ref<CardListUIContentCopy> m_BaseContent;
    // The hint shown while no card is chosen.
    brask::Ref<KestoEngine::GameObject> m_BaseNoticeBarObj;
    brask::Ref<ManagerStatCtrls> m_BaseStatCtrls;
    brask::Ref<SkillInfoBehaviour> m_ActiveSkillInfo;
    brask::Ref<SkillInfoBehaviour> m_PassiveSkillInfo;
    brask::Ref<zunda::UILabel> m_ActiveSkillCoolTimeLabel;
    // The confirm button; its child label reads select or unselect.
    brask::Ref<zunda::UIButton> m_SelectionBtn;
    // The card in the slot being edited, or null.
    brask::Ref<InvenCard> m_CurSelMnCard;
    eChPosition m_Position = eChPosition::NONE;
    eManagerType m_Type = eManagerType::MAIN;

    // The lobby strip, locked while the screen is open; set by the sub-scene as it loads.
    MainBackground* get_MainBackground() { return m_MainBackground.Get(); }
    void set_MainBackground(MainBackground* value) { m_MainBackground = value; }

    void Open(eChPosition pos, eManagerType type);
    void setOpen() override;
    void setClose() override;
    void Start();
    void OnEnable();
    void OnDisable();
    void OnDestroy();

    void OnSelectListContentAsBase(CardListUIContent* listContent);
    void OnSelectCardAsBase(InvenCard* card);
    void PrintBase(InvenCard* card);
    void Clear(bool isInit);
    void UnselectBase();
    void OnClickBaseContent(KestoEngine::GameObject* baseContentObj);
    void OnClickSelectBtn();
    void OpenMsgBox(bool bUnselect);
    void SendChangeManagerMsg(bool bUnselect);
    void OnRecvChangeManagerMsg();
    void OnClickPrevSceneBtn() { setClose(); }
    void AppBackButtonClick() { setClose(); }

    // The base card, or null.
    InvenCard* get_BaseCard();
    // The closing slide's end: the strip unlocked and the sub-scene unloaded.
    void EndClose();
    // The yes of the change box, with the removal flag it was opened with.
    void SendPendingChange() { SendChangeManagerMsg(m_PendingUnselect); }

private:
    brask::Ref<MainBackground> m_MainBackground;
    bool m_PendingUnselect = false;
};
} // namespace game
