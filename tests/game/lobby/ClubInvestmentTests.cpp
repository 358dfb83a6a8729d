// The club's buildings over live objects: their pictures and labels by level, the building popup's
// values at the previous, current and next level, and the master's raise with its refusals (the
// requests caught at the server link).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/lobby/ClubBuildPanel.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/ClubTestRows.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace clubinvesttest
{
using clubtest::TextRow;
using game::eCLUBBUILD;

// Kept inside a function, so the list exists from its first use. SetUp and the tests clear it, as
// it outlives a single test.
std::vector<std::string>& Sent()
{
    static std::vector<std::string> sent;
    return sent;
}

// Writes an investment request with its value and any other message as "other". Since the tests
// compare the whole list, an unexpected request of another kind fails them too.
bool Record(game::NetMessage* m, bool)
{
    if (m->msgBase.msg == game::MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE)
        Sent().push_back("invest " + std::to_string(static_cast<game::CS_Club_Mst_Invest_Update*>(m)->invest));
    else
        Sent().push_back("other");
    return true;
}

// A label whose text was never set reads as empty here instead of following a null string.
std::string Text(zunda::UILabel* label)
{
    return label->get_text() != nullptr ? label->get_text()->ToUTF8() : "";
}

// Builds the panel with five buildings and one hidden popup, the shop being the only building with
// a skill row. Join sets the player's club, the panel draws from it, and the popup shows and
// raises one building.
class ClubInvestment : public zundatest::ZundaWorld
{
protected:
    void SetUp() override
    {
        ZundaWorld::SetUp();
        Sent().clear();
        game::DBManager* db = clubtest::StartClubTest(Record);
        // The buildings' touch areas are engine colliders.
        clubtest::RegisterPhysicsOnce();
        // The shop: 5.0, 7.5, 10.9, 14.0, 18.0, 22.0 at levels 1-6, its label at (10 x level, 5).
        std::string shop = R"(<ClubSkill Club_build_id="4" Club_skill_id="9")";
        // The values carry decimals on purpose: the popup's labels drop them, and 7.5 and 10.9
        // tell cutting off from rounding.
        const char* values[] = {"5.0", "7.5", "10.9", "14.0", "18.0", "22.0"};
        // Adds each level's attributes to the still open element. Level 3 adds the value "10.9", x
        // "30" and y "5"; the closing "/>" follows when the text is loaded.
        for (int level = 1; level <= 6; ++level)
            shop += " Club_skill_lv_" + std::to_string(level) + "=\"" + values[level - 1] + "\" Club_speech_x_" +
                    std::to_string(level) + "=\"" + std::to_string(10 * level) + "\" Club_speech_y_" +
                    std::to_string(level) + "=\"5\"";
        db->LoadResourceXmlText(game::eDB::CLUB_SKILL, "clubskills", "<ClubSkills>" + shop + "/></ClubSkills>");
        db->LoadResourceXmlText(game::eDB::TEXT, "texts", "<Texts>" + TextRow("ui_ch_level", "Lv.{0}") + "</Texts>");
        boxes = testsupport::NewMsgBoxManager(maker);

        KestoEngine::GameObject* root = NewObject("ClubBuildPanel");
        // Stays hidden until the last line of SetUp, so the panel is first shown with its
        // buildings and popup already linked.
        root->SetActive(false);
        panel = root->AddComponent<game::ClubBuildPanel>();
        // A building's place in this list matches its place in the club's level array, so index 3
        // is the shop in both.
        for (int i = 0; i < 5; ++i)
        {
            KestoEngine::GameObject* go = NewObject(("Build" + std::to_string(i)).c_str(), root);
            auto* item = go->AddComponent<game::ClubBuildItem>();
            item->SprBuild = NewObject("SprBuild", go)->AddComponent<zunda::UISprite>();
            // The touch area sits on the building's own object and the picture on a child, so its
            // size has to be worked out from the picture.
            item->ColliderBuild = go->AddComponent<KestoEngine::BoxCollider>();
            item->ParentInfo = NewObject("ParentInfo", go)->get_transform();
            item->LabelBuildLevel = NewObject("Level", go)->AddComponent<zunda::UILabel>();
            (*panel->BuildItemList)[static_cast<uintptr_t>(i)] = item;
        }
        KestoEngine::GameObject* popupObject = NewObject("Popup", root);
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<game::ClubBuildInfoPopup>();
        // Goes through the addresses of the four members, so each one gets a label object of its
        // own.
        for (auto* slot :
             {&popup->LabelSkillPrev, &popup->LabelSkillCur, &popup->LabelSkillNext, &popup->LabelNextPoint})
            *slot = NewObject("Value", popupObject)->AddComponent<zunda::UILabel>();
        popup->SprArrowPrev = NewObject("ArrowPrev", popupObject)->AddComponent<zunda::UISprite>();
        popup->SprArrowNext = NewObject("ArrowNext", popupObject)->AddComponent<zunda::UISprite>();
        popup->BtnOK = NewObject("BtnOK", popupObject);
        popup->BtnLevelUp = NewObject("BtnLevelUp", popupObject);
        popup->BtnCancel = NewObject("BtnCancel", popupObject);
        panel->ClubBuildInfoPopupObject = popup;
        root->SetActive(true);
    }
    // Takes out the send hook before the tables and the objects go, so nothing sent on the way
    // down is recorded.
    void TearDown() override
    {
        game::ServerLink::Install(nullptr, nullptr);
        game::DBManager::ResetForTests();
        ZundaWorld::TearDown();
    }

    // The player's club 7 (master 77) with its building levels and investment points.
    static void Join(std::initializer_list<uint8_t> levels, uint16_t points)
    {
        game::ClubManager* clubs = game::ClubManager::get_Instance();
        clubs->set_IsMyClubExist(true);
        // Starts zeroed, so a building without a level in the list stays at level 0. The list must
        // not be longer than the club's level array.
        game::BasicClub club{};
        club.club_sid = 7;
        club.master_sid = 77;
        club.invest_point = points;
        int i = 0;
        for (uint8_t level : levels)
            club.invest[i++] = level;
        clubs->get_MyClub()->set_Club(club);
        // The same number as the club's master, which makes the player the master. A test changes
        // the handle to become an ordinary member.
        game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 77;
    }
    game::ClubBuildItem* Item(int i) { return (*panel->BuildItemList)[static_cast<uintptr_t>(i)]; }
    // Gives the description key alone, or "<closed>" for a hidden box, so an old key is not
    // mistaken for a new notice.
    std::string NoticeText()
    {
        game::MsgBoxYNBehaviour* box = boxes->MsgBoxNotice.Get();
        return box->IsShown() ? box->get_DescID()->ToUTF8() : "<closed>";
    }
    bool Shown(KestoEngine::Component* c) { return c->get_gameObject()->get_activeSelf(); }

    testsupport::RuntimeBoxMaker maker;
    game::MsgBoxManager* boxes = nullptr;
    game::ClubBuildPanel* panel = nullptr;
    game::ClubBuildInfoPopup* popup = nullptr;
};

TEST_F(ClubInvestment, TheBuildingsShowTheirLevels)
{
    // Without a club no building shows and a tap does nothing.
    panel->SetBuildItemList();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(Item(i)->get_gameObject()->get_activeSelf());
    // The tap is called directly on a hidden building, so it is the handler itself that has to do
    // nothing without a club.
    Item(3)->ItemClick();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());

    // The shop alone stands at level 3, so a picture or label drawn from another building's level
    // shows up at once.
    Join({1, 1, 1, 3, 1}, 0);
    panel->SetBuildItemList();
    EXPECT_TRUE(Item(0)->get_gameObject()->get_activeSelf());
    // The picture number is one below the level in both checks: level 1 shows 00 and level 3 shows
    // 02.
    EXPECT_EQ(Item(0)->SprBuild->get_spriteName()->ToUTF8(), "Club_art_meetingroom00");
    EXPECT_EQ(Item(3)->SprBuild->get_spriteName()->ToUTF8(), "Club_art_shop02");
    EXPECT_EQ(Text(Item(3)->LabelBuildLevel.Get()), "Lv.3");
    // The shop's label stands where its row puts it at level 3.
    EXPECT_FLOAT_EQ(Item(3)->ParentInfo->get_localPosition().x, 30.0f);
    // The touch area takes the picture's size and 10 more upwards, from the picture's foot.
    KestoEngine::Transform* picture = Item(3)->SprBuild->get_transform();
    // The picture is 30 high with its foot at y -15. Adding 10 gives an area 40 high that reaches
    // from -15 to 25, so its centre lies at 5. Redrawing is what works the area out again.
    picture->set_localScale(KestoEngine::Vector3(48, 30, 1));
    picture->set_localPosition(KestoEngine::Vector3(0, -15, 0));
    panel->SetBuildItemList();
    EXPECT_EQ(Item(3)->ColliderBuild->get_size(), KestoEngine::Vector3(48, 40, -1));
    EXPECT_EQ(Item(3)->ColliderBuild->get_center(), KestoEngine::Vector3(0, 5, 0));
    Item(3)->ItemClick();
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(popup->m_eBuild, eCLUBBUILD::SHOP);
}

