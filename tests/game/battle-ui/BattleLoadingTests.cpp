// The battle-loading screen over the "Battle" tree's sides: both aces on their bars, the flash copy
// hidden until the animation asks for it, a release that comes before the load is kept, and the
// aces' voices one frame after the start and 3.0 s apart, a missing source skipping its voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/battle-ui/BattleLoadingAnimation.h"
#include "game/battle-ui/BattleLoadingManager.h"
#include "game/core/NeighbourServices.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/audio/AudioSource.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/RuntimeBattleMaker.h"
#include "tests/game/match/TurnWorld.h"
#include "tools/content/BattleLoadingTree.h"
#include "tools/content/ContentScenes.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace matchscene_test
{
namespace
{
using KGameObject = KestoEngine::GameObject;

class BattleLoading : public TurnWorld
{
protected:
    void SetUp() override
    {
        TurnWorld::SetUp();
        sounds.emplace(std::vector<std::string>{});
        user->SetAceCard(1);
        rival->SetAceCard(2);
        ASSERT_NE(user->GetAceCard(), nullptr);
        ASSERT_NE(rival->GetAceCard(), nullptr);
        RowOf(user->GetAceCard())->set_Ch_Name_ID(brask::String::New("ace_user"));
        RowOf(rival->GetAceCard())->set_Ch_Name_ID(brask::String::New("ace_rival"));
        loading = Screen(root, [](BattleLoadingManager*) {});
    }
    void TearDown() override
    {
        KestoEngine::Object::DestroyImmediate(root, false);
        sounds->Stop();
        sounds.reset();
        BattleLoadingManager::ResetForTests();
        TurnWorld::TearDown();
    }
    // The screen's tree under a new root, `arrange` run on its manager before the tree wakes.
    template <class Arrange> static BattleLoadingManager* Screen(KGameObject*& at, Arrange arrange)
    {
        RuntimeBattleMaker maker;
        at = maker.Object("Screen", nullptr, false);
        BattleLoadingManager* manager = content::BattleLoadingTree(maker, at);
        arrange(manager);
        at->SetActive(true);
        return manager;
    }
    KestoEngine::Transform* Bar(const char* name) const
    {
        return loading->m_PanelPlayerBar->Find(brask::String::New(name));
    }

    // The battle voice `number` of the card, as the sound manager names its bundle: by the sound
    // id the character's sound row gives, else by the card's own id.
    static std::string Voice(Card* card, int number)
    {
        int32_t id = RawOf(card->data)->get_ID();
        if (game::services::CharacterSound row; game::services::FindCharacterSound(id, row))
            id = row.soundId;
        return "snd_" + std::to_string(id) + "_battle" + std::to_string(number);
    }

    KGameObject* root = nullptr;
    BattleLoadingManager* loading = nullptr;
    std::optional<testsupport::GameSounds> sounds;
};

TEST_F(BattleLoading, BothAcesAreOnTheirBarsWithTheFlashCopyHiddenUntilAsked)
{
    EXPECT_EQ(BattleLoadingManager::get_Instance(), loading);
    ASSERT_EQ(loading->UserPlayerAceCard.Get(), user->GetAceCard());
    ASSERT_EQ(loading->RivalPlayerAceCard.Get(), rival->GetAceCard());
    for (auto [bar, name] : {std::pair{"PlayerBar", "ace_user"}, std::pair{"RivalBar", "ace_rival"}})
    {
        SCOPED_TRACE(bar);
        brask::String* shown =
            Bar(bar)->Find(brask::String::New("LabelName"))->GetComponent<zunda::UILabel>()->get_text();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ToUTF8(), name);
        EXPECT_FALSE(Bar(bar)->Find(brask::String::New("TextureMain_Flash"))->get_gameObject()->get_activeSelf());
    }
    Frame();
    EXPECT_TRUE(loading->m_MCLoading->get_activeSelf()) << "the loading animation runs from the start";
    LogCapture log;
    loading->FuncIllustFlash();
    EXPECT_TRUE(LogCapture::Contains("FuncIllustFlash"));
    EXPECT_FALSE(Bar("PlayerBar")->Find(brask::String::New("TextureMain_Flash"))->get_gameObject()->get_activeSelf())
        << "nothing changes on screen";
    loading->FuncFlash(Bar("RivalBar"));
    KestoEngine::Transform* flash = Bar("RivalBar")->Find(brask::String::New("TextureMain_Flash"));
    EXPECT_TRUE(flash->get_gameObject()->get_activeSelf());
    EXPECT_NE(flash->GetComponent<CFlashActive>(), nullptr);
}

TEST_F(BattleLoading, AReleaseBeforeTheLoadHasBegunIsKept)
{
    Frame();
    ASSERT_EQ(loading->m_LoadAsync, nullptr) << "the load waits 0.3 s";
    LogCapture log;
    loading->FuncEndWin();
    EXPECT_TRUE(LogCapture::Contains("FuncEndWin"));
    EXPECT_TRUE(loading->m_bReleased) << "applied once the load exists";
}

TEST_F(BattleLoading, ThePlayersVoiceWaitsOutTheStartsFrameTheRivalsComesThreeSecondsLaterAMissingSourceSkipsItsWait)
{
    // Every voice of both aces is stored, so whichever is drawn plays at once.
    for (Card* ace : {user->GetAceCard(), rival->GetAceCard()})
        for (int number = 1; number <= 3; ++number)
            testsupport::RegisterSoundBundle(Voice(ace, number).c_str());
    struct Case
    {
        const char* name;
        bool userSource;
        bool rivalSource;
        double rivalAfter; // seconds from the first voice to the rival's, or -1: none
    };
    const Case cases[] = {
        {"both sources", true, true, BattleLoadingManager::c_fVoiceWait},
        {"no player's source", false, true, 0.0},
        {"no rival's source", true, false, -1.0},
    };
    constexpr double kStep = 1.0 / 64;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        KGameObject* screen = nullptr;
        KestoEngine::AudioSource* userSource = nullptr;
        KestoEngine::AudioSource* rivalSource = nullptr;
        BattleLoadingManager* manager = Screen(screen, [&](BattleLoadingManager* m) {
            if (!c.userSource)
                m->m_AudioSourceUser = nullptr;
            if (!c.rivalSource)
                m->m_AudioSourceRival = nullptr;
            userSource = m->m_AudioSourceUser.Get();
            rivalSource = m->m_AudioSourceRival.Get();
        });

        // The start's frame: the start runs first, and nothing plays in it; the first voice comes
        // when the frame's coroutines run.
        AdvanceRealTime(kStep);
        now += kStep;
        GetTimeManager().SetTime(now);
        GetDelayedCallManager().Update(DelayedCallMode::FrameStart);
        ASSERT_TRUE(manager->m_MCLoading->get_activeSelf()) << "the start has run";
        EXPECT_TRUE(testsupport::PlayedOn(userSource).empty());
        EXPECT_TRUE(testsupport::PlayedOn(rivalSource).empty());
        EndOfFrame();
        KestoEngine::AudioSource* first = c.userSource ? userSource : rivalSource;
        EXPECT_EQ(testsupport::PlayedOn(first).size(), 1u) << "the first voice after one frame";
        const double firstAt = now;
        double rivalAt = c.userSource ? -1.0 : now;
        for (int frame = 0; frame < 8 * 64; ++frame)
        {
            Frame(kStep);
            if (rivalAt < 0.0 && !testsupport::PlayedOn(rivalSource).empty())
                rivalAt = now;
        }
        if (c.rivalAfter < 0.0)
            EXPECT_LT(rivalAt, 0.0);
        else
            EXPECT_NEAR(rivalAt - firstAt, c.rivalAfter, kStep + 1e-9);
        // One voice of the source's own ace each, nothing more.
        for (auto [source, ace] :
             {std::pair{userSource, user->GetAceCard()}, std::pair{rivalSource, rival->GetAceCard()}})
        {
            if (source == nullptr)
                continue;
            const std::vector<std::string> played = testsupport::PlayedOn(source);
            ASSERT_EQ(played.size(), 1u);
            const std::string voice = Voice(ace, 1);
            EXPECT_EQ(played[0].substr(0, played[0].size() - 1), voice.substr(0, voice.size() - 1));
        }
        KestoEngine::Object::DestroyImmediate(screen, false);
    }
}

