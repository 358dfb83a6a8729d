#pragma once
// The match clear screen ("Prefab/Battle_New/BattleClearPopup"), built the same way into the
// game's files and into a running world (tests), with the Maker of tools/content/BattleSceneTree.h:
//   - the root BattleClearPopup with its backdrop ("Backdrop"), a full-screen transparent button ("AlphaBtn", sending
//     "AlphaClearPopupBtnClick") and the home button ("BtnHome", "HomeBtnClick", its caption
//     "LabelCaption");
//   - the team panel "CardContentsPanel" (BattleClearCardContentsPanel with its "LabelExp" and
//     the caption "LabelExpCaption");
//   - the main group "ClearPopup" (hidden; its TweenPosition slides it in when shown) with
//     "ProgressBarExp" (a slider whose "Foreground" is a sliced sprite), "GroupExp" ("LabelExp",
//     "LabelDistanceExp", "LabelNextExpText", the caption "LabelExpCaption"), "LabelRank" (its
//     caption "LabelRankCaption"), "GroupGold" ("LabelGold", "LabelHaveGold", "LabelHaveGoldText",
//     the caption "LabelGoldCaption"), "BossPoint" ("Icon", "LabelCnt", "CurCnt"/
//     "LabelCurCnt"), "BGTopClear", the reward boxes "Box0" to "Box4", the colosseum group
//     "GroupColosseum" ("LabelBattle", "GroupScore"/"LabelBestScore" and "LabelScore", "Reward"
//     with "CHAMPION" ("Box0", "LabelGP3Text") and "NORMAL" ("LabelGP1Text")), the league group
//     "GroupPVPLeague" ("LabelBattle", "GroupScore"/"LabelScore") and the arena group
//     "GroupPVPArena" ("Reward" with "LabelGPText" and "SprIcon"), the mission stars "Stars"
//     ("Star0" to "Star2", each a CStar growing in with its spread; the group's CCameraShakeLocal)
//     and the buff items "ExpBuffItem" and "GoldBuffItem" (the lobby's buff icon, MainBuffItem) and
//     "GoldBuffOff";
//   - the level-up banner "RankUpEffect" (hidden; tools/content/MatchResultTree.h);
//   - each box: "BoxBack", "Texture" ("Character", "VornStone", "SprMagnifier"), "PlusCntLabel"
//     and "IsNew" (each with a TweenAlpha), "GetType" ("Manager", "Clover"), "BoxFlash" (a
//     CFadeInOut over two TweenAlphas), a BattleClearPopupBox with its touch box sending "BoxClick".
#include <string>

#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/battle-ui/BattleClearCardContentsPanel.h"
#include "game/battle-ui/BattleClearPopup.h"
#include "game/battle-ui/CStar.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "tools/content/ButtonIcons.h"      // kIconStar, kIconSearch
#include "tools/content/LobbyWidgetsTree.h" // BuffItemTree
#include "tools/content/MatchResultTree.h"  // RankUpEffectTree
#include "tools/content/PatchScreen.h"      // kNewBadgeSprite
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIPanel.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
constexpr const char* kBattleClearPopupResourcePath = "Prefab/Battle_New/BattleClearPopup";

namespace matchclear
{
constexpr int kDepth = 70;
// The slide-in of the main group and the stars' growth.
constexpr float kSlideSeconds = 0.3f;
constexpr float kStarGrowSeconds = 0.25f;
constexpr float kFlashSeconds = 0.15f;
// The experience bar's full width (its foreground's local x scale), the sprite it is drawn with
// and its colours: a gold fill over a dark track.
constexpr float kBarWidth = 400.0f;
constexpr float kBarHeight = 24.0f;
constexpr const char* kBarSprite = "white";
// Larger than the screen on every side, in the dark blue the scene's camera clears to.
constexpr float kBackdropWidth = 2400.0f, kBackdropHeight = 1280.0f;
const KestoEngine::Color kBackdropColour(0.07f, 0.1f, 0.2f, 1.0f);
const KestoEngine::Color kBarColour(1.0f, 0.78f, 0.15f, 1.0f);
const KestoEngine::Color kBarTrackColour(0.05f, 0.06f, 0.1f, 1.0f);

template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, KestoEngine::Vector3(x, y, 0.0f));
    return node;
}

