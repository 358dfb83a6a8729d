// The lobby's result popup in the grid tests' world, over design rows and texts of its own: what
// each result reply (read from its wire frame) sets, the centred item row with its kinds, the
// revision of the layout without items, and OK handing the popup queue on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Mono/Serialization/ZedaDurerurodTransfer.h"
#include "game/data/RowLoader.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/User.h"
#include "game/messages/CNetConverter.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/player/PlayerState.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/tables/TextsRows.gen.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace rewardpopuptest
{
namespace
{
using namespace game;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using KestoEngine::GameObject;
using KestoEngine::Transform;

// Turns a finished frame into a typed reply through the game's own converter, so a case covers the
// wire layout as well as the popup. Callers dereference the result at once, so the frame's layout
// has to be one that T can be read from.
template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

// A story result: cards 601 (new, by manager), none, stone 603 (clover), none, none.
Bytes StoryFrame(int32_t matchId, uint8_t point, uint8_t losePoint, uint32_t boss)
{
    // The order and width of these calls are the wire layout, so a field added, dropped or resized
    // shifts everything after it. The 150 and 900 come out as GainExp and GainGold, and `boss` as
    // the BOSS item when it isn't 0.
    FrameBuilder b(14);
    b.I32(matchId).U8(point).U8(losePoint).U32(4321).U16(150).U16(900).U32(0).U32(boss).I32(0).I32(0);
    // The reward arrays run in parallel over five slots, and slot i of each describes one reward.
    // Slot 0 has type 0, gettype 1, id 601, clover 3 and the new flag, which reads back as "CARD
    // 601 1 20 3 1". Slot 2 has type 1 and id 603, which gives "ITEM 603 2 20 0 0".
    b.U8(0).U8(0).U8(1).U8(0).U8(0);                // reward_type
    b.U8(1).U8(0).U8(2).U8(0).U8(0);                // reward_gettype
    b.I32(601).I32(0).I32(603).I32(0).I32(0);       // get_card_id
    // Clover has one value per slot, but the level is a single number for the whole reply, which
    // is why both the card and the stone are expected with 20.
    b.U8(3).U8(0).U8(0).U8(0).U8(0).I32(20);        // get_card_clover, get_card_lv
    b.U8(1).U8(0).U8(0).U8(0).U8(0);                // isnewcard
    b.I32(0).I32(0).I32(0).I32(0).Zeros(40).U32(0); // league results, card_exp, maxscore
    return b.Finish();
}

Bytes ColosseumFrame(int32_t matchId, uint8_t result, int32_t champ, int32_t cardId)
{
    FrameBuilder b(179);
    // Here a result of 0 is a win and 1 a loss. The 70 is the experience; after the card id come
    // clover 2, level 9 and the new flag 1, so card 701 is expected as "CARD 701 0 9 2 1", with 0
    // in the place of the story's gettype.
    b.I32(matchId).U8(result).I32(champ).U16(70).U16(0).I32(0).I32(0).I32(cardId).U8(2).I32(9).U8(1).I32(0).I32(0);
    return b.Finish();
}

Bytes ArenaFrame(int32_t gp, uint8_t result)
{
    FrameBuilder b(247);
    // The result comes last and is coded differently from the colosseum's: 1 is a win and 2 a
    // loss. The 40 is read back as experience and the 300 as gold.
    b.I32(gp).I32(40).I32(300).I32(0).I32(0).U8(0).U8(result);
    return b.Finish();
}

Bytes LeagueFrame(uint8_t result)
{
    FrameBuilder b(217);
    // Only experience (55) and the result are filled in, so the popup has neither gold nor items
    // to show.
    b.I32(55).I32(0).U8(0).U8(result);
    return b.Finish();
}

Bytes LeagueRewardFrame(uint8_t type, int32_t amount, uint8_t error)
{
    FrameBuilder b(342);
    // This reply has no result field. The popup takes the outcome from the closing code: 0 is
    // expected as a win and 2 as a loss, with the 33 experience set either way.
    b.U8(type).I32(amount).I32(33).I32(0).I32(0).U8(error);
    return b.Finish();
}

std::string Utf8(brask::String* s)
{
    // A null string becomes a visible value, so a case can expect a missing title as "(none)" and
    // a failed comparison prints it instead of crashing.
    return s != nullptr ? s->ToUTF8() : std::string("(none)");
}

class MatchRewardPopupTest : public gridstest::GridsWorld
{
protected:
    void SetUp() override
    {
        // The base world has to stand before objects, tables or player state are made in it;
        // TearDown takes it away last for the same reason.
        GridsWorld::SetUp();
        // Copies of the item prefab carry their scripts' fields, as in the player.
        InstallZedaDurerurodTransfer();
        // Starts from an empty player state, so the totals set at the end of this method are the
        // only ones the labels can show.
        PlayerState::ResetForTests();
        DBManager* db = DBManager::get_Instance();
        // Names are looked up in two steps: the match row gives a text id and this table gives the
        // words, so 101 leads to "mt_101" and then "Derby". The three ui_ rows are the mode titles
        // for results that are named by their mode, or prefixed with it as in "[Colosseum]Round
        // 4".
        TableHolders::SetTexts(KeyRows<game::Text>(ReadXmlRows(game::Text::kRowClass, R"(<T>
            <Text Text_ID="mt_101" Text_Content="Derby"/>
            <Text Text_ID="sm_501" Text_Content="Cup"/>
            <Text Text_ID="cm_31" Text_Content="Round 4"/>
            <Text Text_ID="ui_profile_arena_title" Text_Content="Colosseum"/>
            <Text Text_ID="ui_profile_pvp_arena_title" Text_Content="Arena"/>
            <Text Text_ID="ui_pvp_main_title" Text_Content="League"/></T>)")));
        // All four row classes share one table keyed by match id, so the ids must differ across
        // them; a repeated id would replace the earlier row. Id 777 is left out on purpose, for
        // the case of a match without a row.
        for (Match* row : ReadRows<Match>(R"(<M><Match match_id="101" match_na_id="mt_101"/></M>)"))
            db->m_GameMatch->set_Item(row->get_match_id(), row);
        for (Match* row : ReadRows<SMatch>(R"(<M><SMatch match_id="501" match_na_id="sm_501"/></M>)"))
            db->m_GameMatch->set_Item(row->get_match_id(), row);
        for (Match* row : ReadRows<CMatch>(R"(<M><CMatch match_id="31" match_na_id="cm_31" match_reward="50"/></M>)"))
            db->m_GameMatch->set_Item(row->get_match_id(), row);
        // The champion row has a reward but no name. A champion win is therefore expected to take
        // 90 from here while its title still comes from row 31.
        for (Match* row : ReadRows<RMatch>(R"(<M><RMatch match_id="9002" match_reward="90"/></M>)"))
            db->m_GameMatch->set_Item(row->get_match_id(), row);
        // Two different totals, both above 999, so the label tests can tell GP from boss points
        // and also see the thousands separator: "12,345" and "2,500".
        PlayerState::Instance().assets.AssetInfo().GP = 12345;
        PlayerState::Instance().assets.AssetInfo().BossPoint = 2500;
    }
    void TearDown() override
    {
        // The queue, texts, tables and player state outlive a single test, so they are reset here
        // even when the test didn't touch them; otherwise the next test would start with this
        // one's popups and rows.
        MainDirectShowPopupManager::ResetForTests();
        TableHolders::SetTexts(nullptr);
        DBManager::ResetForTests();
        PlayerState::ResetForTests();
        GridsWorld::TearDown();
    }

    template <class Row> static std::vector<Row*> ReadRows(const char* xml)
    {
        // A null list gives an empty vector, so the loops in SetUp then add nothing. The cast
        // further down is unchecked and relies on kRowClass naming the same class as Row.
        std::vector<Row*> rows;
        RowList* list = ReadXmlRows(Row::kRowClass, xml);
        for (int32_t i = 0; list != nullptr && i < list->get_Count(); ++i)
            rows.push_back(static_cast<Row*>(list->get_Item(i).Get()));
        return rows;
    }

    // The popup as the lobby's prefab has it, inactive: its labels, the kinds' children, the row
    // and four transforms moved without items, and the item prefab with its four kinds.
    MainMatchRewardPopup* NewPopup()
    {
        // The object is switched off before the component is added, so nothing is drawn until a
        // test has set a result and activates the popup itself.
        GameObject* obj = NewObject("MainMatchRewardPopup");
        obj->SetActive(false);
        auto* popup = obj->AddComponent<MainMatchRewardPopup>();
        GameObject* types = NewObject("ParentMatchType", obj);
        // Only NORMAL gets mode children, and one of those is called NORMAL too. A lookup of the
        // story mode must therefore go through the outer child first.
        for (const char* kind : {"NORMAL", "SPECIAL", "COLOSSEUM", "LEAGUE", "ARENA"})
        {
            GameObject* child = NewObject(kind, types);
            if (std::string(kind) == "NORMAL")
                for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
                    NewObject(mode, child);
        }
        popup->ParentMatchType = types->get_transform();
        popup->ParentRewardList = NewObject("ParentRewardList", obj)->get_transform();
        popup->LabelMatchName = NewObject("LabelMatchName", obj)->AddComponent<zunda::UILabel>();
        popup->LabelExp = NewObject("LabelExp", obj)->AddComponent<zunda::UILabel>();
        popup->LabelGold = NewObject("LabelGold", obj)->AddComponent<zunda::UILabel>();
        popup->SprResult = NewObject("SprResult", obj)->AddComponent<zunda::UISprite>();
        for (int32_t i = 0; i < 4; ++i)
        {
            // The start heights are 100, 101, 102 and 103. As they differ, a test can see that
            // each transform was moved by the same 50 from its own place and not set to one common
            // height.
            GameObject* moved = NewObject(("Moved" + std::to_string(i)).c_str(), obj);
            moved->get_transform()->set_localPosition(KestoEngine::Vector3(0, 100.0f + i, 0));
            (*popup->arRevisionTransforms)[i] = moved->get_transform();
        }
        // The prefab's children carry the names that Row() prints. The labels of GP and BOSS lie
        // inside the prefab, so that a copy of it has labels of its own to write to.
        GameObject* item = NewObject("RewardItem");
        item->AddComponent<MainMatchRewardItem>();
        NewObject("CARD", item)->AddComponent<MainMatchRewardItemCARD>();
        NewObject("ITEM", item)->AddComponent<MainMatchRewardItemITEM>();
        auto* gp = NewObject("GP", item)->AddComponent<MainMatchRewardItemGP>();
        gp->Label = NewObject("Label", gp->get_gameObject())->AddComponent<zunda::UILabel>();
        gp->LabelTotal = NewObject("LabelTotal", gp->get_gameObject())->AddComponent<zunda::UILabel>();
        auto* boss = NewObject("BOSS", item)->AddComponent<MainMatchRewardItemBOSS>();
        boss->Label = NewObject("Label", boss->get_gameObject())->AddComponent<zunda::UILabel>();
        boss->LabelTotal = NewObject("LabelTotal", boss->get_gameObject())->AddComponent<zunda::UILabel>();
        popup->PrefabRewardItem = item;
        return popup;
    }

    static Lines ItemsOf(MainMatchRewardPopup* popup)
    {
        // Indexed by the numeric value of the reward type, so the order must follow the enum. A
        // value outside 0 to 3 is printed as a number, which makes the comparison fail readably
        // instead of reading past the array.
        static const char* const kinds[] = {"CARD", "ITEM", "GP", "BOSS"};
        Lines lines;
        for (int32_t i = 0; i < popup->m_RewardItemDataList->get_Count(); ++i)
        {
            MainMatchRewardItemData* d = popup->m_RewardItemDataList->get_Item(i).Get();
            const int32_t t = static_cast<int32_t>(d->Type);
            std::string line = t >= 0 && t < 4 ? kinds[t] : std::to_string(t);
            // Five values are printed whatever the kind, so a reward of 8 GP reads "GP 8 0 0 0 0"
            // and a stray value in an unused place is noticed.
            for (int32_t v = 0; v < 5; ++v)
                line += " " + std::to_string(d->At(v));
            lines.push_back(line);
        }
        return lines;
    }

    // The row's items as drawn: "x kind" of each, in child order.
    static Lines Row(MainMatchRewardPopup* popup)
    {
        Lines lines;
        Transform* row = popup->ParentRewardList.Get();
        for (int32_t i = 0; i < row->get_childCount(); ++i)
        {
            Transform* item = row->GetChild(i);
            // The names of all active children are joined without a separator. An item that
            // wrongly showed two kinds would read "0 CARDGP" and fail the comparison.
            std::string shown;
            for (int32_t k = 0; k < item->get_childCount(); ++k)
                if (item->GetChild(k)->get_gameObject()->get_activeSelf())
                    shown += Utf8(item->GetChild(k)->get_gameObject()->get_name());
            lines.push_back(std::to_string(static_cast<int>(item->get_localPosition().x)) + " " + shown);
        }
        return lines;
    }
};

// Checks only what SetMatchComplete stores. The popups stay inactive here, and drawing is left to
// the tests below.
TEST_F(MatchRewardPopupTest, EachResultReplySetsItsModeTitleGainsAndItems)
{
    struct Case
    {
        const char* name;
        // A function rather than a frame, because each reply type selects its own SetMatchComplete
        // overload and one table has to hold them all.
        std::function<void(MainMatchRewardPopup*)> fill;
        int32_t matchId;
        eSTAGERESULT result;
        eCHAPTER chapter;
        std::string title;
        int32_t exp, gold;
        Lines items;
    };
    // Story results come from comparing the two points: 2 to 1 wins, 1 to 1 draws and 0 to 3
    // loses. The other replies bring a code instead, and those of the arena and the league have no
    // match id, so 0 is expected.
    const std::vector<Case> cases = {
        {"story win: boss points first, then the cards in reply order without id 0",
         [](MainMatchRewardPopup* p) { p->SetMatchComplete(*Read<SC_MatchComplete>(StoryFrame(101, 2, 1, 30))); },
         101,
         eSTAGERESULT::WIN,
         eCHAPTER::NORMAL,
         "Derby",
         150,
         900,
         {"BOSS 30 0 0 0 0", "CARD 601 1 20 3 1", "ITEM 603 2 20 0 0"}},
        {"special-match row, a draw, no boss points",
         [](MainMatchRewardPopup* p) { p->SetMatchComplete(*Read<SC_MatchComplete>(StoryFrame(501, 1, 1, 0))); },
         501,
         eSTAGERESULT::DRAW,
         eCHAPTER::SPECIAL,
         "Cup",
         150,
         900,
         {"CARD 601 1 20 3 1", "ITEM 603 2 20 0 0"}},
        {"story loss of a match without a row: no title",
         [](MainMatchRewardPopup* p) { p->SetMatchComplete(*Read<SC_MatchComplete>(StoryFrame(777, 0, 3, 0))); },
         777,
         eSTAGERESULT::LOSE,
         eCHAPTER::NORMAL,
         "(none)",
         150,
         900,
         {"CARD 601 1 20 3 1", "ITEM 603 2 20 0 0"}},
        {"colosseum win: the row's GP, then the card",
         [](MainMatchRewardPopup* p) {
             // With no champion id the GP is row 31's match_reward of 50, which isn't in the reply
             // at all.
             p->SetMatchComplete(*Read<SC_ColosseumComplete>(ColosseumFrame(31, 0, 0, 701)));
         },
         31,
         eSTAGERESULT::WIN,
         eCHAPTER::COLOSSEUM,
         "[Colosseum]Round 4",
         70,
         0,
         {"GP 50 0 0 0 0", "CARD 701 0 9 2 1"}},
        {"colosseum champion win takes the champion row's reward",
         [](MainMatchRewardPopup* p) {
             // The champion id 9002 switches the reward from row 31's 50 to row 9002's 90, while
             // MatchId stays 31. Card id 0 adds no item.
             p->SetMatchComplete(*Read<SC_ColosseumComplete>(ColosseumFrame(31, 0, 9002, 0)));
         },
         31,
         eSTAGERESULT::WIN,
         eCHAPTER::COLOSSEUM,
         "[Colosseum]Round 4",
         70,
         0,
         {"GP 90 0 0 0 0"}},
        {"colosseum loss: no GP, the card still",
         [](MainMatchRewardPopup* p) {
             // The same row and card as in the win: only the 50 GP depends on the result.
             p->SetMatchComplete(*Read<SC_ColosseumComplete>(ColosseumFrame(31, 1, 0, 701)));
         },
         31,
         eSTAGERESULT::LOSE,
         eCHAPTER::COLOSSEUM,
         "[Colosseum]Round 4",
         70,
         0,
         {"CARD 701 0 9 2 1"}},
        {"arena win with GP",
         [](MainMatchRewardPopup* p) { p->SetMatchComplete(*Read<SC_ArenaMatchComplete>(ArenaFrame(8, 1))); },
         0,
         eSTAGERESULT::WIN,
         eCHAPTER::ARENA,
         "Arena",
         40,
         300,
         {"GP 8 0 0 0 0"}},
        {"arena loss without GP shows no items",
         [](MainMatchRewardPopup* p) { p->SetMatchComplete(*Read<SC_ArenaMatchComplete>(ArenaFrame(0, 2))); },
         0,
         eSTAGERESULT::LOSE,
         eCHAPTER::ARENA,
         "Arena",
         40,
         300,
         {}},
        {"league result never shows gold",
         [](MainMatchRewardPopup* p) { p->SetMatchComplete(*Read<SC_GalaxyMatchComplete>(LeagueFrame(1))); },
         0,
         eSTAGERESULT::WIN,
         eCHAPTER::LEAGUE,
         "League",
         55,
         0,
         {}},
        {"league reward in gold: the amount as gold and as GP",
         [](MainMatchRewardPopup* p) {
             // Type 1 makes the amount count twice in the popup's data, once as GainGold 20 and
             // once as the item "GP 20".
             p->SetMatchComplete(*Read<SC_GalaxyEarnMatchReward>(LeagueRewardFrame(1, 20, 0)));
         },
         0,
         eSTAGERESULT::WIN,
         eCHAPTER::LEAGUE,
         "League",
         33,
         20,
         {"GP 20 0 0 0 0"}},
        {"league reward refused (code 2) is a loss",
         [](MainMatchRewardPopup* p) {
             // The amount is 0 as well, so neither gold nor an item is expected, but the
             // experience of 33 still is.
             p->SetMatchComplete(*Read<SC_GalaxyEarnMatchReward>(LeagueRewardFrame(2, 0, 2)));
         },
         0,
         eSTAGERESULT::LOSE,
         eCHAPTER::LEAGUE,
         "League",
         33,
         0,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MainMatchRewardPopup* popup = NewPopup();
        // A second call replaces the first.
        popup->SetMatchComplete(*Read<SC_ArenaMatchComplete>(ArenaFrame(99, 1)));
        // The arena result set just before left a title, 300 gold and a GP item of 99. The cases
        // expecting "(none)", 0 gold or an empty list fail if any of that survives this call.
        c.fill(popup);
        EXPECT_EQ(popup->MatchId, c.matchId);
        EXPECT_EQ(popup->MatchResult, c.result);
        EXPECT_EQ(popup->eChapter, c.chapter);
        EXPECT_EQ(Utf8(popup->MatchTitleName.Get()), c.title);
        EXPECT_EQ(popup->GainExp, c.exp);
        EXPECT_EQ(popup->GainGold, c.gold);
        EXPECT_EQ(ItemsOf(popup), c.items);
    }
}

TEST_F(MatchRewardPopupTest, TheRowIsCentredInStepsOf120AndShowsEachItemsKindOnly)
{
    struct Case
    {
        uint32_t boss;
        int32_t arenaGp; // -1: the story result
        Lines row;
    };
    // Neighbours stand 120 apart and the row's middle is at x = 0: three items lie at -120, 0 and
    // 120, two at -60 and 60, and a single one at 0.
    const std::vector<Case> cases = {
        {30, -1, {"-120 BOSS", "0 CARD", "120 ITEM"}},
        {0, -1, {"-60 CARD", "60 ITEM"}},
        {0, 8, {"0 GP"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row.size());
        MainMatchRewardPopup* popup = NewPopup();
        if (c.arenaGp >= 0)
            popup->SetMatchComplete(*Read<SC_ArenaMatchComplete>(ArenaFrame(c.arenaGp, 1)));
        else
            popup->SetMatchComplete(*Read<SC_MatchComplete>(StoryFrame(101, 2, 0, c.boss)));
        // Activating the popup is what draws the row, so the result has to be set before this.
        popup->get_gameObject()->SetActive(true);
        EXPECT_EQ(Row(popup), c.row);
        // Nothing moved: there is a row.
        EXPECT_FLOAT_EQ((*popup->arRevisionTransforms)[0]->get_localPosition().y, 100.0f);
    }
}

TEST_F(MatchRewardPopupTest, OnShowingItDrawsResultModeAndTotalsAndWithoutItemsClosesTheRowsGap)
{
    MainMatchRewardPopup* popup = NewPopup();
    // A league result carries no items, which is what makes the popup close the gap.
    popup->SetMatchComplete(*Read<SC_GalaxyMatchComplete>(LeagueFrame(1)));
    popup->get_gameObject()->SetActive(true);
    EXPECT_EQ(Utf8(popup->SprResult->get_spriteName()), "result_win");
    EXPECT_EQ(Utf8(popup->LabelMatchName->get_text()), "League");
    Transform* types = popup->ParentMatchType.Get();
    EXPECT_TRUE(types->Find(brask::String::New("LEAGUE"))->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(types->Find(brask::String::New("NORMAL"))->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Row(popup).empty());
    // Each transform is expected 50 lower than NewPopup placed it: 100 becomes 50, and 103 becomes
    // 53.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ((*popup->arRevisionTransforms)[i]->get_localPosition().y, 50.0f + i) << i;

    // A story result shows the story mode's child under "NORMAL".
    MainMatchRewardPopup* story = NewPopup();
    // Points of 0 to 1 give a loss, so this popup covers the other result picture, and the 30 boss
    // points put a BOSS item first in the row.
    story->SetMatchComplete(*Read<SC_MatchComplete>(StoryFrame(101, 0, 1, 30)));
    story->get_gameObject()->SetActive(true);
    // Found in two steps, since the outer NORMAL is the match type and the inner one the story
    // mode.
    Transform* normal = story->ParentMatchType->Find(brask::String::New("NORMAL"));
    EXPECT_TRUE(normal->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(normal->Find(brask::String::New("NORMAL"))->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(normal->Find(brask::String::New("HELL"))->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Utf8(story->SprResult->get_spriteName()), "result_lose");
    // The first item, a copy of the prefab, draws the boss points and the player's total.
    Transform* bossItem = story->ParentRewardList->GetChild(0);
    auto* boss = bossItem->Find(brask::String::New("BOSS"))->GetComponent<MainMatchRewardItemBOSS>();
    ASSERT_NE(boss, nullptr);
    // This reference exists in the copy only if cloning carried the script's fields over, which
    // depends on the transfer installed in SetUp. The check stops the test here, before the label
    // is dereferenced.
    ASSERT_NE(boss->Label, nullptr);
    EXPECT_EQ(Utf8(boss->Label->get_text()), "30");
    // The 30 came with the reply, but the total is the player's own 2500 from SetUp; the reply's
    // points aren't added to it.
    EXPECT_EQ(Utf8(boss->LabelTotal->get_text()), "2,500");
}

// The lobby's queue hides a shown popup behind a more urgent one and shows it again: the row is
// drawn once more in place of the first, and a missing row's gap stays closed by its 50 alone.
TEST_F(MatchRewardPopupTest, APopupShownAgainDrawsItsRowAndGapOnce)
{
    // One popup with a row and one without, because showing again can go wrong in two ways: items
    // drawn twice, or the gap closed twice.
    MainMatchRewardPopup* story = NewPopup();
    story->SetMatchComplete(*Read<SC_MatchComplete>(StoryFrame(101, 2, 0, 30)));
    MainMatchRewardPopup* league = NewPopup();
    league->SetMatchComplete(*Read<SC_GalaxyMatchComplete>(LeagueFrame(1)));
    for (int shown = 1; shown <= 2; ++shown)
    {
        SCOPED_TRACE(shown);
        for (MainMatchRewardPopup* popup : {story, league})
        {
            // On the first pass the popups are still inactive, so this changes nothing and the
            // next line is their first showing. On the second pass it hides them, and the next
            // line shows them again.
            popup->get_gameObject()->SetActive(false);
            popup->get_gameObject()->SetActive(true);
        }
        // If the first row were kept, six entries would be read here instead of three.
        EXPECT_EQ(Row(story), (Lines{"-120 BOSS", "0 CARD", "120 ITEM"}));
        EXPECT_TRUE(Row(league).empty());
        // Moving by 50 on every showing would give 0 on the second pass.
        EXPECT_FLOAT_EQ((*league->arRevisionTransforms)[0]->get_localPosition().y, 50.0f);
    }
}

TEST_F(MatchRewardPopupTest, AnItemShowsOnlyItsKindWhoseLabelsCarryTheValueAndThePlayersTotal)
{
    struct Case
    {
        eMAINMATCH_REWARD type;
        const char* shown;
        const char* total;
    };
    const Case cases[] = {
        {eMAINMATCH_REWARD::GP, "GP", "12,345"},
        {eMAINMATCH_REWARD::BOSS, "BOSS", "2,500"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        // The item is built by hand, without a popup or a prefab copy, so only SetRewardItem is at
        // work. It has no ITEM child, and the call is expected to manage without one.
        GameObject* obj = NewObject("Item");
        auto* item = obj->AddComponent<MainMatchRewardItem>();
        NewObject("CARD", obj)->AddComponent<MainMatchRewardItemCARD>();
        auto* gp = NewObject("GP", obj)->AddComponent<MainMatchRewardItemGP>();
        auto* boss = NewObject("BOSS", obj)->AddComponent<MainMatchRewardItemBOSS>();
        zunda::UILabel* value = NewObject("Label", obj)->AddComponent<zunda::UILabel>();
        zunda::UILabel* total = NewObject("LabelTotal", obj)->AddComponent<zunda::UILabel>();
        // Both kinds write to the same two labels. The total then tells which kind filled them:
        // "12,345" for GP and "2,500" for BOSS, while the value is 25 in both cases.
        gp->Label = boss->Label = value;
        gp->LabelTotal = boss->LabelTotal = total;
        item->SetRewardItem(MainMatchRewardItemData::New(c.type, {25}));
        Lines shown;
        for (const char* kind : {"CARD", "GP", "BOSS"})
            if (obj->get_transform()->Find(brask::String::New(kind))->get_gameObject()->get_activeSelf())
                shown.push_back(kind);
        EXPECT_EQ(shown, Lines{c.shown});
        EXPECT_EQ(Utf8(value->get_text()), "25");
        EXPECT_EQ(Utf8(total->get_text()), c.total);
    }
}

TEST_F(MatchRewardPopupTest, OkTakesThePopupOffTheQueueShowsTheNextAndDestroysIt)
{
    MainDirectShowPopupManager* queue = MainDirectShowPopupManager::get_Instance();
    GameObject* next = NewObject("NextPopup");
    // Inactive from the start, so that its being active later can only come from the queue.
    next->SetActive(false);
    MainMatchRewardPopup* popup = NewPopup();
    popup->SetMatchComplete(*Read<SC_ArenaMatchComplete>(ArenaFrame(8, 1)));
    // The handle keeps the managed object reachable after its destruction, so the checks below can
    // still ask the queue and IsAlive about it.
    brask::GCHandle held(popup->get_gameObject());
    // The lower number is shown first, so the popup with 6 goes ahead of the one with 7.
    queue->AddObject(popup->get_gameObject(), 6);
    queue->AddObject(next, 7);
    queue->PlayShowPopup();
    ASSERT_TRUE(popup->get_gameObject()->get_activeSelf()) << "priority 6 shows before 7";
    EXPECT_FALSE(next->get_activeSelf());

    popup->OKBtnClick();
    // A frame has to pass before the checks, since destroying the object need not take effect
    // within the click itself.
    GameFrame();
    EXPECT_FALSE(queue->IsHaveObject(static_cast<GameObject*>(held.Target())));
    EXPECT_FALSE(brask::IsAlive(static_cast<GameObject*>(held.Target())));
    EXPECT_TRUE(next->get_activeSelf());
    // The next popup stays counted in the queue while it is shown; only the confirmed one has
    // left.
    EXPECT_EQ(queue->GetObjectCount(), 1);
}
} // namespace
} // namespace rewardpopuptest
