#include "game/core/SubScenes.h"

#include "game/core/ScreenCall.h"
#include "scripting-api/behaviours/Behaviours.h" // SetupCoroutine

namespace game
{
namespace
{
SubScenes* s_SubScenes = nullptr;

// The open PvP screen's league reward popup (a screen opened later shows the kept reward itself):
// false while the screen is not loaded.
bool ShowLeagueRewardPopup(const ScreenCall&)
{
    KestoEngine::ZedaDurerurod* card =
        s_SubScenes != nullptr ? s_SubScenes->GetLoadedSubScene(eSUBSCENE::PVP) : nullptr;
    if (!brask::IsAlive(card))
        return false;
    KestoEngine::SetupCoroutine::InvokeMember(card, brask::String::New("SetShowLeagueRewardPopup"), nullptr);
    return true;
}
} // namespace

SubScenes* SubScenes::get_Instance()
{
    return s_SubScenes;
}

void SubScenes::set_Instance(SubScenes* subScenes)
{
    s_SubScenes = subScenes;
    // The sub-scenes answer the calls for the screens they hold from their start on.
    if (subScenes != nullptr)
        InstallScreenCalls({ScreenCallKind::PVPScene_ShowLeagueRewardPopup}, &ShowLeagueRewardPopup);
}
} // namespace game
