#include "tools/content/TutorialPrefabs.h"

#include <string>

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/modes/StoryCardParts.h"
#include "game/modes/StoryEventParts.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/tutorial/TP_CharacterSelect.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/tutorial/TutorialPieces.h"
#include "tools/content/GuideArrowFlipbook.h"
#include "scripting-api/audio/AudioSource.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "zunda/TweenPosition.h"
#include "zunda/TypewriterEffect.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
// Every movement of the select screen takes this long.
constexpr float kMoveSeconds = 0.3f;
// The overlay's blocks cover far past the screen whatever the hole's size.
constexpr float kBlockSize = 2000.0f;
// A main button covers its character's half of the screen; a start button sits under its panel.
constexpr float kMainButtonWidth = 520.0f;
constexpr float kMainButtonHeight = 600.0f;
constexpr float kStartButtonY = -240.0f;
constexpr float kInfoWidth = 400.0f;
// The left panel waits off the screen's right and slides in beside the left character, on the
// half the right character has left; the right panel's parts stand this far right of its place.
constexpr float kLeftInfoHidden = 1400.0f;
constexpr float kLeftInfoShown = 280.0f;
constexpr float kRightInfoParts = 300.0f;
// The select screen stands in the manager's pieces behind the overlay, whose closed hole takes every
// touch of step 1; its buttons stand nearer the camera than the overlay's blocks, so they take theirs.
constexpr float kButtonZ = -200.0f;

constexpr const char* kDir = "Prefab/Tutorial/";

void Place(GameObject* go, float x, float y, float z = 0.0f, float sx = 1.0f, float sy = 1.0f)
{
    go->GetTransformPtr()->SetLocalPosition(Vector3f(x, y, z));
    go->GetTransformPtr()->SetLocalScale(Vector3f(sx, sy, 1));
}

template <class T> T* Ref(::Object* object)
{
    return SceneObjects::Handle<T>(object);
}

// The screens' colours of the pieces: the overlay's dim, the panels' dark blue, the arrow's gold.
const KestoEngine::Color kDim(0.0f, 0.0f, 0.0f, 0.6f);
const KestoEngine::Color kPanel(0.1f, 0.15f, 0.35f, 0.9f);
const KestoEngine::Color kFrame(1.0f, 0.85f, 0.2f, 1.0f);
// The hole's frame lies over the hole too: a light tint, through which the hole shows its screen.
const KestoEngine::Color kHoleFrame(1.0f, 0.85f, 0.2f, 0.25f);
const KestoEngine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The screens' atlas and font, which every sprite and label of the pieces draws with.
const PatchScreen* s_Art = nullptr;

// A label of the screens' font; a static label (T) prints the texts of the keys its text names.
template <class T = zunda::UILabel>
T* Label(SceneObjects& scene, GameObject* parent, const char* name, float x, float y, int depth,
         GameObject** made = nullptr)
{
    GameObject* go = scene.Object(name, true, parent);
    if (made != nullptr)
        *made = go;
    Place(go, x, y, 0, 24, 24);
    auto* label = scene.Behaviour<T>(go);
    label->mText = brask::String::New("");
    label->mFont = s_Art->font;
    label->mDepth = depth;
    return label;
}

// A sprite of the screens' atlas: `picture` in `colour`, sliced for the panels and bars.
zunda::UISprite* Sprite(SceneObjects& scene, GameObject* go, float width, float height, int depth,
                        const char* picture = "white", const KestoEngine::Color& colour = kWhite)
{
    go->GetTransformPtr()->SetLocalScale(Vector3f(width, height, 1));
    auto* sprite = scene.Behaviour<zunda::UISprite>(go);
    sprite->mAtlas = s_Art->atlas;
    sprite->mSpriteName = brask::String::New(picture);
    const std::string name = picture;
    sprite->mType = name == "panel" || name == "bar" ? zunda::UISprite::Type::Sliced : zunda::UISprite::Type::Simple;
    sprite->mColor = colour;
    sprite->mDepth = depth;
    return sprite;
}

