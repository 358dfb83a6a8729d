// The rows of the battle page's lists: a match row's states and results, its reward blink, and
// what its tap does by play limit, stamina and chapter kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lobby/MenuMatchListItem.h"
#include "game/modes/GameList.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/lobby/LobbyWorld.h"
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

constexpr int32_t kMatchId = 7001;
constexpr int32_t kChapterId = 301;

class LobbyRows : public LobbyWorld
{
protected:
    void SetUp() override
    {
        LobbyWorld::SetUp();
        game::TutorialManager::Instance().StartNormal();
        Build();
        Wake();
        game::GameList::Calls().clear();
        game::PlayerState::Instance().matches.Clear();
        game::PlayerState::Instance().matches.SpecialMatches().clear();
    }

    // The match row as the lobby's template lays it out.
    game::MenuMatchListItem* NewRow()
    {
        GameObject* row = NewObject("GameMatchListItem", root);
        row->SetActive(false);
        for (const char* name : {"LabelName", "LabelST", "CntLabel"})
            NewObject(name, row)->AddComponent<zunda::UILabel>();
        GameObject* countSprite = NewObject("CntSpr", row);
        countSprite->AddComponent<zunda::UISprite>();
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
    static game::Match* NewMatch(int32_t cost)
    {
        game::Match* match = game::Match::New();
        match->set_match_id(kMatchId);
        match->set_match_req_st(cost);
        return match;
    }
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
    static void SpecialRecord(uint8_t remain)
    {
        game::BasicSpecialMatch record{};
        record.match.MatchId = kMatchId;
        record.remain_count = remain;
        game::PlayerState::Instance().matches.SpecialMatches()[kMatchId] = record;
    }
    static bool Shown(game::MenuMatchListItem* item, const char* path)
    {
        KestoEngine::Transform* t = item->get_transform()->Find(Str(path));
        return t != nullptr && t->get_gameObject()->get_activeSelf();
    }
    game::MsgBoxYNBehaviour* Notice() { return game::MsgBoxManager::get_Instance()->MsgBoxNotice.Get(); }
};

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
        game::MenuMatchListItem* item = NewRow();
        item->InitMatchListItem(eCONTENT::NORMAL, NewChapter(eCHAPTER::FREE), NewMatch(3), eCHAPTER::FREE, c.state,
                                c.status);
        std::vector<std::string> states;
        for (const char* state : {"NOTHING", "PROGRESS", "COMPLETE", "DISABLE"})
            if (Shown(item, (std::string("ParentNormal/") + state).c_str()))
                states.push_back(state);
        EXPECT_EQ(states, (std::vector<std::string>{c.stateShown}));
        std::vector<bool> results;
        for (const char* result : {"WIN", "DRAW", "LOSE"})
            results.push_back(Shown(item, (std::string("ParentNormal/COMPLETE/") + result).c_str()));
        if (c.state == eNORMALMATCH::COMPLETE)
        {
            EXPECT_EQ(results, c.results);
        }
        EXPECT_TRUE(Shown(item, "GroupStatus/FREE"));
        EXPECT_FALSE(Shown(item, "GroupStatus/SPECIAL"));
        EXPECT_EQ(testsupport::LabelText(item->m_LabelST.Get()), "3");
    }
}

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
    const int perSecond = static_cast<int>(1.0f / step + 0.5f);
    std::vector<bool> rewardShown;
    for (int i = 0; i < 3 * perSecond; ++i)
    {
        item->FixedUpdate();
        rewardShown.push_back(Shown(item, "GroupStatus/FREE/ValidReward"));
        EXPECT_NE(rewardShown.back(), Shown(item, "GroupStatus/FREE/StarGroup"));
    }
    EXPECT_TRUE(rewardShown.front());
    EXPECT_TRUE(rewardShown[perSecond / 2 - 2]);
    EXPECT_FALSE(rewardShown[perSecond / 2 + 1]);
    EXPECT_FALSE(rewardShown[perSecond - 2]);
    int shown = 0;
    for (bool b : rewardShown)
        shown += b ? 1 : 0;
    EXPECT_NEAR(shown, 3 * perSecond / 2, 3) << "half of three seconds";

    // Without a waiting reward the stars stand.
    game::PlayerState::Instance().matches.Clear();
    EXPECT_FALSE(item->IsValidReceiveReward());
    item->FixedUpdate();
    EXPECT_TRUE(Shown(item, "GroupStatus/FREE/StarGroup"));
    EXPECT_FALSE(Shown(item, "GroupStatus/FREE/ValidReward"));
}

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
        game::GameList::Calls().clear();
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
        EXPECT_TRUE(game::GameList::Calls().empty());
        Notice()->OnClickYesBtn();
    }
}

TEST_F(LobbyRows, ATapChecksTheStaminaRecordsWhereThePlayStartsAndReachesTheList)
{
    struct Case
    {
        const char* name;
        eCHAPTER chapter;
        eNORMALMATCH state;
        int32_t stamina;
        bool shortage;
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
         {"NORMAL.ItemClick match"},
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
         {"NORMAL.ItemClick match"},
         eCHAPTER::FREE,
         eCONTENT::NORMAL},
        {"a completed special match is played again",
         eCHAPTER::SPECIAL,
         eNORMALMATCH::COMPLETE,
         10,
         false,
         {"SPECIAL.ItemClick match"},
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
        game::GameList::Calls().clear();
        game::MatchManager& matches = game::PlayerState::Instance().matches;
        matches.m_PlayStartChapterType = eCHAPTER::NOTHING;
        matches.m_PlayStartContent = eCONTENT::NOTHING;
        matches.m_PlayStartChapterId = 0;
        game::PlayerAssetManager::get_Instance().AssetInfo().Stamina = c.stamina;
        game::MenuMatchListItem* item = NewRow();
        item->InitMatchListItem(eCONTENT::NORMAL, NewChapter(c.chapter), NewMatch(10), c.chapter, c.state, 4);
        item->ItemClick();
        EXPECT_EQ(Notice()->IsShown(), c.shortage);
        EXPECT_EQ(game::GameList::Calls(), c.calls);
        EXPECT_EQ(matches.m_PlayStartChapterType, c.startType);
        EXPECT_EQ(matches.m_PlayStartContent, c.startContent);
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
        shop->OnClickCloseBtn();
    }
}
} // namespace
} // namespace lobbytest
