#pragma once
// The battle scene's presentation frame, built into the "Battle" tree by BuildBattleTree and, for
// the battle-log line, into the game's resources ("Prefab/Battle_New/BattleLog"):
//   - the pitch background's halves "BGLeft"/"BGRight" under "Ground" (the opening list of four
//     position tweens and the opening zoom), with BackGroundPanelManager on "BackGround" (three
//     ground positions and scales, and the background's shake);
//   - "BackBarPanel" (BackBarPanelManager): "BackPanel" with each side's root "UserPlayer" /
//     "RivalPlayer" ("CommandBGPanel" with "BG" and "ImgTexture", "StatusGK", "Log"), the second
//     goalkeeper marks under "StatusGKParent", the ace-skill bars "PlayerSkillInfo" /
//     "RivalSkillInfo", both Vorn gauges (a slider with three segment flip-books each), the
//     kick-off backdrop, the buttons "Auto" and "Menu", and the layer's shake;
//   - "SWFPanel" (SWFPanelManager) with the cut-in effects (duel, great overlay, goal, kick-off,
//     long pass, tools/content/BattleCutInTree.h), the great and status texts with their bursts,
//     the bubble parents and its shake;
//   - "BattlePanel" (BattlePanelManager) with its displays (tools/content/BattleCutInTree.h);
//   - the battle log manager on the managers' object;
//   - the score box "ScoreBoard" (MatchScoreBoard, a toolkit panel) at the top: its backdrop
//     "Back" and under "Texts" each side's name "LabelUserName"/"LabelRivalName" and goals
//     "LabelUserScore"/"LabelRivalScore", around the command panel's clock, which stands at the
//     box's middle.
// The Maker is the one BuildBattleTree takes, with Scale(Node, Vector3) and Sprite<T> for a sprite
// of a given widget class.
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BackGroundPanelManager.h"
#include "game/battle-ui/BattleLogManager.h"
#include "game/battle-ui/MatchScoreBoard.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "tools/content/BattleCutInTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"

namespace content::battlehud
{
using KestoEngine::Vector3;

// Where the player's backdrop rests off the pitch and where its band sits inside it (the
// rival's mirrored), and how long a backdrop slides. The band stands midway between the two
// sides' card lines' heights (the player's at -170, the rival's at 200) and is taller than a card
// by a margin on each line, so that each side's cards stand inside its own band, not across
// its edge.
constexpr float kBackdropRestY = -300.0f;
constexpr float kBackdropPictureY = -185.0f;
constexpr float kBackdropBandWidth = 900.0f;
constexpr float kBackdropBandHeight = 190.0f;
// The acting card's picture at the band's outer end (the player's at the left, the rival's at
// the right), the band's height, dimmed into the band: it reads as the band's art beside the
// acting card, which stands in the middle once the camera comes to it, not as a second card
// under it.
constexpr float kBackdropCardPictureWidth = 150.0f;
constexpr float kBackdropCardPictureX = -(kBackdropBandWidth - kBackdropCardPictureWidth) / 2.0f;
constexpr float kBackdropCardPictureAlpha = 0.35f;
constexpr float kBackdropPictureLift = 0.5f;
constexpr float kBackdropSlideSeconds = 0.3f;
// How far back the backdrops stand: behind the cards' frames and backs, which stand on panels of
// their own set back behind the cards' pictures, and in front of the background's pictures.
constexpr float kBackdropDepthZ = 17.0f;
// The opening pan: four steps of this length; the third's end starts the match's init state.
constexpr int kOpeningSteps = 4;
constexpr float kOpeningStepSeconds = 0.4f;
// A log line stays this long in its slot before it fades out over kLogFadeSeconds.
constexpr float kLogStaySeconds = 2.0f;
constexpr float kLogFadeSeconds = 0.5f;
// The Vorn gauge's bar and its segments, its caption before it on its line.
constexpr float kVornsWidth = 170.0f;
constexpr float kVornsX = -480.0f;
constexpr float kVornsCaptionGap = 8.0f;
constexpr float kVornsCaptionSize = 20.0f;
constexpr float kVornsHeight = 16.0f;
const KestoEngine::Color kVornsColour(0.62f, 0.38f, 0.95f, 1.0f);
const KestoEngine::Color kVornsTrackColour(0.08f, 0.09f, 0.14f, 1.0f);
constexpr int kHudDepth = 40;
// The back bar's menu button (its auto plate in the opposite corner above it).
constexpr float kMenuButtonWidth = 100.0f;
constexpr float kMenuButtonHeight = 40.0f;
constexpr float kMenuButtonX = 440.0f;
constexpr float kMenuButtonY = -290.0f;
constexpr float kMenuCaptionZ = -30.0f;
// How far behind the panel's other widgets the background's pictures sit, and the flat pitch
// behind them.
constexpr float kPictureDepthZ = 20.0f;
constexpr float kPitchDepthZ = 40.0f;

template <class Maker>
typename Maker::Node Node(Maker& m, typename Maker::Node parent, const char* name, bool active, Vector3 at)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, at);
    return node;
}