void Collider(SceneObjects& scene, GameObject* go, float width, float height)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(width, height, 1));
}

// A root of the build; the caller's list gets its resource path.
GameObject* Root(builders::FileBuild& build, SceneObjects& scene, std::vector<builders::ResourcePath>& paths,
                 const char* file, const char* name, const char* dir = kDir)
{
    paths.push_back({std::string(dir) + file, build.NextFreePathID()});
    return scene.Object(name);
}

// A caption panel on `panel`: its back, the touch that sends CaptionClick to `receiver`, the
// speaker's name and the text with its typewriter. The name and the text start at the panel's left
// inset; the text wraps inside the panel.
void CaptionPanel(SceneObjects& scene, GameObject* panel, GameObject* receiver, brask::Ref<zunda::UILabel>& name,
                  brask::Ref<zunda::UILabel>& caption, brask::Ref<zunda::TypewriterEffect>& writer)
{
    Sprite(scene, scene.Object("SprBack", true, panel), 1000, 160, 25, "panel", kPanel);
    Collider(scene, panel, 1000, 160);
    auto* touch = scene.Behaviour<zunda::UIButtonMessage>(panel);
    if (receiver != panel)
        touch->target = Ref<KestoEngine::GameObject>(receiver);
    touch->functionName = brask::String::New("CaptionClick");
    name = Label(scene, panel, "LabelName", -460, 55, 26);
    name->mPivot = zunda::UIWidget::Pivot::Left;
    GameObject* text = nullptr;
    caption = Label(scene, panel, "LabelCaption", -460, 10, 26, &text);
    caption->mPivot = zunda::UIWidget::Pivot::Left;
    caption->mMaxLineWidth = 920;
    writer = scene.Behaviour<zunda::TypewriterEffect>(text, false);
}

void Overlay(builders::FileBuild& build, SceneObjects& scene, std::vector<builders::ResourcePath>& paths)
{
    GameObject* back = Root(build, scene, paths, "Tutorial_PossibleBack", "Tutorial_PossibleBack");
    for (const char* block : {"Block_Left", "Block_Right", "Block_Top", "Block_Bottom"})
    {
        GameObject* go = scene.Object(block, true, back);
        Sprite(scene, go, kBlockSize, kBlockSize, 0, "white", kDim);
        // A block takes the touches that fall outside the hole.
        Collider(scene, go, 1, 1);
    }
    Sprite(scene, scene.Object("SprFrame", false, back), 1, 1, 1, "panel", kHoleFrame);
    scene.Behaviour<zunda::UIPanel>(scene.Object("BlackMask", true, back));
    GameObject* bar = Root(build, scene, paths, "TutorialTitleBar", "TutorialTitleBar");
    Sprite(scene, scene.Object("SprBar", true, bar), 1136, 40, 20, "bar", kPanel);
    Label(scene, bar, "LabelTitle", 0, 0, 21);
}

