// The resource names and colours: texts of the four key tables and their missing members, the
// composed sprite names and their null and empty answers, team ranks at their thresholds, the
// night hours against a fixed local clock, card pictures through skins and evolutions, colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/NeighbourServices.h"
#include "game/match/Card.h" // eHELPCARD
#include "game/resources/ResourceManager.h"
#include "game/tables/TableHolders.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "tests/game/tables/TableTestSupport.h"

using namespace game;

namespace
{
// Null and empty stay apart: a null answer becomes "<null>" and an empty one "". The tables below
// rely on this, because some methods answer null for an unknown value and others an empty string.
std::string U(brask::String* s)
{
    return s ? s->ToUTF8() : std::string("<null>");
}
// The text of a key is "T:" and the key, so a test sees which key was looked up.
brask::String* LookUp(brask::String* key)
{
    if (key->ToUTF8() == "kakaotalk_message")
        return brask::String::New(std::string("Join {0}!"));
    return brask::String::New("T:" + key->ToUTF8());
}
// The clock is installed as a plain function pointer, which cannot carry captured values, so the
// test hands over the time through this variable.
int64_t s_NowTicks = 0;
int64_t FixedNow()
{
    return s_NowTicks;
}

// Puts the echoing text lookup in place for each test and takes the resource manager's shared
// instance. The lookup and the clock are process-wide hooks, which is why TearDown has to undo
// them.
class ResourceManagerTest : public tables_test::TableTest
{
protected:
    void SetUp() override
    {
        services::SetTextLookup(&LookUp);
        rm = ResourceManager::get_Instance();
    }
    // A null source removes the test's own functions, so later tests get neither the echoed texts
    // nor the fixed time. This runs after every test, including those that never set a clock or a
    // table.
    void TearDown() override
    {
        services::SetTextLookup(nullptr);
        System::SetDateTimeNowSource(nullptr);
        TableHolders::Reset();
    }
    ResourceManager* rm = nullptr;
};

TEST_F(ResourceManagerTest, TextsOfTheKeyTablesAndTheirMissingMembers)
{
    EXPECT_EQ(U(rm->GetChTypeText(eChType::ATK)), "T:ui_ch_type_atk");
    // The key is not always built from the enum's name: electric is looked up as "lightning", and
    // the team metro by the number 11.
    EXPECT_EQ(U(rm->GetChElementText(eChElement::electric)), "T:ui_ch_reg_lightning");
    EXPECT_EQ(U(rm->GetChPositionText(eChPosition::CT)), "T:ui_ch_pos_ct");
    EXPECT_EQ(U(rm->GetChGenderText(eChGender::woman)), "T:ui_ch_female");
    EXPECT_EQ(U(rm->GetChTeamText(eChTeamID::metro)), "T:ui_ch_affiliation_11");
    // The tip number is filled up to four digits, so 12 gives "0012" and 7 gives "0007".
    EXPECT_EQ(U(rm->GetLoadingTip(12)), "T:lt_tip_0012");
    EXPECT_EQ(U(rm->GetLoadingTip(7)), "T:lt_tip_0007");
    // There is no "T:" in front, so these two methods return the key itself and leave the lookup
    // to their caller. A value outside the buildings gives an empty string and does not throw.
    EXPECT_EQ(U(rm->GetClubBuildName(eCLUBBUILD::STADIUM)), "ui_club_build_exercise_title");
    EXPECT_EQ(U(rm->GetClubBuildSkillName(eCLUBBUILD::MEETINGROOM)), "ui_club_build_conference_function");
    EXPECT_EQ(U(rm->GetClubBuildName(eCLUBBUILD::MAX)), "");

    // These values have no entry in their key table, and asking for them throws. The calls are
    // wrapped so that the loop can run each of them inside its own try block.
    const std::function<void()> missing[] = {
        [&] { rm->GetChTypeText(eChType::HER); }, [&] { rm->GetChElementText(eChElement::nothing); },
        [&] { rm->GetChPositionText(eChPosition::NONE); }, [&] { rm->GetChPositionText(eChPosition::PVP); }};
    for (size_t i = 0; i < std::size(missing); ++i)
    {
        SCOPED_TRACE(i);
        // Starts false in every round, so a call that returns normally fails the check just as one
        // with the wrong exception does.
        bool keyMissing = false;
        try
        {
            missing[i]();
        }
        catch (const brask::ScriptException& e)
        {
            // The script's exception travels inside the C++ one, so its real type has to be asked
            // for. Any other script exception gives a null cast and leaves the flag false.
            keyMissing = dynamic_cast<System::Collections::Generic::KeyNotFoundException*>(
                             static_cast<brask::Object*>(e.Exception())) != nullptr;
        }
        EXPECT_TRUE(keyMissing);
    }
}

TEST_F(ResourceManagerTest, ComposedNames)
{
    struct Case
    {
        // The call is stored and not its result, so it runs inside the loop, where the trace names
        // the case that failed.
        std::function<brask::String*()> name;
        const char* expected; // "<null>" for a null answer
    };
    // Some rows show a rule. For a manager's frame the rarity decides and the element does not: 5
    // is gold, 4 is silver. A building's level is written less one in two digits: 3 gives "02", 11
    // gives "10". A small star of colour number 5 has no colour word, which leaves "thumb_star__s"
    // with two underscores. A team number outside the enum, 77, falls back to the tiger
    // background. The box numbers follow no single step: 2, 4 and 8 give 1, 3 and 4.
    const Case cases[] = {
        {[&] { return rm->GetCharCardFrameImgSprName(eChElement::fire, 3, false); }, "cap4_fire"},
        {[&] { return rm->GetCharCardFrameImgSprName(eChElement::fire, 5, true); }, "cap4_manager_gold"},
        {[&] { return rm->GetCharCardFrameImgSprName(eChElement::fire, 4, true); }, "cap4_manager_silver"},
        {[&] { return rm->GetCardFrameBackSpriteName(eChElement::fire, 5, false, true); }, "back_fire1"},
        {[&] { return rm->GetCardFrameBackSpriteName(eChElement::fire, 5, false, false); }, "back_fire2"},
        {[&] { return rm->GetCardFrameBackSpriteName(eChElement::wind, 4, false, false); }, "back_wind1"},
        {[&] { return rm->GetCardFrameBackSpriteName(eChElement::wind, 6, true, false); }, "back_manager_Gold"},
        {[&] { return rm->GetGKElementIconName(eChElement::darkness); }, "cardFrame_goalKeeper_violet"},
        {[&] { return rm->GetGKElementIconName(eChElement::nothing); }, ""},
        {[&] { return rm->GetCharThumbnailImgSprName(1023); }, "1023_CI"},
        {[&] { return rm->GetThumbnailAtlasName(2); }, "ThumbnailSeason2"},
        {[&] { return rm->GetThumbnailStarSprName(true, 2); }, "thumb_star_rainbow_L"},
        {[&] { return rm->GetThumbnailStarSprName(false, 1); }, "thumb_star_red_s"},
        {[&] { return rm->GetThumbnailStarSprName(false, 5); }, "thumb_star__s"},
        {[&] { return rm->GetFullSizeCardStarSprName(0); }, "star"},
        {[&] { return rm->GetFullSizeCardStarSprName(2); }, "star_rainbow"},
        {[&] { return rm->GetChTypeIconSprName(eChType::ATK); }, "CV_type06"},
        {[&] { return rm->GetChGenderIconSprName(eChGender::man); }, "CV_gender01"},
        {[&] { return rm->GetChElementPositionSmallSprName(eChElement::fire, eChPosition::FW); }, "fire_FWs"},
        {[&] { return rm->GetChElementPositionSprName(eChElement::wind, eChPosition::GK, false); }, "wind_GK"},
        {[&] { return rm->GetChElementPositionSprName(eChElement::wind, eChPosition::SP, true); }, "SP"},
        {[&] { return rm->GetChTeamEmblemSprName(eChTeamID::tiger); }, "emblem_tiger"},
        {[&] { return rm->GetTeamMarkName(42); }, "emblem_hellion"},
        {[&] { return rm->GetTeamMarkName(9); }, ""},
        {[&] { return rm->GetTeamMarkName(3); }, ""},
        {[&] { return rm->GetRarityTxtSprName(6); }, "type_ultimaeR2"},
        {[&] { return rm->GetRarityTxtSprName(8); }, "<null>"},
        {[&] { return rm->GetRarityTxtSprName(0); }, "<null>"},
        {[&] { return rm->GetManagerBigIconSprName(eChPosition::CT); }, "Main1_cardBg_scouter"},
        {[&] { return rm->GetManagerBigIconSprName(eChPosition::FW); }, "<null>"},
        {[&] { return rm->GetManagerIconSprName(eChPosition::TR); }, "Main1_cardIcon_trainer"},
        {[&] { return rm->GetManagerIconSprName(eChPosition::GK); }, "<null>"},
        {[&] { return rm->GetManagerElementIconSprName(eChPosition::SP); }, "Main1_cardIcon_sponsor"},
        {[&] { return rm->GetManagerElementIconSprName(eChPosition::GK); }, ""},
        {[&] { return rm->GetElementIconSprName(eChElement::light); }, "propertyCon_light"},
        {[&] { return rm->GetFriendElementIconSprName(eChElement::light); }, "propertyCon_M_light"},
        {[&] { return rm->GetFriendElementFrameSprName(eChElement::fire); }, "cardM_frame_fire"},
        {[&] { return rm->GetManagerElementFrameSprName(); }, "cardM_frame_nothing"},
        {[&] { return rm->GetHelpCardTypeSprName(eHELPCARD::FRIEND); }, "txtimg_friend"},
        {[&] { return rm->GetHelpCardTypeSprName(eHELPCARD::HERO); }, "txtimg_hero"},
        {[&] { return rm->GetHelpCardTypeSprName(std::nullopt); }, ""},
        {[&] { return rm->GetHelpCardTypeSprName(eHELPCARD::NOTHING); }, ""},
        {[&] { return rm->GetCashSprName(3); }, "shop_crystal03"},
        {[&] { return rm->GetGoldSprName(12); }, "shop_gold12"},
        {[&] { return rm->GetBuffIconName(static_cast<eSKEFFECT>(1)); }, "skillcon_buff"},
        {[&] { return rm->GetBuffIconName(static_cast<eSKEFFECT>(5)); }, "skillcon_debuff"},
        {[&] { return rm->GetBoxBackSprName(2); }, "gotchaBox_1"},
        {[&] { return rm->GetBoxBackSprName(4); }, "gotchaBox_3"},
        {[&] { return rm->GetBoxBackSprName(8); }, "gotchaBox_4"},
        {[&] { return rm->GetBoxBackSprName(9); }, "<null>"},
        {[&] { return rm->GetChainEffIconSprName(eCnEffect::FRI, true, true); }, "chemiCon_friendOn_m"},
        {[&] { return rm->GetChainEffIconSprName(eCnEffect::FOE, false, false); }, "chemiCon_rloveOff"},
        {[&] { return rm->GetChainEffIconSprName(eCnEffect::NONE, false, false); }, "chemiCon_Off"},
        {[&] { return rm->GetCountryIconSprName(brask::String::New(std::string("KR"))); }, "flag_icon_KR"},
        {[&] { return rm->GetBattleBackgroundName(brask::String::New(std::string("night"))); }, "battle_night"},
        {[&] { return rm->GetClubBuildSpriteName(eCLUBBUILD::SHOP, 3); }, "Club_art_shop02"},
        {[&] { return rm->GetClubBuildSpriteName(eCLUBBUILD::STADIUM, 1); }, "Club_art_stadium00"},
        {[&] { return rm->GetPopupClubBuildSpriteName(eCLUBBUILD::MEETINGROOM, 11); }, "Club_pop_art_meetingroom10"},
        {[&] { return rm->GetBackgroundName(eChTeamID::champions); }, "match_artBg_saint"},
        {[&] { return rm->GetBackgroundName(eChTeamID::etc); }, "match_artBg_spaceTime"},
        {[&] { return rm->GetBackgroundName(eChTeamID::tiger); }, "match_artBg_tiger"},
        {[&] { return rm->GetBackgroundName(static_cast<eChTeamID>(77)); }, "match_artBg_tiger"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The rows carry no names, so the trace prints the row's position, counted from 0.
        SCOPED_TRACE(i);
        EXPECT_EQ(U(cases[i].name()), cases[i].expected);
    }
}

TEST_F(ResourceManagerTest, GachaStopBallStepsAndTeamRanksAtTheirThresholds)
{
    struct Ball
    {
        int32_t rarity;
        const char* name;
        int32_t step;
    };
    // The ball's number and the step agree but are not the rarity: 3 gives ball 2 and step 2, 5
    // gives ball 4 and step 4. Rarities 0 and 9 have no ball and answer null.
    for (const Ball& b : {Ball{1, "stopball_1", 1}, Ball{3, "stopball_2", 2}, Ball{4, "stopball_3", 3},
                          Ball{5, "stopball_4", 4}, Ball{0, "<null>", 0}, Ball{9, "<null>", 0}})
    {
        SCOPED_TRACE(b.rarity);
        // The method writes the step through a reference. Starting at -1 proves that it is also
        // written when the answer is null, where 0 is expected.
        int32_t step = -1;
        EXPECT_EQ(U(rm->GetGachaStopBallSprName(b.rarity, step)), b.name);
        EXPECT_EQ(step, b.step);
    }
    struct Rank
    {
        int32_t capacity;
        eTEAMRANK rank;
    };
    // A threshold belongs to the rank above it: 999 is still D and 1000 is C, 11999 is SS and
    // 12000 is SSS. A negative capacity counts as the lowest rank.
    for (const Rank& r :
         {Rank{999, eTEAMRANK::D}, Rank{1000, eTEAMRANK::C}, Rank{3499, eTEAMRANK::B}, Rank{6500, eTEAMRANK::AAA},
          Rank{11999, eTEAMRANK::SS}, Rank{12000, eTEAMRANK::SSS}, Rank{-5, eTEAMRANK::D}})
    {
        SCOPED_TRACE(r.capacity);
        EXPECT_EQ(rm->GetTeamRank(r.capacity), r.rank);
    }
}

TEST_F(ResourceManagerTest, NightFromSevenInTheEveningToSixInTheMorning)
{
    // Has to be installed before the first IsNight call, which would otherwise go by the machine's
    // real clock and make the result depend on when the test runs.
    System::SetDateTimeNowSource(&FixedNow);
    struct Case
    {
        int hour, minute;
        bool night;
    };
    // The night crosses midnight, so it is two ranges of one day, from 19:00 on and before 6:00.
    // The pairs 18:59 and 19:00, 5:59 and 6:00 test both edges: the first minute of 19:00 is
    // night, that of 6:00 is not.
    for (const Case& c : {Case{18, 59, false}, Case{19, 0, true}, Case{5, 59, true}, Case{6, 0, false},
                          Case{0, 0, true}, Case{12, 0, false}})
    {
        // Makes the trace read like a clock time: 18 and 59 give 1859, 5 and 59 give 559.
        SCOPED_TRACE(c.hour * 100 + c.minute);
        // All cases share one date, so only the hour and minute can change the answer. FixedNow
        // returns these ticks on the next call.
        s_NowTicks = System::DateTime::New(2015, 6, 1, c.hour, c.minute, 0).m_Ticks;
        EXPECT_EQ(rm->IsNight(), c.night);
    }
}

TEST_F(ResourceManagerTest, CardPicturesThroughSkinsAndEvolutions)
{
    // Only the first evolution is set, and it leads through Evol_ID 1 to character 10102. Both
    // rows have their own picture, 501 and 502, so the answer shows which character was used.
    const char* characters = "<C>"
                             "<Character Ch_ID=\"10101\" Ch_Number=\"10101\" Ch_Image_ID=\"501\" Ch_Evolution1=\"1\"/>"
                             "<Character Ch_ID=\"10102\" Ch_Number=\"10101\" Ch_Image_ID=\"502\"/>"
                             "</C>";
    const char* evolutions = "<E><Evolution Evol_ID=\"1\" Evol_Result=\"10102\"/></E>";
    TableHolders::SetCharacters(game::KeyRows<Character>(game::ReadXmlRows(Character::kRowClass, characters)));
    TableHolders::SetEvolutions(game::KeyRows<Evolution>(game::ReadXmlRows(Evolution::kRowClass, evolutions)));
    Character* c = TableHolders::GetCharacter(10101);
    ASSERT_NE(c, nullptr);
    // The skin slots are set on the row already in the table; c points into it, so this must
    // happen before the loop and is cleared with the tables in TearDown.
    c->set_Ch_Skin1(700); // no skin row 700
    c->set_Ch_Skin2(701);
    CharacterSkin* skin = CharacterSkin::New();
    skin->set_skin_id(701);
    skin->set_image_id(901);
    auto* skins = KeyedRows<CharacterSkin>::New();
    // The key given here is what a lookup goes by, so it has to equal the number in the
    // character's slot, 701, as well as the skin's own id.
    skins->Add(701, skin);
    TableHolders::SetCharacterSkins(skins);

    struct Case
    {
        uint8_t basic, special;
        const char* cs;
    };
    // The special skin is tried first. With {0, 2}, slot 2 holds 701, whose row gives 901. With
    // {2, 1}, slot 1 holds 700, which has no row, so basic 2 leads to the evolution and 502. The
    // thumbnail differs here and keeps the character's own picture. With {2, 4} there is no such
    // slot, and the evolution is not tried either: 501.
    const Case cases[] = {
        {0, 0, "501_CS"}, // the character itself
        {2, 0, "502_CS"}, // the evolution character of step 1
        {0, 2, "901_CS"}, // the special skin
        {2, 1, "502_CS"}, // a skin slot without its row falls back to the evolution
        {2, 4, "501_CS"}, // a slot beyond the skin list (server data): its own picture
        {5, 0, "501_CS"}, // no evolution for that step
    };
    for (const Case& k : cases)
    {
        // Puts both numbers in one: basic 2 and special 4 give 24 in the trace.
        SCOPED_TRACE(k.basic * 10 + k.special);
        EXPECT_EQ(U(rm->GetCardImageCSName(c, k.basic, k.special)), k.cs);
    }
    // The same choice of picture with another ending: the skin's 901 again, now as "_CO".
    EXPECT_EQ(U(rm->GetCardImageCOName(c, 0, 2)), "901_CO");
}

TEST_F(ResourceManagerTest, Colours)
{
    // Lets the table give colours in steps of 0 to 255, while Color holds fractions: 106 becomes
    // 106 / 255, about 0.416. The alpha is 1 for all of them.
    const auto rgb = [](int r, int g, int b) { return KestoEngine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    const KestoEngine::Color white = rgb(255, 255, 255), black = rgb(0, 0, 0);
    struct Case
    {
        std::function<KestoEngine::Color()> colour;
        KestoEngine::Color expected;
    };
    // A value without a colour of its own does not give the same default everywhere. The element
    // nothing, the weather MAX and the story mode MAX give white, but the rewards NONE and EXP
    // give black. In the mode HELL the chapter matters as well: FREE and NORMAL have different
    // colours.
    const Case cases[] = {
        {[&] { return rm->GetElementColor(eChElement::fire); }, rgb(255, 106, 41)},
        {[&] { return rm->GetElementColor(eChElement::nothing); }, white},
        {[&] { return rm->GetMatchTextColor(eChElement::wind); }, rgb(234, 255, 1)},
        {[&] { return rm->GetMatchTextEffColor(eChElement::darkness); }, rgb(51, 35, 175)},
        {[&] { return rm->GetRewardColor(eMissionRewardType::NONE); }, black},
        {[&] { return rm->GetRewardColor(eMissionRewardType::GOLD); }, rgb(217, 181, 41)},
        {[&] { return rm->GetRewardColor(eMissionRewardType::CARD); }, white},
        {[&] { return rm->GetRewardColor(eMissionRewardType::ITEMBOX); }, rgb(254, 248, 107)},
        {[&] { return rm->GetRewardColor(eMissionRewardType::EXP); }, black},
        {[&] { return rm->GetRewardOutLineColor(eMissionRewardType::CARDBOX); }, rgb(138, 0, 227)},
        {[&] { return rm->GetRewardOutLineColor(eMissionRewardType::GOLD); }, black},
        {[&] { return rm->GetMissionBGColor(eMission::SMISSION); }, rgb(0, 216, 255)},
        {[&] { return rm->GetMissionBGColor(eMission::MISSION); }, white},
        {[&] { return rm->GetMissionOutLineColor(eMission::SMISSION_SEASON); }, rgb(139, 0, 0)},
        {[&] { return rm->GetBuffTypeTextColor(true); }, rgb(88, 221, 255)},
        {[&] { return rm->GetBuffTypeOutLineColor(false); }, rgb(142, 34, 0)},
        {[&] { return rm->GetWeatherColor(eWEATHER::NONE); }, rgb(100, 160, 22)},
        {[&] { return rm->GetWeatherColor(eWEATHER::GRAVE); }, rgb(59, 59, 59)},
        {[&] { return rm->GetWeatherColor(eWEATHER::MAX); }, white},
        {[&] { return rm->GetStoryModeColor(eSTORYMODE::HELL, eCHAPTER::FREE); }, rgb(255, 166, 95)},
        {[&] { return rm->GetStoryModeColor(eSTORYMODE::HELL, eCHAPTER::NORMAL); }, rgb(252, 92, 255)},
        {[&] { return rm->GetStoryModeColor(eSTORYMODE::NORMAL, eCHAPTER::NOTHING); }, rgb(123, 199, 228)},
        {[&] { return rm->GetStoryModeColor(eSTORYMODE::MAX, eCHAPTER::NORMAL); }, white},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        // Fetched once and compared part by part with a small tolerance, because the fractions are
        // rounded and a division done in another way may differ in the last bits.
        const KestoEngine::Color got = cases[i].colour();
        EXPECT_FLOAT_EQ(got.r, cases[i].expected.r);
        EXPECT_FLOAT_EQ(got.g, cases[i].expected.g);
        EXPECT_FLOAT_EQ(got.b, cases[i].expected.b);
        EXPECT_FLOAT_EQ(got.a, 1.0f);
    }
}
} // namespace