// This tree's maker as the lobby's buff icon tree asks for it (lobbywidgets::BuffItemTree), the
// icon drawn over the screen's main group.
template <class Maker> struct BuffIconMaker
{
    using Node = typename Maker::Node;
    Maker& m;
    Node Object(const char* name, Node parent, bool active) { return m.Object(name, parent, active); }
    template <class T> T* Behaviour(Node go, bool enabled = true) { return m.template Behaviour<T>(go, enabled); }
    KestoEngine::GameObject* Handle(Node go) { return m.Handle(go); }
    KestoEngine::Transform* TransformOf(Node go) { return m.TransformOf(go); }
    void Position(Node go, float x, float y) { m.Place(go, KestoEngine::Vector3(x, y, 0.0f)); }
    zunda::UILabel* Label(Node parent, const char* name, float x, float y) { return m.Label(parent, name, x, y); }
    zunda::UISprite* SpriteOn(Node go, const char* sprite, float w, float h, const KestoEngine::Color& colour,
                              int layer)
    {
        zunda::UISprite* picture = m.Sprite(go, sprite, w, h, kDepth + 2 + layer);
        picture->mColor = colour;
        return picture;
    }
    void Tap(Node go, float w, float h) { m.Collider(go, w, h); }
};

template <class Maker>
void Press(Maker& m, typename Maker::Node node, float width, float height, typename Maker::Node target,
           const char* function)
{
    m.Collider(node, width, height);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node, true);
    message->target = m.Handle(target);
    message->functionName = brask::String::New(function);
}

template <class Maker> zunda::TweenAlpha* Fade(Maker& m, typename Maker::Node node, float from, float to, float seconds)
{
    auto* tween = m.template Behaviour<zunda::TweenAlpha>(node, false);
    tween->duration = seconds;
    tween->from = from;
    tween->to = to;
    return tween;
}

// The captions naming each gain sit left of its number, and the home button's over its face;
// the amounts held (the experience still needed, the gold) right of their captions. The captions
// stay clear of the match's own buttons down the screen's left side (its chat among them), which
// stand over the clear screen; the level's caption sits left of its number, before the bar.
constexpr float kCaptionX = -250.0f;
// The reward row's banner, tall enough for its caption and clear of the boxes under it.
constexpr float kBannerHeight = 28.0f;
constexpr float kHeldX = 150.0f;
constexpr float kRankCaptionX = -300.0f;
constexpr float kRankX = -255.0f;
template <class Maker>
zunda::UILabel* Caption(Maker& m, typename Maker::Node parent, const char* name, float x, float y, const char* key)
{
    zunda::UILabel* label = m.template LabelOf<game::UIStaticLabel>(parent, name, x, y);
    label->mText = brask::String::New(std::string("<@") + key + ">");
    return label;
}

// A box's picture is the card's thumbnail of the battle atlas, a draw call of its own that the
// camera sorts by its distance: the picture stands on a panel of its own in front of the screen's,
// and what lies over it (its plus mark, the new mark, the opening flash) on panels further in front.
constexpr float kBoxPictureLift = -2.0f;
constexpr float kOverPictureLift = -4.0f;
template <class Maker>
typename Maker::Node InFront(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                             float lift)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, KestoEngine::Vector3(x, y, lift));
    m.template Behaviour<zunda::UIPanel>(node, true);
    return node;
}

