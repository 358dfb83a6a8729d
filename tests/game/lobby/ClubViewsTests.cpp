// The club views over live objects: the emblem's sprite names from emblem numbers, and the club
// card filled from a record (level progress against the level rows read by the data-table
// manager, join types, building levels, country icon, notice), with any slot left out.
#include <gtest/gtest.h>

#include <string>

#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/lobby/ClubRankUpEffect.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "game/player/ClubManager.h"
#include "scripting-api/bindings/MathBindings.h"
#include "game/social/EmblemBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/lobby/ClubTestRows.h"
#include "tests/zunda/ZundaWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace clubviewstest
{
using clubtest::TextRow;

// An unset string reads as "<null>", so a label holding "" can be told from one whose text is
// null. The caller passes a real label.
std::string Text(zunda::UILabel* label)
{
    brask::String* text = label->get_text();
    return text != nullptr ? text->ToUTF8() : "<null>";
}

// Follows the same rule as Text: a missing sprite name shows up as "<null>" in the failure message
// instead of being read through null.
std::string Sprite(zunda::UISprite* sprite)
{
    brask::String* name = sprite->get_spriteName();
    return name != nullptr ? name->ToUTF8() : "<null>";
}

// Builds cards, emblems and records by hand, without a scene file. NewCard keeps three inner
// objects in the fields at the end, because the tests check them and NewCard does not hand them to
// the card.
class ClubViews : public zundatest::ZundaWorld
{
protected:
    static void SetUpTestSuite()
    {
        ZundaWorld::SetUpTestSuite();
        // The static makes the registration happen once per process, even when gtest sets the
        // suite up again for a repeated run.
        static const bool registered = [] {
            RegisterMathInternalCalls(); // Vector3.Slerp of the effect's turning lights
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        ZundaWorld::SetUp();
        // The manager is shared by the whole process, so it is reset before use. Fetching the
        // instance after the reset puts the rows below into the fresh one.
        game::DBManager::ResetForTests();
        game::DBManager* db = game::DBManager::get_Instance();
        // Levels 3 and 4 begin at 1000 and 2500 points; 5 (the top) at 4000.
        db->LoadResourceXmlText(game::eDB::CLUB_RANK, "clubranks",
                                R"(<ClubRanks><ClubRank Club_lv="3" Club_exp="1000" Club_member="20"/>
                                   <ClubRank Club_lv="4" Club_exp="2500" Club_member="25"/>
                                   <ClubRank Club_lv="5" Club_exp="4000" Club_member="30"/></ClubRanks>)");
        // The level label is made from this row: {0} takes the level number, so rank 3 reads
        // "Lv.3".
        db->LoadResourceXmlText(game::eDB::TEXT, "texts", "<Texts>" + TextRow("ui_ch_level", "Lv.{0}") + "</Texts>");
        // The tests expect a country icon on this server and none on live_ko. EdgesOfTheCard
        // changes the setting, so it is set again before each test and their order does not
        // matter.
        game::OptionManager::get_Instance()->Server = game::eServer::live_global;
    }
    void TearDown() override
    {
        // Drops these few rows so that later tests in the process do not read them, then lets the
        // base take its world down.
        game::DBManager::ResetForTests();
        ZundaWorld::TearDown();
    }

    static zunda::UILabel* LabelUnder(KestoEngine::GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<zunda::UILabel>();
    }
    static game::EmblemBehaviour* NewEmblem(KestoEngine::GameObject* parent)
    {
        KestoEngine::GameObject* go = NewObject("Emblem", parent);
        auto* emblem = go->AddComponent<game::EmblemBehaviour>();
        // Being a child is not what connects a sprite to the emblem; the slot is. A test can clear
        // one slot and the emblem must go on with the other.
        emblem->m_EmblemFlagBg = NewObject("FlagBg", go)->AddComponent<zunda::UISprite>();
        emblem->m_EmblemSymbol = NewObject("Symbol", go)->AddComponent<zunda::UISprite>();
        return emblem;
    }

    // A card with every slot, its slider under a "Progress" parent with a "LabelPoint" child,
    // three join-type objects and a country icon.
    game::ClubInfoBehaviour* NewCard()
    {
        KestoEngine::GameObject* root = NewObject("ClubCard");
        auto* card = root->AddComponent<game::ClubInfoBehaviour>();
        card->m_ClubLevel = LabelUnder(root, "Level");
        card->m_ClubName = LabelUnder(root, "Name");
        // The card is handed the slider alone. It has to reach this parent, which it hides at the
        // top level, and the point label by way of the slider, so their places in the tree matter
        // to the tests.
        progress = NewObject("Progress", root);
        KestoEngine::GameObject* slider = NewObject("Slider", progress);
        card->m_ClubExpSlider = slider->AddComponent<zunda::UISlider>();
        point = LabelUnder(slider, "LabelPoint");
        card->m_ClubRanking = LabelUnder(root, "Ranking");
        card->m_CountryParent = NewObject("Country", root);
        // Not handed to the card either: with just the country parent in its slot, the card must
        // find the icon sprite below it.
        icon = NewObject("CountryIcon", card->m_CountryParent.Get())->AddComponent<zunda::UISprite>();
        card->m_ClubMemberTopName = LabelUnder(root, "Master");
        card->m_ClubMemberCount = LabelUnder(root, "Members");
        // The list index is the join type, so the order counts: type 2 turns on the third object,
        // "Closed", and leaves the first two off.
        for (const char* name : {"Free", "Invite", "Closed"})
            card->m_ClubJoinTypes->Add(NewObject(name, root));
        card->m_ClubSkillSum = LabelUnder(root, "SkillSum");
        card->m_ClubIntroduce = LabelUnder(root, "Intro");
        card->m_Emblem = NewEmblem(root);
        card->m_ClubPoint = LabelUnder(root, "Point");
        card->m_ClubNotice = LabelUnder(root, "Notice");
        return card;
    }

    static game::BasicClub Club()
    {
        // Zeroed first, so a field not set here holds zero. The record is returned by value, and a
        // test may change its copy without touching the next one.
        game::BasicClub club{};
        club.club_sid = 12;
        club.club_name.SetBytes("Orbit FC");
        // Rank 3 with 1600 points lies between the rows at 1000 and 2500: 1600 - 1000 = 600 points
        // gained, out of 2500 - 1000 = 1500. The point label shows both numbers.
        club.club_rank = 3;
        club.club_exp = 1600;
        club.master_nickname.SetBytes("Lee");
        club.country.SetBytes("kr");
        // The thousands pick the flag and the remainder picks the mark: 3015 gives flag 03 and
        // mark 15.
        club.emblem = 3015;
        club.join_type = 2;
        club.club_introduce.SetBytes("We play at night");
        club.member_now_count = 8;
        club.member_max_count = 20;
        // Building levels whose sum, 1 + 2 + 1 + 1 + 3 = 8, is what the skill label must show.
        const uint8_t levels[] = {1, 2, 1, 1, 3};
        for (int i = 0; i < 5; ++i)
            club.invest[i] = levels[i];
        club.club_notice.SetBytes("Training on Friday");
        return club;
    }

    // Null until NewCard sets them, so a test calls it before reading them. A second call would
    // point them at the newer card.
    KestoEngine::GameObject* progress = nullptr;
    zunda::UILabel* point = nullptr;
    zunda::UISprite* icon = nullptr;
};

TEST_F(ClubViews, TheEmblemNamesItsFlagAndMarkSprites)
{
    struct Case
    {
        int32_t emblem;
        const char* flag;
        const char* mark;
    };
    // Both numbers are padded to at least two digits: 12004 splits into 12 and 4, written 12 and
    // 04, while 1100 splits into 1 and 100.
    const Case cases[] = {
        {0, "Club_flag_bg_05", "Club_flag_emblem_03"}, // not chosen yet: drawn as 5003
        {12004, "Club_flag_bg_12", "Club_flag_emblem_04"},
        {3015, "Club_flag_bg_03", "Club_flag_emblem_15"},
        {1100, "Club_flag_bg_01", "Club_flag_emblem_100"}, // a three-digit mark is written in full
    };
    game::EmblemBehaviour* emblem = NewEmblem(NewObject("Root"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.emblem);
        // One emblem takes the cases in turn, so each call must replace both names left by the one
        // before.
        emblem->SetData(c.emblem);
        EXPECT_EQ(Sprite(emblem->m_EmblemFlagBg.Get()), c.flag);
        EXPECT_EQ(Sprite(emblem->m_EmblemSymbol.Get()), c.mark);
    }
    // A record draws its own emblem; an emblem without its sprite slots is left alone.
    game::BasicClub club{};
    club.emblem = 2007;
    emblem->SetData(club);
    EXPECT_EQ(Sprite(emblem->m_EmblemSymbol.Get()), "Club_flag_emblem_07");
    emblem->m_EmblemSymbol = nullptr;
    // With the mark slot empty the flag must still be drawn: 4001 gives flag 04.
    emblem->SetData(4001);
    EXPECT_EQ(Sprite(emblem->m_EmblemFlagBg.Get()), "Club_flag_bg_04");
}

TEST_F(ClubViews, TheCardShowsEveryPartOfTheRecord)
{
    game::ClubInfoBehaviour* card = NewCard();
    card->SetData(Club());
    EXPECT_EQ(Text(card->m_ClubLevel.Get()), "Lv.3");
    EXPECT_EQ(Text(card->m_ClubName.Get()), "Orbit FC");
    // 600 of the 1500 points from level 3 to level 4.
    EXPECT_TRUE(progress->get_activeSelf());
    EXPECT_FLOAT_EQ(card->m_ClubExpSlider->get_sliderValue(), 0.6f);
    EXPECT_EQ(Text(point), "600[BBAB9B]/1500[-]");
    EXPECT_EQ(Text(card->m_ClubRanking.Get()), "");
    EXPECT_TRUE(icon->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Sprite(icon), "flag_icon_kr");
    EXPECT_EQ(Text(card->m_ClubMemberTopName.Get()), "Lee");
    // The label's text is compared with its colour codes in it, so the expected string has the
    // codes around "/20" as well as the characters a player reads.
    EXPECT_EQ(Text(card->m_ClubMemberCount.Get()), "(8[BBAB9B]/20[-])");
    EXPECT_FALSE(card->m_ClubJoinTypes->get_Item(0)->get_activeSelf());
    EXPECT_FALSE(card->m_ClubJoinTypes->get_Item(1)->get_activeSelf());
    EXPECT_TRUE(card->m_ClubJoinTypes->get_Item(2)->get_activeSelf());
    EXPECT_EQ(Text(card->m_ClubSkillSum.Get()), "8");
    EXPECT_EQ(Text(card->m_ClubIntroduce.Get()), "We play at night");
    EXPECT_EQ(Sprite(card->m_Emblem->m_EmblemSymbol.Get()), "Club_flag_emblem_15");
    // This label shows the club's total points with a thousands separator, while the label by the
    // slider counts from the start of the level.
    EXPECT_EQ(Text(card->m_ClubPoint.Get()), "1,600");
    EXPECT_EQ(Text(card->m_ClubNotice.Get()), "Training on Friday");
    EXPECT_EQ(card->get_ClubInfo().club_sid, 12);
}

TEST_F(ClubViews, EdgesOfTheCard)
{
    game::ClubInfoBehaviour* card = NewCard();
    // The card is filled twice, so whatever the second record leaves alone still shows the first
    // record's value. That is how the checks below tell a part left alone from one that was
    // cleared.
    card->SetData(Club());
    game::BasicClub listed = Club();
    // A listed club: at the top level, with a join type past the list, no notice, and a local server.
    listed.club_rank = 5;
    listed.join_type = 3;
    listed.club_notice.SetBytes("");
    game::OptionManager::get_Instance()->Server = game::eServer::live_ko;
    card->SetData(listed);
    // Rank 5 is the last row loaded. There is no next level to count towards, so the whole
    // progress block is hidden.
    EXPECT_FALSE(progress->get_activeSelf());
    EXPECT_EQ(Text(point), "600[BBAB9B]/1500[-]") << "the top level leaves the label alone";
    EXPECT_TRUE(card->m_ClubJoinTypes->get_Item(2)->get_activeSelf()) << "an unknown join type changes none";
    EXPECT_EQ(Text(card->m_ClubNotice.Get()), "Training on Friday");
    EXPECT_FALSE(icon->get_gameObject()->get_activeSelf());

    // A row's card with only a name and a level.
    KestoEngine::GameObject* row = NewObject("Row");
    auto* small = row->AddComponent<game::ClubInfoBehaviour>();
    small->m_ClubName = LabelUnder(row, "Name");
    small->m_ClubLevel = LabelUnder(row, "Level");
    // The record is as full as before, so each part without a slot has to be passed over for the
    // call to return.
    small->SetData(Club());
    EXPECT_EQ(Text(small->m_ClubName.Get()), "Orbit FC");
}
TEST_F(ClubViews, TheRankUpEffectShowsOnlyItsVersion)
{
    KestoEngine::GameObject* root = NewObject("ClubRankUpEffect");
    // Starts hidden, so the later check that the root is active shows that starting the effect
    // turned it on.
    root->SetActive(false);
    auto* effect = root->AddComponent<game::ClubRankUpEffect>();
    effect->m_BgObj = NewObject("Bg", root);
    // This slot holds the object, not its tweens, and the object carries two of the same type.
    // Most parts of the effect are set up like this; the blue light's slot takes its tween
    // directly.
    effect->m_BgObj->AddComponent<zunda::TweenScale>();
    effect->m_BgObj->AddComponent<zunda::TweenScale>();
    effect->m_BgObj->AddComponent<zunda::TweenAlpha>();
    effect->m_LightsObj = NewObject("Lights", root);
    effect->m_LightsObj->AddComponent<game::Tween360Rotation>();
    effect->m_RankTxtObj = NewObject("RankTxt", root);
    for (int i = 0; i < 3; ++i)
        effect->m_RankTxtObj->AddComponent<zunda::TweenPosition>();
    effect->m_RankLabelObj = NewObject("RankLabel", root);
    effect->m_RankLabelObj->AddComponent<zunda::TweenScale>();
    effect->m_RankLabelObj->AddComponent<zunda::TweenScale>();
    effect->m_RankLabelObj->AddComponent<zunda::TweenAlpha>();
    effect->m_RankLabelObj->AddComponent<zunda::TweenColor>();
    effect->m_RankLabel = LabelUnder(effect->m_RankLabelObj.Get(), "Label");
    effect->m_TwScaleBlueLight = NewObject("BlueLight", root)->AddComponent<zunda::TweenScale>();
    effect->ParentBG = NewObject("ClubBg", root);
    effect->ParentBuildBG = NewObject("BuildBg", root);
    effect->SprClubBuild = NewObject("Build", effect->ParentBuildBG.Get())->AddComponent<zunda::UISprite>();
    effect->ParentClubRank = NewObject("ClubRank", root);
    effect->ClubEmblem = NewEmblem(effect->ParentClubRank.Get());

    game::ClubManager* clubs = game::ClubManager::get_Instance();
    // The start call receives a level and no club, so the emblem has to come from the player's own
    // club stored here: its 3015 gives the mark 15 checked below. The level shown is the argument,
    // 10, and not this record's rank 3.
    clubs->set_IsMyClubExist(true);
    game::BasicClub club = Club();
    clubs->get_MyClub()->set_Club(club);

    effect->StartClubLevelupEffect(10, nullptr);
    EXPECT_TRUE(root->get_activeSelf());
    EXPECT_TRUE(effect->ParentBG->get_activeSelf());
    EXPECT_FALSE(effect->ParentBuildBG->get_activeSelf());
    EXPECT_EQ(Text(effect->m_RankLabel.Get()), "10");
    EXPECT_EQ(Sprite(effect->ClubEmblem->m_EmblemSymbol.Get()), "Club_flag_emblem_15");
    // Steps the sequence by hand instead of waiting for tweens to end. After this step the club
    // part must be showing.
    effect->StartNextEffect();
    EXPECT_TRUE(effect->ParentClubRank->get_activeSelf());

    // A building raise right after: only the building version remains.
    effect->StartClubBuildEffect(game::eCLUBBUILD::SHOP, 4, nullptr);
    // The building version starts while objects of the level version are still on, so it must hide
    // them itself, including the club part that StartNextEffect has just shown.
    EXPECT_FALSE(effect->ParentBG->get_activeSelf());
    EXPECT_TRUE(effect->ParentBuildBG->get_activeSelf());
    EXPECT_FALSE(effect->ParentClubRank->get_activeSelf());
    EXPECT_FALSE(effect->m_LightsObj->get_activeSelf());
    EXPECT_EQ(Sprite(effect->SprClubBuild.Get()), "Club_pop_art_shop03");
    effect->StartNextEffect();
    EXPECT_FALSE(effect->ParentClubRank->get_activeSelf()) << "the building version has no club part";
    // The lights were off after the start call and come on with this second step.
    EXPECT_TRUE(effect->m_LightsObj->get_activeSelf());
}
} // namespace clubviewstest
