// The profile popup's history and play-statistics sections on the builders' tree, over design rows
// read by the data-table manager: the history's pages, page buttons and event titles; the
// statistics dealt out to their groups, the best league beside the best score and the collection
// rate at the end; the popup filled for one's own profile and another's: level progress, club,
// memo and its edit button, the chain button without a chain mission, and the header row with the
// account's player and card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuFriendListItem.h"
#include "game/lobby/ProfileHistory.h"
#include "game/lobby/ProfileInfoPopup.h"
#include "game/player/CharChainManager.h"
#include "game/player/FriendInfo.h"
#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "zunda/UISlider.h"
#include "game/lobby/ProfilePlay.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tools/content/ProfileTree.h"
#include "zunda/UILabel.h"

namespace
{
using game::ePROFILE;
using KestoEngine::GameObject;

// The same text goes into both content columns, so a lookup finds it whichever of the two is read.
// The text is pasted in unescaped: a quote, an ampersand or an angle bracket in it would break the
// XML.
std::string TextRow(const std::string& id, const std::string& text)
{
    return "<Text Text_ID=\"" + id + "\" Text_Content=\"" + text + "\" Text_Content_en=\"" + text + "\"/>";
}

// A missing label or a label without text gives a marker instead of a null access, so a failed
// expectation prints what was absent. An empty text stays "" and can be told apart from it.
std::string TextOf(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "<none>";
}

// Walks a slash-separated path from the component's own transform, such as "BtnLeft/Enable", and
// gives null when a step isn't found. Tests that use the result at once rely on the builder having
// made that object.
GameObject* Child(KestoEngine::Component* under, const std::string& path)
{
    brask::Ref<KestoEngine::Transform> t = under->get_transform()->Find(brask::String::New(path));
    return t != nullptr ? brask::Ref<GameObject>(t->get_gameObject()).Get() : nullptr;
}

std::string LabelAt(KestoEngine::Component* under, const std::string& path)
{
    GameObject* go = Child(under, path);
    return go != nullptr ? TextOf(go->GetComponent<zunda::UILabel>()) : "<missing>";
}

constexpr int32_t kRare4 = 9001;  // value 4: no rarity name
constexpr int32_t kRare6 = 9002;  // value 6
constexpr int32_t kRaid = 501;    // a raid match
constexpr int32_t kSpecial = 601; // a special match

// Each test starts from a freshly reset table manager holding the rows below, and from an empty
// root under which it builds the section it needs. The collection table is left out here, because
// the collection rate is tested with and without it.
class ProfileSections : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        game::DBManager::ResetForTests();
        // Fetched after the reset, so the pointer refers to the manager that the rows are loaded
        // into and that the sections read.
        db = game::DBManager::get_Instance();
        db->LoadResourceXmlText(
            game::eDB::CHARACTER, "characters",
            R"(<Characters><Character Ch_ID="9001" Ch_Number="9001" Ch_Value="4" Ch_Name_ID="ch_9001"/>
                                   <Character Ch_ID="9002" Ch_Number="9002" Ch_Value="6" Ch_Name_ID="ch_9002"/></Characters>)");
        db->LoadResourceXmlText(game::eDB::MATCH, "matches",
                                R"(<Matchs><Match match_id="501" match_na_id="mt_501"/>
                                   <Match match_id="601" match_na_id="mt_601"/></Matchs>)");
        // League points: league 1 from 100, each next one 100 more.
        std::string links = "<PvpRewardLinks>";
        // Row 1 requires 0 points, row 2 100, and so on up to row 7 with 600. The captions
        // expected below follow from these bounds: 50 falls in row 1, 250 in row 3 (200 to 299),
        // 550 in row 6, and anything from 600 in row 7.
        for (int i = 0; i < 7; ++i)
            links += "<PvpRewardLink Pr_index=\"" + std::to_string(i + 1) + "\" Pr_require=\"" +
                     std::to_string(i * 100) + "\"/>";
        db->LoadResourceXmlText(game::eDB::PVPREWARD, "pvprewards", links + "</PvpRewardLinks>");
        std::string texts = "<Texts>";
        // Keys left out on purpose show up as themselves: the tests expect the bare
        // "ui_pvp_league_Rank_7" and "ui_profile_arena_score". Adding rows for them here would
        // change those expectations. The bars in the card format keep its three parts visible even
        // when one is empty.
        for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
                 {"ch_9001", "Kim Star"},
                 {"ch_9002", "Lee Moon"},
                 {"mt_501", "Dragon"},
                 {"mt_601", "Night cup"},
                 {"history_card", "{0}|{1}|{2}"},
                 {"history_raid", "{0} raid {1}"},
                 {"history_smatch", "{0} cleared"},
                 {"history_normal", "Normal"},
                 {"card_rare6", "Super rare"},
                 {"ui_profile_gold", "{0} G"},
                 {"ui_profile_gold_title", "Gold"},
                 {"ui_profile_best_grade", "{0} pts"},
                 {"ui_profile_collection", "{0}%"},
                 {"ui_pvp_league_Rank_1", "Bronze"},
                 {"ui_pvp_league_Rank_3", "Gold league"},
                 {"ui_pvp_league_Rank_6", "Champions"},
             })
            texts += TextRow(id, text);
        db->LoadResourceXmlText(game::eDB::TEXT, "texts", texts + "</Texts>");
        root = GameObject::New(brask::String::New("Profile"));
    }
    // Twelve collectable cards: two collections of six.
    void TwelveCollectable()
    {
        std::string rows;
        for (int c = 1; c <= 2; ++c)
        {
            rows += "<Collection Col_ID=\"" + std::to_string(c) + "\" Col_Color=\"fire\" Col_Team_Id=\"team\"";
            // The ids run from 9011 to 9016 for the first collection and from 9021 to 9026 for the
            // second, so no card is counted twice and none meets the two characters 9001 and 9002.
            for (int i = 1; i <= 6; ++i)
                rows += " Col_Player" + std::to_string(i) + "_N=\"" + std::to_string(9000 + c * 10 + i) + "\"";
            rows += "/>";
        }
        db->LoadResourceXmlText(game::eDB::COLLECTION, "collections", "<Collections>" + rows + "</Collections>");
        // Works on the rows just loaded, so it has to follow the load.
        db->BuildCollectionListByElement();
    }

    game::DBManager* db = nullptr;
    testsupport::RuntimeBoxMaker maker;
    GameObject* root = nullptr;
};

