// The computer player and automatic play in the running player on the game's build
// (make-play-data --game): the build's "Battle" scene, asked for through the loading scene, with
// two sides made in code placed by the scene's card panel. A computer turn of each character type
// locks the command panel at once, moves the targets (or, defending, the card) into place and shows
// the card with the weakest target 0.5 s after the next frame, and presses one command 0.2 s later; 200 generated
// situations decided twice from one seed press the same commands and leave the engine's stream alike; and the scene's
// auto button, tapped through the screen, hands the turn the player is choosing to the computer in a free chapter, is
// remembered for the next load of the scene, and opens the scene's notice box in a story chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/core/Chapter.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ShellTap.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/PressedCommands.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using Line = eBATTLEPLAY_POSITION;
constexpr double kScale = 2.0; // the screen's points to pixels

template <class T> T* Find()
{
    return static_cast<T*>(KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<T>()));
}

class ComputerPlayerInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.gameScenes = true;
        device.screenWidth = 480;
        device.screenHeight = 320;
        device.screenScale = kScale;
        s_Launched = accept::LaunchPlayer(device);
        if (!s_Launched)
            return;
        s_World = new card_test::CardTestWorld();
        s_Loaded = LoadBattle();
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_Loaded) << "the battle scene never came";
    }

    // Loads "Battle" through the loading scene, its match's sides in BattleInfo as a match is
    // arranged before its scene is asked for, and waits for a new scene manager and auto button.
    static bool LoadBattle()
    {
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(Side<Player>(FormationType::f433, Line::POS_FW));
        info->set_RivalPlayer(Side<Enemy>(FormationType::f343, Line::POS_DF));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        BattleAutoAIManager* before = BattleAutoAIManager::get_Instance();
        LoadSceneManager::get_Instance()->LoadScene(eSCENE::BATTLE);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (BattleSceneManager::get_Instance() == nullptr || BattleAutoAIManager::get_Instance() == nullptr ||
               BattleAutoAIManager::get_Instance() == before || BattleAIManager::get_Instance() == nullptr)
        {
            if (!accept::RunPasses(1) || std::chrono::steady_clock::now() > giveUp)
                return false;
            // The loading screen may draw a tip character from the data-table manager, whose
            // tables then stand in the world's place: the world's go back in before the scene's
            // first state opens the match over them.
            if (s_World != nullptr)
                s_World->Install();
            if (GetPreloadManager().IsLoadingOrQueued())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The scene's behaviours have started; the opening hands the match on, which then waits.
        return accept::RunPasses(2) && battleaccept::RunOpening();
    }
    // A side of class T: 11 cards of level 10 in formation `type` on `line`, its keeper flagged.
    template <class T> static T* Side(FormationType type, Line line)
    {
        return battleaccept::MakeSideOnLine<T>(*s_World, 4001, s_NextCharacter, type, line);
    }
    // Both sides in BattleInfo, the engine initialized and every view in its slot.
    void StartMatch()
    {
        BattleInfo* info = BattleInfo::get_Instance();
        user = Side<Player>(FormationType::f433, Line::POS_FW);
        rival = Side<Enemy>(FormationType::f343, Line::POS_DF);
        info->set_UserPlayer(user);
        info->set_RivalPlayer(rival);
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        BattlePlayManager::get_Instance()->Initialize();
        panel = CardPanelManager::get_Instance();
        panel->Initialize();
        panel->SetPlayerCardObject(user);
        panel->SetPlayerCardObject(rival);
        panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
        panel->CardEnterScene(eCARDPLAYERINDEX::IDX_RIVAL);
        RunFor(0.55f);
    }
    // Player passes until `seconds` of the virtual clock have gone.
    static void RunFor(float seconds)
    {
        const float start = KestoEngine::Time::get_time();
        while (KestoEngine::Time::get_time() - start < seconds)
            ASSERT_TRUE(accept::RunPasses(1));
    }
    BattleCard* View(User* side, int i)
    {
        return panel->GetPlayerCardsParent(side)->GetChild(i)->get_gameObject()->GetComponent<BattleCard>();
    }
    void Situation(BattleCard* ballOwner, const std::vector<BattleCard*>& targets)
    {
        BattlePlayManager::get_Instance()->set_BallOwnCard(ballOwner);
        panel->m_TargetObjectList->Clear();
        for (BattleCard* target : targets)
            panel->m_TargetObjectList->Add(target->get_gameObject());
    }
    // The colour the presented frame shows at the auto button's centre (r, g, b); false without a
    // frame. The frame is also written to `shot` under the test folder.
    static bool AutoButtonColour(const char* shot, int rgb[3])
    {
        if (!accept::RunPasses(2))
            return false;
        KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(0);
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        if (camera == nullptr || frame == nullptr || frame->width == 0)
            return false;
        labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + shot);
        // A point of the button's 100 by 40 plate near its lower left corner, clear of its white
        // caption: the scene here has no text table, so the caption shows its key, wider than "Auto".
        KestoEngine::Transform* button = BattleAutoAIManager::get_Instance()->get_transform();
        const KestoEngine::Vector3 p =
            camera->WorldToScreenPoint(button->TransformPoint(KestoEngine::Vector3(-44.0f, -16.0f, 0.0f)));
        const float sx = static_cast<float>(frame->width) / static_cast<float>(camera->get_pixelWidth());
        const float sy = static_cast<float>(frame->height) / static_cast<float>(camera->get_pixelHeight());
        const int x = static_cast<int>(p.x * sx);
        const int y = frame->height - 1 - static_cast<int>(p.y * sy);
        if (x < 0 || x >= frame->width || y < 0 || y >= frame->height)
            return false;
        for (int c = 0; c < 3; ++c)
            rgb[c] = frame->pixel(x, y)[c];
        return true;
    }
    // Taps the centre of an object of the scene through the screen.
    static bool TapOn(KestoEngine::Transform* at) { return battleaccept::TapOn(at, kScale); }
    static bool TapAutoButton()
    {
        BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
        return autoPlay != nullptr && TapOn(autoPlay->get_transform());
    }

    static inline bool s_Launched = false;
    static inline bool s_Loaded = false;
    static inline card_test::CardTestWorld* s_World = nullptr;
    static inline int32_t s_NextCharacter = 0;
    Player* user = nullptr;
    Enemy* rival = nullptr;
    CardPanelManager* panel = nullptr;
};

