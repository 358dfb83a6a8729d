#pragma once
// The match scene's object tree, built the same way into the "Battle" scene file (the scene
// builders' objects) and into a running world (tests), under the caller's toolkit root:
//   - "BackGround", the pitch ("Pitch", the flat field), with its position and scale tweens;
//   - "CardPanel" with the card panel (CardPanelManager) and its position and scale tweens, and
//     under it the panel's groups: "PlayerCards"/"RivalCards" with the line views "BattleCard0".."BattleCard4",
//     the entry rows "PlayerAllCards"/"RivalAllCards" (eleven "EnterCard00".."EnterCard10" and a
//     position tween each), "PlayerLinePushCard"/"RivalLinePushCard" and "PlayerKickOffCard"/"RivalKickOffCard"
//     with a view "BattleCard0" each (the kick-off view with its position tween),
//     "PlayerTempGK"/"RivalTempGK" with a view "BattleCard", the ball "Ball" (CBallMove) and the
//     icons' common blink "MessengerAlpha". Every view waits inactive with all its parts (CardView);
//   - "CommandPanel" with the command panel (CommandPanelManager), which holds the clock "ParentTime"
//     with the label "LabelTime" (among the score box's texts), the buttons' parent "Command" (hidden until a
//     user's card chooses) with the six CBattleCommand buttons "CommandAttack", "CommandPass",
//     "CommandSkill", "CommandShoot", "CommandWait" and "CommandLongPass", the info box
//     "ParentATKInfo" (its labels "LabelATKInfoText" and "LabelATKInfoValue", its rise and fade
//     tweens) and the auto button
//     "BtnAutoAI" (a button message sending "AutoAIBtnClick" to its own object, which carries
//     BattleAutoAIManager; its children "Enable" and "Disable" show the state under its caption
//     "LabelCaption");
//   - "PopupPanel", a toolkit panel in front, with the popup panel (PopupPanelManager), its
//     one-button notice box "MsgBoxNotice", made by the message-box tree's template, and its HUD
//     buttons (tools/content/MatchEndTree.h), which the back bar's "Menu" button joins, and the
//     clear screen's friend boxes and card effect (tools/content/MatchResultTree.h) and the card
//     information popup "BattleCardInfoPopup" (tools/content/BattleCardInfoTree.h) and the
//     present-situation popup "PresentSituationPopup" (tools/content/PresentSituationTree.h);
//   - "Templates", inactive, holding the two speech-bubble templates "SpeechBubble" and
//     "SpeechBubble2" (CBattleSpeechBubble: "Direction" with the bubble sprite "Bubble" and the
//     label "Label"; the in and out scale and alpha tweens on the bubble) and the three templates
//     of a card view's skill-effect entries, "SkillEffectHP", "SkillEffectNotHP" and
//     "SkillEffectActive" (CardSkillEffectHP, CardSkillEffectNotHP, CardSkillEffectActive);
//   - the presentation frame (tools/content/BattleHudTree.h): the background's halves and opening
//     on "BackGround", the back bar "BackBarPanel", the cut-in panel "SWFPanel" and the score box
//     "ScoreBoard";
//   - "BattleManager" with the match engine (BattlePlayManager), the skill manager
//     (BattleSkillManager, which holds the three entry templates), the computer players' manager
//     (BattleAIManager), the battle log (BattleLogManager) and the scene manager
//     (BattleSceneManager), which holds the four tweens and the two bubble templates.
// The tweens wait disabled until a camera move or a bubble plays them.
//
// `Maker` makes the objects and gives them their look in its world: `Node Object(const char* name,
// Node parent, bool active)`, `void Place(Node, Vector3 localPosition)`, `T* Behaviour<T>(Node, bool enabled)`,
// `KestoEngine::GameObject* Handle(Node)`, `KestoEngine::Transform* TransformOf(Node)`, `void Scale(Node, Vector3)`,
// `template <class T = zunda::UISprite> T* Sprite(Node, const char* sprite, float width, float height, int depth)` (a
// picture of the screen's atlas at the node), `zunda::UILabel* Label(Node parent, const char* name, float x, float
// y)` and `KestoEngine::BoxCollider* Collider(Node, float width, float height)` (the box a touch through the screen's
// camera finds).
#include <string>

#include "game/battle-ui/BattleEnterCard.h"
#include "game/battle-ui/CActiveGoalKeeperGuard.h"
#include "game/battle-ui/CBallMove.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/CEffectByBlock.h"
#include "game/battle-ui/CEffectByPass.h"
#include "game/battle-ui/CIncATBCompo.h"
#include "game/battle-ui/CardSkillEffectActive.h"
#include "game/battle-ui/CardSkillEffectHP.h"
#include "game/battle-ui/CardSkillEffectNotHP.h"
#include "game/match/BattleCard.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "tools/content/BattleCardInfoTree.h"
#include "tools/content/BattleFlipbooks.h"
#include "tools/content/PresentSituationTree.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CBattleSpeechBubble.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/tutorial/TaskComponents.h" // the command holes' places
#include "game/skills/BattleSkillManager.h"
#include "tools/content/BattleHudTree.h"
#include "tools/content/MatchEndTree.h"
#include "tools/content/MatchResultTree.h"
#include "tools/content/BattleSkillTree.h"
#include "tools/content/VornBlinkTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Blinks.h" // the Vorn segments' blinker
#include "game/ui-widgets/effects/TweenSequences.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"
#include "zunda/UITexture.h"
#include "tools/content/MessageBoxTree.h"