// ---- History

game::BasicHistory Valid(int i)
{
    // The date is written as the number yyyymmdd: i = 8 gives 20150608, shown as 2015/6/8. Keep i
    // between 1 and 30, the days of June.
    return {static_cast<uint16_t>(game::eHISTORY::CARD), kRare4, 20150600 + i};
}

// Pages are the valid records divided by five and rounded up, with one page as the least: 0 and 5
// records give 1 page, 6 give 2, 11 give 3. The cases run on one section in a row, so each
// SetHistory must also clear the rows the case before it filled.
TEST_F(ProfileSections, HistoryPagesHoldFiveRowsAndTheButtonsShowWhereTheyLead)
{
    struct Case
    {
        int valid;
        int rights; // right clicks before looking, then as many left clicks
        const char* page;
        bool left, right;
        int rowsShown;
    };
    const Case cases[] = {
        {0, 0, "1/1", false, false, 0}, {1, 0, "1/1", false, false, 1}, {5, 0, "1/1", false, false, 5},
        {6, 0, "1/2", false, true, 5},  {6, 1, "2/2", true, false, 1},  {6, 3, "2/2", true, false, 1},
        {11, 1, "2/3", true, true, 5},  {11, 2, "3/3", true, false, 1},
    };
    // The page buttons with their touch boxes, as the screen builds them (the player registers
    // the colliders' calls at start-up).
    static const bool physics = [] {
        KestoEngine::RegisterPhysicsInternalCalls();
        KestoEngine::RegisterPhysicsScriptingClasses();
        return true;
    }();
    (void)physics;
    // Has to be set before the tree is built, since the maker calls it for the buttons it makes.
    // Without the collider the touch checks further down would read through a null pointer.
    maker.onButton = [](GameObject* button) { button->AddComponent<KestoEngine::BoxCollider>(); };
    game::ProfileHistory* history = content::profile::ProfileHistoryTree(maker, root, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.valid) + " records, " + std::to_string(c.rights) + " right");
        // Fifty records as a full list, zeros behind the valid ones. Zero records have neither
        // kind nor value, so the page count must come from the valid ones: counting all fifty
        // would give ten pages.
        std::vector<game::BasicHistory> records(50, game::BasicHistory{});
        for (int i = 0; i < c.valid; ++i)
            records[i] = Valid(i + 1);
        history->SetHistory(records.data(), records.size());
        // Clicks past the last page must change nothing: with 6 records and 3 clicks the page
        // stays at 2/2.
        for (int i = 0; i < c.rights; ++i)
            history->RightBtnClick();
        EXPECT_EQ(LabelAt(history, "LabelPage"), c.page);
        EXPECT_EQ(Child(history, "BtnLeft/Enable")->get_activeSelf(), c.left);
        EXPECT_EQ(Child(history, "BtnRight/Enable")->get_activeSelf(), c.right);
        // With no page that way the dimmed arrow stands instead, so the count keeps its arrows.
        EXPECT_EQ(Child(history, "BtnLeft/Disable")->get_activeSelf(), !c.left);
        EXPECT_EQ(Child(history, "BtnRight/Disable")->get_activeSelf(), !c.right);
        // A page button with no page that way takes no touch either.
        EXPECT_EQ(Child(history, "BtnLeft")->GetComponent<KestoEngine::Collider>()->get_enabled(), c.left);
        EXPECT_EQ(Child(history, "BtnRight")->GetComponent<KestoEngine::Collider>()->get_enabled(), c.right);
        int shown = 0;
        // A position counts as shown when its date label has text. On the last page of 11 records
        // that is one position out of five.
        for (int i = 0; i < 5; ++i)
            shown += LabelAt(history, "Item" + std::to_string(i) + "/LabelDate").empty() ? 0 : 1;
        EXPECT_EQ(shown, c.rowsShown);
        // Back to the first page, never before it.
        for (int i = 0; i <= c.rights; ++i)
            history->LeftBtnClick();
        // The loop above clicks left once more than right was clicked, so its last click comes
        // when the first page is already reached and must be ignored.
        EXPECT_EQ(LabelAt(history, "LabelPage").substr(0, 2), "1/");
        // The field counts from 0 while the label counts from 1, so page "1/3" is index 0.
        EXPECT_EQ(history->m_nCurPage, 0);
    }
}

