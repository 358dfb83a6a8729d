/*
 * Runs the maintenance notice from its opening to the quit box. OpenMaintenanceNotice places and
 * shows it, then either starts the countdown coroutine or, when the end has passed, goes straight
 * to TimeIsUp. The coroutine repeats ShowRemainingTime until that reports the end. The community
 * buttons leave by another way, through OpenAndQuit. The end time and the language are read from
 * OptionManager whenever they are needed, so no copy is kept here.
 */
#include "game/ui-widgets/boxes/MaintenanceNotice.h"

#include "game/core/AppBackButtonManager.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "zunda/UILabel.h"

namespace game
{
namespace
{
using brask::String;

// The community pages, settings of the deployment.
constexpr const char* c_CommunityURL1 = "https://cafe.kesto-games.kr/fantasyleague";
constexpr const char* c_CommunityURL2 = "https://cafe.kesto-games.kr/fantasyleague/board";
// CommunityPage3 chooses among this and the next two by language; the two pages above are the same
// for every language.
constexpr const char* kCommunityKorean = "https://cafe.kesto-games.kr/fantasyleague/notice";
constexpr const char* kCommunityTraditionalChinese = "https://social.kesto-games.com/fantasyleague.tw";
constexpr const char* kCommunityInternational = "https://social.kesto-games.com/fantasyleague";

// The copy itself must not be null; one without a MaintenanceNotice component is left alone.
void OpenOnCopy(KestoEngine::GameObject* copy)
{
    brask::Ref<MaintenanceNotice> notice = copy->GetComponent<MaintenanceNotice>();
    if (notice != nullptr)
        notice->OpenMaintenanceNotice();
}

// A missing object is skipped, so a notice laid out without one of its parts still opens.
void SetActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::Ref<KestoEngine::GameObject>(go) != nullptr)
        go->SetActive(active);
}
} // namespace

void MaintenanceNotice::OpenMaintenanceNotice()
{
    UIUtil::AttachZundaAnchor(get_transform(), c_AnchorDepth);
    boxes::SetShown(this, true);
    // Just one of the two button groups is shown: the Korean one for ko, the other for every other
    // language.
    const bool korean = OptionManager::get_Instance()->get_KnownLanguage() == eLanguage::ko;
    SetActive(krBtns.Get(), korean);
    SetActive(globalBtns.Get(), !korean);
    // The coroutine starts only while the end is still ahead; at the very moment of the end, or
    // after it, the quit box comes at once.
    if (System::DateTime::get_Now() < OptionManager::get_Instance()->MaintenanceEndTime)
        StartCoroutine(UpdateMaintenanceEndTime());
    else
        TimeIsUp();
}

brask::Enumerator MaintenanceNotice::UpdateMaintenanceEndTime()
{
    // Each step compares the clock with the end time afresh, so uneven steps do not add up to an
    // error, and a changed end time takes effect at the next step.
    while (ShowRemainingTime())
        co_yield KestoEngine::WaitForFixedUpdate::New();
}

bool MaintenanceNotice::ShowRemainingTime()
{
    const System::TimeSpan remaining = OptionManager::get_Instance()->MaintenanceEndTime - System::DateTime::get_Now();
    // Exactly zero still counts as remaining and shows "00:00:00"; only a negative rest ends the
    // countdown.
    if (remaining.get_TotalSeconds() < 0)
    {
        TimeIsUp();
        // False stops the coroutine's loop, so one countdown asks for the quit box only once.
        return false;
    }
    boxes::SetLabel(remainTime.Get(), RemainTimeText(remaining));
    return true;
}

void MaintenanceNotice::TimeIsUp()
{
    // The countdown is hidden even when there is no back-button manager to show the quit box.
    SetActive(remainTimeObj.Get(), false);
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->OpenQuitMsgBox(String::New("ui_server_complete_title"), String::New("ui_server_complete"));
}

String* MaintenanceNotice::RemainTimeText(System::TimeSpan remaining)
{
    // Whole-number division drops the fraction: 59.9 seconds left read "00:00:59".
    const int64_t seconds = remaining.get_Ticks() / System::DateTime::kTicksPerSecond;
    // 90061 seconds are 25 hours, 1 minute and 1 second; 25 % 24 leaves 1, so the text is
    // "01:01:01".
    return String::New(FormatValues("{0:d2}:{1:d2}:{2:d2}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60));
}

const char* MaintenanceNotice::CommunityPage3(eLanguage language)
{
    switch (language)
    {
        case eLanguage::ko: return kCommunityKorean;
        case eLanguage::zh_TW: return kCommunityTraditionalChinese;
        // Any language without a case of its own gets the international page.
        default: return kCommunityInternational;
    }
}

void MaintenanceNotice::OpenAndQuit(const char* url)
{
    // The page is opened first, because nothing more can be asked of the platform once the game
    // has quit.
    KestoEngine::Application::OpenURL(String::New(url));
    KestoEngine::Application::Quit();
}

void MaintenanceNotice::OnClickCommunity1()
{
    OpenAndQuit(c_CommunityURL1);
}

void MaintenanceNotice::OnClickCommunity2()
{
    OpenAndQuit(c_CommunityURL2);
}

void MaintenanceNotice::OnClickCommunity3()
{
    OpenAndQuit(CommunityPage3(OptionManager::get_Instance()->get_KnownLanguage()));
}

// Registering the class also installs OpenOnCopy, so until then this class has given the back-key
// manager no way to open a notice.
void MaintenanceNotice::Register(brask::ClassBuilder<MaintenanceNotice>& c)
{
    using Self = MaintenanceNotice;
    c.Name("", "MaintenanceNotice")
        .Field("krBtns", &Self::krBtns)
        .Field("globalBtns", &Self::globalBtns)
        .Field("remainTime", &Self::remainTime)
        .Field("remainTimeObj", &Self::remainTimeObj)
        .Method("OpenMaintenanceNotice", &Self::OpenMaintenanceNotice)
        .Method("OnClickCommunity1", &Self::OnClickCommunity1)
        .Method("OnClickCommunity2", &Self::OnClickCommunity2)
        .Method("OnClickCommunity3", &Self::OnClickCommunity3);
    // The back-key manager opens the server-stop notice it copies through this class.
    AppBackButtonManager::SetMaintenanceNoticeOpener(&OpenOnCopy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMaintenanceNoticeClasses()
{
    brask::ClassOf<MaintenanceNotice>();
}
} // namespace game