namespace content
{
constexpr const char* kBattleScene = "Battle";

namespace battletree
{
// The pitch's and the card panel's size in the root's units.
constexpr float kPitchWidth = 1000.0f;
constexpr float kPitchHeight = 560.0f;
// How long a bubble takes to come and to go, and how long it stays.
constexpr float kBubbleInSeconds = 0.2f;
constexpr float kBubbleStaySeconds = 2.0f;

template <class Maker, class T> T* Tween(Maker& m, typename Maker::Node node, float duration)
{
    T* tween = m.template Behaviour<T>(node, false);
    tween->duration = duration;
    return tween;
}

template <class Maker> KestoEngine::GameObject* SpeechBubble(Maker& m, typename Maker::Node templates, const char* name)
{
    typename Maker::Node node = m.Object(name, templates, true);
    typename Maker::Node direction = m.Object("Direction", node, true);
    zunda::UISprite* sprite = m.Sprite(m.Object("Bubble", direction, true), "panel", 220.0f, 70.0f, 20);
    zunda::UILabel* label = m.Label(node, "Label", 0.0f, 0.0f);
    // In: grows and fades in; out: after its stay shrinks and fades out (its end destroys it).
    auto* scaleIn = Tween<Maker, zunda::TweenScale>(m, node, kBubbleInSeconds);
    scaleIn->from = KestoEngine::Vector3(0.0f, 0.0f, 1.0f);
    scaleIn->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    auto* alphaIn = Tween<Maker, zunda::TweenAlpha>(m, node, kBubbleInSeconds);
    alphaIn->from = 0.0f;
    alphaIn->to = 1.0f;
    auto* scaleOut = Tween<Maker, zunda::TweenScale>(m, node, kBubbleInSeconds);
    scaleOut->from = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
    scaleOut->to = KestoEngine::Vector3(0.0f, 0.0f, 1.0f);
    scaleOut->delay = kBubbleStaySeconds;
    auto* alphaOut = Tween<Maker, zunda::TweenAlpha>(m, node, kBubbleInSeconds);
    alphaOut->from = 1.0f;
    alphaOut->to = 0.0f;
    alphaOut->delay = kBubbleStaySeconds;
    auto* bubble = m.template Behaviour<game::CBattleSpeechBubble>(node, true);
    bubble->LabelSpeech = label;
    bubble->SprBubble = sprite;
    bubble->ParentDirection = m.TransformOf(direction);
    (*bubble->arTwScale)[0] = scaleIn;
    (*bubble->arTwScale)[1] = scaleOut;
    (*bubble->arTwAlpha)[0] = alphaIn;
    (*bubble->arTwAlpha)[1] = alphaOut;
    return m.Handle(node);
}
// Where each side's line-up waits and where it shows (the player's below the middle).
constexpr float kLineUpAwayY = 900.0f;
constexpr float kLineUpShownY = 120.0f;
// The ball-owner marker's place on a card view's body.
constexpr float kBallOwnX = 70.0f;
constexpr float kBallOwnY = -100.0f;
// Each of the ball's two hops onto a card's ball spot.
constexpr float kBallHopSeconds = 0.1f;

// A value pop-up's rise into place and away (0.3 s each) with its fades, waiting disabled.
constexpr float kValuePopUpSeconds = 0.3f;
constexpr float kValuePopUpRise = 30.0f;
template <class Maker, class T> void ValuePopUpTweens(Maker& m, typename Maker::Node node, T* popUp)
{
    auto* in = Tween<Maker, zunda::TweenPosition>(m, node, kValuePopUpSeconds);
    in->from = KestoEngine::Vector3(0.0f, -kValuePopUpRise, 0.0f);
    in->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    auto* away = Tween<Maker, zunda::TweenPosition>(m, node, kValuePopUpSeconds);
    away->from = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    away->to = KestoEngine::Vector3(0.0f, kValuePopUpRise, 0.0f);
    auto* fadeIn = Tween<Maker, zunda::TweenAlpha>(m, node, kValuePopUpSeconds);
    fadeIn->from = 0.0f;
    fadeIn->to = 1.0f;
    auto* fadeOut = Tween<Maker, zunda::TweenAlpha>(m, node, kValuePopUpSeconds);
    fadeOut->from = 1.0f;
    fadeOut->to = 0.0f;
    popUp->DownToCenterTwPos = in;
    popUp->CenterToUpTwPos = away;
    popUp->DownToCenterTwAlpha = fadeIn;
    popUp->CenterToUpTwAlpha = fadeOut;
}

// One card of the entry row: its frame, back, picture, element icon and level-60 frame.
template <class Maker> void EnterCard(Maker& m, typename Maker::Node entries, const char* name);

// A card view's size: its frame, and the back inside it.
constexpr float kCardWidth = 120.0f;
constexpr float kCardHeight = 150.0f;
constexpr float kBackWidth = 100.0f;
constexpr float kBackHeight = 120.0f;
constexpr int kCardDepth = 10;
// The line of the card's name and HP number, above its bars: the name from the back's left end,
// the number ending short of the back's right end (a card at the screen's right edge, as the
// zoomed-in panel shows the last of a line, is cut a little inside its back), each with its room
// on the line and its size (a longer name, or a number of more than two digits, shrinks to its
// room).
constexpr float kCardTextY = -kCardHeight / 2.0f + 26.0f;
constexpr float kCardNameX = -kBackWidth / 2.0f + 4.0f;
constexpr float kCardNameWidth = 54.0f;
constexpr float kCardNameSize = 21.0f;
constexpr float kCardHPX = kBackWidth / 2.0f - 10.0f;
constexpr float kCardHPWidth = 28.0f;
constexpr float kCardHPSize = 24.0f;
// The defence-impossible mark's two frames last half a second.
constexpr int32_t kInvalidDefFramesPerSecond = 4;

template <class Maker>
typename Maker::Node Part(Maker& m, typename Maker::Node parent, const char* name, bool active, float x = 0.0f,
                          float y = 0.0f)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, KestoEngine::Vector3(x, y, 0.0f));
    return node;
}

// A flip-book `name` of the frames `book` names on a sprite of its own at (x, y), its first frame
// shown; hidden until the view shows it, or shown with its parent (`active`). A frame shows at its
// size in the atlas, but for a sliced glow's, which shows at (width, height).
template <class Node> struct FlipbookParts
{
    Node node;
    zunda::UISprite* sprite;
    zunda::UISpriteAnimation* anim;
};
template <class Maker>
FlipbookParts<typename Maker::Node> Flipbook(Maker& m, typename Maker::Node parent, const char* name,
                                             const battleflipbooks::Flipbook& book, int depth, bool active,
                                             float x = 0.0f, float y = 0.0f, float width = 0.0f, float height = 0.0f)
{
    typename Maker::Node node = Part(m, parent, name, active, x, y);
    const std::string first = std::string(book.prefix) + "0";
    const bool sliced = book.border > 0;
    zunda::UISprite* sprite = m.Sprite(node, first.c_str(), sliced ? width : static_cast<float>(book.width),
                                       sliced ? height : static_cast<float>(book.height), depth);
    if (sliced)
        sprite->mType = zunda::UISprite::Type::Sliced;
    auto* anim = m.template Behaviour<zunda::UISpriteAnimation>(node, true);
    anim->mPrefix = brask::String::New(book.prefix);
    anim->mFPS = book.framesPerSecond;
    anim->mLoop = book.loop;
    return {node, sprite, anim};
}
// A label `name` at (x, y) on an object of its own, which the caller gives tweens.
template <class Maker>
typename Maker::Node LabelObject(Maker& m, typename Maker::Node parent, const char* name, float x, float y)
{
    if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
    {
        typename Maker::Node node = m.Object(name, parent, true);
        m.LabelOn(node, x, y);
        return node;
    }
    else
        return m.Label(parent, name, x, y)->get_gameObject();
}
// The critical hit's word stands above its number, the number's height and a little more.
constexpr float kCriticalTextY = 34.0f;
// The hit's burst is half as large again round a critical hit's number.
constexpr float kCriticalHitScale = 1.5f;
// A damage number rises a little and fades after a short stay, and its pop-up hides at the end.
constexpr float kDamageRise = 24.0f;
constexpr float kDamageRiseSeconds = 0.6f;
constexpr float kDamageFadeDelay = 0.5f;
constexpr float kDamageFadeSeconds = 0.4f;
template <class Maker> void DamageTweens(Maker& m, typename Maker::Node node, float fromY)
{
    auto* rise = Tween<Maker, zunda::TweenPosition>(m, node, kDamageRiseSeconds);
    rise->from = KestoEngine::Vector3(0.0f, fromY, 0.0f);
    rise->to = KestoEngine::Vector3(0.0f, fromY + kDamageRise, 0.0f);
    auto* fade = Tween<Maker, zunda::TweenAlpha>(m, node, kDamageFadeSeconds);
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->delay = kDamageFadeDelay;
}
// The ball-owner marker sits on the card's bottom right corner, clear of the bars and the HP.
constexpr float kBallOwnerMarkX = kCardWidth / 2.0f - 6.0f;
constexpr float kBallOwnerMarkY = -kCardHeight / 2.0f + 4.0f;