template <class Maker, class T> T* Tween(Maker& m, typename Maker::Node node, float duration, bool enabled = false)
{
    T* tween = m.template Behaviour<T>(node, enabled);
    tween->duration = duration;
    return tween;
}

template <class Maker> zunda::TweenAlpha* Blink(Maker& m, typename Maker::Node node)
{
    auto* blink = Tween<Maker, zunda::TweenAlpha>(m, node, 0.5f);
    blink->from = 1.0f;
    blink->to = 0.2f;
    blink->style = zunda::UITweener::Style::PingPong;
    return blink;
}

// One side of the back panel; `sign` is 1 for the player's side (below the pitch), -1 for the rival's.
template <class Maker> void BackSide(Maker& m, typename Maker::Node backPanel, const char* name, float sign)
{
    typename Maker::Node side = Node(m, backPanel, name, true, Vector3(0, 0, 0));
    const Vector3 rest(0.0f, sign * kBackdropRestY, kBackdropDepthZ);
    typename Maker::Node backdrop = Node(m, side, "CommandBGPanel", true, rest);
    // The backdrop and the card's picture on it are draw calls the camera sorts by their distance:
    // on a panel of their own behind the side's texts (the cards' numbers, the commands, the
    // skill's text), the picture a little in front of the backdrop, so that it shows on it.
    m.template Behaviour<zunda::UIPanel>(backdrop, true);
    auto* slide = Tween<Maker, zunda::TweenPosition>(m, backdrop, kBackdropSlideSeconds);
    slide->from = rest;
    slide->to = Vector3(0.0f, 0.0f, kBackdropDepthZ);
    typename Maker::Node bg = Node(m, backdrop, "BG", true, Vector3(0.0f, sign * kBackdropPictureY, 0.0f));
    m.Sprite(bg, "commandBG", kBackdropBandWidth, kBackdropBandHeight, kHudDepth - 12);
    typename Maker::Node picture =
        Node(m, backdrop, "ImgTexture", false,
             Vector3(sign * kBackdropCardPictureX, sign * kBackdropPictureY, -kBackdropPictureLift));
    m.Scale(picture, Vector3(kBackdropCardPictureWidth, kBackdropBandHeight, 1.0f));
    auto* texture = m.template Behaviour<zunda::UITexture>(picture, true);
    texture->mDepth = kHudDepth - 11;
    texture->mColor = KestoEngine::Color(1.0f, 1.0f, 1.0f, kBackdropCardPictureAlpha);
    typename Maker::Node mark = Node(m, side, "StatusGK", false, Vector3(-440.0f, sign * -150.0f, 0.0f));
    m.Sprite(mark, "white", 24.0f, 24.0f, kHudDepth);
    Blink(m, mark);
    Node(m, side, "Log", true, Vector3(0, 0, 0));
}

template <class Maker> void SkillHalf(Maker& m, typename Maker::Node bar, const char* name, float x)
{
    typename Maker::Node half = Node(m, bar, name, true, Vector3(x, 0, 0));
    m.Sprite(Node(m, half, "SprCard", true, Vector3(-80.0f, 0, 0)), "white", 60.0f, 60.0f, kHudDepth + 2);
    typename Maker::Node info = Node(m, half, "LabelInfo", true, Vector3(30.0f, 0, 0));
    m.Label(info, "LabelInfoTitle", 0.0f, 14.0f);
    m.Label(info, "LabelInfoDesc", 0.0f, -14.0f);
}

