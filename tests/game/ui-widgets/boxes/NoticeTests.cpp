// The notices that end or interrupt the game, built as the scenes' builder builds them: the
// maintenance notice's remaining time, its buttons by language and the quit box once the time is
// up; the exit box the back key toggles; the duplicate-login popup, whose back key leads to the
// login scene as its button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/boxes/DupLoginPopup.h"
#include "game/ui-widgets/boxes/MaintenanceNotice.h"
#include "game/ui-widgets/boxes/MsgBoxExit.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/LevelLoads.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UIAnchor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace
{
using game::eLanguage;
using game::MaintenanceNotice;
using testsupport::LabelText;

// Every test here starts with the boxes of the base world, an empty list of scene loads and fresh
// options. The back key is pressed through Back() and the effects are read from the box objects,
// the recorded loads and the number of entries a box has in the back key's list.
class Notices : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: `back` and `manager`, used below, come from it.
        BoxWorld::SetUp();
        // The scene loads are recorded, not carried out.
        static const bool recorded = (testsupport::RecordLevelLoads(), true);
        (void)recorded;
        // The recording is switched on once per process by the static above, but the list is
        // shared by all tests. Without clearing it, the exact comparison with one "loading" entry
        // would also see loads of earlier tests.
        testsupport::LevelLoads().clear();
        // Language and MaintenanceEndTime live in a singleton, so it is reset before and after
        // each test to keep one test's values out of the next.
        game::Singleton<game::OptionManager>::ResetForTests();
        // Both managers must hold the same notice box, so that what one opens is what the other
        // sees.
        back->MsgBoxNotice = manager->MsgBoxNotice.Get();
    }
    void TearDown() override
    {
        game::Singleton<game::OptionManager>::ResetForTests();
        BoxWorld::TearDown();
    }
    static bool Active(KestoEngine::GameObject* go) { return go->get_activeSelf(); }
    // Reads the text from the button's direct child named "Label". The child and its UILabel must
    // exist, because the results of the lookups are used without a check.
    static std::string Caption(zunda::UIButtonMessage* button)
    {
        return LabelText(button->get_transform()
                             ->Find(brask::String::New("Label"))
                             ->get_gameObject()
                             ->GetComponent<zunda::UILabel>());
    }
    // Makes a new tree without a parent at each call, so a loop over languages gets a notice that
    // no earlier case has opened.
    MaintenanceNotice* NewNotice()
    {
        testsupport::RuntimeBoxMaker maker;
        return content::boxtree::MaintenanceNoticeTree(maker, nullptr, false);
    }
};