// The card's bars' colours: the HP left green over the red of the HP just lost, the action
// gauge gold, each over a dark track the bar's full width.
const KestoEngine::Color kHPColour(0.3f, 0.85f, 0.35f, 1.0f);
const KestoEngine::Color kHPLostColour(0.9f, 0.2f, 0.15f, 1.0f);
const KestoEngine::Color kATBColour(1.0f, 0.78f, 0.15f, 1.0f);
const KestoEngine::Color kBarTrackColour(0.08f, 0.09f, 0.14f, 1.0f);
constexpr float kBarHeight = 6.0f;

// An HP or gauge bar: the slider with its "Foreground" fill in `colour`; with `track`, the dark
// "Track" under it, which shows what the fill does not reach.
template <class Maker>
typename Maker::Node Bar(Maker& m, typename Maker::Node view, const char* name, float y, int depth,
                         const KestoEngine::Color& colour, bool track)
{
    typename Maker::Node bar = Part(m, view, name, true, -kBackWidth / 2.0f, y);
    if (track)
    {
        zunda::UISprite* under = m.Sprite(Part(m, bar, "Track", true), "white", kBackWidth, kBarHeight, depth - 1);
        under->mPivot = zunda::UIWidget::Pivot::Left;
        under->mColor = kBarTrackColour;
    }
    typename Maker::Node fill = Part(m, bar, "Foreground", true);
    // The fill grows from the bar's left end.
    zunda::UISprite* sprite = m.Sprite(fill, "white", kBackWidth, kBarHeight, depth);
    sprite->mPivot = zunda::UIWidget::Pivot::Left;
    sprite->mColor = colour;
    m.template Behaviour<zunda::UISlider>(bar, true)->foreground = m.TransformOf(fill);
    return bar;
}

// A card view's text `name` at (x, y), on a panel of its own in front of the card where the maker
// builds panels: the card's picture is a texture, a draw call of its own that the cameras sort by
// its distance (an acting card comes forward), so the text of the scene's panel could be drawn
// under it. Its own panel stands as far in front of the card as the command panel stands in front
// of the cards, nearer than the middle of any of the scene panel's draw calls.
constexpr float kCardTextLift = -20.0f;
// With `size`, its letters stand that many pixels high instead of the font's size.
template <class Maker>
zunda::UILabel* CardText(Maker& m, typename Maker::Node view, const char* name, float x, float y, float size = 0.0f)
{
    if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
    {
        typename Maker::Node node = m.Object(name, view, true);
        m.template Behaviour<zunda::UIPanel>(node, true);
        zunda::UILabel* label = m.LabelOn(node, x, y);
        m.Place(node, KestoEngine::Vector3(x, y, kCardTextLift));
        if (size > 0.0f)
            m.Scale(node, KestoEngine::Vector3(size, size, 1.0f));
        return label;
    }
    else
        return m.Label(view, name, x, y);
}

// A card text of one line from its pivot's end, shrunk to `width` pixels when longer.
inline void FitCardText(zunda::UILabel* label, zunda::UIWidget::Pivot pivot, float width)
{
    label->mPivot = pivot;
    label->mMaxLineWidth = static_cast<int32_t>(width);
    label->mMaxLineCount = 1;
    label->mShrinkToFit = true;
}

// The support play's line is smaller than the card's texts: the longest ("Support play!") stays on
// its strip, the card's width.
constexpr float kSupportLineSize = 14.0f;

// A card view's plate `name` (its frame or back) on a panel of its own set back behind the card
// where the maker builds panels. The card's picture is a draw call of its own, sorted by its
// distance against the scene panel's draw call of every plate of the match, whose middle comes
// forward with an acting card: the plates of the cards beside it were drawn over their pictures.
// The pictures of one character on several cards (an acting card come forward, the same card
// waiting in the line-up) are one draw call, its middle between them: the set-back is larger than
// half their distance, and the plates stay in front of the sides' backdrops.
constexpr float kCardPlateSetBack = 12.0f;
template <class Maker> typename Maker::Node CardPlate(Maker& m, typename Maker::Node view, const char* name)
{
    typename Maker::Node node = Part(m, view, name, true);
    if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
    {
        m.template Behaviour<zunda::UIPanel>(node, true);
        m.Place(node, KestoEngine::Vector3(0.0f, 0.0f, kCardPlateSetBack));
    }
    return node;
}

