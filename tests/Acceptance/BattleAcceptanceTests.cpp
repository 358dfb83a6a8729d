// The match scene in the running player on the game's build (make-play-data --game): asked for
// through the loading scene, the build's "Battle" scene comes with its manager in the first state
// and the clock at "00:00" (drawn over the pitch in the presented frames), the values before the
// match kept for the result screen and the battle music asked for. There the match clock runs on the player's fixed
// step over two sides made in code, a camera zoom-out hands over to the gauges' restart 0.3 s after it ends, and
// the match rules' worked numbers hold in the scene's own engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/BattleCompeteEffect.h"
#include "game/battle-ui/BattleGoalEffect.h"
#include "game/battle-ui/BattleSWFState_Shoot.h"
#include "game/core/Chapter.h"
#include "game/resources/ResourceManager.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "zunda/UILabel.h"
#include "game/core/CSoundManager.h"
#include "game/core/OptionManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "game/match/states/BattleState.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/services/Application.h"
#include "tools/content/AtlasBundles.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Support/CardTestWorld.h"
#include "Runtime/Audio/AudioClip.h"
#include "tests/Support/StartedAudio.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/audio/AudioSource.h"
#include "game/ui-widgets/UIUtil.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIAtlas.h"
#include "zunda/UIGeometry.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;

using battleaccept::Find;

std::string Text(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "<none>";
}

// What the scene showed when it had just come.
struct AtLoad
{
    bool loaded = false;
    int managers = 0;
    int state = -1;
    std::string stateClass;
    std::string clock;
    uint16_t effectHomeLv = 0;
    uint32_t effectHomeExp = 0;
    int64_t effectGold = 0;
    std::string music;
    bool pitchShown = false;
    bool clockInked = false;
    bool openingEnded = false;
    // The script errors the player's journal holds once the opening has run.
    std::vector<std::string> errors;
};

// Where the opening left the backdrop and the card panel.
struct OpeningView
{
    bool kept = false;
    KestoEngine::Vector3 backgroundPos, backgroundScale, panelPos, panelScale;
};

class BattleInThePlayer : public ::testing::Test
{
protected:
    static constexpr uint16_t kHomeLv = 7;
    static constexpr uint32_t kHomeExp = 1234;
    static constexpr int64_t kGold = 5678;

    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        s_World = new card_test::CardTestWorld();
        // Each side's card pictures, stored as the patch step stores downloaded ones: the duel's
        // cut-out and the scorer's picture, one colour per side.
        for (const auto& [id, colour] : {std::pair{kUserPicture, kUserColour}, std::pair{kRivalPicture, kRivalColour}})
            for (const char* kind : {"_CO", "_CS"})
            {
                content::CardPictureSpec picture;
                picture.name = std::to_string(id) + kind;
                for (int i = 0; i < 3; ++i)
                    picture.colour[i] = colour[static_cast<size_t>(i)];
                picture.opaqueColumns = picture.width;
                const content::Bytes bytes = content::BuildCardPictureBundle(picture);
                std::ofstream out(KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + picture.name,
                                  std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        // The sound manager lives across scenes and keeps the music it has loaded (here a tone of
        // each background's name).
        OptionManager::get_Instance()->SndBGMOn = true;
        KestoEngine::GameObject* sound = KestoEngine::GameObject::New(brask::String::New("SoundManager"));
        CSoundManager* sounds = sound->AddComponent<CSoundManager>();
        for (const char* music : {"battle_bgm_earth", "battle_bgm_rain"})
            sounds->AddBgmClip(brask::String::New(music),
                               static_cast<KestoEngine::AudioClip*>(
                                   Scripting::ScriptingWrapperFor(testsupport::NewToneClip(music, 1.0))));
        KestoEngine::Object::DontDestroyOnLoad(reinterpret_cast<KestoEngine::Object*>(sound));
        sounds->PlayBGM(brask::String::New("battle_bgm_earth"));
        // The next match and the player's values before it.
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_Background(brask::String::New("bg_stadium_rain"));
        PlayerAssetManager& assets = PlayerAssetManager::get_Instance();
        assets.AssetInfo().HomeLv = kHomeLv;
        assets.AssetInfo().HomeExp = kHomeExp;
        assets.AssetInfo().Gold = kGold;
        FillSides();

        // The loading screen may draw a tip character from the data-table manager, whose tables then
        // stand in the world's place: the world's go back in at every pass of the load, before the
        // scene's first state opens the match over them.
        if (!battleaccept::LoadBattleScene([] { s_World->Install(); }))
            return;
        battleaccept::QuietTheGameConnection();
        BattleSceneManager* manager = Find<BattleSceneManager>();
        s_AtLoad.loaded = true;
        s_AtLoad.managers = static_cast<int>(
            KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOf<BattleSceneManager>())->Length());
        s_AtLoad.state = static_cast<int>(manager->m_CurrentBattleState);
        s_AtLoad.stateClass = brask_class_get_name(Find<BattleState>()->GetClass());
        s_AtLoad.clock = Text(CommandPanelManager::get_Instance()->LabelTime.Get());
        s_AtLoad.effectHomeLv = assets.EffectHomeLv;
        s_AtLoad.effectHomeExp = assets.EffectHomeExp;
        s_AtLoad.effectGold = assets.EffectGold;
        s_AtLoad.music = CSoundManager::get_Instance()->GetBGMName()->ToUTF8();
        // What the scene shows: the pitch across the middle (its centre holds the kick-off card),
        // the clock's text at the top centre.
        if (accept::RunPasses(3))
            if (const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame(); frame != nullptr && frame->width > 0)
            {
                const uint8_t* pitch = frame->pixel(frame->width / 4, frame->height / 2);
                s_AtLoad.pitchShown = pitch[1] > pitch[0] + 40 && pitch[1] > pitch[2] + 40;
                for (int y = 0; y < frame->height / 10; ++y)
                    for (int x = frame->width * 2 / 5; x < frame->width * 3 / 5; ++x)
                        if (const uint8_t* p = frame->pixel(x, y); p[0] > 200 && p[1] > 200 && p[2] > 200)
                            s_AtLoad.clockInked = true;
            }
        // The match's tests start after the background's opening, which hands the match on.
        s_AtLoad.openingEnded = battleaccept::RunOpening();
        if (BattleSceneManager* scene = BattleSceneManager::get_Instance())
        {
            s_View.backgroundPos = scene->m_BackGroundTwPos->get_cachedTransform()->get_localPosition();
            s_View.backgroundScale = scene->m_BackGroundTwScale->get_cachedTransform()->get_localScale();
            s_View.panelPos = scene->m_CardPanelTwPos->get_cachedTransform()->get_localPosition();
            s_View.panelScale = scene->m_CardPanelTwScale->get_cachedTransform()->get_localScale();
            s_View.kept = true;
        }
        for (const std::string& line : accept::JournalLines())
            if (line.find("Exception") != std::string::npos)
                s_AtLoad.errors.push_back(line);
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the player did not start";
        ASSERT_TRUE(s_AtLoad.loaded) << "the battle scene never came";
        // A test that played its match to the end leaves no match to arrange the next on: the
        // scene loads anew and opens as it did for the first.
        if (MatchOver())
        {
            FillSides();
            ASSERT_TRUE(battleaccept::LoadBattleScene([] { s_World->Install(); }))
                << "the battle scene did not come again";
            ASSERT_TRUE(battleaccept::RunOpening()) << "the new scene's opening did not end";
        }
        // Each test starts from a quiet scene, whatever state the one before left the match in; a
        // retry box the player's reconnects opened since the load stands neither over it nor in the
        // way of its taps.
        battleaccept::ParkMatch();
        battleaccept::QuietTheGameConnection();
        if (CardPanelManager* panel = CardPanelManager::get_Instance())
            panel->SetStopAllCardATB();
        if (BattlePlayManager* engine = BattlePlayManager::get_Instance())
            engine->SetRoundTick(false);
        // Nor does a choice the one before offered stay over the pitch: the command panel, its
        // info box and the chooser's backdrops go away.
        if (CommandPanelManager* commands = CommandPanelManager::get_Instance())
        {
            commands->Initialize();
            commands->SetDisableATKInfo();
        }
        if (BackBarPanelManager* bar = BackBarPanelManager::get_Instance())
        {
            BattleInfo* info = BattleInfo::get_Instance();
            for (User* side : {static_cast<User*>(info->get_UserPlayer()), static_cast<User*>(info->get_RivalPlayer())})
                if (KestoEngine::Transform* backdrop = side != nullptr ? bar->GetCommandBGParent(side) : nullptr)
                    if (auto* slide = backdrop->GetComponent<zunda::TweenPosition>())
                        slide->set_enabled(false);
            bar->InitPosCommandBG();
        }
        // Nor is the pitch still zoomed by the one before: the backdrop and the card panel stand
        // where the opening left them.
        if (BattleSceneManager* scene = BattleSceneManager::get_Instance(); scene != nullptr && s_View.kept)
        {
            for (zunda::UITweener* tween : {static_cast<zunda::UITweener*>(scene->m_BackGroundTwPos.Get()),
                                            static_cast<zunda::UITweener*>(scene->m_BackGroundTwScale.Get()),
                                            static_cast<zunda::UITweener*>(scene->m_CardPanelTwPos.Get()),
                                            static_cast<zunda::UITweener*>(scene->m_CardPanelTwScale.Get())})
                tween->set_enabled(false);
            scene->m_BackGroundTwPos->get_cachedTransform()->set_localPosition(s_View.backgroundPos);
            scene->m_BackGroundTwScale->get_cachedTransform()->set_localScale(s_View.backgroundScale);
            scene->m_CardPanelTwPos->get_cachedTransform()->set_localPosition(s_View.panelPos);
            scene->m_CardPanelTwScale->get_cachedTransform()->set_localScale(s_View.panelScale);
        }
        ASSERT_TRUE(accept::RunPasses(1));
    }