template <class Maker>
KestoEngine::Transform* SkillBar(Maker& m, typename Maker::Node panel, const char* name, float sign)
{
    // Waits hidden at its slide's start, off the screen's side.
    const Vector3 shown(sign * -250.0f, sign * -170.0f, 0.0f);
    const Vector3 away(sign * -900.0f, shown.y, 0.0f);
    typename Maker::Node bar = Node(m, panel, name, false, away);
    // A sprite scales its node to its size: the bar's plate is a leaf of its own.
    m.Sprite(Node(m, bar, "Plate", true, Vector3(0, 0, 0)), "skillInfoBar", 480.0f, 90.0f, kHudDepth + 1);
    auto* slide = Tween<Maker, zunda::TweenPosition>(m, bar, kBackdropSlideSeconds);
    slide->from = away;
    slide->to = shown;
    SkillHalf(m, bar, "LeftInfo", -120.0f);
    SkillHalf(m, bar, "RightInfo", 120.0f);
    typename Maker::Node captions = Node(m, bar, "SprText", true, Vector3(0, 40.0f, 0));
    m.Sprite(Node(m, captions, "LeftSprText", false, Vector3(-120.0f, 0, 0)), "white", 80.0f, 16.0f, kHudDepth + 2);
    m.Sprite(Node(m, captions, "RightSprText", false, Vector3(120.0f, 0, 0)), "txtimg_friend", 80.0f, 16.0f,
             kHudDepth + 2);
    return m.TransformOf(bar);
}

// A Vorn gauge: the slider's fill growing from the left and the three segment flip-books over it.
template <class Maker>
KestoEngine::Transform* Vorns(Maker& m, typename Maker::Node panel, const char* name, Vector3 at,
                              game::BackBarPanelManager::TransformArray* segments)
{
    typename Maker::Node gauge = Node(m, panel, name, true, at);
    // The caption says what the gauge counts: the Vorns that pay for the side's skills. On a
    // toolkit panel of its own, as the menu button's caption: in the scene panel's text batch it
    // would draw that batch, the commands' captions with it, behind the pictures.
    typename Maker::Node caption = Node(m, gauge, "Caption", true, Vector3(-kVornsCaptionGap, 0, kMenuCaptionZ));
    m.template Behaviour<zunda::UIPanel>(caption, true);
    zunda::UILabel* captionText = m.template LabelOf<game::UIStaticLabel>(caption, "LabelCaption", 0.0f, 0.0f);
    captionText->mText = brask::String::New("<@ui_battle_hud_vorns>");
    captionText->mPivot = zunda::UIWidget::Pivot::Right;
    captionText->mDepth = kHudDepth + 1;
    captionText->get_transform()->set_localScale(Vector3(kVornsCaptionSize, kVornsCaptionSize, 1.0f));
    // The gauge's dark track its full length, and the fill over it in the stones' violet.
    zunda::UISprite* track =
        m.Sprite(Node(m, gauge, "Track", true, Vector3(0, 0, 0)), "white", kVornsWidth, kVornsHeight, kHudDepth - 1);
    track->mPivot = zunda::UIWidget::Pivot::Left;
    track->mColor = kVornsTrackColour;
    typename Maker::Node fill = Node(m, gauge, "Foreground", true, Vector3(0, 0, 0));
    zunda::UISprite* bar = m.Sprite(fill, "white", kVornsWidth, kVornsHeight, kHudDepth);
    bar->mPivot = zunda::UIWidget::Pivot::Left;
    bar->mColor = kVornsColour;
    m.template Behaviour<zunda::UISlider>(gauge, true)->foreground = m.TransformOf(fill);
    const float segment = kVornsWidth / 3.0f;
    for (uintptr_t i = 0; i < 3; ++i)
    {
        typename Maker::Node effect = Node(m, gauge, ("VornsEff" + std::to_string(i)).c_str(), false,
                                           Vector3(segment * (static_cast<float>(i) + 0.5f), kVornsHeight, 0));
        m.Sprite(effect, "vornsSeg_0", segment - 4.0f, 12.0f, kHudDepth + 1);
        auto* flipbook = m.template Behaviour<zunda::UISpriteAnimation>(effect, true);
        flipbook->mPrefix = brask::String::New("vornsSeg_");
        flipbook->mFPS = 8;
        flipbook->mLoop = true;
        (*segments)[i] = m.TransformOf(effect);
    }
    return m.TransformOf(gauge);
}

