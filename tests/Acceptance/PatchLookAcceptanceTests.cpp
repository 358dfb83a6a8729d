// What the game's start-up scenes look like in the running player on Mesa, as a person sees the
// frames: the splash's logo halfway through its fade, the patch scene's download prompt with its
// texts where their boxes are, and the shaders the toolkit and the game look up by name, all
// shipped in the play data. The player runs the game's build against the loopback content server;
// the frames are taken once, at the moments a person would look, and each test reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Shaders/Shader.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/rendering/Shader.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/content/ContentBuilder.h"
#include "tools/servers/LoopbackContentServer.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaMath.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using Frame = CAEAGLLayer::Frame;
using labelaccept::ScreenRect;

// The widget's rectangle on the screen in pixels from the top-left corner, through the camera
// that draws its layer.
bool ScreenRectOf(KestoEngine::Component* widget, ScreenRect& rect)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(widget->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Bounds b = zunda::ZundaMath::CalculateAbsoluteWidgetBounds(widget->get_transform());
    const KestoEngine::Vector3 lo = camera->WorldToScreenPoint(b.min());
    const KestoEngine::Vector3 hi = camera->WorldToScreenPoint(b.max());
    const float height = camera->get_pixelHeight();
    rect = {std::min(lo.x, hi.x), height - std::max(lo.y, hi.y), std::max(lo.x, hi.x), height - std::min(lo.y, hi.y)};
    return true;
}

game::MsgBoxYNBehaviour* ShownNotice()
{
    auto* notice = static_cast<game::MsgBoxYNBehaviour*>(
        KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<game::MsgBoxYNBehaviour>()));
    return notice != nullptr && notice->IsShown() ? notice : nullptr;
}

// The rows and columns of `frame` inside `area` holding ink: pixels darker than `dark` (their mean
// channel), and their bounding box; empty when none.
struct Ink
{
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // inclusive
    float CentreY() const { return (y0 + y1 + 1) * 0.5f; }
    float CentreX() const { return (x0 + x1 + 1) * 0.5f; }
};
Ink DarkInk(const Frame& frame, ScreenRect area, int dark)
{
    Ink ink;
    for (int y = std::max(0, int(area.y0)); y < std::min(frame.height, int(std::ceil(area.y1))); ++y)
        for (int x = std::max(0, int(area.x0)); x < std::min(frame.width, int(std::ceil(area.x1))); ++x)
        {
            const uint8_t* p = frame.pixel(x, y);
            if ((p[0] + p[1] + p[2]) / 3 >= dark)
                continue;
            ++ink.count;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

ScreenRect Grown(ScreenRect r, float dx, float dy)
{
    return {r.x0 - dx, r.y0 - dy, r.x1 + dx, r.y1 + dy};
}

std::string Describe(ScreenRect r)
{
    return "(" + std::to_string(r.x0) + ", " + std::to_string(r.y0) + ") - (" + std::to_string(r.x1) + ", " +
           std::to_string(r.y1) + ")";
}

// The moments the tests look at, taken once.
struct Looks
{
    bool launched = false;
    // Why a look could not be taken; empty when it was.
    std::string splashFailure, promptFailure;
    // The splash halfway through the logo's fade: the frame, the fade's factor and alpha then,
    // the logo's rectangle and the screen's background colour (a corner pixel).
    Frame splash;
    float fadeFactor = 0, fadeAlpha = 0;
    ScreenRect logo{};
    // The download prompt: the frame, the rectangles of its title and of its "Download" button
    // with the button's caption.
    Frame prompt;
    std::string titleText, captionText;
    ScreenRect title{}, button{}, caption{};
};

class PatchLook : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Content = new servers::LoopbackContentServer(0);
        s_Content->ServeTree(content::FirstStartTree(2));
        accept::DeviceOptions device;
        device.gameScenes = true;
        device.infoTexts = {{"UpdateURL", s_Content->BaseUrl()}};
        s_Looks.launched = s_Content->Listening() && accept::LaunchPlayer(device);
        if (s_Looks.launched)
            TakeLooks();
    }
    static void TearDownTestSuite()
    {
        delete s_Content;
        s_Content = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_Looks.launched) << "the player did not start"; }

    static void TakeLooks()
    {
        Looks& l = s_Looks;
        l.splashFailure = TakeSplash(l);
        l.promptFailure = TakePrompt(l);
    }
    // The splash: the first frame drawn once the fade has passed its middle.
    static std::string TakeSplash(Looks& l)
    {
        zunda::TweenAlpha* fade = nullptr;
        const bool halfway = accept::RunPassesUntil([&] {
            fade = static_cast<zunda::TweenAlpha*>(
                KestoEngine::Object::FindObjectOfType(KestoEngine::TypeOf<zunda::TweenAlpha>()));
            return fade != nullptr && fade->get_enabled() && fade->get_tweenFactor() >= 0.5f;
        });
        if (!halfway)
            return "the splash's logo never faded halfway in";
        l.fadeFactor = fade->get_tweenFactor();
        l.fadeAlpha = fade->get_alpha();
        auto* logo = fade->GetComponent<zunda::UISprite>();
        if (logo == nullptr || !ScreenRectOf(logo, l.logo))
            return "the logo has no sprite or no camera draws it";
        accept::RunPasses(1); // the frame of that update is presented at the pass's end
        l.splash = *labelaccept::PresentedFrame();
        return "";
    }
    // The patch scene's prompt, drawn a few frames after it opened.
    static std::string TakePrompt(Looks& l)
    {
        if (!accept::RunPassesUntil([] { return ShownNotice() != nullptr; }, 60.0))
            return "the download prompt never showed";
        accept::RunPasses(5);
        game::MsgBoxYNBehaviour* prompt = ShownNotice();
        KestoEngine::Transform* yes = prompt->get_transform()->Find(brask::String::New("BtnYes"));
        KestoEngine::Transform* background = yes != nullptr ? yes->Find(brask::String::New("Background")) : nullptr;
        if (background == nullptr || !ScreenRectOf(background->GetComponent<zunda::UISprite>(), l.button) ||
            !ScreenRectOf(prompt->m_YBtnLabel.Get(), l.caption) || !ScreenRectOf(prompt->m_TitleLabel.Get(), l.title))
            return "the prompt's button or labels are missing";
        l.titleText = prompt->m_TitleLabel->get_text()->ToUTF8();
        l.captionText = prompt->m_YBtnLabel->get_text()->ToUTF8();
        l.prompt = *labelaccept::PresentedFrame();
        return "";
    }

    static servers::LoopbackContentServer* s_Content;
    static Looks s_Looks;
};
servers::LoopbackContentServer* PatchLook::s_Content = nullptr;
Looks PatchLook::s_Looks;