    // Whether the match is on its way to its end: a goal, whose end closes the match, the goal's
    // end, time over or the end itself (or its scene has gone).
    static bool MatchOver()
    {
        BattleSceneManager* scene = BattleSceneManager::get_Instance();
        if (scene == nullptr)
            return true;
        switch (scene->m_CurrentBattleState)
        {
            case eSTATE_BATTLESCENE::STATE_GOAL:
            case eSTATE_BATTLESCENE::STATE_GOALEND:
            case eSTATE_BATTLESCENE::STATE_TIMEOVER:
            case eSTATE_BATTLESCENE::STATE_STAGEEND: return true;
            default: return false;
        }
    }
    // The sides, the match row and the active skill their cards carry, in BattleInfo before the
    // scene loads, as a match is arranged before its scene is asked for.
    static void FillSides()
    {
        Skill* active = s_World->AddSkill(kActiveSkill, 0.0f, 0.0f, 0.0f);
        active->set_Sk_Type(eSkType::active);
        active->set_Sk_Cool(30);
        BattleInfo* info = BattleInfo::get_Instance();
        int32_t next = 0;
        info->set_UserPlayer(MakeSide<Player>(FormationType::f433, eChElement::nothing, next));
        info->set_RivalPlayer(MakeSide<Enemy>(FormationType::f343, eChElement::nothing, next));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
    }
    // A side of class T: 11 cards of level 10 in formation `type`, each with an active skill of
    // cool time 30, at 100 Vorns.
    template <class T> T* Side(FormationType type, eChElement element = eChElement::nothing)
    {
        return MakeSide<T>(type, element, m_NextCharacter);
    }
    template <class T> static T* MakeSide(FormationType type, eChElement element, int32_t& next)
    {
        T* side = T::New();
        User::CardList* cards = User::CardList::New();
        for (int i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
        {
            const int32_t id = 4001 + next++;
            Character* row = s_World->AddCharacter(id, 3, 100, 300, 1.0f);
            row->set_Skill_Main_ID(kActiveSkill);
            row->set_Ch_Element(element);
            row->set_Ch_Image_ID(std::is_same_v<T, Player> ? kUserPicture : kRivalPicture);
            Card* card = Card::New();
            card->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
            cards->Add(card);
        }
        side->SetCardList(cards, type);
        side->set_BattleVorns(BattlePlayManager::c_nStartVorns);
        return side;
    }
    // Both sides in BattleInfo (the player's cards of `element`), a match row, and the engine
    // initialized.
    BattlePlayManager* StartMatch(eChElement element = eChElement::nothing)
    {
        Skill* active = s_World->AddSkill(kActiveSkill, 0.0f, 0.0f, 0.0f);
        active->set_Sk_Type(eSkType::active);
        active->set_Sk_Cool(30);
        BattleInfo* info = BattleInfo::get_Instance();
        info->set_UserPlayer(Side<Player>(FormationType::f433, element));
        info->set_RivalPlayer(Side<Enemy>(FormationType::f343));
        Match* match = Match::New();
        match->set_match_score(1000);
        info->set_BattleMatch(match);
        BattlePlayManager* engine = BattlePlayManager::get_Instance();
        engine->Initialize();
        // The match's length as its opening sets it (the opening found no sides at the load).
        engine->BattleEndTime = BattlePlayManager::c_nNormalEndTime;
        return engine;
    }

    // Player passes until `seconds` of the virtual clock have gone, then two more.
    static void RunFor(float seconds)
    {
        const float start = KestoEngine::Time::get_time();
        while (KestoEngine::Time::get_time() - start < seconds)
            ASSERT_TRUE(accept::RunPasses(1));
        ASSERT_TRUE(accept::RunPasses(2));
    }

    // Both sides placed by the card panel on the given lines (by default the player at the forward
    // line against the rival's last line and its keeper), the player's first card on its line
    // holding the ball and its targets chosen as a turn chooses them. Null when the card or its
    // targets are missing.
    BattleCard* PlaceBallOwnerAgainstTheLastLine(eBATTLEPLAY_POSITION userLine = eBATTLEPLAY_POSITION::POS_FW,
                                                 eBATTLEPLAY_POSITION rivalLine = eBATTLEPLAY_POSITION::POS_DF)
    {
        BattlePlayManager* engine = BattlePlayManager::get_Instance();
        CardPanelManager* panel = CardPanelManager::get_Instance();
        BattleInfo* info = BattleInfo::get_Instance();
        User* user = info->get_UserPlayer();
        User* rival = info->get_RivalPlayer();
        user->m_CurrentPosition = userLine;
        rival->m_CurrentPosition = rivalLine;
        rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK = true;
        panel->Initialize();
        panel->SetPlayerCardObject(user);
        panel->SetPlayerCardObject(rival);
        panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
        panel->CardEnterScene(eCARDPLAYERINDEX::IDX_RIVAL);
        RunFor(0.55f);
        // The side's first card with a view on its line.
        BattleCard* acting = nullptr;
        for (int i = 0; acting == nullptr && i < BattlePlayManager::c_nMaxCardCount; ++i)
            if (BattleCard* view = panel->GetBattleCard(user, user->GetCard(i));
                view != nullptr && view->get_gameObject()->get_activeSelf())
                acting = view;
        if (acting == nullptr)
            return nullptr;
        engine->SetBallOwner(acting);
        panel->SetStartAllCardATB();
        panel->SetTargetEnemyCardsBallOwner(acting);
        if (panel->m_TargetObjectList->get_Count() < 1)
            return nullptr;
        return acting;
    }
    // The placement above with the first card's special attack ready to run as its execution starts
    // it: the acting card at HP 80 taking 30, its targets at HP 60 taking 500. Null when the targets
    // are missing.
    BattleCard* ReadySpecialAttack()
    {
        BattleCard* acting = PlaceBallOwnerAgainstTheLastLine();
        if (acting == nullptr)
            return nullptr;
        CardPanelManager* panel = CardPanelManager::get_Instance();
        panel->m_BattleActionCard = acting;
        // Only the targets would fall: the duel against the falling leader. The targets' counters
        // add the least amount, 1 each (their ATK and STEAL are 0), so the acting card takes 30.
        acting->m_CardInfo->set_HP(80.0f);
        acting->set_Damage(30 - panel->m_TargetObjectList->get_Count());
        for (KestoEngine::GameObject* t : *panel->m_TargetObjectList)
        {
            BattleCard* view = t->GetComponent<BattleCard>();
            view->m_CardInfo->set_HP(60.0f);
            view->set_Damage(500);
            view->m_CardInfo->IncATKByPass = -100000;
        }
        BattlePanelManager* battle = BattlePanelManager::get_Instance();
        if (battle == nullptr)
            return nullptr;
        battle->SetAttackAndTargetLeader(acting, panel->GetTargetListLeaderCard());
        acting->m_CardInfo->ActionStatus = ACTIONSTATUS::ATTACK;
        return acting;
    }
    // The gauges playing on the views in play (a view left out of the line keeps its last state).
    static int GaugesPlaying()
    {
        CardPanelManager* panel = CardPanelManager::get_Instance();
        int playing = 0;
        for (User* side : {static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer()),
                           static_cast<User*>(BattleInfo::get_Instance()->get_RivalPlayer())})
            for (int32_t i = 0; i < panel->GetPlayerCardsParent(side)->get_childCount(); ++i)
            {
                KestoEngine::GameObject* view = panel->GetPlayerCardsParent(side)->GetChild(i)->get_gameObject();
                CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>();
                if (view->get_activeSelf() && gauge != nullptr && gauge->m_bPlay)
                    ++playing;
            }
        return playing;
    }
    // The scene's views outlive a test: their pending damage and the targets' stats go with it.
    static void ClearPendingDamage(BattleCard* acting)
    {
        acting->set_Damage(0);
        for (KestoEngine::GameObject* t : *CardPanelManager::get_Instance()->m_TargetObjectList)
        {
            t->GetComponent<BattleCard>()->set_Damage(0);
            t->GetComponent<BattleCard>()->m_CardInfo->IncATKByPass = 0;
        }
    }