void Pieces(builders::FileBuild& build, SceneObjects& scene, std::vector<builders::ResourcePath>& paths)
{
    GameObject* atlases = Root(build, scene, paths, "TutorialAtlasList", "TutorialAtlasList");
    // Both illustration atlases are the screens' atlas: a card image it lacks keeps its picture.
    auto* list = scene.Behaviour<game::TutorialAtlasList>(atlases);
    list->ar_IllustAtlas = brask::Array<brask::Ref<zunda::UIAtlas>>::New(2);
    for (int n = 0; n < 2; ++n)
        list->ar_IllustAtlas->Data()[n] = s_Art->atlas;

    // The tutorial's arrow, and the lobby's guide arrow for beginners of the same make: a gold
    // arrow pointing right that steps through its own frames. The tutorial's stands on the place
    // its step names; the beginner's is placed on its button's middle and stands left of the
    // button, its tip at the button's edge.
    for (const char* file : {"TP_Arrow", "TP_GuideArrow"})
    {
        GameObject* arrow = Root(build, scene, paths, file, file);
        scene.Behaviour<game::TP_Arrow>(arrow);
        GameObject* anim = scene.Object("SprAnim", true, arrow);
        namespace ga = guidearrow;
        Sprite(scene, anim, static_cast<float>(ga::kArrow.width), static_cast<float>(ga::kArrow.height), 30,
               (ga::kArrow.prefix + std::string("0")).c_str());
        if (std::string(file) == "TP_GuideArrow")
        {
            // The cell's furthest tip stands 8 pixels in from its right edge.
            const float tipFromMiddle = static_cast<float>(ga::kArrow.width) / 2.0f - 8.0f;
            const float x = -(ga::kButtonWidth / 2.0f + ga::kTipGap + tipFromMiddle);
            anim->GetTransformPtr()->SetLocalPosition(Vector3f(x, 0, 0));
        }
        auto* frames = scene.Behaviour<zunda::UIPauseSpriteAnimation>(anim);
        frames->mPrefix = brask::String::New(ga::kArrow.prefix);
        frames->mFPS = ga::kArrow.framesPerSecond;
    }

    GameObject* caption = Root(build, scene, paths, "TP_Caption", "TP_Caption");
    auto* tp = scene.Behaviour<game::TP_Caption>(caption);
    CaptionPanel(scene, caption, caption, tp->LabelName, tp->LabelCaption, tp->WriterEffect);

    for (const char* file : {"TP_Card_L", "TP_Card_R"})
    {
        GameObject* card = Root(build, scene, paths, file, "TP_Card");
        auto* piece = scene.Behaviour<game::TP_Card>(card);
        GameObject* parentCard = scene.Object("ParentCard", true, card);
        piece->ParentCard = Ref<KestoEngine::Transform>(parentCard->GetTransformPtr());
        piece->SprCardBG = Sprite(scene, scene.Object("SprCardBG", true, parentCard), 320, 440, 10, "panel", kPanel);
        piece->SprCardMain = Sprite(scene, scene.Object("SprCardMain", true, parentCard), 320, 440, 11, "face_smile");
        piece->SprCardBlack =
            Sprite(scene, scene.Object("SprCardBlack", false, parentCard), 320, 440, 12, "white", kDim);
    }

    GameObject* touch = Root(build, scene, paths, "TP_TouchScreen", "TP_TouchScreen");
    scene.Behaviour<game::TP_TouchScreen>(touch);
    Collider(scene, touch, 2560, 1920);
    scene.Behaviour<zunda::UIButtonMessage>(touch)->functionName = brask::String::New("ScreenTouch");
    GameObject* skip = Root(build, scene, paths, "TP_SkipStep", "TP_SkipStep");
    scene.Behaviour<game::TP_SkipStep>(skip);
    Sprite(scene, scene.Object("SprSkip", true, skip), 120, 48, 40, "bar", kPanel);
    Collider(scene, skip, 120, 48);
    scene.Behaviour<zunda::UIButtonMessage>(skip)->functionName = brask::String::New("SkipBtnClick");
    GameObject* gray = Root(build, scene, paths, "TP_BackGray", "TP_BackGray");
    Sprite(scene, scene.Object("SprGray", true, gray), 2560, 1920, 0, "white", kDim);
}

