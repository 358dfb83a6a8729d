// The rows of the battle page's lists: a match row's states and results, its reward blink, and
// what its tap does by play limit, stamina and chapter kind.
#include <algorithm>
#include <gtest/gtest.h>

#include "tests/game/support/TutorialRecorder.h"

#include <string>
#include <vector>

#include "game/dbmanager/DBManager.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/player/MatchTables.h"
#include "game/modes/GameList.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/modes/StoryEventManager.h"
#include "tests/Support/StoryRows.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/ScenarioTables.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/LobbyWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace lobbytest
{
namespace
{
using game::eCHAPTER;
using game::eCONTENT;
using game::eNORMALMATCH;
using KestoEngine::GameObject;

// The ids tie each test's parts together: rows are built from them, play records are stored under
// them, and expected strings such as "NORMAL match 7001" spell the match id out. Changing kMatchId
// means changing those strings too.
constexpr int32_t kMatchId = 7001;
constexpr int32_t kChapterId = 301;

// Match rows are built by hand under the lobby's root, initialised with a chapter, a match, a
// state and a status, and then judged by which of their children are active. The helpers keep the
// inputs small: NewMatch sets the stamina cost, NewChapter the chapter kind, SpecialRecord the
// plays left. The game's own singletons hold the records, so SetUp empties them before each test.
class LobbyRows : public LobbyWorld
{
protected:
    void SetUp() override
    {
        LobbyWorld::SetUp();
        game::TutorialRecorder::Instance().StartNormal();
        Build();
        Wake();
        // Cleared after Wake, so that calls recorded while the lobby comes up do not count as the
        // result of a tap. The match records live in a singleton that outlasts the test, and the
        // special ones are emptied through their own map.
        lobbytest::NothingListCalls().clear();
        game::PlayerState::Instance().matches.Clear();
        game::PlayerState::Instance().matches.SpecialMatches().clear();
    }

    // The match row as the lobby's template lays it out.
    game::MenuMatchListItem* NewRow()
    {
        GameObject* row = NewObject("GameMatchListItem", root);
        // The row stays inactive until its children exist and its four parent fields are set.
        // Activating it earlier would let the component start on a half-built tree.
        row->SetActive(false);
        // These labels are not assigned to the item below, yet the tests read m_LabelST from it.
        // The row finds such children itself, so the names must stay as they are.
        for (const char* name : {"LabelName", "LabelST", "CntLabel"})
            NewObject(name, row)->AddComponent<zunda::UILabel>();
        GameObject* countSprite = NewObject("CntSpr", row);
        countSprite->AddComponent<zunda::UISprite>();
        // The count sprite and the complete mark start hidden, so finding one shown later proves
        // that the row turned it on.
        countSprite->SetActive(false);
        NewObject("CntComplete", row)->SetActive(false);
        NewObject("SprStory", row);
        NewObject("SprStory_dis", row);
        GameObject* status = NewObject("GroupStatus", row);
        for (const char* chapter : {"FREE", "NORMAL", "SPECIAL"})
            NewObject(chapter, status);
        GameObject* free = status->get_transform()->Find(Str("FREE"))->get_gameObject();
        GameObject* stars = NewObject("StarGroup", free);
        for (const char* star : {"Star0", "Star1", "Star2"})
            NewObject(star, stars);
        NewObject("ValidReward", free);
        GameObject* special = status->get_transform()->Find(Str("SPECIAL"))->get_gameObject();
        // The names must equal what game::EnumName gives for the chapter kinds, because the play
        // limit test builds its path from that text.
        for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
            NewObject(kind, special);
        GameObject* normal = NewObject("ParentNormal", row);
        for (const char* state : {"NOTHING", "PROGRESS", "COMPLETE", "DISABLE"})
            NewObject(state, normal);
        GameObject* complete = normal->get_transform()->Find(Str("COMPLETE"))->get_gameObject();
        for (const char* result : {"WIN", "DRAW", "LOSE"})
            NewObject(result, complete);
        GameObject* revision = NewObject("RevisionMatch", row);
        NewObject("Label", revision)->AddComponent<zunda::UILabel>();
        GameObject* restrict = NewObject("RestrictMatch", row);
        GameObject* info = NewObject("ParentInfo", restrict);
        NewObject("Label", info)->AddComponent<zunda::UILabel>();

        auto* item = row->AddComponent<game::MenuMatchListItem>();
        item->m_ParentStatus = status->get_transform();
        item->m_ParentNormal = normal->get_transform();
        item->m_ParentRevisionMatch = revision->get_transform();
        item->m_ParentRestrictMatch = restrict->get_transform();
        row->SetActive(true);
        return item;
    }
    // The cost is the stamina the match asks for. A cost of 3 appears as "3" on the row's label,
    // and a cost of 10 is what the tap test weighs against a stamina of 9 or 10.
    static game::Match* NewMatch(int32_t cost)
    {
        game::Match* match = game::Match::New();
        match->set_match_id(kMatchId);
        match->set_match_req_st(cost);
        return match;
    }
    // Only a SPECIAL chapter is made as an SChapter, the type that carries a kind and a reset
    // count. For the other types both arguments are ignored, and the type is not stored in the
    // chapter, so callers pass it to the row again.
    static game::Chapter* NewChapter(eCHAPTER type, game::eSPECIALCHAPTER kind = game::eSPECIALCHAPTER::DAILY,
                                     int32_t resets = 0)
    {
        if (type != eCHAPTER::SPECIAL)
        {
            game::Chapter* chapter = game::Chapter::New();
            chapter->set_chapter_id(kChapterId);
            return chapter;
        }
        game::SChapter* chapter = game::SChapter::New();
        chapter->set_chapter_id(kChapterId);
        chapter->set_chapter_type(kind);
        chapter->set_chapter_reset_count(resets);
        return chapter;
    }
    // Stores the special match's record under kMatchId, replacing an earlier one. A remain of 0
    // means that no plays are left.
    static void SpecialRecord(uint8_t remain)
    {
        game::BasicSpecialMatch record{};
        record.match.MatchId = kMatchId;
        record.remain_count = remain;
        game::PlayerState::Instance().matches.SpecialMatches()[kMatchId] = record;
    }
    // Looks at the object's own active flag and not at its parents', so a child of a hidden group
    // can still count as shown. A path that does not exist gives false as well: a false answer
    // does not tell a hidden object from an absent one.
    static bool Shown(KestoEngine::Component* item, const char* path)
    {
        KestoEngine::Transform* t = item->get_transform()->Find(Str(path));
        return t != nullptr && t->get_gameObject()->get_activeSelf();
    }
    game::MsgBoxYNBehaviour* Notice() { return game::MsgBoxManager::get_Instance()->MsgBoxNotice.Get(); }
};

// The state picks the one panel under ParentNormal, and the status picks the result inside
// COMPLETE: 4 is WIN, 5 is DRAW, 6 is LOSE, and 1 shows none of them.
TEST_F(LobbyRows, AMatchRowShowsItsStateAndOnlyTheResultOfItsStatus)
{
    struct Case
    {
        eNORMALMATCH state;
        int32_t status;
        const char* stateShown;
        std::vector<bool> results; // WIN, DRAW, LOSE
    };
    const Case cases[] = {
        {eNORMALMATCH::COMPLETE, 4, "COMPLETE", {true, false, false}},
        {eNORMALMATCH::COMPLETE, 5, "COMPLETE", {false, true, false}},
        {eNORMALMATCH::COMPLETE, 6, "COMPLETE", {false, false, true}},
        {eNORMALMATCH::COMPLETE, 1, "COMPLETE", {false, false, false}},
        {eNORMALMATCH::PROGRESS, 5, "PROGRESS", {false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.stateShown) + " " + std::to_string(c.status));
        // A new row for each case keeps the children switched on by the previous case out of this
        // one.
        game::MenuMatchListItem* item = NewRow();
        item->InitMatchListItem(eCONTENT::NORMAL, NewChapter(eCHAPTER::FREE), NewMatch(3), eCHAPTER::FREE, c.state,
                                c.status);
        std::vector<std::string> states;
        // Collecting the shown panels and comparing the whole list proves that the expected one is
        // on and the other three are off.
        for (const char* state : {"NOTHING", "PROGRESS", "COMPLETE", "DISABLE"})
            if (Shown(item, (std::string("ParentNormal/") + state).c_str()))
                states.push_back(state);
        EXPECT_EQ(states, (std::vector<std::string>{c.stateShown}));
        std::vector<bool> results;
        for (const char* result : {"WIN", "DRAW", "LOSE"})
            results.push_back(Shown(item, (std::string("ParentNormal/COMPLETE/") + result).c_str()));
        // Shown ignores parents, so the result marks mean something only while their COMPLETE
        // panel is the one on display. For PROGRESS they are left unchecked.
        if (c.state == eNORMALMATCH::COMPLETE)
        {
            EXPECT_EQ(results, c.results);
        }
        EXPECT_TRUE(Shown(item, "GroupStatus/FREE"));
        EXPECT_FALSE(Shown(item, "GroupStatus/SPECIAL"));
        EXPECT_EQ(testsupport::LabelText(item->m_LabelST.Get()), "3");
    }
}

// A mission status of 2 or 1 counts as done and lights a star, while 0 does not. Only 1 still has
// a reward to collect. With 2, 1 and the zero left by the empty record, two stars light and one
// reward waits.
TEST_F(LobbyRows, TheStarsCountTheMissionsDoneAndAWaitingRewardBlinksByHalfSeconds)
{
    game::BasicMatch record{};
    record.MatchId = kMatchId;
    record.sMission.MissionStatus[0] = 2;
    record.sMission.MissionStatus[1] = 1; // its reward waits
    game::PlayerState::Instance().matches.Put(record);
    game::MenuMatchListItem* item = NewRow();
    item->InitMatchListItem(eCONTENT::NORMAL, NewChapter(eCHAPTER::FREE), NewMatch(3), eCHAPTER::FREE,
                            eNORMALMATCH::PROGRESS, 1);
    EXPECT_EQ((std::vector<bool>{Shown(item, "GroupStatus/FREE/StarGroup/Star0"),
                                 Shown(item, "GroupStatus/FREE/StarGroup/Star1"),
                                 Shown(item, "GroupStatus/FREE/StarGroup/Star2")}),
              (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(item->IsValidReceiveReward());
    // The reward marker for the first half of each second, the stars for the second half.
    const float step = KestoEngine::Time::get_fixedDeltaTime();
    // Adding a half rounds to the nearest whole number, since the division may fall just under it
    // and the cast would cut it down. A step of 0.02 seconds gives 50 updates a second, so the
    // loop below runs 150 times.
    const int perSecond = static_cast<int>(1.0f / step + 0.5f);
    std::vector<bool> rewardShown;
    for (int i = 0; i < 3 * perSecond; ++i)
    {
        item->FixedUpdate();
        rewardShown.push_back(Shown(item, "GroupStatus/FREE/ValidReward"));
        // Exactly one of the two is visible after each update: they swap in the same step, without
        // a gap or an overlap.
        EXPECT_NE(rewardShown.back(), Shown(item, "GroupStatus/FREE/StarGroup"));
    }
    EXPECT_TRUE(rewardShown.front());
    // The probes keep a little away from the switching points, because adding up float steps can
    // move a switch by an update. At 50 updates a second they look at indexes 23, 26 and 48:
    // reward, stars, stars.
    EXPECT_TRUE(rewardShown[perSecond / 2 - 2]);
    EXPECT_FALSE(rewardShown[perSecond / 2 + 1]);
    EXPECT_FALSE(rewardShown[perSecond - 2]);
    int shown = 0;
    for (bool b : rewardShown)
        shown += b ? 1 : 0;
    // At 50 updates a second this expects 75 of 150, give or take 3, which allows one update of
    // drift for each of the three seconds.
    EXPECT_NEAR(shown, 3 * perSecond / 2, 3) << "half of three seconds";

    // Without a waiting reward the stars stand.
    game::PlayerState::Instance().matches.Clear();
    // The row was not initialised again, so the answer comes from the current records and not from
    // a copy taken at InitMatchListItem. The next update then brings the stars back.
    EXPECT_FALSE(item->IsValidReceiveReward());
    item->FixedUpdate();
    EXPECT_TRUE(Shown(item, "GroupStatus/FREE/StarGroup"));
    EXPECT_FALSE(Shown(item, "GroupStatus/FREE/ValidReward"));
}

// With no plays left, the tap must stop at the notice in both cases. They differ in the count's
// look: the daily chapter with two resets shows the complete mark and the red sprite, the quest
// chapter without resets hides the mark and uses the green one.
TEST_F(LobbyRows, ASpecialMatchWithoutPlaysLeftOpensTheLimitBoxInsteadOfTheList)
{
    struct Case
    {
        const char* name;
        game::eSPECIALCHAPTER kind;
        int32_t resets;
        bool completeShown;
        const char* sprite;
    };
    const Case cases[] = {
        {"a chapter with resets", game::eSPECIALCHAPTER::DAILY, 2, true, "Event_labelCap_red"},
        {"a quest chapter", game::eSPECIALCHAPTER::QUEST, 0, false, "Event_labelCap_green"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lobbytest::NothingListCalls().clear();
        // The record has to be in place before the row is initialised, because the count's sprite
        // and mark are checked straight after, with no update in between.
        SpecialRecord(0);
        game::MenuMatchListItem* item = NewRow();
        item->InitMatchListItem(eCONTENT::SPECIAL, NewChapter(eCHAPTER::SPECIAL, c.kind, c.resets), NewMatch(1),
                                eCHAPTER::SPECIAL, eNORMALMATCH::PROGRESS, 1);
        EXPECT_EQ(Shown(item, "CntComplete"), c.completeShown);
        EXPECT_TRUE(Shown(item, "CntSpr"));
        EXPECT_EQ(
            item->get_transform()->Find(Str("CntSpr"))->GetComponent<zunda::UISprite>()->get_spriteName()->ToUTF8(),
            c.sprite);
        EXPECT_TRUE(Shown(item, (std::string("GroupStatus/SPECIAL/") + game::EnumName(c.kind)).c_str()));
        item->ItemClick();
        ASSERT_TRUE(Notice()->IsShown());
        EXPECT_EQ(testsupport::TitleText(Notice()), "ui_match_space_limit_title");
        EXPECT_EQ(testsupport::DescText(Notice()), "ui_match_space_limit");
        EXPECT_TRUE(lobbytest::NothingListCalls().empty());
        // The notice box is shared through the manager. Answering it closes it, so the next case's
        // IsShown check depends on that case's own tap.
        Notice()->OnClickYesBtn();
    }
}

// A tap goes through several gates before it reaches a list. The match costs 10, so a stamina of 9
// is short and exactly 10 is enough. A free chapter passes even with 0. A completed story match
// and a DISABLE one stop without a notice, while completed free and special matches go on.
TEST_F(LobbyRows, ATapChecksTheStaminaRecordsWhereThePlayStartsAndReachesTheList)
{
    struct Case
    {
        const char* name;
        eCHAPTER chapter;
        eNORMALMATCH state;
        int32_t stamina;
        bool shortage;
        // What the lists received. It is empty when the tap was stopped, and then the play-start
        // fields must still hold the NOTHING values set before the tap.
        std::vector<std::string> calls;
        eCHAPTER startType;
        eCONTENT startContent;
    };
    const Case cases[] = {
        {"a story match, stamina short",
         eCHAPTER::NORMAL,
         eNORMALMATCH::PROGRESS,
         9,
         true,
         {},
         eCHAPTER::NOTHING,
         eCONTENT::NOTHING},
        {"a story match, stamina enough",
         eCHAPTER::NORMAL,
         eNORMALMATCH::PROGRESS,
         10,
         false,
         {"NORMAL match 7001"},
         eCHAPTER::NORMAL,
         eCONTENT::NORMAL},
        {"a completed story match",
         eCHAPTER::NORMAL,
         eNORMALMATCH::COMPLETE,
         10,
         false,
         {},
         eCHAPTER::NOTHING,
         eCONTENT::NOTHING},
        {"a free match checks no stamina",
         eCHAPTER::FREE,
         eNORMALMATCH::COMPLETE,
         0,
         false,
         {"NORMAL match 7001"},
         eCHAPTER::FREE,
         eCONTENT::NORMAL},
        {"a completed special match is played again",
         eCHAPTER::SPECIAL,
         eNORMALMATCH::COMPLETE,
         10,
         false,
         {"SPECIAL match 7001"},
         eCHAPTER::SPECIAL,
         eCONTENT::SPECIAL},
        {"a match the server does not know",
         eCHAPTER::NORMAL,
         eNORMALMATCH::DISABLE,
         10,
         false,
         {},
         eCHAPTER::NOTHING,
         eCONTENT::NOTHING},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lobbytest::NothingListCalls().clear();
        game::MatchManager& matches = game::PlayerState::Instance().matches;
        // The match manager outlives the cases, so the play-start fields are put back by hand.
        // Otherwise a stopped tap would show the chapter recorded by the case before it.
        matches.m_PlayStartChapterType = eCHAPTER::NOTHING;
        matches.m_PlayStartContent = eCONTENT::NOTHING;
        matches.m_PlayStartChapterId = 0;
        game::PlayerAssetManager::get_Instance().AssetInfo().Stamina = c.stamina;
        game::GameList* normal = List("NORMAL")->GetComponent<game::GameList>();
        // InitGameList drops the match a list was given earlier. Without it, the completed story
        // match would seem to reach the NORMAL list through the previous case's match.
        normal->InitGameList();
        game::GameList* special = List("SPECIAL")->GetComponent<game::GameList>();
        special->InitGameList();
        game::MenuMatchListItem* item = NewRow();
        // The content passed is NORMAL in all six cases, yet the special chapter must reach the
        // SPECIAL list and record SPECIAL. That argument alone therefore does not choose the list.
        // No special record is stored here either, and its absence does not block the tap.
        item->InitMatchListItem(eCONTENT::NORMAL, NewChapter(c.chapter), NewMatch(10), c.chapter, c.state, 4);
        item->ItemClick();
        EXPECT_EQ(Notice()->IsShown(), c.shortage);
        // The list of the row's content takes the row's match.
        std::vector<std::string> reached = lobbytest::NothingListCalls();
        // A non-null MatchInfo is the sign that a list took the row's match. Both lists are read,
        // so a match sent to the wrong one, or to both, changes the result.
        if (normal->MatchInfo != nullptr)
            reached.push_back("NORMAL match " + std::to_string(normal->MatchInfo->get_match_id()));
        if (special->MatchInfo != nullptr)
            reached.push_back("SPECIAL match " + std::to_string(special->MatchInfo->get_match_id()));
        EXPECT_EQ(reached, c.calls);
        EXPECT_EQ(matches.m_PlayStartChapterType, c.startType);
        EXPECT_EQ(matches.m_PlayStartContent, c.startContent);
        // The chapter id is recorded only together with a match that reached its list. A stopped
        // tap leaves the 0 set above.
        EXPECT_EQ(matches.m_PlayStartChapterId, c.calls.empty() ? 0 : kChapterId);
        if (!c.shortage)
            continue;
        EXPECT_EQ(testsupport::TitleText(Notice()), "ui_n_error_shortage_st_title");
        EXPECT_EQ(testsupport::DescText(Notice()), "ui_n_error_req_st");
        // Its yes opens the stamina shop's box.
        Notice()->OnClickYesBtn();
        game::MsgBoxYN_ShopBehaviour* shop = game::MsgBoxManager::get_Instance()->MsgBoxYN_Shop.Get();
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->IsShown());
        // Closes the shop's box so that it does not stay open into the following cases.
        shop->OnClickCloseBtn();
    }
}

// The chapter row as the lobby's template lays it out: its labels and marks, the groups per
// chapter kind under GroupStatus, the story modes under "NORMAL" with their free-match parts.
class LobbyChapterRows : public LobbyRows
{
protected:
    void TearDown() override
    {
        // The installed lookups read s_Chapter, so they are taken out before the chapter is let
        // go, and both happen before the base class takes the world down.
        game::MatchTables::Install(nullptr);
        s_Chapter = nullptr;
        LobbyRows::TearDown();
    }
    // The x of 10 is the row's resting place, which the slide test expects as the end of the
    // movement. The y only sets rows apart when a test builds several.
    game::MenuChapterListItem* NewChapterRow(float y = 0)
    {
        GameObject* row = NewObject("GameChapterListItem", root);
        row->SetActive(false);
        row->get_transform()->set_localPosition(KestoEngine::Vector3(10, y, 0));
        NewObject("LabelName", row)->AddComponent<zunda::UILabel>();
        NewObject("LabelRemainTime", row)->AddComponent<zunda::UILabel>();
        for (const char* mark : {"SprStory", "SprStory_dis", "DoubleExp", "DoubleGold", "DoubleDrop"})
            NewObject(mark, row);
        GameObject* status = NewObject("GroupStatus", row);
        GameObject* normal = NewObject("NORMAL", status);
        for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
        {
            GameObject* m = NewObject(mode, normal);
            GameObject* free = NewObject("FREE", m);
            GameObject* count = NewObject("MissionCntLabel", free);
            count->AddComponent<zunda::UILabel>();
            // Both tweens start disabled, so an enabled one later shows that the row itself
            // started it.
            count->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
            NewObject("SprNew", m);
            NewObject("SprLeague", m);
            NewObject("LabelType", m)->AddComponent<zunda::UILabel>();
        }
        GameObject* special = NewObject("SPECIAL", status);
        for (const char* kind : {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"})
            NewObject(kind, special);
        zunda::TweenPosition* slide = row->AddComponent<zunda::TweenPosition>();
        slide->set_enabled(false);
        auto* item = row->AddComponent<game::MenuChapterListItem>();
        item->Ctor();
        item->m_ParentStatus = status->get_transform();
        row->SetActive(true);
        return item;
    }
    // A free chapter of one match whose three missions stand at `statuses`.
    game::Chapter* FreeChapter(std::vector<uint8_t> statuses)
    {
        game::BasicMatch record{};
        record.MatchId = kMatchId;
        record.MatchStatus = 1; // played through: the chapter's free matches
        // Reads three entries without checking the size, so callers must pass at least three
        // statuses.
        for (size_t i = 0; i < 3; ++i)
            record.sMission.MissionStatus[i] = statuses[i];
        game::PlayerState::Instance().matches.Put(record);
        s_Chapter = NewChapter(eCHAPTER::FREE);
        // This links the chapter to the record just stored: the row reaches the missions through
        // the match id in the chapter's first slot.
        s_Chapter->set_chapter_1(kMatchId);
        // Built once and used by each later call. The lambda captures nothing and reads s_Chapter
        // when it is called, so a new chapter is picked up without building the table again. An id
        // other than kChapterId gives null.
        static const game::MatchTables::Lookups lookups = [] {
            game::MatchTables::Lookups l{};
            l.allNormalGameChapter = [](int32_t id) -> game::Chapter* {
                return id == kChapterId ? s_Chapter.Get() : nullptr;
            };
            return l;
        }();
        // The data manager installs its own lookups when it is made: made first, it keeps these.
        game::DBManager::get_Instance();
        game::MatchTables::Install(&lookups);
        return s_Chapter.Get();
    }
    // Reads the mission count of the NORMAL mode. The path is not checked for null, so it suits
    // only rows made by NewChapterRow.
    static std::string Count(game::MenuChapterListItem* item)
    {
        KestoEngine::Transform* t = item->get_transform()->Find(Str("GroupStatus/NORMAL/NORMAL/FREE/MissionCntLabel"));
        return testsupport::LabelText(t->GetComponent<zunda::UILabel>());
    }
    // The tween sits on the same object as the count's label, which is how its callback can swap
    // the text it fades.
    static zunda::TweenAlpha* CountTween(game::MenuChapterListItem* item)
    {
        return item->get_transform()
            ->Find(Str("GroupStatus/NORMAL/NORMAL/FREE/MissionCntLabel"))
            ->GetComponent<zunda::TweenAlpha>();
    }
    // Static because the lookup lambda has no fixture to reach it through. It holds the chapter
    // made by the latest FreeChapter call.
    static inline brask::StaticRef<game::Chapter> s_Chapter;
};

// Missions with status 1 or 2 are counted, so {1, 2, 1} gives 3 of 3 and {1, 0, 2} gives 2 of 3.
// Only the full count gets a ping-pong callback and a running tween. The brackets in the expected
// text are the label's colour markup.
TEST_F(LobbyChapterRows, AFreeChapterShowsItsMissionCountAndAlternatesItWithClearOnceAllAreDone)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> missions;
        const char* count;
        bool alternates;
    };
    const Case cases[] = {
        {"three of three", {1, 2, 1}, "3[C2BEAC]/3[-]", true},
        {"two of three", {1, 0, 2}, "2[C2BEAC]/3[-]", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the previous case's record before FreeChapter stores the new one under the same
        // match id.
        game::PlayerState::Instance().matches.Clear();
        game::MenuChapterListItem* item = NewChapterRow();
        item->InitChapterListItem(eCONTENT::NORMAL, eCHAPTER::FREE, FreeChapter(c.missions), std::nullopt);
        EXPECT_TRUE(Shown(item, "GroupStatus/NORMAL/NORMAL/FREE"));
        EXPECT_FALSE(Shown(item, "GroupStatus/NORMAL/NORMAL/SprNew"));
        EXPECT_FALSE(Shown(item, "LabelRemainTime")) << "an untimed chapter";
        EXPECT_EQ(Count(item), c.count);
        zunda::TweenAlpha* tween = CountTween(item);
        EXPECT_EQ(tween->onPingPonged != nullptr, c.alternates);
        EXPECT_EQ(tween->get_enabled(), c.alternates);
        if (!c.alternates)
        {
            EXPECT_FLOAT_EQ(tween->get_alpha(), 1.0f) << "the count stands still";
            continue;
        }
        std::vector<std::string> shown;
        for (int i = 0; i < 3; ++i)
        {
            // The callback is invoked directly, so no time has to pass. Three calls show a true
            // alternation: the first writes CLEAR, the second brings the count back, the third
            // writes CLEAR again.
            tween->onPingPonged->Invoke(tween);
            shown.push_back(Count(item));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"CLEAR", c.count, "CLEAR"}));
    }
}

TEST_F(LobbyChapterRows, AQuestChapterShowsItIsCompleteInsteadOfItsTimeAndTakesTheQuestColour)
{
    game::MenuChapterListItem* item = NewChapterRow();
    // The end is the Unix epoch, long past. A value has to be given, since a chapter without an
    // end time hides the time label, as the free chapter test shows.
    const System::DateTime end = System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks);
    item->InitChapterListItem(eCONTENT::SPECIAL, eCHAPTER::SPECIAL,
                              NewChapter(eCHAPTER::SPECIAL, game::eSPECIALCHAPTER::QUEST), end);
    EXPECT_TRUE(Shown(item, "LabelRemainTime"));
    zunda::UILabel* remain = item->get_transform()->Find(Str("LabelRemainTime"))->GetComponent<zunda::UILabel>();
    EXPECT_EQ(testsupport::LabelText(remain), "ui_event_premium_complete_title");
    // A running countdown would overwrite the label in an update, so the text is read once more
    // after one.
    item->FixedUpdate();
    EXPECT_EQ(testsupport::LabelText(remain), "ui_event_premium_complete_title") << "no countdown replaces it";
    const KestoEngine::Color colour =
        item->get_transform()->Find(Str("LabelName"))->GetComponent<zunda::UILabel>()->get_color();
    // Only green and blue are compared, about 0.32 and 0.68. The red part is left open.
    EXPECT_FLOAT_EQ(colour.g, 82.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 173.0f / 255.0f);
    EXPECT_TRUE(Shown(item, "GroupStatus/SPECIAL/QUEST"));
    EXPECT_FALSE(Shown(item, "GroupStatus/SPECIAL/DAILY"));
    EXPECT_FALSE(Shown(item, "GroupStatus/NORMAL"));
}

// With 4 as the remembered index, rows 4 to 9 slide and the others stay. Each starts 0.05 seconds
// after the one above it: row 4 at once, row 5 after 0.05, row 9 after 0.25. Rows 10 and 11 are
// past the six that move.
TEST_F(LobbyChapterRows, RowsFromTheRememberedOneSlideInOneAfterAnotherAndOnlyOnce)
{
    // The rows' list positions are their entries' indexes, as the scrolling list binds them.
    std::vector<game::MenuChapterListItem*> rows;
    for (int i = 0; i < 12; ++i)
    {
        rows.push_back(NewChapterRow(-100.0f * static_cast<float>(i)));
        // The entry's index, not the row's height, tells SetSlideMovePos where the row stands in
        // the list.
        rows.back()->SetDataObjectWithoutUpdate(
            game::GameListNORMALData::New(i, root->get_transform(), eCONTENT::NORMAL, eCHAPTER::NORMAL,
                                          NewChapter(eCHAPTER::NORMAL), std::nullopt, nullptr));
    }
    for (int i = 0; i < 12; ++i)
        rows[i]->SetSlideMovePos(4);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        zunda::TweenPosition* tween = rows[i]->GetComponent<zunda::TweenPosition>();
        const bool slides = i >= 4 && i <= 9;
        EXPECT_EQ(tween->get_enabled(), slides);
        EXPECT_FLOAT_EQ(tween->to.x, 10.0f);
        // The start lies 760 to the right of the resting x of 10. The ends are set on all twelve
        // rows, but only a sliding row is moved to the start and has its tween enabled.
        EXPECT_FLOAT_EQ(tween->from.x, 770.0f);
        EXPECT_FLOAT_EQ(rows[i]->get_transform()->get_localPosition().x, slides ? 770.0f : 10.0f);
        if (slides)
        {
            EXPECT_NEAR(tween->delay, 0.05f * static_cast<float>(i - 4), 1e-6f);
        }
    }
    // A second opening leaves every row where it stands.
    rows[5]->get_transform()->set_localPosition(KestoEngine::Vector3(10, -500, 0));
    // Puts row 5 into the state of a finished slide. If the second call started the slide again,
    // the tween would be enabled and x would jump back to 770.
    rows[5]->GetComponent<zunda::TweenPosition>()->set_enabled(false);
    rows[5]->SetSlideMovePos(4);
    EXPECT_FALSE(rows[5]->GetComponent<zunda::TweenPosition>()->get_enabled());
    EXPECT_FLOAT_EQ(rows[5]->get_transform()->get_localPosition().x, 10.0f);
    // A row the list has given no entry yet does not move.
    game::MenuChapterListItem* bare = NewChapterRow();
    // The remembered index is 0, so a missing entry mistaken for index 0 would make this row
    // slide.
    bare->SetSlideMovePos(0);
    EXPECT_FALSE(bare->GetComponent<zunda::TweenPosition>()->get_enabled());
    EXPECT_FLOAT_EQ(bare->get_transform()->get_localPosition().x, 10.0f);
}

// Setting an entry is enough to redraw a row: its content, chapter type, chapter and end time come
// from the entry. The row starts as a free chapter so that leftovers of the old drawing would
// show.
TEST_F(LobbyChapterRows, ARecycledRowRedrawsForTheEntryTheListGivesIt)
{
    game::MenuChapterListItem* item = NewChapterRow();
    item->InitChapterListItem(eCONTENT::NORMAL, eCHAPTER::FREE, FreeChapter({1, 1, 1}), std::nullopt);
    ASSERT_TRUE(Shown(item, "GroupStatus/NORMAL/NORMAL/FREE"));

    // The list hands the row a timed special chapter's entry: it is drawn as that chapter.
    const System::DateTime end = System::DateTime::FromTicks(System::DateTime::kUnixEpochTicks);
    game::Chapter* daily = NewChapter(eCHAPTER::SPECIAL, game::eSPECIALCHAPTER::DAILY);
    item->set_dataObject(game::GameListSPECIALData::New(3, root->get_transform(), eCONTENT::SPECIAL, eCHAPTER::SPECIAL,
                                                        daily, end, nullptr));
    EXPECT_EQ(item->get_ContentTypeInfo(), eCONTENT::SPECIAL);
    EXPECT_EQ(item->get_ChapterTypeInfo(), eCHAPTER::SPECIAL);
    EXPECT_EQ(item->get_ChapterInfo(), daily);
    EXPECT_TRUE(Shown(item, "GroupStatus/SPECIAL/DAILY"));
    EXPECT_FALSE(Shown(item, "GroupStatus/NORMAL"));
    EXPECT_TRUE(Shown(item, "LabelRemainTime")) << "a timed chapter shows its time";

    // An entry of another kind, or a list handing over no chapter, is reported and leaves the row
    // as it was.
    LogCapture log;
    // The two calls fail at different checks. The string is not a chapter entry at all, while the
    // second object has the right type but carries a null chapter. Each leaves its own message in
    // the log.
    item->set_dataObject(brask::String::New("not an entry"));
    item->set_dataObject(game::GameListNORMALData::New(4, root->get_transform(), eCONTENT::NORMAL, eCHAPTER::NORMAL,
                                                       nullptr, std::nullopt, nullptr));
    EXPECT_EQ(item->get_ChapterInfo(), daily);
    // The refused entry said NORMAL, so SPECIAL here shows that the row checks the chapter before
    // it takes over anything else.
    EXPECT_EQ(item->get_ContentTypeInfo(), eCONTENT::SPECIAL);
    EXPECT_TRUE(Shown(item, "GroupStatus/SPECIAL/DAILY"));
    EXPECT_EQ(LogCapture::Count("MenuChapterListItem: the list gave the row no chapter entry"), 1) << LogCapture::All();
    EXPECT_EQ(LogCapture::Count("MenuChapterListItem: no chapter to show"), 1) << LogCapture::All();
}

// A single unseen scene is enough for the story mark. With scenes at 1 and 2 and only 2 unseen,
// SprStory shows. With both seen, SprStory_dis shows instead, and without scenes neither does.
TEST_F(LobbyChapterRows, ChapterAndMatchRowsMarkStoryScenesStillToBeSeen)
{
    constexpr int32_t kOtherMatchId = kMatchId + 1; // has no match row: skipped
    struct Case
    {
        const char* name;
        std::vector<int32_t> sceneTimes; // the match's scenes, by moment
        std::vector<int32_t> unseenTimes;
        bool story;
        bool storySeen;
    };
    const Case cases[] = {
        {"no scenes", {}, {}, false, false},
        {"every scene seen", {1, 2}, {}, false, true},
        {"one scene still to see", {1, 2}, {2}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        game::StoryEventManager::ResetForTests();
        game::DBManager* db = game::DBManager::get_Instance();
        // The data manager persists between cases, so its list is emptied before this case's
        // scenes are added. Otherwise they would pile up under the same match id.
        db->m_StoryEventList->Clear();
        game::Match* match = NewMatch(3);
        db->m_GameMatch->set_Item(kMatchId, match);
        for (int32_t time : c.sceneTimes)
        {
            game::ScenarioMatch* scene = brask::NewObject<game::ScenarioMatch>();
            scene->set_ID(kMatchId);
            scene->set_EventTime(time);
            db->m_StoryEventList->Add(scene);
        }
        // The flag passed is true when the time is not among the unseen ones. With {1, 2} and {2},
        // time 1 is stored as seen and time 2 as unseen.
        for (int32_t time : c.sceneTimes)
            testsupport::SetStorySeen(
                kMatchId, time, std::find(c.unseenTimes.begin(), c.unseenTimes.end(), time) == c.unseenTimes.end());
        game::Chapter* chapter = NewChapter(eCHAPTER::NORMAL);
        // The match without a row comes first, so the chapter's search has to go past it to find
        // the scenes of the second.
        chapter->set_chapter_1(kOtherMatchId);
        chapter->set_chapter_2(kMatchId);

        game::MenuChapterListItem* chapterRow = NewChapterRow();
        chapterRow->InitChapterListItem(eCONTENT::NORMAL, eCHAPTER::NORMAL, chapter, std::nullopt);
        game::MenuMatchListItem* matchRow = NewRow();
        matchRow->InitMatchListItem(eCONTENT::NORMAL, chapter, match, eCHAPTER::NORMAL, eNORMALMATCH::PROGRESS, 0);
        // The casts give both pointers one type, which the braced list needs. The same two checks
        // then cover the chapter row and the match row.
        for (KestoEngine::Component* row :
             {static_cast<KestoEngine::Component*>(chapterRow), static_cast<KestoEngine::Component*>(matchRow)})
        {
            EXPECT_EQ(Shown(row, "SprStory"), c.story);
            EXPECT_EQ(Shown(row, "SprStory_dis"), c.storySeen);
        }
    }
    game::StoryEventManager::ResetForTests();
}

// The tap opens the chapter in the special list at both steps. Only at step 47 does it also move
// the tutorial on; 46, just below, shows that the step must match exactly.
TEST_F(LobbyChapterRows, ATapReachesTheContentsListAndAdvancesTheTutorialOnlyAtItsStep)
{
    struct Case
    {
        int32_t step;
        std::vector<std::string> tutorialCalls;
    };
    for (const Case& c : {Case{47, {"SetNextStep"}}, Case{46, {}}})
    {
        SCOPED_TRACE(c.step);
        // The recorder is made anew for each case, so the SetNextStep from step 47 is not counted
        // again at 46. The step is set after StartNormal and before the tap that reads it.
        game::TutorialRecorder::ResetForTests();
        game::TutorialRecorder::Instance().StartNormal();
        game::TutorialRecorder::Instance().SetNormalState(c.step);
        lobbytest::NothingListCalls().clear();
        game::MenuChapterListItem* item = NewChapterRow();
        game::Chapter* chapter = NewChapter(eCHAPTER::SPECIAL, game::eSPECIALCHAPTER::DAILY);
        item->InitChapterListItem(eCONTENT::SPECIAL, eCHAPTER::SPECIAL, chapter, std::nullopt);
        item->ItemClick();
        // Each case makes its own chapter and compares pointers, so the chapter left in the list
        // by the case before cannot pass for this one.
        EXPECT_EQ(List("SPECIAL")->GetComponent<game::GameList>()->ChapterInfo, chapter) << "the special list opens it";
        std::vector<std::string> advanced;
        // Other recorded calls are left out, because the case speaks only about advancing the
        // tutorial. The list still counts repeats, so advancing twice would fail.
        for (const std::string& call : game::TutorialRecorder::Instance().Calls())
            if (call == "SetNextStep")
                advanced.push_back(call);
        EXPECT_EQ(advanced, c.tutorialCalls);
    }
}
} // namespace
} // namespace lobbytest