TEST_F(ProfileSections, RecordsWithoutKindOrValueDoNotCountButTheCountDecidesThePositionsShown)
{
    game::ProfileHistory* history = content::profile::ProfileHistoryTree(maker, root, 0, 0);
    // The fields are kind, value and date. The first record lacks the kind, the second the value,
    // the third both; a date alone doesn't make a record count.
    const game::BasicHistory none[] = {{0, kRare4, 20150607}, {1, 0, 20150607}, {0, 0, 0}};
    history->SetHistory(none, 3);
    EXPECT_EQ(history->m_nValidDataLengh, 0);
    EXPECT_EQ(LabelAt(history, "Item0/LabelDate"), "");
    // One valid record behind an invalid one: the first position is shown, the valid one is not.
    const game::BasicHistory mixed[] = {{0, kRare4, 20150607}, Valid(8)};
    // Records aren't moved together. One valid record means one position is shown, and that
    // position takes record 0, the invalid one: its title is empty but its date, 2015/6/7,
    // appears. The valid record of 2015/6/8 would need position 1, so a list shows fully only with
    // its valid records in front.
    history->SetHistory(mixed, 2);
    EXPECT_EQ(LabelAt(history, "Item0/LabelTitle"), "");
    EXPECT_EQ(LabelAt(history, "Item0/LabelDate"), "2015/6/7");
    EXPECT_EQ(LabelAt(history, "Item1/LabelDate"), "");
}