// The story player's title and caption parts, drawn with the same atlas and font: the title's two
// lines stand a while over a dark band, then fade out (the fade's end opens the first scene); the
// caption is the tutorial's caption panel at the foot of the screen, a touch on it completes or
// advances the story.
void StoryPieces(builders::FileBuild& build, SceneObjects& scene, std::vector<builders::ResourcePath>& paths)
{
    constexpr const char* kStoryDir = "Prefab/StoryEvent/";
    GameObject* title = Root(build, scene, paths, "SP_Title", "SP_Title", kStoryDir);
    auto* sp = scene.Behaviour<game::SP_Title>(title);
    Sprite(scene, scene.Object("SprBand", true, title), 1136, 200, 1, "white", kDim);
    GameObject* main = nullptr;
    sp->LabelMainTitle = Label(scene, title, "LabelMainTitle", 0, 30, 2, &main);
    Place(main, 0, 30, 0, 40, 40);
    sp->LabelSubTitle = Label(scene, title, "LabelSubTitle", 0, -40, 2);
    auto* fade = scene.Behaviour<game::TweenAlphaGroup>(title);
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->delay = 1.5f;
    fade->duration = 0.5f;

    GameObject* caption = Root(build, scene, paths, "SP_Caption", "SP_Caption", kStoryDir);
    auto* cp = scene.Behaviour<game::SP_Caption>(caption);
    // The panel stands at the foot of the screen (the part itself at the stage's centre), clear
    // of a tutorial caption in the middle.
    GameObject* panel = scene.Object("Panel", true, caption);
    Place(panel, 0, -220);
    CaptionPanel(scene, panel, caption, cp->LabelName, cp->LabelCaption, cp->WriterEffect);

    // The background: the picture whole-screen, its blurred copy behind it, and one tint per type.
    GameObject* back = Root(build, scene, paths, "SP_Background", "SP_Background", kStoryDir);
    auto* bg = scene.Behaviour<game::SP_Background>(back);
    int depth = -20;
    for (auto* slot : {&bg->TexBG2, &bg->TexBG1})
    {
        GameObject* go = scene.Object(slot == &bg->TexBG1 ? "TexBG1" : "TexBG2", true, back);
        Place(go, 0, 0, 0, 1136, 640);
        auto* texture = scene.Behaviour<zunda::UITexture>(go);
        texture->mDepth = depth++;
        *slot = texture;
    }
    GameObject* tints = scene.Object("ParetSprBG", false, back);
    bg->ParetSprBG = Ref<KestoEngine::Transform>(tints->GetTransformPtr());
    const std::pair<const char*, KestoEngine::Color> kTints[] = {{"DARK", KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.5f)},
                                                                 {"LIGHT", KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.3f)},
                                                                 {"BLACK", KestoEngine::Color(0.0f, 0.0f, 0.0f, 1.0f)},
                                                                 {"WHITE", KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f)}};
    for (const auto& [name, colour] : kTints)
        Sprite(scene, scene.Object(name, false, tints), 1136, 640, -18, "white", colour);

    // The extra picture: one sprite, whose story atlas and picture the row gives at run time.
    GameObject* addition = Root(build, scene, paths, "SP_Addition", "SP_Addition", kStoryDir);
    auto* sp_addition = scene.Behaviour<game::SP_Addition>(addition);
    sp_addition->SprTexture = scene.Behaviour<zunda::UISprite>(scene.Object("SprTexture", true, addition));
    sp_addition->SprTexture->mDepth = 5;

    // The scene's music: its own audio source.
    GameObject* bgm = Root(build, scene, paths, "SP_BGM", "SP_BGM", kStoryDir);
    scene.Behaviour<game::SP_BGM>(bgm)->m_AudioSource =
        SceneObjects::Handle<KestoEngine::AudioSource>(scene.Component(bgm, ClassID(AudioSource)));

    // The title effect: two bars that meet across the title (the player turns the effect by 45
    // degrees) and go back out a moment after.
    GameObject* effect = Root(build, scene, paths, "StoryEventTitleEffect", "StoryEventTitleEffect", kStoryDir);
    auto* titleEffect = scene.Behaviour<game::StoryEventTitleEffect>(effect);
    for (const auto& [name, side] : {std::pair{"BarTop", 1.0f}, std::pair{"BarBottom", -1.0f}})
    {
        GameObject* bar = scene.Object(name, true, effect);
        Sprite(scene, scene.Object("SprBar", true, bar), 1400, 16, 3, "bar", kFrame);
        auto* move = scene.Behaviour<zunda::TweenPosition>(bar);
        move->from = KestoEngine::Vector3(-1600.0f * side, 120.0f * side, 0.0f);
        move->to = KestoEngine::Vector3(0.0f, 120.0f * side, 0.0f);
        move->duration = 0.4f;
        if (side > 0.0f)
            titleEffect->CenterTwPos = move;
    }

    // The caption log: a dark sheet with the story's title, the entries below it and a close
    // button; an entry is the speaker's thumbnail and name, the line and a separator.
    GameObject* item = Root(build, scene, paths, "CaptionListItem", "CaptionListItem", kStoryDir);
    auto* entry = scene.Behaviour<game::CaptionListItem>(item);
    // Above the menu's buttons: the log covers the story while it shows.
    GameObject* thumb = scene.Object("SprThumbnail", true, item);
    Place(thumb, -400, 0);
    entry->SprThumbnail = Sprite(scene, thumb, 80, 80, 52, "face_smile");
    entry->LabelName = Label(scene, item, "LabelName", -340, 30, 53);
    entry->LabelName->mPivot = zunda::UIWidget::Pivot::Left;
    entry->LabelCaption = Label(scene, item, "LabelCaption", -340, -5, 53);
    entry->LabelCaption->mPivot = zunda::UIWidget::Pivot::Left;
    entry->LabelCaption->mMaxLineWidth = 760;
    GameObject* line = scene.Object("SprLine", true, item);
    Place(line, 0, -54);
    entry->SprLine = Sprite(scene, line, 900, 2, 51, "white", kFrame);
    auto* box = static_cast<BoxCollider*>(scene.Component(item, ClassID(BoxCollider)));
    box->SetSize(Vector3f(900, 110, 0));
    entry->collider = SceneObjects::Handle<KestoEngine::BoxCollider>(box);

    GameObject* log = Root(build, scene, paths, "CaptionListPopup", "CaptionListPopup", kStoryDir);
    auto* popup = scene.Behaviour<game::CaptionListPopup>(log);
    Sprite(scene, scene.Object("SprBack", true, log), 1136, 640, 50, "white", kDim);
    Collider(scene, log, 1136, 640);
    popup->LabelMainTitle = Label(scene, log, "LabelMainTitle", 0, 280, 53);
    popup->LabelSubTitle = Label(scene, log, "LabelSubTitle", 0, 245, 53);
    GameObject* childs = scene.Object("ParentChilds", true, log);
    Place(childs, 0, -180);
    popup->ParentChilds = Ref<KestoEngine::Transform>(childs->GetTransformPtr());
    popup->PrefabCaptionListItem = Ref<KestoEngine::GameObject>(item);
    GameObject* close = scene.Object("BtnClose", true, log);
    Place(close, 500, 200, -1);
    Sprite(scene, scene.Object("SprBtn", true, close), 80, 44, 54, "bar", kPanel);
    Label<game::UIStaticLabel>(scene, close, "LabelBtn", 0, 0, 55)->mText = brask::String::New("<@ui_story_log_close>");
    Collider(scene, close, 80, 44);
    auto* closeMessage = scene.Behaviour<zunda::UIButtonMessage>(close);
    closeMessage->target = Ref<KestoEngine::GameObject>(log);
    closeMessage->functionName = brask::String::New("CloseBtnClick");

    // The menu: log, skip and next buttons in a row at the top right.
    GameObject* menu = Root(build, scene, paths, "StoryEventMenu", "StoryEventMenu", kStoryDir);
    scene.Behaviour<game::StoryEventMenu>(menu);
    const std::pair<const char*, const char*> buttons[] = {{"LogBtnClick", "<@ui_story_menu_log>"},
                                                           {"SkipBtnClick", "<@ui_story_menu_skip>"},
                                                           {"NextBtnClick", "<@ui_story_menu_next>"}};
    float x = 230;
    for (const auto& [function, text] : buttons)
    {
        GameObject* button = scene.Object(function, true, menu);
        Place(button, x, 270);
        Sprite(scene, scene.Object("SprBtn", true, button), 100, 44, 40, "bar", kPanel);
        Label<game::UIStaticLabel>(scene, button, "LabelBtn", 0, 0, 41)->mText = brask::String::New(text);
        Collider(scene, button, 100, 44);
        auto* message = scene.Behaviour<zunda::UIButtonMessage>(button);
        message->target = Ref<KestoEngine::GameObject>(menu);
        message->functionName = brask::String::New(function);
        x += 110;
    }
}

