// The manager boxes of the message-box tree and a club screen's box, in the toolkit's world: the
// texts of putting a manager in or taking it out, the skill box closing itself for a position
// that is not a manager's or an empty slot and showing the slotted card's main skill, and the
// club box's one or two buttons with what closing it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cards/SkillInfoBehaviour.h"
#include "game/cards/SkillSlotBehaviour.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerState.h"
#include "game/resources/ResourceManager.h"
#include "game/social/EmblemBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ChangeManagerBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_UseManagerSkillBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/boxes/BoxWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace rewardtest
{
// The rows are global: the fixture loads them in SetUp and forgets them in TearDown, so that no
// later test sees them.
void SetManagerRows();
void ForgetRewardRows();
} // namespace rewardtest

namespace
{
using boxtest::Log;
using game::eChPosition;
using game::eManagerType;
using testsupport::DescText;
using testsupport::LabelText;
using testsupport::TitleText;
using Lines = std::vector<std::string>;

class ManagerBoxes : public boxtest::BoxWorld
{
protected:
    void SetUp() override
    {
        BoxWorld::SetUp();
        rewardtest::SetManagerRows();
        // The player state is a singleton and tests put cards into its slots, so the slots are
        // emptied both before and after each test. The empty-slot case depends on this.
        game::PlayerState::Instance().managers = game::ManagementManager();
    }
    void TearDown() override
    {
        game::PlayerState::Instance().managers = game::ManagementManager();
        rewardtest::ForgetRewardRows();
        BoxWorld::TearDown();
    }
    // A missing name becomes readable text, so a failed comparison prints it instead of following
    // a null pointer.
    static std::string Sprite(zunda::UISprite* s)
    {
        brask::String* name = s->get_spriteName();
        return name != nullptr ? name->ToUTF8() : "<null>";
    }
    // The expected icon is asked from the resource manager by position, so the tests follow its
    // naming instead of repeating it.
    static std::string BigIcon(eChPosition pos)
    {
        brask::String* name = game::ResourceManager::get_Instance()->GetManagerBigIconSprName(pos);
        return name != nullptr ? name->ToUTF8() : "<null>";
    }
};

TEST_F(ManagerBoxes, TheChangeBoxSaysWhetherTheManagerGoesInOrOut)
{
    game::MsgBoxYN_ChangeManagerBehaviour* box = manager->MsgBoxChangeManager.Get();
    struct Case
    {
        const char* name;
        // The openings go through std::function because they capture the box and because the box
        // has two Open overloads, one taking a flag and one taking the slot kind.
        std::function<void()> open;
        const char* title;
        const char* desc;
        const char* yes;
    };
    // With the flag overload, true means taking the manager out and false means putting one in.
    // The slot-kind overload has no flag and gives the same texts as putting in.
    const Case cases[] = {
        {"taking out", [&] { box->Open(Act("A"), eChPosition::SP, true); }, "ui_n_sc_unselect", "ui_n_info_unselect",
         "ui_n_sc_unselect"},
        {"putting in", [&] { box->Open(Act("A"), eChPosition::TR, false); }, "ui_n_sc_change", "ui_n_info_select",
         "ui_n_sc_change"},
        {"by slot kind, putting in", [&] { box->Open(Act("A"), eChPosition::CT, eManagerType::SUB); }, "ui_n_sc_change",
         "ui_n_info_select", "ui_n_sc_change"},
    };
    // The box is not closed between the cases, so each opening must replace all the texts of the
    // one before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(box->IsShown());
        EXPECT_EQ(TitleText(box), c.title);
        EXPECT_EQ(DescText(box), c.desc);
        EXPECT_EQ(LabelText(box->m_YBtnLabel.Get()), c.yes);
        // Closing this box does not count as agreeing; the action runs on the yes button alone.
        EXPECT_FALSE(box->get_IsCallFuncWhenClose());
    }
    // The last opening decides the icon, so it is the one for CT, not for SP or TR.
    EXPECT_EQ(Sprite(box->m_TopIcon.Get()), BigIcon(eChPosition::CT));
    // Each of the three openings passed an action, yet one entry is logged: an opening replaces
    // the waiting action and does not queue it.
    box->OnClickYesBtn();
    EXPECT_EQ(Log(), (Lines{"A"}));
}