// The kind picks the format and the table the value is looked up in: characters for cards, matches
// for raids and special matches. A value without a row, or a kind without a format, leaves the
// title empty, while the date is still shown.
TEST_F(ProfileSections, HistoryTitlesComeFromTheDesignRows)
{
    using H = game::eHISTORY;
    struct Case
    {
        H type;
        int64_t value;
        const char* title;
    };
    // For a card the parts are rarity name, character name and step. Character 9001 has value 4,
    // which has no rarity name, so its title starts with the bar; 9002 has value 6 and takes
    // "card_rare6". For raids the level comes from the kind and the name from the match row.
    const Case cases[] = {
        {H::CARD, kRare4, "|Kim Star|Normal"},
        {H::CARD, kRare6, "Super rare|Lee Moon|Normal"},
        {H::CARD, 12345, ""},
        {H::RAID_LV50, kRaid, "Dragon raid 50"},
        {H::RAID_LV100, kRaid, "Dragon raid 100"},
        {H::RAID_LV150, kRaid, "Dragon raid 150"},
        {H::RAID_LV50, 999, ""},
        {H::SMATCH, kSpecial, "Night cup cleared"},
        {H::SMATCH, 999, ""},
        {static_cast<H>(6), kRaid, ""},
    };
    game::ProfileHistory* history = content::profile::ProfileHistoryTree(maker, root, 0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.value));
        const game::BasicHistory record{static_cast<uint16_t>(c.type), c.value, 20151231};
        history->SetHistory(&record, 1);
        EXPECT_EQ(LabelAt(history, "Item0/LabelTitle"), c.title);
        EXPECT_EQ(LabelAt(history, "Item0/LabelDate"), "2015/12/31");
    }
    // A value or step without a name must give an empty string object and not null, as the result
    // is used directly.
    EXPECT_EQ(game::ProfileHistoryItem::GetCardValueName(8)->ToUTF8(), "");
    EXPECT_EQ(game::ProfileHistoryItem::GetEvolutionCardStepString(3)->ToUTF8(), "");
}

// ---- Play statistics

std::vector<uint64_t> Values(size_t count)
{
    // Each value is 1000 plus its id, so a number that lands in another statistic's label can be
    // recognised: 1014 can only have come from id 14.
    std::vector<uint64_t> values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = 1000 + i;
    return values;
}

// The position in the array is the statistic's id. Fifteen values cover ids 0 to 14, so the later
// ones, such as the arena's, get nothing and their labels must stay untouched.
TEST_F(ProfileSections, StatisticsGoToTheirGroupsChildren)
{
    TwelveCollectable();
    game::ProfilePlay* play = content::profile::ProfilePlayTree(maker, root, 0, 0);
    std::vector<uint64_t> values = Values(15);
    // The largest 64-bit value checks that the number is formatted as unsigned all the way;
    // treated as signed it would read -1.
    values[0] = UINT64_MAX;
    values[14] = 250; // best score: league 3
    // The last argument is the number of collected cards: 9 of the 12 collectable ones make the
    // 75% expected below.
    play->SetPlayInfo(values.data(), values.size(), 9);
    EXPECT_EQ(LabelAt(play, "Economy/Gold/LabelType"), "Gold");
    EXPECT_EQ(LabelAt(play, "Economy/Gold/LabelValue"), "18446744073709551615 G");
    EXPECT_EQ(LabelAt(play, "Interaction/BestScore/LabelValue"), "250 pts");
    EXPECT_EQ(LabelAt(play, "Interaction/BestLeague/LabelValue"), "Gold league");
    EXPECT_EQ(LabelAt(play, "Card/CollectionCount/LabelValue"), "75%");
    // Ids beyond the array leave their labels as they were; the arena's own gold is not the
    // economy's.
    EXPECT_EQ(LabelAt(play, "Arena/Gold/LabelValue"), "");
    EXPECT_EQ(LabelAt(play, "Arena/WinCount/LabelValue"), "");
    // This key has no text row, so the key itself serves as the format. It has no {0}, which is
    // why no number appears in the label.
    EXPECT_EQ(LabelAt(play, "Colosseum/Score/LabelValue"), "ui_profile_arena_score");
}

// Whether a league was sent is told by the array's length: 20 values end at id 19, so the league
// is worked out from the best score at id 14; the 21st value, id 20, takes its place. It is turned
// into a league by the same points table: 550 gives row 6, "Champions", although the score of 250
// alone would give row 3.
TEST_F(ProfileSections, ASentLeagueReplacesTheOneFromTheBestScore)
{
    struct Case
    {
        uint64_t bestScore, league;
        bool sendLeague;
        const char* shown;
    };
    // The last case lies far above the top bound and must stay in the top league. Its low 32 bits
    // are all zero, so a cut to 32 bits on the way would show "Bronze" instead.
    const Case cases[] = {
        {250, 0, false, "Gold league"},
        {250, 550, true, "Champions"},
        {50, 0, false, "Bronze"}, // below league 1: league 0
        {uint64_t(1) << 40, 0, false, "ui_pvp_league_Rank_7"},
    };
    game::ProfilePlay* play = content::profile::ProfilePlayTree(maker, root, 0, 0);
    for (const Case& c : cases)
    {
        std::vector<uint64_t> values = Values(c.sendLeague ? 21 : 20);
        values[14] = c.bestScore;
        if (c.sendLeague)
            values[20] = c.league;
        play->SetPlayInfo(values.data(), values.size(), 0);
        EXPECT_EQ(LabelAt(play, "Interaction/BestLeague/LabelValue"), c.shown) << c.bestScore;
    }
}