// The story's character cards, one per stage place: the frame back, the picture (a card picture
// bundle the card loads) and the black cover under the holder that shakes, with the hit flashes
// (a flip-book and a colour flash per hit) beside them; the four emotion bubbles, which fade out
// and go; and the full-screen zoom, which plays its flip-book once and goes.
void StoryCardPieces(builders::FileBuild& build, SceneObjects& scene, std::vector<builders::ResourcePath>& paths)
{
    constexpr const char* kStoryDir = "Prefab/StoryEvent/";
    constexpr float kCardWidth = 320.0f;
    constexpr float kCardHeight = 440.0f;
    for (const char* file : {"SP_SceneCard_L", "SP_SceneCard_R", "SP_SceneCard_C"})
    {
        GameObject* root = Root(build, scene, paths, file, "SP_SceneCard", kStoryDir);
        auto* card = scene.Behaviour<game::SP_SceneCard>(root);
        GameObject* holder = scene.Object("ParentSceneCard", true, root);
        card->ParentSceneCard = Ref<KestoEngine::Transform>(holder->GetTransformPtr());
        GameObject* reverse = scene.Object("ParentReverse", true, holder);
        card->ParentReverse = Ref<KestoEngine::Transform>(reverse->GetTransformPtr());
        card->SprCardBG =
            Sprite(scene, scene.Object("SprCardBG", true, reverse), kCardWidth, kCardHeight, 10, "panel", kPanel);
        GameObject* picture = scene.Object("TexCardMain", true, reverse);
        Place(picture, 0, 0, 0, kCardWidth, kCardHeight);
        auto* texture = scene.Behaviour<zunda::UITexture>(picture);
        texture->mDepth = 11;
        card->TexCardMain = texture;
        card->SprCardBlack =
            Sprite(scene, scene.Object("SprCardBlack", false, reverse), kCardWidth, kCardHeight, 12, "white", kDim);
        GameObject* effects = scene.Object("ParentEffect", true, holder);
        GameObject* colours = scene.Object("ParentEffectColor", true, holder);
        card->ParentEffect = Ref<KestoEngine::Transform>(effects->GetTransformPtr());
        card->ParentEffectColor = Ref<KestoEngine::Transform>(colours->GetTransformPtr());
        for (const char* hit : {"HIT1", "HIT2"})
        {
            GameObject* flash = scene.Object(hit, false, effects);
            GameObject* anim = scene.Object("SprAnim", false, flash);
            Sprite(scene, anim, 200, 200, 14, "ball", kFrame);
            auto* frames = scene.Behaviour<game::UISpriteAnimationInstant>(anim);
            frames->mPrefix = brask::String::New("ba");
            frames->mFPS = 20.0f;
            frames->mLoopCount = 2;
            Sprite(scene, scene.Object(hit, false, colours), kCardWidth, kCardHeight, 13, "white",
                   KestoEngine::Color(1.0f, 0.3f, 0.2f, 0.4f));
        }
    }

    for (const char* file : {"Effect_Chaos", "Effect_Sweat", "Effect_Heart", "Effect_Note"})
    {
        GameObject* root = Root(build, scene, paths, file, file, kStoryDir);
        game::Effect_Base* bubble = nullptr;
        const std::string kind = file;
        if (kind == "Effect_Chaos")
            bubble = scene.Behaviour<game::Effect_Chaos>(root);
        else if (kind == "Effect_Sweat")
            bubble = scene.Behaviour<game::Effect_Sweat>(root);
        else if (kind == "Effect_Heart")
            bubble = scene.Behaviour<game::Effect_Heart>(root);
        else
            bubble = scene.Behaviour<game::Effect_Note>(root);
        GameObject* sprite = scene.Object("SprBubble", true, root);
        bubble->SprBubble = Sprite(scene, sprite, 96, 80, 15, "panel", kWhite);
        Label(scene, sprite, "LabelMark", 0, 0, 16)->mText = brask::String::New(kind == "Effect_Heart" ? "<3" : "!?");
        auto* fade = scene.Behaviour<game::TweenAlphaGroup>(root, false);
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->delay = 1.0f;
        fade->duration = 0.5f;
        auto* list = scene.Behaviour<game::CListTween>(root);
        list->TweenList = game::CListTween::Tweens::New();
        list->TweenList->Add(fade);
        bubble->ListTweenAlpha = list;
    }

    GameObject* zoom = Root(build, scene, paths, "EffectZoom", "EffectZoom", kStoryDir);
    auto* zoomPart = scene.Behaviour<game::EffectZoom>(zoom);
    GameObject* zoomAnim = scene.Object("SprAnimInstant", true, zoom);
    Sprite(scene, zoomAnim, 1136, 640, 60, "white", KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.35f));
    auto* zoomFrames = scene.Behaviour<game::UISpriteAnimationInstant>(zoomAnim);
    zoomFrames->mPrefix = brask::String::New("ba");
    zoomFrames->mFPS = 10.0f;
    zoomFrames->mLoopCount = 1;
    zoomPart->SprAnimInstant = zoomFrames;
}