// `menu`, when given, receives the "Menu" button's node.
template <class Maker>
game::BackBarPanelManager* BackBar(Maker& m, typename Maker::Node root, typename Maker::Node* menu = nullptr)
{
    typename Maker::Node panel = Node(m, root, "BackBarPanel", true, Vector3(0, 0, 0));
    typename Maker::Node back = Node(m, panel, "BackPanel", true, Vector3(0, 0, 0));
    BackSide(m, back, "UserPlayer", 1.0f);
    BackSide(m, back, "RivalPlayer", -1.0f);
    typename Maker::Node marks = Node(m, panel, "StatusGKParent", true, Vector3(0, 0, 0));
    for (const auto& [side, sign] : {std::pair<const char*, float>{"UserPlayer", 1.0f}, {"RivalPlayer", -1.0f}})
    {
        typename Maker::Node mark = Node(m, marks, side, false, Vector3(440.0f, sign * -150.0f, 0.0f));
        m.Sprite(mark, "white", 24.0f, 24.0f, kHudDepth);
        Blink(m, mark);
    }
    KestoEngine::Transform* userBar = SkillBar(m, panel, "PlayerSkillInfo", 1.0f);
    KestoEngine::Transform* rivalBar = SkillBar(m, panel, "RivalSkillInfo", -1.0f);
    auto* userSegments = game::BackBarPanelManager::TransformArray::New(3);
    auto* rivalSegments = game::BackBarPanelManager::TransformArray::New(3);
    // Each side's gauge on its own side's left corner (the player's below, the rival's above), clear
    // of the card rows, the score box and the auto button in the top right corner.
    KestoEngine::Transform* userVorns = Vorns(m, panel, "UserVorns", Vector3(kVornsX, -300.0f, 0), userSegments);
    KestoEngine::Transform* rivalVorns = Vorns(m, panel, "RivalVorns", Vector3(kVornsX, 290.0f, 0), rivalSegments);
    typename Maker::Node kickOff = Node(m, panel, "KickOffBG", false, Vector3(0, 0, 0));
    m.Sprite(kickOff, "kickOffBG", 1000.0f, 200.0f, kHudDepth + 5);
    auto* kickScale = Tween<Maker, zunda::TweenScale>(m, kickOff, kBackdropSlideSeconds);
    kickScale->from = Vector3(1000.0f, 0.0f, 1.0f);
    kickScale->to = Vector3(1000.0f, 200.0f, 1.0f);
    auto* kickFade = Tween<Maker, zunda::TweenAlpha>(m, kickOff, kBackdropSlideSeconds);
    kickFade->from = 0.0f;
    kickFade->to = 0.6f;
    // The auto plate rests in the top right corner, under the command panel's auto button; the
    // menu button in the bottom right one, below the commands, with its caption and touch box (the
    // popup panel's HUD gives it its press).
    m.Sprite(Node(m, panel, "Auto", false, Vector3(kMenuButtonX, -kMenuButtonY, 0)), "bar", kMenuButtonWidth,
             kMenuButtonHeight, kHudDepth);
    typename Maker::Node menuButton = Node(m, panel, "Menu", false, Vector3(kMenuButtonX, kMenuButtonY, 0));
    m.Sprite(Node(m, menuButton, "Face", true, Vector3(0, 0, 0)), "bar", kMenuButtonWidth, kMenuButtonHeight,
             kHudDepth);
    // The caption on a toolkit panel of its own in front of the scene panel's pictures (whose draw
    // call stands as far out as the command panel's widgets): a caption in the scene panel's text
    // batch would draw that batch, the commands' captions with it, behind the pictures.
    typename Maker::Node menuFront = Node(m, menuButton, "Caption", true, Vector3(0, 0, kMenuCaptionZ));
    m.template Behaviour<zunda::UIPanel>(menuFront, true);
    zunda::UILabel* menuCaption = m.template LabelOf<game::UIStaticLabel>(menuFront, "LabelCaption", 0.0f, 0.0f);
    menuCaption->mText = brask::String::New("<@ui_battle_hud_menu>");
    menuCaption->mDepth = kHudDepth + 1;
    m.Collider(menuButton, kMenuButtonWidth, kMenuButtonHeight);
    if (menu != nullptr)
        *menu = menuButton;
    auto* shake = m.template Behaviour<game::CCameraShakeLocal>(panel, false);

    auto* bar = m.template Behaviour<game::BackBarPanelManager>(panel, true);
    bar->m_BackPanel = m.TransformOf(back);
    bar->m_BackKickOff = m.TransformOf(kickOff);
    bar->m_ParentStatusGK = m.TransformOf(marks);
    bar->m_ParentUserSkillInfo = userBar;
    bar->m_ParentRivalSkillInfo = rivalBar;
    bar->m_ParentUserVorns = userVorns;
    bar->m_ParentRivalVorns = rivalVorns;
    bar->m_ParentUserVornsEffs = userSegments;
    bar->m_ParentRivalVornsEffs = rivalSegments;
    bar->m_CameraShake = shake;
    return bar;
}

