// The game build's tutorial data through the design data's built-in load flow: both lists hold
// their steps in order with the saves of the steps a resume starts at, nothing that takes the
// stories' touches, and in the event match a caption and one way on for every step (the touch catcher of
// the captions removed where a command's hole opens), the Vorns of its two skills, and after it
// nothing over the rest of the match; past it each step in the lobby has one way on; the event match's row and lent
// character are there, and the select screen's eight characters have names (the partners' third
// their skill).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/dbmanager/DBManagerTables.h"
#include "game/player/PlayerState.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/ScenarioTables.h"
#include "game/tutorial/EventMatchSteps.h"
#include "game/tutorial/TP_CharacterSelect.h"
#include "game/tutorial/TutorialManager.h"
#include "scripting-api/assets/AssetBundle.h"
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

TEST_F(TutorialContent, BothListsRunTheOpeningAndTheEventMatchsStepsEachWithItsWayOn)
{
    // What moves each step on: the story's end (2), the battle's start (3), a touch anywhere on the
    // caption's step, or the player's command through the hole the step opens over it.
    struct Way
    {
        int32_t step;
        eTT_Type opener; // the row that lets the step's touch through; TT_AllDestroy for none
        bool caption = true;
    };
    std::vector<Way> ways = {{2, eTT_Type::TT_AllDestroy}, {3, eTT_Type::TT_AllDestroy}};
    for (int32_t step = 4; step <= 25; ++step)
        ways.push_back({step, eTT_Type::TT_TouchScreen});
    for (const Way command :
         {Way{9, eTT_Type::TT_Command_Pass}, Way{11, eTT_Type::TT_Command_Skill}, Way{12, eTT_Type::TT_Possible},
          Way{16, eTT_Type::TT_Command_Atk}, Way{24, eTT_Type::TT_Command_Skill}, Way{25, eTT_Type::TT_Possible}})
        ways[static_cast<size_t>(command.step - 2)] = command;
    // Step 26 leaves the rest of the match to the player: no caption, the hole over everything.
    ways.push_back({26, eTT_Type::TT_Possible, false});
    // After it the story of the tutorial's first match (27), then the steps in the lobby and its
    // screens: a caption and a touch, or, where a screen's button moves on, no caption (a touch on
    // it would move on past the button) and the hole over the screen.
    // In the tutorial's first match the captions, and the holes over the commands it asks for.
    ways.push_back({27, eTT_Type::TT_AllDestroy});
    for (int32_t step = 28; step <= 74; ++step)
        ways.push_back({step, eTT_Type::TT_TouchScreen});
    for (int32_t step : {31, 33, 35, 41, 42, 44, 46, 47, 48, 49, 50, 51, 70, 71, 73})
        ways[static_cast<size_t>(step - 2)] = {step, eTT_Type::TT_Possible, false};
    for (const Way command :
         {Way{54, eTT_Type::TT_Command_Pass}, Way{56, eTT_Type::TT_Command_Skill}, Way{57, eTT_Type::TT_Possible},
          Way{59, eTT_Type::TT_Command_Pass}, Way{62, eTT_Type::TT_Command_Pass}, Way{63, eTT_Type::TT_Command_Skill},
          Way{64, eTT_Type::TT_Possible}, Way{67, eTT_Type::TT_Command_Atk}, Way{69, eTT_Type::TT_Command_Shoot}})
        ways[static_cast<size_t>(command.step - 2)] = command;
    // After that match the enchantment on the card screens, the story of the second match (90),
    // the gacha (step 99 moves on by itself and has no rows) and the closing words: a caption and
    // a touch, or the hole over the screen whose button (a card of the list, the draw, the
    // performance, the result, a back button) moves on.
    for (int32_t step = 75; step <= 103; ++step)
        if (step != 99)
            ways.push_back({step, eTT_Type::TT_TouchScreen});
    const auto at = [&ways](int32_t step) -> Way& {
        return *std::find_if(ways.begin(), ways.end(), [step](const Way& w) { return w.step == step; });
    };
    for (int32_t step : {76, 78, 80, 82, 84, 86, 88, 91, 97, 98, 100, 101})
        at(step) = {step, eTT_Type::TT_Possible, false};
    at(90) = {90, eTT_Type::TT_AllDestroy};
    for (int card : {1, 2})
    {
        SCOPED_TRACE("default card " + std::to_string(card));
        PlayerState::Instance().assets.AssetInfo().set_DefaultCard(card);
        std::vector<int32_t> saves;
        std::map<int32_t, std::vector<eTT_Type>> kinds;
        bool kickOffWon = false;
        int32_t vorns = 0;
        std::map<int32_t, bool> catcherRemoved;
        int32_t last = 0;
        for (int32_t i = 0; i < manager->MaxTutorialListCount(); ++i)
        {
            Tutorial* row = manager->GetTutorialListData(i);
            ASSERT_NE(row, nullptr);
            ASSERT_LE(last, row->get_TT_Step()) << "row " << i;
            last = row->get_TT_Step();
            kinds[last].push_back(row->get_TT_Type());
            if (row->get_TT_Type() == eTT_Type::TT_Save)
                saves.push_back(last);
            if (row->get_TT_Type() == eTT_Type::TT_KickOffWin)
                kickOffWon = last == 3 && Utf8(row->get_TT_TValue1()) == "1";
            if (row->get_TT_Type() == eTT_Type::TT_Vorns && last == 3)
                vorns = std::atoi(Utf8(row->get_TT_TValue1()).c_str());
            // The touch catcher outlives the caption steps before a command's step: removed there
            // (or with every piece), it would otherwise take the command's touch and move on.
            if ((row->get_TT_Type() == eTT_Type::TT_Destroy && Utf8(row->get_TT_TValue1()) == "TT_TouchScreen") ||
                row->get_TT_Type() == eTT_Type::TT_AllDestroy)
                catcherRemoved[last] = true;
            if (row->get_TT_Type() == eTT_Type::TT_DescLeft)
            {
                EXPECT_TRUE(Known(row->get_TT_TValue1())) << "step " << last;
                EXPECT_TRUE(Known(row->get_TT_TValue2())) << "step " << last;
            }
        }
        EXPECT_EQ(kinds.begin()->first, 1);
        // The last closing word moves past step 103, the last with rows, and so completes the
        // course there.
        EXPECT_EQ(last, 103);
        EXPECT_TRUE(kinds.count(99) == 0) << "step 99 moves on by itself";
        // The story after the event match, the way to the tutorial's first match, the rest of
        // that match, the enchantment, the second match's story, the draw made and the closing
        // words are saved, so that a resumed course starts there.
        EXPECT_EQ(saves, (std::vector<int32_t>{2, 3, 26, 27, 43, 70, 75, 90, 98, 102}));
        EXPECT_TRUE(kickOffWon) << "the player's side must kick off: step 9 waits for its pass";
        // Steps 11 and 24 each ask for a skill of one Vorn unit.
        EXPECT_GE(vorns, 2) << "the player's side starts without the Vorns of the two skills";
        for (const Way& way : ways)
        {
            if (way.opener != eTT_Type::TT_TouchScreen && way.step >= 9)
            {
                EXPECT_TRUE(catcherRemoved[way.step]) << "step " << way.step << " keeps the caption's touch catcher";
            }
        }
        const eTT_Type openers[] = {eTT_Type::TT_TouchScreen,   eTT_Type::TT_Possible,    eTT_Type::TT_Command_Pass,
                                    eTT_Type::TT_Command_Skill, eTT_Type::TT_Command_Atk, eTT_Type::TT_Command_Shoot};
        for (const Way& way : ways)
        {
            SCOPED_TRACE("step " + std::to_string(way.step));
            const std::vector<eTT_Type>& rows = kinds[way.step];
            std::vector<eTT_Type> opened;
            for (eTT_Type kind : rows)
                if (std::find(std::begin(openers), std::end(openers), kind) != std::end(openers))
                    opened.push_back(kind);
            if (way.opener == eTT_Type::TT_AllDestroy)
                EXPECT_TRUE(opened.empty()) << "the story's or the match's touches are theirs";
            else
            {
                EXPECT_EQ(opened, std::vector<eTT_Type>{way.opener});
                EXPECT_EQ(std::find(rows.begin(), rows.end(), eTT_Type::TT_DescLeft) != rows.end(), way.caption);
            }
        }
    }
}