zunda::TweenPosition* Mover(SceneObjects& scene, GameObject* go, float x, float to)
{
    auto* tween = scene.Behaviour<zunda::TweenPosition>(go, false);
    tween->from = KestoEngine::Vector3(x, 0.0f, 0.0f);
    tween->to = KestoEngine::Vector3(to, 0.0f, 0.0f);
    tween->duration = kMoveSeconds;
    return tween;
}

// A button that sends `function` to the screen's root.
GameObject* Button(SceneObjects& scene, GameObject* root, GameObject* parent, const char* name, const char* function,
                   float x, float y, float width, float height)
{
    GameObject* button = scene.Object(name, true, parent);
    Place(button, x, y, kButtonZ);
    Collider(scene, button, width, height);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(button);
    message->target = Ref<KestoEngine::GameObject>(root);
    message->functionName = brask::String::New(function);
    return button;
}

void Side(SceneObjects& scene, GameObject* root, GameObject* side, const char* button, const char* function, float x,
          const char* face)
{
    GameObject* main = Button(scene, root, side, button, function, x, 0, kMainButtonWidth, kMainButtonHeight);
    Sprite(scene, scene.Object("SprChar", true, main), kMainButtonWidth, kMainButtonHeight, 2, "panel", kPanel);
    GameObject* picture = scene.Object("SprFace", true, main);
    Place(picture, 0, 40);
    Sprite(scene, picture, 320, 320, 3, face);
    Label(scene, main, "LabelName", 0, -200, 4);
    Label(scene, main, "LabelPosition", 0, -240, 4);
    Sprite(scene, scene.Object("SprCheck", false, main), 64, 64, 5, "ball", kFrame);
}

