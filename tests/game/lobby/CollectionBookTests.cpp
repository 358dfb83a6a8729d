// The collection book on the collection level as tools/content builds it, read back as a level
// load does, over the design data's characters, collections, texts and stones: the page build and
// the tab cross-fades, the rows' page switch and reward states, the character cells' looks, the
// stone reference lists and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/dbmanager/DBManagerTables.h" // TableOf
#include "game/lobby/CollectionListCharacter.h"
#include "game/lobby/CollectionListItem.h"
#include "game/lobby/CollectionPanel.h"
#include "game/lobby/ItemColInfo.h"
#include "game/lobby/ItemCollectionSet.h"
#include "game/player/CollectionManager.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/VornStone.h"
#include "game/shop/CollectionReplies.h"
#include "game/tables/TableHolders.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/CollectionsRows.gen.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/MessageBoxWorld.h" // LabelText
#include "tests/game/patch/BuiltScenes.h"
#include "tools/content/CollectionScreenTree.h"
#include "tools/content/ContentDesignData.h"
#include "tools/content/SceneObjects.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace
{
using game::CollectionListCharacter;
using game::CollectionListItem;
using game::CollectionPanel;
using game::eColElement;

// The design data's collections the book shows on its fire tab: the book's own reward collection,
// the one with the placeholder character, a small one, then the book's fifteen-character one.
constexpr int32_t kRewardCollection = 45;
constexpr int32_t kLongCollection = 46;
// The order is the one the rows must appear in, and the size serves as the expected row count of
// the fire tab.
const std::vector<int32_t> kFireCollections = {kRewardCollection, content::kPlaceholderCollection, 41, kLongCollection};

bool Active(KestoEngine::GameObject* go)
{
    // Takes the parents into account, so an object that is on under a hidden parent is inactive
    // here. Null counts as inactive too, which lets callers pass a slot that may be unfilled.
    return go != nullptr && go->get_activeInHierarchy();
}

bool Active(KestoEngine::Component* c)
{
    // The temporary Ref lasts until the whole expression ends, so the game object is still held
    // while the other overload looks at it.
    return c != nullptr && Active(brask::Ref<KestoEngine::GameObject>(c->get_gameObject()).Get());
}

// A colour as its 0-255 components, for comparing and printing.
std::string Rgba(const KestoEngine::Color& c)
{
    // Adding a half before the cast cuts off the fraction rounds to the nearest step: 0.5 becomes
    // 127.5 + 0.5 = 128. Tiny float differences normally vanish in this rounding.
    auto byte = [](float v) { return std::to_string(static_cast<int>(v * 255.0f + 0.5f)); };
    return byte(c.r) + " " + byte(c.g) + " " + byte(c.b) + " " + byte(c.a);
}

game::BasicCollection State(int32_t id, std::vector<uint8_t> cards, uint8_t reward = 0)
{
    // Zeroed first, so characters past the end of `cards` count as not owned. The index is the
    // character's place in the collection, and the value is 0 for not owned, 1 for owned and 2 for
    // evolved. `cards` must not be longer than the record's own array.
    game::BasicCollection state{};
    state.id = id;
    for (size_t i = 0; i < cards.size(); ++i)
        state.card[i] = cards[i];
    state.reward = reward;
    return state;
}

// Drives the built panel through direct calls. A test loads the level, opens the panel, runs some
// frames and then reads the page through Rows, RowOf and Cell. Where a fade has to end, the test
// calls the end action itself.
class CollectionBook : public BuiltScenes
{
protected:
    void SetUp() override
    {
        BuiltScenes::SetUp();
        // Collection states live in a manager shared by the process. Without the reset, a
        // collection owned in one test could show as owned in the next.
        game::CollectionManager::ResetForTests();
        game::DBManager* db = game::DBManager::get_Instance();
        // Picks five tables out of the design data and loads each one under the file name that
        // TableOf gives for it.
        for (const content::DesignTable& entry : content::DesignTables())
            if (entry.table == game::eDB::CHARACTER || entry.table == game::eDB::COLLECTION ||
                entry.table == game::eDB::TEXT || entry.table == game::eDB::ITEM ||
                entry.table == game::eDB::ITEM_COLLECTION)
                db->LoadResourceXmlText(entry.table, game::TableOf(entry.table).file, entry.xml);
        // Has to follow the loop, because it works from the rows already loaded. A test that loads
        // rows of its own must call it again, as the stone list test does.
        db->BuildCollectionListByElement();
    }
    void TearDown() override
    {
        game::CollectionManager::ResetForTests();
        // The cell test writes love values into this shared list, and they would otherwise stay
        // for later tests.
        game::PlayerAssetManager::get_Instance().m_TeamAffectionList.clear();
        BuiltScenes::TearDown();
    }

    CollectionPanel* Load()
    {
        LoadBuiltScene(
            [](builders::FileBuild& build) {
                content::SceneObjects scene(build);
                // The object's name here and the one passed to Find below must agree, or Load
                // finds no level and returns null.
                content::BuildCollectionCard(scene, scene.Object("CollectionLevel", true));
            },
            "collection.level");
        Frame();
        KestoEngine::GameObject* level = KestoEngine::GameObject::Find(brask::String::New("CollectionLevel"));
        auto* card = level != nullptr ? level->GetComponent<game::SubScene_Collection>() : nullptr;
        // A missing level or card gives null instead of a crash, so callers assert on the result
        // before they use the panel.
        return card != nullptr ? brask::Cast<CollectionPanel>(card->m_CollectionPanel.Get()) : nullptr;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The rows under the table, in child order, with their names.
    static std::vector<CollectionListItem*> Rows(CollectionPanel* panel)
    {
        // Read afresh with each call, since a tab change or a new opening replaces the rows.
        // Children without a row component are passed over.
        std::vector<CollectionListItem*> rows;
        KestoEngine::Transform* grid = panel->m_Grid->get_transform();
        for (int32_t i = 0; i < grid->get_childCount(); ++i)
        {
            brask::Ref<KestoEngine::GameObject> go = grid->GetChild(i)->get_gameObject();
            if (auto* row = go->GetComponent<CollectionListItem>())
                rows.push_back(row);
        }
        return rows;
    }
    static CollectionListItem* RowOf(CollectionPanel* panel, int32_t id)
    {
        // Rows that have no collection are skipped, and null means that the current page does not
        // show the id. The pointer is good until the page is rebuilt, so tests look the row up
        // again after Open or OpenPage.
        for (CollectionListItem* row : Rows(panel))
            if (row->get_CollectionInfo() != nullptr && row->get_CollectionInfo()->get_Col_ID() == id)
                return row;
        return nullptr;
    }
    static CollectionListCharacter* Cell(CollectionListItem* row, int i)
    {
        // `i` is a cell's place on the page, not a character's place in the collection: on the
        // second page of a long row, cell 0 shows the fifteenth character.
        return row->m_Characters->get_Item(i).Get();
    }
    static int32_t CellCharacter(CollectionListItem* row, int i)
    {
        // A cell without a card gives 0, so a comparison with a real id fails with a readable
        // value instead of reading through null.
        game::InvenCard* card = Cell(row, i)->get_CardInfo();
        return card != nullptr ? card->get_ID() : 0;
    }
    // The tween plays towards its end (forward) or its start, after `delay`. This world steps no
    // behaviour updates: a fade's end is handed to its end action by the test.
    static void ExpectFading(zunda::UITweener* tween, bool forward, float delay)
    {
        // A failed ASSERT ends this helper but not the calling test, which goes on with the
        // failure recorded.
        ASSERT_NE(tween, nullptr);
        EXPECT_TRUE(tween->get_enabled());
        // Direction says which end the tween is heading for, not whether something appears:
        // forward is the fade-in for the page tweens, but the fade-out for a row's characters.
        EXPECT_EQ(tween->get_direction(),
                  forward ? AnimationOrTween::Direction::Forward : AnimationOrTween::Direction::Reverse);
        EXPECT_FLOAT_EQ(tween->delay, delay);
    }
    CollectionPanel* Opened()
    {
        CollectionPanel* panel = Load();
        if (panel != nullptr)
        {
            // The second argument chooses the stone page; false opens on fire. The frames give the
            // page time to be built before a test reads its rows.
            panel->Open(true, false);
            Frames(40);
        }
        return panel;
    }
};

TEST_F(CollectionBook, OpeningBuildsTheFireRowsInTableOrderNamedByIndex)
{
    // The only state held in this test. The other three collections on the tab have none, which
    // the checks on collection 41 rely on.
    game::CollectionManager::get_Instance()->AddInfo(State(kRewardCollection, {2, 1}));
    CollectionPanel* panel = Opened();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Active(panel));
    EXPECT_TRUE(panel->m_FireRadioBtn->get_isChecked());
    EXPECT_EQ(panel->get_CurPage(), eColElement::fire);
    std::vector<int32_t> ids;
    std::vector<std::string> names;
    for (CollectionListItem* row : Rows(panel))
    {
        ids.push_back(row->get_CollectionInfo()->get_Col_ID());
        names.push_back(brask::Ref<KestoEngine::GameObject>(row->get_gameObject())->get_name()->ToUTF8());
    }
    // Comparing whole lists checks the order, the number of rows and the absence of extra ones
    // together.
    EXPECT_EQ(ids, kFireCollections);
    // The index is padded to two digits, which keeps text order and row order the same: "02" sorts
    // before "10", while "2" would sort after it.
    EXPECT_EQ(names, (std::vector<std::string>{"00", "01", "02", "03"}));
    // Every row is titled with its collection's name.
    std::vector<std::string> titles;
    for (CollectionListItem* row : Rows(panel))
        titles.push_back(testsupport::LabelText(row->m_TitleLabel.Get()));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Fire Starters", "Mystery Keepers", "Kim and Friends", "The Whole Squad"}));
    ExpectFading(panel->m_ScorllPanelTw.Get(), true, 0.1f);
    // A held state is drawn; a collection without one is drawn as not owned.
    EXPECT_EQ(RowOf(panel, kRewardCollection)->get_StateInfo().card[0], 2);
    // There is no record for 41, yet its row holds a state that carries the right id and zero for
    // the first card.
    EXPECT_EQ(RowOf(panel, 41)->get_StateInfo().id, 41);
    EXPECT_EQ(RowOf(panel, 41)->get_StateInfo().card[0], 0);

    // Opening the open book again rebuilds the fire page directly (the checked tab fires nothing).
    CollectionListItem* before = RowOf(panel, 41);
    panel->Open(true, false);
    Frames(2);
    // The rows are collected again and the old pointer is just compared with them, not followed,
    // because its row may already be destroyed.
    const std::vector<CollectionListItem*> rebuilt = Rows(panel);
    EXPECT_EQ(rebuilt.size(), kFireCollections.size());
    EXPECT_EQ(std::count(rebuilt.begin(), rebuilt.end(), before), 0) << "the old rows are gone";
}

TEST_F(CollectionBook, TabsCrossFadeTheRowsOutBeforeTheNextPageShows)
{
    CollectionPanel* panel = Opened();
    ASSERT_NE(panel, nullptr);
    // Fire to electric: the rows stay until the fade-out ends, then the electric rows are built.
    panel->m_ScorllPanelTw->set_alpha(1); // where the fade-in leaves the page
    // Checking the tab starts the fade-out and no more. The page and its rows change in
    // OnPageFadedOut, so the old rows are not swapped while they can still be seen.
    panel->m_ElectricRadioBtn->set_isChecked(true);
    Frame();
    EXPECT_EQ(panel->get_CurPage(), eColElement::fire) << "still fading out";
    EXPECT_EQ(Rows(panel).size(), kFireCollections.size());
    ExpectFading(panel->m_ScorllPanelTw.Get(), false, 0);
    // Plays the part of the tween reaching its end. Without this call the page would stay on fire,
    // as no tween advances in this world.
    panel->OnPageFadedOut(panel->m_ScorllPanelTw.Get());
    EXPECT_EQ(panel->get_CurPage(), eColElement::electric);
    // An assert rather than an expect, because the next line indexes the first row.
    ASSERT_EQ(Rows(panel).size(), 1u);
    EXPECT_EQ(Rows(panel)[0]->get_CollectionInfo()->get_Col_ID(), 43);
    ExpectFading(panel->m_ScorllPanelTw.Get(), true, 0.1f);

    // Electric to the stones: the rows fade out, then the stone page fades in.
    panel->m_ScorllPanelTw->set_alpha(1);
    panel->m_VornStoneRadioBtn->set_isChecked(true);
    ExpectFading(panel->m_ScorllPanelTw.Get(), false, 0);
    EXPECT_EQ(panel->get_CurPage(), eColElement::electric);
    panel->OnPageFadedOut(panel->m_ScorllPanelTw.Get());
    EXPECT_EQ(panel->get_CurPage(), eColElement::vornstone);
    // The stone page has a tween of its own: the fade-out ran on the rows' tween and the fade-in
    // runs on this one.
    ExpectFading(panel->m_VornStonePanelTw.Get(), true, 0.1f);
    // The stone grids show the design data's stone line; a stone's tap opens its reference popup.
    struct Grid
    {
        zunda::UIGrid* grid;
        int32_t stone;
    };
    // Each rarity has its own grid. The stone must be in the first slot of the grid's first line,
    // and the panel's stone collection must have an entry under the same id.
    for (const Grid& g : {Grid{panel->m_ItemGridCommon.Get(), 901}, Grid{panel->m_ItemGridRare.Get(), 902},
                          Grid{panel->m_ItemGridUnique.Get(), 903}})
    {
        SCOPED_TRACE(g.stone);
        brask::Ref<KestoEngine::GameObject> line = g.grid->get_transform()->GetChild(0)->get_gameObject();
        auto* set = line->GetComponent<game::ItemCollectionSet>();
        ASSERT_NE(set, nullptr);
        game::ItemColInfo* slot = (*set->m_ItemColInfos)[0].Get();
        ASSERT_NE(slot->get_ItemInfo(), nullptr);
        EXPECT_EQ(slot->get_ItemInfo()->get_It_ID(), g.stone);
        EXPECT_TRUE(panel->get_StoneCollection()->ContainsKey(g.stone));
    }
    game::ItemColInfo* first =
        (*brask::Ref<KestoEngine::GameObject>(panel->m_ItemGridRare->get_transform()->GetChild(0)->get_gameObject())
              ->GetComponent<game::ItemCollectionSet>()
              ->m_ItemColInfos)[0]
            .Get();
    // Calls the tap handler directly. The slot came from the rare grid, so the popup must open
    // with its rare box showing.
    first->OnClickItemCollection();
    EXPECT_TRUE(Active(panel->m_StoneCollectionPopup.Get()));
    EXPECT_TRUE(Active(panel->m_StoneCollectionPopup->m_RareBox.Get()));
}

TEST_F(CollectionBook, ALongCollectionPagesThroughItsCharactersFourteenAtATime)
{
    CollectionPanel* panel = Opened();
    ASSERT_NE(panel, nullptr);
    CollectionListItem* row = RowOf(panel, kLongCollection);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Active(row->m_PageObj.Get()));
    EXPECT_FALSE(Active(row->m_RewardParentObj.Get())) << "no reward";
    // Pages count from 0 inside and from 1 on the label. Fifteen characters fill one page of
    // fourteen and leave one over, so the last index is 1 while the label ends in 2.
    EXPECT_EQ(testsupport::LabelText(row->m_PageLabel.Get()), "[FEC534]1[-] / 2");
    EXPECT_EQ(row->get_MaxPage(), 1);
    // The previous button is dimmed and takes no taps; the next one is live.
    auto* prev = row->m_PrevPageBtn.Get();
    // A dimmed look does not stop taps by itself, so the collider is checked as well as the
    // label's alpha.
    EXPECT_FALSE(brask::Ref<KestoEngine::Collider>(
                     static_cast<KestoEngine::Collider*>(
                         brask::Ref<KestoEngine::GameObject>(prev->get_gameObject())->get_collider()))
                     ->get_enabled());
    EXPECT_FLOAT_EQ(prev->GetComponentInChildren<zunda::UILabel>()->get_alpha(), 0.3f);
    EXPECT_FLOAT_EQ(row->m_NextPageBtn->GetComponentInChildren<zunda::UILabel>()->get_alpha(), 1.0f);
    EXPECT_TRUE(Active(row->m_Endline2.Get()));
    EXPECT_EQ(CellCharacter(row, 0), 10101);

    // The next page: the cells fade out, then show the fifteenth character alone and fade in.
    row->OnClickNextPageBtn();
    // The page label changes at once, while the cells keep the first page's characters until their
    // fade-out ends.
    EXPECT_EQ(testsupport::LabelText(row->m_PageLabel.Get()), "[FEC534]2[-] / 2");
    ExpectFading(row->m_TwAlphaCharacters.Get(), true, 0);
    EXPECT_EQ(CellCharacter(row, 0), 10101) << "redrawn once faded out";
    row->OnCharactersFaded(row->m_TwAlphaCharacters.Get());
    // Page 1 times 14 cells plus cell 0 is index 14, the fifteenth entry. The expected id is read
    // from the collection's table row instead of being written here.
    EXPECT_EQ(
        CellCharacter(row, 0),
        game::TableHolders::GetCollection(kLongCollection)->get_ColPlayerInfoList()->Data()[14]->get_Col_Player_N());
    EXPECT_TRUE(Active(Cell(row, 0)));
    // The cells that the short page does not need must be hidden, or they would still show
    // characters of the first page.
    EXPECT_FALSE(Active(Cell(row, 1)));
    row->FadeInCharacters();
    ExpectFading(row->m_TwAlphaCharacters.Get(), false, 0);
    // The row is already on index 1, its last page, so this tap must change nothing.
    row->OnClickNextPageBtn();
    EXPECT_EQ(row->get_CurPage(), 1) << "no page past the last";
}

