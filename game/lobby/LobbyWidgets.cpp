// The lobby's widgets in their least form (TopUserInfo, EventBanner, BeginnerManager,
// the attendance popups, the package notices, ManagementMain): what each does
// until its own screen is built, and its registration.
#include "game/core/NeighbourServices.h" // ShowDailyEvent
#include "game/core/SubScenes.h"
#include "game/lobby/BeginnerManager.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/LobbyCalls.h"
#include "game/lobby/ManagementMain.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/lobby/TopUserInfo.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // ManagementScreen
#include "game/ui-widgets/scenes/ManagerSlotBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
const char* YesNo(bool value)
{
    return value ? " true" : " false";
}
} // namespace

std::vector<std::string>& LobbyCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void TopUserInfo::ShowRecallBtn(bool bShow)
{
    LobbyCalls().push_back(std::string("TopUserInfo.ShowRecallBtn") + YesNo(bShow));
}

void TopUserInfo::Register(brask::ClassBuilder<TopUserInfo>& c)
{
    c.Name("", "TopUserInfo").Method("ShowRecallBtn", &TopUserInfo::ShowRecallBtn);
}
BRASK_REGISTER_AT_STARTUP(TopUserInfo)

void EventBanner::Register(brask::ClassBuilder<EventBanner>& c)
{
    c.Name("", "EventBanner");
}
BRASK_REGISTER_AT_STARTUP(EventBanner)

void BeginnerManager::CreateBattleInfoArrow()
{
    LobbyCalls().emplace_back("BeginnerManager.CreateBattleInfoArrow");
}

void BeginnerManager::SetActiveBattleInfoArrow(bool bActive)
{
    LobbyCalls().push_back(std::string("BeginnerManager.SetActiveBattleInfoArrow") + YesNo(bActive));
}

bool DailyEventPopup::IsValidShowDailyEvent(bool bLogin)
{
    return services::ShowDailyEvent();
}

void DailyEventPopup::EnableByButtonClick()
{
    LobbyCalls().push_back(std::string(brask_class_get_name(GetClass())) + ".EnableByButtonClick");
}

void DailyEventPopup::Register(brask::ClassBuilder<DailyEventPopup>& c)
{
    c.Name("", "DailyEventPopup")
        .Method("IsValidShowDailyEvent", &DailyEventPopup::IsValidShowDailyEvent)
        .Method("EnableByButtonClick", &DailyEventPopup::EnableByButtonClick);
}
BRASK_REGISTER_AT_STARTUP(DailyEventPopup)

void QuietDailyEventPopup::Register(brask::ClassBuilder<QuietDailyEventPopup>& c)
{
    c.Name("", "QuietDailyEventPopup");
}
BRASK_REGISTER_AT_STARTUP(QuietDailyEventPopup)

void PackageNoticeBehaviour::StopAndReqInfo(bool bCompleteCoolTm)
{
    Stop(true);
    if (bCompleteCoolTm)
        NetworkManager::get_Instance()->ReqSendMsg(CS_DefaultPackage::New(), false);
    else
        LobbyCalls().emplace_back("PackageNoticeBehaviour.Refresh");
}

void PackageNoticeBehaviour::Stop(bool bStop)
{
    LobbyCalls().push_back(std::string("PackageNoticeBehaviour.Stop") + YesNo(bStop));
}

void PackageNoticeBehaviour::Register(brask::ClassBuilder<PackageNoticeBehaviour>& c)
{
    c.Name("", "PackageNoticeBehaviour")
        .Method("StopAndReqInfo", &PackageNoticeBehaviour::StopAndReqInfo)
        .Method("Stop", &PackageNoticeBehaviour::Stop);
}
BRASK_REGISTER_AT_STARTUP(PackageNoticeBehaviour)

void ThirtyDaysPackageNoticeBehaviour::Refresh()
{
    LobbyCalls().emplace_back("ThirtyDaysPackageNoticeBehaviour.Refresh");
}

void ThirtyDaysPackageNoticeBehaviour::Stop()
{
    LobbyCalls().emplace_back("ThirtyDaysPackageNoticeBehaviour.Stop");
}