// An information panel, its parts `dx` right of the panel's place (the right panel waits at the
// screen's right edge, so its parts stand off the screen until it moves in).
void Info(SceneObjects& scene, GameObject* root, GameObject* info, const char* start, const char* function, float dx)
{
    GameObject* back = scene.Object("SprBack", true, info);
    Place(back, dx, 0);
    Sprite(scene, back, kInfoWidth, 600, 6, "panel", kPanel);
    Label(scene, info, "LabelInfo", dx - 180, 250, 7);
    GameObject* button = Button(scene, root, info, start, function, dx, kStartButtonY, 240, 80);
    Sprite(scene, scene.Object("SprStart", true, button), 240, 80, 7, "bar", kFrame);
    Label(scene, button, "LabelStart", 0, 0, 8);
    for (int n = 0; n < 3; ++n)
    {
        GameObject* slot = scene.Object(("Sub" + std::to_string(n)).c_str(), true, info);
        Place(slot, dx, 160 - 120.0f * n);
        float labelY = 30;
        for (const char* label : {"LabelName", "LabelPos", "LabelInfo", "LabelEff"})
        {
            Label(scene, slot, label, -60, labelY, 7);
            labelY -= 20;
        }
        GameObject* texture = scene.Object("Texture", true, slot);
        Place(texture, -140, 0);
        Sprite(scene, texture, 96, 96, 7, "face_smile");
    }
}