    // The frame's pixel of a point in `local` space: the world is two units high on the screen, centred.
    static std::pair<int, int> OnScreen(const CAEAGLLayer::Frame& frame, KestoEngine::Transform* local,
                                        KestoEngine::Vector3 point)
    {
        const KestoEngine::Vector3 world = local->TransformPoint(point);
        return {static_cast<int>(frame.width / 2.0f + world.x * frame.height / 2.0f),
                static_cast<int>(frame.height / 2.0f - world.y * frame.height / 2.0f)};
    }
    // Whether the frame's pixel at (x, y) is `colour`, give or take a little.
    static bool Shows(const CAEAGLLayer::Frame& frame, int x, int y, const std::array<uint8_t, 3>& colour)
    {
        if (x < 0 || x >= frame.width || y < 0 || y >= frame.height)
            return false;
        const uint8_t* p = frame.pixel(x, y);
        for (int i = 0; i < 3; ++i)
            if (std::abs(static_cast<int>(p[i]) - static_cast<int>(colour[static_cast<size_t>(i)])) > 16)
                return false;
        return true;
    }

    // Whether a pixel within `reach` of (x, y) is `colour`, give or take a little.
    static bool ShowsNear(const CAEAGLLayer::Frame& frame, int x, int y, const std::array<uint8_t, 3>& colour,
                          int reach)
    {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (Shows(frame, x + dx, y + dy, colour))
                    return true;
        return false;
    }

    static constexpr int32_t kActiveSkill = 6100;
    // The dark patch at the centre of the match atlas's ball.
    static constexpr std::array<uint8_t, 3> kBallPatch = {31, 26, 31};
    // The sides' card pictures and their colours.
    static constexpr int32_t kUserPicture = 9101;
    static constexpr int32_t kRivalPicture = 9102;
    static constexpr std::array<uint8_t, 3> kUserColour = {220, 60, 40};
    static constexpr std::array<uint8_t, 3> kRivalColour = {40, 90, 220};
    static inline bool s_Launched = false;
    static inline OpeningView s_View;
    static inline AtLoad s_AtLoad;
    static inline card_test::CardTestWorld* s_World = nullptr;
    int32_t m_NextCharacter = 0;
};

TEST_F(BattleInThePlayer, TheBattleComesThroughLoadingInItsFirstStateWithTheClockAtZero)
{
    EXPECT_EQ(s_AtLoad.managers, 1);
    EXPECT_EQ(s_AtLoad.state, 0);
    EXPECT_EQ(s_AtLoad.stateClass, "BattleState_InitBackGround");
    EXPECT_EQ(s_AtLoad.clock, "00:00");
    EXPECT_EQ(s_AtLoad.effectHomeLv, kHomeLv);
    EXPECT_EQ(s_AtLoad.effectHomeExp, kHomeExp);
    EXPECT_EQ(s_AtLoad.effectGold, kGold);
    EXPECT_EQ(s_AtLoad.music, "battle_bgm_rain") << "the battle music of the background";
    EXPECT_EQ(accept::FindLine(accept::JournalLines(), "Level 'Battle' (-1) couldn't be loaded"), -1);
    EXPECT_TRUE(s_AtLoad.pitchShown) << "the presented frame shows no pitch across its middle";
    EXPECT_TRUE(s_AtLoad.clockInked) << "the presented frame shows no clock text at its top";
    EXPECT_TRUE(s_AtLoad.openingEnded) << "the background's opening did not end";
    EXPECT_TRUE(s_AtLoad.errors.empty()) << "the match's opening raised: " << s_AtLoad.errors.front();
}

TEST_F(BattleInThePlayer, TheClockRunsOnThePlayersFixedStepAndTheStartGaugesComeFromTheOneStream)
{
    BattlePlayManager* engine = StartMatch();
    // Initialize seeded the engine's one stream from the time of its frame.
    const KestoEngine::RandomState seeded = KestoEngine::GetScriptRandomState();
    KestoEngine::Random::set_seed(static_cast<int32_t>(KestoEngine::Time::get_time() * 1000.0f));
    EXPECT_TRUE(KestoEngine::GetScriptRandomState() == seeded);

    ASSERT_FLOAT_EQ(KestoEngine::Time::get_fixedDeltaTime(), 0.02f);
    engine->SetRoundTick(true);
    const double start = GetTimeManager().GetFixedTime();
    // 300 fixed steps of 0.02 s: a tick on every third.
    while (GetTimeManager().GetFixedTime() - start < 300 * 0.02 - 0.001)
        ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(engine->m_nRoundTick, 100);
    EXPECT_EQ(Text(CommandPanelManager::get_Instance()->LabelTime.Get()), "20:00");
    EXPECT_EQ(engine->get_Round(), 20);
    for (User* side : {static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer()),
                       static_cast<User*>(BattleInfo::get_Instance()->get_RivalPlayer())})
    {
        EXPECT_EQ(side->get_BattleVorns(), 200);
        for (int32_t i = 0; i < 11; ++i)
            EXPECT_EQ(side->GetCard(i)->get_SkillATB(), 100) << i;
    }
    engine->SetRoundTick(false);

    // The start gauges, draw for draw from the saved stream; a minimum start rate takes none.
    User* rival = BattleInfo::get_Instance()->get_RivalPlayer();
    SKCardEffect* minimum = SKCardEffect::New();
    minimum->eSkillEffect = static_cast<eSKEFFECT>(59);
    minimum->EffectValue = 0.5f;
    minimum->LivedATB = 100;
    minimum->EffectCount = 1;
    rival->GetCard(5)->ListSKEffect->Add(minimum);
    const KestoEngine::RandomState saved = KestoEngine::GetScriptRandomState();
    rival->AllCardsInitRandomATB();
    KestoEngine::GetScriptRandomState() = saved;
    for (int32_t i = 0; i < 11; ++i)
    {
        SCOPED_TRACE(i);
        if (i == 5)
        {
            EXPECT_EQ(rival->GetCard(i)->get_ATB(), 1500);
            continue;
        }
        const int32_t gauge = rival->GetCard(i)->get_ATB();
        EXPECT_EQ(gauge, KestoEngine::Random::Range(1, 1200));
        EXPECT_GE(gauge, 1);
        EXPECT_LE(gauge, 1199);
    }
}

