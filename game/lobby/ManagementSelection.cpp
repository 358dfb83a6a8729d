#include "game/lobby/ManagementSelection.h"

#include <string>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/SkillInfoBehaviour.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/ScreenBasics.h"
#include "game/core/SubScenes.h"
#include "game/core/TutorialService.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/CardsMessages.gen.h"
#include "game/player/CardListUIContentData.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "game/ui-widgets/controls/UIButtonExt.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h" // ManagerStatCtrls
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
// The trigger tutorial's step that closing the selection moves on.
constexpr int32_t kTutorialCloseStep = 8;

void SetLabel(zunda::UILabel* label, brask::String* text)
{
    if (brask::IsAlive(label))
        label->set_text(text);
}

// The character number of the card's row (0 without a row).
int32_t NumberOf(InvenCard* card)
{
    Character* row = card != nullptr ? card->get_CharInfo() : nullptr;
    return row != nullptr ? row->get_Ch_Number() : 0;
}

void EquipError()
{
    boxes::Notice("ui_management_equip_error_title", "ui_management_equip_error");
}
} // namespace

InvenCard* ManagementSelection::get_BaseCard()
{
    return brask::IsAlive(m_BaseContent.Get()) ? m_BaseContent->get_CardInfo() : nullptr;
}

void ManagementSelection::Open(eChPosition pos, eManagerType type)
{
    // 1.
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->SetPopupMenuUnShow(true);
    // 2.
    get_gameObject()->SetActive(true);
    Clear(true);
    // 4. (The slot first: a screen without its list still knows what it was opened for.)
    m_Position = pos;
    m_Type = type;
    // 3.
    CardListUI* list = m_CardListUI.Get();
    if (!brask::IsAlive(list))
        return;
    if (list->get_IsStarted())
        list->LoadFromInven(true);
    else
        list->Start();
    // 5.
    if (zunda::UICheckbox* all = list->GetFilterBtn(eFilterCategory::All))
        all->startsChecked = false;
    list->SetAllEnableFilterBtn(false);
    list->FilterChPosition(pos);
    // 6.
    m_CurSelMnCard = list->CheckManager(pos, type);
    // 7.
    if (m_CurSelMnCard != nullptr)
        OnSelectCardAsBase(m_CurSelMnCard.Get());
    // 8.
    setOpen();
}

void ManagementSelection::setOpen()
{
    if (MainBackground* strip = m_MainBackground.Get(); brask::IsAlive(strip))
        strip->set_isLock(true);
    // The slide's end only deregisters it (the base does that as the tween finishes).
    set_OnEndOpenFunc(nullptr);
    SimpleComeOutBehaviour::setOpen();
}

void ManagementSelection::setClose()
{
    set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "EndClose"));
    SimpleComeOutBehaviour::setClose();
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kTutorialCloseStep))
        tutorial.SetNextStep();
}

void ManagementSelection::EndClose()
{
    // Unloading disables this screen, which deregisters its slide once more: nothing runs then.
    m_OnEndFunc = nullptr;
    set_OnEndCloseFunc(nullptr);
    if (MainBackground* strip = m_MainBackground.Get(); brask::IsAlive(strip))
        strip->set_isLock(false);
    if (SubSceneManager* scenes = SubSceneManager::get_Instance(); brask::IsAlive(scenes))
        scenes->UnloadSubScene(eSUBSCENE::MANAGEMENT_SELECTION, false);
}

void ManagementSelection::Start()
{
    SimpleComeOutBehaviour::Start();
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CardListUI->OnClickContentFunc() = [this](CardListUIContent* entry) { OnSelectListContentAsBase(entry); };
}

void ManagementSelection::OnEnable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->AddObject(this);
}

void ManagementSelection::OnDisable()
{
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance(); brask::IsAlive(back))
        back->RemoveObject(this);
    SimpleComeOutBehaviour::OnDisable();
}

void ManagementSelection::OnDestroy()
{
    // The sub-scene is gone: the manager panel no longer holds this screen.
    if (ManagementMain* panel = ManagementMain::get_Instance();
        brask::IsAlive(panel) && panel->ManagementSelection.Get() == this)
        panel->ManagementSelection = nullptr;
}

void ManagementSelection::OnSelectListContentAsBase(CardListUIContent* listContent)
{
    if (brask::IsAlive(listContent))
        OnSelectCardAsBase(listContent->get_CardInfo());
}