// The rate is worked out here from the collected count and not taken from the array: 4 of 12 is
// 33.3 and shows as 33%. With 22 values, id 21 holds 1021 as a sent rate, and the expected texts
// show that it is overwritten.
TEST_F(ProfileSections, TheCollectionRateIsAWholePercentOfTheCollectableCards)
{
    struct Case
    {
        int collected;
        bool sendRate; // a rate the server sent is replaced
        const char* shown;
    };
    const Case cases[] = {{9, false, "75%"}, {4, false, "33%"}, {12, true, "100%"}, {0, true, "0%"}};
    game::ProfilePlay* play = content::profile::ProfilePlayTree(maker, root, 0, 0);
    // Without collectable cards there is no rate to divide by.
    std::vector<uint64_t> values = Values(22);
    // The collection table isn't loaded yet, so the divisor is zero; the section must answer 0%
    // whatever the collected count.
    play->SetPlayInfo(values.data(), values.size(), 5);
    EXPECT_EQ(LabelAt(play, "Card/CollectionCount/LabelValue"), "0%");
    TwelveCollectable();
    for (const Case& c : cases)
    {
        values = Values(c.sendRate ? 22 : 20);
        play->SetPlayInfo(values.data(), values.size(), c.collected);
        EXPECT_EQ(LabelAt(play, "Card/CollectionCount/LabelValue"), c.shown) << c.collected;
    }
}

// All other values are zero, so 777777 in a label could only come from one of these two
// statistics.
TEST_F(ProfileSections, RaidAndChallengeAreNeverDrawn)
{
    game::ProfilePlay* play = content::profile::ProfilePlayTree(maker, root, 0, 0);
    std::vector<uint64_t> values(20, 0);
    values[static_cast<int>(ePROFILE::RAID)] = 777777;
    values[static_cast<int>(ePROFILE::CHALLENGE)] = 777777;
    play->SetPlayInfo(values.data(), values.size(), 0);
    // The argument includes inactive objects, so a value written into a hidden label would be
    // found as well.
    auto* labels = play->GetComponentsInChildren<zunda::UILabel>(true);
    for (uintptr_t i = 0; i < labels->Length(); ++i)
        EXPECT_EQ(TextOf((*labels)[i].Get()).find("777777"), std::string::npos);
    for (game::ProfilePlayBase* group : *play->arProfilePlay)
    {
        EXPECT_FALSE(group->IsThisGroup(ePROFILE::RAID));
        EXPECT_FALSE(group->IsThisGroup(ePROFILE::CHALLENGE));
        EXPECT_EQ(group->GetProfilePlay(ePROFILE::RAID), nullptr);
    }
    // For the best league the group at index 4 answers with itself and not with one of its
    // children.
    EXPECT_EQ((*play->arProfilePlay)[4]->GetProfilePlay(ePROFILE::INTERATION_BESTLEAGUE),
              (*play->arProfilePlay)[4].Get());
}
} // namespace

namespace
{
// Comparing every id with every group checks both directions: the right group accepts the id and
// the other five refuse it. Ids 20 and 21 go back to groups 4 and 2, and 22 lies one past the last
// known id, so it must find no group.
TEST_F(ProfileSections, EachStatisticBelongsToOneGroupAtMost)
{
    // The group (index in the section) of each id; -1: none.
    const int groupOf[] = {0, 0, 1, -1, 1, 1, 2, 2, 2, 3, -1, 3, 3, 4, 4, 4, 5, 5, 5, 5, 4, 2, -1};
    game::ProfilePlay* play = content::profile::ProfilePlayTree(maker, root, 0, 0);
    for (int id = 0; id < static_cast<int>(std::size(groupOf)); ++id)
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ((*play->arProfilePlay)[g]->IsThisGroup(static_cast<ePROFILE>(id)), groupOf[id] == g)
                << "id " << id << " group " << g;
}
} // namespace

