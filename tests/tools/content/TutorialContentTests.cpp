// The game build's tutorial data through the design data's built-in load flow: both lists hold
// steps 1 to 3 in order with the saves of steps 2 and 3 and nothing that takes a touch, the event
// match's row and lent character are there, and the select screen's eight characters have names
// (the partners' third their skill).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/dbmanager/DBManagerTables.h"
#include "game/player/PlayerState.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tutorial/EventMatchSteps.h"
#include "game/tutorial/TP_CharacterSelect.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"
#include "tools/content/ContentDesignData.h"

namespace
{
using namespace game;

std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

class TutorialContent : public dbtest::DBManagerTest
{
protected:
    void SetUp() override
    {
        DBManagerTest::SetUp();
        for (const content::DesignTable& entry : content::DesignTables())
            XmlAsset(TableOf(entry.table).file, entry.xml);
        dbtest::EndProbe* loaded = nullptr;
        manager->AllLoadResourceXml(eBinaryLoad::NOTHING, EndAction(loaded));
        ASSERT_EQ(loaded->m_Calls, 1);
    }
    void TearDown() override
    {
        PlayerState::Instance().assets.AssetInfo().set_DefaultCard(0);
        DBManagerTest::TearDown();
    }
    // A text key is known when the lookup answers something other than the key.
    bool Known(brask::String* key)
    {
        brask::String* text = manager->GetText(key);
        return text != nullptr && !Utf8(text).empty() && Utf8(text) != Utf8(key);
    }
};

TEST_F(TutorialContent, BothListsRunStepsOneToThreeAndSaveTheStoryAndTheEventMatch)
{
    for (int card : {1, 2})
    {
        SCOPED_TRACE("default card " + std::to_string(card));
        PlayerState::Instance().assets.AssetInfo().set_DefaultCard(card);
        std::vector<int32_t> steps;
        std::vector<int32_t> saves;
        for (int32_t i = 0; i < manager->MaxTutorialListCount(); ++i)
        {
            Tutorial* row = manager->GetTutorialListData(i);
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(steps.empty() || steps.back() <= row->get_TT_Step()) << "row " << i;
            steps.push_back(row->get_TT_Step());
            if (row->get_TT_Type() == eTT_Type::TT_Save)
                saves.push_back(row->get_TT_Step());
            // The story step's touches are the story's, the event match's the match's.
            EXPECT_NE(row->get_TT_Type(), eTT_Type::TT_TouchScreen) << "step " << row->get_TT_Step();
            EXPECT_NE(row->get_TT_Type(), eTT_Type::TT_Possible) << "step " << row->get_TT_Step();
        }
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), 1);
        // The battle's start moves past step 3 and so completes the course.
        EXPECT_EQ(steps.back(), 3);
        EXPECT_EQ(saves, (std::vector<int32_t>{2, 3}));
    }
}

TEST_F(TutorialContent, TheEventMatchsRowsAreThere)
{
    PlayerState::Instance().assets.AssetInfo().set_DefaultCard(2);
    game::Match* match = manager->GetGameMatch(game::TutorialManager::st_nEventMatchId);
    ASSERT_NE(match, nullptr);
    EXPECT_NE(match->get_match_player_g(), 0);
    Character* lent = manager->GetCharacter(game::STEP_EVENTMATCH1::c_nAddCharId);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->get_Ch_Position(), game::eChPosition::FW);
    EXPECT_TRUE(Known(lent->get_Ch_Name_ID()));
}

TEST_F(TutorialContent, TheSelectScreensCharactersAndTextsAreKnown)
{
    using Select = TP_CharacterSelect;
    for (int32_t id : {Select::c_nLeftCharId, Select::c_nLeftSub0Id, Select::c_nLeftSub1Id, Select::c_nLeftSub2Id,
                       Select::c_nRightCharId, Select::c_nRightSub0Id, Select::c_nRightSub1Id, Select::c_nRightSub2Id})
    {
        SCOPED_TRACE("character " + std::to_string(id));
        Character* row = manager->GetCharacter(id);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(Utf8(manager->GetText(row->get_Ch_Name_ID_Symbol())).empty());
        if (id == Select::c_nLeftSub2Id || id == Select::c_nRightSub2Id)
        {
            EXPECT_NE(manager->GetSkill(row->get_Skill_Main_ID()), nullptr);
        }
    }
    for (const char* key : {"ui_tutorial_select_title", "ui_tutorial_starting_member", "ui_tutorial_start",
                            "mc2_position_main", "mc3_position_main", "mc2_position_support3", "mc3_position_support1"})
        EXPECT_TRUE(Known(brask::String::New(key))) << key;
}
} // namespace