// A hidden sprite of class T with a scale tween from nothing to its size.
template <class Maker, class T = zunda::UISprite>
T* PoppingText(Maker& m, typename Maker::Node panel, const char* name, const char* sprite, float w, float h,
               zunda::TweenScale*& tween)
{
    typename Maker::Node node = Node(m, panel, name, false, Vector3(0, 0, 0));
    T* widget = m.template Sprite<T>(node, sprite, w, h, kHudDepth + 10);
    tween = Tween<Maker, zunda::TweenScale>(m, node, 0.2f);
    tween->from = Vector3(0.0f, 0.0f, 1.0f);
    tween->to = Vector3(w, h, 1.0f);
    return widget;
}

template <class Maker> game::SWFPanelManager* CutInPanel(Maker& m, typename Maker::Node root)
{
    typename Maker::Node panel = Node(m, root, "SWFPanel", true, Vector3(0, 0, 0));
    auto* compete = battlecutin::CompeteEffect(m, panel);
    auto* great = battlecutin::CompeteGreat(m, panel);
    auto* goal = battlecutin::GoalEffect(m, panel);
    auto* kickoff = battlecutin::Kickoff(m, panel);
    auto* longPass = battlecutin::LongPass(m, panel);
    zunda::TweenScale* greatScale = nullptr;
    zunda::TweenScale* textScale = nullptr;
    zunda::TweenScale* burst1Scale = nullptr;
    zunda::TweenScale* burst2Scale = nullptr;
    zunda::UISprite* greatText = PoppingText(m, panel, "GreatText", "white", 200.0f, 60.0f, greatScale);
    auto* statusText = PoppingText<Maker, game::UILocalizeSprite>(m, panel, "StatusText", "battle_txt_Successful",
                                                                  320.0f, 80.0f, textScale);
    auto* burst1 = PoppingText(m, panel, "StatusEffect1", "white", 360.0f, 120.0f, burst1Scale);
    auto* burst2 = PoppingText(m, panel, "StatusEffect2", "white", 420.0f, 40.0f, burst2Scale);
    burst1->mDepth = burst2->mDepth = kHudDepth + 9;
    burst1->mColor = burst2->mColor = KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.4f);
    typename Maker::Node userBubbles = Node(m, panel, "BubbleUser", true, Vector3(-300.0f, -100.0f, 0));
    typename Maker::Node rivalBubbles = Node(m, panel, "BubbleRival", true, Vector3(300.0f, 100.0f, 0));
    auto* shake = m.template Behaviour<game::CCameraShakeLocal>(panel, false);

    auto* swf = m.template Behaviour<game::SWFPanelManager>(panel, true);
    swf->m_CameraShake = shake;
    swf->m_BattleGoalEffect = goal;
    swf->m_BattleKickoff = kickoff;
    swf->m_BattleCompeteEffect = compete;
    swf->m_BattleCompeteGreat = great;
    swf->m_BattleLongPass = longPass;
    swf->m_GreatTwScaleText = greatScale;
    swf->m_GreatSprText = greatText->get_gameObject();
    swf->m_TwScaleText = textScale;
    swf->m_SprText = statusText;
    swf->m_TwScaleEffect1 = burst1Scale;
    swf->m_SprEffect1 = burst1;
    swf->m_TwScaleEffect2 = burst2Scale;
    swf->m_SprEffect2 = burst2;
    swf->m_ParentBubbleUser = m.TransformOf(userBubbles);
    swf->m_ParentBubbleRival = m.TransformOf(rivalBubbles);
    return swf;
}

