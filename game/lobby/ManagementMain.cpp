#include "game/lobby/ManagementMain.h"

#include "game/cards/ShowEffect.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/SubScenes.h"
#include "game/core/TutorialService.h"
#include "game/lobby/ManagementSelection.h"
#include "game/lobby/ManagementSelectionExt.h"
#include "game/lobby/MenuMain.h"
#include "game/player/ServerLink.h"
#include "game/player/AccountReplies.h"  // BuildUseSkill
#include "game/player/CardTeamReplies.h" // UseSkillFailText
#include "game/player/PlayerState.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // ManagementScreen
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The trigger tutorial's step at which a trainer slot's tap moves it on.
constexpr int32_t kTutorialSlotStep = 3;

// The live panel, as the screens closing over it see it.
struct ShownManagement : ManagementScreen
{
    SimpleComeOutBehaviour* get_ManagementSelection() override
    {
        ManagementMain* management = ManagementMain::get_Instance();
        return brask::IsAlive(management) ? management->ManagementSelection.Get() : nullptr;
    }
} s_ShownManagement;

bool IsManager(eChPosition pos)
{
    return pos == eChPosition::SP || pos == eChPosition::TR || pos == eChPosition::CT;
}

AppBackButtonManager* BackKeys()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    return brask::IsAlive(back) ? back : nullptr;
}
} // namespace

ManagerSlotBehaviour* ManagementMain::SlotAt(int32_t index)
{
    brask::Ref<ManagerSlotBehaviour>* const slots[kSlotCount] = {
        &m_SponsorSlot, &m_SubSponsorSlot, &m_TrainerSlot, &m_SubTrainerSlot, &m_ScouterSlot, &m_SubScouterSlot};
    if (index < 0 || index >= kSlotCount)
        return nullptr;
    ManagerSlotBehaviour* slot = slots[index]->Get();
    return brask::IsAlive(slot) ? slot : nullptr;
}

void ManagementMain::CreateInstance()
{
    if (!brask::IsAlive(s_Instance.Get()))
        s_Instance = this;
}

void ManagementMain::Awake()
{
    s_Instance = this;
    ManagementScreen::set_Instance(&s_ShownManagement);
}

void ManagementMain::OnDestroy()
{
    if (s_Instance.Get() != this)
        return;
    s_Instance = nullptr;
    if (ManagementScreen::get_Instance() == &s_ShownManagement)
        ManagementScreen::set_Instance(nullptr);
}

void ManagementMain::Open()
{
    Refresh();
    if (brask::IsAlive(m_ManagerSlots.Get()))
        m_ManagerSlots->setOpen();
    RestartCoolTimeCoroutine();
    if (AppBackButtonManager* back = BackKeys(); back != nullptr && !back->IsHaveObject(this))
        back->AddObject(this);
}

void ManagementMain::Refresh()
{
    get_gameObject()->SetActive(true);
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (ManagerSlotBehaviour* slot = SlotAt(i))
            slot->Refresh();
}

void ManagementMain::RestartCoolTimeCoroutine()
{
    StopAllCoroutines();
    StartCoroutine(UpdateCoolTimeRoutine());
}

brask::Enumerator ManagementMain::UpdateCoolTimeRoutine()
{
    while (true)
    {
        for (int32_t i = 0; i < kSlotCount; ++i)
            if (ManagerSlotBehaviour* slot = SlotAt(i))
                slot->UpdateCoolTime(false);
        co_yield KestoEngine::WaitForFixedUpdate::New();
    }
}

void ManagementMain::Close()
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (ManagerSlotBehaviour* slot = SlotAt(i))
            slot->Close();
    if (brask::IsAlive(m_ManagerSlots.Get()))
    {
        m_ManagerSlots->set_OnEndCloseFunc(boxes::ActionOf(this, StaticClass(), "EndCloseManagement"));
        m_ManagerSlots->setClose();
    }
    StopAllCoroutines();
    if (AppBackButtonManager* back = BackKeys())
        back->RemoveObject(this);
}

void ManagementMain::EndCloseManagement()
{
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->UnloadSubScene(eSUBSCENE::MANAGEMENT, false);
}

void ManagementMain::OnClickSlot(eChPosition pos, eManagerType type)
{
    TutorialService& tutorial = TutorialService::Current();
    const bool trigger = tutorial.IsProgressTutorial(eTutorialType::TRIGGER);
    // The trigger tutorial leads the player to the trainer slots only.
    if (trigger && pos != eChPosition::TR)
        return;
    if (!IsManager(pos))
        return;
    ManagementSelectionExt::OpenSafe(ManagementSelection.Get(), pos, type);
    if (trigger && tutorial.IsTriggerState(kTutorialSlotStep))
        tutorial.SetNextStep();
}

void ManagementMain::OnClickUseBtn(eChPosition pos, eManagerType type)
{
    if (!IsManager(pos))
        return;
    m_PendingPos = pos;
    m_PendingType = type;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (!brask::IsAlive(boxes) || !brask::IsAlive(boxes->MsgBoxUseManagerSkill.Get()))
        return;
    boxes->MsgBoxUseManagerSkill->Open(boxes::ActionOf(this, StaticClass(), "SendPendingUseSkill"), pos, type);
}

