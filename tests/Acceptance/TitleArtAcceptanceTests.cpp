// The second season's title in the running player, on the player's own road to the login scene
// (the content server program serves the packs, the tables and the title's bundles): each
// background shows its colour where its texture lies; at the impact the neon and the fragments
// are shown, and the frames shaken by it differ from the title at rest and come back to it; the
// mixed sound written to the WAV file holds the season's music from the impact on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/CSoundManager.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/Component.h" // TypeOf
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/audio-kit/AudioKit.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tests/stand-ins/audio-kit/KitWav.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using Rgb = std::array<int, 3>;
constexpr double kRoadSeconds = 240.0;
// Half a second of the mixed output, both channels.
constexpr size_t kTailSamples = 48000;

game::LoginTitleSeason2* Title()
{
    return static_cast<game::LoginTitleSeason2*>(static_cast<brask::Object*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<game::LoginTitleSeason2>())));
}

bool Dressed(zunda::UITexture* texture)
{
    return texture != nullptr && texture->get_mainTexture() != nullptr;
}

bool Shown(KestoEngine::Component* part)
{
    return part != nullptr && part->get_gameObject()->get_activeInHierarchy();
}

// The frame's colour at a point of the title root's units.
Rgb At(float x, float y)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    game::LoginTitleSeason2* title = Title();
    if (frame == nullptr || title == nullptr)
        return {-1, -1, -1};
    const auto [px, py] = framepixels::OnScreen(*frame, title->get_transform(), KestoEngine::Vector3(x, y, 0));
    if (px < 0 || py < 0 || px >= frame->width || py >= frame->height)
        return {-1, -1, -1};
    const uint8_t* p = frame->pixel(px, py);
    return {p[0], p[1], p[2]};
}

bool Near(const Rgb& a, const Rgb& b)
{
    return std::abs(a[0] - b[0]) <= 16 && std::abs(a[1] - b[1]) <= 16 && std::abs(a[2] - b[2]) <= 16;
}

// The pixels of a band of the frame around the moon's left edge (root units x 180 to 260, y 150
// to 250), away from the looping star effect and the blinking prompt.
std::vector<uint8_t> MoonEdge()
{
    std::vector<uint8_t> band;
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    game::LoginTitleSeason2* title = Title();
    if (frame == nullptr || title == nullptr)
        return band;
    const auto [x0, y0] = framepixels::OnScreen(*frame, title->get_transform(), KestoEngine::Vector3(180, 250, 0));
    const auto [x1, y1] = framepixels::OnScreen(*frame, title->get_transform(), KestoEngine::Vector3(260, 150, 0));
    for (int y = std::max(0, y0); y < std::min(frame->height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(frame->width, x1); ++x)
            band.insert(band.end(), frame->pixel(x, y), frame->pixel(x, y) + 3);
    return band;
}

size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size())
        return a.size() + b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i += 3)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return n;
}

class TitleArtInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_World = new road::LoopbackWorld("title");
        if (!s_World->Ready())
            return;
        s_Wav = testfolders::SuitePath("title.wav");
        audiokit::Configure(audiokit::Output::Realtime, s_Wav.c_str());
        s_Launched = road::LaunchFromTheSettingsFile(s_World->Folder() + "/home", s_World->InfoPath()) &&
                     road::ReachTheLoginScene(kRoadSeconds);
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(s_World, nullptr);
        ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
        ASSERT_TRUE(s_Launched) << "the road never reached the login scene:\n" << road::RoadLines();
    }
    static inline road::LoopbackWorld* s_World = nullptr;
    static inline std::string s_Wav;
    static inline bool s_Launched = false;
};

TEST_F(TitleArtInThePlayer, BackgroundsImpactShakeAndTheSeasonMusic)
{
    ASSERT_TRUE(accept::RunPassesUntil([] {
        game::LoginTitleSeason2* t = Title();
        return t != nullptr && Dressed(t->TexSky) && Dressed(t->TexMoon) && Dressed(t->TexGround) &&
               Dressed(t->TexStadium_L) && Dressed(t->TexStadium_R) && Shown(t->SprTitleNeon.Get());
    })) << "the title's backgrounds never arrived or its impact never came";
    game::LoginTitleSeason2* title = Title();
    EXPECT_TRUE(Shown(title->ParentFragments.Get()));
    EXPECT_TRUE(Shown(title->ParentSmallFragments.Get()));
    EXPECT_TRUE(Shown(title->SprEffect0.Get()));
    ASSERT_TRUE(accept::RunPasses(60)); // the impact's shake is over
    struct Case
    {
        const char* name;
        float x, y;
        Rgb colour;
    };
    const Case cases[] = {{"sky", -450, 280, {30, 50, 150}},
                          {"moon", 300, 230, {220, 200, 60}},
                          {"ground", 250, -270, {60, 120, 50}},
                          {"left stadium half", -420, -60, {130, 50, 140}},
                          {"right stadium half", 420, -60, {130, 50, 140}}};
    for (const Case& c : cases)
    {
        const Rgb seen = At(c.x, c.y);
        EXPECT_TRUE(Near(seen, c.colour)) << c.name << ": " << seen[0] << " " << seen[1] << " " << seen[2];
    }

    // The music of the impact, in the mixed output since.
    game::CSoundManager* sound = game::CSoundManager::get_Instance();
    ASSERT_NE(sound, nullptr);
    brask::String* music = sound->GetBGMName();
    EXPECT_EQ(music != nullptr ? music->ToUTF8() : std::string(), game::LoginTitleSeason2::c_TitleBGM);
    // The last 60 passes (a second) came after the impact: its samples are the music's.
    const std::vector<float> mixed = audiotest::ReadKitWav(s_Wav);
    const size_t tail = std::min<size_t>(mixed.size(), kTailSamples);
    size_t loud = 0;
    for (size_t i = mixed.size() - tail; i < mixed.size(); ++i)
        loud += mixed[i] != 0.0f ? 1 : 0;
    EXPECT_GT(loud, tail / 2) << "the season's music is not in the output since the impact";

    // Another impact: its shaken frames leave the rest, and the title comes back to it.
    const std::vector<uint8_t> rest = MoonEdge();
    ASSERT_FALSE(rest.empty());
    title->ActionImpactTime(nullptr);
    size_t shaken = 0;
    for (int pass = 0; pass < 5; ++pass)
    {
        ASSERT_TRUE(accept::RunPasses(1));
        shaken = std::max(shaken, Differing(MoonEdge(), rest));
    }
    EXPECT_GT(shaken, 20u) << "the shake did not move the title";
    ASSERT_TRUE(accept::RunPasses(60));
    EXPECT_EQ(Differing(MoonEdge(), rest), 0u) << "the title did not come back to rest";
}
} // namespace