// The background's halves and opening on the pitch node, which carries the line-move tweens.
template <class Maker>
game::BackGroundPanelManager* Background(Maker& m, typename Maker::Node pitch, zunda::TweenPosition* slide,
                                         zunda::TweenScale* scale, float width, float height)
{
    typename Maker::Node ground = Node(m, pitch, "Ground", false, Vector3(0, 0, 0));
    auto* opening = m.template Behaviour<game::CListTween>(ground, true);
    for (int i = 0; i < kOpeningSteps; ++i)
    {
        // Each step pans a little further and the last comes back to the centre.
        auto* step = Tween<Maker, zunda::TweenPosition>(m, ground, kOpeningStepSeconds);
        step->from = Vector3(static_cast<float>(i) * 20.0f - 40.0f, 0, 0);
        step->to = i + 1 < kOpeningSteps ? Vector3(static_cast<float>(i + 1) * 20.0f - 40.0f, 0, 0) : Vector3(0, 0, 0);
        opening->TweenList->Add(step);
    }
    auto* zoom = Tween<Maker, zunda::TweenScale>(m, ground, kOpeningStepSeconds);
    zoom->from = Vector3(1.1f, 1.1f, 1.0f);
    zoom->to = Vector3(1.0f, 1.0f, 1.0f);
    zunda::UITexture* halves[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        // The pictures draw with their own material, in a draw call of their own: set back behind
        // everything else of the panel, which the transparent queue draws farthest first.
        typename Maker::Node half = Node(m, ground, i == 0 ? "BGLeft" : "BGRight", true,
                                         Vector3((i == 0 ? -0.25f : 0.25f) * width, 0, kPictureDepthZ));
        m.Scale(half, Vector3(width / 2.0f, height, 1.0f));
        halves[i] = m.template Behaviour<zunda::UITexture>(half, false);
        halves[i]->mDepth = 1;
    }
    auto* shake = m.template Behaviour<game::CCameraShakeLocal>(pitch, false);
    auto* background = m.template Behaviour<game::BackGroundPanelManager>(pitch, true);
    background->ParentBackGround = m.TransformOf(ground);
    background->ListTwPosBackGround = opening;
    background->TwScaleBackGround = zoom;
    background->m_BackGroundTwPos = slide;
    background->m_BackGroundTwScale = scale;
    background->m_BGLeft = halves[0];
    background->m_BGRight = halves[1];
    background->m_CameraShake = shake;
    background->ar_GroundPos = game::BackGroundPanelManager::Vector3Array::New(3);
    background->ar_GroundScale = game::BackGroundPanelManager::Vector3Array::New(3);
    // Forward line, midfield, defence: the pitch slides towards the line in play and zooms in
    // away from the middle.
    const Vector3 grounds[3] = {Vector3(-200.0f, 0, 0), Vector3(0, 0, 0), Vector3(200.0f, 0, 0)};
    for (uintptr_t i = 0; i < 3; ++i)
    {
        (*background->ar_GroundPos)[i] = grounds[i];
        (*background->ar_GroundScale)[i] = i == 1 ? Vector3(1, 1, 1) : Vector3(1.1f, 1.1f, 1.0f);
    }
    return background;
}

