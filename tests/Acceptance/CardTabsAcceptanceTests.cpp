// The card detail's chains in the running player: the login road (the world's login brings the
// account's completed chains: links 1 to 3 of the fixture's first character), the lobby's
// card-management entry, a long press on the card of that character (whose chain has four links),
// whose story page shows links 1 to 3 completed and link 4 open; a tap on link 4 sends
// CS_MiniCollection to the world and shows nothing until the answer: the account holds cards of
// the link's first two partners, not of the third, so the chain popup opens with the third partner
// and the start button dimmed. The player runs in a child process on the loopback world, which
// writes what it saw to small files. A won match completes the running link: the child wins the
// fixture's match (its team holds the chain's character and the link's partners) on automatic play,
// the world completes the link at its design target, and after the taps home the story page shows
// the fourth link on. A completion that reaches the lobby (a late answer) shows its presentation
// when a reward box closes, then the whole chain's notice.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleGameContent.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/player/CharChainManager.h"
#include "game/player/MatchManager.h"
#include "scripting-api/application/FixedRandomSeed.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/CardListEngineSide.h"
#include "tests/Acceptance/CardTabsEngineSide.h"
#include "tests/Acceptance/CardTabsNoticesEngineSide.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/CharacterWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/MatchRoadReplies.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace tabs = cardtabsaccept;
namespace fixture = content::matchfixture;
using fullmatchroad::Env;

constexpr double kChildSeconds = 200.0;
constexpr double kStepSeconds = 20.0;
constexpr uint16_t kCardList = 255;
constexpr uint16_t kMiniCollection = 331;
constexpr uint16_t kMiniCollectionAnswer = 332;
constexpr uint16_t kCollectionList = 163;
constexpr double kVoicePitchSeconds = 1.1;
constexpr double kQuickPressSeconds = 0.5;
// The won match's fixed random stream; the frame rate it is played at (the clock, the fixed steps
// and the tweens run on the same virtual time in a sixth of the passes) and its bound of passes (ten
// virtual minutes: a match of 45 game minutes ends well within them).
constexpr uint32_t kMatchSeed = 20270310;
constexpr int32_t kMatchFramesPerSecond = 10;
constexpr int kMatchPasses = kMatchFramesPerSecond * 60 * 10;

// The ten voice lines of a player card, in the speaker's order.
std::vector<std::string> VoiceLines()
{
    std::vector<std::string> lines;
    for (const char* line :
         {"battle1", "battle2", "battle3", "win1", "win2", "win3", "skill1", "skill2", "lose1", "lose2"})
        lines.push_back("snd_" + std::to_string(fixture::kHeldFirstSoundId) + "_" + line);
    return lines;
}

// SC_CharacterChain: error code, command, position, character, mission value.
std::vector<uint8_t> ChainFrame(uint8_t command, uint8_t position)
{
    FrameBuilder b(329);
    b.U8(0).U8(command).U8(position).I32(fixture::kHeldFirstId).I32(0);
    return b.Finish();
}

using screenaccept::YesNo;

// The world's account with links 1 to 3 of the fixture's first character completed, and `running`
// the chain it runs (none, or link 4 part of the way).
void CompleteTheFirstThreeLinks(servers::LoopbackGameServer& server,
                                const std::optional<servers::RunningChain>& running)
{
    servers::SetChainsOf(server.World(), servers::kPlayerAccount,
                         {{fixture::kHeldFirstId, 1}, {fixture::kHeldFirstId, 2}, {fixture::kHeldFirstId, 3}}, running);
}