TEST_F(BattleInThePlayer, AZoomOutRestartsTheClockAndTheCutInsThreeTenthsOfASecondAfterItEnds)
{
    BattlePlayManager* engine = StartMatch();
    BattleSceneManager* manager = BattleSceneManager::get_Instance();
    SWFPanelManager* cutIns = SWFPanelManager::get_Instance();
    ASSERT_NE(cutIns, nullptr) << "the scene has its cut-in panel";
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_FIGHT);
    CardPanelManager::get_Instance()->SetStopAllCardATB();
    engine->SetRoundTick(false);
    manager->NormalZoomOut(zunda::UITweener::OnFinished::Create(manager, "ReStartATB"));
    zunda::TweenPosition* pitch = manager->m_BackGroundTwPos.Get();
    ASSERT_TRUE(pitch->get_enabled());
    while (pitch->get_enabled())
        ASSERT_TRUE(accept::RunPasses(1));
    const float ended = KestoEngine::Time::get_time();
    // A state change in between leaves the restart running on the manager; no card is due, so
    // the fight lets the clock run.
    CardPanelManager::get_Instance()->ClearActionOrderList();
    manager->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
    while (!engine->m_bEnableRoundTick && KestoEngine::Time::get_time() - ended < 2.0f)
        ASSERT_TRUE(accept::RunPasses(1));
    const float restarted = KestoEngine::Time::get_time() - ended;
    EXPECT_GE(restarted, 0.3f - 1e-4f);
    EXPECT_LE(restarted, 0.3f + 2.0f / 60.0f + 1e-4f);
    EXPECT_EQ(engine->m_nRoundTick, 0);
    EXPECT_EQ(cutIns->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    EXPECT_FALSE(CardPanelManager::get_Instance()->get_StopATB());
    EXPECT_EQ(manager->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_FIGHT);
    ASSERT_TRUE(accept::RunPasses(10));
    EXPECT_GT(engine->m_nRoundTick, 0);
}
// The player's defence line of a 4-3-3 (four defenders and the keeper) placed and brought in by
// the scene's card panel: after half a second the five views rest in their slots with their homes
// recorded, the keeper in the middle, and the presented frame shows each view's frame in the
// electric blue of the generated atlas where its slot is.
TEST_F(BattleInThePlayer, TheDefenceLineRestsInItsSlotsAndEachFrameShowsThere)
{
    StartMatch(eChElement::electric);
    CardPanelManager* panel = CardPanelManager::get_Instance();
    ASSERT_NE(panel, nullptr);
    User* user = BattleInfo::get_Instance()->get_UserPlayer();
    Card* keeper = user->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    keeper->IsGK = true;
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_DF;
    panel->Initialize();
    panel->SetPlayerCardObject(user);
    panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    RunFor(0.5f + 3.0f / 60.0f);

    KestoEngine::Transform* line = panel->GetPlayerCardsParent(user);
    const float slots[] = {-440.0f, -170.0f, 0.0f, 170.0f, 440.0f};
    std::vector<BattleCard*> views;
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        BattleCard* view = line->GetChild(i)->GetComponent<BattleCard>();
        views.push_back(view);
        ASSERT_TRUE(view->get_gameObject()->get_activeSelf());
        EXPECT_EQ(view->get_transform()->get_localPosition(), KestoEngine::Vector3(slots[i], -170.0f, -1.0f));
        EXPECT_EQ(view->m_OriginPos, view->get_transform()->get_localPosition()) << "the home is recorded";
        EXPECT_EQ(view->IsGK(), i == 2);
        EXPECT_EQ(view->m_CardInfo.Get() == keeper, i == 2);
    }
    // The frames' sprites come from the generated atlas, which has every sprite the panel names.
    zunda::UIAtlas* atlas = views[0]->m_SprFrame->mAtlas.Get();
    ASSERT_NE(atlas, nullptr);
    using P = CardPanelManager;
    for (auto name :
         {&P::GetCardFrameSprName, &P::GetCardFrameLevel60SprName, &P::GetCardBackSprName, &P::GetBattleElement,
          &P::GetBattleElementIcon, &P::GetElementSpriteName, &P::GetEnableBattleElement})
        for (int e = 1; e <= 5; ++e)
            EXPECT_NE(atlas->GetSprite(name(static_cast<eChElement>(e))), nullptr)
                << name(static_cast<eChElement>(e))->ToUTF8();
    for (int line = 0; line <= 3; ++line)
        EXPECT_NE(atlas->GetSprite(P::GetPositionSpriteName(static_cast<eBATTLEPLAY_POSITION>(line))), nullptr);
    for (const char* back : {"cardBack_blue1", "cardBack_violet2"})
        EXPECT_NE(atlas->GetSprite(brask::String::New(back)), nullptr) << back;

    // In the presented frame: the element's colour in each frame's top border, at its slot.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(frame->width, 0);
    const std::string shot = std::string(testing::TempDir()) + "battle-defence-line.png";
    EXPECT_TRUE(labelaccept::SavePresentedFrame(shot)) << shot;
    const KestoEngine::Color electric = UIUtil::GetElementColor(eChElement::electric);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(views[i]->m_SprFrame->get_spriteName()->ToUTF8(), "cardFrame_blue1");
        const auto [px, py] = OnScreen(*frame, views[i]->m_SprFrame->get_transform(), {0.0f, 0.45f, 0.0f});
        ASSERT_TRUE(px >= 0 && px < frame->width && py >= 0 && py < frame->height) << px << ", " << py;
        const uint8_t* p = frame->pixel(px, py);
        EXPECT_NEAR(p[0], electric.r * 255.0f, 12.0f) << "at " << px << ", " << py;
        EXPECT_NEAR(p[1], electric.g * 255.0f, 12.0f) << "at " << px << ", " << py;
        EXPECT_NEAR(p[2], electric.b * 255.0f, 12.0f) << "at " << px << ", " << py;
    }
}

