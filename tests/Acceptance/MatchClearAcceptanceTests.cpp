// The end of a won match in the running player on the game's build (make-play-data --game), its
// game connection on the loopback game server: the "Battle" scene asked for through the loading
// scene with two sides made in code and its opening run, then the match ended 1 to 0. The report
// goes to the server, which answers with the account's experience (a level up) and the match's
// result with gold and three rewards, one a new card. The result popup shows the win with its
// sound once, both scores drawn in their glyphs, and the totals 0.8 s after the panel arrives; its
// close opens the clear screen from the build's prefab, whose info step comes 2.45 s later on the
// player's own clock; taps wait for the level-up banner, the rank-up popup follows with the two
// levels, the boxes open 0.2 s apart with the new card's effect, and the last tap asks for the
// lobby with both sides' battle cards cleared. The world answers every report: the level-up and the
// story match's box of three cards from an account it holds one level short (ClearScreenRouteTests.cpp
// reads the same answer from a run of the player, on a world match reached by taps). With a
// team-affection event pending, the world's answer (the account on a level it keeps) leaves it for
// a tap to open its popup, whose answer goes to the world 0.6 s later; the reply's points raise the
// love and the popup leaves 2 s after the result, or an error reply (a fault) hides it behind the
// notice box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/RankUpEffect.h"
#include "game/cards/ShowEffect.h"
#include "game/core/CSoundManager.h"
#include "game/core/TutorialService.h"
#include "game/dbmanager/DBManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/match/User.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/CardCollectionMessages.gen.h"
#include "game/messages/Messages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/network/NetworkManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/tables/EvolutionsRows.gen.h" // Rank
#include "game/tables/MatchesRows.gen.h"
#include "game/tables/PresentationRows.gen.h" // TaEvent
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "scripting-api/physics/Collider.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "zunda/UIButtonMessage.h"
#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LoopbackGameLink.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/GameSounds.h"
#include "tools/content/MatchRewardRows.h" // WonCardsOf
#include "tools/content/RankRows.h"        // what a level needs
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using KTransform = KestoEngine::Transform;

constexpr int32_t kMatchId = 20304;
// The level-up's match, the story's third: its drop box gives a card of each line's character
// (tools/content/MatchRewardRows.h), the second new to an account that holds the other two.
constexpr int32_t kBoxMatch = 1103;
constexpr int32_t kHeldRewards[] = {10101, 10301};
constexpr int32_t kNewReward = 10201;
// The level-up's account: level 9, which the match's gains leave for level 10 with 50 into it.
constexpr uint16_t kLevelBefore = 9;
constexpr int64_t kExpBefore = content::RankOf(kLevelBefore).requiredExp + 50 - servers::kMatchRoadExp;
static_assert(kExpBefore >= 0 && servers::kMatchRoadExp + kExpBefore - content::RankOf(kLevelBefore).requiredExp <
                                     content::RankOf(kLevelBefore + 1).requiredExp,
              "one level up");
// The level of the love tests' account, which the world's answer keeps: what it needs to the next
// is more than a match's gains.
constexpr uint16_t kSteadyLevel = 10;
static_assert(servers::kMatchRoadExp < content::RankOf(kSteadyLevel).requiredExp);
// The team-affection event the world's answer to the match leaves pending (its question), on the
// character of the player's third card, whose love stands at 5 before. The event names the card by
// its character's number, the answer by its character id: as the content's characters, the card's
// has its id for its number.
constexpr int32_t kLoveEvent = servers::kLoveEventRow;
constexpr int32_t kLoveBefore = 5;
// The points the world's answer gives for the third answer (its value 4).
const int32_t kThirdAnswerPoints = servers::LovePoints(4);

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

bool Shown(KTransform* t)
{
    return t != nullptr && KestoEngine::Object::op_Implicit(t) && t->get_gameObject()->get_activeInHierarchy();
}

KTransform* Path(KTransform* root, const char* path)
{
    return root != nullptr ? root->Find(brask::String::New(path)) : nullptr;
}

std::string TextAt(KTransform* root, const char* path)
{
    KTransform* t = Path(root, path);
    zunda::UILabel* label = t != nullptr ? t->GetComponent<zunda::UILabel>() : nullptr;
    brask::String* text = label != nullptr ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUTF8() : std::string("<none>");
}

