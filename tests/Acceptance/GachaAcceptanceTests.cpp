// The gacha screen in the running player: the lobby's gacha button, tapped on the manage page,
// asks for the gacha page; the world's page (event 12, the account's 33 draws without a 5-star card,
// 2.5 % and 15 %) loads "Gacha" with the rare tab on, the 3-star share at 82.5 %, the pity gauge at 1 - 33/43
// and every lit mark but the second drawn in the frame. With the free draw due, the one-draw button
// sends a free draw of the tab's colour at once, without a box; once the free draw is put off, it
// draws with the held ticket. The rare tab's ten draw, asked first and drawn by the world with a new
// 5-star card among the ten, plays: ten taps launch ten balls without making an object, the frame
// shows the first ball's star burst before it takes off, the ball in flight and the landed balls
// after, the "TOUCH" prompt fades out, the result popup opens 3.0 s after that and waits at the new
// card until its detail popup is closed, and the closing tap shows the screen again. The friend tab's ten draws, drawn
// by the world, open ten boxes of the drawn cards' rarities.
// The player runs in a child process on the loopback world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h" // FindAllDerivedObjects
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "game/cards/CardInfoPopup.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/RarityStarsBehaviour.h"
#include "game/cards/RarityStarsHelper.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/ShowEffectCard.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/lobby/MenuMain.h"
#include "game/shop/GachaFinishPopupBehaviour.h"
#include "game/shop/GachaPerformPage.h"
#include "game/shop/GachaScenePanel.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h" // Time
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/bindings/ScriptingObjects.h" // GetCachedPtrFromScriptingWrapper
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/ParticleSystem.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/AtlasBundles.h" // AtlasCellColour
#include "tools/servers/AccountRows.h"
#include "tools/servers/GachaAnswers.h"
#include "tools/servers/GachaWorld.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/WorldDatabase.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UICheckbox.h"
#include "zunda/UISlider.h"
#include "zunda/UIAtlas.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenTransform.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kScreenSeconds = 20.0;
// The frame boxes (half sizes in pixels) around the reveal's name line and cost read for their
// letters.
constexpr int kNameHalfWidth = 40;
constexpr int kCostHalfWidth = 8;
constexpr int kLetterHalfHeight = 6;
// The white pixels a drawn name line gives at least (a cost, one digit, a quarter of it); the new
// card's cost in the design data (its five stars' cost).
constexpr int kLetterPixels = 24;
constexpr int kNewCardCost = 7;
// The new card's character (5 stars) and the handles of the cards held beside the fixture's.
constexpr int32_t kNewCardCharacter = 10101;
constexpr int64_t kHeldHandles[] = {800001, 800002};
// How long the reveal's burst has flown when its frame is read; its stars' count and colour.
constexpr double kBurstLookSeconds = 0.25;
constexpr int kBurstStars = 24;
const std::array<int, 3> kBurstColour = {255, 236, 140};
// The time after the last ball lands, for its shake to settle, before its frame is read.
constexpr double kBallSettleSeconds = 1.0;
// Passes for the screen's tweens (buttons sliding in, tab fades) to end.
constexpr int kSettlePasses = 60;

constexpr uint16_t kGachaPageRequest = 205;
constexpr uint16_t kGachaPageReply = 206;
constexpr uint16_t kGachaRequest = 155;
// A refusal the screen shows nothing for.
constexpr int32_t kQuietRefusal = 1;
// The free draws' cool-down after a draw: well past the test's end.
constexpr int32_t kCoolDownSeconds = 3600;

// The rarity (Ch_Value) of the design data's gacha characters.
int32_t CharacterRarity(int32_t character)
{
    switch (character)
    {
        case 10101: return 5;
        case 10102: return 6;
        case 10201: return 4;
        case 10301: return 3;
        default: return 0;
    }
}

// The balls' rarity step of a card's rarity, and the landed ball's colour in the frame at each step.
int RarityStep(int32_t rarity)
{
    return rarity >= 5 ? 4 : rarity == 4 ? 3 : rarity == 3 ? 2 : rarity >= 1 ? 1 : 0;
}
const std::map<int, std::string> kLandedBallColours = {{2, "217 217 230"}, {3, "255 217 51"}, {4, "217 89 242"}};

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::ostringstream text;
    static const char* digits = "0123456789ABCDEF";
    for (size_t i = 0; i < bytes.size(); ++i)
        text << (i > 0 ? " " : "") << digits[bytes[i] >> 4] << digits[bytes[i] & 15];
    return text.str();
}

constexpr const char* kSpecialStarfall = "snd_show_effect_special_starfall";

// How often `name` played on the sound manager since `before` was read.
int Played(const std::vector<std::string>& before, const std::string& name)
{
    const std::vector<std::string> now = testsupport::PlayedByTheSoundManager();
    return static_cast<int>(
        std::count(now.begin() + static_cast<std::ptrdiff_t>(std::min(before.size(), now.size())), now.end(), name));
}

using screenaccept::YesNo;

double ScreenScale()
{
    return uikit::DeviceProfile{}.screen.scale;
}

// The first object named `name` under `at`, depth first.
KestoEngine::Transform* FindUnder(KestoEngine::Transform* at, const std::string& name)
{
    if (at == nullptr)
        return nullptr;
    if (at->get_gameObject()->get_name()->ToUTF8() == name)
        return at;
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (KestoEngine::Transform* found = FindUnder(at->GetChild(i), name))
            return found;
    return nullptr;
}

bool TapNamed(KestoEngine::Transform* under, const char* name)
{
    KestoEngine::Transform* at = FindUnder(under, name);
    return at != nullptr && battleaccept::TapOn(at, ScreenScale()) && accept::RunPasses(kSettlePasses);
}

// The gacha button is one of the manage page's menus: the right arrow turns the lobby to that
// page, whose menus slide in, and the button is tapped on the screen.
bool PressTheLobbysGachaButton(const std::string& out)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    if (!brask::IsAlive(menu) || !brask::IsAlive(menu->rightArrow.Get()) || !brask::IsAlive(menu->rightMenus.Get()))
        return false;
    if (!battleaccept::TapOn(menu->rightArrow->get_transform(), ScreenScale()) || !accept::RunPasses(kSettlePasses))
        return false;
    labelaccept::SavePresentedFrame(out + "/manage-page.png");
    return TapNamed(menu->rightMenus->get_transform(), "BtnGacha");
}

game::GachaScenePanel* WaitForTheScreen()
{
    game::GachaScenePanel* screen = nullptr;
    const bool loaded = accept::RunPassesUntil(
        [&] {
            screen = game::GachaScenePanel::get_Instance();
            return brask::IsAlive(screen) && screen->get_gameObject()->get_activeInHierarchy();
        },
        kScreenSeconds);
    return loaded && accept::RunPasses(kSettlePasses) ? screen : nullptr;
}

// "r g b" of the frame's pixel under the centre of `at`.
std::string PixelUnder(KestoEngine::Transform* at)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return "no camera";
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    const std::array<unsigned char, 4> pixel =
        labelaccept::PresentedPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    return std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " + std::to_string(pixel[2]);
}