// ---- The popup
namespace
{
// The account handle is stored as 32 bits, so an id used as one's own must fit in that.
constexpr int64_t kOwn = 42;
constexpr int64_t kOther = 77;

// Adds to the sections' rows what the whole popup needs: levels, popup texts, a signed-in account
// and the message boxes its buttons open.
class ProfilePopup : public ProfileSections
{
protected:
    void SetUp() override
    {
        // Must come first: it resets the table manager, which would throw away rows loaded before
        // it.
        ProfileSections::SetUp();
        // Levels 1 to 3, 100, 200 and 300 experience each; 3 is the highest.
        db->LoadResourceXmlText(game::eDB::RANK, "ranks",
                                R"(<Ranks><Rank Pl_Rank="1" Pl_Req_Exp="100"/><Rank Pl_Rank="2" Pl_Req_Exp="200"/>
                                   <Rank Pl_Rank="3" Pl_Req_Exp="300"/></Ranks>)");
        std::string texts = "<Texts>";
        for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
                 {"ui_friend_rank", "Lv.{0}"},
                 {"ui_profile_next_rank", "{0} to go"},
                 {"ui_profile_end_rank", "Top"},
                 {"ui_profile_memo_basic", "No memo"},
                 {"ui_club_profile_none", "No club"},
             })
            texts += TextRow(id, text);
        // A second load of the text table. The header test still finds "Lee Moon" from the first
        // one, so loading adds to the texts and doesn't replace them.
        db->LoadResourceXmlText(game::eDB::TEXT, "texts", texts + "</Texts>");
        game::PlayerAssetManager& assets = game::PlayerAssetManager::get_Instance();
        // The popup recognises one's own profile by comparing with this account, so it is set
        // before any profile is shown.
        assets.AssetInfo().UserHandle = static_cast<int32_t>(kOwn);
        assets.AssetInfo().NickName = "Ace";
        game::CharChainManager::ResetForTests();
        boxes = testsupport::NewMsgBoxManager(maker);
        popup = content::profile::ProfileInfoPopupTree(maker, root);
    }
    void TearDown() override
    {
        // The asset manager is shared by the whole process. Clearing the handle keeps later tests
        // from running as account 42.
        game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 0;
        ProfileSections::TearDown();
    }
    // The braces zero all fields that aren't set here. The club id is 5 even when the club name is
    // empty, so a test with an empty name shows that the name decides whether there is a club.
    static game::BasicProfile Profile(int64_t sid, const std::string& club, const std::string& memo)
    {
        game::BasicProfile profile{};
        profile.accountinfo.sid = sid;
        profile.accountinfo.club_name.SetBytes(club);
        profile.accountinfo.club_sid = 5;
        profile.memo.SetBytes(memo);
        return profile;
    }
    // Reads the object's own switch and not its parents', so a part of a hidden popup still counts
    // as shown.
    bool Shown(KestoEngine::Component* c) { return brask::Ref<GameObject>(c->get_gameObject())->get_activeSelf(); }

    game::MsgBoxManager* boxes = nullptr;
    game::ProfileInfoPopup* popup = nullptr;
};

TEST_F(ProfilePopup, OnlyOnesOwnProfileShowsProgressChainAndTheMemoEditor)
{
    struct Case
    {
        int64_t sid;
        bool own;
    };
    // Own, other, own again: the third round proves that the parts hidden for another player come
    // back.
    for (const Case& c : {Case{kOwn, true}, Case{kOther, false}, Case{kOwn, true}})
    {
        SCOPED_TRACE(c.sid);
        popup->SetProfileInfo(Profile(c.sid, "", ""), c.sid);
        EXPECT_EQ(Shown(popup->m_CNextRankup.Get()), c.own);
        EXPECT_EQ(Shown(popup->m_ChainInfo.Get()), c.own);
        EXPECT_EQ(popup->m_CMemo->EditMemoBtnObject->get_activeSelf(), c.own);
        // A click reaching the edit button anyway opens the memo box only on one's own profile.
        brask::Ref<GameObject>(boxes->MsgBoxWriteMemo->get_gameObject())->SetActive(false);
        popup->EditMemoBtnClick();
        EXPECT_EQ(brask::Ref<GameObject>(boxes->MsgBoxWriteMemo->get_gameObject())->get_activeSelf(), c.own);
    }
}