void ManagementMain::SendPendingUseSkill()
{
    SendUseSkillMsg(m_PendingPos, m_PendingType);
}

void ManagementMain::SendUseSkillMsg(eChPosition pos, eManagerType type)
{
    PlayerState& P = PlayerState::Instance();
    ManagerSlotInfo* slot = P.managers.GetSlot(pos, type);
    if (slot == nullptr || slot->SlotCard == nullptr)
        return;
    Character* character = slot->SlotCard->get_CharInfo();
    Skill* skill = character != nullptr ? TableHolders::GetSkill(character->get_Skill_Main_ID()) : nullptr;
    if (skill == nullptr)
        return;
    if (!ServerLink::Screens::Reachable())
        return;
    ReplyOutcomes out;
    if (CS_UseSkill* msg = BuildUseSkill(HandleOf(slot->SlotCard), skill->get_Sk_Effect1(), P.assets, out))
        ServerLink::Screens::ReqSendMsg(msg, false);
    ServerLink::Screens::CarryOut(out);
}

void ManagementMain::OnUseSkillFailed(int32_t fail_reason)
{
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxNotice.Get()))
        boxes->MsgBoxNotice->Open(nullptr, brask::String::New("ui_n_sc_fail_skill"),
                                  brask::String::New(UseSkillFailText(fail_reason)));
}

void ManagementMain::OnRecvChangeManagerMsg()
{
    if (brask::IsAlive(ManagementSelection.Get()) &&
        brask::Ref<KestoEngine::GameObject>(ManagementSelection->get_gameObject())->get_activeSelf())
        ManagementSelection->OnRecvChangeManagerMsg();
    Refresh();
}

void ManagementMain::StartStoneAni(System::Action* endAction)
{
    if (VornStoneProduceID == 0)
        return;
    Item* item = TableHolders::GetItem(VornStoneProduceID);
    if (brask::IsAlive(m_ShowEffect.Get()))
        m_ShowEffect->StartStoneAni(item, endAction);
    else if (endAction != nullptr)
        endAction->Invoke();
}

void ManagementMain::AppBackButtonClick()
{
    if (MenuMain* menu = MenuMain::instance.Get(); brask::IsAlive(menu))
        menu->onGotoBack();
}

void ManagementMain::Register(brask::ClassBuilder<ManagementMain>& c)
{
    using Self = ManagementMain;
    c.Name("", "ManagementMain")
        .Field("m_ManagerSlots", &Self::m_ManagerSlots)
        .Field("m_SponsorSlot", &Self::m_SponsorSlot)
        .Field("m_SubSponsorSlot", &Self::m_SubSponsorSlot)
        .Field("m_TrainerSlot", &Self::m_TrainerSlot)
        .Field("m_SubTrainerSlot", &Self::m_SubTrainerSlot)
        .Field("m_ScouterSlot", &Self::m_ScouterSlot)
        .Field("m_SubScouterSlot", &Self::m_SubScouterSlot)
        .Field("m_ShowEffect", &Self::m_ShowEffect)
        .Field("ManagementSelection", &Self::ManagementSelection)
        .Field("VornStoneProduceID", &Self::VornStoneProduceID)
        .Method("CreateInstance", &Self::CreateInstance)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("Open", &Self::Open)
        .Method("Refresh", &Self::Refresh)
        .Method("RestartCoolTimeCoroutine", &Self::RestartCoolTimeCoroutine)
        .Method("UpdateCoolTimeRoutine", &Self::UpdateCoolTimeRoutine)
        .Method("Close", &Self::Close)
        .Method("EndCloseManagement", &Self::EndCloseManagement)
        .Method("OnClickSlot", &Self::OnClickSlot)
        .Method("OnClickUseBtn", &Self::OnClickUseBtn)
        .Method("SendUseSkillMsg", &Self::SendUseSkillMsg)
        .Method("SendPendingUseSkill", &Self::SendPendingUseSkill)
        .Method("OnUseSkillFailed", &Self::OnUseSkillFailed)
        .Method("OnRecvChangeManagerMsg", &Self::OnRecvChangeManagerMsg)
        .Method("StartStoneAni", &Self::StartStoneAni)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}

void ManagementMainExt::OpenSafe(ManagementMain* management, KestoEngine::Transform* parent,
                                 const PageLoadComplete& LoadCompleteFunc)
{
    SubSceneManager* manager = SubSceneManager::get_Instance();
    if (brask::IsAlive(management))
    {
        management->Open();
        if (LoadCompleteFunc)
            LoadCompleteFunc(brask::IsAlive(manager) ? manager->GetLoadedSubScene(eSUBSCENE::MANAGEMENT) : nullptr);
        return;
    }
    if (brask::IsAlive(manager))
        manager->LoadSubScene(eSUBSCENE::MANAGEMENT, parent, LoadCompleteFunc, nullptr);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterManagementMainClasses()
{
    brask::ClassOf<ManagementMain>();
}
} // namespace game