// The names of the shown children of a group, in order.
std::string ShownChildren(KTransform* group)
{
    std::string shown;
    for (int32_t i = 0; group != nullptr && i < group->get_childCount(); ++i)
        if (KTransform* child = group->GetChild(i); child->get_gameObject()->get_activeSelf())
            shown += (shown.empty() ? "" : " ") + child->get_gameObject()->get_name()->ToUTF8();
    return shown;
}

// The sound manager's one-shots of `name` playing now (a one-shot leaves the list when it ends).
int Playing(const std::string& name)
{
    const std::vector<std::string> now = testsupport::PlayedByTheSoundManager();
    return static_cast<int>(std::count(now.begin(), now.end(), name));
}

// Runs passes until `seconds` of the player's clock have passed since `from`.
bool RunUntilTime(float from, float seconds)
{
    return accept::RunPassesUntil([&] { return KestoEngine::Time::get_time() - from >= seconds; });
}

// A tap through the screen on the clear screen's full-screen button, where a person taps it; false
// when a piece over it would take the touch.
bool TapTheClearScreen(BattleClearPopup* screen)
{
    KTransform* button = Path(screen->get_transform(), "AlphaBtn");
    if (battleaccept::TapButton(button))
        return true;
    ADD_FAILURE() << "the tap on the clear screen meets " << battleaccept::WhatTakesTheTap(button);
    return false;
}

class ClearScreenInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        // The match is reached through the start-up's first scenes, whose sound manager lives on
        // across scenes.
        s_SoundManager = accept::RunPassesUntil([] { return CSoundManager::get_Instance() != nullptr; });
        s_World = new card_test::CardTestWorld();
    }
    static void TearDownTestSuite()
    {
        if (NetworkManager* network = NetworkManager::get_Instance())
            network->Disconnect(false);
        s_Server.reset();
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_SoundManager) << "the start-up brought no sound manager";
        // One server for the suite's tests, each setting its answers.
        if (s_Server == nullptr)
            s_Server = battleaccept::GameServerOfTheWorld();
        ASSERT_NE(s_Server, nullptr) << "the loopback game server cannot listen";
        ASSERT_TRUE(battleaccept::ConnectToTheLoopbackServer()) << "the connection was never keyed";
    }

    template <class T> static T* Side(FormationType type)
    {
        return battleaccept::MakeSide<T>(*s_World, 4001, s_NextCharacter, type);
    }
    static brask::String* Str(const char* text) { return brask::String::New(text); }

    // The world's account for the level-up: one level short as the world reckons it, past the
    // tutorial, holding the box's first and third characters, no win toward a love event; the
    // world answers the match's report with its experience and level, its money and the result with
    // the box's three cards. The cards' characters join the test's card world (the client's tables).
    static void HoldTheAccountOneLevelShort()
    {
        servers::ServeTheMatchRoad(*s_Server);
        servers::ServeTheCharacters(*s_Server);
        s_Server->SetPlayerTutorial(servers::kTutorialFinished);
        s_Server->SetPlayerHomeLevel(kLevelBefore);
        s_Server->SetPlayerExp(kExpBefore);
        std::vector<game::BasicCard> held;
        for (int32_t character : kHeldRewards)
        {
            game::BasicCard card{};
            card.iHandle = static_cast<int64_t>(held.size()) + 1;
            card.iId = character;
            card.iLv = 1;
            held.push_back(card);
        }
        s_Server->SetHeldCards(held, {});
        servers::SetWinsTowardLoveEvent(s_Server->World(), s_Server->AccountOf(0), 0);
        for (int32_t character : content::matchrewards::WonCardsOf(kBoxMatch))
            s_World->AddCharacter(character, 3, 100, 300, 1.0f);
    }

    // The match's end with no level up, the world answering: its account stands on a level whose
    // need the match's gains do not reach (PendTheLoveEvent), the player's as well; the result's
    // close opens the clear screen, which is returned once its info step shows (null when a step
    // never came).
    static BattleClearPopup* ReachTheClearScreen()
    {
        PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
        assets.EffectHomeLv = kSteadyLevel;
        assets.AssetInfo().HomeLv = kSteadyLevel;
        BattlePlayManager* engine = BattlePlayManager::get_Instance();
        engine->GetGameContent(ePLAYER::PLAYER_USER)->set_Score(1);
        engine->GetGameContent(ePLAYER::PLAYER_RIVAL)->set_Score(0);
        BattleSceneManager::get_Instance()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_STAGEEND);
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        if (!accept::RunPassesUntil([popups] { return Shown(popups->m_TransformResult.Get()); }))
        {
            ADD_FAILURE() << "the server's answer never opened the result";
            return nullptr;
        }
        KTransform* total = Path(popups->m_TransformResult.Get(), "MovePopup/LabelData/Player/TotalPoint");
        if (!accept::RunPassesUntil([&] { return total->GetComponent<CGraduallyIncreaseNum>() != nullptr; }) ||
            !RunUntilTime(KestoEngine::Time::get_time(), 1.0f) ||
            !battleaccept::TapButton(Path(popups->m_TransformResult.Get(), "MoveBtn")) || !accept::RunPasses(1))
        {
            ADD_FAILURE() << "the result's panel never arrived";
            return nullptr;
        }
        KTransform* clear = popups->m_TransformClear.Get();
        BattleClearPopup* screen = clear != nullptr ? clear->GetComponent<BattleClearPopup>() : nullptr;
        if (screen == nullptr || !accept::RunPassesUntil([&] { return Shown(screen->ParentClearPopup.Get()); }))
        {
            ADD_FAILURE() << "the close never opened the clear screen's info step";
            return nullptr;
        }
        return screen;
    }
    // The event's row and the own card of its character, the love before, and the world's account
    // past the tutorial with four won matches since its last event and one held card, of the
    // character; the world answers the match's report, and as this is the fifth win its love event
    // on that card comes first. The world answers the event's answer (tools/servers/CharacterWorld.h);
    // `refused` has it refused instead, a fault the world's own play never makes.
    static void PendTheLoveEvent(bool refused)
    {
        DBManager* db = DBManager::get_Instance();
        TaEvent* row = TaEvent::New();
        row->set_Ta_Id(kLoveEvent);
        row->set_Ta_Q_TextId(Str("q {0}"));
        row->set_Ta_A1_TextId(Str("a1"));
        row->set_Ta_A2_TextId(Str("a2"));
        row->set_Ta_A3_TextId(Str("a3"));
        db->m_TaEvents->set_Item(kLoveEvent, row);
        User* user = static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer());
        Character* character = CharInfoOf(user->m_CardList->get_Item(2)->data);
        character->set_Ch_Number(character->get_Ch_ID());
        s_LoveNumber = character->get_Ch_Number();
        PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
        assets.m_TeamAffectionList.clear();
        BasicTeamAffection before;
        before.card_tid = s_LoveNumber;
        before.set_love(kLoveBefore);
        assets.m_TeamAffectionList[s_LoveNumber] = before;
        assets.TeamAffectionCard = 0;
        assets.TeamAffectionId = 0;
        servers::ServeTheMatchRoad(*s_Server);
        servers::ServeTheCharacters(*s_Server);
        s_Server->SetPlayerTutorial(servers::kTutorialFinished);
        s_Server->SetPlayerHomeLevel(kSteadyLevel);
        s_Server->SetPlayerExp(0);
        game::BasicCard held{};
        held.iHandle = 1;
        held.iId = s_LoveNumber;
        held.iLv = 1;
        s_Server->SetHeldCards({held}, {});
        servers::SetWinsTowardLoveEvent(s_Server->World(), s_Server->AccountOf(0), servers::kWinsPerLoveEvent - 1);
        // The match is a new one of the account (the code starts it without the start request the
        // world counts): its report is not the same report as an earlier test's, answered again.
        CountAMatchStarted();
        if (!refused)
            return;
        // A fault: the answer refused, which the world's own play never gives.
        SC_LoveResult* reply = SC_LoveResult::New();
        reply->error_code = servers::kLoveRefused;
        s_Server->Respond(Id(MSG_COMMAND::CS_LOVE_RESULT),
                          std::vector<servers::FrameBytes>{servers::LoopbackGameServer::Frame(reply)});
    }
    static void CountAMatchStarted()
    {
        servers::WorldDatabase& world = s_Server->World();
        world.Transact([&] {
            world.Prepare("UPDATE accounts SET matches_started = matches_started + 1 WHERE id = ?1")
                .BindAll(s_Server->AccountOf(0))
                .Run();
        });
    }
    static int32_t Love()
    {
        BasicTeamAffection* record = PlayerAssetManager::get_Instance().GetBasicTeamAffection(s_LoveNumber);
        return record != nullptr ? record->get_love() : -1;
    }
    // A tap on the clear screen opens the pending event's popup; it is returned once its answers
    // take taps (null when they never do).
    static BattleTeamAffectionPopup* OpenTheLoveEvent(BattleClearPopup* screen)
    {
        if (!TapTheClearScreen(screen))
            return nullptr;
        BattleTeamAffectionPopup* popup = PopupPanelManager::get_Instance()->get_TeamAffectionPopup();
        if (popup == nullptr || !popup->get_gameObject()->get_activeInHierarchy())
            return nullptr;
        const bool ready = accept::RunPassesUntil([popup] {
            for (int i = 0; i < 3; ++i)
            {
                KTransform* button = Path(popup->get_transform(), ("Btn" + std::to_string(i)).c_str());
                auto* message = button != nullptr ? button->GetComponent<zunda::UIButtonMessage>() : nullptr;
                if (!Shown(button) || message == nullptr || !message->get_enabled())
                    return false;
            }
            return true;
        });
        return ready ? popup : nullptr;
    }

    // A played match with the love event pending, its answer answered by the world (or refused):
    // the clear screen and the popup its tap opened.
    static void OpenAPendingLoveEvent(bool refused, BattleClearPopup*& screen,
                                      brask::Ref<BattleTeamAffectionPopup>& popup)
    {
        ASSERT_TRUE(StartTheMatch()) << "the battle scene never came";
        ASSERT_NO_FATAL_FAILURE(PendTheLoveEvent(refused));
        screen = ReachTheClearScreen();
        ASSERT_NE(screen, nullptr) << "the clear screen never came";
        PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
        ASSERT_EQ(assets.TeamAffectionId, kLoveEvent) << "the world's love event never reached the player";
        EXPECT_EQ(assets.TeamAffectionCard, s_LoveNumber) << "on the account's card";
        popup = OpenTheLoveEvent(screen);
        ASSERT_NE(popup, nullptr) << "the tap never opened the event's answers";
    }

    // A free match of two sides made in code, in the "Battle" scene with its opening run, and the
    // ranks the level bar reads (the content's, as the world reckons levels by them), each with its own
    // stamina limit; false when the scene never came.
    static bool StartTheMatch(int32_t matchId = kMatchId)
    {
        MatchManager::InitSendFailCompleteMsg();
        s_World->Install();
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(Side<Player>(FormationType::f433));
        info->set_RivalPlayer(Side<Enemy>(FormationType::f343));
        Match* match = Match::New();
        match->set_match_id(matchId);
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        // The lobby an earlier test's tap left for may still be loading: the battle's load goes in
        // behind it, and the lobby, let in first, opens the first start's tutorial (no account is
        // signed in). Its overlay would take the match's taps and its run the back key (the
        // match's screens do not take the key while a tutorial runs): the match is played as by a
        // player past the tutorial, cleared on every pass until the battle stands.
        if (!battleaccept::LoadBattleScene([] {
                s_World->Install();
                TutorialService::Current().AllClearTutorialSystem();
            }) ||
            !battleaccept::RunOpening())
            return false;
        info->m_eContentType = eCONTENT::NORMAL;
        info->m_eChapterType = eCHAPTER::FREE;
        DBManager* db = DBManager::get_Instance();
        if (db->m_Ranks == nullptr || db->m_Ranks->get_Count() == 0)
        {
            // The content's levels, by which the world raises the account's level.
            db->Init();
            for (int32_t level = 1; level <= content::kTopRank; ++level)
            {
                Rank* rank = Rank::New();
                rank->set_Pl_Rank(level);
                rank->set_Pl_Req_Exp(content::RankOf(level).requiredExp);
                rank->set_Pl_Max_St(content::RankOf(level).maxStamina);
                db->m_Ranks->Add(rank);
            }
        }
        // The tables' manager may have put its tables in the place of the world's: the world's
        // characters, which the rewards are, come back.
        s_World->Install();
        return true;
    }

    static inline bool s_Launched = false;
    static inline bool s_SoundManager = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
    static inline std::unique_ptr<servers::LoopbackGameServer> s_Server;
    // The character number (and id) of the card the pending love event asks about.
    static inline int32_t s_LoveNumber = 0;
};