TEST_F(ComputerPlayerInThePlayer, AComputerTurnOfEachTypeShowsItsTargetsAndPressesOneCommand)
{
    StartMatch();
    const eChType types[] = {eChType::PHY, eChType::BAL, eChType::INT, eChType::SPD, eChType::ABI, eChType::ATK};
    for (size_t t = 0; t < std::size(types); ++t)
    {
        SCOPED_TRACE(static_cast<int>(types[t]));
        // The rival's defender 1 against the player's three forwards, forward 1 the weakest; every
        // other turn the rival's card has the ball (the targets move before it), else the player's
        // forward 0 (the card moves before the ball owner).
        const bool attacking = t % 2 == 1;
        BattleCard* acting = View(rival, 1);
        CharInfoOf(acting->m_CardInfo->data)->set_Ch_Type(types[t]);
        std::vector<BattleCard*> targets = {View(user, 0), View(user, 1), View(user, 2)};
        for (int k = 0; k < 3; ++k)
        {
            Card* card = targets[k]->m_CardInfo.Get();
            // Standing again, whatever an earlier test's clashes left.
            card->ClearStatus(CARDSTATUS::DIE);
            card->set_BlackOutTick(0);
            card->set_HP(static_cast<float>(card->get_MaxHP()) * (k == 1 ? 0.4f : 0.9f));
            card->SetStatus(CARDSTATUS::VALIDTARGET);
        }
        // The command's clash fells nobody: with ATK and STEAL of 0 every blow is the least, 1.
        for (BattleCard* view : {acting, targets[0], targets[1], targets[2]})
        {
            view->m_CardInfo->IncATKByPass = -100000;
            view->set_Damage(0);
        }
        Situation(attacking ? acting : View(user, 0), targets);
        BattleAIManager* manager = BattleAIManager::get_Instance();
        manager->Initialize();
        manager->CreateAI(rival);
        ASSERT_NE(acting->m_BattleAI, nullptr);
        BattleCard* moving = attacking ? targets[2] : acting;
        const KestoEngine::Vector3 home = moving->get_transform()->get_localPosition();
        CommandPanelManager* commands = CommandPanelManager::get_Instance();
        commands->CommandClick = false;
        BattlePanelManager* battlePanel = BattlePanelManager::get_Instance();
        battlePanel->m_AttackCard = nullptr;
        battlePanel->m_TargetCard = nullptr;

        LogCapture log;
        const float start = KestoEngine::Time::get_time();
        acting->StartBattleAI();
        EXPECT_TRUE(commands->CommandClick) << "the panel locks at once";
        float shown = -1.0f;
        float decided = -1.0f;
        bool moved = false; // away from its home between the display and the decision
        for (int pass = 0; pass < 240 && decided < 0.0f; ++pass)
        {
            ASSERT_TRUE(accept::RunPasses(1));
            const float t = KestoEngine::Time::get_time() - start;
            if (shown < 0.0f && battlePanel->m_AttackCard.Get() == acting)
                shown = t;
            if (!matchscene_test::PressedCommands(LogCapture::Lines()).empty())
                decided = t;
            else if (shown >= 0.0f && moving->get_transform()->get_localPosition() != home)
                moved = true;
        }
        EXPECT_GE(shown, 0.5f);
        EXPECT_LE(shown, 0.5f + 3.0f / 60.0f) << "one frame and half a second";
        EXPECT_EQ(battlePanel->m_TargetCard.Get(), targets[1]) << "the lowest-HP target";
        EXPECT_GE(decided - shown, 0.2f - 1.0f / 60.0f);
        EXPECT_LE(decided - shown, 0.2f + 2.0f / 60.0f);
        RunFor(0.1f);
        EXPECT_EQ(matchscene_test::PressedCommands(LogCapture::Lines()).size(), 1u) << "exactly one command";
        EXPECT_TRUE(moved) << (attacking ? "the targets" : "the card") << " moved into place before the decision";
        // Back to rest for the next type.
        panel->TargetListBackToOrigin();
        panel->MoveOutCardsBackToOrigin();
        RunFor(0.3f);
        for (BattleCard* view : {acting, targets[0], targets[1], targets[2]})
        {
            view->m_CardInfo->IncATKByPass = 0;
            view->set_Damage(0);
        }
    }
}