// Experience is a running total. Level 2 starts at 100 and ends at 300, so 150 fills (150 - 100) /
// 200 = 0.25 of the bar and leaves 150 to go. At 90 the bar is held at 0, but the distance still
// counts from the real total: 300 - 90 = 210. The top level has no end, so the bar is full at any
// experience.
TEST_F(ProfilePopup, TheLevelProgressRunsToTheNextLevelAndIsFullAtTheTop)
{
    struct Case
    {
        uint16_t level;
        uint32_t exp;
        float slider;
        const char* next;
    };
    const Case cases[] = {
        {1, 50, 0.5f, "50 to go"},  {2, 150, 0.25f, "150 to go"},
        {2, 90, 0.0f, "210 to go"}, // below the level's start: clamped
        {3, 0, 1.0f, "Top"},        {3, 99999, 1.0f, "Top"},
    };
    for (const Case& c : cases)
    {
        // Level and experience come from the account's assets and not from the profile, whose rank
        // stays 0 here. Both are set before SetProfileInfo, which fills the labels from them.
        game::PlayerAssetManager::get_Instance().AssetInfo().HomeLv = c.level;
        game::PlayerAssetManager::get_Instance().AssetInfo().HomeExp = c.exp;
        popup->SetProfileInfo(Profile(kOwn, "", ""), kOwn);
        EXPECT_FLOAT_EQ(popup->m_CNextRankup->SliderExp->get_sliderValue(), c.slider) << c.level << " " << c.exp;
        EXPECT_EQ(TextOf(popup->m_CNextRankup->LabelNextRankup.Get()), c.next);
        EXPECT_EQ(TextOf(popup->m_CNextRankup->LabelNameRank.Get()), "[Lv." + std::to_string(c.level) + "] Ace");
    }
}

// The same header object is filled three times, for another player, for oneself and for the other
// again, so anything hidden in between has to be restored by SetProfileInfo.
TEST_F(ProfilePopup, TheHeaderRowShowsTheAccountsPlayerAndCardAndKnowsItShowsAProfile)
{
    game::MenuFriendListItem* header = popup->ProfileItemInfo.Get();
    ASSERT_NE(header, nullptr);
    game::BasicProfile profile = Profile(kOther, "", "");
    profile.accountinfo.nickname.SetBytes("Rival");
    profile.accountinfo.rank = 12;
    profile.accountinfo.card_id = kRare6;
    profile.accountinfo.card_lv = 5;
    popup->SetProfileInfo(profile, kOther);
    EXPECT_EQ(TextOf(header->m_PlayerNameLabel.Get()), "Rival");
    EXPECT_EQ(TextOf(header->m_RankLabel.Get()), "Lv.12");
    EXPECT_TRUE(header->m_CardInfoObj->get_activeSelf());
    EXPECT_EQ(TextOf(header->m_CardNameLabel.Get()), "Lee Moon");
    EXPECT_EQ(TextOf(header->m_CurLvLabel.Get()), "5");
    EXPECT_EQ(header->FriendInfo, nullptr) << "a profile's row has no friend: a tap opens the card";

    // On one's own profile the level progress names the player: the row's level and name stand
    // hidden, and come back for another player's profile shown after it.
    popup->SetProfileInfo(Profile(kOwn, "", ""), kOwn);
    EXPECT_TRUE(Shown(popup->m_CNextRankup->LabelNameRank.Get()));
    EXPECT_FALSE(Shown(header->m_PlayerNameLabel.Get()));
    EXPECT_FALSE(Shown(header->m_RankLabel.Get()));
    popup->SetProfileInfo(profile, kOther);
    EXPECT_TRUE(Shown(header->m_PlayerNameLabel.Get()));
    EXPECT_TRUE(Shown(header->m_RankLabel.Get()));

    // The row is the open popup's header while the popup shows.
    GameObject* shown = brask::Ref<GameObject>(popup->get_gameObject()).Get();
    // Only the popup's object is switched, without a new SetProfileInfo: the flag has to follow
    // the popup being hidden and shown.
    shown->SetActive(false);
    EXPECT_FALSE(header->ShowProfile);
    shown->SetActive(true);
    EXPECT_TRUE(header->ShowProfile);
}

