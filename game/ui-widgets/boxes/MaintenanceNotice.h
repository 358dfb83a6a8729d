#pragma once
// MaintenanceNotice: shown when the patch step or the login reply finds the server stopped for
// maintenance. It counts down to the announced end (the options' MaintenanceEndTime against the
// local clock), offers the community pages for the player's language (each opens in the browser,
// then the game quits), and turns into the back-button manager's quit box once the time is up.
#include <cstdint>

#include "game/core/OptionManager.h" // eLanguage
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace KestoEngine
{
class GameObject;
}
namespace zunda
{
class UILabel;
}

namespace game
{
class MaintenanceNotice : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MaintenanceNotice, KestoEngine::ZedaDurerurod)
public:
    // The notice's depth under the screen's anchor.
    static constexpr float c_AnchorDepth = 150.0f;

    brask::Ref<KestoEngine::GameObject> krBtns;
    brask::Ref<KestoEngine::GameObject> globalBtns;
    brask::Ref<zunda::UILabel> remainTime;
    brask::Ref<KestoEngine::GameObject> remainTimeObj;

    void OpenMaintenanceNotice();
    brask::Enumerator UpdateMaintenanceEndTime();
    void OnClickCommunity1();
    void OnClickCommunity2();
    void OnClickCommunity3();

    // "hh:mm:ss" of a remaining time: hours within the day (whole days are not shown), minutes
    // and seconds, each of at least two digits.
    static brask::String* RemainTimeText(System::TimeSpan remaining);
    // The address the third community button opens for a language.
    static const char* CommunityPage3(eLanguage language);

private:
    // The countdown's one step: false once the time is up (the quit box then shows).
    bool ShowRemainingTime();
    void TimeIsUp();
    static void OpenAndQuit(const char* url);
};
} // namespace game