TEST_F(ComputerPlayerInThePlayer, TwoRunsFromOneSeedOver200SituationsPressTheSameCommands)
{
    StartMatch();
    const eChType types[] = {eChType::PHY, eChType::BAL, eChType::INT, eChType::SPD, eChType::ABI, eChType::ATK};
    const Line lines[] = {Line::POS_FW, Line::POS_MF, Line::POS_DF};
    BattleAIManager* manager = BattleAIManager::get_Instance();
    std::vector<std::string> runs[2];
    KestoEngine::RandomState ends[2];
    for (int run = 0; run < 2; ++run)
    {
        KestoEngine::Random::set_seed(4242);
        for (int i = 0; i < 200; ++i)
        {
            SCOPED_TRACE(i);
            // The situation, drawn from the stream: the acting side and type, both lines, HP,
            // Vorns, the targets and who has the ball.
            const bool rivalActs = KestoEngine::Random::Range(0, 2) == 0;
            User* own = rivalActs ? static_cast<User*>(rival) : user;
            User* other = rivalActs ? static_cast<User*>(user) : rival;
            BattleCard* acting = View(own, 1);
            CharInfoOf(acting->m_CardInfo->data)->set_Ch_Type(types[KestoEngine::Random::Range(0, 6)]);
            own->m_CurrentPosition = lines[KestoEngine::Random::Range(0, 3)];
            other->m_CurrentPosition = lines[KestoEngine::Random::Range(0, 3)];
            for (User* side : {own, other})
            {
                side->set_BattleVorns(KestoEngine::Random::Range(0, 301));
                for (int32_t c = 0; c < side->m_CardList->get_Count(); ++c)
                {
                    Card* card = side->m_CardList->get_Item(c);
                    card->set_HP(static_cast<float>(card->get_MaxHP()) * KestoEngine::Random::Range(1, 101) / 100.0f);
                    // The pressed commands' clashes deal the least blows (ATK and STEAL of 0), so
                    // they leave the scene much as they found it.
                    card->IncATKByPass = -100000;
                }
                // The damage the earlier commands left pending goes.
                for (int32_t v = 0; v < panel->GetPlayerCardsParent(side)->get_childCount(); ++v)
                    View(side, v)->set_Damage(0);
            }
            const int n = KestoEngine::Random::Range(0, 4);
            std::vector<BattleCard*> targets;
            for (int k = 0; k < n; ++k)
                targets.push_back(View(other, k));
            Situation(KestoEngine::Random::Range(0, 2) == 0 ? acting : View(other, 0), targets);
            panel->m_BattleActionCard = acting;
            manager->CreateAI(acting);
            BattleAI* ai = acting->m_BattleAI.Get();
            ai->m_ActionCard = acting;
            LogCapture log;
            try
            {
                ai->StartAttack();
            }
            catch (const brask::ScriptException&)
            {
                // As the engine's dispatch does with a script exception: the command was pressed and
                // its play raised (a drawn situation may shoot with no keeper in view to aim at).
            }
            const std::vector<std::string> pressed = matchscene_test::PressedCommands(LogCapture::Lines());
            ASSERT_EQ(pressed.size(), 1u) << "every decision presses exactly one command";
            runs[run].push_back(pressed[0]);
        }
        ends[run] = KestoEngine::GetScriptRandomState();
        RunFor(0.5f);
    }
    for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
        for (Card* card : *side->m_CardList)
            card->IncATKByPass = 0;
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_TRUE(ends[0] == ends[1]) << "the stream ends in the same state";
    // The situations reach more than one kind of command.
    std::vector<std::string> kinds = runs[0];
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    EXPECT_GE(kinds.size(), 5u);
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), "WaitBtnClick"), kinds.end());
    // The defence-impossible marks of the waits are gone half a second later.
    RunFor(0.6f);
    for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
        for (int i = 0; i < panel->GetPlayerCardsParent(side)->get_childCount(); ++i)
            if (BattleCard* view = View(side, i); view->m_ParentInvalidDEF != nullptr)
            {
                EXPECT_FALSE(view->m_ParentInvalidDEF->get_gameObject()->get_activeSelf()) << i;
            }
}

