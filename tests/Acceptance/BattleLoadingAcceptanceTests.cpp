// The battle-loading screen in the running player on the game's build (make-play-data --game),
// reached by its level name "BattleLoading" over two sides made in code on the virtual clock: both
// aces' names and pictures are drawn on their bars, the player's ace's voice starts one frame after
// the screen's start and the rival's 3.0 s later, and the battle scene loading behind it is set as
// the target once its load reaches 0.9 but activates only when the loading animation ends its
// loop (LoopEnd), which takes the screen away.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattleLoadingAnimation.h"
#include "game/battle-ui/BattleLoadingManager.h"
#include "game/core/CSoundManager.h"
#include "game/core/NeighbourServices.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/BattleSides.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/GameSounds.h"
#include "tools/content/AtlasBundles.h"
#include "zunda/UIGeometry.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using namespace game;
using Line = eBATTLEPLAY_POSITION;

// Each ace's own picture and its one colour, and the name its character row gives.
struct Ace
{
    const char* bar;
    int32_t picture;
    std::array<uint8_t, 3> colour;
    const char* name;
};
constexpr Ace kUserAce = {"PlayerBar", 9301, {200, 40, 160}, "Aster"};
constexpr Ace kRivalAce = {"RivalBar", 9302, {40, 180, 220}, "Borin"};

// The battle voice `number` of the card, as the sound manager names its bundle.
std::string Voice(Card* card, int number)
{
    int32_t id = RawOf(card->data)->get_ID();
    if (services::CharacterSound row; services::FindCharacterSound(id, row))
        id = row.soundId;
    return "snd_" + std::to_string(id) + "_battle" + std::to_string(number);
}

// The share of the widget's drawn quad (clipped to the frame) showing `colour`; 0 when it has
// drawn none.
double ShareShown(const CAEAGLLayer::Frame& frame, zunda::UIWidget* widget, const std::array<uint8_t, 3>& colour)
{
    framepixels::PixelRect rect{};
    if (!framepixels::QuadOnScreen(frame, widget, rect))
        return 0.0;
    const framepixels::PixelRect inside{std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, frame.width),
                                        std::min(rect.y1, frame.height)};
    if (inside.x1 <= inside.x0 || inside.y1 <= inside.y0)
        return 0.0;
    return static_cast<double>(framepixels::CountShown(frame, inside, colour)) /
           ((inside.x1 - inside.x0) * (inside.y1 - inside.y0));
}

class BattleLoadingInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Launched = battleaccept::LaunchOnTheGameBuild();
        if (!s_Launched)
            return;
        // The start-up's first scenes bring the sound manager, which lives on across scenes.
        s_Launched = accept::RunPassesUntil([] { return CSoundManager::get_Instance() != nullptr; });
        s_World = new card_test::CardTestWorld();
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }

    // The ace's picture, stored as the patch step stores downloaded ones.
    static void StorePicture(const Ace& ace)
    {
        content::CardPictureSpec picture;
        picture.name = std::to_string(ace.picture) + "_CS";
        for (size_t i = 0; i < 3; ++i)
            picture.colour[i] = ace.colour[i];
        picture.opaqueColumns = picture.width;
        const content::Bytes bytes = content::BuildCardPictureBundle(picture);
        std::ofstream(KestoEngine::Application::get_persistentDataPath()->ToUTF8() + "/" + picture.name,
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A side of class T whose card `index` is its ace, shaped as `ace`.
    template <class T> static T* Side(FormationType type, Line line, int index, const Ace& ace)
    {
        T* side = battleaccept::MakeSideOnLine<T>(*s_World, 7101, s_NextCharacter, type, line);
        side->SetAceCard(index);
        Character* row = CharInfoOf(side->GetAceCard()->data);
        row->set_Ch_Image_ID(ace.picture);
        row->set_Ch_Name_ID(brask::String::New(ace.name));
        StorePicture(ace);
        return side;
    }
    // One pass, the test's tables standing again (a scene may bring the data-table manager's).
    static bool Pass()
    {
        if (!accept::RunPasses(1))
            return false;
        s_World->Install();
        return true;
    }

    static bool s_Launched;
    static card_test::CardTestWorld* s_World;
    static int32_t s_NextCharacter;
};
bool BattleLoadingInThePlayer::s_Launched = false;
card_test::CardTestWorld* BattleLoadingInThePlayer::s_World = nullptr;
int32_t BattleLoadingInThePlayer::s_NextCharacter = 0;

TEST_F(BattleLoadingInThePlayer, BothAcesAreDrawnTheirVoicesComeApartAndTheBattleWaitsForTheLoopsEnd)
{
    BattleInfo* info = BattleInfo::get_Instance();
    Player* user = Side<Player>(FormationType::f433, Line::POS_FW, 9, kUserAce);
    Enemy* rival = Side<Enemy>(FormationType::f343, Line::POS_DF, 10, kRivalAce);
    info->set_UserPlayer(user);
    info->set_RivalPlayer(rival);
    Match* match = Match::New();
    match->set_match_score(1000);
    info->set_BattleMatch(match);
    s_World->Install();
    LoadSceneManager* scenes = LoadSceneManager::get_Instance();
    ASSERT_NE(scenes, nullptr) << "the start-up has no scene manager";
    scenes->eLoadScene = eSCENE::MAIN;

    // The level by its name.
    KestoEngine::Application::LoadLevel(brask::String::New("BattleLoading"));
    ASSERT_TRUE(accept::RunPassesUntil([] {
        s_World->Install();
        return BattleLoadingManager::get_Instance() != nullptr;
    })) << "the level never came";
    brask::Ref<BattleLoadingManager> loading = BattleLoadingManager::get_Instance();
    // Every voice of both aces is loaded (the level change has unloaded the bundles before), so
    // whichever is drawn plays at once.
    for (Card* ace : {user->GetAceCard(), rival->GetAceCard()})
        for (int number = 1; number <= 3; ++number)
            testsupport::RegisterSoundBundle(Voice(ace, number).c_str());
    ASSERT_NE(loading->m_MCLoading, nullptr);
    auto* animation = loading->m_MCLoading->GetComponent<BattleLoadingAnimation>();
    ASSERT_NE(animation, nullptr);
    // The loop runs on until this test has seen the load held at 0.9; then the test ends it by
    // name, as the animation does.
    animation->m_LoopEndTime = 1.0e6f;
    KestoEngine::AudioSource* userSource = loading->m_AudioSourceUser.Get();
    KestoEngine::AudioSource* rivalSource = loading->m_AudioSourceRival.Get();
    ASSERT_NE(userSource, nullptr);
    ASSERT_NE(rivalSource, nullptr);

    // Pass by pass: the screen's start (its animation shown), each voice's first pass, and the
    // load's hand-over of the target scene.
    int started = -1, userVoice = -1;
    float userAt = -1.0f, rivalAt = -1.0f, targetAt = -1.0f;
    const float begin = KestoEngine::Time::get_time();
    for (int pass = 0; (rivalAt < 0.0f || targetAt < 0.0f) && KestoEngine::Time::get_time() - begin < 60.0f; ++pass)
    {
        if (started < 0 && loading->m_MCLoading->get_activeSelf())
            started = pass;
        if (userVoice < 0 && !testsupport::PlayedOn(userSource).empty())
        {
            userVoice = pass;
            userAt = KestoEngine::Time::get_time();
        }
        if (rivalAt < 0.0f && !testsupport::PlayedOn(rivalSource).empty())
            rivalAt = KestoEngine::Time::get_time();
        if (targetAt < 0.0f && scenes->eLoadScene == eSCENE::BATTLE)
        {
            targetAt = KestoEngine::Time::get_time();
            ASSERT_NE(loading->m_LoadAsync, nullptr);
            EXPECT_GE(loading->m_LoadAsync->get_progress(), BattleLoadingManager::c_fActivateProgress);
        }
        ASSERT_EQ(battleaccept::Find<BattleSceneManager>(), nullptr) << "the battle came before the loop's end";
        ASSERT_TRUE(Pass());
        if (GetPreloadManager().IsLoadingOrQueued())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(started, 0) << "the screen never started";
    ASSERT_GE(userVoice, 0) << "the player's voice never came";
    EXPECT_TRUE(userVoice == started || userVoice == started + 1)
        << "the player's voice came " << userVoice - started << " passes after the start";
    ASSERT_GE(rivalAt, 0.0f) << "the rival's voice never came";
    EXPECT_NEAR(rivalAt - userAt, BattleLoadingManager::c_fVoiceWait, 1.5 / 60.0);
    // One voice each, of the source's own ace (whichever of its three).
    for (auto [source, ace] : {std::pair{userSource, user->GetAceCard()}, std::pair{rivalSource, rival->GetAceCard()}})
    {
        const std::vector<std::string> played = testsupport::PlayedOn(source);
        ASSERT_EQ(played.size(), 1u);
        const std::string voice = Voice(ace, 1);
        EXPECT_EQ(played[0].substr(0, played[0].size() - 1), voice.substr(0, voice.size() - 1));
    }
    ASSERT_GE(targetAt, 0.0f) << "the load never reached 0.9";

    // Both aces' names and pictures on the frame drawn.
    ASSERT_TRUE(Pass());
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    ASSERT_NE(frame, nullptr);
    for (const Ace& ace : {kUserAce, kRivalAce})
    {
        SCOPED_TRACE(ace.bar);
        KestoEngine::Transform* bar = loading->m_PanelPlayerBar->Find(brask::String::New(ace.bar));
        ASSERT_NE(bar, nullptr);
        auto* name = bar->Find(brask::String::New("LabelName"))->GetComponent<zunda::UILabel>();
        ASSERT_NE(name, nullptr);
        ASSERT_NE(name->get_text(), nullptr);
        EXPECT_EQ(name->get_text()->ToUTF8(), ace.name);
        const std::vector<int> ink = labelaccept::GlyphInk(*frame, name, nullptr, 24);
        ASSERT_EQ(ink.size(), std::string(ace.name).size());
        for (size_t i = 0; i < ink.size(); ++i)
            EXPECT_GT(ink[i], 0) << "no ink in the quad of '" << ace.name[i] << "'";
        auto* picture = bar->Find(brask::String::New("TextureMain"))->GetComponent<zunda::UITexture>();
        ASSERT_NE(picture, nullptr);
        EXPECT_GT(ShareShown(*frame, picture, ace.colour), 0.5) << "the ace's picture fills its place";
    }
    if (HasFailure())
        labelaccept::SavePresentedFrame(std::string(testing::TempDir()) + "battle-loading.png");

    // Held at 0.9: a second more and the battle has not come, the screen stays.
    const float held = KestoEngine::Time::get_time();
    while (KestoEngine::Time::get_time() - held < 1.0f)
    {
        ASSERT_TRUE(Pass());
        ASSERT_EQ(battleaccept::Find<BattleSceneManager>(), nullptr) << "the battle came before the loop's end";
    }
    EXPECT_EQ(BattleLoadingManager::get_Instance(), loading.Get());

    // The loop's end, by name: the battle scene takes over and the screen goes.
    loading->get_gameObject()->SendMessage(brask::String::New("LoopEnd"),
                                           KestoEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(accept::RunPassesUntil(
        [] {
            s_World->Install();
            if (GetPreloadManager().IsLoadingOrQueued())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return battleaccept::Find<BattleSceneManager>() != nullptr;
        },
        120.0))
        << "the battle never came after the loop's end";
    EXPECT_EQ(BattleLoadingManager::get_Instance(), nullptr) << "the screen left with its scene";
}
} // namespace