TEST_F(ClubInvestment, ThePopupShowsThePreviousCurrentAndNextValues)
{
    struct Case
    {
        int32_t level;
        const char* prev;
        const char* cur;
        const char* next;
        const char* cost;
        bool prevShown;
        bool nextShown;
    };
    // Values are cut to whole percents, so 7.5 shows as 7% and 10.9 as 10%. Level 1 has no
    // previous value and level 6 no next one; those labels repeat the current value and are
    // hidden. The cost is twice the level: 2, 6 and 12.
    const Case cases[] = {
        {1, "5%", "5%", "7%", "2", false, true},
        {3, "7%", "10%", "14%", "6", true, true},
        {6, "18%", "22%", "22%", "12", true, false},
    };
    // The club's shop stays at level 1 throughout. The popup must go by the level it is given, not
    // by the club's.
    Join({1, 1, 1, 1, 1}, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        popup->SetClubBuildInfo(game::ClubManager::get_Instance()->get_MyClub(), eCLUBBUILD::SHOP, c.level);
        EXPECT_EQ(Text(popup->LabelSkillPrev.Get()), c.prev);
        EXPECT_EQ(Text(popup->LabelSkillCur.Get()), c.cur);
        EXPECT_EQ(Text(popup->LabelSkillNext.Get()), c.next);
        EXPECT_EQ(Text(popup->LabelNextPoint.Get()), c.cost);
        // The value and its arrow hide together, and on the next side the cost goes with them.
        EXPECT_EQ(Shown(popup->LabelSkillPrev.Get()), c.prevShown);
        EXPECT_EQ(Shown(popup->SprArrowPrev.Get()), c.prevShown);
        EXPECT_EQ(Shown(popup->LabelSkillNext.Get()), c.nextShown);
        EXPECT_EQ(Shown(popup->LabelNextPoint.Get()), c.nextShown);
        EXPECT_EQ(Shown(popup->SprArrowNext.Get()), c.nextShown);
    }
    // A member gets only the OK button.
    game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 5;
    // The club's master is 77 and the player is now 5, so the raise and cancel buttons must give
    // way to OK.
    popup->SetClubBuildInfo(game::ClubManager::get_Instance()->get_MyClub(), eCLUBBUILD::SHOP, 2);
    EXPECT_TRUE(popup->BtnOK->get_activeSelf());
    EXPECT_FALSE(popup->BtnLevelUp->get_activeSelf());
    EXPECT_FALSE(popup->BtnCancel->get_activeSelf());
}