void CharacterSelect(builders::FileBuild& build, SceneObjects& scene, std::vector<builders::ResourcePath>& paths)
{
    using Select = game::TP_CharacterSelect;
    paths.push_back({game::STEP_CHARACTER_SEL::c_strPrefab, build.NextFreePathID()});
    GameObject* root = scene.Object("STEP_CHARACTER_SEL");
    Label(scene, root, "LabelName", 0, 280, 9);
    GameObject* left = scene.Object("Left", true, root);
    GameObject* right = scene.Object("Right", true, root);
    GameObject* leftInfo = scene.Object("LeftInfo", true, root);
    GameObject* rightInfo = scene.Object("RightInfo", true, root);
    Place(left, Select::c_fLeftPosX, 0);
    Place(right, Select::c_fRightPosX, 0);
    Place(leftInfo, kLeftInfoHidden, 0);
    Place(rightInfo, Select::c_fRightInfoPosX, 0);
    Side(scene, root, left, "BtnMainLeft", "MainLeftBtnClick", -kMainButtonWidth / 2, "face_smile");
    Side(scene, root, right, "BtnMainRight", "MainRightBtnClick", kMainButtonWidth / 2, "face1_wink");
    Info(scene, root, leftInfo, "BtnLeftSelect", "LeftSelectBtnClick", 0.0f);
    Info(scene, root, rightInfo, "BtnRightSelect", "RightSelectBtnClick", kRightInfoParts);
    // The sides and the right panel move where the screen sends them; the left panel plays its own
    // way in and out.
    Mover(scene, left, Select::c_fLeftPosX, Select::c_fLeftPosX);
    Mover(scene, right, Select::c_fRightPosX, Select::c_fRightPosX);
    Mover(scene, leftInfo, kLeftInfoHidden, kLeftInfoShown);
    Mover(scene, rightInfo, Select::c_fRightInfoPosX, Select::c_fRightInfoPosX);
    auto* select = scene.Behaviour<Select>(root);
    select->m_ParentLeft = Ref<KestoEngine::Transform>(left->GetTransformPtr());
    select->m_ParentRight = Ref<KestoEngine::Transform>(right->GetTransformPtr());
    select->m_ParentLeftInfo = Ref<KestoEngine::Transform>(leftInfo->GetTransformPtr());
    select->m_ParentRightInfo = Ref<KestoEngine::Transform>(rightInfo->GetTransformPtr());
    // The back button and each side's voice button.
    Button(scene, root, root, "BtnBack", "BackBtnClick", -500, 270, 100, 80);
    Button(scene, root, left, "BtnSnd", "LeftSndBtnClick", -440, 220, 80, 80);
    Button(scene, root, right, "BtnSnd", "RightSndBtnClick", 440, 220, 80, 80);
}
} // namespace

std::vector<builders::ResourcePath> BuildTutorialPrefabs(builders::FileBuild& build, SceneObjects& scene,
                                                         const PatchScreen& art)
{
    s_Art = &art;
    std::vector<builders::ResourcePath> paths;
    Overlay(build, scene, paths);
    Pieces(build, scene, paths);
    CharacterSelect(build, scene, paths);
    StoryPieces(build, scene, paths);
    StoryCardPieces(build, scene, paths);
    s_Art = nullptr;
    return paths;
}
} // namespace content