TEST_F(ProfilePopup, TheClubShowsWithItsLinkOrTheNoClubText)
{
    popup->SetProfileInfo(Profile(kOther, "Lions", ""), kOther);
    EXPECT_EQ(TextOf(popup->m_CClub->LabelClubName.Get()), "Lions");
    EXPECT_TRUE(popup->m_CClub->LinkObj->get_activeSelf());
    // The search takes two arguments, the first being the club id as a boxed 32-bit integer; the
    // unboxing below depends on exactly that type.
    ASSERT_EQ(popup->m_CClub->m_SearchClub->get_Count(), 2);
    EXPECT_EQ(*static_cast<const int32_t*>(brask_object_unbox(popup->m_CClub->m_SearchClub->get_Item(0).Get())), 5);
    popup->SetProfileInfo(Profile(kOther, "", ""), kOther);
    EXPECT_EQ(TextOf(popup->m_CClub->LabelClubName.Get()), "No club");
    EXPECT_FALSE(popup->m_CClub->LinkObj->get_activeSelf());
    // The arguments of the club shown before must be gone, or the click below would search for
    // that one.
    EXPECT_EQ(popup->m_CClub->m_SearchClub->get_Count(), 0);
    popup->m_CClub->ClubBtnClick(); // nothing to search: nothing happens
}

// The memo's text ends at its first NUL, so bytes left behind it from a longer memo stay
// invisible. A memo that is empty up to that point shows the "No memo" text.
TEST_F(ProfilePopup, TheMemoIsCutAtItsFirstNulAndOnlyAConfirmedUpdateShows)
{
    struct Case
    {
        std::string memo;
        const char* shown;
    };
    // The lengths are given explicitly, because a string made from a bare literal would end at the
    // first NUL and the bytes behind it would not be tested.
    const Case cases[] = {{"", "No memo"}, {std::string("\0\0\0", 3), "No memo"}, {std::string("Hi\0old", 6), "Hi"}};
    for (const Case& c : cases)
    {
        popup->SetProfileInfo(Profile(kOwn, "", c.memo), kOwn);
        EXPECT_EQ(TextOf(popup->m_CMemo->LabelMemo.Get()), c.shown);
    }
    // The pending text alone changes nothing: the label keeps "Hi" from the last case until
    // MemoUpdate takes the pending text over.
    popup->m_TempMemo = brask::String::New("Hello all");
    EXPECT_EQ(TextOf(popup->m_CMemo->LabelMemo.Get()), "Hi");
    popup->MemoUpdate();
    EXPECT_EQ(TextOf(popup->m_CMemo->LabelMemo.Get()), "Hello all");
}

// The chain manager was reset in the set-up, so no mission runs. The button is only dimmed to half
// and still takes the click, which answers with a notice box.
TEST_F(ProfilePopup, TheChainButtonWithoutAChainMissionShowsTheFailureBox)
{
    popup->SetProfileInfo(Profile(kOwn, "", ""), kOwn);
    EXPECT_TRUE(popup->m_ChainInfo->ParentNothing->get_activeSelf());
    EXPECT_FALSE(Shown(popup->m_ChainInfo->EffectIcon.Get()));
    EXPECT_FLOAT_EQ(popup->m_ChainInfo->LabelBtn->get_alpha(), 0.5f);
    popup->ChainGoBtnClick();
    ASSERT_TRUE(brask::Ref<GameObject>(boxes->MsgBoxNotice->get_gameObject())->get_activeSelf());
    // The title has no text row, so the key itself is looked for inside it.
    EXPECT_NE(testsupport::TitleText(boxes->MsgBoxNotice.Get()).find("ui_chain_profile_fail_title"), std::string::npos);
}

// The close click must hang a handler on the end of the slide, which is empty until then. The test
// checks that handler and doesn't play the slide.
TEST_F(ProfilePopup, ClosingSlidesTheBodyOutAndThenUnloads)
{
    popup->SetProfileInfo(Profile(kOwn, "", ""), kOwn);
    auto* slide = Child(popup, "Popup")->GetComponent<zunda::TweenPosition>();
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->onFinished, nullptr);
    popup->CloseBtnClick();
    ASSERT_NE(slide->onFinished, nullptr);
}
} // namespace
