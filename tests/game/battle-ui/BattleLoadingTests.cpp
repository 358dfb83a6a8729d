// The battle-loading screen over the "Battle" tree's sides: both aces on their bars, the flash copy
// hidden until the animation asks for it, a release that comes before the load is kept, and the
// aces' voices one frame after the start and 3.0 s apart, a missing source skipping its voice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/battle-ui/BattleLoadingManager.h"
#include "game/core/NeighbourServices.h"
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/audio/AudioSource.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/match/TurnWorld.h"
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
        root = KGameObject::New(brask::String::New("BattleLoading"));
        root->SetActive(false);
        KGameObject* bars = Node("PanelPlayerBar", root);
        for (const char* name : {"PlayerBar", "RivalBar"})
        {
            KGameObject* bar = Node(name, bars);
            Node("LabelName", bar)->AddComponent<zunda::UILabel>();
            Node("TextureIcon", bar)->AddComponent<zunda::UISprite>();
            Node("TextureMain", bar)->AddComponent<zunda::UITexture>();
            Node("TextureMain_Flash", bar)->AddComponent<zunda::UITexture>();
        }
        loading = root->AddComponent<BattleLoadingManager>();
        loading->m_PanelPlayerBar = bars->get_transform();
        loading->m_MCLoading = Node("MCLoading", root);
        loading->m_MCLoading->SetActive(false);
        user->SetAceCard(1);
        rival->SetAceCard(2);
        ASSERT_NE(user->GetAceCard(), nullptr);
        ASSERT_NE(rival->GetAceCard(), nullptr);
        RowOf(user->GetAceCard())->set_Ch_Name_ID(brask::String::New("ace_user"));
        RowOf(rival->GetAceCard())->set_Ch_Name_ID(brask::String::New("ace_rival"));
        root->SetActive(true);
    }
    void TearDown() override
    {
        KestoEngine::Object::DestroyImmediate(root, false);
        sounds->Stop();
        sounds.reset();
        BattleLoadingManager::ResetForTests();
        TurnWorld::TearDown();
    }
    static KGameObject* Node(const char* name, KGameObject* parent)
    {
        KGameObject* go = KGameObject::New(brask::String::New(name));
        go->get_transform()->set_parent(parent->get_transform());
        return go;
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
        KGameObject* screen = KGameObject::New(brask::String::New("Screen"));
        screen->SetActive(false);
        auto* manager = screen->AddComponent<BattleLoadingManager>();
        manager->m_MCLoading = Node("MCLoading", screen);
        manager->m_MCLoading->SetActive(false);
        KestoEngine::AudioSource* userSource =
            c.userSource ? Node("AudioUser", screen)->AddComponent<KestoEngine::AudioSource>() : nullptr;
        KestoEngine::AudioSource* rivalSource =
            c.rivalSource ? Node("AudioRival", screen)->AddComponent<KestoEngine::AudioSource>() : nullptr;
        manager->m_AudioSourceUser = userSource;
        manager->m_AudioSourceRival = rivalSource;
        screen->SetActive(true);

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
} // namespace
} // namespace matchscene_test