TEST_F(ClearScreenInThePlayer, AWonMatchsResultAndClearScreenWaitForTheLevelUpOpenTheBoxesAndLeaveForTheLobby)
{
    ASSERT_TRUE(StartTheMatch(kBoxMatch)) << "the battle scene never came";
    BattleInfo* info = BattleInfo::get_Instance();
    DBManager* db = DBManager::get_Instance();
    // Level 9 before the match; the world's answer reaches level 10, 50 into it.
    PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
    assets.EffectHomeLv = kLevelBefore;
    assets.AssetInfo().HomeLv = kLevelBefore;
    ASSERT_NO_FATAL_FAILURE(HoldTheAccountOneLevelShort());
    // The report is a new one of the account (the code starts the match without the start request
    // the world counts): not an earlier test's report, answered again.
    CountAMatchStarted();
    testsupport::RegisterSoundBundle("snd_match_win");
    ASSERT_EQ(Playing("snd_match_win"), 0);
    // The match ends 1 to 0: the end state reports it and the answer opens the result.
    BattlePlayManager* engine = BattlePlayManager::get_Instance();
    CBattleGameContent* user = engine->GetGameContent(ePLAYER::PLAYER_USER);
    CBattleGameContent* rival = engine->GetGameContent(ePLAYER::PLAYER_RIVAL);
    user->set_Score(1);
    rival->set_Score(0);
    BattleSceneManager::get_Instance()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_STAGEEND);
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(accept::RunPassesUntil([popups] { return Shown(popups->m_TransformResult.Get()); }))
        << "the server's answer never opened the result";
    int winSounds = Playing("snd_match_win");
    EXPECT_EQ(engine->StageResult, eSTAGERESULT::WIN);
    EXPECT_EQ(info->ExpAccountGained, servers::kMatchRoadExp) << "the gains of the answer";
    EXPECT_EQ(info->GoldGained, servers::kMatchRoadGold);
    EXPECT_EQ(assets.AssetInfo().HomeLv, kLevelBefore + 1) << "the level the server reports";
    EXPECT_EQ(assets.EffectHomeLv, kLevelBefore) << "the level shown so far";

    brask::Ref<KTransform> result = popups->m_TransformResult.Get();
    EXPECT_EQ(ShownChildren(Path(result.Get(), "MovePopup/SymbolResult")), "Win");
    EXPECT_EQ(ShownChildren(Path(result.Get(), "MovePopup/SymbolBG")), "Win");
    KTransform* playerTotal = Path(result.Get(), "MovePopup/LabelData/Player/TotalPoint");
    ASSERT_NE(playerTotal, nullptr);
    ASSERT_TRUE(accept::RunPassesUntil([&] {
        winSounds = std::max(winSounds, Playing("snd_match_win"));
        return playerTotal->GetComponent<CGraduallyIncreaseNum>() != nullptr;
    })) << "the panel never arrived";
    EXPECT_EQ(winSounds, 1) << "the win's sound, once";
    const float arrived = KestoEngine::Time::get_time();

    // The panel at rest: each block's score drawn inside the glyph quads of its number.
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    struct Score
    {
        const char* path;
        const char* text;
    };
    for (const Score& s :
         {Score{"MovePopup/LabelData/Player/Score", "1"}, Score{"MovePopup/LabelData/Rival/Score", "0"}})
    {
        SCOPED_TRACE(s.path);
        EXPECT_EQ(TextAt(result.Get(), s.path), s.text);
        zunda::UILabel* label = Path(result.Get(), s.path)->GetComponent<zunda::UILabel>();
        const std::vector<int> ink = labelaccept::GlyphInk(*frame, label, nullptr, 60);
        ASSERT_EQ(ink.size(), 1u) << "one glyph quad for " << s.text;
        EXPECT_GE(ink[0], 10) << "the digit's ink";
    }
    ASSERT_TRUE(RunUntilTime(arrived, 0.25f));
    EXPECT_EQ(TextAt(result.Get(), "MovePopup/LabelData/Player/TotalPoint"), "0") << "until 0.3 s after the arrival";
    ASSERT_TRUE(RunUntilTime(arrived, 0.85f));
    EXPECT_EQ(TextAt(result.Get(), "MovePopup/LabelData/Player/TotalPoint"),
              std::to_string(engine->GetMatchTotalPoint(user)));
    EXPECT_EQ(TextAt(result.Get(), "MovePopup/LabelData/Rival/TotalPoint"),
              std::to_string(engine->GetMatchTotalPoint(rival)));
    EXPECT_LE(Playing("snd_match_win"), 1) << "and not again";

    // The close opens the clear screen from the build's prefab.
    ASSERT_TRUE(battleaccept::TapButtonAndDeliver(Path(result.Get(), "MoveBtn")));
    EXPECT_FALSE(Shown(result.Get()));
    KTransform* clear = popups->m_TransformClear.Get();
    ASSERT_NE(clear, nullptr) << "the close never opened the clear screen";
    BattleClearPopup* screen = clear->GetComponent<BattleClearPopup>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->ParentClearPopup.Get(), nullptr) << "the screen came from the build's prefab";
    ASSERT_NE(screen->RankUpEff.Get(), nullptr) << "with its level-up banner";
    const float shownAt = KestoEngine::Time::get_time();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Shown(screen->ParentClearPopup.Get()); }));
    EXPECT_NEAR(KestoEngine::Time::get_time() - shownAt, BattleClearPopup::c_fInfoStepDelay, 0.05f)
        << "the info step 2.45 s after the start";
    EXPECT_TRUE(screen->m_bWillShowRankup);
    ASSERT_TRUE(TapTheClearScreen(screen));
    EXPECT_FALSE(screen->m_bShowedItem) << "taps wait for the level-up";

    // The bar fills within its second and the banner plays the new level; taps wait until it ends.
    RankUpEffect* banner = screen->RankUpEff.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return banner->get_gameObject()->get_activeSelf(); }))
        << "the banner never played";
    EXPECT_EQ(banner->m_RankLabel->get_text()->ToUTF8(), std::to_string(kLevelBefore + 1));
    EXPECT_EQ(assets.EffectHomeLv, kLevelBefore + 1);
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(TapTheClearScreen(screen));
    EXPECT_FALSE(screen->m_bShowedItem) << "no tap while the banner plays";
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !screen->m_bWillShowRankup; }));
    EXPECT_FALSE(banner->get_gameObject()->get_activeSelf()) << "the banner ended";
    ASSERT_TRUE(popups->get_IsRankupRewardOpen()) << "the rank-up popup follows";
    KTransform* reward = popups->m_TransformRankupReward.Get();
    EXPECT_EQ(TextAt(reward, "LabelRank"), std::to_string(kLevelBefore + 1));
    ASSERT_NE(db->GetRank(kLevelBefore + 1), nullptr) << "the build's ranks";
    EXPECT_EQ(TextAt(reward, "Stamina/LabelPrevValue"), std::to_string(db->GetRank(kLevelBefore)->get_Pl_Max_St()));
    EXPECT_EQ(TextAt(reward, "Stamina/LabelNextValue"), std::to_string(db->GetRank(kLevelBefore + 1)->get_Pl_Max_St()));

    // The first tap opens the boxes 0.2 s apart and presents the new card.
    ShowEffect* reveal = PopupPanelManager::get_Instance()->m_ShowEffect.Get();
    ASSERT_TRUE(battleaccept::TapButtonAndDeliver(Path(screen->get_transform(), "AlphaBtn")));
    ASSERT_TRUE(reveal->GetComponent<KestoEngine::Collider>()->get_enabled()) << "the new card's reveal";
    EXPECT_EQ(reveal->m_InvenCard->get_ID(), kNewReward);
    KTransform* back1 = Path(screen->ParentClearPopup.Get(), "Box1/BoxBack");
    ASSERT_NE(back1, nullptr);
    EXPECT_FALSE(Shown(Path(screen->ParentClearPopup.Get(), "Box0/BoxBack")));
    const float firstOpen = KestoEngine::Time::get_time();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !Shown(back1); }));
    EXPECT_NEAR(KestoEngine::Time::get_time() - firstOpen, 0.2f, 0.05f);
    ASSERT_TRUE(accept::RunPasses(30));
    // The reveal takes its closing tap once its caption is in.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return reveal->GetComponent<zunda::UIButtonMessage>()->get_enabled(); }))
        << "the reveal's caption never came in";
    ASSERT_TRUE(battleaccept::TapOn(reveal->get_transform(), uikit::DeviceProfile{}.screen.scale));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !reveal->GetComponent<KestoEngine::Collider>()->get_enabled(); }))
        << "the tap never closed the reveal";

    // The next tap leaves: no friend, no powerful enemy, a win.
    ASSERT_TRUE(TapTheClearScreen(screen));
    EXPECT_EQ(LoadSceneManager::get_Instance()->eLoadScene, eSCENE::MAIN);
    for (User* side : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
        for (int32_t i = 0; i < side->m_CardList->get_Count(); ++i)
            EXPECT_EQ(side->m_CardList->get_Item(i), nullptr) << "battle card " << i;
    EXPECT_TRUE(MatchManager::StoredFailMatchText().empty()) << "the answered report is not kept";
}
// With a team-affection event pending, a clear-screen tap opens its popup; the third answer goes to
// the server 0.6 s later, and the triple success of the reply raises the love by 2; the popup goes
// 2 s after the result and the next tap reveals the boxes.
TEST_F(ClearScreenInThePlayer, APendingLoveEventOpensOnATapItsThirdAnswerGoesOutAndTheReplyRaisesTheLove)
{
    BattleClearPopup* screen = nullptr;
    brask::Ref<BattleTeamAffectionPopup> popup;
    ASSERT_NO_FATAL_FAILURE(OpenAPendingLoveEvent(false, screen, popup));
    User* user = static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer());
    EXPECT_EQ(popup->TaEventCardInfo.Get(), user->m_CardList->get_Item(2)) << "the own card of the character";

    const size_t journalBefore = accept::JournalLines().size();
    const size_t receivedBefore = s_Server->Received().size();
    ASSERT_TRUE(battleaccept::TapButtonAndDeliver(Path(popup->get_transform(), "Btn2")));
    const float pressed = KestoEngine::Time::get_time();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return popup->m_LoveResult.Get() != nullptr; })) << "the reply never came";
    ASSERT_NE(popup->m_TaEffect, nullptr) << "the prefab has the reply's hearts";

    // Sent on the pass 0.6 s after the tap, as EE 00 0F 00 00 00, the character's id, the event, 04.
    const std::vector<std::string> lines = accept::JournalLines();
    int sent = -1;
    for (size_t i = journalBefore; i < lines.size() && sent < 0; ++i)
        if (lines[i].find("ReqSendMsg CS_LoveResult") != std::string::npos)
            sent = static_cast<int>(i);
    ASSERT_GE(sent, 0) << "the answer was never sent";
    const double sentAt = accept::TimeOfPass(lines, accept::PassOfLine(lines, sent));
    EXPECT_GE(sentAt - pressed, 0.6 - 1e-4);
    EXPECT_LT(sentAt - pressed, 0.6 + 1.5 / 60.0);
    const int32_t character = CharInfoOf(popup->TaEventCardInfo->data)->get_Ch_ID();
    servers::FrameBytes expected = {0xEE, 0x00, 0x0F, 0x00, 0x00, 0x00};
    for (int32_t value : {character, kLoveEvent})
        for (int b = 0; b < 4; ++b)
            expected.push_back(static_cast<uint8_t>((static_cast<uint32_t>(value) >> (8 * b)) & 0xFF));
    expected.push_back(0x04);
    int requests = 0;
    const std::vector<servers::GameFrame> received = s_Server->Received();
    for (size_t i = receivedBefore; i < received.size(); ++i)
        if (const servers::GameFrame& frame = received[i]; frame.id == Id(MSG_COMMAND::CS_LOVE_RESULT))
        {
            ++requests;
            EXPECT_EQ(frame.bytes, expected);
        }
    EXPECT_EQ(requests, 1) << "one answer";

    // The triple success: its hearts, the world's points ("+3"), the love that much higher, then the
    // result's level out of 30.
    bool triple = false, single = false, breaking = false;
    ASSERT_TRUE(accept::RunPassesUntil([&] {
        triple = triple || popup->m_TaEffect->m_Success3MainHtP->get_activeSelf();
        single = single || popup->m_TaEffect->m_SuccessMainHtP->get_activeSelf();
        breaking = breaking || popup->m_TaEffect->m_FailMainHtP->get_activeSelf();
        return popup->ParentResult->get_gameObject()->get_activeSelf();
    })) << "the hearts never ended in the result";
    const float resultAt = KestoEngine::Time::get_time();
    EXPECT_TRUE(triple) << "the triple success's heart";
    EXPECT_FALSE(single);
    EXPECT_FALSE(breaking);
    EXPECT_EQ(popup->m_nTeamAffectionPoint, kThirdAnswerPoints);
    ASSERT_NE(popup->LabelSuccess, nullptr);
    EXPECT_EQ(popup->LabelSuccess->get_text()->ToUTF8(), "+" + std::to_string(kThirdAnswerPoints));
    EXPECT_EQ(Love(), kLoveBefore + kThirdAnswerPoints);
    EXPECT_EQ(TextAt(popup->get_transform(), "Result/LabelResultPoint"),
              "[FF3482]" + std::to_string(kLoveBefore + kThirdAnswerPoints) + "[-] / 30");

    // Gone 2 s after the result, the event no longer pending; the next tap reveals the boxes.
    ASSERT_TRUE(RunUntilTime(resultAt, BattleTeamAffectionPopup::c_fCloseDelay - 0.1f));
    EXPECT_TRUE(KestoEngine::Object::op_Implicit(popup.Get())) << "not before 2 s";
    ASSERT_TRUE(RunUntilTime(resultAt, BattleTeamAffectionPopup::c_fCloseDelay + 0.1f));
    EXPECT_FALSE(KestoEngine::Object::op_Implicit(popup.Get())) << "the popup is gone 2 s after the result";
    EXPECT_EQ(PlayerAssetManager::get_Instance().TeamAffectionCard, 0);
    EXPECT_FALSE(screen->m_bShowedItem);
    ASSERT_TRUE(TapTheClearScreen(screen));
    EXPECT_TRUE(screen->m_bShowedItem) << "the tap after the event reveals the boxes";
    ASSERT_TRUE(accept::RunPasses(60));
    EXPECT_FALSE(Shown(Path(screen->ParentClearPopup.Get(), "Box0/BoxBack")));
    EXPECT_FALSE(Shown(Path(screen->ParentClearPopup.Get(), "Box1/BoxBack")));
}

// An error reply to the answer hides the popup and opens the notice box; the love stays.
TEST_F(ClearScreenInThePlayer, AnErrorReplyToTheLoveAnswerHidesThePopupOpensTheNoticeAndKeepsTheLove)
{
    BattleClearPopup* screen = nullptr;
    brask::Ref<BattleTeamAffectionPopup> popup;
    ASSERT_NO_FATAL_FAILURE(OpenAPendingLoveEvent(true, screen, popup));
    ASSERT_TRUE(battleaccept::TapButton(Path(popup->get_transform(), "Btn0")));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return popup->m_LoveResult.Get() != nullptr; })) << "the reply never came";
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf()) << "the popup hides";
    MsgBoxYNBehaviour* notice = PopupPanelManager::get_Instance()->MsgBoxNotice.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->get_gameObject()->get_activeSelf()) << "the notice box opens";
    ASSERT_NE(notice->get_DescID(), nullptr);
    EXPECT_EQ(notice->get_DescID()->ToUTF8(), "ui_battleresult_love_error");
    EXPECT_EQ(Love(), kLoveBefore) << "the love stays";
    EXPECT_EQ(PlayerAssetManager::get_Instance().TeamAffectionCard, 0) << "the event no longer pending";
}
} // namespace