// The layout contract of the "BattleLoading" level: in the build, every part the screen finds by
// name or holds, and the animation's calls on its times: the player's flash, the rival's 3.0 s
// later with the rival's voice, and the loop's end, which releases the battle scene.
TEST_F(BattleLoading, TheLevelIsInTheBuildItsTreeHoldsEveryPartAndItsAnimationFlashesBothBarsThenEndsTheLoop)
{
    const std::vector<std::string>& levels = content::StartupLevels();
    EXPECT_NE(std::find(levels.begin(), levels.end(), "Assets/Scenes/BattleLoading.kesto"), levels.end());
    EXPECT_EQ(loading->get_gameObject()->get_name()->ToUTF8(), content::kBattleLoadingScene);
    ASSERT_NE(loading->m_PanelPlayerBar, nullptr);
    EXPECT_EQ(loading->m_PanelPlayerBar->get_name()->ToUTF8(), "PanelPlayerBar");
    ASSERT_NE(loading->m_AudioSourceUser, nullptr);
    ASSERT_NE(loading->m_AudioSourceRival, nullptr);
    EXPECT_EQ(loading->m_AudioSourceUser->get_gameObject()->get_name()->ToUTF8(), "AudioSourceUser");
    EXPECT_EQ(loading->m_AudioSourceRival->get_gameObject()->get_name()->ToUTF8(), "AudioSourceRival");
    for (const char* bar : {"PlayerBar", "RivalBar"})
    {
        SCOPED_TRACE(bar);
        ASSERT_NE(Bar(bar), nullptr);
        const auto part = [&](const char* name) { return Bar(bar)->Find(brask::String::New(name)); };
        ASSERT_NE(part("LabelName"), nullptr);
        EXPECT_NE(part("LabelName")->GetComponent<zunda::UILabel>(), nullptr);
        ASSERT_NE(part("TextureIcon"), nullptr);
        EXPECT_NE(part("TextureIcon")->GetComponent<zunda::UISprite>(), nullptr);
        for (const char* picture : {"TextureMain", "TextureMain_Flash"})
        {
            ASSERT_NE(part(picture), nullptr) << picture;
            EXPECT_NE(part(picture)->GetComponent<zunda::UITexture>(), nullptr) << picture;
        }
    }
    KGameObject* animation = loading->m_MCLoading.Get();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->get_name()->ToUTF8(), "MCLoading");
    EXPECT_FALSE(animation->get_activeSelf()) << "hidden until the screen starts";
    auto* caller = animation->GetComponent<BattleLoadingAnimation>();
    ASSERT_NE(caller, nullptr);
    EXPECT_EQ(caller->m_Receiver.Get(), loading->get_gameObject());

    const auto flashShown = [&](const char* bar) {
        return Bar(bar)->Find(brask::String::New("TextureMain_Flash"))->get_gameObject()->get_activeSelf();
    };
    constexpr double kStep = 1.0 / 64;
    const double start = now;
    double playerFlash = -1.0, rivalFlash = -1.0, released = -1.0;
    while (now - start < 10.0)
    {
        Frame(kStep);
        if (playerFlash < 0.0 && flashShown("PlayerBar"))
            playerFlash = now - start;
        if (rivalFlash < 0.0 && flashShown("RivalBar"))
            rivalFlash = now - start;
        if (released < 0.0 && loading->m_bReleased)
            released = now - start;
    }
    // Each within two frames of its time: the animation starts the frame after it is shown.
    EXPECT_NEAR(playerFlash, caller->m_PlayerFlashTime, 2 * kStep);
    EXPECT_NEAR(rivalFlash, caller->m_RivalFlashTime, 2 * kStep);
    EXPECT_NEAR(rivalFlash - playerFlash, BattleLoadingManager::c_fVoiceWait, kStep + 1e-6);
    EXPECT_NEAR(released, caller->m_LoopEndTime, 2 * kStep);
    EXPECT_GT(released, rivalFlash + BattleLoadingManager::c_fVoiceWait - 2 * kStep)
        << "the loop ends once the rival's voice has had its time";
    EXPECT_NE(Bar("RivalBar")->Find(brask::String::New("TextureMain_Flash"))->GetComponent<CFlashActive>(), nullptr);
}
} // namespace
} // namespace matchscene_test
