// The option and don't-show-again boxes as the builder makes them: the option box's rows, check
// box, result and caption, its confirm (sound, action once) and its deafness to the back key; the
// main-team box's preference stored at every change of its check box; the voice-comment offer
// switching the comments on or leaving them off and destroying itself.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/ui-widgets/boxes/MsgBoxMentSoundOnOff.h"
#include "game/ui-widgets/boxes/MsgBoxOptionSelect.h"
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace
{
using boxtest::Log;
using game::MsgBoxOptionSelect;
using KestoEngine::GameObject;
using testsupport::LabelText;
using Lines = std::vector<std::string>;

// Known keys give a text different from the key, which proves that a label went through the
// lookup. Any other key comes back unchanged.
brask::String* Texts(brask::String* key)
{
    static const std::map<std::string, std::string> kTexts = {
        {"ui_ch_button_confirm", "OK"}, {"pick_title", "Pick one"}, {"go", "Go"}};
    auto found = kTexts.find(key->ToUTF8());
    return found != kTexts.end() ? brask::String::New(found->second.c_str()) : key;
}

// Adds a small text table and known stored preferences to the box world. The boxes themselves are
// built inside each test with `maker`.
class OptionBoxes : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        game::services::SetTextLookup(&Texts);
        // These preferences outlive a test, so they are put back to "show the box" and "comments
        // off" here and again in TearDown. A value left at 1 would change what the next test
        // starts from.
        KestoEngine::PlayerPrefs::SetInt(Str(game::MsgBoxSelectMainTeam::c_strDontShowSelectMainTeamPopup), 0);
        game::OptionManager::get_Instance()->set_IsDontShowMentSoundPopupLastSee(0);
        game::OptionManager::get_Instance()->set_SndMentOn(false);
    }
    void TearDown() override
    {
        KestoEngine::PlayerPrefs::SetInt(Str(game::MsgBoxSelectMainTeam::c_strDontShowSelectMainTeamPopup), 0);
        game::OptionManager::get_Instance()->set_IsDontShowMentSoundPopupLastSee(0);
        game::OptionManager::get_Instance()->set_SndMentOn(false);
        BoxWorld::TearDown();
    }
    static MsgBoxOptionSelect::TextList* Names(std::initializer_list<const char*> names)
    {
        auto* list = MsgBoxOptionSelect::TextList::New();
        for (const char* name : names)
            list->Add(Str(name));
        return list;
    }
    // Gives the row at position i, shown or not; i must be below c_RowCount.
    static GameObject* Row(MsgBoxOptionSelect* box, int i) { return (*box->OptionItemList)[static_cast<uintptr_t>(i)]; }
    static zunda::UICheckbox* Check(MsgBoxOptionSelect* box, int i)
    {
        return Row(box, i)->GetComponentInChildren<zunda::UICheckbox>();
    }
    static bool Shown(KestoEngine::Component* box) { return box->get_gameObject()->get_activeSelf(); }
    testsupport::RuntimeBoxMaker maker;
};

TEST_F(OptionBoxes, TheOptionBoxShowsOneRowPerNameChecksTheDefaultAndReadsTheFirstCheckedRow)
{
    MsgBoxOptionSelect* box = content::boxtree::OptionSelectBox(maker, nullptr);
    // The null is the caption key: without one the button takes the default confirm key, which the
    // table turns into "OK". The last argument is the row checked at the start, counted from 0.
    box->Open(Act("A"), Str("pick_title"), nullptr, Names({"red", "green", "blue"}), 1);
    ASSERT_TRUE(Shown(box));
    std::vector<std::string> shown;
    // Goes over all rows, not just the named ones, with "-" for a hidden row. Three names must
    // leave the last three of the six rows hidden.
    for (int i = 0; i < MsgBoxOptionSelect::c_RowCount; ++i)
        shown.push_back(Row(box, i)->get_activeSelf()
                            ? Row(box, i)->GetComponentInChildren<zunda::UILabel>()->get_text()->ToUTF8()
                            : "-");
    EXPECT_EQ(shown, (Lines{"red", "green", "blue", "-", "-", "-"}));
    EXPECT_FALSE(Check(box, 0)->get_isChecked());
    EXPECT_TRUE(Check(box, 1)->get_isChecked());
    EXPECT_EQ(box->Result, 1);
    EXPECT_EQ(LabelText(box->m_TitleLabel.Get()), "Pick one");
    EXPECT_EQ(LabelText(box->m_YBtnLabel.Get()), "OK");
    // A row the player sets first wins; none set keeps the result.
    Check(box, 2)->set_isChecked(true);
    // Row 1 is still checked from the opening and comes before row 2, so it has to be cleared for
    // the first checked row to be row 2.
    Check(box, 1)->set_isChecked(false);
    box->OnActivateOption();
    EXPECT_EQ(box->Result, 2);
    // Now no row is checked. Result must stay at 2 and not fall back to the default 1 or to a
    // "none" value.
    Check(box, 2)->set_isChecked(false);
    box->OnActivateOption();
    EXPECT_EQ(box->Result, 2);
    // The back key passes it by: only the confirm closes it.
    EXPECT_EQ(Registrations(box), 0);
    Back();
    EXPECT_TRUE(Shown(box));
    box->OnClickYesBtn();
    EXPECT_FALSE(Shown(box));
    // A second click on the closed box plays the confirm sound again, hence the count of 2 below,
    // but the action is not run again and "A" stands in the log once.
    box->OnClickYesBtn();
    EXPECT_EQ(Log(), Lines{"A"});
    EXPECT_EQ(sounds->Count("snd_button_open1"), 1);
    EXPECT_EQ(sounds->Count("snd_button_confirm"), 2);
    // Its own caption key when one is given.
    box->Open(nullptr, Str("pick_title"), Str("go"), Names({"red"}), 0);
    EXPECT_EQ(LabelText(box->m_YBtnLabel.Get()), "Go");
    // The earlier opening showed three rows; opening with one name has to hide row 1 again.
    EXPECT_FALSE(Row(box, 1)->get_activeSelf());
}