TEST_F(CollectionBook, ARewardRowReadsItsStateAndTheClaimReplyMarksItTaken)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> cards;
        uint8_t reward;
        std::string text;
        bool effect;
        bool check;
        KestoEngine::Color colour;
    };
    // A collection is complete when its characters are owned in either form: states 2 and 1
    // together count, 1 and 0 do not. The effect belongs to a reward still waiting and the check
    // mark to one already taken, so no case has both.
    const Case cases[] = {
        {"not complete",
         {1, 0},
         0,
         "Collect all of Fire Starters for 50 crystals",
         false,
         false,
         CollectionListItem::NotCompleteColor()},
        {"complete, waiting",
         {2, 1},
         0,
         "Fire Starters complete: claim the reward",
         true,
         false,
         CollectionListItem::CompleteColor()},
        {"complete, taken", {1, 1}, 1, "Reward received", false, true, CollectionListItem::CompleteColor()},
    };
    // One panel serves all the cases, so each opening has to replace what the case before it drew.
    CollectionPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Emptied first, so that the manager holds this case's state and nothing from the case
        // before.
        game::CollectionManager::ResetForTests();
        game::CollectionManager::get_Instance()->AddInfo(State(kRewardCollection, c.cards, c.reward));
        panel->Open(true, false);
        Frames(40);
        // Looked up inside the loop because each opening rebuilds the rows.
        CollectionListItem* row = RowOf(panel, kRewardCollection);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(Active(row->m_RewardParentObj.Get()));
        EXPECT_FALSE(Active(row->m_PageObj.Get()));
        EXPECT_EQ(testsupport::LabelText(row->m_TitleLabel.Get()), "Fire Starters");
        EXPECT_EQ(testsupport::LabelText(row->m_CompleteLabel.Get()), c.text);
        EXPECT_EQ(Rgba(row->m_CompleteLabel->get_color()), Rgba(c.colour));
        EXPECT_EQ(testsupport::LabelText(row->m_RewardValueLabel.Get()), "50");
        // The collection's crystal reward shows the crystal icon, found in the row's atlas.
        ASSERT_NE(row->m_RewardIcon.Get(), nullptr);
        EXPECT_EQ(brask::Ref<brask::String>(row->m_RewardIcon->get_spriteName())->ToUTF8(), "crystal_icon_m2");
        // A matching name is not enough: a sprite can carry a name that its atlas lacks, and then
        // there is no picture to draw.
        EXPECT_NE(row->m_RewardIcon->GetAtlasSprite(), nullptr);
        EXPECT_EQ(Active(row->m_RewardCompleteEffTw.Get()), c.effect);
        EXPECT_EQ(Active(row->m_GetCheckObj.Get()), c.check);
        // A waiting reward leaves the body as it was; otherwise a taken one is lit, an open one dimmed.
        if (!c.effect)
        {
            EXPECT_FLOAT_EQ(row->m_RewardBodyTw->get_alpha(), c.reward != 0 ? 1.0f : 0.3f);
        }
    }
    // The claim reply marks the waiting reward taken and the page redraws it so.
    game::CollectionManager::ResetForTests();
    // Both characters are owned and the reward is left at 0, which is the waiting state that the
    // reply has to change.
    game::CollectionManager::get_Instance()->AddInfo(State(kRewardCollection, {1, 1}));
    panel->Open(true, false);
    Frames(40);
    brask::Ref<game::SC_CollectionReward> reply = game::SC_CollectionReward::New();
    reply->id = kRewardCollection;
    reply->reward = 1;
    reply->value = 50;
    game::ReplyOutcomes out;
    // The reply is applied to the stored state. The call is given the manager and not the panel,
    // so the page has to be opened again before the row can show the change.
    ASSERT_TRUE(game::ApplyCollectionReward(*reply, *game::CollectionManager::get_Instance(), out));
    panel->OpenPage();
    // No frame runs after OpenPage, so the new row must already be there when that call returns.
    CollectionListItem* row = RowOf(panel, kRewardCollection);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(testsupport::LabelText(row->m_CompleteLabel.Get()), "Reward received");
    EXPECT_TRUE(Active(row->m_GetCheckObj.Get()));
}