TEST_F(ManagerBoxes, TheSkillBoxClosesItselfForAPositionNotAManagersOrAnEmptySlot)
{
    game::MsgBoxYN_UseManagerSkillBehaviour* box = manager->MsgBoxUseManagerSkill.Get();
    struct Case
    {
        const char* name;
        eChPosition pos;
    };
    // Only the TR substitute slot gets a card, so opening the box for it succeeds. The CT main
    // slot stays empty from the set-up, and FW is not a manager's position at all.
    game::PlayerState::Instance().managers.GetSlot(eChPosition::TR, eManagerType::SUB)->SlotCard =
        game::InvenCard::New(5, 20, 12, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    for (const Case& c : {Case{"forward", eChPosition::FW}, Case{"coach without a card", eChPosition::CT}})
    {
        SCOPED_TRACE(c.name);
        // Shown before, for a slot with a card: the box goes away.
        box->Open(Act("B"), eChPosition::TR, eManagerType::SUB);
        ASSERT_TRUE(box->IsShown());
        // A mark the skill view would overwrite if it were given a skill.
        box->m_SkillInfo->m_SkillSlot->SkillID = -1;
        // The box is open when this call comes, so it must actively hide itself. Returning early
        // would leave the previous manager's contents on screen.
        box->Open(Act("A"), c.pos, eManagerType::MAIN);
        EXPECT_FALSE(box->IsShown());
        EXPECT_EQ(box->m_SkillInfo->m_SkillSlot->SkillID, -1);
    }
    // Neither action ran, so the box closing itself is not taken as a yes.
    EXPECT_TRUE(Log().empty());
}

TEST_F(ManagerBoxes, TheSkillBoxShowsTheSlottedCardsMainSkillUnderThePositionsIcon)
{
    struct Case
    {
        const char* name;
        int32_t charId;
        int32_t skill;
    };
    // Character 20 leads to main skill 700, and character 21 has none, which the view shows as
    // skill 0 with an empty level label.
    for (const Case& c : {Case{"with its skill's row", 20, 700}, Case{"without a main skill", 21, 0}})
    {
        SCOPED_TRACE(c.name);
        // The second argument is the character, which decides the skill. The third, 12, comes back
        // below as the card level in the skill slot.
        game::InvenCard* card =
            game::InvenCard::New(5, c.charId, 12, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
        // Open receives only a position and a slot kind, so the card must be in the player's slot
        // before the box is opened.
        game::PlayerState::Instance().managers.GetSlot(eChPosition::TR, eManagerType::SUB)->SlotCard = card;
        game::MsgBoxYN_UseManagerSkillBehaviour* box = manager->MsgBoxUseManagerSkill.Get();
        box->Open(Act("A"), eChPosition::TR, eManagerType::SUB);
        ASSERT_TRUE(box->IsShown());
        EXPECT_EQ(TitleText(box), "ui_n_sc_use_skill");
        EXPECT_EQ(LabelText(box->m_YBtnLabel.Get()), "ui_n_button_use");
        EXPECT_EQ(Sprite(box->m_TopIcon.Get()), BigIcon(eChPosition::TR));
        game::SkillInfoBehaviour* info = box->m_SkillInfo.Get();
        EXPECT_EQ(info->m_SkillSlot->SkillID, c.skill);
        // The level comes from the card itself. Without a main skill the label has to be emptied,
        // because the same box showed a level in the case before.
        EXPECT_EQ(LabelText(info->m_LvLabel.Get()), c.skill != 0 ? std::to_string(card->get_MainSkLv()) : "");
        if (c.skill != 0)
        {
            EXPECT_EQ(info->m_SkillSlot->CardLv, 12);
        }
    }
}

TEST_F(ManagerBoxes, TheClubBoxShowsOneOrTwoButtonsAndClosingConfirmsOnlyWithOne)
{
    // This box is not taken from the manager. It is built under a club screen's object of its own,
    // with the same kind of maker.
    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxYN_ClubMsgBehaviour* box =
        content::boxtree::ClubMsgBox(maker, maker.Object("ClubScreen", nullptr, true), "ClubJoinBox");
    // Each caption sits inside its button's group, and it is the group that is moved or hidden, so
    // the checks look at the parents of the labels.
    KestoEngine::Transform* yesGroup = box->m_YBtnLabel->get_transform()->get_parent();
    KestoEngine::Transform* noGroup = box->m_NBtnLabel->get_transform()->get_parent();
    // Everything but the emblem number is zero. Emblem 14 splits into flag 0 and mark 14, which
    // the last two checks read back from the sprites.
    game::BasicClub club{};
    club.emblem = 14;
    struct Case
    {
        const char* name;
        bool btn_n;
        brask::String* desc2;
        float yesX;
        bool noShown;
        std::string subDesc;
        Lines closing;
    };
    // With one button, yes stands in the middle at 0 and closing runs the action, since there is
    // no way to refuse. With two, yes stands at 100 and no at -100, and closing runs nothing. A
    // missing second text gives an empty label.
    const Case cases[] = {
        {"one button", false, nullptr, 0.0f, false, "", {"A"}},
        {"two buttons", true, brask::String::New("second line"), 100.0f, true, "second line", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log().clear();
        box->OpenClubMsg(Act("A"), club, brask::String::New("club_title"), brask::String::New("main text"), c.desc2,
                         c.btn_n, brask::String::New("club_yes"));
        ASSERT_TRUE(box->IsShown());
        EXPECT_EQ(TitleText(box), "club_title");
        EXPECT_EQ(DescText(box), "main text");
        EXPECT_EQ(LabelText(box->m_SubDesc.Get()), c.subDesc);
        EXPECT_EQ(LabelText(box->m_YBtnLabel.Get()), "club_yes");
        // The position is local to the box, so it does not depend on where the club screen's
        // object stands.
        EXPECT_FLOAT_EQ(yesGroup->get_localPosition().x, c.yesX);
        EXPECT_EQ(noGroup->get_gameObject()->get_activeSelf(), c.noShown);
        // With both, the buttons stand apart, so a tap reaches each: no to the left of yes.
        if (c.noShown)
        {
            EXPECT_FLOAT_EQ(noGroup->get_localPosition().x, -c.yesX);
        }
        // The back key goes the same way as closing, so this one press checks both the hiding and
        // whether the action runs.
        Back();
        EXPECT_FALSE(box->IsShown());
        EXPECT_EQ(Log(), c.closing);
    }
    // The box draws the club's emblem: flag 0, mark 14.
    EXPECT_EQ(Sprite(box->m_Emblem->m_EmblemFlagBg.Get()), "Club_flag_bg_00");
    // The sprite names carry two digits: flag 0 is written 00, while mark 14 fits as it is.
    EXPECT_EQ(Sprite(box->m_Emblem->m_EmblemSymbol.Get()), "Club_flag_emblem_14");
}
} // namespace