TEST_F(PatchLook, TheSplashLogoHoldsItsColourHalfwayThroughItsFade)
{
    const Looks& l = s_Looks;
    ASSERT_EQ("", l.splashFailure);
    ASSERT_GT(l.splash.width, 0);
    EXPECT_NEAR(0.5f, l.fadeAlpha, 0.05f) << "factor " << l.fadeFactor;
    EXPECT_NEAR(0.0f, l.logo.x0 + l.logo.x1 - l.splash.width, 2.0f) << "centred: " << Describe(l.logo);
    ASSERT_GT(l.logo.x1 - l.logo.x0, 100.0f) << Describe(l.logo);

    // The ball is white but for dark patches; right of its centre patch, 18 of its 64 pixels out,
    // it is white: there the frame shows white over the background at the fade's alpha.
    const uint8_t* ground = l.splash.pixel(2, 2);
    const float size = l.logo.x1 - l.logo.x0;
    const int cx = int((l.logo.x0 + l.logo.x1) * 0.5f + size * 18.0f / 64.0f);
    const int cy = int((l.logo.y0 + l.logo.y1) * 0.5f);
    for (int c = 0; c < 3; ++c)
    {
        SCOPED_TRACE(c);
        const float expected = ground[c] + (255.0f - ground[c]) * l.fadeAlpha;
        EXPECT_NEAR(expected, l.splash.pixel(cx, cy)[c], 16.0f);
    }
    // Most of the rectangle differs from the background; outside it, nothing does.
    int differing = 0, total = 0, strayOutside = 0;
    for (int y = 0; y < l.splash.height; ++y)
        for (int x = 0; x < l.splash.width; ++x)
        {
            const uint8_t* p = l.splash.pixel(x, y);
            const bool differs =
                std::abs(p[0] - ground[0]) + std::abs(p[1] - ground[1]) + std::abs(p[2] - ground[2]) > 30;
            const bool inside =
                x + 0.5f >= l.logo.x0 && x + 0.5f <= l.logo.x1 && y + 0.5f >= l.logo.y0 && y + 0.5f <= l.logo.y1;
            if (inside)
                ++total, differing += differs;
            else
                strayOutside += differs;
        }
    EXPECT_GT(differing, total / 2) << Describe(l.logo);
    EXPECT_EQ(0, strayOutside);
}