// The star row of each shown place of the result popup, in order, "; "-joined: "<big star's sprite
// or -> <small stars shown>", and the frame's pixel under the big star of the first place that shows one.
std::string ResultStarRows(game::GachaFinishPopupBehaviour* popup, std::string& bigStarPixel)
{
    std::string rows;
    for (int32_t i = 0; i < popup->m_CardList->get_Count(); ++i)
    {
        game::SealedCardBehaviour* place = popup->m_CardList->get_Item(i).Get();
        if (!place->get_gameObject()->get_activeSelf())
            continue;
        auto* helper = place->m_CardContent->GetComponent<game::RarityStarsHelper>();
        game::RarityStarsBehaviour* row = helper != nullptr ? helper->get_Stars() : nullptr;
        std::string entry = "no stars";
        if (row != nullptr)
        {
            zunda::UISprite* big = row->m_BigStar.Get();
            const bool bigShown = big != nullptr && big->get_gameObject()->get_activeInHierarchy();
            int small = 0;
            for (int32_t j = 0; j < row->m_Stars->get_Count(); ++j)
                small += row->m_Stars->get_Item(j)->get_gameObject()->get_activeInHierarchy() ? 1 : 0;
            entry = (bigShown ? big->get_spriteName()->ToUTF8() : std::string("-")) + " " + std::to_string(small);
            if (bigShown && bigStarPixel.empty())
                bigStarPixel = PixelUnder(big->get_transform());
        }
        rows += (rows.empty() ? "" : "; ") + entry;
    }
    return rows;
}

// How many pixels of the frame within `halfWidth` by `halfHeight` pixels of the centre of `at`
// are near white (each channel above 200): a label's letters.
int WhitePixelsAround(KestoEngine::Transform* at, int halfWidth, int halfHeight)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    if (camera == nullptr)
        return -1;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
    int white = 0;
    for (int dy = -halfHeight; dy <= halfHeight; ++dy)
        for (int dx = -halfWidth; dx <= halfWidth; ++dx)
        {
            const std::array<unsigned char, 4> pixel =
                labelaccept::PresentedPixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
            white += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200 ? 1 : 0;
        }
    return white;
}

// "r g b" of the frame's pixel three quarters across and down, where the gacha screen has no
// widget and the lobby's pages have their background.
std::string OpenAreaPixel()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return "none";
    const uint8_t* p = frame->pixel(frame->width * 3 / 4, frame->height * 3 / 4);
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

bool YesNoBoxShown()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) && boxes->MsgBoxYN != nullptr && game::boxes::IsShown(boxes->MsgBoxYN.Get());
}

// Logs in to the lobby (GA_HOME the device, GA_INFO the app's settings) and opens the gacha
// screen with the lobby's button.
void OpenTheScreen(const std::string& out, game::GachaScenePanel*& screen)
{
    std::string failure;
    ASSERT_NE(road::OpenTheLobby(road::Env("GA_HOME"), road::Env("GA_INFO"), kRoadSeconds, kLoginSeconds, failure),
              nullptr)
        << failure;
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    ASSERT_TRUE(PressTheLobbysGachaButton(out));
    screen = WaitForTheScreen();
    ASSERT_NE(screen, nullptr) << "the page reply loaded no gacha screen\n" << road::RoadLines();
}

// ---- The child: logs in to the lobby, presses the gacha button, reads the screen and taps the
// one-draw button. GA_HOME is the device, GA_INFO the app's
// settings, GA_OUT the folder of the results.
TEST(GachaChild, DISABLED_Run)
{
    const std::string out = road::Env("GA_OUT");
    ASSERT_FALSE(out.empty());
    game::GachaScenePanel* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheScreen(out, screen));
    labelaccept::SavePresentedFrame(out + "/gacha.png");

    std::vector<std::string> lines = {
        YesNo(screen->m_RareGachaRadioBtn->get_isChecked()),
        YesNo(screen->m_RareGachaTab->get_gameObject()->get_activeInHierarchy()),
        YesNo(screen->m_FriendGachaTab->get_gameObject()->get_activeInHierarchy()),
        std::to_string(game::GachaScenePanel::GachaEventIndex) + " " +
            std::to_string(game::GachaScenePanel::PatPatCount),
        std::to_string(game::GachaScenePanel::get_Percent3Star()),
        std::to_string(screen->m_PatPatSlider->get_sliderValue()),
    };
    for (int32_t i = 0; i < screen->m_PatPatFullObj->get_Count(); ++i)
    {
        KestoEngine::GameObject* lit = screen->m_PatPatFullObj->get_Item(i).Get();
        lines.push_back(YesNo(lit->get_activeInHierarchy()) + " " + PixelUnder(lit->get_transform()));
    }
    lines.push_back(OpenAreaPixel());
    road::WriteLines(out, "screen", lines);

    // The free draw is due: the one-draw button sends it at once. Its refusal brings the free
    // draws' cool-down, after which the same button draws with the held ticket, again at once.
    ASSERT_TRUE(TapNamed(screen->m_RareGachaTab->get_transform(), "Go1"));
    const std::string afterFree = YesNo(YesNoBoxShown());
    ASSERT_TRUE(accept::RunPassesUntil([] { return !game::GachaScenePanel::IsFreeGachaTime(game::GachaLocalNow()); },
                                       kScreenSeconds));
    ASSERT_TRUE(TapNamed(screen->m_RareGachaTab->get_transform(), "Go1"));
    road::WriteLines(out, "draws", {afterFree, YesNo(YesNoBoxShown())});

    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
}

// ---- The rare ten draw's child: logs in, opens the screen, taps the rare tab's ten draw and says
// yes to its question; the world's ten cards play: ten taps once the prompt has faded in launch the
// ten balls, the popup opens after the prompt has faded out, turns the cards and stops at the new
// card until its detail popup is closed, and the closing tap shows the screen again. GA_HOME,
// GA_INFO and GA_OUT as above.
constexpr int kTenDraw = 10;
game::CardInfoPopup* ShownCardInfo()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    auto* popup = brask::IsAlive(boxes) ? brask::Cast<game::CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    return popup != nullptr && popup->get_gameObject()->get_activeInHierarchy() ? popup : nullptr;
}

// The objects made since `before` (sorted ids) was read, but the sound manager's loaders of a sound
// played the first time.
int MadeSince(const std::vector<int>& before)
{
    std::vector<int> now;
    Object::FindAllDerivedObjects(ClassID(Object), &now, true);
    int made = 0;
    for (int id : now)
        if (!std::binary_search(before.begin(), before.end(), id))
        {
            const Object* object = Object::IDToPointer(id);
            made += object != nullptr && std::string(object->GetName()).rfind("SoundLoadObject", 0) == 0 ? 0 : 1;
        }
    return made;
}

bool Landed(game::GachaShipBehaviour* ship)
{
    return ship->get_gameObject()->get_activeInHierarchy() && ship->m_StopBallSpr->get_gameObject()->get_activeSelf();
}