void ThirtyDaysPackageNoticeBehaviour::Register(brask::ClassBuilder<ThirtyDaysPackageNoticeBehaviour>& c)
{
    c.Name("", "ThirtyDaysPackageNoticeBehaviour")
        .Method("Refresh", &ThirtyDaysPackageNoticeBehaviour::Refresh)
        .Method("Stop", &ThirtyDaysPackageNoticeBehaviour::Stop);
}
BRASK_REGISTER_AT_STARTUP(ThirtyDaysPackageNoticeBehaviour)

namespace
{
// The shown management screen, as the screens closing over it see it.
struct ShownManagement : ManagementScreen
{
    SimpleComeOutBehaviour* get_ManagementSelection() override
    {
        ManagementMain* management = ManagementMain::get_Instance();
        return brask::IsAlive(management) ? management->ManagementSelection.Get() : nullptr;
    }
} s_ShownManagement;
} // namespace

void ManagementMain::OnEnable()
{
    s_Instance = this;
    ManagementScreen::set_Instance(&s_ShownManagement);
    RefreshSlots();
}

void ManagementMain::OnDisable()
{
    if (s_Instance.Get() != this)
        return;
    s_Instance = nullptr;
    if (ManagementScreen::get_Instance() == &s_ShownManagement)
        ManagementScreen::set_Instance(nullptr);
}

void ManagementMain::RefreshSlots()
{
    if (m_ManagerSlots == nullptr)
        return;
    for (brask::Ref<ManagerSlotBehaviour>& slot : *m_ManagerSlots)
        if (brask::IsAlive(slot.Get()))
            slot->Refresh();
}

void ManagementMain::FixedUpdate()
{
    if (m_ManagerSlots == nullptr)
        return;
    for (brask::Ref<ManagerSlotBehaviour>& slot : *m_ManagerSlots)
        if (brask::IsAlive(slot.Get()))
            slot->UpdateCoolTime(false);
}

void ManagementMain::OnClickSlot(eChPosition pos, eManagerType type)
{
    LobbyCalls().emplace_back("ManagementMain.OnClickSlot " + std::string(EnumName(pos)) + " " +
                              (type == eManagerType::MAIN ? "MAIN" : "SUB"));
}

void ManagementMain::OnClickUseBtn(eChPosition pos, eManagerType type)
{
    LobbyCalls().emplace_back("ManagementMain.OnClickUseBtn " + std::string(EnumName(pos)) + " " +
                              (type == eManagerType::MAIN ? "MAIN" : "SUB"));
}

void ManagementMain::StartStoneAni(System::Action* endAction)
{
    LobbyCalls().emplace_back("ManagementMain.StartStoneAni");
    if (endAction != nullptr)
        endAction->Invoke();
}

void ManagementMain::Open()
{
    LobbyCalls().emplace_back("ManagementMain.Open");
}

void ManagementMain::Close()
{
    LobbyCalls().emplace_back("ManagementMain.Close");
}

void ManagementMain::RestartCoolTimeCoroutine()
{
    LobbyCalls().emplace_back("ManagementMain.RestartCoolTimeCoroutine");
}

void ManagementMain::Register(brask::ClassBuilder<ManagementMain>& c)
{
    using Self = ManagementMain;
    c.Name("", "ManagementMain")
        .Field("m_ManagerSlots", &Self::m_ManagerSlots)
        .Field("VornStoneProduceID", &Self::VornStoneProduceID)
        .Field("ManagementSelection", &Self::ManagementSelection)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("OnClickSlot", &Self::OnClickSlot)
        .Method("OnClickUseBtn", &Self::OnClickUseBtn)
        .Method("StartStoneAni", &Self::StartStoneAni)
        .Method("Open", &Self::Open)
        .Method("Close", &Self::Close)
        .Method("RestartCoolTimeCoroutine", &Self::RestartCoolTimeCoroutine);
}
BRASK_REGISTER_AT_STARTUP(ManagementMain)

void ManagementMainExt::OpenSafe(ManagementMain* management, KestoEngine::Transform* parent,
                                 const PageLoadComplete& onLoaded)
{
    if (brask::IsAlive(management))
    {
        management->Open();
        if (onLoaded)
            onLoaded(nullptr);
        return;
    }
    if (SubSceneManager* manager = SubSceneManager::get_Instance(); brask::IsAlive(manager))
        manager->LoadSubScene(eSUBSCENE::MANAGEMENT, parent, onLoaded, nullptr);
}
} // namespace game