// ---- The child. CT_HOME is the device, CT_INFO the app's settings, CT_OUT the folder of results.
TEST(CardTabsChild, DISABLED_Run)
{
    const std::string out = Env("CT_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("CT_HOME"), Env("CT_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(tabs::LongPressCardOf(fixture::kHeldFirstId)) << "no entry shows the chain's character";
    ASSERT_TRUE(accept::RunPasses(3));
    tabs::ChooseStoryTab();
    ASSERT_TRUE(accept::RunPasses(3));
    std::vector<std::string> story = {YesNo(cardlistaccept::CardInfoShown()), YesNo(tabs::StoryPageShown())};
    for (const std::string& item : tabs::ChainItems())
        story.push_back(item);
    story.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/story.png")));
    road::WriteLines(out, "story", story);

    tabs::TapChainItem(3);
    road::WriteLines(out, "asked", {YesNo(tabs::ChainPopupShown())});
    ASSERT_TRUE(accept::RunPassesUntil([] { return tabs::ChainPopupShown(); }, kStepSeconds))
        << "the chain popup never opened";
    ASSERT_TRUE(accept::RunPasses(3));
    std::vector<std::string> chain = tabs::ChainPartners();
    chain.push_back(tabs::StartButton());
    chain.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/chain.png")));
    road::WriteLines(out, "chain", chain);

    // The illustration enlarges over its backdrop and asks which forms are collected.
    tabs::CloseChainPopup();
    ASSERT_TRUE(accept::RunPassesUntil([] { return tabs::IllustrationSettled(); }, kStepSeconds))
        << "the illustration never came to rest";
    const std::string before = tabs::Illustration();
    const bool tapped = tabs::TapIllustration();
    ASSERT_TRUE(accept::RunPasses(3));
    ASSERT_TRUE(accept::RunPassesUntil([] { return tabs::IllustrationSettled(); }, kStepSeconds))
        << "the illustration never finished enlarging";
    road::WriteLines(
        out, "enlarged",
        {before, YesNo(tapped), tabs::Illustration(), YesNo(labelaccept::SavePresentedFrame(out + "/enlarged.png"))});

    // Eleven speaker presses 1.1 s apart, each followed 0.5 s later by one that is ignored.
    tabs::RegisterSounds(VoiceLines());
    std::vector<std::string> voices;
    for (int i = 0; i < 11; ++i)
    {
        const double at = tabs::Now();
        const std::string asked = tabs::PressSpeaker();
        ASSERT_TRUE(road::RunUntilTime(at + kQuickPressSeconds));
        const std::string quick = tabs::PressSpeaker();
        voices.push_back(asked + (quick == asked ? "" : " then " + quick));
        ASSERT_TRUE(road::RunUntilTime(at + kVoicePitchSeconds));
    }
    road::WriteLines(out, "voices", voices);
}

// The completed link's notices queued in the lobby show when a reward box closes: the link's
// presentation, then the whole chain's notice; what was seen in `out`/achievement.
void WatchTheChainAchievement(const std::string& out)
{
    tabs::RegisterSounds({"snd_achievement"});
    const int queued = tabs::QueuedNotices();
    ASSERT_TRUE(tabs::OpenAndCloseARewardBox()) << "the reward box did not open and close";
    ASSERT_TRUE(accept::RunPassesUntil([] { return tabs::ChainAchievementShown(); }, kStepSeconds))
        << "the chain achievement never showed";
    const double shownAt = tabs::Now();
    ASSERT_TRUE(road::RunUntilTime(shownAt + 1.4));
    const std::string icon = tabs::ChainAchievementIcon();
    const bool frame = labelaccept::SavePresentedFrame(out + "/achievement.png");
    ASSERT_TRUE(accept::RunPassesUntil([] { return !tabs::ChainAchievementShown(); }, kStepSeconds))
        << "the chain achievement never went";
    const double goneAfter = tabs::Now() - shownAt;
    ASSERT_TRUE(accept::RunPasses(30));
    std::vector<std::string> notices = tabs::GeneralNotices();
    road::WriteLines(out, "achievement",
                     {std::to_string(queued), icon, YesNo(frame), std::to_string(tabs::EffectPlays("snd_achievement")),
                      goneAfter > 3.5 ? "late" : "early", std::to_string(notices.size()),
                      notices.empty() ? "" : notices[0], tabs::DesignText("ui_chain_allclear_information"),
                      std::to_string(tabs::QueuedNotices())});
}

// The chain's fourth link completes while the player is in the lobby (its answer came late, after
// the match was left); the notices show when a reward box closes.
TEST(CardTabsChild, DISABLED_ChainAchievement)
{
    const std::string out = Env("CT_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(cardlistaccept::ReachTheCardList(Env("CT_HOME"), Env("CT_INFO"), failure)) << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    WatchTheChainAchievement(out);
}

// From a match's end to the lobby by the taps a person makes there (as scripts/play.route's stretch
// after a match does): the result's close, the clear screen's taps, a partner's friend request and a
// love question declined or answered, home. True once the lobby stands.
bool TapHomeFromTheMatch(double seconds)
{
    const char* const steps[][2] = {
        {"BattleResultPopup", "MoveBtn"}, {"MsgBoxReqFriend", "BtnNo"},     {"BattleTeamAffectionPopup(Clone)", "Btn0"},
        {"BattleClearPopup", "BtnHome"},  {"BattleClearPopup", "AlphaBtn"}, {"MsgBoxYN", "BtnNo"}};
    const double end = tabs::Now() + seconds;
    while (tabs::Now() < end)
    {
        if (game::MenuMain* menu = game::MenuMain::instance.Get(); brask::IsAlive(menu) && screenaccept::Shown(menu))
            return true;
        for (const auto& step : steps)
        {
            KestoEngine::GameObject* screen = KestoEngine::GameObject::Find(brask::String::New(step[0]));
            KestoEngine::Transform* button =
                screenaccept::Shown(screen) ? lobbytaps::Descendant(screen->get_transform(), step[1]) : nullptr;
            if (button != nullptr && screenaccept::Shown(button->get_gameObject()) && screenaccept::Tap(button))
                break;
        }
        if (!road::RunUntilTime(tabs::Now() + 0.5))
            return false;
    }
    return false;
}

// The chain's fourth link runs one win short of its target: the fixture's match (its team holds the
// chain's character and the link's partners) played on automatic play to its end; a win reports the
// link to the world, whose answer completes it. Then home by taps and the card detail's story page.
TEST(CardTabsChild, DISABLED_ChainWon)
{
    const std::string out = Env("CT_OUT");
    ASSERT_FALSE(out.empty());
    KestoEngine::FixScriptRandomSeed(kMatchSeed);
    std::string failure;
    ASSERT_NE(road::OpenTheLobby(Env("CT_HOME"), Env("CT_INFO"), 240.0, 60.0, failure), nullptr) << failure;
    KestoEngine::Application::set_targetFrameRate(kMatchFramesPerSecond);
    ASSERT_TRUE(road::FillTheFixturesBattle()) << "the fixture's cards or match row are missing";
    game::MatchManager::InitSendFailCompleteMsg();
    ASSERT_TRUE(road::LoadTheBattle(120.0)) << "the battle scene never came:\n" << road::RoadLines();
    game::BattleSceneManager* scene = game::BattleSceneManager::get_Instance();
    ASSERT_NE(scene, nullptr);
    for (int passes = 0;
         passes < kMatchPasses && scene->m_CurrentBattleState != game::eSTATE_BATTLESCENE::STATE_STAGEEND; ++passes)
    {
        if (game::BattleAutoAIManager* autoPlay = game::BattleAutoAIManager::get_Instance())
            autoPlay->m_ReserveAuto = true;
        ASSERT_TRUE(accept::RunPasses(1));
    }
    ASSERT_EQ(scene->m_CurrentBattleState, game::eSTATE_BATTLESCENE::STATE_STAGEEND) << "the match never ended";
    game::BattlePlayManager* play = game::BattlePlayManager::get_Instance();
    const int32_t goals = play->GetGameContent(game::ePLAYER::PLAYER_USER)->get_Score();
    const int32_t against = play->GetGameContent(game::ePLAYER::PLAYER_RIVAL)->get_Score();
    // The world's answer to the link's report clears the running chain.
    game::CharChainManager* chains = game::CharChainManager::get_Instance();
    const bool answered = accept::RunPassesUntil([chains] { return chains->CurChainPosition == 0; }, kStepSeconds);
    road::WriteLines(out, "match",
                     {std::to_string(goals) + "-" + std::to_string(against), YesNo(answered),
                      std::to_string(tabs::QueuedNotices()), YesNo(chains->IsFullCompleted(fixture::kHeldFirstId))});
    ASSERT_TRUE(TapHomeFromTheMatch(120.0)) << "the taps never brought the lobby back:\n" << road::RoadLines();
    ASSERT_TRUE(road::CloseTheOfferAfterAMatch(kStepSeconds)) << "the lobby's offer stayed over it";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(lobbytaps::TapCardMenuButton(game::MenuMain::instance.Get(), "EnchantBtn"));
    ASSERT_TRUE(accept::RunPassesUntil([] { return cardlistaccept::CardListShown(); }, kStepSeconds));
    ASSERT_TRUE(accept::RunPasses(10));
    ASSERT_TRUE(tabs::LongPressCardOf(fixture::kHeldFirstId)) << "no entry shows the chain's character";
    ASSERT_TRUE(accept::RunPasses(3));
    tabs::ChooseStoryTab();
    ASSERT_TRUE(accept::RunPasses(3));
    std::vector<std::string> story = {YesNo(tabs::StoryPageShown())};
    for (const std::string& item : tabs::ChainItems())
        story.push_back(item);
    story.push_back(YesNo(labelaccept::SavePresentedFrame(out + "/won.png")));
    road::WriteLines(out, "story", story);
}

// ---- The tests.

// The child `name` on the world's device and settings, writing to `out`.
bool RunChild(const char* name, road::LoopbackWorld& world, const std::string& out, std::string& log)
{
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    return road::RunChildToItsEnd(name, {"CT_HOME=" + home, "CT_INFO=" + world.InfoPath(), "CT_OUT=" + out}, out,
                                  kChildSeconds, log);
}

// With CT_KEEP_FRAMES set, the child's frames are copied there to be looked at.
void KeepFrames(const std::string& out, std::initializer_list<const char*> frames)
{
    if (const char* keep = std::getenv("CT_KEEP_FRAMES"))
        for (const char* frame : frames)
            std::filesystem::copy_file(out + "/" + frame, std::string(keep) + "/" + frame,
                                       std::filesystem::copy_options::overwrite_existing);
}

TEST(CardTabsAcceptance, TheStoryPageShowsTheChainAndAnOpenLinkAsksTheServerWhichPartnersAreHeld)
{
    // The game server runs here: it holds the mini collection's answer back (a fault of timing) on an account whose
    // chain links the program's options do not set up.
    road::LoopbackWorld world("card-tabs");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    // Link 4's partners are the next three held characters: the account holds no card of the
    // third (its card is another of the midfield's characters).
    std::vector<game::BasicCard> held = fixture::HeldRecords();
    for (game::BasicCard& card : held)
        if (card.iId == fixture::kHeldFirstId + 3)
            card.iId = fixture::kHeldFirstId + 4;
    server->SetHeldCards(held, {fixture::HeldTeamRecord()});
    CompleteTheFirstThreeLinks(*server, std::nullopt);
    // The mini collection's answer waits until the child has written what it saw after the tap,
    // so that "nothing before the answer" is read while the answer is surely out.
    server->Hold(kMiniCollectionAnswer);
    const std::string out = testfolders::NewFolder("card-tabs-child");
    std::atomic<bool> childDone{false};
    std::thread release([&] {
        while (!childDone && !std::filesystem::exists(out + "/asked"))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server->Release(kMiniCollectionAnswer);
    });
    std::string log;
    const bool ended = RunChild("CardTabsChild.DISABLED_Run", world, out, log);
    childDone = true;
    release.join();
    ASSERT_TRUE(ended) << "the child did not end in time:\n" << log;

    const std::vector<std::string> story = road::ReadLines(out, "story");
    ASSERT_EQ(story.size(), 7u) << log;
    EXPECT_EQ(story[0], "yes") << "the long press opens the card detail";
    EXPECT_EQ(story[1], "yes") << "on its story page";
    EXPECT_EQ(story[2], "chemiCon_loveOn_m");
    EXPECT_EQ(story[3], "chemiCon_friendOn_m");
    EXPECT_EQ(story[4], "chemiCon_rloveOn_m");
    EXPECT_EQ(story[5], "chemiCon_rivalOff_m") << "link 4 is open";
    EXPECT_EQ(story[6], "yes") << "the story page's frame was kept (story.png)";

    // The open link asks for its mini collection and shows nothing until the answer.
    const std::vector<std::vector<uint8_t>> sent = road::ReceivedFrames(*server, kMiniCollection);
    ASSERT_EQ(sent.size(), 1u) << log;
    const uint32_t id = static_cast<uint32_t>(fixture::kHeldFirstId);
    const std::vector<uint8_t> mini = {0x4B,
                                       0x01,
                                       0x0B,
                                       0x00,
                                       0x00,
                                       0x00,
                                       static_cast<uint8_t>(id & 0xFF),
                                       static_cast<uint8_t>((id >> 8) & 0xFF),
                                       static_cast<uint8_t>((id >> 16) & 0xFF),
                                       static_cast<uint8_t>(id >> 24),
                                       0x04};
    EXPECT_EQ(sent[0], mini);
    const std::vector<std::string> asked = road::ReadLines(out, "asked");
    ASSERT_EQ(asked.size(), 1u) << log;
    EXPECT_EQ(asked[0], "no") << "nothing shows before the answer";

    const std::vector<std::string> chain = road::ReadLines(out, "chain");
    ASSERT_EQ(chain.size(), 7u) << log;
    EXPECT_EQ(chain[0], "1.0 no");
    EXPECT_EQ(chain[1], "1.0 no");
    EXPECT_EQ(chain[2], "0.3 yes") << "the third partner is not held";
    EXPECT_EQ(chain[3], "hidden");
    EXPECT_EQ(chain[4], "hidden");
    EXPECT_EQ(chain[5], "0.3 no") << "the start button is dimmed and takes no press";
    EXPECT_EQ(chain[6], "yes") << "the popup's frame was kept (chain.png)";

    // A base card's illustration asks for the collection once.
    const std::vector<std::string> enlarged = road::ReadLines(out, "enlarged");
    ASSERT_EQ(enlarged.size(), 4u) << log;
    EXPECT_EQ(enlarged[0].substr(0, 6), "no 0.6") << "beside the pages, no backdrop";
    EXPECT_EQ(enlarged[1], "yes");
    EXPECT_EQ(enlarged[2].substr(0, 7), "yes 1.3") << "enlarged over the backdrop";
    EXPECT_EQ(enlarged[3], "yes") << "the enlarged frame was kept (enlarged.png)";
    EXPECT_EQ(road::ReceivedFrames(*server, kCollectionList).size(), 1u);

    // The speaker asks for the ten lines in turn, then the first again; quick presses ask nothing.
    const std::vector<std::string> voices = road::ReadLines(out, "voices");
    ASSERT_EQ(voices.size(), 11u) << log;
    std::vector<std::string> lines = VoiceLines();
    lines.push_back(lines[0]);
    for (size_t i = 0; i < voices.size(); ++i)
        EXPECT_EQ(voices[i], lines[i]) << "press " << i + 1;
    KeepFrames(out, {"story.png", "chain.png", "enlarged.png"});
}

TEST(CardTabsAcceptance, AWonMatchWithTheChainsPartnersCompletesItsRunningLinkWhoseNoticesAndStoryPageShowIt)
{
    // The game server runs here: the account's running chain one win short of its target is a state the content server
    // program's options do not set up.
    road::LoopbackWorld world("card-tabs-won");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->SetHeldCards(fixture::HeldRecords(), {fixture::HeldTeamRecord()});
    servers::MatchRoadAccount account;
    account.newAccount = false;
    servers::ServeTheMatchRoad(*server, account);
    // Links 1 to 3 complete, link 4 running one win short of its target (5, the design data's).
    CompleteTheFirstThreeLinks(
        *server, servers::RunningChain{fixture::kHeldFirstId, 4, servers::ChainTarget(fixture::kHeldFirstId, 4) - 1});
    const std::string out = testfolders::NewFolder("card-tabs-won-child");
    std::string log;
    ASSERT_TRUE(RunChild("CardTabsChild.DISABLED_ChainWon", world, out, log)) << "the child did not end in time:\n"
                                                                              << log;
    const std::vector<std::string> match = road::ReadLines(out, "match");
    ASSERT_EQ(match.size(), 4u) << log;
    const int goals = std::stoi(match[0]);
    const int against = std::stoi(match[0].substr(match[0].find('-') + 1));
    ASSERT_GT(goals, against) << "the fixture's match was not won (" << match[0] << ")";
    // The win's report of the running link (command 2), once.
    const std::vector<std::vector<uint8_t>> reports =
        road::ReceivedFrames(*server, static_cast<uint16_t>(game::MSG_COMMAND::CS_CHARACTER_CHAIN));
    ASSERT_EQ(reports.size(), 1u) << log;
    const uint32_t id = static_cast<uint32_t>(fixture::kHeldFirstId);
    EXPECT_EQ(reports[0],
              (std::vector<uint8_t>{0x48, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x02, 0x04, static_cast<uint8_t>(id & 0xFF),
                                    static_cast<uint8_t>((id >> 8) & 0xFF), static_cast<uint8_t>((id >> 16) & 0xFF),
                                    static_cast<uint8_t>(id >> 24)}));
    EXPECT_EQ(match[1], "yes") << "the world's answer cleared the running chain";
    EXPECT_EQ(match[2], "2") << "the link and the whole chain: two notices";
    EXPECT_EQ(match[3], "yes");
    // The world holds all four links, none running.
    EXPECT_FALSE(servers::RunningChainOf(server->World(), servers::kPlayerAccount).has_value());
    const std::vector<game::BasicCompletedCharChain> completed =
        servers::CompletedChainsOf(server->World(), servers::kPlayerAccount);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(static_cast<int>(completed[0].position), 0x0F);
    // Back in the lobby by taps, the story page shows the fourth link completed.
    EXPECT_EQ(road::ReadLines(out, "story"),
              (std::vector<std::string>{"yes", "chemiCon_loveOn_m", "chemiCon_friendOn_m", "chemiCon_rloveOn_m",
                                        "chemiCon_rivalOn_m", "yes"}))
        << log;
    KeepFrames(out, {"won.png"});
}

TEST(CardTabsAcceptance, ACompletedChainLinkShowsItsPresentationWhenARewardBoxClosesThenTheAllClearNotice)
{
    // The game server runs here: the link's completion comes late with a scripted card list, a fault of timing.
    road::LoopbackWorld world("card-tabs-chain");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->SetHeldCards(fixture::HeldRecords(), {fixture::HeldTeamRecord()});
    // Links 1 to 3 are complete and link 4 runs, as the world's login tells; then the server's
    // completion of link 4 comes late, with card management's card list, in the lobby: scripted, as
    // a fault of timing (the world answers the won match's report in the match, as the test above
    // shows).
    CompleteTheFirstThreeLinks(*server, servers::RunningChain{fixture::kHeldFirstId, 4, 0});
    server->Respond(kCardList, std::vector<servers::FrameBytes>{CardListFrame(true, {}), ChainFrame(3, 4)});
    const std::string out = testfolders::NewFolder("card-tabs-chain-child");
    std::string log;
    ASSERT_TRUE(RunChild("CardTabsChild.DISABLED_ChainAchievement", world, out, log))
        << "the child did not end in time:\n"
        << log;
    const std::vector<std::string> seen = road::ReadLines(out, "achievement");
    ASSERT_EQ(seen.size(), 9u) << log;
    EXPECT_EQ(seen[0], "2") << "the link and the whole chain: two notices";
    EXPECT_EQ(seen[1], "chemiCon_rivalOn yes") << "the icon on, the stars out";
    EXPECT_EQ(seen[2], "yes") << "the presentation's frame was kept (achievement.png)";
    EXPECT_EQ(seen[3], "1") << "snd_achievement plays once";
    EXPECT_EQ(seen[4], "late") << "untouched, it stays up 3.5 s";
    EXPECT_EQ(seen[5], "1") << "its end shows one notice";
    EXPECT_EQ(seen[6], seen[7]) << "the all-clear information";
    EXPECT_EQ(seen[8], "0");
    KeepFrames(out, {"achievement.png"});
}
} // namespace