TEST_F(ComputerPlayerInThePlayer, TheAutoButtonHandsTheChosenTurnToTheComputerAndIsRememberedInAFreeChapter)
{
    // A free chapter with automatic play stored off; the scene loads anew with it.
    BattleInfo* info = BattleInfo::get_Instance();
    info->m_eChapterType = eCHAPTER::FREE;
    info->m_eContentType = eCONTENT::NORMAL;
    brask::String* key = brask::String::New(BattleAutoAIManager::c_strSaveAutoAI);
    KestoEngine::PlayerPrefs::SetInt(key, 0);
    ASSERT_TRUE(LoadBattle());
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    EXPECT_FALSE(autoPlay->m_EnableAuto);
    StartMatch();

    // The player's forward 0 awaits its command with the ball.
    BattleCard* acting = View(user, 0);
    Situation(acting, {View(rival, 1)});
    panel->m_BattleActionCard = acting;
    BattleAIManager::get_Instance()->Initialize();
    BattleAIManager::get_Instance()->CreateAI(user);
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    commands->SetCommand(acting);
    ASSERT_TRUE(commands->IsEnableCommand());
    // The button shows "Disable" (the dark plate), then after the tap "Enable" (the green face).
    int before[3] = {0, 0, 0};
    ASSERT_TRUE(AutoButtonColour("battle-auto-off.png", before));
    EXPECT_LT(*std::max_element(before, before + 3), 120) << "dark";
    EXPECT_LE(before[1], before[2]) << "not green";
    LogCapture log;
    ASSERT_TRUE(TapAutoButton());
    EXPECT_TRUE(autoPlay->AutoAIPlaying) << "the tap reached the auto button";
    EXPECT_TRUE(autoPlay->m_EnableAuto);
    EXPECT_TRUE(commands->CommandClick);
    RunFor(1.0f);
    EXPECT_FALSE(commands->ParentCommand->get_gameObject()->get_activeSelf()) << "the buttons slid out";
    EXPECT_EQ(matchscene_test::PressedCommands(LogCapture::Lines()).size(), 1u) << "the computer pressed one command";
    int after[3] = {0, 0, 0};
    ASSERT_TRUE(AutoButtonColour("battle-auto-on.png", after));
    EXPECT_GT(after[1], after[0] + 40) << "green";
    EXPECT_GT(after[1], after[2] + 40) << "green";

    autoPlay->SaveAutoAI();
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(key, -1), 1);
    ASSERT_TRUE(LoadBattle());
    EXPECT_TRUE(BattleAutoAIManager::get_Instance()->m_EnableAuto) << "the next load starts on";
    EXPECT_TRUE(BattleAutoAIManager::get_Instance()->m_ReserveAuto);

    // A story chapter: the tap opens the scene's notice box instead.
    info->m_eChapterType = eCHAPTER::NORMAL;
    ASSERT_TRUE(LoadBattle());
    StartMatch();
    EXPECT_FALSE(BattleAutoAIManager::get_Instance()->m_EnableAuto);
    MsgBoxYNBehaviour* notice = PopupPanelManager::get_Instance()->MsgBoxNotice.Get();
    ASSERT_NE(notice, nullptr) << "the scene's notice box";
    EXPECT_FALSE(notice->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(TapAutoButton());
    ASSERT_TRUE(accept::RunPasses(2));
    labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "battle-auto-notice.png");
    EXPECT_TRUE(notice->get_gameObject()->get_activeSelf());
    EXPECT_EQ(notice->get_DescID()->ToUTF8(), "auto_warning");
    EXPECT_EQ(notice->get_TitleID()->ToUTF8(), "auto_warning_title");
    EXPECT_FALSE(BattleAutoAIManager::get_Instance()->AutoAIPlaying);
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(key, -1), 0) << "the story chapter stored off";
    // Its one button closes it.
    ASSERT_TRUE(TapOn(notice->get_transform()->Find(brask::String::New("BtnYes"))));
    EXPECT_FALSE(notice->get_gameObject()->get_activeSelf());
}
} // namespace