TEST_F(CollectionBook, CellsShowTheOwnedFormDimTheUnownedAndGaugeOnlyOwnedPlayers)
{
    // For these players 45 is full love and 12 is part of it. The manager 60101 gets love as well,
    // so its hidden gauge cannot be put down to having none.
    game::PlayerAssetManager::get_Instance().m_TeamAffectionList[10101].nLove = 45;
    game::PlayerAssetManager::get_Instance().m_TeamAffectionList[10201].nLove = 12;
    game::PlayerAssetManager::get_Instance().m_TeamAffectionList[60101].nLove = 12;
    CollectionPanel* panel = Opened();
    ASSERT_NE(panel, nullptr);
    CollectionListItem* row = RowOf(panel, kRewardCollection);
    ASSERT_NE(row, nullptr);
    // The same cell takes the cases in order, so SetData must also undo earlier looks: the pulse
    // of the second case stops in the third, and the dimming of the fourth is gone in the fifth.
    CollectionListCharacter* cell = Cell(row, 0);
    struct Case
    {
        const char* name;
        int32_t normal, evolved;
        uint8_t state;
        int32_t shown;
        float alpha;
        bool gauge;
        float fill;
        std::string love;
        bool pulse;
        const char* spot;
    };
    // Love is looked up by the id shown. State 2 shows 10102, which has no entry, so the gauge is
    // empty although 10101 has 45; state 1 shows 10101 and the gauge is full. Neither an empty nor
    // a full gauge has a number on its label.
    const Case cases[] = {
        {"evolved (its own love: none)", 10101, 10102, 2, 10102, 1.0f, true, 0, "", false, "limitBreak_point_sel"},
        {"owned, full love", 10101, 10102, 1, 10101, 1.0f, true, 1.0f, "", true, "limitBreak_point_dis"},
        {"owned, some love", 10201, 10201, 1, 10201, 1.0f, true, 0.4f, "12", false, "limitBreak_point_dis"},
        {"not owned", 10201, 10201, 0, 10201, 0.3f, false, 0, "", false, "limitBreak_point_dis"},
        {"a manager", 60101, 60101, 1, 60101, 1.0f, false, 0, "", false, "limitBreak_point_dis"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        brask::Ref<game::ColPlayerInfo> slot = game::ColPlayerInfo::New();
        slot->set_Col_Player_N(c.normal);
        slot->set_Col_Player_E(c.evolved);
        cell->SetData(slot.Get(), c.state);
        EXPECT_EQ(cell->get_CardInfo()->get_ID(), c.shown);
        // The card in a cell is made for display: level 1 and handle 0, whatever the slot's state
        // is.
        EXPECT_EQ(cell->get_CardInfo()->get_Lv(), 1);
        EXPECT_EQ(cell->get_CardInfo()->get_Handle(), 0);
        EXPECT_FLOAT_EQ(cell->m_CharImg->get_alpha(), c.alpha);
        EXPECT_EQ(Active(cell->m_AffectionParentObj.Get()), c.gauge);
        // Fill and number are compared just where the gauge shows, so values left in a hidden
        // gauge do not matter.
        if (c.gauge)
        {
            EXPECT_FLOAT_EQ(cell->m_AffectionGauge->get_fillAmount(), c.fill);
            EXPECT_EQ(testsupport::LabelText(cell->m_AffectionLabel.Get()), c.love);
        }
        EXPECT_EQ(cell->m_TwAffectionGauge->get_enabled(), c.pulse);
        EXPECT_EQ(cell->m_EvolutionSpot->get_spriteName()->ToUTF8(), c.spot);
        // The evolution colour goes with state 2, as the selected spot does. Owning the normal
        // form of a player who can evolve keeps the normal colour.
        EXPECT_EQ(
            Rgba(cell->m_EvolutionLabel->get_color()),
            Rgba(c.state == 2 ? CollectionListCharacter::EvolutionColor() : CollectionListCharacter::NormalColor()));
    }
    // An empty slot hides the cell.
    brask::Ref<game::ColPlayerInfo> empty = game::ColPlayerInfo::New();
    // This slot has had no character ids set, unlike the slots above, so there is nobody to show
    // even as not owned.
    cell->SetData(empty.Get(), 0);
    EXPECT_FALSE(Active(cell));
}

TEST_F(CollectionBook, TheStoneBookListsARareStonesKinByValueAndAUniqueStonesBaseAlone)
{
    game::DBManager* db = game::DBManager::get_Instance();
    // Item 1 is the reference. Items 2 and 6 match it in rarity, element and icon word; 3 differs
    // in element, 4 in icon word, 5 and 7 in rarity. Values do not follow the ids, so a list
    // sorted by value can be told from one in table order.
    db->LoadResourceXmlText(game::eDB::ITEM, "items", R"(<Items>
<Item It_ID="1" It_rare="2" It_Element="1" It_Icon_word="30" It_Value="9"/>
<Item It_ID="2" It_rare="2" It_Element="1" It_Icon_word="30" It_Value="4"/>
<Item It_ID="3" It_rare="2" It_Element="2" It_Icon_word="30" It_Value="1"/>
<Item It_ID="4" It_rare="2" It_Element="1" It_Icon_word="50" It_Value="1"/>
<Item It_ID="5" It_rare="1" It_Element="1" It_Icon_word="30" It_Value="1"/>
<Item It_ID="6" It_rare="2" It_Element="1" It_Icon_word="30" It_Value="6" It_Evolution="7"/>
<Item It_ID="7" It_rare="3" It_Element="1" It_Icon_word="30" It_Value="7"/>
</Items>)");
    db->BuildCollectionListByElement(); // links the unique stone to its base
    // Kept in a Ref across the three lookups below, which are given the array as a raw pointer.
    brask::Ref<CollectionPanel::ItemArray> items = db->GetItems();
    auto ids = [](CollectionPanel::StoneList* list) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < list->get_Count(); ++i)
        {
            // The check is an EXPECT because the lambda returns a value; a gtest ASSERT works only
            // where the function returns void.
            EXPECT_EQ(list->get_Item(i)->get_Handle(), 0);
            out.push_back(list->get_Item(i)->get_ID());
        }
        return out;
    };
    // The kin have the values 4, 6 and 9, which gives the order 2, 6, 1. The stone asked for is
    // part of its own list.
    EXPECT_EQ(ids(CollectionPanel::GetStoneList(db->GetItem(1), items.Get())), (std::vector<int32_t>{2, 6, 1}));
    // Item 5 shares element and icon word with items 1, 2 and 6 but not their rarity, so it is
    // listed alone.
    EXPECT_EQ(ids(CollectionPanel::GetStoneList(db->GetItem(5), items.Get())), (std::vector<int32_t>{5}));
    // Item 6 evolves into 7, so asking for 7 gives its base, 6, and not 7 itself.
    EXPECT_EQ(ids(CollectionPanel::GetStoneList(db->GetItem(7), items.Get())), (std::vector<int32_t>{6}));
}