// One card view named `name` under `parent`, inactive until it shows a card, with every part the
// view binds by name.
template <class Maker> typename Maker::Node CardView(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node view = m.Object(name, parent, false);
    m.Place(view, KestoEngine::Vector3(0.0f, 0.0f, -1.0f));
    // The body that bounces, the status marks on it and its tap target.
    typename Maker::Node body = Part(m, view, "BattleCard", true);
    Tween<Maker, zunda::TweenPosition>(m, body, 0.5f)->style = zunda::UITweener::Style::PingPong;
    // A tap on the body opens the card's information (the view aims the message at itself).
    m.Collider(body, kCardWidth, kCardHeight);
    m.template Behaviour<zunda::UIButtonMessage>(body, true)->functionName = brask::String::New("BattleCardInfoClick");
    Part(m, body, "StatusDie", false);
    Part(m, body, "StatusBlackOut", false);
    Part(m, body, "SkillReceiveEffect", false);
    // Where the ball-owner marker stands on the body: the long pass rises from there.
    Part(m, body, "BallOwn", true, kBallOwnX, kBallOwnY);
    // The frame and back of the card's element, the picture and the element icon.
    m.Sprite(CardPlate(m, view, "Frame"), "cardFrame_red1", kCardWidth, kCardHeight, kCardDepth);
    m.Sprite(CardPlate(m, view, "ImgBack"), "cardBack_red1", kBackWidth, kBackHeight, kCardDepth + 1);
    // The picture over the back, the size of the back, as the entering card has it.
    typename Maker::Node picture = Part(m, view, "ImgTexture", true);
    m.Scale(picture, KestoEngine::Vector3(kBackWidth, kBackHeight, 1.0f));
    m.template Behaviour<zunda::UITexture>(picture, true)->mDepth = kCardDepth + 2;
    typename Maker::Node elements = Part(m, view, "Elements", true);
    typename Maker::Node element =
        Part(m, elements, "Element0", true, -kCardWidth / 2.0f + 12.0f, kCardHeight / 2.0f - 12.0f);
    m.Sprite(Part(m, element, "Icon", true), "elementCap_red_s", 16.0f, 16.0f, kCardDepth + 3);
    // The card's name along the picture's bottom, left of the HP number on the same line: the
    // match's commands stand over the top right corner of a card beside the acting one (the shot
    // and skill commands over the third card of a line when the panel zooms in), and the acting
    // card come forward stands over the top of the card behind it; the bottom line stays clear of
    // both. A long name shrinks to its room.
    zunda::UILabel* cardName = CardText(m, view, "LabelName", kCardNameX, kCardTextY, kCardNameSize);
    FitCardText(cardName, zunda::UIWidget::Pivot::Left, kCardNameWidth);
    cardName->mDepth = kCardDepth + 9;
    typename Maker::Node frame60 = Part(m, view, "FrameLv60", false);
    m.Sprite(Part(m, frame60, "FrameL", true), "frameLv60_red02", 8.0f, kCardHeight, kCardDepth + 2);
    m.Sprite(Part(m, Part(m, frame60, "ReverseR", true), "FrameR", true), "frameLv60_red02", 8.0f, kCardHeight,
             kCardDepth + 2);
    // Overlays, hidden until asked for. The card whose skill can be used is ringed by the skill
    // command's glow on its frames, flaring over and over while it stays usable (without a prefix
    // its flip-book stepped through every picture of the atlas across the card).
    Flipbook(m, view, "ImgEnableSkill", battleflipbooks::kSkillReady, kCardDepth + 4, false, 0.0f, 0.0f,
             kCardWidth + 2.0f * battleflipbooks::kSkillGlowReach,
             kCardHeight + 2.0f * battleflipbooks::kSkillGlowReach)
        .anim->mLoop = true;
    m.Sprite(Part(m, view, "SprGray", false), "white", kCardWidth, kCardHeight, kCardDepth + 5);
    typename Maker::Node select = Part(m, view, "EnableSelect", false);
    m.Sprite(select, "white", kCardWidth, kCardHeight, kCardDepth + 6);
    Tween<Maker, zunda::TweenAlpha>(m, select, 0.4f);
    typename Maker::Node flash = Part(m, view, "FightFlash", false);
    m.Sprite(flash, "white", kCardWidth, kCardHeight, kCardDepth + 6);
    Tween<Maker, zunda::TweenAlpha>(m, flash, 0.2f);
    typename Maker::Node broken = Part(m, view, "BrokenFlash", false);
    typename Maker::Node brokenAnim = Part(m, broken, "SprAnimEffect", true);
    m.Sprite(brokenAnim, "white", kCardWidth, kCardHeight, kCardDepth + 7);
    m.template Behaviour<game::UISpriteAnimationInstant>(brokenAnim, true);
    // The bars and the HP number.
    Bar(m, view, "ProgressHPRed", -kCardHeight / 2.0f + 14.0f, kCardDepth + 3, kHPLostColour, true);
    Bar(m, view, "ProgressHP", -kCardHeight / 2.0f + 14.0f, kCardDepth + 4, kHPColour, false);
    typename Maker::Node gauge =
        Bar(m, view, "ProgressATB", -kCardHeight / 2.0f + 6.0f, kCardDepth + 4, kATBColour, true);
    // The full gauge's glow rings the bar (centred on it, under its track).
    Flipbook(m, gauge, "SprAnimMaxATB", battleflipbooks::kGaugeFull, kCardDepth + 2, false, kBackWidth / 2.0f, 0.0f,
             kBackWidth + 2.0f * battleflipbooks::kGaugeGlowReach,
             kBarHeight + 2.0f * battleflipbooks::kGaugeGlowReach);
    FitCardText(CardText(m, view, "LabelHP", kCardHPX, kCardTextY, kCardHPSize), zunda::UIWidget::Pivot::Right,
                kCardHPWidth);
    // Effect icons: the three kinds' parents and the four small slots.
    typename Maker::Node effects = Part(m, view, "SkillEffect", true);
    for (const char* kind : {"EffectHP", "EffectNotHP", "EffectActive"})
        Part(m, effects, kind, true);
    typename Maker::Node icons = Part(m, view, "SkillEffectIcon", true);
    for (int i = 0; i < game::BattleCard::c_MaxEnableSkillEffIcon; ++i)
    {
        typename Maker::Node slot =
            Part(m, icons, ("SprIcon" + std::to_string(i)).c_str(), false,
                 -kCardWidth / 2.0f + 12.0f + 24.0f * static_cast<float>(i), kCardHeight / 2.0f + 12.0f);
        m.Sprite(slot, "white", 20.0f, 20.0f, kCardDepth + 8);
        Tween<Maker, zunda::TweenAlpha>(m, slot, 1.0f);
    }
    // The keeper's group with its element, the target marker, the pop-ups and the marks.
    typename Maker::Node keeper = Part(m, view, "GK", false);
    m.Sprite(Part(m, keeper, "SprElement", true), "element_red", 20.0f, 20.0f, kCardDepth + 3);
    typename Maker::Node target = Part(m, view, "EnableTarget", false);
    typename Maker::Node targetEffect = Part(m, target, "Effect", true);
    m.Sprite(targetEffect, "white", kCardWidth, kCardHeight, kCardDepth + 7);
    Tween<Maker, zunda::TweenScale>(m, targetEffect, 0.5f);
    Tween<Maker, zunda::TweenAlpha>(m, targetEffect, 0.5f);
    m.template Behaviour<game::CSprAnimInstantEffect>(target, true);
    typename Maker::Node passPopUp = Part(m, view, "EffectByPass", false);
    auto* pass = m.template Behaviour<game::CEffectByPass>(passPopUp, true);
    ValuePopUpTweens(m, passPopUp, pass);
    pass->LabelAG = m.Label(passPopUp, "LabelAG", 0.0f, 14.0f);
    pass->LabelATK = m.Label(passPopUp, "LabelATK", 0.0f, -14.0f);
    typename Maker::Node blockPopUp = Part(m, view, "EffectByBlock", false);
    auto* block = m.template Behaviour<game::CEffectByBlock>(blockPopUp, true);
    ValuePopUpTweens(m, blockPopUp, block);
    block->LabelATB = m.Label(blockPopUp, "LabelATB", 0.0f, 0.0f);
    // The damage pop-ups: the number rising and fading (the fade's end hides the pop-up) over a
    // hit's burst, a normal one's on a red burst, a critical one's larger under the word.
    for (const char* kind : {"Damage", "DamageCritical"})
    {
        const bool critical = std::string(kind) == "DamageCritical";
        typename Maker::Node popup = Part(m, view, kind, false);
        // On a panel of its own in front of the card, as the card's texts: a hit card has come
        // forward, and its picture would be drawn over the scene panel's pop-up.
        if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
        {
            m.template Behaviour<zunda::UIPanel>(popup, true);
            m.Place(popup, KestoEngine::Vector3(0.0f, 0.0f, kCardTextLift));
        }
        DamageTweens(m, LabelObject(m, popup, "LabelDamage", 0.0f, 0.0f), 0.0f);
        if (!critical)
        {
            typename Maker::Node burst = Part(m, popup, "SprDamage", true);
            m.Sprite(burst, battleflipbooks::kDamageBurst, 40.0f, 40.0f, kCardDepth + 7);
            DamageTweens(m, burst, 0.0f);
        }
        else
        {
            typename Maker::Node word = Flipbook(m, popup, "SprAnimCriticalTxt", battleflipbooks::kCriticalText,
                                                 kCardDepth + 9, true, 0.0f, kCriticalTextY)
                                            .node;
            DamageTweens(m, word, kCriticalTextY);
            auto* grow = Tween<Maker, zunda::TweenScale>(m, word, kValuePopUpSeconds);
            grow->from = KestoEngine::Vector3(0.6f, 0.6f, 1.0f);
            grow->to = KestoEngine::Vector3(1.0f, 1.0f, 1.0f);
        }
        typename Maker::Node scaled = Part(m, popup, "ScaleSprAnim", true);
        if (critical)
            m.Scale(scaled, KestoEngine::Vector3(kCriticalHitScale, kCriticalHitScale, 1.0f));
        Flipbook(m, scaled, "SprAnim", battleflipbooks::kHit, kCardDepth + 8, true);
    }
    Flipbook(m, Part(m, view, "BallOwn", false), "SprAnim", battleflipbooks::kBallOwner, kCardDepth + 9, true,
             kBallOwnerMarkX, kBallOwnerMarkY);
    // The support play's line on its strip, on a panel of their own in front of the card, as the
    // card's texts: the card's picture is a draw call of its own, which would be drawn over the
    // scene panel's line. The strip's flip-book steps through its own frames, each the strip's size.
    typename Maker::Node collabo = Part(m, view, "Collabo", false);
    if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
    {
        m.template Behaviour<zunda::UIPanel>(collabo, true);
        m.Place(collabo, KestoEngine::Vector3(0.0f, 0.0f, kCardTextLift));
    }
    typename Maker::Node collaboAnim = Part(m, collabo, "SprCollabo", true);
    constexpr const battleflipbooks::Flipbook& strip = battleflipbooks::kSupportStrip;
    m.Sprite(collaboAnim, (std::string(strip.prefix) + "0").c_str(), static_cast<float>(strip.width),
             static_cast<float>(strip.height), kCardDepth + 8);
    auto* stripAnim = m.template Behaviour<game::UISpriteAnimationInstant>(collaboAnim, true);
    stripAnim->mPrefix = brask::String::New(strip.prefix);
    stripAnim->mFPS = static_cast<float>(strip.framesPerSecond);
    typename Maker::Node line = LabelObject(m, collabo, "LabelCollabo", 0.0f, 0.0f);
    if constexpr (requires(typename Maker::Node n) { m.LabelOn(n, 0.0f, 0.0f); })
        m.Scale(line, KestoEngine::Vector3(kSupportLineSize, kSupportLineSize, 1.0f));
    // The defence-impossible mark: its text and a short flip-book that hides the mark at its end.
    typename Maker::Node invalid = Part(m, view, "InvalidDEF", false);
    m.Label(invalid, "Label", 0.0f, 20.0f);
    typename Maker::Node invalidMark = Part(m, invalid, "SprInvalidDef", true);
    m.Sprite(invalidMark, "wifi_off", 40.0f, 40.0f, kCardDepth + 8);
    auto* invalidFlip = m.template Behaviour<zunda::UIPauseSpriteAnimation>(invalidMark, true);
    invalidFlip->mPrefix = brask::String::New("wifi_");
    invalidFlip->mFPS = kInvalidDefFramesPerSecond;
    invalidFlip->mLoop = false;
    invalidFlip->mPauseIndex = -1;
    typename Maker::Node status = Part(m, view, "StatusGK", false);
    for (const char* mark : {"warning", "chance"})
    {
        typename Maker::Node node = Part(m, status, mark, false);
        m.Sprite(node, "white", 30.0f, 30.0f, kCardDepth + 8);
        Tween<Maker, zunda::TweenAlpha>(m, node, 0.5f);
    }
    // The guard's markers: it hides itself when the view first shows.
    typename Maker::Node guard = Part(m, view, "ActiveGoalKeeperGuard", true);
    typename Maker::Node guardFront = Part(m, guard, "ParentFront", true);
    m.Sprite(guardFront, "white", kCardWidth, 24.0f, kCardDepth + 8);
    zunda::UILabel* guardLabel = m.Label(guardFront, "LabelFront", 0.0f, 0.0f);
    typename Maker::Node guardBack = Part(m, guard, "ParentBack", true);
    m.Sprite(guardBack, "white", kCardWidth, kCardHeight, kCardDepth - 1);
    auto* guardMarks = m.template Behaviour<game::CActiveGoalKeeperGuard>(guard, true);
    guardMarks->ParentFront = m.TransformOf(guardFront);
    guardMarks->ParentBack = m.TransformOf(guardBack);
    guardMarks->LabelFront = guardLabel;
    // The view itself: its tap target, its gauge driver and the view component.
    m.template Behaviour<zunda::UIButtonMessage>(view, false);
    m.template Behaviour<game::CIncATBCompo>(view, true);
    m.template Behaviour<game::BattleCard>(view, true);
    return view;
}