TEST_F(OptionBoxes, TheMainTeamBoxStoresTheCheckBoxAtEveryChangeWhicheverButtonCloses)
{
    struct Case
    {
        const char* name;
        std::vector<bool> changes;
        bool ok;
        int stored;
        Lines ran;
    };
    // The stored value follows the last change of the check box and not the button: cancel keeps
    // the 1, and OK after clearing stores 0. The preference is not reset between cases, so the
    // untouched case finds the 0 left by the case before it.
    const Case cases[] = {
        {"checked, then cancel", {true}, false, 1, {}},
        {"checked and cleared again, then OK", {true, false}, true, 0, {"A"}},
        {"untouched, OK", {}, true, 0, {"A"}},
    };
    game::MsgBoxSelectMainTeam* box = content::boxtree::SelectMainTeamBox(maker, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        box->Open(Act("A"));
        ASSERT_TRUE(Shown(box));
        for (bool state : c.changes)
        {
            box->DontShowCheckBox->set_isChecked(state);
            // The handler is called by hand after each change, and it is what stores the state. In
            // the case {true, false} it stores 1 and then 0.
            box->OnActivateSelect();
        }
        if (c.ok)
            box->OkBtnClick();
        else
            box->CancelBtnClick();
        EXPECT_FALSE(Shown(box));
        // The default of -1 tells a missing entry from a stored 0. The key is spelled out here
        // while the set-up uses the constant, so changing the constant fails this check.
        EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(Str("DontShowSelectMainTeamPopup"), -1), c.stored);
        EXPECT_EQ(game::MsgBoxSelectMainTeam::IsDontShow(), c.stored == 1);
        EXPECT_EQ(Log(), c.ran);
    }
    box->Open(Act("B"));
    Back();
    EXPECT_FALSE(Shown(box));
    // The log was not cleared after the last case, so it still holds that case's "A". The missing
    // "B" shows that the back key closes the box without running the action.
    EXPECT_EQ(Log(), Lines{"A"});
}

TEST_F(OptionBoxes, TheVoiceOfferSwitchesTheCommentsOnOrLeavesThemOffAndIsGoneAfterwards)
{
    struct Case
    {
        const char* name;
        bool checked;
        bool ok;
        bool commentsOn;
    };
    // The two answers are independent: the check box is stored even when the offer is cancelled,
    // and only OK turns the comments on.
    const Case cases[] = {
        {"cancel", false, false, false},
        {"don't show again, then cancel", true, false, false},
        {"OK", false, true, true},
    };
    game::OptionManager* options = game::OptionManager::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        options->set_SndMentOn(false);
        options->set_IsDontShowMentSoundPopupLastSee(0);
        // A new box for every case, because each answer destroys the box it was given to.
        game::MsgBoxMentSoundOnOff* box = content::boxtree::MentSoundBox(maker, nullptr);
        box->get_gameObject()->SetActive(true);
        box->Start();
        // The handle lets the test reach the object after the box has destroyed itself. The object
        // is inactive at once but counts as destroyed only after EndOfFrame(), so the two states
        // are checked on either side of that call.
        brask::GCHandle held(box->get_gameObject());
        box->DontShowCheckBox->set_isChecked(c.checked);
        box->OnActivateSound();
        if (c.ok)
            box->OkBtnClick();
        else
            box->CancelBtnClick();
        EXPECT_EQ(options->get_SndMentOn(), c.commentsOn);
        EXPECT_EQ(options->get_IsDontShowMentSoundPopupLastSee(), c.checked);
        EXPECT_FALSE(static_cast<GameObject*>(held.Target())->get_activeSelf());
        EXPECT_EQ(Registrations(box), 0);
        EndOfFrame();
        EXPECT_FALSE(brask::IsAlive(static_cast<GameObject*>(held.Target())));
    }
}
} // namespace