// The box's marks over its picture's top corners: the magnifier (a tap shows the card or stone)
// on the right, the red "NEW" badge of a card new to the collection on the left, clear of the
// rarity stars along the picture's bottom.
constexpr float kMagnifierX = 32.0f, kMagnifierY = 32.0f, kMagnifierSize = 24.0f;
constexpr float kNewMarkX = -24.0f, kNewMarkY = 36.0f, kNewMarkWidth = 48.0f, kNewMarkHeight = 24.0f;
// The badge's caption: the screen's 28-pixel text at about 15 pixels.
constexpr float kNewMarkTextScale = 0.55f;
template <class Maker> void RewardBox(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node box = At(m, parent, name, false, 0.0f, -120.0f);
    // The closed box's back, untinted: the screen names the back of the reward's rarity step over
    // it ("gotchaBox_1" to "_4"), which a tint would darken to a blank dark square.
    m.Sprite(At(m, box, "BoxBack", true, 0.0f, 0.0f), "gotchaBox_1", 100.0f, 100.0f, kDepth + 1);
    typename Maker::Node texture = InFront(m, box, "Texture", false, 0.0f, 0.0f, kBoxPictureLift);
    m.Sprite(At(m, texture, "Character", false, 0.0f, 0.0f), "white", 90.0f, 90.0f, kDepth + 2);
    At(m, texture, "VornStone", false, 0.0f, 0.0f);
    m.Sprite(At(m, texture, "SprMagnifier", true, kMagnifierX, kMagnifierY), kIconSearch, kMagnifierSize,
             kMagnifierSize, kDepth + 3);
    // The plus mark's label shares its object with the fade that pulses it.
    typename Maker::Node plus = InFront(m, box, "PlusCntLabel", true, 30.0f, 36.0f, kOverPictureLift);
    m.template Behaviour<zunda::UILabel>(plus, true);
    Fade(m, plus, 0.3f, 1.0f, 0.5f);
    typename Maker::Node isNew = InFront(m, box, "IsNew", false, kNewMarkX, kNewMarkY, kOverPictureLift);
    m.Sprite(At(m, isNew, "Mark", true, 0.0f, 0.0f), kNewBadgeSprite, kNewMarkWidth, kNewMarkHeight, kDepth + 3);
    typename Maker::Node text = At(m, isNew, "Text", true, 0.0f, 0.0f);
    m.Scale(text, KestoEngine::Vector3(kNewMarkTextScale, kNewMarkTextScale, 1.0f));
    Caption(m, text, "Caption", 0.0f, 0.0f, "ui_reward_new")->mDepth = kDepth + 4;
    Fade(m, isNew, 0.3f, 1.0f, 0.5f);
    typename Maker::Node getType = At(m, box, "GetType", true, 0.0f, -44.0f);
    At(m, getType, "Manager", false, 0.0f, 0.0f);
    At(m, getType, "Clover", false, 0.0f, 0.0f);
    typename Maker::Node flash = InFront(m, box, "BoxFlash", false, 0.0f, 0.0f, kOverPictureLift);
    m.Sprite(At(m, flash, "Light", true, 0.0f, 0.0f), "white", 110.0f, 110.0f, kDepth + 4);
    auto* fade = m.template Behaviour<game::CFadeInOut>(flash, true);
    fade->FadeIn = Fade(m, flash, 0.0f, 1.0f, kFlashSeconds);
    fade->FadeOut = Fade(m, flash, 1.0f, 0.0f, kFlashSeconds);
    m.template Behaviour<game::BattleClearPopupBox>(box, true);
    Press(m, box, 100.0f, 100.0f, box, "BoxClick");
}

// A mission star: the atlas's star in gold.
const KestoEngine::Color kStarColour(1.0f, 0.82f, 0.2f, 1.0f);
template <class Maker> game::CStar* Star(Maker& m, typename Maker::Node parent, const char* name, float x)
{
    typename Maker::Node node = At(m, parent, name, false, x, 0.0f);
    m.Sprite(At(m, node, "SprStar", true, 0.0f, 0.0f), kIconStar, 48.0f, 48.0f, kDepth + 2)->mColor = kStarColour;
    auto* star = m.template Behaviour<game::CStar>(node, true);
    auto* grow = m.template Behaviour<zunda::TweenScale>(node, false);
    grow->duration = kStarGrowSeconds;
    grow->from = KestoEngine::Vector3(3.0f, 3.0f, 1.0f);
    grow->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    star->TwScale = grow;
    star->StarSpread = m.Handle(At(m, node, "StarSpread", false, 0.0f, 0.0f));
    return star;
}
} // namespace matchclear