template <class Maker> void EnterCard(Maker& m, typename Maker::Node entries, const char* name)
{
    typename Maker::Node card = m.Object(name, entries, true);
    m.Sprite(Part(m, card, "Frame", true), "cardFrame_red1", kCardWidth, kCardHeight, kCardDepth);
    m.Sprite(Part(m, card, "ImgBack", true), "cardBack_red1", kBackWidth, kBackHeight, kCardDepth + 1);
    typename Maker::Node picture = Part(m, card, "ImgTexture", true);
    m.Scale(picture, KestoEngine::Vector3(kBackWidth, kBackHeight, 1.0f));
    m.template Behaviour<zunda::UITexture>(picture, true)->mDepth = kCardDepth + 2;
    typename Maker::Node element = Part(m, Part(m, card, "Elements", true), "Element0", true,
                                        -kCardWidth / 2.0f + 12.0f, kCardHeight / 2.0f - 12.0f);
    m.Sprite(Part(m, element, "Icon", true), "elementCap_red_s", 16.0f, 16.0f, kCardDepth + 3);
    typename Maker::Node frame60 = Part(m, card, "FrameLv60", false);
    zunda::UISprite* left =
        m.Sprite(Part(m, frame60, "FrameL", true), "frameLv60_red02", 8.0f, kCardHeight, kCardDepth + 2);
    zunda::UISprite* right =
        m.Sprite(Part(m, frame60, "FrameR", true), "frameLv60_red02", 8.0f, kCardHeight, kCardDepth + 2);
    auto* entry = m.template Behaviour<game::BattleEnterCard>(card, true);
    entry->ParentFrame60 = m.TransformOf(frame60);
    entry->SprFrame60L = left;
    entry->SprFrame60R = right;
}

