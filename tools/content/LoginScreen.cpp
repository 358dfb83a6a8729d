#include "tools/content/LoginScreen.h"

#include <cmath>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/login/screen/LoginManager.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "game/login/screen/TitleStarEff.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ScreenBoxMaker.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
// The screen in root units: a 640-pixel-high screen, wide enough for any device's width.
constexpr float kScreenWidth = 1136;
constexpr float kScreenHeight = 640;
// The title's textures behind everything, the controls over them, the boxes in their own panels.
constexpr int kTitleDepth = 0;
constexpr int kControlDepth = 5;
constexpr int kControlTextDepth = 6;
// The title's looping effect and its star, over every other sprite of the screen's panel.
constexpr int kStarDepth = kControlTextDepth + 1;
constexpr float kButtonWidth = 220;
constexpr float kButtonHeight = 64;

// A touch box the screen's camera finds on `go`.
void TouchBox(SceneObjects& scene, GameObject* go, float width, float height)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(width, height, 0));
    box->SetIsTrigger(true);
}

// A button under `parent` at `position` whose click sends `handler` to `receiver`.
zunda::UIButtonMessage* LoginButton(SceneObjects& scene, const PatchScreen& screen, GameObject* parent,
                                    const char* name, const char* caption, const Vector3f& position,
                                    GameObject* receiver, const char* handler)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, position, Vector3f(1, 1, 1));
    AddSprite(scene, screen, scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
              Vector3f(kButtonWidth, kButtonHeight, 1), kControlDepth, KestoEngine::Color(0.3f, 0.85f, 0.45f, 1));
    AddLabel(scene, screen, scene.Object("Label", true, go), caption, Vector3f(0, 0, 0), 26, 0, kControlTextDepth,
             KestoEngine::Color(0.12f, 0.1f, 0.12f, 1));
    TouchBox(scene, go, kButtonWidth, kButtonHeight);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = SceneObjects::Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(handler);
    return message;
}

// An input field under `parent`: its backdrop, its label and the touch box that selects it.
zunda::UIInput* InputField(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name,
                           float y)
{
    constexpr float kFieldWidth = 420;
    constexpr float kFieldHeight = 44;
    GameObject* go = scene.Object(name, true, parent);
    Place(go, Vector3f(0, y, 0), Vector3f(1, 1, 1));
    AddSprite(scene, screen, scene.Object("Field", true, go), "panel", Vector3f(0, 0, 0),
              Vector3f(kFieldWidth, kFieldHeight, 1), ScreenBoxMaker::kButtonDepth,
              KestoEngine::Color(1.0f, 1.0f, 1.0f, 1));
    // The label's line width is the field's inner width: while the field is selected it shows the
    // end of the typed text that fits it (nothing fits a line of no width).
    constexpr int kTextWidth = static_cast<int>(kFieldWidth) - 20;
    zunda::UILabel* label = AddLabel(scene, screen, scene.Object("Label", true, go), "", Vector3f(0, 0, 0), 22,
                                     kTextWidth, ScreenBoxMaker::kTextDepth, KestoEngine::Color(0.12f, 0.1f, 0.12f, 1));
    TouchBox(scene, go, kFieldWidth, kFieldHeight);
    auto* input = scene.Behaviour<zunda::UIInput>(go);
    input->label = label;
    // The typed text keeps the label's dark colour on the white field (the input's own default,
    // white, would hide it while the field is selected).
    input->activeColor = label->mColor;
    return input;
}

// One of the title's textures, undressed until the title is enabled.
zunda::UITexture* TitleTexture(SceneObjects& scene, GameObject* parent, const char* name, const Vector3f& position,
                               const Vector3f& size, int depth)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, position, size);
    auto* texture = scene.Behaviour<zunda::UITexture>(go, false);
    texture->mDepth = depth;
    return texture;
}