template <class Maker> game::BattleClearPopup* ClearPopup(Maker& m, typename Maker::Node parent)
{
    using namespace matchclear;
    typename Maker::Node root = m.Object("BattleClearPopup", parent, true);
    auto* screen = m.template Behaviour<game::BattleClearPopup>(root, true);
    // The screen's backdrop covers the whole match behind it: the pitch, the score box and the
    // HUD's buttons, which stand behind the popup panel's plane.
    typename Maker::Node backdrop = At(m, root, "Backdrop", true, 0.0f, 0.0f);
    m.Sprite(backdrop, "white", kBackdropWidth, kBackdropHeight, kDepth - 1)->mColor = kBackdropColour;
    typename Maker::Node alpha = At(m, root, "AlphaBtn", true, 0.0f, 0.0f);
    Press(m, alpha, 1136.0f, 640.0f, root, "AlphaClearPopupBtnClick");
    typename Maker::Node home = At(m, root, "BtnHome", true, 460.0f, -260.0f);
    m.Sprite(At(m, home, "Face", true, 0.0f, 0.0f), "bar", 120.0f, 48.0f, kDepth + 5);
    Caption(m, home, "LabelCaption", 0.0f, 0.0f, "ui_clear_home")->mDepth = kDepth + 6;
    Press(m, home, 120.0f, 48.0f, root, "HomeBtnClick");

    typename Maker::Node cards = At(m, root, "CardContentsPanel", false, 0.0f, 180.0f);
    auto* panel = m.template Behaviour<game::BattleClearCardContentsPanel>(cards, true);
    panel->m_ExpLabel = m.Label(cards, "LabelExp", 0.0f, 0.0f);
    Caption(m, cards, "LabelExpCaption", -150.0f, 0.0f, "ui_clear_team_exp");
    screen->CardContentsPanel = panel;

    typename Maker::Node main = At(m, root, "ClearPopup", false, 0.0f, 0.0f);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(main, true);
    slide->duration = kSlideSeconds;
    slide->from = KestoEngine::Vector3(0.0f, -640.0f, 0.0f);
    slide->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    screen->ParentClearPopup = m.TransformOf(main);

    typename Maker::Node bar = At(m, main, "ProgressBarExp", true, 0.0f, 40.0f);
    zunda::UISprite* track =
        m.Sprite(At(m, bar, "Track", true, -kBarWidth / 2, 0.0f), kBarSprite, kBarWidth, kBarHeight, kDepth);
    track->mPivot = zunda::UIWidget::Pivot::Left;
    track->mColor = kBarTrackColour;
    typename Maker::Node foreground = At(m, bar, "Foreground", true, -kBarWidth / 2, 0.0f);
    auto* fill = m.template Sprite<zunda::UISlicedSprite>(foreground, kBarSprite, kBarWidth, kBarHeight, kDepth + 1);
    fill->mPivot = zunda::UIWidget::Pivot::Left;
    fill->mColor = kBarColour;
    auto* slider = m.template Behaviour<zunda::UISlider>(bar, true);
    slider->foreground = m.TransformOf(foreground);
    slider->rawValue = 1.0f;

    typename Maker::Node exp = At(m, main, "GroupExp", true, 0.0f, 80.0f);
    m.Label(exp, "LabelExp", -120.0f, 0.0f);
    m.Label(exp, "LabelDistanceExp", kHeldX, 0.0f);
    m.Label(exp, "LabelNextExpText", 40.0f, 0.0f);
    Caption(m, exp, "LabelExpCaption", kCaptionX, 0.0f, "ui_clear_exp_gained");
    m.Label(main, "LabelRank", kRankX, 40.0f);
    Caption(m, main, "LabelRankCaption", kRankCaptionX, 40.0f, "ui_clear_lv");
    typename Maker::Node gold = At(m, main, "GroupGold", true, 0.0f, 0.0f);
    Caption(m, gold, "LabelGoldCaption", kCaptionX, 0.0f, "ui_clear_gold_gained");
    m.Label(gold, "LabelGold", -120.0f, 0.0f);
    m.Label(gold, "LabelHaveGold", kHeldX, 0.0f);
    m.Label(gold, "LabelHaveGoldText", 40.0f, 0.0f);
    typename Maker::Node boss = At(m, main, "BossPoint", false, 0.0f, -120.0f);
    m.Sprite(At(m, boss, "Icon", true, 0.0f, 0.0f), "white", 60.0f, 60.0f, kDepth + 2);
    m.Label(boss, "LabelCnt", 0.0f, -40.0f);
    m.Label(At(m, boss, "CurCnt", true, 0.0f, 40.0f), "LabelCurCnt", 0.0f, 0.0f);
    // The reward row's banner names what lies under it: the boxes and cards the match brought.
    // The bar is a child of its own: a sprite's node takes the sprite's size as its scale.
    typename Maker::Node banner = At(m, main, "BGTopClear", true, 0.0f, -52.0f);
    m.Sprite(At(m, banner, "Bar", true, 0.0f, 0.0f), "bar", 640.0f, kBannerHeight, kDepth);
    zunda::UILabel* bannerCaption = Caption(m, banner, "LabelCaption", 0.0f, 0.0f, "ui_clear_rewards");
    // A smaller print than the gains' lines (a label's scale is its print size), within the bar.
    bannerCaption->get_transform()->set_localScale(KestoEngine::Vector3(20.0f, 20.0f, 1.0f));
    bannerCaption->mDepth = kDepth + 1;
    for (int i = 0; i < game::BattleClearPopup::c_nMaxBox; ++i)
        RewardBox(m, main, ("Box" + std::to_string(i)).c_str());

    typename Maker::Node colosseum = At(m, main, "GroupColosseum", false, 0.0f, -40.0f);
    m.Label(colosseum, "LabelBattle", 0.0f, 60.0f);
    typename Maker::Node scores = At(m, colosseum, "GroupScore", true, 0.0f, 20.0f);
    m.Label(scores, "LabelBestScore", -100.0f, 0.0f);
    m.Label(scores, "LabelScore", 100.0f, 0.0f);
    typename Maker::Node reward = At(m, colosseum, "Reward", false, 0.0f, -60.0f);
    typename Maker::Node champion = At(m, reward, "CHAMPION", false, 0.0f, 0.0f);
    RewardBox(m, champion, "Box0");
    m.Label(champion, "LabelGP3Text", 120.0f, 0.0f);
    m.Label(At(m, reward, "NORMAL", false, 0.0f, 0.0f), "LabelGP1Text", 0.0f, 0.0f);

    typename Maker::Node league = At(m, main, "GroupPVPLeague", false, 0.0f, -40.0f);
    m.Label(league, "LabelBattle", 0.0f, 60.0f);
    m.Label(At(m, league, "GroupScore", true, 0.0f, 20.0f), "LabelScore", 0.0f, 0.0f);
    typename Maker::Node arena = At(m, main, "GroupPVPArena", false, 0.0f, -40.0f);
    typename Maker::Node arenaReward = At(m, arena, "Reward", false, 0.0f, 0.0f);
    m.Label(arenaReward, "LabelGPText", 0.0f, 0.0f);
    m.Sprite(At(m, arenaReward, "SprIcon", true, -80.0f, 0.0f), "white", 32.0f, 32.0f, kDepth + 2);

    // The stars in a row above the team's experience, under the match's score box.
    typename Maker::Node stars = At(m, main, "Stars", true, 0.0f, 240.0f);
    screen->ParentStars = m.TransformOf(stars);
    screen->StarCameraShake = m.template Behaviour<game::CCameraShakeLocal>(stars, false);
    screen->arMissionStars = game::BattleClearPopup::StarArray::New(3);
    for (int i = 0; i < 3; ++i)
        (*screen->arMissionStars)[static_cast<uintptr_t>(i)] =
            Star(m, stars, ("Star" + std::to_string(i)).c_str(), -80.0f + 80.0f * static_cast<float>(i));

    BuffIconMaker<Maker> icons{m};
    screen->ExpBuffItem = lobbywidgets::BuffItemTree(icons, At(m, main, "ExpBuffItem", false, 300.0f, 80.0f));
    screen->GoldBuffItem = lobbywidgets::BuffItemTree(icons, At(m, main, "GoldBuffItem", false, 300.0f, 0.0f));
    screen->GoldBuffOffItemObj = m.Handle(At(m, main, "GoldBuffOff", true, 300.0f, 0.0f));
    // The level-up banner plays over the whole screen, outside the sliding group.
    screen->RankUpEff = RankUpEffectTree(m, root);
    return screen;
}
} // namespace content