// The message-box tree's maker over the match scene's maker: each box a dark backdrop ("bar") over
// the cards, its buttons flat panels with a touch box, as wide as the lobby's boxes' buttons: a yes
// and a no button 300 apart stand apart, and the close button at the box's top right corner ends
// at the box's edge.
constexpr int kBoxDepth = 25;
constexpr float kShadedBoxInFront = -20.0f;
constexpr float kBoxButtonWidth = 160.0f;
constexpr float kBoxButtonHeight = 56.0f;
template <class Maker> class BoxMaker
{
public:
    using Node = typename Maker::Node;
    explicit BoxMaker(Maker& m) : m_Maker(m) {}
    Node Object(const char* name, Node parent, bool active) { return m_Maker.Object(name, parent, active); }
    template <class T> T* Behaviour(Node node) { return m_Maker.template Behaviour<T>(node, true); }
    KestoEngine::GameObject* Handle(Node node) { return m_Maker.Handle(node); }
    void Backdrop(Node box) { m_Maker.Sprite(m_Maker.Object("Backdrop", box, true), "bar", 640.0f, 320.0f, kBoxDepth); }
    // A dark shade over the whole screen behind a box that carries a card (the friend request),
    // through which the match behind does not mix with the box. Such a box opens over the clear
    // screen, a popup of the same panel whose texts stand at depths above the boxes': the box has a
    // panel of its own in front of the popups' panel, so that it and its shade draw over them. The
    // box closes by its own buttons: the shade takes the touches that miss them (its touch box a unit
    // behind them), so that none reaches the clear screen's buttons it dims.
    void ScreenShade(Node box)
    {
        constexpr float kShadeWidth = 2048.0f, kShadeHeight = 640.0f;
        m_Maker.Place(box, KestoEngine::Vector3(0.0f, 0.0f, kShadedBoxInFront));
        m_Maker.template Behaviour<zunda::UIPanel>(box, true);
        Node shade = m_Maker.Object("ScreenShade", box, true);
        m_Maker.Sprite(shade, "white", kShadeWidth, kShadeHeight, kBoxDepth - 1)->mColor =
            KestoEngine::Color(0.03f, 0.04f, 0.08f, 0.88f);
        Node touch = m_Maker.Object("ShadeTouch", box, true);
        m_Maker.Place(touch, KestoEngine::Vector3(0.0f, 0.0f, 1.0f));
        m_Maker.Collider(touch, kShadeWidth, kShadeHeight);
    }
    zunda::UILabel* Label(Node parent, const char* name, float x, float y) { return m_Maker.Label(parent, name, x, y); }
    void Button(Node button, float x, float y)
    {
        m_Maker.Place(button, KestoEngine::Vector3(x, y, 0.0f));
        m_Maker.Sprite(m_Maker.Object("Background", button, true), "panel", kBoxButtonWidth, kBoxButtonHeight,
                       kBoxDepth + 1);
        m_Maker.Collider(button, kBoxButtonWidth, kBoxButtonHeight);
    }

private:
    Maker& m_Maker;
};

// How far in front of the cards the popups' panel stands.
constexpr float kPopupsInFront = -100.0f;
// The command panel stands in front of the card panel (its depth, the match's -10): a card zoomed
// in on for its turn covers the buttons' places, and a touch there must reach the command.
constexpr float kCommandsInFront = -20.0f;

// The auto button's size, place (top right, by the clock) and depth: it shares the scene's panel
// with the back bar, whose menu button rests in the same corner once the match opens, and stays
// drawn over the bar's widgets and the kick-off backdrop.
constexpr float kAutoButtonWidth = 100.0f;
constexpr float kAutoButtonHeight = 40.0f;
constexpr float kAutoButtonX = battlehud::kMenuButtonX;
constexpr float kAutoButtonY = 290.0f;
constexpr int kAutoButtonDepth = battlehud::kHudDepth + 6;
// Its faces: the back bar's dark plate while the computer does not play, green while it does.
const KestoEngine::Color kAutoOnColour(0.2f, 0.62f, 0.3f, 1.0f);

// The command buttons at the bottom right, each sliding in from the right through a small
// overshoot: the attack (the steal when defending) and the pass (the block) in the lower row with
// the wait at their left, the shot and the skill above them. The tutorial's holes over the
// commands open at these places. The long pass, never offered, shares the pass's place. The info
// box rises over the acting card and fades in.
constexpr float kCommandWidth = 130.0f;
constexpr float kCommandHeight = 60.0f;
// In the order of the buttons: attack, pass, skill, shoot, wait, long pass.
constexpr game::CommandHolePlace kCommandPlaces[] = {game::c_AtkHolePlace,   game::c_PassHolePlace,
                                                     game::c_SkillHolePlace, game::c_ShootHolePlace,
                                                     {145.0f, -236.0f},      game::c_PassHolePlace};
constexpr float kCommandSlideIn = 400.0f;
constexpr float kCommandOvershoot = 15.0f;
constexpr float kCommandSlideSeconds = 0.15f;
constexpr int kCommandDepth = 30;
const KestoEngine::Color kCommandFaceColour(0.22f, 0.4f, 0.75f, 1.0f);
constexpr int32_t kCommandVornSegments = 3;
constexpr float kCommandHighlightDelay = 2.0f;
constexpr float kATKInfoRise = 20.0f;
constexpr float kATKInfoSeconds = 0.2f;

// One command button "name" at slot `slot` of the row, sending its click to `panel`: the look
// "Enable"/"Disable" with its caption "LabelName" and button message on "BattleCommandBtn", the
// skill's Vorn gauge "SkillVorns"/"Vorns"/"Spr0".. and, on the skill button, its animation
// "SprAnimSkill".
template <class Maker>
game::CBattleCommand* CommandButton(Maker& m, typename Maker::Node group, typename Maker::Node panel, const char* name,
                                    int slot, bool skill)
{
    const float x = kCommandPlaces[slot].x;
    const float y = kCommandPlaces[slot].y;
    typename Maker::Node node = Part(m, group, name, true, x, y);
    typename Maker::Node face = Part(m, node, "BattleCommandBtn", true);
    m.Collider(face, kCommandWidth, kCommandHeight);
    // The usable face a blue lighter than the sides' dark backdrops, on which the upper row stands,
    // and apart from the pitch's green, which the flat panel is painted in and on which it did not
    // show.
    m.Sprite(Part(m, face, "Enable", true), "panel", kCommandWidth, kCommandHeight, kCommandDepth)->mColor =
        kCommandFaceColour;
    // The disabled face a dim grey, under which the white caption still reads.
    m.Sprite(Part(m, face, "Disable", false), "white", kCommandWidth, kCommandHeight, kCommandDepth)->mColor =
        KestoEngine::Color(0.4f, 0.42f, 0.48f, 1.0f);
    // The caption over both faces and the gauge's segments.
    m.Label(face, "LabelName", 0.0f, 0.0f)->mDepth = kCommandDepth + 2;
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(face, true);
    message->target = m.Handle(panel);
    message->functionName = brask::String::New("");
    typename Maker::Node gauge = Part(m, node, "SkillVorns", false, 0.0f, -kCommandHeight / 2.0f - 8.0f);
    typename Maker::Node vorns = Part(m, gauge, "Vorns", true);
    for (int32_t i = 0; i < kCommandVornSegments; ++i)
    {
        typename Maker::Node segment =
            Part(m, vorns, ("Spr" + std::to_string(i)).c_str(), false, (static_cast<float>(i) - 1.0f) * 40.0f, 0.0f);
        content::vornblink::VornBlink(m, segment, m.Sprite(segment, "white", 38.0f, 10.0f, kCommandDepth + 1));
    }
    // The usable skill's glow rings its button (under its faces), played once after each pause.
    FlipbookParts<typename Maker::Node> glow{};
    if (skill)
        glow = Flipbook(m, node, "SprAnimSkill", battleflipbooks::kSkillReady, kCommandDepth - 1, false, 0.0f, 0.0f,
                        kCommandWidth + 2.0f * battleflipbooks::kSkillGlowReach,
                        kCommandHeight + 2.0f * battleflipbooks::kSkillGlowReach);
    auto* slide = Tween<Maker, zunda::TweenPosition>(m, node, kCommandSlideSeconds);
    auto* fade = Tween<Maker, zunda::TweenAlpha>(m, node, kCommandSlideSeconds);
    fade->from = 0.0f;
    fade->to = 1.0f;
    auto* highlight = m.template Behaviour<game::CDelaySpriteAnimation>(node, true);
    highlight->m_fDelay = kCommandHighlightDelay;
    highlight->m_Sprite = glow.sprite;
    highlight->m_SpriteAnim = glow.anim;
    auto* command = m.template Behaviour<game::CBattleCommand>(node, true);
    command->GoalPos = KestoEngine::Vector3(x, y, 0.0f);
    command->StartPos = KestoEngine::Vector3(x + kCommandSlideIn, y, 0.0f);
    command->BouncePos = KestoEngine::Vector3(x - kCommandOvershoot, y, 0.0f);
    command->TwPos = slide;
    command->TwAlpha = fade;
    command->m_DelaySprAnim = highlight;
    return command;
}