void ManagementSelection::OnSelectCardAsBase(InvenCard* card)
{
    // 1.
    if (card == nullptr || card == get_BaseCard())
        return;
    // 2. Another position's card, or this position's card in its other slot.
    CardListUIContentData* data = card->get_CardListRenderData();
    const bool used = data != nullptr && data->get_IsUsed();
    const bool deployed = data != nullptr && data->get_IsDeployed();
    if (used && !deployed)
        return;
    if (deployed && card != m_CurSelMnCard.Get())
        return;
    // 3.
    zunda::UILabel* caption =
        brask::IsAlive(m_SelectionBtn.Get()) ? m_SelectionBtn->GetComponentInChildren<zunda::UILabel>() : nullptr;
    if (deployed)
    {
        m_BaseContent->Clear(true);
        SetLabel(caption, TableHolders::GetText(brask::String::New("ui_n_sc_unselect")));
    }
    else
    {
        // The slot's own card keeps its list mark while another card is tried: it is in the slot.
        if (get_BaseCard() != m_CurSelMnCard.Get())
            m_BaseContent->Clear(true);
        SetLabel(caption, TableHolders::GetText(brask::String::New("ui_n_sc_select")));
    }
    // 4.
    UIButtonExt::SetEnableWithLabel(m_SelectionBtn.Get(), true, false);
    m_BaseContent->Copy(card, false);
    if (data != nullptr)
        data->set_IsUsed(true);
    PrintBase(card);
    if (CSoundManager* sound = CSoundManager::get_Instance())
        sound->PlayCharIdleSound(card->get_ID(), true, nullptr, false);
}

void ManagementSelection::PrintBase(InvenCard* card)
{
    if (card == nullptr)
        return;
    // 1.
    SetActive(m_BaseNoticeBarObj.Get(), false);
    if (brask::IsAlive(m_BaseStatCtrls.Get()))
    {
        m_BaseStatCtrls->get_gameObject()->SetActive(true);
        m_BaseStatCtrls->Print(card);
    }
    // 2.-4.
    SkillInfoBehaviour::PrintManagerSkills(card, m_ActiveSkillInfo.Get(), m_ActiveSkillCoolTimeLabel.Get(),
                                           m_PassiveSkillInfo.Get());
}

void ManagementSelection::Clear(bool isInit)
{
    if (brask::IsAlive(m_BaseContent.Get()))
        m_BaseContent->Clear(true);
    SetActive(m_BaseNoticeBarObj.Get(), true);
    if (brask::IsAlive(m_BaseStatCtrls.Get()))
        m_BaseStatCtrls->get_gameObject()->SetActive(false);
    for (SkillInfoBehaviour* info : {m_ActiveSkillInfo.Get(), m_PassiveSkillInfo.Get()})
        if (brask::IsAlive(info))
            info->SetSkill(nullptr, 0, 0);
    SetLabel(m_ActiveSkillCoolTimeLabel.Get(), brask::String::New(""));
    UIButtonExt::SetEnableWithLabel(m_SelectionBtn.Get(), false, isInit);
}

void ManagementSelection::UnselectBase()
{
    if (m_CurSelMnCard == nullptr)
        Clear(false);
    else if (get_BaseCard() == m_CurSelMnCard.Get())
        OpenMsgBox(true);
    else
        OnSelectCardAsBase(m_CurSelMnCard.Get());
}

void ManagementSelection::OnClickBaseContent(KestoEngine::GameObject* /*baseContentObj*/)
{
    InvenCard* base = get_BaseCard();
    if (base != nullptr && brask::IsAlive(m_CardManagePopupUI.Get()))
        m_CardManagePopupUI->Open(
            base, TableHolders::GetText(brask::String::New("ui_ch_button_unselect")), [this] { UnselectBase(); }, true,
            nullptr);
}

void ManagementSelection::OnClickSelectBtn()
{
    InvenCard* base = get_BaseCard();
    if (base == nullptr)
        return;
    // 1. A character manages one slot at most.
    for (const InvenCardRef& other : PlayerState::Instance().managers.GetFullCards(m_Position, m_Type))
        if (NumberOf(other.Get()) == NumberOf(base))
        {
            EquipError();
            return;
        }
    // 2.
    if (m_CurSelMnCard == nullptr)
    {
        SendChangeManagerMsg(false);
        return;
    }
    // 3.
    OpenMsgBox(base == m_CurSelMnCard.Get());
}