// A turn in the running player: both sides placed, their gauges started, and two full cards of the
// ball side at speeds 100 and 150. The order gives the slower one; marked as acting, its targets
// marked and drawn into their row in 0.2 s, its attack ends with no action pending, its gauge at
// 2700 and the normal attack's cut-in asked for; stopped gauges then give no card. One seed of the
// engine's stream gives the same bounce phases and the same targets twice.
TEST_F(BattleInThePlayer, ATurnGivesTheSlowerFullCardItsTargetsAndItsAttack)
{
    BattlePlayManager* engine = StartMatch(eChElement::electric);
    CardPanelManager* panel = CardPanelManager::get_Instance();
    BattleInfo* info = BattleInfo::get_Instance();
    User* user = info->get_UserPlayer();
    User* rival = info->get_RivalPlayer();
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_FW;
    rival->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_DF;
    rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->IsGK = true;
    panel->Initialize();
    panel->SetPlayerCardObject(user);
    panel->SetPlayerCardObject(rival);
    panel->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    panel->CardEnterScene(eCARDPLAYERINDEX::IDX_RIVAL);
    RunFor(0.55f);

    for (User* side : {user, rival})
        for (int32_t i = 0; i < BattlePlayManager::c_nMaxCardCount; ++i)
            side->GetCard(i)->set_ATB(0);
    Card* fast = user->GetCard(0);
    Card* slow = user->GetCard(2);
    for (auto [card, speed] : {std::pair{fast, 150}, std::pair{slow, 100}})
    {
        SKCardEffect* pace = SKCardEffect::New();
        pace->eSkillEffect = static_cast<eSKEFFECT>(60);
        pace->EffectValue = static_cast<float>(speed - card->get_ActionSpeed());
        pace->LivedATB = 100;
        pace->EffectCount = 1;
        card->ListSKEffect->Add(pace);
        card->set_ATB(Card::c_nMaxATB);
        ASSERT_EQ(card->get_ActionSpeed(), speed);
    }
    BattleCard* acting = panel->GetBattleCard(user, slow);
    ASSERT_NE(acting, nullptr);
    engine->SetBallOwner(acting);
    panel->SetActionOrderList();
    panel->SetStartAllCardATB();
    for (User* side : {user, rival})
        for (int32_t i = 0; i < panel->GetPlayerCardsParent(side)->get_childCount(); ++i)
        {
            KestoEngine::GameObject* view = panel->GetPlayerCardsParent(side)->GetChild(i)->get_gameObject();
            if (view->get_activeSelf())
            {
                CIncATBCompo* gauge = view->GetComponent<CIncATBCompo>();
                ASSERT_NE(gauge, nullptr) << i;
                EXPECT_TRUE(gauge->m_bPlay) << i;
            }
        }

    ASSERT_EQ(panel->GetNowActionOrder(), slow) << "speed 100 before 150";
    acting->SetActionOrder();
    EXPECT_TRUE(slow->Has(CARDSTATUS::ACTIONORDER));
    panel->SetTargetEnemyCardsBallOwner(acting);
    const int32_t n = panel->m_TargetObjectList->get_Count();
    ASSERT_GE(n, 1);
    panel->MoveEnemyTargetCard(acting, nullptr);
    RunFor(0.25f);
    const float x0 =
        UIUtil::GetFirstPositionByCenterAlign(acting->get_transform()->get_localPosition().x, 140.0f, n, 0.0f);
    for (int32_t k = 0; k < n; ++k)
    {
        BattleCard* target = panel->m_TargetObjectList->get_Item(k)->GetComponent<BattleCard>();
        EXPECT_TRUE(target->IsEnableTarget()) << k;
        EXPECT_EQ(target->get_transform()->get_localPosition(),
                  KestoEngine::Vector3(x0 + 140.0f * static_cast<float>(k), 200.0f, -20.0f))
            << k;
    }

    slow->ActionStatus = ACTIONSTATUS::ATTACK;
    // Whether the target counters is drawn from the engine's one stream, which the match seeded from
    // the time it opened at (a load takes as many passes as its loading threads need); a seed of
    // the test's own makes this a plain attack in every run.
    KestoEngine::Random::set_seed(2024);
    acting->ExecuteAttack();
    EXPECT_FALSE(engine->get_CounterAttack());
    EXPECT_EQ(slow->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_EQ(slow->get_ATB(), 2700);
    // A normal attack: the cut-in panel plays the fight.
    EXPECT_EQ(SWFPanelManager::get_Instance()->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_FIGHT);
    panel->SetStopAllCardATB();
    EXPECT_EQ(panel->GetNowActionOrder(), nullptr);

    // One seed: the same bounce phases and the same targets, twice.
    std::vector<float> phases[2];
    std::vector<KestoEngine::GameObject*> targets[2];
    for (int run = 0; run < 2; ++run)
    {
        KestoEngine::Random::set_seed(2024);
        panel->Initialize();
        for (User* side : {user, rival})
            for (int32_t i = 0; i < CardPanelManager::c_nMaxCount; ++i)
                phases[run].push_back(panel->GetPlayerCardsParent(side)
                                          ->GetChild(i)
                                          ->GetComponent<BattleCard>()
                                          ->TwPosBounce->get_tweenFactor());
        for (int32_t i = 0; i < 4; ++i)
        {
            panel->SetTargetEnemyCardsBallOwner(panel->GetBattleCard(user, user->GetCard(i % 3)));
            for (KestoEngine::GameObject* t : *panel->m_TargetObjectList)
                targets[run].push_back(t);
        }
    }
    EXPECT_EQ(phases[0], phases[1]);
    EXPECT_EQ(targets[0], targets[1]);
    EXPECT_NE(phases[0][0], phases[0][1]) << "each view its own phase";
    // The fight runs to its end (its zoom-out restarts the clock), so the next test starts at rest.
    for (int i = 0; i < 600 && SWFPanelManager::get_Instance()->m_CurrentBattleSWFState != eBATTLESWFSTATE::SWF_NORMAL;
         ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    RunFor(0.4f);
}

// A special attack in the running "Battle" scene, started as the attack's execution starts it: the
// clock freezes (no gauge plays, the round tick is off), the command backdrop slides, the duel
// enters with both cards (the player's on the left, each picture's colour in its half) and covers the pitch in the
// presented frames, each HP label counts down to max(HP - damage, 0), and the end of the duel zooms out and restarts
// the gauges 0.3 s after the zoom-out.
TEST_F(BattleInThePlayer, ASpecialAttackFreezesTheClockPlaysTheDuelAndRestartsTheGauges)
{
    BattlePlayManager* engine = StartMatch();
    BattleCard* acting = ReadySpecialAttack();
    ASSERT_NE(acting, nullptr);
    acting->ExecuteAttack();

    SWFPanelManager* swf = SWFPanelManager::get_Instance();
    BattleCompeteEffect* duel = swf->m_BattleCompeteEffect.Get();
    EXPECT_EQ(GaugesPlaying(), 0) << "the clock freezes";
    EXPECT_FALSE(engine->m_bEnableRoundTick);
    EXPECT_TRUE(engine->AttackSuccess);
    // The backdrop slides, then the duel starts: its card groups come. (The cut-in itself stays
    // active between duels, its groups hidden.)
    EXPECT_FALSE(duel->ParentLeft->get_gameObject()->get_activeSelf()) << "no duel before the backdrop slides";
    for (int i = 0; i < 200 && !duel->ParentLeft->get_gameObject()->get_activeSelf(); ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(duel->get_gameObject()->get_activeSelf()) << "the duel cut-in came";
    ASSERT_TRUE(duel->ParentLeft->get_gameObject()->get_activeSelf()) << "the duel started";
    EXPECT_EQ(duel->LabelLeftHP->mText->ToUTF8(), "80") << "the player's card on the left";
    EXPECT_EQ(duel->LabelRightHP->mText->ToUTF8(), "60");
    // Both pictures enter: within the duel's first 0.4 s a presented frame shows the player's colour
    // at its picture in the left half and the rival's at its picture in the right half.
    bool seen[2] = {false, false};
    for (const float start = KestoEngine::Time::get_time(); KestoEngine::Time::get_time() - start < 0.4f;)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        ASSERT_NE(frame, nullptr);
        int side = 0;
        for (auto [picture, colour] :
             {std::pair{duel->TexLeftCard.Get(), kUserColour}, std::pair{duel->TexRightCard.Get(), kRivalColour}})
        {
            const auto [x, y] = OnScreen(*frame, picture->get_transform(), {0.0f, 0.0f, 0.0f});
            if ((x < frame->width / 2) == (side == 0) && Shows(*frame, x, y, colour))
                seen[side] = true;
            ++side;
        }
    }
    EXPECT_TRUE(seen[0]) << "the player's picture in the left half";
    EXPECT_TRUE(seen[1]) << "the rival's picture in the right half";
    EXPECT_EQ(GaugesPlaying(), 0) << "still frozen during the duel";
    if (const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame(); frame != nullptr && frame->width > 0)
    {
        const uint8_t* centre = frame->pixel(frame->width / 2, frame->height / 2);
        EXPECT_FALSE(centre[1] > centre[0] + 40 && centre[1] > centre[2] + 40) << "the duel covers the pitch";
    }
    // The HP labels count down, each frame's number below the one before and drawn over its card's
    // picture: its ink in each of its glyph quads.
    std::vector<std::string> shown[2];
    int inkFrames[2] = {0, 0};
    for (const float start = KestoEngine::Time::get_time(); KestoEngine::Time::get_time() - start < 0.8f;)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        ASSERT_NE(frame, nullptr);
        int side = 0;
        for (zunda::UILabel* label : {duel->LabelLeftHP.Get(), duel->LabelRightHP.Get()})
        {
            const std::string text = Text(label);
            // The number's ink in its glyph quads, over the picture behind it (a frame the white
            // flash covers shows neither).
            zunda::UITexture* picture = side == 0 ? duel->TexLeftCard.Get() : duel->TexRightCard.Get();
            const int bx = OnScreen(*frame, picture->get_transform(), {-0.4f, 0.0f, 0.0f}).first;
            const int by = OnScreen(*frame, label->get_transform(), {0.0f, 0.0f, 0.0f}).second;
            const uint8_t* behind =
                frame->pixel(std::clamp(bx, 0, frame->width - 1), std::clamp(by, 0, frame->height - 1));
            if (std::min({behind[0], behind[1], behind[2]}) < 235)
            {
                const std::vector<int> ink = labelaccept::GlyphInk(*frame, label, behind, 60);
                EXPECT_EQ(ink.size(), text.size()) << "one glyph quad per digit of " << text;
                for (size_t g = 0; g < ink.size(); ++g)
                    EXPECT_GE(ink[g], 20) << "digit " << g << " of " << text << " on side " << side;
                ++inkFrames[side];
            }
            if (shown[side].empty() || shown[side].back() != text)
                shown[side].push_back(text);
            ++side;
        }
    }
    for (int side = 0; side < 2; ++side)
    {
        SCOPED_TRACE(side);
        ASSERT_GE(shown[side].size(), 3u) << "the number counts down";
        EXPECT_GE(inkFrames[side], static_cast<int>(shown[side].size())) << "the numbers were drawn over the picture";
        for (size_t i = 1; i < shown[side].size(); ++i)
            EXPECT_LT(std::stoi(shown[side][i]), std::stoi(shown[side][i - 1]));
    }
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(duel->LabelLeftHP->mText->ToUTF8(), "50");
    EXPECT_EQ(duel->LabelRightHP->mText->ToUTF8(), "0") << "a damage above the HP counts to 0";
    // The duel ends, the match zooms out, and 0.3 s later the gauges run again.
    for (int i = 0; i < 400 && GaugesPlaying() == 0; ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_GT(GaugesPlaying(), 0);
    EXPECT_TRUE(engine->m_bEnableRoundTick);
    EXPECT_FALSE(duel->get_gameObject()->get_activeSelf() && duel->ParentLeft->get_gameObject()->get_activeSelf())
        << "the duel is at rest";
    EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    ClearPendingDamage(acting);
}

// The rules' worked numbers through the engine of the running "Battle" scene, bit for bit.
TEST_F(BattleInThePlayer, TheRulesWorkedNumbersHoldInThePlayersEngine)
{
    BattlePlayManager* engine = StartMatch();
    ASSERT_EQ(engine, Find<BattlePlayManager>());
    EXPECT_EQ(engine->GetResultElement(eChElement::fire, eChElement::wind), eRESULT_ELEMENT::WIN);
    EXPECT_EQ(engine->GetResultElement(eChElement::fire, eChElement::darkness), eRESULT_ELEMENT::LOSE);
    EXPECT_EQ(engine->GetResultElement(eChElement::fire, eChElement::fire), eRESULT_ELEMENT::DRAW);

    User* user = BattleInfo::get_Instance()->get_UserPlayer();
    engine->SetMatchMaxPoint(1500);
    user->SetMaxMatchPoint(1500);
    const int32_t points[] = {2000, 1600, 1400, 900};
    for (int i = 0; i < 4; ++i)
        user->GetCard(i)->set_Point(points[i]);
    CBattleGameContent* content = engine->GetGameContent(user);
    engine->SetMatchPlayerPoint(content, user, true);
    ASSERT_EQ(engine->IncRoundTick, 5);
    std::string seconds, minutes;
    const int32_t coolSeconds = engine->GetCoolTimeString(7, 10, seconds);
    const int32_t coolMinutes = engine->GetCoolTimeString(0, 12, minutes);

    struct Row
    {
        const char* what;
        int32_t got, want;
    };
    std::vector<Row> rows = {
        {"IsDominate(100, 70)", BattlePlayManager::IsDominate(100, 70), 0},
        {"IsDominate(100, 69)", BattlePlayManager::IsDominate(100, 69), 1},
        {"FightWin EXCEED 7", BattlePlayManager::GetFightWinPoint(eFIGHTPOINT::EXCEED, 7), 3},
        {"damage 100 vs DEF 700", BattlePlayManager::CardDamageOf(100, 700, 0.0f), 55},
        {"damage 1000 vs DEF 500", BattlePlayManager::CardDamageOf(1000, 500, 0.0f), 625},
        {"damage with penetration 0.2", BattlePlayManager::CardDamageOf(1000, 500, 0.2f), 647},
        {"damage 5 vs DEF 10000", BattlePlayManager::CardDamageOf(5, 10000, 0.0f), 1},
        {"received share of 625", static_cast<int32_t>(625 * BattlePlayManager::c_fAttackStealReceiveRate), 437},
        {"block TEC 50", BattlePlayManager::DecAGByBlockOf(50, 0), 500},
        {"block TEC 100 after one", BattlePlayManager::DecAGByBlockOf(100, 1), 600},
        {"block TEC 30 after two", BattlePlayManager::DecAGByBlockOf(30, 2), 0},
        {"Vorns 1.5 at +0.2", BattlePlayManager::NeedSkillVornsOf(1.5f, 0.2f), 180},
        {"Vorns 3.0 at +0.5", BattlePlayManager::NeedSkillVornsOf(3.0f, 0.5f), 300},
        {"player point", content->MatchPlayerPoint, 4280},
        {"MVP point", content->MVPPoint, 1500},
        {"cool time seconds", coolSeconds, 36},
        {"cool time minutes", coolMinutes, 2},
    };
    const int32_t ticks[] = {0, 50, 100, 225};
    const int32_t timePoints[] = {1000, 621, 369, 0};
    for (int i = 0; i < 4; ++i)
    {
        engine->m_nRoundTick = ticks[i];
        content->MatchPlayerPoint = 1000;
        engine->SetTimePoint(content);
        rows.push_back({"time point", content->TimePoint, timePoints[i]});
    }
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.what;
    EXPECT_EQ(seconds, "S");
    EXPECT_EQ(minutes, "M");
    // The engine's own damage helper gives the received share of a 625 hit.
    Card* attacker = user->GetCard(0);
    Card* target = BattleInfo::get_Instance()->get_RivalPlayer()->GetCard(0);
    EXPECT_EQ(engine->GetDamageByAttack(attacker, 1000, target),
              static_cast<int32_t>(static_cast<float>(engine->GetCardAttackDamage(attacker, 1000, target)) * 0.7f));
}
// A special attack that scores, in the running "Battle" scene: against the rival's last line with
// its keeper down and the shot through, the won duel hands over to the goal cut-in and the goal
// state, the player's side counts one with goal 0's reward read first, the goal popup shows that
// reward's box, and 3.2 s after the ball settles the cut-ins rest and the scene reaches the goal's end.
TEST_F(BattleInThePlayer, ASpecialAttackThatScoresPlaysTheGoalThroughToItsEnd)
{
    BattlePlayManager* engine = StartMatch();
    BattleInfo* info = BattleInfo::get_Instance();
    User* user = info->get_UserPlayer();
    User* rival = info->get_RivalPlayer();
    // Goal 0 rewards an item of rarity 4.
    constexpr int32_t kRewardItem = 4411;
    s_World->AddItem(kRewardItem, 4, 4, 100);
    info->m_arRewardType->Data()[0] = 1;
    info->m_arRewardID->Data()[0] = kRewardItem;
    info->m_eContentType = eCONTENT::NORMAL;
    BattleCard* acting = ReadySpecialAttack();
    ASSERT_NE(acting, nullptr);
    rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->set_HP(0.0f);
    engine->ShootSuccess = true;
    CBattleGameContent* score = engine->GetGameContent(user);
    const int32_t before = score->get_Score();
    acting->ExecuteAttack();
    ASSERT_TRUE(engine->AttackSuccess);

    SWFPanelManager* swf = SWFPanelManager::get_Instance();
    BattleSceneManager* manager = BattleSceneManager::get_Instance();
    for (int i = 0; i < 600 && swf->m_CurrentBattleSWFState != eBATTLESWFSTATE::SWF_GOAL; ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_GOAL) << "the duel hands over to the goal";
    EXPECT_EQ(manager->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_GOAL);
    EXPECT_EQ(score->get_Score(), before + 1);
    EXPECT_EQ(engine->GoalInCard.Get(), acting->m_CardInfo.Get());
    EXPECT_EQ(GaugesPlaying(), 0) << "the clock stays frozen through the goal";
    EXPECT_FALSE(engine->m_bEnableRoundTick);

    BattleGoalEffect* goal = swf->m_BattleGoalEffect.Get();
    ASSERT_NE(goal, nullptr);
    for (int i = 0; i < 1200 && !goal->ParentPopupGoal->get_gameObject()->get_activeInHierarchy(); ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(goal->ParentPopupGoal->get_gameObject()->get_activeInHierarchy()) << "the ball settles";
    const float settled = KestoEngine::Time::get_time();
    EXPECT_EQ(manager->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_GOAL);
    EXPECT_TRUE(goal->SprGoalReward->get_gameObject()->get_activeInHierarchy()) << "the reward box is drawn";
    EXPECT_EQ(goal->SprGoalReward->get_spriteName()->ToUTF8(),
              ResourceManager::get_Instance()->GetBoxBackSprName(4)->ToUTF8());
    ASSERT_NE(goal->SprGoalReward->mAtlas.Get(), nullptr);
    EXPECT_NE(goal->SprGoalReward->mAtlas->GetSprite(goal->SprGoalReward->get_spriteName()), nullptr)
        << "the box's sprite is in its atlas";
    // The box in the presented frame: the gold of the third rarity step's back, at its place.
    ASSERT_TRUE(accept::RunPasses(2));
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    const auto [bx, by] = OnScreen(*frame, goal->SprGoalReward->get_transform(), {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Shows(*frame, bx, by, {255, 204, 51})) << "the reward box at " << bx << ", " << by;

    // The goal's end hands on to the end of the match at once.
    for (int i = 0; i < 600 && manager->m_CurrentBattleState != eSTATE_BATTLESCENE::STATE_GOALEND &&
                    manager->m_CurrentBattleState != eSTATE_BATTLESCENE::STATE_STAGEEND;
         ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(manager->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_GOALEND ||
                manager->m_CurrentBattleState == eSTATE_BATTLESCENE::STATE_STAGEEND);
    const float ended = KestoEngine::Time::get_time() - settled;
    EXPECT_GE(ended, 3.2f - 1e-3f);
    EXPECT_LE(ended, 3.2f + 2.0f / 60.0f + 1e-3f);
    EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    EXPECT_EQ(score->get_Score(), before + 1) << "one goal counts once";
    BattleCompeteEffect* duel = swf->m_BattleCompeteEffect.Get();
    EXPECT_FALSE(duel->ParentLeft->get_gameObject()->get_activeSelf() ||
                 duel->ParentRight->get_gameObject()->get_activeSelf() ||
                 duel->LabelLeftHP->get_gameObject()->get_activeSelf())
        << "the duel is at rest for the next attack";

    engine->ShootSuccess = false;
    info->m_arRewardType->Data()[0] = 0;
    info->m_arRewardID->Data()[0] = 0;
    // The match ended with its goal and took its views along: the next test opens a new one.
    EXPECT_TRUE(MatchOver());
}
// A missed shot in the running "Battle" scene, with the rival's keeper among the targets: the ball
// shows at the shooter's ball spot (70, y - 100) in the flight's first frame and at the keeper's
// line when the flight ends; the keeper takes the ball with a full gauge, the order is rebuilt, and
// 0.3 s after the zoom-out the gauges play again.
TEST_F(BattleInThePlayer, AMissedShotFliesFromTheShootersBallSpotToTheKeepersLineAndTheKeeperTakesTheBall)
{
    BattlePlayManager* engine = StartMatch();
    BattleCard* shooter = PlaceBallOwnerAgainstTheLastLine();
    ASSERT_NE(shooter, nullptr);
    CardPanelManager* panel = CardPanelManager::get_Instance();
    User* rival = BattleInfo::get_Instance()->get_RivalPlayer();
    BattleCard* keeper = panel->GetGKBattleCard(rival);
    ASSERT_NE(keeper, nullptr);
    if (!panel->m_TargetObjectList->Contains(keeper->get_gameObject()))
        panel->m_TargetObjectList->Add(keeper->get_gameObject());
    for (KestoEngine::GameObject* t : *panel->m_TargetObjectList)
        t->GetComponent<BattleCard>()->set_Damage(1);
    shooter->set_Damage(1);
    keeper->m_CardInfo->set_ATB(0);
    engine->AttackSuccess = false;
    engine->ShootSuccess = false;
    // The match's start initializes the battle panel (its shot group shows); the shot's battle
    // state freezes the clock and hands the flight to the cut-in panel.
    BattlePanelManager::get_Instance()->Initialize();
    panel->SetStopAllCardATB();
    engine->SetRoundTick(false);
    panel->m_ActionOrderList->Clear();
    SWFPanelManager* swf = SWFPanelManager::get_Instance();
    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_SHOOT);
    const KestoEngine::Vector3 before = shooter->get_transform()->get_localPosition();
    static_cast<BattleSWFState_Shoot*>(swf->GetCurState())->SetShootState(shooter, before);

    BattlePanelManager* battle = BattlePanelManager::get_Instance();
    KestoEngine::Transform* group = battle->m_ParentBallShoot.Get();
    auto* flight = group->get_gameObject()->GetComponent<zunda::TweenPosition>();
    ASSERT_NE(flight, nullptr);
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(flight->get_enabled()) << "the ball is in flight";
    EXPECT_EQ(flight->from, KestoEngine::Vector3(70.0f, before.y - 100.0f, 0.0f));
    // The ball's dark centre patch where the flight starts, in its first frame.
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    KestoEngine::Transform* space = group->get_parent();
    const auto [sx, sy] = OnScreen(*frame, space, flight->from);
    EXPECT_TRUE(ShowsNear(*frame, sx, sy, kBallPatch, 3)) << "the ball at the shooter's ball spot " << sx << ", " << sy;
    // The flight's last frame before its end (where the miss's sign then covers it): the ball
    // near the keeper's line.
    KestoEngine::Vector3 last = group->get_localPosition();
    bool lastShown = false;
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        if (!flight->get_enabled())
            break;
        frame = labelaccept::PresentedFrame();
        last = group->get_localPosition();
        const auto [x, y] = OnScreen(*frame, space, last);
        lastShown = ShowsNear(*frame, x, y, kBallPatch, 3);
    }
    ASSERT_FALSE(flight->get_enabled()) << "the flight ends";
    EXPECT_FLOAT_EQ(flight->to.y, panel->GetTargetPosY(rival));
    const float path = std::abs(flight->to.y - flight->from.y);
    EXPECT_LT(std::abs(last.y - flight->to.y), path * 0.15f) << "the last frame's ball at y " << last.y;
    EXPECT_TRUE(lastShown) << "the ball drawn there";
    // The save: the keeper holds the ball with a full gauge and the order is rebuilt.
    for (int i = 0; i < 600 && engine->get_BallOwnCard() == shooter; ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ(engine->get_BallOwnCard(), keeper);
    EXPECT_EQ(keeper->m_CardInfo->get_ATB(), BattlePanelManager::c_nFullATB);
    EXPECT_GT(panel->m_ActionOrderList->get_Count(), 0) << "the order is rebuilt";
    // The zoom-out, then 0.3 s later the gauges.
    BattleSceneManager* scene = BattleSceneManager::get_Instance();
    zunda::TweenPosition* zoom = scene->m_BackGroundTwPos.Get();
    for (int i = 0; i < 300 && !zoom->get_enabled(); ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    for (int i = 0; i < 300 && zoom->get_enabled(); ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    const float zoomedOut = KestoEngine::Time::get_time();
    EXPECT_EQ(GaugesPlaying(), 0);
    for (int i = 0; i < 300 && GaugesPlaying() == 0; ++i)
        ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_GT(GaugesPlaying(), 0);
    EXPECT_NEAR(KestoEngine::Time::get_time() - zoomedOut, 0.3f, 2.0f / 60.0f);
    EXPECT_TRUE(engine->m_bEnableRoundTick);
    EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    ClearPendingDamage(shooter);
}
// The player's shot at a rival whose formation keeper is down, in the running "Battle" scene: the
// shot's cut-in plays and the goal's follows, the scorer's side counts its goal as the goal cut-in
// starts, and the match goes through the goal and the goal's end (the lines as after a goal) to
// its end state. The frames before the shot show no goal popup; once the ball has settled, the
// frames show the popup with the scorer's picture in the player's picture place.
TEST_F(BattleInThePlayer, AShotAtARivalWhoseKeeperIsDownScoresAndTheGoalPopupShowsTheScorersPicture)
{
    BattlePlayManager* engine = StartMatch();
    BattleInfo* info = BattleInfo::get_Instance();
    info->m_eContentType = eCONTENT::NORMAL;
    BattleCard* shooter = PlaceBallOwnerAgainstTheLastLine();
    ASSERT_NE(shooter, nullptr);
    User* user = info->get_UserPlayer();
    User* rival = info->get_RivalPlayer();
    rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->set_HP(0.0f);
    for (KestoEngine::GameObject* t : *CardPanelManager::get_Instance()->m_TargetObjectList)
        t->GetComponent<BattleCard>()->set_Damage(1);
    BattlePanelManager::get_Instance()->Initialize();
    CBattleGameContent* score = engine->GetGameContent(user);
    ASSERT_EQ(score->get_Score(), 0);
    SWFPanelManager* swf = SWFPanelManager::get_Instance();
    BattleSceneManager* manager = BattleSceneManager::get_Instance();
    BattleGoalEffect* goal = swf->m_BattleGoalEffect.Get();
    ASSERT_NE(goal, nullptr);
    const auto popupShown = [goal] { return goal->ParentPopupGoal->get_gameObject()->get_activeInHierarchy(); };
    // The popup's player picture at its place in the presented frame.
    const auto pictureShown = [goal] {
        const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
        if (frame == nullptr)
            return false;
        const auto [x, y] = OnScreen(*frame, goal->TexCardUser->get_transform(), {0.0f, 0.0f, 0.0f});
        return Shows(*frame, x, y, kUserColour);
    };
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        EXPECT_FALSE(popupShown());
        EXPECT_FALSE(pictureShown()) << "frame " << i << " before the shot";
    }

    // The fight hands the shooter its turn; its shot command, tapped through the screen.
    KestoEngine::Transform* shoot = battleaccept::OfferCommand(shooter, &CommandPanelManager::CommandShoot);
    ASSERT_NE(shoot, nullptr) << "the command panel never offered the shot";
    EXPECT_FALSE(popupShown());
    std::vector<eBATTLESWFSTATE> cutIns = {swf->m_CurrentBattleSWFState};
    std::vector<eSTATE_BATTLESCENE> states = {manager->m_CurrentBattleState};
    ASSERT_TRUE(battleaccept::TapButtonAndDeliver(shoot))
        << "the tap on the shot command meets " << battleaccept::WhatTakesTheTap(shoot);
    int32_t scoreBeforeGoal = -1, scoreAtGoal = -1;
    const auto step = [&] {
        const int32_t counted = score->get_Score();
        if (!accept::RunPasses(1))
            return false;
        if (swf->m_CurrentBattleSWFState != cutIns.back())
        {
            cutIns.push_back(swf->m_CurrentBattleSWFState);
            if (cutIns.back() == eBATTLESWFSTATE::SWF_GOAL)
                scoreBeforeGoal = counted, scoreAtGoal = score->get_Score();
        }
        if (manager->m_CurrentBattleState != states.back())
            states.push_back(manager->m_CurrentBattleState);
        return true;
    };
    for (int i = 0; i < 1200 && !popupShown(); ++i)
        ASSERT_TRUE(step());
    ASSERT_TRUE(popupShown()) << "the ball never settled";
    ASSERT_GE(cutIns.size(), 3u);
    EXPECT_EQ(cutIns[1], eBATTLESWFSTATE::SWF_SHOOT);
    EXPECT_EQ(cutIns.back(), eBATTLESWFSTATE::SWF_GOAL);
    EXPECT_EQ(scoreBeforeGoal, 0);
    EXPECT_EQ(scoreAtGoal, 1) << "the goal counts as its cut-in starts";
    EXPECT_EQ(engine->GoalInCard.Get(), shooter->m_CardInfo.Get());
    EXPECT_EQ(manager->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_GOAL);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(step());
        EXPECT_TRUE(pictureShown()) << "frame " << i << " after the ball settled: the scorer's picture";
    }

    for (int i = 0; i < 600 && manager->m_CurrentBattleState != eSTATE_BATTLESCENE::STATE_STAGEEND; ++i)
        ASSERT_TRUE(step());
    // The goal's end hands on to the match's end within its pass: what it leaves is the lines as
    // after a goal.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], eSTATE_BATTLESCENE::STATE_GOAL);
    EXPECT_EQ(states.back(), eSTATE_BATTLESCENE::STATE_STAGEEND);
    EXPECT_EQ(user->m_CurrentPosition, eBATTLEPLAY_POSITION::POS_MF);
    EXPECT_EQ(rival->m_CurrentPosition, eBATTLEPLAY_POSITION::POS_MF);
    EXPECT_EQ(score->get_Score(), 1) << "one goal counts once";
    EXPECT_TRUE(MatchOver());
}
// A seeded table of the match's actions in the running "Battle" scene, each started as the match
// starts it, one after the other in one match: from the turn's freeze until the gauges restart or
// the next battle state comes, no gauge plays and the round tick is off (the two restart together);
// the long pass ends 1.55 s after it starts; a middle shot against one midfield card changes the
// lines at its midfield impact (the end of its flight), without the 0.2 s and 0.15 s waits that two
// midfield cards would take, and the shooter's side wins the line.
TEST_F(BattleInThePlayer, EachActionKeepsTheClockFrozenUntilItsEnd)
{
    enum class Kind
    {
        NormalAttack,
        SpecialAttack,
        ForwardCounter,
        StealCounter,
        Shot,
        LongPass,
        MiddleShot
    };
    struct Row
    {
        const char* name;
        Kind kind;
        eSTATE_BATTLESCENE nextState; // STATE_MAX: the action ends in the gauges' restart
    } rows[] = {
        {"a normal attack", Kind::NormalAttack, eSTATE_BATTLESCENE::STATE_MAX},
        {"a special attack", Kind::SpecialAttack, eSTATE_BATTLESCENE::STATE_MAX},
        {"a counter at the forward line", Kind::ForwardCounter, eSTATE_BATTLESCENE::STATE_MAX},
        {"a steal counter", Kind::StealCounter, eSTATE_BATTLESCENE::STATE_MAX},
        {"a saved shot", Kind::Shot, eSTATE_BATTLESCENE::STATE_MAX},
        {"a long pass", Kind::LongPass, eSTATE_BATTLESCENE::STATE_LONGPASSMOVEEND},
        {"a middle shot", Kind::MiddleShot, eSTATE_BATTLESCENE::STATE_MAX},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BattlePlayManager* engine = StartMatch();
        KestoEngine::SeedScriptRandom(20261230);
        // The middle shot from the midfield against the rival's midfield.
        BattleCard* acting =
            row.kind == Kind::MiddleShot
                ? PlaceBallOwnerAgainstTheLastLine(eBATTLEPLAY_POSITION::POS_MF, eBATTLEPLAY_POSITION::POS_MF)
                : PlaceBallOwnerAgainstTheLastLine();
        ASSERT_NE(acting, nullptr);
        CardPanelManager* panel = CardPanelManager::get_Instance();
        BattlePanelManager* battle = BattlePanelManager::get_Instance();
        BattleSceneManager* scene = BattleSceneManager::get_Instance();
        SWFPanelManager* swf = SWFPanelManager::get_Instance();
        battle->Initialize();
        scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
        BattleCard* leader = panel->GetTargetListLeaderCard();
        ASSERT_NE(leader, nullptr);
        if (row.kind == Kind::MiddleShot)
        {
            panel->m_TargetObjectList->Clear();
            panel->m_TargetObjectList->Add(leader->get_gameObject());
        }
        // Nobody falls unless the row wants a special attack.
        acting->m_CardInfo->set_HP(1000.0f);
        acting->set_Damage(1);
        for (KestoEngine::GameObject* t : *panel->m_TargetObjectList)
        {
            BattleCard* view = t->GetComponent<BattleCard>();
            view->m_CardInfo->set_HP(row.kind == Kind::SpecialAttack ? 60.0f : 1000.0f);
            view->set_Damage(row.kind == Kind::SpecialAttack ? 500 : 1);
        }
        battle->SetAttackAndTargetLeader(acting, leader);
        acting->m_CardInfo->ActionStatus = ACTIONSTATUS::ATTACK;
        engine->AttackSuccess = false;
        engine->ShootSuccess = false;
        const eSTATE_BATTLESCENE stateBefore = scene->m_CurrentBattleState;
        // The turn freezes the clock before its action.
        panel->SetStopAllCardATB();
        engine->SetRoundTick(false);
        const float start = KestoEngine::Time::get_time();
        switch (row.kind)
        {
            case Kind::NormalAttack:
            case Kind::SpecialAttack: acting->ExecuteAttack(); break;
            case Kind::ForwardCounter:
                engine->set_CounterAttack(true);
                battle->ShowSpecialCounterAttack(false);
                break;
            case Kind::StealCounter:
                engine->CounterByAttackSteal = true;
                battle->ShowSpeicalCounterByAttackSteal();
                break;
            case Kind::MiddleShot:
                swf->ChangeSWFState(eBATTLESWFSTATE::SWF_MIDDLESHOOT);
                static_cast<BattleSWFState_MiddleShoot*>(swf->GetCurState())
                    ->SetShootState(acting, acting->get_transform()->get_localPosition());
                break;
            case Kind::Shot:
            case Kind::LongPass:
                // The battle state of the action hands it to the cut-in panel.
                if (row.kind == Kind::LongPass)
                {
                    scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LONGPASSMOVE);
                    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_LONGPASS);
                }
                else
                {
                    swf->ChangeSWFState(eBATTLESWFSTATE::SWF_SHOOT);
                    static_cast<BattleSWFState_Shoot*>(swf->GetCurState())
                        ->SetShootState(acting, acting->get_transform()->get_localPosition());
                }
                break;
        }
        // Frame by frame until the gauges play or the battle state moves on.
        const eSTATE_BATTLESCENE fromState =
            row.kind == Kind::LongPass ? eSTATE_BATTLESCENE::STATE_LONGPASSMOVE : stateBefore;
        auto* flight = battle->m_ParentBallShoot->get_gameObject()->GetComponent<zunda::TweenPosition>();
        ASSERT_NE(flight, nullptr);
        float impact = -1.0f, lineChange = -1.0f;
        int frozenFrames = 0;
        bool restarted = false;
        for (int i = 0; i < 1200; ++i)
        {
            ASSERT_TRUE(accept::RunPasses(1));
            if (i > 0 && impact < 0.0f && !flight->get_enabled())
                impact = KestoEngine::Time::get_time();
            if (lineChange < 0.0f && engine->get_LineWinner() != nullptr)
                lineChange = KestoEngine::Time::get_time();
            const int playing = GaugesPlaying();
            if (playing > 0 || engine->m_bEnableRoundTick)
            {
                EXPECT_GT(playing, 0) << "the gauges and the round tick restart together";
                EXPECT_TRUE(engine->m_bEnableRoundTick) << "the gauges and the round tick restart together";
                restarted = true;
                break;
            }
            ++frozenFrames;
            if (scene->m_CurrentBattleState != fromState)
                break;
        }
        EXPECT_GT(frozenFrames, 0);
        if (row.nextState == eSTATE_BATTLESCENE::STATE_MAX)
        {
            EXPECT_TRUE(restarted) << "the action ends in the gauges' restart";
            EXPECT_EQ(scene->m_CurrentBattleState, fromState);
        }
        else
        {
            EXPECT_FALSE(restarted);
            EXPECT_EQ(scene->m_CurrentBattleState, row.nextState);
        }
        if (row.kind == Kind::LongPass)
        {
            // Its chained steps each start on the frame after the one before ends: up to a frame
            // of the player's 60 Hz step each.
            EXPECT_GE(KestoEngine::Time::get_time() - start, 1.55f - 1e-3f);
            EXPECT_LE(KestoEngine::Time::get_time() - start, 1.55f + 4.0f / 60.0f + 1e-3f);
        }
        if (row.kind == Kind::MiddleShot)
        {
            ASSERT_GE(impact, 0.0f) << "the flight reaches the midfield";
            ASSERT_GE(lineChange, 0.0f) << "the lines change";
            EXPECT_LE(lineChange - impact, 1.0f / 60.0f + 1e-3f) << "neither wait";
            EXPECT_EQ(engine->get_LineWinner(), static_cast<User*>(BattleInfo::get_Instance()->get_UserPlayer()));
        }
        // The next row starts from rest.
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
        scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
        engine->set_CounterAttack(false);
        engine->CounterByAttackSteal = false;
        engine->set_LineWinner(nullptr);
        panel->SetStartAllCardATB();
        engine->SetRoundTick(true);
        RunFor(0.5f);
        ClearPendingDamage(acting);
    }
}
} // namespace