// A group of `count` card views "BattleCard0".. (or one named `single`).
template <class Maker>
void CardGroup(Maker& m, typename Maker::Node panel, const char* name, int count, const char* single)
{
    typename Maker::Node group = m.Object(name, panel, true);
    if (single != nullptr)
        CardView(m, group, single);
    for (int i = 0; i < count; ++i)
        CardView(m, group, ("BattleCard" + std::to_string(i)).c_str());
}
} // namespace battletree

// The tree under `root`; returns the scene manager.
template <class Maker> game::BattleSceneManager* BuildBattleTree(Maker& m, typename Maker::Node root)
{
    using battletree::Tween;
    // What the managers refer to comes before them: a reference is read with its target's script
    // already bound.
    typename Maker::Node pitch = m.Object("BackGround", root, true);
    // A sprite scales its node to its size, and the camera moves scale the pitch's node: the flat
    // pitch is a leaf of its own under it, beside the background's pictures. It draws in a panel of
    // its own set back behind them (the transparent queue draws farthest first), so a picture,
    // once loaded, covers it and everything else covers the picture.
    typename Maker::Node field = m.Object("PitchPanel", pitch, true);
    m.Place(field, KestoEngine::Vector3(0.0f, 0.0f, battlehud::kPitchDepthZ));
    m.template Behaviour<zunda::UIPanel>(field, true);
    m.Sprite(m.Object("Pitch", field, true), "panel", battletree::kPitchWidth, battletree::kPitchHeight, 0);
    auto* pitchPosition = Tween<Maker, zunda::TweenPosition>(m, pitch, game::BattleSceneManager::c_fCardZoomTime);
    auto* pitchScale = Tween<Maker, zunda::TweenScale>(m, pitch, game::BattleSceneManager::c_fCardZoomTime);

    typename Maker::Node cards = m.Object("CardPanel", root, true);
    auto* cardsPosition = Tween<Maker, zunda::TweenPosition>(m, cards, game::BattleSceneManager::c_fCardZoomTime);
    auto* cardsScale = Tween<Maker, zunda::TweenScale>(m, cards, game::BattleSceneManager::c_fCardZoomTime);
    for (bool user : {true, false})
    {
        battletree::CardGroup(
            m, cards, user ? game::CardPanelManager::c_strUserCardParent : game::CardPanelManager::c_strRivalCardParent,
            game::CardPanelManager::c_nMaxCount, nullptr);
        typename Maker::Node entries = m.Object(user ? game::CardPanelManager::c_strUserAllCardsParent
                                                     : game::CardPanelManager::c_strRivalAllCardsParent,
                                                cards, true);
        // The line-up waits off the screen on its side and slides in when the match shows it.
        const float away = user ? -battletree::kLineUpAwayY : battletree::kLineUpAwayY;
        const float shown = user ? -battletree::kLineUpShownY : battletree::kLineUpShownY;
        m.Place(entries, KestoEngine::Vector3(0.0f, away, 0.0f));
        auto* lineUp = Tween<Maker, zunda::TweenPosition>(m, entries, 0.5f);
        lineUp->from = KestoEngine::Vector3(0.0f, away, 0.0f);
        lineUp->to = KestoEngine::Vector3(0.0f, shown, 0.0f);
        for (int i = 0; i < game::BattlePlayManager::c_nMaxCardCount; ++i)
        {
            const std::string entry = std::string("EnterCard") + (i < 10 ? "0" : "") + std::to_string(i);
            battletree::EnterCard(m, entries, entry.c_str());
        }
        battletree::CardGroup(m, cards,
                              user ? game::CardPanelManager::c_strUserLinePushParent
                                   : game::CardPanelManager::c_strRivalLinePushParent,
                              1, nullptr);
        typename Maker::Node kickOff = m.Object(user ? game::CardPanelManager::c_strUserKickOffParent
                                                     : game::CardPanelManager::c_strRivalKickOffParent,
                                                cards, true);
        Tween<Maker, zunda::TweenPosition>(m, battletree::CardView(m, kickOff, "BattleCard0"), 0.5f);
        battletree::CardGroup(m, cards,
                              user ? game::CardPanelManager::c_strUserTempGKParent
                                   : game::CardPanelManager::c_strRivalTempGKParent,
                              0, "BattleCard");
    }
    typename Maker::Node ball = m.Object("Ball", cards, false);
    m.Sprite(m.Object("SprBall", ball, true), "ball", 40.0f, 40.0f, battletree::kCardDepth + 9);
    // The flight's time follows its length; the two hops are short.
    auto* flight = Tween<Maker, zunda::TweenPosition>(m, ball, 0.0f);
    auto* hop1 = Tween<Maker, zunda::TweenPosition>(m, ball, battletree::kBallHopSeconds);
    auto* hop2 = Tween<Maker, zunda::TweenPosition>(m, ball, battletree::kBallHopSeconds);
    auto* ballMove = m.template Behaviour<game::CBallMove>(ball, true);
    ballMove->TwPosCardToCard = flight;
    ballMove->TwPosPutGround1 = hop1;
    ballMove->TwPosPutGround2 = hop2;
    typename Maker::Node messenger = m.Object("MessengerAlpha", cards, true);
    // Runs from the start, to and fro.
    auto* messengerAlpha = m.template Behaviour<zunda::TweenAlpha>(messenger, true);
    messengerAlpha->duration = 0.5f;
    messengerAlpha->from = 1.0f;
    messengerAlpha->to = 0.2f;
    messengerAlpha->style = zunda::UITweener::Style::PingPong;
    auto* panel = m.template Behaviour<game::CardPanelManager>(cards, true);
    panel->m_BallMove = ballMove;
    panel->m_MessengerAlpha = messengerAlpha;

    battlehud::Background(m, pitch, pitchPosition, pitchScale, battletree::kPitchWidth, battletree::kPitchHeight);
    typename Maker::Node menuButton{};
    battlehud::BackBar(m, root, &menuButton);
    battlehud::CutInPanel(m, root);
    typename Maker::Node scoreTexts{};
    battlehud::ScoreBoard(m, root, &scoreTexts);
    battlecutin::BattlePanel(m, root);
    battleskill::SkillCards(m, root);

    typename Maker::Node commands = m.Object("CommandPanel", root, true);
    m.Place(commands, KestoEngine::Vector3(0.0f, 0.0f, battletree::kCommandsInFront));
    // The clock shows from the start; the intro hides it until the kick-off. It stands in the
    // middle of the score box, between the two sides' goals, one of the box's texts on its strip.
    typename Maker::Node time = m.Object("ParentTime", scoreTexts, true);
    zunda::UILabel* clock = m.Label(time, "LabelTime", 0.0f, 0.0f);
    clock->mDepth = battlehud::kScoreTextDepth;
    typename Maker::Node buttons = m.Object("Command", commands, false);
    const char* const buttonNames[] = {"CommandAttack", "CommandPass", "CommandSkill",
                                       "CommandShoot",  "CommandWait", "CommandLongPass"};
    for (int slot = 0; slot < 6; ++slot)
        battletree::CommandButton(m, buttons, commands, buttonNames[slot], slot, slot == 2);
    typename Maker::Node info = m.Object("ParentATKInfo", commands, false);
    zunda::UILabel* infoText = m.Label(info, "LabelATKInfoText", 0.0f, 0.0f);
    zunda::UILabel* infoValue = m.Label(info, "LabelATKInfoValue", 0.0f, 0.0f);
    auto* infoRise = Tween<Maker, zunda::TweenPosition>(m, info, battletree::kATKInfoSeconds);
    infoRise->from = KestoEngine::Vector3(0.0f, -battletree::kATKInfoRise, 0.0f);
    infoRise->to = KestoEngine::Vector3(0.0f, 0.0f, 0.0f);
    auto* infoFade = Tween<Maker, zunda::TweenAlpha>(m, info, battletree::kATKInfoSeconds);
    infoFade->from = 0.0f;
    infoFade->to = 1.0f;
    auto* commandPanel = m.template Behaviour<game::CommandPanelManager>(commands, true);
    commandPanel->LabelTime = clock;
    commandPanel->ParentCommand = m.TransformOf(buttons);
    commandPanel->ParentTime = m.TransformOf(time);
    commandPanel->ParentATKInfo = m.TransformOf(info);
    commandPanel->LabelATKInfoText = infoText;
    commandPanel->LabelATKInfoValue = infoValue;
    // The auto button over the back bar's plate: "Enable" (green) or "Disable" (the plate's dark
    // blue, as the menu button's) under its white caption.
    typename Maker::Node autoButton =
        battletree::Part(m, commands, "BtnAutoAI", true, battletree::kAutoButtonX, battletree::kAutoButtonY);
    m.Collider(autoButton, battletree::kAutoButtonWidth, battletree::kAutoButtonHeight);
    m.Sprite(battletree::Part(m, autoButton, "Enable", false), "bar", battletree::kAutoButtonWidth,
             battletree::kAutoButtonHeight, battletree::kAutoButtonDepth)
        ->mColor = battletree::kAutoOnColour;
    m.Sprite(battletree::Part(m, autoButton, "Disable", true), "bar", battletree::kAutoButtonWidth,
             battletree::kAutoButtonHeight, battletree::kAutoButtonDepth);
    zunda::UILabel* autoCaption = m.template LabelOf<game::UIStaticLabel>(autoButton, "LabelCaption", 0.0f, 0.0f);
    autoCaption->mText = brask::String::New("<@ui_battle_hud_auto>");
    autoCaption->mDepth = battletree::kAutoButtonDepth + 1;
    auto* autoMessage = m.template Behaviour<zunda::UIButtonMessage>(autoButton, true);
    autoMessage->target = m.Handle(autoButton);
    autoMessage->functionName = brask::String::New("AutoAIBtnClick");
    m.template Behaviour<game::BattleAutoAIManager>(autoButton, true)->m_BtnAutoAI = autoMessage;

    // The popups have a toolkit panel of their own in front of the match's, so that an open box is
    // drawn over the cards' labels.
    typename Maker::Node popups = m.Object("PopupPanel", root, true);
    m.Place(popups, KestoEngine::Vector3(0.0f, 0.0f, battletree::kPopupsInFront));
    m.template Behaviour<zunda::UIPanel>(popups, true);
    battletree::BoxMaker<Maker> boxes(m);
    game::MsgBoxYNBehaviour* notice = boxtree::YesNoBox(boxes, popups, "MsgBoxNotice", false);
    auto* popupManager = m.template Behaviour<game::PopupPanelManager>(popups, true);
    popupManager->MsgBoxNotice = notice;
    PopupHud(m, popups, popupManager, menuButton);
    popupManager->TransformBattleCardInfo = m.TransformOf(cardinfo::CardInfoPopup(m, popups));
    popupManager->PresentSituationPopup = PresentSituationPopup(m, popups, popups);
    ClearScreenHolds(m, boxes, popups, popupManager);

    typename Maker::Node templates = m.Object("Templates", root, false);
    KestoEngine::GameObject* bubble = battletree::SpeechBubble(m, templates, "SpeechBubble");
    KestoEngine::GameObject* bubble2 = battletree::SpeechBubble(m, templates, "SpeechBubble2");

    typename Maker::Node managers = m.Object("BattleManager", root, true);
    m.template Behaviour<game::BattlePlayManager>(managers, true);
    auto* skills = m.template Behaviour<game::BattleSkillManager>(managers, true);
    typename Maker::Node effectHP = m.Object("SkillEffectHP", templates, true);
    auto* entryHP = m.template Behaviour<game::CardSkillEffectHP>(effectHP, true);
    skills->SkillEffectHPPrefab = m.Handle(effectHP);
    typename Maker::Node effectNotHP = m.Object("SkillEffectNotHP", templates, true);
    auto* entryNotHP = m.template Behaviour<game::CardSkillEffectNotHP>(effectNotHP, true);
    skills->SkillEffectNotHPPrefab = m.Handle(effectNotHP);
    typename Maker::Node effectActive = m.Object("SkillEffectActive", templates, true);
    auto* entryActive = m.template Behaviour<game::CardSkillEffectActive>(effectActive, true);
    skills->SkillEffectActivePrefab = m.Handle(effectActive);
    battleskill::EntryParts(m, effectHP, entryHP, effectNotHP, entryNotHP, effectActive, entryActive);
    m.template Behaviour<game::BattleAIManager>(managers, true);
    m.template Behaviour<game::BattleLogManager>(managers, true);
    auto* manager = m.template Behaviour<game::BattleSceneManager>(managers, true);
    manager->m_BackGroundTwPos = pitchPosition;
    manager->m_BackGroundTwScale = pitchScale;
    manager->m_CardPanelTwPos = cardsPosition;
    manager->m_CardPanelTwScale = cardsScale;
    manager->PrefabSpeechBubble = bubble;
    manager->PrefabSpeechBubble2 = bubble2;
    return manager;
}
} // namespace content