TEST_F(PatchLook, ThePromptsTitleIsCentredOnItsBoxAndTheButtonsCaptionLiesInTheButton)
{
    const Looks& l = s_Looks;
    ASSERT_EQ("", l.promptFailure);
    ASSERT_GT(l.prompt.width, 0);
    EXPECT_EQ("Download", l.titleText);
    EXPECT_EQ("Download", l.captionText);

    // Dark ink on the pale box, looked for a label's height above and below the title's box.
    constexpr int kDark = 90;
    const float titleHeight = l.title.y1 - l.title.y0;
    ASSERT_GT(titleHeight, 10.0f) << Describe(l.title);
    const Ink title = DarkInk(l.prompt, Grown(l.title, 4, titleHeight), kDark);
    ASSERT_GT(title.count, 30) << "no ink near the title at " << Describe(l.title);
    EXPECT_NEAR((l.title.y0 + l.title.y1) * 0.5f, title.CentreY(), 2.0f)
        << "ink rows " << title.y0 << " to " << title.y1 << ", box " << Describe(l.title);
    EXPECT_NEAR((l.title.x0 + l.title.x1) * 0.5f, title.CentreX(), 2.0f)
        << "ink columns " << title.x0 << " to " << title.x1 << ", box " << Describe(l.title);

    // The caption's ink, looked for on the box around the button (the box's lower edge is 32
    // pixels below the button's), lies within the button.
    const ScreenRect around{l.button.x0 - 8, l.button.y0 - 40, l.button.x1 + 8, l.button.y1 + 16};
    const Ink caption = DarkInk(l.prompt, around, kDark);
    ASSERT_GT(caption.count, 30) << "no ink near the button at " << Describe(l.button);
    EXPECT_GE(caption.y0, l.button.y0) << "ink rows " << caption.y0 << " to " << caption.y1 << ", button "
                                       << Describe(l.button);
    EXPECT_LE(caption.y1 + 1, l.button.y1)
        << "ink rows " << caption.y0 << " to " << caption.y1 << ", button " << Describe(l.button);
    EXPECT_NEAR((l.caption.y0 + l.caption.y1) * 0.5f, caption.CentreY(), 2.0f) << Describe(l.caption);
}

TEST_F(PatchLook, EveryShaderTheCodeLooksUpIsInThePlayData)
{
    // The names the toolkit and the game find by name: the atlas shader and its clipped variants
    // (the draw call), the texture widget's default, the depth pass, and the alpha-map atlases'
    // shader with its tints (the atlas's alpha map, the asset bundle manager) and their clipped
    // variants (the draw call of a clipping panel showing such a picture), and the font shader's
    // clipped variants (the draw call of a clipping panel's labels).
    const char* const names[] = {
        "Diffuse",
        "Unlit/Transparent Colored",
        "Unlit/Transparent Colored (AlphaClip)",
        "Unlit/Transparent Colored (SoftClip)",
        "Unlit/Transparent Colored (XOR_AlphaClip)",
        "Unlit/Texture",
        "Unlit/Depth Cutout",
        "Custom/Combine RGB and Alpha",
        "Custom/Combine RGB and Alpha (White)",
        "Custom/Combine RGB and Alpha (Black)",
        "Custom/Combine RGB and Alpha (Blur)",
        "Custom/Combine RGB and Alpha (AlphaClip)",
        "Custom/Combine RGB and Alpha (SoftClip)",
        "Custom/Combine RGB and Alpha (White) (AlphaClip)",
        "Custom/Combine RGB and Alpha (Blur) (SoftClip)",
        "GUI/Text Shader (AlphaClip)",
        "GUI/Text Shader (SoftClip)",
    };
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        KestoEngine::Shader* found = KestoEngine::Shader::Find(brask::String::New(name));
        ASSERT_NE(nullptr, found);
        auto* shader = static_cast<::Shader*>(Scripting::GetCachedPtrFromScriptingWrapper(found));
        ASSERT_NE(nullptr, shader);
        EXPECT_EQ(name, shader->GetScriptClassName());
        EXPECT_TRUE(shader->IsSupported()) << "its text did not parse";
    }
}
} // namespace