TEST_F(Notices, TheRemainingTimeShowsHoursOfTheDayMinutesAndSeconds)
{
    struct Case
    {
        int64_t hours, minutes, seconds;
        const char* shown;
    };
    // The hours are those left after whole days: 25 hours and 5 seconds are 1 day, 1 hour and 5
    // seconds, shown as "01:00:05".
    const Case cases[] = {
        {1, 2, 3, "01:02:03"}, {25, 0, 5, "01:00:05"}, {0, 0, 0, "00:00:00"}, {23, 59, 59, "23:59:59"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        const int64_t seconds = c.hours * 3600 + c.minutes * 60 + c.seconds;
        // The extra 4999999 ticks are just under half a second at ten million ticks a second. They
        // check that a fraction of a second leaves the shown text unchanged.
        EXPECT_EQ(MaintenanceNotice::RemainTimeText(
                      System::TimeSpan::FromTicks(seconds * System::DateTime::kTicksPerSecond + 4999999))
                      ->ToUTF8(),
                  c.shown);
    }
}

TEST_F(Notices, AnEndAlreadyPastOpensOneQuitBoxAndHidesTheTime)
{
    // An end one hour back makes the remaining time negative from the first look, so no countdown
    // is needed to reach the quit box.
    game::OptionManager::get_Instance()->MaintenanceEndTime = System::DateTime::get_Now().AddHours(-1.0);
    MaintenanceNotice* notice = NewNotice();
    notice->OpenMaintenanceNotice();
    EXPECT_TRUE(Active(notice->get_gameObject()));
    EXPECT_FALSE(Active(notice->remainTimeObj.Get()));
    game::MsgBoxYNBehaviour* quit = manager->MsgBoxNotice.Get();
    ASSERT_TRUE(quit->IsShown());
    EXPECT_EQ(testsupport::TitleText(quit), "ui_server_complete_title");
    EXPECT_EQ(testsupport::DescText(quit), "ui_server_complete");
    EXPECT_TRUE(testsupport::QuitsOnYes(quit));
    // Exactly one entry in the back key's list: opening the notice must not open the quit box
    // twice.
    EXPECT_EQ(Registrations(quit), 1);
}

TEST_F(Notices, AnEndAheadCountsDownWithTheButtonsOfTheLanguage)
{
    struct Case
    {
        eLanguage language;
        bool korean;
    };
    // Only ko gets the Korean buttons. zh_TW stands here beside en because it has a community page
    // of its own but still uses the global buttons.
    for (const Case& c : {Case{eLanguage::ko, true}, Case{eLanguage::en, false}, Case{eLanguage::zh_TW, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        game::OptionManager::get_Instance()->Language = c.language;
        game::OptionManager::get_Instance()->MaintenanceEndTime = System::DateTime::get_Now().AddHours(2.0);
        MaintenanceNotice* notice = NewNotice();
        notice->OpenMaintenanceNotice();
        EXPECT_EQ(Active(notice->krBtns.Get()), c.korean);
        EXPECT_EQ(Active(notice->globalBtns.Get()), !c.korean);
        EXPECT_TRUE(Active(notice->remainTimeObj.Get()));
        // The first pass of the countdown ran at its start.
        const std::string shown = LabelText(notice->remainTime.Get());
        // Both texts are right. The end was set to now plus two hours, and the countdown reads the
        // clock again a moment later: with no time passed it shows 02:00:00, with a few
        // microseconds passed the rest is 1:59:59.99 and shows 01:59:59.
        EXPECT_TRUE(shown == "02:00:00" || shown == "01:59:59") << shown;
        EXPECT_FALSE(manager->MsgBoxNotice->IsShown());
    }
}

TEST_F(Notices, TheThirdCommunityButtonOpensThePageOfTheLanguage)
{
    const std::string korean = MaintenanceNotice::CommunityPage3(eLanguage::ko);
    const std::string traditional = MaintenanceNotice::CommunityPage3(eLanguage::zh_TW);
    const std::string international = MaintenanceNotice::CommunityPage3(eLanguage::en);
    EXPECT_NE(korean, traditional);
    EXPECT_NE(korean, international);
    EXPECT_NE(traditional, international);
    // Languages without a page of their own fall back to the international one. zh_CN is among
    // them, so the traditional page must be chosen by zh_TW alone and not by Chinese in general.
    for (eLanguage other : {eLanguage::fr, eLanguage::de, eLanguage::ja, eLanguage::zh_CN})
        EXPECT_EQ(MaintenanceNotice::CommunityPage3(other), international) << static_cast<int>(other);
}

TEST_F(Notices, TheBackKeyTogglesTheExitBoxWithItsTexts)
{
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxExit* exit = content::boxtree::ExitBox(maker, nullptr);
    // The back key reaches the exit box through this field, so it must be set before the first
    // Back().
    back->MsgExit = exit;
    // Drops whatever was played before, so that the count of zero below speaks for the opening
    // alone.
    sounds->Clear();
    Back();
    ASSERT_TRUE(Active(exit->get_gameObject()));
    EXPECT_EQ(LabelText(exit->LabelTitle.Get()), "game_end_title");
    EXPECT_EQ(LabelText(exit->LabelDesc.Get()), "game_end_confirm");
    EXPECT_EQ(Caption(exit->BtnExit.Get()), "game_end_exit");
    EXPECT_EQ(Caption(exit->BtnCancel.Get()), "ui_ch_button_cancel");
    EXPECT_EQ(Caption(exit->BtnMore.Get()), "game_end_other_game");
    // It does not stand in the back key's list, and makes no sound.
    EXPECT_EQ(Registrations(exit), 0);
    EXPECT_EQ(sounds->Count("snd_button_open1"), 0);
    // The presses alternate: the first opened the box, this one closes it, and the third opens it
    // again so that the cancel button has an open box to close.
    Back();
    EXPECT_FALSE(Active(exit->get_gameObject()));
    Back();
    exit->CancelBtnClick();
    EXPECT_FALSE(Active(exit->get_gameObject()));
}

TEST_F(Notices, TheDuplicateLoginPopupShowsItsMessageAndItsBackKeyLeadsToTheLogin)
{
    // Starting from MAIN makes sure that LOGIN, read after the key press, was set by the popup.
    game::LoadSceneManager::get_Instance()->eLoadScene = game::eSCENE::MAIN;
    testsupport::RuntimeBoxMaker maker;
    game::DupLoginPopup* popup = content::boxtree::DupLoginPopupTree(maker, nullptr);
    KestoEngine::Transform* label = popup->get_transform()->Find(brask::String::New("Box/DescLabel"));
    EXPECT_EQ(LabelText(label->get_gameObject()->GetComponent<zunda::UILabel>()), "error_multi_login_1");
    EXPECT_EQ(Registrations(popup), 1);
    Back();
    EXPECT_EQ(game::LoadSceneManager::get_Instance()->eLoadScene, game::eSCENE::LOGIN);
    // The only scene loaded directly is "loading"; the login scene is given as the target in
    // eLoadScene.
    EXPECT_EQ(testsupport::LevelLoadNames(), (std::vector<std::string>{"loading"}));
    // Destruction takes effect at the end of the frame, so the popup can be looked for by name
    // only after it.
    EndOfFrame();
    EXPECT_EQ(KestoEngine::GameObject::Find(brask::String::New("DupLoginPopup")), nullptr);
}

TEST_F(Notices, TheDuplicateLoginPopupStandsUnderTheFirstActiveAnchorInFrontOfTheBoxes)
{
    // The hidden anchor is made first, so a search that ignored the active state would have a
    // wrong anchor to find.
    auto* hidden = KestoEngine::GameObject::New(brask::String::New("HiddenAnchor"));
    hidden->AddComponent<zunda::UIAnchor>();
    hidden->SetActive(false);
    auto* anchor = KestoEngine::GameObject::New(brask::String::New("Anchor"))->AddComponent<zunda::UIAnchor>();
    // No stored prefab here: a plain popup.
    game::DupLoginPopup* popup = game::DupLoginPopup::Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->get_transform()->get_parent(), anchor->get_transform());
    const KestoEngine::Vector3 at = popup->get_transform()->get_localPosition();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{0.0f, 0.0f, -290.0f}));
    EXPECT_EQ(Registrations(popup), 1);
}
} // namespace