int LandedBalls(game::GachaPerformPage* page)
{
    int landed = 0;
    for (int32_t i = 0; i < page->m_ShipList->get_Count(); ++i)
        landed += Landed(page->m_ShipList->get_Item(i).Get()) ? 1 : 0;
    return landed;
}

// "step r g b" of the frame under each landed ball's centre, sorted, separated by "; " (the
// balls land at places of their own order).
std::string LandedBallPixels(game::GachaPerformPage* page)
{
    std::vector<std::string> balls;
    for (int32_t i = 0; i < page->m_ShipList->get_Count(); ++i)
        if (game::GachaShipBehaviour* ship = page->m_ShipList->get_Item(i).Get(); Landed(ship))
            balls.push_back(std::to_string(ship->RarityStep) + " " + PixelUnder(ship->m_StopBallSpr->get_transform()));
    std::sort(balls.begin(), balls.end());
    std::string pixels;
    for (const std::string& ball : balls)
        pixels += (pixels.empty() ? "" : "; ") + ball;
    return pixels;
}

// "r g b" under `at` in the first frame, while `shown` holds, that differs from the screen's
// backdrop around it (the frame of the pass `shown` stops holding otherwise): a loaded machine
// may present the passes' frames later than they ran. The frame read is saved to `png`.
std::string FirstDrawnPixel(const std::string& png, KestoEngine::Transform* at, const std::function<bool()>& shown)
{
    // A place beyond the frame's sides is never drawn: say so rather than read black.
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (camera != nullptr && frame != nullptr)
    {
        const KestoEngine::Vector3 p = camera->WorldToScreenPoint(at->get_position());
        if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(frame->width) || p.y >= static_cast<float>(frame->height))
            return "off the frame at " + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y));
    }
    const std::string backdrop = OpenAreaPixel();
    std::string pixel = PixelUnder(at);
    while (shown() && (pixel == backdrop || pixel == "0 0 0") && accept::RunPasses(1))
        pixel = PixelUnder(at);
    labelaccept::SavePresentedFrame(png);
    return pixel;
}

// Watches the reveal's star burst pass by pass: once its particles have flown kBurstLookSeconds,
// `seen` holds "<particles> r g b" (the frame under the first one) and the frame is saved.
struct StarBurstWatch
{
    explicit StarBurstWatch(KestoEngine::GameObject* burst) : object(burst)
    {
        auto* particles = burst != nullptr ? burst->GetComponent<KestoEngine::ParticleSystem>() : nullptr;
        system = particles != nullptr
                     ? static_cast<::ParticleSystem*>(Scripting::GetCachedPtrFromScriptingWrapper(particles))
                     : nullptr;
        seen = system != nullptr ? "0" : "no system";
    }
    void Look(const std::string& png)
    {
        if (system == nullptr || sampled)
            return;
        const double now = KestoEngine::Time::get_time();
        const size_t count = system->GetParticleCount();
        if (count == 0)
            return;
        if (started < 0)
            started = now;
        if (now - started < kBurstLookSeconds)
            return;
        sampled = true;
        const Vector3f at = system->GetParticles().position[0];
        KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(object->get_layer());
        const KestoEngine::Vector3 p = camera->WorldToScreenPoint(KestoEngine::Vector3(at.x, at.y, at.z));
        const std::array<unsigned char, 4> pixel =
            labelaccept::PresentedPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        labelaccept::SavePresentedFrame(png);
        seen = std::to_string(count) + " " + std::to_string(pixel[0]) + " " + std::to_string(pixel[1]) + " " +
               std::to_string(pixel[2]);
    }
    KestoEngine::GameObject* object;
    ::ParticleSystem* system = nullptr;
    double started = -1;
    bool sampled = false;
    std::string seen;
};