TEST_F(ClubInvestment, RaisingNeedsPointsAndARoomToGrow)
{
    struct Case
    {
        const char* name;
        uint8_t level;
        uint16_t points;
        std::vector<std::string> sent;
        const char* notice;
    };
    // A raise from level 3 costs 6, so 5 points are one short and 6 are just enough. The top-level
    // case has 99 points, so its refusal can only be about the level, and it has a notice of its
    // own.
    const Case cases[] = {
        {"one point short", 3, 5, {}, "ui_club_build_fail_content"},
        {"just enough", 3, 6, {"invest 4"}, "<closed>"},
        {"at the top", 6, 99, {}, "ui_club_build_max_content"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sent().clear();
        boxes->MsgBoxNotice->get_gameObject()->SetActive(false);
        // Sets both the points and the shop's level anew, since the club is shared and keeps the
        // previous case's values.
        Join({1, 1, 1, c.level, 1}, c.points);
        // Has to come before the tap, because it tells the popup which building and level the
        // raise is for.
        popup->SetClubBuildInfo(game::ClubManager::get_Instance()->get_MyClub(), eCLUBBUILD::SHOP, c.level);
        popup->LevelupBtnClick();
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(NoticeText(), c.notice);
    }
    // The accepted raise asks for the club; its reply redraws and closes the popup.
    Sent().clear();
    // Shown explicitly, so that the last check really sees the popup being closed by the reply.
    popup->get_gameObject()->SetActive(true);
    popup->OnRecv_SC_Club_Mst_Invest_Update(game::SC_Club_Mst_Invest_Update::New());
    // The accepted raise sends one request and it is not another investment: the new level comes
    // from the club's own data and is not counted up here.
    EXPECT_EQ(Sent(), std::vector<std::string>{"other"});
    game::SC_Club_Mem_ClubInfo* info = game::SC_Club_Mem_ClubInfo::New();
    // Copies the club as it is and changes the shop's level alone. The last case left that level
    // at 6, so the 4 read below can only come from this reply.
    info->club_info = game::ClubManager::get_Instance()->get_MyClub()->get_Club();
    info->club_info.invest[3] = 4;
    popup->OnRecv_SC_Club_Mem_ClubInfo(info);
    EXPECT_EQ(game::ClubManager::get_Instance()->GetMyClubSkillLevel(eCLUBBUILD::SHOP), 4);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
}
} // namespace clubinvesttest
