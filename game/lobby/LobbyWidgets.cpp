// The lobby's widgets in their least form (the package notices): what each does until its own
// screen is built, and its registration.
#include "game/lobby/LobbyCalls.h"
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/messages/Messages.gen.h"
#include "game/network/NetworkManager.h"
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

} // namespace game