TEST(GachaRareTenChild, DISABLED_Run)
{
    const std::string out = road::Env("GA_OUT");
    ASSERT_FALSE(out.empty());
    game::GachaScenePanel* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheScreen(out, screen));
    testsupport::RegisterSoundBundle(kSpecialStarfall);
    const std::vector<std::string> soundsBefore = testsupport::PlayedByTheSoundManager();
    // The rare tab's ten draw asks first; its yes sends the draw.
    ASSERT_TRUE(TapNamed(screen->m_RareGachaTab->get_transform(), "Go10"));
    ASSERT_TRUE(accept::RunPassesUntil(YesNoBoxShown, kScreenSeconds)) << "the rare ten draw asked nothing";
    ASSERT_TRUE(TapNamed(game::MsgBoxManager::get_Instance()->MsgBoxYN->get_transform(), "BtnYes"));
    game::GachaPerformPage* page = screen->m_PerformPage.Get();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return page->get_gameObject()->get_activeInHierarchy(); }, kScreenSeconds))
        << "the draw's reply started no performance";
    game::TweenAlphaGroup* prompt = page->m_TouchScreenEffFadeInTw.Get();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !prompt->get_enabled(); }, kScreenSeconds));

    // Ten taps, ten balls, nothing made. The first ball takes off after its star burst, which
    // the frame shows where the ball starts.
    std::vector<int> objects;
    Object::FindAllDerivedObjects(ClassID(Object), &objects, true);
    ASSERT_TRUE(battleaccept::TapOn(page->get_transform(), ScreenScale()));
    game::UISpriteAnimationInstant* burst = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            for (int32_t i = 0; burst == nullptr && i < page->m_ShipList->get_Count(); ++i)
                if (game::UISpriteAnimationInstant* star = page->m_ShipList->get_Item(i)->m_StarEff.Get();
                    star != nullptr && star->get_gameObject()->get_activeInHierarchy() && star->mIndex >= 1)
                    burst = star;
            return burst != nullptr;
        },
        kScreenSeconds))
        << "no star burst played";
    // Its frame is a picture of the screens' atlas, drawn in yellow where the ball starts. The pass
    // that moves it past its first frame is not always one whose presented frame draws it (the
    // burst was made active only a pass or two before; a loaded machine's longer passes move its
    // frames on sooner): the pixel is read from the first presented frame that draws it, while it
    // plays, as the flying ball's is below.
    zunda::UIAtlas* atlas = burst->mSprite->get_atlas();
    const std::string star = burst->mSprite->get_spriteName()->ToUTF8() + " " + std::to_string(burst->get_frames()) +
                             " " + YesNo(atlas != nullptr && atlas->GetSprite(burst->mSprite->get_spriteName())) + " " +
                             FirstDrawnPixel(out + "/starburst.png", burst->get_transform(),
                                             [&] { return burst->get_gameObject()->get_activeInHierarchy(); });
    // Then it flies, fading in on the slow first part of its path: half faded in, the frame shows it.
    zunda::UISprite* flying = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            for (int32_t i = 0; flying == nullptr && i < page->m_ShipList->get_Count(); ++i)
                if (zunda::UISprite* ball = page->m_ShipList->get_Item(i)->FlyBallSpr.Get();
                    ball != nullptr && ball->get_gameObject()->get_activeInHierarchy() && ball->get_alpha() >= 0.5f)
                    flying = ball;
            return flying != nullptr;
        },
        kScreenSeconds))
        << "no ball flew";
    const std::string flight = flying->get_spriteName()->ToUTF8() + " " +
                               FirstDrawnPixel(out + "/flying.png", flying->get_transform(),
                                               [&] { return flying->get_gameObject()->get_activeInHierarchy(); });
    for (int i = 1; i < kTenDraw; ++i)
        ASSERT_TRUE(battleaccept::TapOn(page->get_transform(), ScreenScale()));
    const std::string launched = std::to_string(page->CurCardIdx) + " " + std::to_string(MadeSince(objects)) + " " +
                                 YesNo(screen->get_gameObject()->get_activeSelf());
    // The prompt fades out after the last tap; the popup opens 3.0 s after that, the balls
    // having landed meanwhile.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !prompt->get_enabled(); }, kScreenSeconds));
    const double fadedOut = KestoEngine::Time::get_time();
    const std::string promptAlpha = std::to_string(prompt->get_alpha());
    game::GachaFinishPopupBehaviour* popup = page->m_GachaFinishPopup.Get();
    // Once the ten have landed and the shakes have settled, the frame shows each ball.
    int landed = 0;
    double allLanded = -1;
    std::string ballPixels;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            landed = std::max(landed, LandedBalls(page));
            const double now = KestoEngine::Time::get_time();
            if (landed == kTenDraw && allLanded < 0)
                allLanded = now;
            if (allLanded >= 0 && ballPixels.empty() && now - allLanded >= kBallSettleSeconds)
            {
                labelaccept::SavePresentedFrame(out + "/landed.png");
                ballPixels = LandedBallPixels(page);
            }
            return popup->get_gameObject()->get_activeSelf();
        },
        kScreenSeconds));
    const double opened = KestoEngine::Time::get_time();

    // The cards turn until the new one, which is revealed: its caption comes in, and one tap on the
    // reveal ends it.
    game::ShowEffect* reveal = popup->m_ShowEffect.Get();
    ASSERT_NE(reveal, nullptr) << "the result popup has no reveal";
    auto* revealTap = reveal->GetComponent<zunda::UIButtonMessage>();
    // The burst's stars, once they have flown a while: how many, and the frame under the first.
    StarBurstWatch starSpread(reveal->m_StarSpread.Get());
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            starSpread.Look(out + "/starspread.png");
            return revealTap->get_enabled();
        },
        kScreenSeconds))
        << "the new card's reveal never took its tap";
    labelaccept::SavePresentedFrame(out + "/reveal.png");
    const std::string revealed =
        (reveal->m_RarityText->mOrgSpriteName != nullptr ? reveal->m_RarityText->mOrgSpriteName->ToUTF8()
                                                         : std::string("none")) +
        " " + YesNo(reveal->get_RarityStarEnd()) + " " + YesNo(ShownCardInfo() != nullptr);
    // The frame under the caption, the first star and the card's middle.
    KestoEngine::Transform* cardNode = reveal->m_Reward->get_transform()->Find(brask::String::New("Card"));
    ASSERT_NE(cardNode, nullptr);
    game::ShowEffectCard* cardPanel = cardNode->GetComponent<game::ShowEffectCard>();
    ASSERT_NE(cardPanel, nullptr);
    KestoEngine::Transform* firstStar =
        cardPanel->m_RarityStarObj->get_transform()->Find(brask::String::New("0"))->Find(brask::String::New("Bg"));
    const std::vector<std::string> revealPixels = {PixelUnder(reveal->m_RarityText->get_transform()),
                                                   PixelUnder(firstStar),
                                                   PixelUnder(cardPanel->m_SprBG->get_transform())};
    // The card's name line and cost: their texts and the letters' white pixels in the frame.
    const std::string cardTexts =
        brask::Ref<brask::String>(cardPanel->m_NameLabel->get_text())->ToUTF8() + "|" +
        brask::Ref<brask::String>(cardPanel->m_CostLabel->get_text())->ToUTF8() + "|" +
        std::to_string(WhitePixelsAround(cardPanel->m_NameLabel->get_transform(), kNameHalfWidth, kLetterHalfHeight)) +
        "|" +
        std::to_string(WhitePixelsAround(cardPanel->m_CostLabel->get_transform(), kCostHalfWidth, kLetterHalfHeight));
    const std::string starfalls = std::to_string(Played(soundsBefore, kSpecialStarfall));
    ASSERT_TRUE(battleaccept::TapOn(reveal->get_transform(), ScreenScale()));

    // The new card's detail popup holds the reveal until it is closed.
    ASSERT_TRUE(accept::RunPassesUntil([] { return ShownCardInfo() != nullptr; }, kScreenSeconds))
        << "the new card's detail popup did not open";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    const std::string held = YesNo(popup->IsOpenFinished);
    game::CardInfoPopup* info = ShownCardInfo();
    ASSERT_TRUE(info != nullptr && info->m_CloseBtn != nullptr);
    ASSERT_TRUE(battleaccept::TapOn(info->m_CloseBtn->get_transform(), ScreenScale()));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return popup->IsOpenFinished; }, kScreenSeconds))
        << "the reveal did not finish after the detail popup closed";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    labelaccept::SavePresentedFrame(out + "/after-reveal.png");
    std::string bigStarPixel;
    const std::string starRows = ResultStarRows(popup, bigStarPixel);
    const std::vector<std::string> afterPixels = {PixelUnder(reveal->m_RarityText->get_transform()),
                                                  PixelUnder(cardPanel->m_SprBG->get_transform())};
    const int nameAfter = WhitePixelsAround(cardPanel->m_NameLabel->get_transform(), kNameHalfWidth, kLetterHalfHeight);

    // The closing tap shows the screen again.
    ASSERT_TRUE(battleaccept::TapOn(page->get_transform(), ScreenScale()));
    ASSERT_TRUE(
        accept::RunPassesUntil([&] { return screen->get_gameObject()->get_activeInHierarchy(); }, kScreenSeconds));
    road::WriteLines(out, "draw",
                     {launched, std::to_string(landed), std::to_string(opened - fadedOut), held,
                      YesNo(page->get_gameObject()->get_activeInHierarchy()), promptAlpha, ballPixels, revealed,
                      YesNo(reveal->m_RarityTextParent->get_activeInHierarchy() &&
                            reveal->m_RarityText->get_gameObject()->get_activeSelf()),
                      starfalls, revealPixels[0], revealPixels[1], revealPixels[2], afterPixels[0], afterPixels[1],
                      star, flight, cardTexts + "|" + std::to_string(nameAfter), starSpread.seen});
    road::WriteLines(out, "stars", {starRows, bigStarPixel});
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
}

// ---- The ten-card draw's child: logs in with friend points, turns to the friend tab with its
// switch and draws ten; the ten balls launched, the result popup shows ten sealed boxes, which open
// one by one (each new card revealed and its detail closed in turn) until the popup has finished.
// GA_HOME, GA_INFO and GA_OUT as above.
constexpr const char* kAcquirePart2 = "snd_card_acquire_part2";
constexpr double kAcquireToneSeconds = 120.0;