// Step 90's story: the scenario of the tutorial's second match, at its start, read from the
// content's shared story file, each scene's title and lines in the design texts.
TEST_F(TutorialContent, TheSecondMatchsStoryLoadsWithItsTexts)
{
    content.bundles[Symbol::Hash(brask::String::New("MainStoryC"))] =
        brask::GCHandle(XmlBundle("MainStoryC", content::StoryScenarioXml("MainStoryC")));
    manager->LoadScenarioXml(eDEFAULTCARD::NOTHING);
    ASSERT_EQ(manager->CompleteCheckXmlList->get_Count(), 0);
    ScenarioMatch* story =
        manager->GetScenarioMatch(TutorialManager::c_nSecondMatchId, static_cast<int32_t>(eSE_TIME::START));
    ASSERT_NE(story, nullptr);
    ASSERT_NE(story->get_Scene(), nullptr);
    ASSERT_GE(story->get_Scene()->get_Count(), 2) << "the second match's story has its scenes";
    std::vector<std::string> keys;
    for (int32_t i = 0; i < story->get_Scene()->get_Count(); ++i)
    {
        Scene* scene = story->get_Scene()->get_Item(i);
        if (scene->get_Title() != nullptr)
            keys.push_back(Utf8(scene->get_Title()->get_ID1()));
        ASSERT_NE(scene->get_Caption(), nullptr) << "scene " << i;
        for (int32_t c = 0; c < scene->get_Caption()->get_Count(); ++c)
            keys.push_back(Utf8(scene->get_Caption()->get_Item(c)->get_TextID()));
    }
    EXPECT_EQ(keys.front(), "st_tutorial_10102_title");
    for (const std::string& key : keys)
        EXPECT_TRUE(Known(brask::String::New(key.c_str()))) << key;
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
// The boxes a transfer market slot opens before a purchase (a card, a stone, one more slot) read
// their captions from the design data, not their keys.
TEST_F(TutorialContent, TheTransferMarketsConfirmationTextsAreKnown)
{
    for (const char* key :
         {"ui_transfer_player_recruit_title", "ui_transfer_player_recruit", "ui_transfer_stone_recruit_title",
          "ui_transfer_stone_recruit", "ui_transfer_add_slot_title", "ui_transfer_add_slot"})
        EXPECT_TRUE(Known(brask::String::New(key))) << key;
}
} // namespace