// The score box: a dark strip across the top with the player's name and goals on its left and the
// rival's on its right, the clock's place left free at its middle. Its labels stand in front of
// the strip, which lies behind the card views' overlays' depths.
// Along the screen's top edge, over the rival cards' row (their names stand under it).
constexpr float kScoreBoardY = 290.0f;
// The box is a toolkit panel of its own in the command panel's plane, in front of the card views:
// the transparent queue draws each panel's batches (texts, sprites, each card picture) farthest
// first by their middles, so widgets added to the scene's panel would move its batches' middles
// and the card pictures among them. Its texts stand a step in front of its strip.
constexpr float kScoreBoardZ = -20.0f;
constexpr float kScoreTextZ = -1.0f;
constexpr float kScoreBoardWidth = 600.0f;
constexpr float kScoreBoardHeight = 44.0f;
// The goals' centres and the names' inner ends, either side of the middle: the clock ("45:00")
// between the goals, a goal (one digit: the first goal ends the match) and a gap between each goal
// and its name. Each name has the rest of its half, less a margin at the box's end; a name longer
// than that (a rival club's, "Riverside Athletic", or a long nickname) is printed smaller to fit
// it on one line, never past the box.
constexpr float kScoreX = 62.0f;
constexpr float kScoreNameX = 84.0f;
constexpr float kScoreNameMargin = 10.0f;
constexpr int32_t kScoreNameWidth = static_cast<int32_t>(kScoreBoardWidth / 2.0f - kScoreNameX - kScoreNameMargin);
constexpr int kScoreBoardDepth = 22;
constexpr int kScoreTextDepth = kHudDepth + 3;

// `texts` (when given) receives the node of the strip's texts, where the match clock joins them.
template <class Maker>
game::MatchScoreBoard* ScoreBoard(Maker& m, typename Maker::Node root, typename Maker::Node* texts = nullptr)
{
    typename Maker::Node board = Node(m, root, "ScoreBoard", true, Vector3(0.0f, kScoreBoardY, kScoreBoardZ));
    m.template Behaviour<zunda::UIPanel>(board, true);
    m.Sprite(Node(m, board, "Back", true, Vector3(0, 0, 0)), "bar", kScoreBoardWidth, kScoreBoardHeight,
             kScoreBoardDepth);
    typename Maker::Node strip = Node(m, board, "Texts", true, Vector3(0.0f, 0.0f, kScoreTextZ));
    if (texts != nullptr)
        *texts = strip;
    const auto label = [&](const char* name, float x, zunda::UIWidget::Pivot pivot) {
        zunda::UILabel* text = m.Label(strip, name, x, 0.0f);
        text->mPivot = pivot;
        text->mDepth = kScoreTextDepth;
        return text;
    };
    auto* scores = m.template Behaviour<game::MatchScoreBoard>(board, true);
    scores->LabelUserName = label("LabelUserName", -kScoreNameX, zunda::UIWidget::Pivot::Right);
    scores->LabelUserScore = label("LabelUserScore", -kScoreX, zunda::UIWidget::Pivot::Center);
    scores->LabelRivalScore = label("LabelRivalScore", kScoreX, zunda::UIWidget::Pivot::Center);
    scores->LabelRivalName = label("LabelRivalName", kScoreNameX, zunda::UIWidget::Pivot::Left);
    for (zunda::UILabel* name : {scores->LabelUserName.Get(), scores->LabelRivalName.Get()})
    {
        name->mMaxLineWidth = kScoreNameWidth;
        name->mMaxLineCount = 1;
        name->mShrinkToFit = true;
    }
    // Each shows a goal count from the first frame on, before the box's first update.
    scores->LabelUserScore->mText = brask::String::New("0");
    scores->LabelRivalScore->mText = brask::String::New("0");
    return scores;
}

// The battle-log line: a label "LabelLog" (empty: each line's kind writes its text) with the line's
// fade (its stay as the delay) and its blink, which flips the label four times and then goes.
// Returns the label (the line is its parent).
template <class Maker> zunda::UILabel* LogLine(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node line = m.Object("BattleLog", parent, true);
    zunda::UILabel* label = m.Label(line, "LabelLog", 0.0f, 0.0f);
    label->mDepth = kHudDepth + 20;
    auto* fade = Tween<Maker, zunda::TweenAlpha>(m, line, kLogFadeSeconds);
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->delay = kLogStaySeconds;
    auto* blink = m.template Behaviour<game::CSwitchOnOff2>(line, false);
    blink->Target = label;
    blink->SwitchCount = 4;
    blink->TickTime = 0.05f;
    blink->TotalTime = 60.0f;
    blink->Destory = true;
    return label;
}
} // namespace content::battlehud