// What the child saw of one sealed place while the popup opened its boxes.
struct PlaceWatch
{
    double openedAt = -1;
    int part2AtOpening = 0;
    double newMarkAt = -1;
};

bool BoxShown(game::SealedCardBehaviour* place)
{
    return place->m_Back->get_gameObject()->get_activeSelf();
}

bool NewMarkPlaying(game::SealedCardBehaviour* place)
{
    KestoEngine::GameObject* mark = place->m_CardContent->m_IsNewObj.Get();
    auto* fade = mark != nullptr ? mark->GetComponent<zunda::TweenAlpha>() : nullptr;
    return fade != nullptr && fade->get_enabled();
}

TEST(GachaTenChild, DISABLED_Run)
{
    const std::string out = road::Env("GA_OUT");
    ASSERT_FALSE(out.empty());
    game::GachaScenePanel* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheScreen(out, screen));
    // Longer than the whole opening, so no playing of it ends before it is counted.
    testsupport::RegisterSoundBundle(kAcquirePart2, kAcquireToneSeconds);
    ASSERT_TRUE(TapNamed(screen->get_transform(), "FriendGachaRadioBtn"));
    road::WriteLines(out, "tab",
                     {YesNo(screen->m_FriendGachaRadioBtn->get_isChecked()) + " " +
                      YesNo(screen->m_RareGachaRadioBtn->get_isChecked()) + " " +
                      YesNo(screen->m_FriendGachaTab->get_gameObject()->get_activeInHierarchy()) + " " +
                      YesNo(screen->m_RareGachaTab->get_gameObject()->get_activeInHierarchy())});
    ASSERT_TRUE(TapNamed(screen->m_FriendGachaTab->get_transform(), "Go10"));
    game::GachaPerformPage* page = screen->m_PerformPage.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return page->get_gameObject()->get_activeInHierarchy(); }, kScreenSeconds))
        << "the draw's reply started no performance";
    game::TweenAlphaGroup* prompt = page->m_TouchScreenEffFadeInTw.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !prompt->get_enabled(); }, kScreenSeconds));
    for (int i = 0; i < kTenDraw; ++i)
        ASSERT_TRUE(battleaccept::TapOn(page->get_transform(), ScreenScale()));
    game::GachaFinishPopupBehaviour* popup = page->m_GachaFinishPopup.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return popup->get_gameObject()->get_activeSelf(); }, kChildSeconds / 3));

    // The places as the popup opens: shown, and the box's sprite.
    std::vector<std::string> boxes;
    for (int32_t i = 0; i < popup->m_CardList->get_Count(); ++i)
    {
        game::SealedCardBehaviour* place = popup->m_CardList->get_Item(i).Get();
        const bool shown = place->get_gameObject()->get_activeSelf();
        const brask::String* sprite = place->m_Back->get_spriteName();
        boxes.push_back(!shown ? "-" : sprite != nullptr ? sprite->ToUTF8() : "none");
    }
    // Once the boxes have slid to their places (before the first opens), the frame under each.
    auto* lastMove = popup->m_CardList->get_Item(kTenDraw - 1)->GetComponent<zunda::TweenTransform>();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !lastMove->get_enabled(); }, kScreenSeconds));
    ASSERT_TRUE(accept::RunPasses(1));
    labelaccept::SavePresentedFrame(out + "/ten-boxes.png");
    std::vector<std::string> boxPixels;
    for (int32_t i = 0; i < kTenDraw; ++i)
    {
        game::SealedCardBehaviour* place = popup->m_CardList->get_Item(i).Get();
        boxPixels.push_back(YesNo(BoxShown(place)) + " " + PixelUnder(place->m_Back->get_transform()));
    }

    // Watches every pass: when each box opens (and how often the opening sound has played by
    // then) and when each new mark starts to play.
    const std::vector<std::string> soundsBefore = testsupport::PlayedByTheSoundManager();
    std::vector<PlaceWatch> watch(kTenDraw);
    const auto look = [&] {
        const double now = KestoEngine::Time::get_time();
        for (int32_t i = 0; i < kTenDraw; ++i)
        {
            game::SealedCardBehaviour* place = popup->m_CardList->get_Item(i).Get();
            PlaceWatch& w = watch[static_cast<size_t>(i)];
            if (w.openedAt < 0 && !BoxShown(place))
            {
                w.openedAt = now;
                w.part2AtOpening = Played(soundsBefore, kAcquirePart2);
            }
            if (w.newMarkAt < 0 && NewMarkPlaying(place))
                w.newMarkAt = now;
        }
    };
    auto* revealTap = popup->m_ShowEffect->GetComponent<zunda::UIButtonMessage>();
    int reveals = 0;
    int details = 0;
    while (!popup->IsOpenFinished)
    {
        ASSERT_TRUE(accept::RunPassesUntil(
            [&] {
                look();
                return popup->IsOpenFinished || revealTap->get_enabled() || ShownCardInfo() != nullptr;
            },
            kScreenSeconds))
            << "the boxes stopped opening";
        if (revealTap->get_enabled())
        {
            ++reveals;
            ASSERT_TRUE(battleaccept::TapOn(popup->m_ShowEffect->get_transform(), ScreenScale()));
        }
        else if (game::CardInfoPopup* info = ShownCardInfo())
        {
            ++details;
            int settle = 0;
            ASSERT_TRUE(accept::RunPassesUntil(
                [&] {
                    look();
                    return ++settle >= kSettlePasses;
                },
                kScreenSeconds));
            ASSERT_TRUE(battleaccept::TapOn(info->m_CloseBtn->get_transform(), ScreenScale()));
            ASSERT_TRUE(accept::RunPassesUntil(
                [&] {
                    look();
                    return ShownCardInfo() == nullptr;
                },
                kScreenSeconds));
        }
    }
    look();
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    labelaccept::SavePresentedFrame(out + "/ten-open.png");
    std::vector<std::string> lines = {std::to_string(reveals) + " " + std::to_string(details),
                                      std::to_string(Played(soundsBefore, kAcquirePart2))};
    // Each opened place's entry in the frame: its thumbnail's sprite and the pixel under it, and
    // its "New" badge (shown or not, the pixel under its pill); then the backdrop's pixel.
    std::vector<std::string> entries;
    for (int32_t i = 0; i < kTenDraw; ++i)
    {
        game::CardListUIContent* entry = popup->m_CardList->get_Item(i)->m_CardContent.Get();
        zunda::UISprite* thumb = entry->m_ImgSpr.Get();
        KestoEngine::GameObject* badge = entry->m_IsNewObj.Get();
        brask::Ref<KestoEngine::Transform> pill = badge->get_transform()->Find(brask::String::New("Bg"));
        const brask::String* sprite = thumb->get_spriteName();
        entries.push_back((sprite != nullptr ? sprite->ToUTF8() : std::string("none")) + " " +
                          PixelUnder(thumb->get_transform()) + " " + YesNo(badge->get_activeInHierarchy()) + " " +
                          PixelUnder(pill.Get()));
    }
    entries.push_back(OpenAreaPixel());
    for (const std::string& box : boxes)
        lines.push_back(box);
    for (const std::string& pixel : boxPixels)
        lines.push_back(pixel);
    for (const PlaceWatch& w : watch)
        lines.push_back(std::to_string(w.openedAt) + " " + std::to_string(w.part2AtOpening) + " " +
                        std::to_string(w.newMarkAt));
    lines.insert(lines.end(), entries.begin(), entries.end());
    road::WriteLines(out, "ten", lines);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
}

