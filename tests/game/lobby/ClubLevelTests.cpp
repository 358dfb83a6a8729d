// The club level as tools/content builds it, read back as a level load does, over the design
// data's texts: every tab and button of the club screen, the my-club view and the building popup
// reads its caption in the player's language, the building popup, the members panel and the board
// stand in front of the club's card on opaque backdrops of their own, and the lists' rows shade
// across the list.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/core/SubScenes.h"
#include "game/dbmanager/DBManager.h"
#include "game/dbmanager/DBManagerTables.h" // TableOf
#include "game/lobby/ClubBuildPanel.h"
#include "game/lobby/ClubMainPanel.h"
#include "game/social/ClubBoardPanel.h"
#include "game/social/ClubMemberInfoPopup.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h" // SubSceneLevelName
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/SubSceneLevels.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"

namespace
{
class ClubLevel : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        game::DBManager* db = game::DBManager::get_Instance();
        for (const content::DesignTable& entry : content::DesignTables())
            if (entry.table == game::eDB::TEXT)
                db->LoadResourceXmlText(entry.table, game::TableOf(entry.table).file, entry.xml);
    }
    game::ClubMainPanel* Load()
    {
        LoadBuiltScene([](builders::FileBuild& build) { content::BuildSubSceneLevel(build, game::eSUBSCENE::CLUB); },
                       "club.level");
        auto* card = Found<game::SubScene_Club>(game::SubSceneLevelName(game::eSUBSCENE::CLUB));
        return card != nullptr ? brask::Cast<game::ClubMainPanel>(card->m_ClubMainPanel.Get()) : nullptr;
    }
};

TEST_F(ClubLevel, TheTabsAndButtonsReadTheirCaptionsInThePlayersLanguage)
{
    game::ClubMainPanel* screen = Load();
    ASSERT_NE(screen, nullptr);
    struct Case
    {
        const char* path; // under the screen
        const char* text;
    };
    // The popup's OK and cancel take the start-up scene's own texts, which these design texts lack.
    const Case cases[] = {
        {"Top/TabClubList/Label", "Clubs"},
        {"Top/TabMyClub/Label", "My club"},
        {"Top/BtnChat/Label", "Chat"},
        {"Body/ClubListContents/ClubMainInfo/MyClub/BtnMembers/Label", "Members"},
        {"Body/ClubListContents/ClubMainInfo/OthersClub/BtnIntro/Label", "Introduction"},
        {"Body/ClubListContents/Rows/Row0/Join/Label", "Join"},
        {"Body/ClubListContents/Rows/Row5/Joining/Label", "Cancel"},
        {"Body/ClubListContents/BtnRefresh/Label", "Refresh"},
        {"Body/ClubListContents/SearchList/BtnSearchClose/Label", "Close"},
        {"Body/ClubListContents/JoiningCheck/Label", "Applications"},
        {"Body/MyClubContents/OUTCLUB/Invite", "You are in no club yet: found one, or join one from the list."},
        {"Body/MyClubContents/OUTCLUB/BtnCreateClub/Label", "Found a club"},
        {"Body/MyClubContents/INCLUB/MyClubNotice/BtnNotice/Label", "Notice"},
        {"Body/MyClubContents/INCLUB/MyInClub/BtnAttendReward/Label", "Check in"},
        {"Body/MyClubContents/INCLUB/MyInClub/PointInfo/Label", "Points"},
        {"Body/MyClubContents/INCLUB/MyInClub/BtnClubUsers/Label", "Members"},
        {"Body/MyClubContents/INCLUB/MyInClub/BtnClubBoard/Label", "Club board"},
        {"Body/MyClubContents/INCLUB/MyInClub/BtnClubBattle/Label", "Club battle"},
        {"Body/MyClubContents/INCLUB/MyInClub/BtnClubReset/Label", "Reset"},
        {"Body/MyClubContents/INCLUB/ClubBuildPanel/ClubBuildInfoPopup/BtnLevelUp/Label", "Invest"},
        {"Body/MyClubContents/INCLUB/ClubBuildPanel/ClubBuildInfoPopup/StaticLabelNextPoint", "Cost"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        KestoEngine::Transform* at = screen->get_transform()->Find(brask::String::New(c.path));
        ASSERT_NE(at, nullptr);
        auto* label = at->GetComponent<game::UIStaticLabel>();
        ASSERT_NE(label, nullptr);
        label->Localize(); // as its start does, also for the hidden parts
        EXPECT_EQ(label->get_text()->ToUTF8(), c.text);
    }
}

// The building popup, the members panel with its member popup and the board stand in front of
// the club's card on backdrops of their own, opaque and as wide as the screen: nothing of the
// my-club tab behind them is drawn over them or reads through them.
TEST_F(ClubLevel, ThePopupAndPanelsStandInFrontOfTheClubsCardOnOpaqueBackdropsOfTheirOwn)
{
    game::ClubMainPanel* screen = Load();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->m_ClubMemberHisPanel.Get(), nullptr);
    ASSERT_NE(screen->m_ClubBoardPanel.Get(), nullptr);
    const std::pair<const char*, KestoEngine::Transform*> covers[] = {
        {"building popup", screen->m_ClubBuildPanel->ClubBuildInfoPopupObject->get_transform()},
        {"members panel", screen->m_ClubMemberHisPanel->get_transform()},
        {"member popup", screen->m_ClubMemberHisPanel->m_MemberInfoPopup->get_transform()},
        {"board", screen->m_ClubBoardPanel->get_transform()},
    };
    for (const auto& [name, at] : covers)
    {
        SCOPED_TRACE(name);
        // A panel of its own, nearer the camera than the card and the buildings it covers.
        EXPECT_NE(at->GetComponent<zunda::UIPanel>(), nullptr);
        EXPECT_LT(at->get_localPosition().z, 0.0f);
        KestoEngine::Transform* backdrop = at->Find(brask::String::New("Backdrop"));
        ASSERT_NE(backdrop, nullptr);
        auto* sprite = backdrop->GetComponent<zunda::UISprite>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->get_color().a, 1.0f) << "the card does not show through";
        EXPECT_GE(backdrop->get_localScale().x, 1136.0f) << "as wide as the screen";
    }
}

// The member, history and post rows' shading plates reach across the list, not a square in its
// middle over the rows' texts.
TEST_F(ClubLevel, TheClubListsRowsShadeAcrossTheList)
{
    game::ClubMainPanel* screen = Load();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->m_ClubMemberHisPanel.Get(), nullptr);
    ASSERT_NE(screen->m_ClubBoardPanel.Get(), nullptr);
    game::ClubMemeberHisPanel* members = screen->m_ClubMemberHisPanel.Get();
    const std::pair<const char*, KestoEngine::GameObject*> rows[] = {
        {"member row", members->m_MemberItemPrefab.Get()},
        {"history row", members->m_HistoryItemPrefab.Get()},
        {"post row", screen->m_ClubBoardPanel->m_ListItemPrefab.Get()},
    };
    for (const auto& [name, row] : rows)
    {
        SCOPED_TRACE(name);
        ASSERT_NE(row, nullptr);
        KestoEngine::Transform* plate = row->get_transform()->Find(brask::String::New("Bg"));
        ASSERT_NE(plate, nullptr);
        EXPECT_NE(plate->GetComponent<zunda::UISprite>(), nullptr);
        EXPECT_GE(plate->get_localScale().x, 900.0f);
        EXPECT_GE(plate->get_localScale().y, 50.0f);
    }
}
} // namespace