void ManagementSelection::OpenMsgBox(bool bUnselect)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxChangeManager.Get()))
        return;
    m_PendingUnselect = bUnselect;
    boxes->MsgBoxChangeManager->Open(boxes::ActionOf(this, StaticClass(), "SendPendingChange"), m_Position, bUnselect);
}

void ManagementSelection::SendChangeManagerMsg(bool bUnselect)
{
    ManagementManager& managers = PlayerState::Instance().managers;
    InvenCard* base = get_BaseCard();
    // 1.
    if (!bUnselect && !managers.IsValidInsertManager(base))
    {
        EquipError();
        return;
    }
    if (!ManagementManager::IsManager(m_Position))
        return;
    // 2. The request cannot be sent twice.
    UIButtonExt::SetEnableWithLabel(m_SelectionBtn.Get(), false, false);
    // 3.
    std::vector<int64_t> handles = managers.ToServerData();
    size_t index = static_cast<size_t>(static_cast<int32_t>(m_Position) - static_cast<int32_t>(eChPosition::SP));
    if (m_Type == eManagerType::SUB)
        index += handles.size() / 2;
    if (index < handles.size())
        handles[index] = bUnselect || base == nullptr ? 0 : base->get_Handle();
    CS_UpdateManager* msg = CS_UpdateManager::New();
    for (size_t i = 0; i < handles.size() && i < std::size(msg->manager_card); ++i)
        msg->manager_card[i] = handles[i];
    ServerLink::ReqSendMsg(msg, false);
}

void ManagementSelection::OnRecvChangeManagerMsg()
{
    if (brask::IsAlive(m_CardListUI.Get()))
        m_CurSelMnCard = m_CardListUI->CheckManager(m_Position, m_Type);
    setClose();
}

void ManagementSelection::Register(brask::ClassBuilder<ManagementSelection>& c)
{
    using Self = ManagementSelection;
    c.Name("", "ManagementSelection")
        .Field("m_CardManagePopupUI", &Self::m_CardManagePopupUI)
        .Field("m_CardListUI", &Self::m_CardListUI)
        .Field("m_BaseContent", &Self::m_BaseContent)
        .Field("m_BaseNoticeBarObj", &Self::m_BaseNoticeBarObj)
        .Field("m_BaseStatCtrls", &Self::m_BaseStatCtrls)
        .Field("m_ActiveSkillInfo", &Self::m_ActiveSkillInfo)
        .Field("m_PassiveSkillInfo", &Self::m_PassiveSkillInfo)
        .Field("m_ActiveSkillCoolTimeLabel", &Self::m_ActiveSkillCoolTimeLabel)
        .Field("m_SelectionBtn", &Self::m_SelectionBtn)
        .Field("m_CurSelMnCard", &Self::m_CurSelMnCard)
        .Field("m_Position", &Self::m_Position)
        .Field("m_Type", &Self::m_Type)
        .Field("m_MainBackground", &Self::m_MainBackground, BRASK_FIELD_PRIVATE)
        .Field("m_PendingUnselect", &Self::m_PendingUnselect, BRASK_FIELD_PRIVATE)
        .Method("get_MainBackground", &Self::get_MainBackground)
        .Method("set_MainBackground", &Self::set_MainBackground)
        .Method("Open", &Self::Open)
        .Method("setOpen", &Self::setOpen)
        .Method("setClose", &Self::setClose)
        .Method("Start", &Self::Start)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("OnSelectListContentAsBase", &Self::OnSelectListContentAsBase)
        .Method("OnSelectCardAsBase", &Self::OnSelectCardAsBase)
        .Method("PrintBase", &Self::PrintBase)
        .Method("Clear", &Self::Clear)
        .Method("UnselectBase", &Self::UnselectBase)
        .Method("OnClickBaseContent", &Self::OnClickBaseContent)
        .Method("OnClickSelectBtn", &Self::OnClickSelectBtn)
        .Method("OpenMsgBox", &Self::OpenMsgBox)
        .Method("SendChangeManagerMsg", &Self::SendChangeManagerMsg)
        .Method("OnRecvChangeManagerMsg", &Self::OnRecvChangeManagerMsg)
        .Method("OnClickPrevSceneBtn", &Self::OnClickPrevSceneBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("EndClose", &Self::EndClose)
        .Method("SendPendingChange", &Self::SendPendingChange);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterManagementSelectionClasses()
{
    brask::ClassOf<ManagementSelection>();
}
} // namespace game