// ---- The test.
// Runs the child `test` on the loopback world with its results in `out`; false when it did not
// end in time.
bool RunTheChild(const char* test, road::LoopbackWorld& world, const std::string& out, std::string& log)
{
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    return road::RunChildToItsEnd(test, {"GA_HOME=" + home, "GA_INFO=" + world.InfoPath(), "GA_OUT=" + out}, out,
                                  kChildSeconds, log);
}

TEST(GachaAcceptance, TheLobbysButtonLoadsTheRareTabAndItsOneDrawSendsTheFreeThenTheTicketDraw)
{
    // The game server runs here: its draws are refused as a fault (below), on an account whose gacha
    // state (a ticket, 33 rare draws without a 5-star card) no option of the content server program
    // sets up.
    road::LoopbackWorld world("gacha");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    // The world's page: the player holds a ticket, has made 33 rare draws without a 5-star card and
    // has the free draw due.
    servers::ServeTheTutorialScreens(*server);
    server->World().Transact([&] {
        servers::GachaState state = servers::ReadGachaState(server->World(), servers::kPlayerAccount);
        state.tickets = 1;
        state.notLevel5 = 33;
        servers::WriteGachaState(server->World(), servers::kPlayerAccount, state);
    });
    // A fault: the draws are refused quietly, so the screen stays; the refusal puts the free draw off.
    server->Respond(kGachaRequest,
                    std::vector<servers::FrameBytes>{servers::GachaCooltimeAnswer(kCoolDownSeconds, kCoolDownSeconds),
                                                     servers::GachaFailAnswer(kQuietRefusal)});
    const std::string out = testfolders::NewFolder("gacha-child");
    std::string log;
    ASSERT_TRUE(RunTheChild("GachaChild.DISABLED_Run", world, out, log)) << "the child did not end in time:\n" << log;

    const std::vector<std::vector<uint8_t>> pageRequests = road::ReceivedFrames(*server, kGachaPageRequest);
    ASSERT_FALSE(pageRequests.empty()) << log;
    EXPECT_EQ(Hex(pageRequests[0]), "CD 00 06 00 00 00");

    // The rare tab on, the event's state, the gauge, and the lit marks: the first and third drawn
    // in their gold, the second hidden (the gauge is not full).
    const std::vector<std::string> screen = road::ReadLines(out, "screen");
    ASSERT_EQ(screen.size(), 10u) << log;
    EXPECT_EQ(screen[0], "yes") << "the rare switch is on";
    EXPECT_EQ(screen[1], "yes") << "the rare tab shows";
    EXPECT_EQ(screen[2], "no") << "the friend tab is hidden";
    EXPECT_EQ(screen[3], "12 33");
    EXPECT_NEAR(std::stod(screen[4]), 82.5, 1e-4);
    EXPECT_NEAR(std::stod(screen[5]), 1.0 - 33.0 / 43.0, 1e-5);
    const auto gold = [](const std::string& line) {
        const std::array<int, 3> rgb = road::Rgb(line.substr(line.find(' ') + 1));
        // The gold of the gauge's lit marks in the "Gacha" level.
        const int want[] = {255, 204, 25};
        for (int i = 0; i < 3; ++i)
            if (std::abs(rgb[static_cast<size_t>(i)] - want[i]) > 16)
                return false;
        return true;
    };
    EXPECT_EQ(screen[6].substr(0, 3), "yes");
    EXPECT_TRUE(gold(screen[6])) << "the first lit mark is drawn: " << screen[6];
    EXPECT_EQ(screen[7].substr(0, 2), "no");
    EXPECT_FALSE(gold(screen[7])) << "the second lit mark is not drawn: " << screen[7];
    EXPECT_EQ(screen[8].substr(0, 3), "yes");
    EXPECT_TRUE(gold(screen[8])) << "the third lit mark is drawn: " << screen[8];
    // The screen's backdrop covers the lobby: where the screen has no widget, its backdrop's
    // colour, not the lobby page's.
    const std::array<int, 3> open = road::Rgb(screen[9]);
    const int backdrop[] = {31, 26, 64};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(open[static_cast<size_t>(i)], backdrop[i], 8) << "the gacha screen's backdrop: " << screen[9];

    // The free draw (type 5) of the rare tab's colour 1, then the ticket draw (type 3), one card
    // each, with no box before either.
    const std::vector<std::vector<uint8_t>> draws = road::ReceivedFrames(*server, kGachaRequest);
    ASSERT_EQ(draws.size(), 2u) << log;
    EXPECT_EQ(Hex(draws[0]), "9B 00 12 00 00 00 05 00 00 00 01 00 00 00 01 00 00 00");
    EXPECT_EQ(Hex(draws[1]), "9B 00 12 00 00 00 03 00 00 00 01 00 00 00 01 00 00 00");
    EXPECT_EQ(pageRequests.size(), 1u);
    EXPECT_EQ(road::ReadLines(out, "draws"), (std::vector<std::string>{"no", "no"})) << "neither draw asks first";
}
// The rare tab's ten draw, answered by the world with ten cards paid with crystals. The account
// holds the 3- and 4-star characters of the event's rows and has made 41 rare draws without a
// 5-star card, so the second card is the 5-star one the gauge promises and the only new one.
TEST(GachaAcceptance, ARareTenDrawLaunchesTenBallsAndStopsAtTheNewCardsDetail)
{
    std::vector<std::string> options = road::HeldCardOptions({{kHeldHandles[0], 10301}, {kHeldHandles[1], 10201}});
    options.insert(options.end(), {"--gacha-pity", std::to_string(servers::kPityDraws - 2)});
    road::LoopbackWorld world("gacha-rare-ten", {options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const int64_t crystalsBefore = world.Account().crystals;
    const std::string out = testfolders::NewFolder("gacha-rare-ten-child");
    std::string log;
    ASSERT_TRUE(RunTheChild("GachaRareTenChild.DISABLED_Run", world, out, log)) << "the child did not end in time:\n"
                                                                                << log;
    // One rare draw (kind 1) of ten, paid with ten draws' crystals.
    const std::vector<road::LoggedRequest> draws = world.Requests(kGachaRequest);
    ASSERT_EQ(draws.size(), 1u) << log;
    EXPECT_EQ(draws[0].fields.substr(draws[0].fields.rfind(" type ")), " type 1 color 1 count 10");
    EXPECT_EQ(world.Account().crystals, crystalsBefore - kTenDraw * servers::kCrystalsPerDraw);
    // The cards the world drew, in the order drawn: the second the new 5-star card.
    std::vector<game::BasicCard> drawn;
    {
        const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
        for (const game::BasicCard& card :
             db->Transact([&] { return servers::HeldCardsOf(*db, servers::kPlayerAccount); }))
            if (card.iHandle >= servers::kRoadFirstDrawnHandle)
                drawn.push_back(card);
    }
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kTenDraw)) << "the world drew ten cards\n" << log;
    std::vector<int32_t> fiveStars;
    for (const game::BasicCard& card : drawn)
        if (CharacterRarity(card.iId) >= 5)
            fiveStars.push_back(card.iId);
    ASSERT_EQ(fiveStars, std::vector<int32_t>{kNewCardCharacter}) << "the gauge's 5-star card, the one new";
    EXPECT_EQ(drawn[1].iId, kNewCardCharacter);

    const std::vector<std::string> draw = road::ReadLines(out, "draw");
    ASSERT_EQ(draw.size(), 19u) << log;
    EXPECT_EQ(draw[0], "10 0 no") << "ten taps launch ten balls, make nothing, the screen hidden";
    EXPECT_EQ(draw[1], "10") << "the ten balls have landed";
    EXPECT_NEAR(std::stod(draw[2]), 3.0, 0.1) << "the popup opens 3.0 s after the prompt faded out";
    EXPECT_EQ(draw[3], "no") << "the reveal waits for the detail popup";
    EXPECT_EQ(draw[4], "no") << "the closing tap leaves the performance";
    EXPECT_NEAR(std::stod(draw[5]), 0.0, 0.01) << "the \"TOUCH\" prompt has faded out";
    // The landed balls by rarity step: the 3-star cards' silver, the 4-star cards' gold, the 5-star
    // card's violet.
    std::vector<std::string> balls;
    for (const game::BasicCard& card : drawn)
    {
        const int step = RarityStep(CharacterRarity(card.iId));
        balls.push_back(std::to_string(step) + " " + kLandedBallColours.at(step));
    }
    std::sort(balls.begin(), balls.end());
    std::string landedBalls;
    for (const std::string& ball : balls)
        landedBalls += (landedBalls.empty() ? "" : "; ") + ball;
    EXPECT_EQ(draw[6], landedBalls) << "the frame shows the landed balls";
    EXPECT_EQ(draw[7], "newCard_ultraSuperRare yes no")
        << "the new 5-star card's reveal: its caption, its stars landed, no detail before the tap";
    EXPECT_EQ(draw[8], "no") << "the tap put the reveal's caption away";
    EXPECT_EQ(draw[9], "5") << "the special starfall sound on each of the five stars";
    // The frame at the tap: the ultra-super-rare caption's pink, the star's gold, the card's
    // picture over its back (the portrait's face, in the card's own colour); after the reveal none
    // of them.
    const auto near = [](const std::string& pixel, std::array<int, 3> want) {
        const std::array<int, 3> rgb = road::Rgb(pixel);
        for (size_t i = 0; i < 3; ++i)
            if (std::abs(rgb[i] - want[i]) > 24)
                return false;
        return true;
    };
    EXPECT_TRUE(near(draw[10], {255, 77, 191})) << "the caption is drawn: " << draw[10];
    EXPECT_TRUE(near(draw[11], {255, 217, 51})) << "the first star is drawn: " << draw[11];
    const std::array<uint8_t, 3> own = content::AtlasCellColour(std::to_string(kNewCardCharacter));
    EXPECT_TRUE(near(draw[12], {own[0], own[1], own[2]})) << "the card's picture is drawn: " << draw[12];
    EXPECT_FALSE(near(draw[13], {255, 77, 191})) << "no caption after the reveal: " << draw[13];
    EXPECT_NE(draw[14], draw[12]) << "no card panel after the reveal";
    // The first ball's star burst, past its first frame: four frames of the atlas, drawn in its
    // yellow over the screen.
    std::string frame;
    std::array<int, 3> rgb{};
    int frames = 0;
    std::string inAtlas;
    std::istringstream star(draw[15]);
    star >> frame >> frames >> inAtlas >> rgb[0] >> rgb[1] >> rgb[2];
    EXPECT_EQ(frame.rfind("star_yellow_", 0), 0u) << draw[15];
    EXPECT_EQ(frames, 4) << draw[15];
    EXPECT_EQ(inAtlas, "yes") << draw[15];
    EXPECT_GT(rgb[0], 180) << "the frame shows the burst's yellow: " << draw[15];
    EXPECT_GT(rgb[1], 150) << draw[15];
    EXPECT_LT(rgb[2], 140) << draw[15];
    // The first ball in flight, its card's picture of its rarity step, half faded in over the
    // backdrop.
    std::istringstream flight(draw[16]);
    flight >> frame >> rgb[0] >> rgb[1] >> rgb[2];
    EXPECT_EQ(frame, "flyball_" + std::to_string(RarityStep(CharacterRarity(drawn[0].iId)))) << draw[16];
    EXPECT_GT(rgb[0], 120) << "the frame shows the flying ball: " << draw[16];
    EXPECT_GT(rgb[1], 110) << draw[16];
    // The card's name line and cost in the frame at the tap, in white letters on the card; the
    // name gone after the reveal.
    std::vector<std::string> texts;
    std::istringstream fields(draw[17]);
    for (std::string field; std::getline(fields, field, '|');)
        texts.push_back(field);
    ASSERT_EQ(texts.size(), 5u) << draw[17];
    EXPECT_NE(texts[0], "") << "the name line";
    EXPECT_EQ(texts[1], std::to_string(kNewCardCost)) << "the new card's cost";
    EXPECT_GE(std::stoi(texts[2]), kLetterPixels) << "the name line is drawn: " << draw[17];
    EXPECT_GE(std::stoi(texts[3]), kLetterPixels / 4) << "the cost is drawn: " << draw[17];
    EXPECT_LT(std::stoi(texts[4]), kLetterPixels / 4) << "no name line after the reveal: " << draw[17];
    // The star burst's particles fly out as the card comes in, drawn in their pale gold.
    std::istringstream burst(draw[18]);
    int particles = 0;
    burst >> particles >> rgb[0] >> rgb[1] >> rgb[2];
    EXPECT_EQ(particles, kBurstStars) << "the burst's stars: " << draw[18];
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(rgb[i], kBurstColour[i], 40) << "a burst star is drawn: " << draw[18];
    }
    // Each result entry's stars are its character's grade, read from the design row of the card the
    // world added: three or four small stars, and for the new 5-star card the big star alone, drawn
    // in gold in the frame.
    std::string starRows;
    for (const game::BasicCard& card : drawn)
    {
        const int rarity = CharacterRarity(card.iId);
        starRows += (starRows.empty() ? "" : "; ") +
                    (rarity >= 5 ? "thumb_star_gold_L " + std::to_string(rarity - 5) : "- " + std::to_string(rarity));
    }
    const std::vector<std::string> stars = road::ReadLines(out, "stars");
    ASSERT_EQ(stars.size(), 2u) << log;
    EXPECT_EQ(stars[0], starRows) << "the result entries' stars";
    const std::array<int, 3> bigStar = road::Rgb(stars[1]);
    EXPECT_GT(bigStar[0], 180) << "the new card's big star is drawn: " << stars[1];
    EXPECT_GT(bigStar[1], 150) << stars[1];
    EXPECT_LT(bigStar[2], 140) << stars[1];
}
// The friend tab's ten-card draw, answered by the world: ten cards of the design data's gacha rows,
// new where the account held none of their character.
TEST(GachaAcceptance, ATenCardDrawOpensTenRarityBoxesOneByOneAndPlaysTheNewMarksTogetherAfterTheLast)
{
    // The content server program's game world, with enough friend points for ten friend draws, which
    // it answers.
    road::LoopbackWorld world("gacha-ten", {{"--friend-points", "2000:0:0"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const auto heldCards = [&world] {
        const std::unique_ptr<servers::WorldDatabase> db = world.Rows();
        return db->Transact([&] { return servers::HeldCardsOf(*db, servers::kPlayerAccount); });
    };
    std::set<int32_t> heldBefore;
    for (const game::BasicCard& card : heldCards())
        heldBefore.insert(card.iId);
    const std::string out = testfolders::NewFolder("gacha-ten-child");
    std::string log;
    ASSERT_TRUE(RunTheChild("GachaTenChild.DISABLED_Run", world, out, log)) << "the child did not end in time:\n"
                                                                            << log;
    EXPECT_EQ(road::ReadLines(out, "tab"), (std::vector<std::string>{"yes no yes no"}))
        << "the friend switch turns the friend tab on and the rare one off\n"
        << log;
    // The world's log tells the draw's fields: its count last.
    const std::vector<road::LoggedRequest> draws = world.Requests(kGachaRequest);
    ASSERT_EQ(draws.size(), 1u) << log;
    EXPECT_EQ(draws[0].bytes, 18u);
    EXPECT_EQ(draws[0].fields.substr(draws[0].fields.rfind(" count ")), " count 10") << "ten cards asked for";

    const std::vector<std::string> ten = road::ReadLines(out, "ten");
    ASSERT_EQ(ten.size(), 2u + 11u + 3u * kTenDraw + 1u) << log;
    EXPECT_EQ(ten[0], "2 2") << "each new card revealed and its detail shown once";
    EXPECT_EQ(ten[1], std::to_string(kTenDraw)) << "one opening sound per box";
    // The cards the world drew, read back from its database: the account's cards past the handles
    // it held, in the order drawn; a card is new when the account held none of its character.
    std::vector<game::BasicCard> drawn;
    for (const game::BasicCard& card : heldCards())
        if (card.iHandle >= servers::kRoadFirstDrawnHandle)
            drawn.push_back(card);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(kTenDraw)) << "the world drew ten cards\n" << log;
    std::vector<size_t> fresh;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (heldBefore.insert(drawn[i].iId).second)
            fresh.push_back(i);
    const auto isFresh = [&fresh](size_t i) { return std::find(fresh.begin(), fresh.end(), i) != fresh.end(); };
    EXPECT_EQ(ten[0], std::to_string(fresh.size()) + " " + std::to_string(fresh.size()))
        << "each new card revealed and its detail shown once";
    EXPECT_EQ(ten[1], std::to_string(kTenDraw)) << "one opening sound per box";
    // Rarity 3 "gotchaBox_2", 4 "gotchaBox_3", 5 and 6 "gotchaBox_4"; the eleventh place unused.
    std::vector<std::string> boxesDrawn;
    for (const game::BasicCard& card : drawn)
    {
        const int32_t rarity = CharacterRarity(card.iId);
        boxesDrawn.push_back(rarity >= 5 ? "gotchaBox_4" : rarity == 4 ? "gotchaBox_3" : "gotchaBox_2");
    }
    boxesDrawn.push_back("-");
    const std::vector<std::string> boxes(ten.begin() + 2, ten.begin() + 13);
    EXPECT_EQ(boxes, boxesDrawn);
    // The frame shows each box in its rarity's colour: silver, gold and violet.
    const std::map<std::string, std::string> boxColours = {
        {"gotchaBox_2", "191 191 204"}, {"gotchaBox_3", "255 204 51"}, {"gotchaBox_4", "204 77 230"}};
    for (size_t i = 0; i < kTenDraw; ++i)
    {
        EXPECT_EQ(ten[13 + i], "yes " + boxColours.at(boxes[i])) << "box " << i << " is drawn in its picture";
    }
    std::vector<std::array<double, 3>> places;
    for (size_t i = 13 + kTenDraw; i < 13 + 2 * kTenDraw; ++i)
    {
        std::istringstream line(ten[i]);
        std::array<double, 3> p{};
        line >> p[0] >> p[1] >> p[2];
        places.push_back(p);
    }
    for (size_t i = 0; i < places.size(); ++i)
    {
        EXPECT_GE(places[i][0], 0.0) << "box " << i << " opened";
        EXPECT_EQ(places[i][1], static_cast<double>(i + 1)) << "box " << i << " opens with its sound";
        if (i > 0)
        {
            EXPECT_GT(places[i][0], places[i - 1][0]) << "box " << i << " opens after box " << i - 1;
        }
    }
    const double last = places.back()[0];
    for (size_t i : fresh)
    {
        EXPECT_GE(places[i][2], last) << "the new mark of box " << i << " plays after the last box opened";
        EXPECT_EQ(places[i][2], places[fresh[0]][2]) << "the new marks play together";
    }
    for (size_t i = 0; i < places.size(); ++i)
        if (!isFresh(i))
        {
            EXPECT_LT(places[i][2], 0.0) << "box " << i << " has no new mark";
        }
    // Once all are open the frame shows each card's thumbnail in its place (its picture, not the
    // backdrop), and the red "New" badge on the two new cards only.
    const std::string backdrop = ten.back();
    for (size_t i = 0; i < kTenDraw; ++i)
    {
        SCOPED_TRACE("entry " + std::to_string(i));
        std::istringstream entry(ten[13 + 2 * kTenDraw + i]);
        std::string sprite, shown;
        std::array<int, 3> thumb{}, pill{};
        entry >> sprite >> thumb[0] >> thumb[1] >> thumb[2] >> shown >> pill[0] >> pill[1] >> pill[2];
        EXPECT_TRUE(sprite.size() > 3 && sprite.substr(sprite.size() - 3) == "_CI")
            << "the card's thumbnail " << sprite;
        EXPECT_NE(road::Rgb(backdrop), thumb) << "the thumbnail is drawn over the backdrop " << backdrop;
        const bool isNew = isFresh(i);
        EXPECT_EQ(shown, isNew ? "yes" : "no") << "the new badge on the new cards only";
        if (isNew)
        {
            EXPECT_TRUE(pill[0] > 150 && pill[1] < 110 && pill[2] < 120)
                << "the badge's red pill is drawn: " << ten[13 + 2 * kTenDraw + i];
        }
    }
}
} // namespace