// The second season's title over its backgrounds: the title sprite, which fades in (its fade's
// end shows the season neon) and drops in through the title's tween list (its end is the impact);
// the neon, the two impact effects and both fragment layers, hidden until the impact; the shake of
// the whole root, enabled at the impact.
void BuildSeason2Title(SceneObjects& scene, const PatchScreen& screen, GameObject* season2,
                       game::LoginTitleSeason2* title)
{
    constexpr int kArtDepth = kTitleDepth + 3;
    const KestoEngine::Color neon(0.2f, 1.0f, 0.95f, 1);
    const KestoEngine::Color spark(1.0f, 0.95f, 0.3f, 1);
    auto* shake = scene.Behaviour<game::CCameraShakeLocal>(season2, false);
    title->m_Shake = shake;

    GameObject* logo = scene.Object("SprTitle", true, season2);
    // A sprite's local scale is its size.
    const Vector3f logoSize(520, 130, 1);
    AddSprite(scene, screen, logo, "panel", Vector3f(0, 90, 0), logoSize, kArtDepth,
              KestoEngine::Color(0.95f, 0.3f, 0.2f, 1));
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(logo);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    title->TwAlphaTitle = fade;
    // The drop: from three times the size down to the title's own in 0.6 s.
    GameObject* drop = scene.Object("TitleList", true, season2);
    auto* grow = scene.Behaviour<zunda::TweenScale>(logo, false);
    grow->from = KestoEngine::Vector3(logoSize.x * 3, logoSize.y * 3, 1);
    grow->to = KestoEngine::Vector3(logoSize.x, logoSize.y, 1);
    grow->duration = 0.6f;
    auto* list = scene.Behaviour<game::CListTween>(drop);
    list->TweenList->Add(grow);
    title->ListTweenNum2 = list;

    const auto hidden = [&](const char* name, const Vector3f& position, const Vector3f& size,
                            const KestoEngine::Color& colour) {
        GameObject* go = scene.Object(name, false, season2);
        return AddSprite(scene, screen, go, "panel", position, size, kArtDepth + 1, colour);
    };
    title->SprTitleNeon = hidden("SprTitleNeon", Vector3f(0, 165, 0), Vector3f(560, 14, 1), neon);
    title->SprTitleSeasonNeon = hidden("SprTitleSeasonNeon", Vector3f(0, 20, 0), Vector3f(300, 40, 1), neon);
    title->SprEffect0 = hidden("SprEffect0", Vector3f(-300, 90, 0), Vector3f(90, 90, 1), spark);
    title->SprEffect1 = hidden("SprEffect1", Vector3f(300, 90, 0), Vector3f(90, 90, 1), spark);
    // Fragments thrown out by the impact: two large, three small.
    const auto fragments = [&](const char* name, int count, float size, float radius) {
        GameObject* parent = scene.Object(name, false, season2);
        for (int i = 0; i < count; ++i)
        {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            AddSprite(scene, screen, scene.Object("Fragment", true, parent), "panel",
                      Vector3f(radius * std::cos(angle), 90 + radius * 0.5f * std::sin(angle), 0),
                      Vector3f(size, size, 1), kArtDepth + 2, spark);
        }
        return SceneObjects::Handle<KestoEngine::Transform>(parent->GetTransformPtr());
    };
    title->ParentFragments = fragments("ParentFragments", 2, 36, 330);
    title->ParentSmallFragments = fragments("ParentSmallFragments", 3, 16, 400);
}
} // namespace

void BuildLoginScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    GameObject* panel = screen.panel;
    // The behaviour's object first, so the buttons can name it; its behaviour comes last, after
    // every object its fields refer to.
    GameObject* login = scene.Object(kLoginScene);

    // The second season's title: sky and moon above, the stadium halves, the ground below.
    GameObject* season1 = scene.Object("ParentSeason1", false, panel);
    GameObject* season2 = scene.Object("ParentSeason2", false, panel);
    auto* title = scene.Behaviour<game::LoginTitleSeason2>(season2);
    title->TexSky =
        TitleTexture(scene, season2, "TexSky", Vector3f(0, 160, 0), Vector3f(kScreenWidth, 320, 1), kTitleDepth);
    title->TexMoon =
        TitleTexture(scene, season2, "TexMoon", Vector3f(300, 200, 0), Vector3f(160, 160, 1), kTitleDepth + 1);
    title->TexStadium_L = TitleTexture(scene, season2, "TexStadium_L", Vector3f(-kScreenWidth / 4, -20, 0),
                                       Vector3f(kScreenWidth / 2, 240, 1), kTitleDepth + 1);
    title->TexStadium_R = TitleTexture(scene, season2, "TexStadium_R", Vector3f(kScreenWidth / 4, -20, 0),
                                       Vector3f(kScreenWidth / 2, 240, 1), kTitleDepth + 1);
    title->TexGround = TitleTexture(scene, season2, "TexGround", Vector3f(0, -240, 0), Vector3f(kScreenWidth, 160, 1),
                                    kTitleDepth + 2);
    title->LabelVersion = AddLabel(scene, screen, scene.Object("LabelVersion", true, season2), "",
                                   Vector3f(-480, -290, 0), 20, 0, kControlTextDepth);
    BuildSeason2Title(scene, screen, season2, title);

    zunda::UILabel* version = AddLabel(scene, screen, scene.Object("VersionLabel", true, panel), "",
                                       Vector3f(480, -290, 0), 20, 0, kControlTextDepth);

    // The title's effect above the title and its star, placed at the text language's marker: the
    // effect plays once, waits a second and plays again; the star restarts each time it ends. Both
    // are drawn with the title's other sprites, in one draw: their frames change a few times a
    // second, and refilling the title's sprites then costs less than a draw of their own each frame.
    GameObject* starRoot = scene.Object("TitleStarEff", true, season2);
    GameObject* titleEffObject = scene.Object("TitleEff", true, starRoot);
    zunda::UISprite* titleEffSprite =
        AddSprite(scene, screen, titleEffObject, "ball", Vector3f(0, 200, 0), Vector3f(64, 64, 1), kStarDepth);
    auto* titleEff = scene.Behaviour<game::UISpriteAnimationInstant>(titleEffObject);
    titleEff->mPrefix = brask::String::New("ball");
    titleEff->mFPS = 2.0f;
    titleEff->mSprite = titleEffSprite;
    GameObject* starParent = scene.Object("StarParent", true, starRoot);
    GameObject* starObject = scene.Object("StarEff", false, starParent);
    zunda::UISprite* starSprite =
        AddSprite(scene, screen, starObject, "wifi_on", Vector3f(0, 0, 0), Vector3f(40, 40, 1), kStarDepth);
    auto* star = scene.Behaviour<game::UISpriteAnimationInstant>(starObject);
    star->mPrefix = brask::String::New("wifi_");
    star->mFPS = 4.0f;
    star->mSprite = starSprite;
    auto* stars = scene.Behaviour<game::TitleStarEff>(starRoot);
    stars->m_TitleEff = titleEff;
    stars->m_StarEff = star;
    // One marker per language (ko, en, fr, de, ja, zh_CN, zh_TW) along the title's upper edge.
    for (int i = 0; i < game::TitleStarEff::c_StarPositions; ++i)
    {
        GameObject* marker = scene.Object("StarPos", true, starRoot);
        Place(marker, Vector3f(-180.0f + 60.0f * static_cast<float>(i), 250, 0), Vector3f(1, 1, 1));
        stars->starPos->Data()[i] = SceneObjects::Handle<KestoEngine::Transform>(marker->GetTransformPtr());
    }

    // The login buttons fade in as a group.
    GameObject* loginButtons = scene.Object("LoginBtns", false, panel);
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(loginButtons, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.3f;
    LoginButton(scene, screen, loginButtons, "BtnMember", "<@ui_login_member>", Vector3f(-150, -180, 0), login,
                "OnClickScreen");
    LoginButton(scene, screen, loginButtons, "BtnGuest", "<@ui_login_guest>", Vector3f(150, -180, 0), login,
                "OnClickGuest");

    // The tap button covers the screen; the prompt asks for the tap.
    GameObject* screenButton = scene.Object("BtnScreen", false, panel);
    TouchBox(scene, screenButton, kScreenWidth, kScreenHeight);
    auto* tap = scene.Behaviour<zunda::UIButtonMessage>(screenButton);
    tap->target = SceneObjects::Handle<KestoEngine::GameObject>(login);
    tap->functionName = brask::String::New("OnClickScreen");
    GameObject* prompt = scene.Object("TouchScreen", false, panel);
    AddLabel(scene, screen, prompt, "<@ui_login_touch_screen>", Vector3f(0, -200, 0), 30, 0, kControlTextDepth);
    // The prompt breathes; the second season's impact quickens it to a blink. Its own panel
    // redraws it alone, not the whole screen each frame it changes.
    scene.Behaviour<zunda::UIPanel>(prompt);
    auto* breathe = scene.Behaviour<zunda::TweenAlpha>(prompt);
    breathe->from = 1.0f;
    breathe->to = 0.3f;
    breathe->duration = 0.8f;
    breathe->style = zunda::UITweener::Style::PingPong;
    title->TwAlphaTouchScreen = breathe;

    // The boxes, hidden until the flow opens them. The nickname box carries the two fields.
    ScreenBoxMaker boxes(scene, screen);
    // The nickname box and its error box have no close button: the nickname box hides the tap
    // button, so closing it without a nickname would leave the player nothing to touch.
    game::MsgBoxYNBehaviour* inputBox = boxtree::YesNoBox(boxes, nullptr, "NickNameBox", false, false);
    GameObject* inputRoot = SceneObjects::ObjectOf(inputBox);
    zunda::UIInput* nickname = InputField(scene, screen, inputRoot, "NicknameInput", 50);
    GameObject* recommendRoot = scene.Object("Recommend", true, inputRoot);
    zunda::UIInput* recommend = InputField(scene, screen, recommendRoot, "Input", -20);
    game::MsgBoxYNBehaviour* errorBox = boxtree::YesNoBox(boxes, nullptr, "ErrorBox", false, false);
    game::MsgBox2BtnBehaviour* recommenderBox = boxtree::TwoButtonBox(boxes, nullptr, "RecommendBox");
    game::MsgBox2BtnBehaviour* dovraBox = boxtree::TwoButtonBox(boxes, nullptr, "DovraBox");
    // The recommender question's close button goes back to the nickname box, as its second button
    // does: it reads "X".
    if (zunda::UIButtonMessage* close = recommenderBox->m_CloseBtn.Get())
    {
        GameObject* closeButton = SceneObjects::ObjectOf(close);
        boxes.LabelOf<game::UIStaticLabel>(closeButton, "Label", 0.0f, 0.0f)->mText =
            brask::String::New("<@ui_login_close>");
    }

    // The shared message boxes, as every scene that builds them holds them (the duplicate-login
    // popup and the server's replies reach them through the manager).
    BuildMsgBoxManager(boxes, nullptr);

    auto* manager = scene.Behaviour<game::LoginManager>(login);
    manager->m_ScreenBtnObj = SceneObjects::Handle<KestoEngine::GameObject>(screenButton);
    manager->m_InputBox = inputBox;
    manager->m_NickNameInput = nickname;
    manager->m_RecommendInput = recommend;
    manager->m_ErrorBox = errorBox;
    manager->m_2BtnBox = recommenderBox;
    manager->m_dovraBtnBox = dovraBox;
    manager->m_IsOnline = true;
    manager->m_LoginBtns = SceneObjects::Handle<KestoEngine::GameObject>(loginButtons);
    manager->m_VersionLabel = version;
    manager->ParentSeason1 = SceneObjects::Handle<KestoEngine::Transform>(season1->GetTransformPtr());
    manager->TouchScreenObject = SceneObjects::Handle<KestoEngine::GameObject>(prompt);
    manager->ParentSeason2 = SceneObjects::Handle<KestoEngine::Transform>(season2->GetTransformPtr());
}
} // namespace content