TEST_F(CollectionBook, ClosingOnTheStonePageLeavesTheBackKeyListAsOnAnyPage)
{
    // Created before the panel opens, because the open panel is expected to be in this manager's
    // list.
    KestoEngine::GameObject::New(brask::String::New("AppBackButtonManager"))
        ->AddComponent<game::AppBackButtonManager>();
    CollectionPanel* panel = Load();
    ASSERT_NE(panel, nullptr);
    // The same panel is used twice, fire page first, so the second pass also covers opening it
    // again after it was closed.
    for (bool stones : {false, true})
    {
        SCOPED_TRACE(stones ? "stone page" : "fire page");
        panel->Open(true, stones);
        Frames(2);
        // Opening on the stones still goes through the fade-out of the fire page, and the current
        // page becomes vornstone once that end action has been called.
        if (stones)
            panel->OnPageFadedOut(panel->m_ScorllPanelTw.Get()); // the fire page's fade-out ends
        EXPECT_EQ(panel->get_CurPage(), stones ? eColElement::vornstone : eColElement::fire);
        EXPECT_TRUE(game::AppBackButtonManager::get_Instance()->IsHaveObject(panel));
        // The panel's object is switched off without calling a close method, so leaving the back
        // key list has to follow from the object being disabled, whichever page was showing.
        panel->get_gameObject()->SetActive(false);
        EXPECT_FALSE(game::AppBackButtonManager::get_Instance()->IsHaveObject(panel));
    }
}
} // namespace
