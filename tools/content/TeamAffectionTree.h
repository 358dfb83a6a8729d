/*
 * Builds the whole popup hierarchy in code and writes each part it makes into the fields of the
 * components that drive it. TeamAffectionPopup is the entry: it creates the root and its popup
 * component first, then the panels, answers, labels and result, storing each in that component,
 * and ends with HeartEffect, which does the same for the heart effect component. Nodes, components
 * and handles come only through the Maker, so the templates never need to know what kind of target
 * they build into. The tweens made here are created disabled and many nodes inactive, so building
 * sets up a resting state and starts no tween.
 */
#pragma once
// The team-affection popup ("Prefab/Battle_New/BattleTeamAffectionPopup"), built the same way into
// the game's resources and into a running world (tests), with the Maker of
// tools/content/BattleSceneTree.h: BattleTeamAffectionPopup with the card's panel "TeamAffectionCard"
// (its slide; "PanelTexCard" with "SprCardBg", "TexCard" and the dimming "SprCardBlack"; the speech
// bubble "SpeechBubbleCard" with "LabelCardSpeech"), the player's panel "TeamAffectionUser" (its
// slide; "PanelTexCard" with "SprUserMan", "SprUserWoman" and "SprCardBlack"; "SpeechBubbleUser"
// with "LabelUserSpeech"), the three answers "Btn0".."Btn2" (CBattleTeamAffectionBtn with
// "LabelTop" and "LabelTalk", a press sending "ButtonClick", a slide and a fade), the points
// labels "LabelSuccess" and "LabelFail", the result panel "Result" ("Heart"
// with "Enable0".."Enable2", "LabelResultEffect", "LabelResultPoint"), the maximum-level reward
// "MaxLoveReward" and the reply's hearts "TeamAffectionEffect" (TeamAffectionEffect: the breaking,
// the pulsing and the triple heart, the wheel, the pink ring, the flash ring, two cross lights and
// three falling hearts).
#include <string>

#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/battle-ui/CBattleTeamAffectionBtn.h"
#include "game/battle-ui/CBattleTeamAffectionTalkWindow.h"
#include "game/ui-widgets/card-views/FailHeartEffect.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "game/ui-widgets/effects/SuccessHeartEffect.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/UIButtonMessage.h"
#include "tools/content/CrossLightTree.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
constexpr const char* kBattleTeamAffectionPopupResourcePath = "Prefab/Battle_New/BattleTeamAffectionPopup";

namespace affection
{
using KestoEngine::Vector3;

// The lowest depth of the popup; the other parts are offsets from it. The plate is at 70, the
// reward bar at 82 and the hearts from 90 to 92, so a new part needs an offset that fits between
// its neighbours.
constexpr int kDepth = 70;
// Shared by the panels' slide and by the answers' slide and fade, so a change alters all of them
// together.
constexpr float kSlideSeconds = 0.3f;
// A distance without direction; the caller gives the sign. The card passes it negative and comes
// from the left, the user passes it positive and comes from the right.
constexpr float kSlideIn = 300.0f;
constexpr float kPanelY = 60.0f;
constexpr float kCardX = -200.0f;
constexpr float kUserX = 200.0f;
// The result's hearts: in front of the result panel, above its texts.
constexpr int kHeartDepth = kDepth + 20;
constexpr float kHeartY = 120.0f;
// Also times the fade and the move of the failure heart, so these end with its growth when they
// are started together.
constexpr float kHeartGrowSeconds = 0.3f;
constexpr float kHeartPulseSeconds = 0.2f;
constexpr float kHeartBreakSeconds = 0.5f;
constexpr float kHeartFallSeconds = 0.3f;

// Creates a node and places it in one step. A smaller z is nearer the viewer: the root's plate
// uses 1 to lie behind, while covers and overlays use negative values.
template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                        float z = 0.0f)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, Vector3(x, y, z));
    return node;
}

// A panel sliding in from `dx` beside its place, with its picture holder and the dimming cover.
template <class Maker>
typename Maker::Node Panel(Maker& m, typename Maker::Node root, const char* name, float x, float dx)
{
    // The panel is created at the start of its slide, not at its resting place: the card at -200 -
    // 300 = -500, the user at 200 + 300 = 500. Until the slide runs it stays out there.
    typename Maker::Node panel = At(m, root, name, true, x + dx, kPanelY);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(panel, false);
    // Must equal the position given to At above, or the panel would jump when the slide begins.
    slide->from = Vector3(x + dx, kPanelY, 0.0f);
    slide->to = Vector3(x, kPanelY, 0.0f);
    slide->duration = kSlideSeconds;
    typename Maker::Node pictures = At(m, panel, "PanelTexCard", true, 0.0f, 0.0f);
    // The cover starts inactive. Its z of -2 and depth of +4 put it in front of the card texture,
    // which has -1 and +2, so it can dim the picture once shown.
    m.Sprite(At(m, pictures, "SprCardBlack", false, 0.0f, 0.0f, -2.0f), "bar", 180.0f, 250.0f, kDepth + 4);
    return panel;
}

// Makes an inactive speech bubble. The return value is the bubble's node, which the caller needs
// for its handle, so the label comes back through `out`, which is overwritten whatever it held.
template <class Maker>
typename Maker::Node Bubble(Maker& m, typename Maker::Node panel, const char* name, const char* label,
                            zunda::UILabel*& out)
{
    typename Maker::Node bubble = At(m, panel, name, false, 0.0f, 170.0f);
    m.Sprite(At(m, bubble, "Back", true, 0.0f, 0.0f), "white", 300.0f, 70.0f, kDepth + 5);
    m.template Behaviour<game::CBattleTeamAffectionTalkWindow>(bubble, true);
    out = m.Label(bubble, label, 0.0f, 0.0f);
    // One above the bubble's back at +5, so the text is not covered by it.
    out->mDepth = kDepth + 6;
    return bubble;
}

// A tween of class T on the node, disabled until the effect plays it.
template <class T, class Maker> T* Tween(Maker& m, typename Maker::Node node, float duration)
{
    // Sets only the duration. The from and to values keep the class's defaults unless the caller
    // sets them, and T must have a `duration` member.
    T* tween = m.template Behaviour<T>(node, false);
    tween->duration = duration;
    return tween;
}

// A heart picture that grows from nothing (its holder's TweenScale).
template <class Maker> typename Maker::Node GrowingHolder(Maker& m, typename Maker::Node parent, const char* name)
{
    // The holder is inactive, so whatever is put under it stays hidden until the holder is
    // activated.
    typename Maker::Node holder = At(m, parent, name, false, 0.0f, 0.0f);
    auto* grow = Tween<zunda::TweenScale>(m, holder, kHeartGrowSeconds);
    // The growth starts at a tenth of the size rather than at zero, and z is 1 at both ends, so
    // only width and height change.
    grow->from = Vector3(0.1f, 0.1f, 1.0f);
    grow->to = Vector3(1.0f, 1.0f, 1.0f);
    return holder;
}

// The pulsing main heart of a success under its holder.
template <class Maker>
game::SuccessHeartEffect* PulsingHeart(Maker& m, typename Maker::Node holder, const char* name, float size, int pulses)
{
    // The heart gets its own node under the holder because both carry a TweenScale: the holder's
    // is for the growth, this one for the pulse. On a single node the two would write the same
    // scale.
    typename Maker::Node node = At(m, holder, name, true, 0.0f, 0.0f);
    zunda::UISprite* picture = m.Sprite(node, "white", size, size, kHeartDepth + 2);
    picture->mColor = KestoEngine::Color(1.0f, 0.2f, 0.5f, 1.0f);
    // No range is set on this tween; the sizes for the pulse go to the heart component below
    // instead.
    Tween<zunda::TweenScale>(m, node, kHeartPulseSeconds);
    auto* fade = Tween<zunda::TweenAlpha>(m, node, kHeartPulseSeconds);
    fade->from = 1.0f;
    fade->to = 0.0f;
    auto* heart = m.template Behaviour<game::SuccessHeartEffect>(node, true);
    heart->m_HeartImg = picture;
    heart->m_ScaleCount = pulses;
    // The limits are picture sizes, not factors: a size of 90 gives 90 to 108, and 130 gives 130
    // to 156. The lower one has to match the sprite's size above for the pulse to start from the
    // heart as built.
    heart->m_ScaleMin = size;
    heart->m_ScaleMax = size * 1.2f;
    return heart;
}

// The hearts of the result: the breaking heart of a failure (moving in, then splitting into halves
// that fall apart and fade), the pulsing heart of a success, the bigger one of a triple success
// with its wheel and turning pink ring, the flash ring, two cross lights and the three falling
// hearts that land first in the successes.
template <class Maker> game::TeamAffectionEffect* HeartEffect(Maker& m, typename Maker::Node root)
{
    // At z -8 the effect lies in front of the result panel at -5 and the reward at -6. The node is
    // active itself; its parts are mostly switched on one by one through the handles stored below.
    typename Maker::Node node = At(m, root, "TeamAffectionEffect", true, 0.0f, kHeartY, -8.0f);
    auto* effect = m.template Behaviour<game::TeamAffectionEffect>(node, true);

    typename Maker::Node failHolder = GrowingHolder(m, node, "FailMainHtP");
    auto* failFade = Tween<game::TweenAlphaGroup>(m, failHolder, kHeartGrowSeconds);
    failFade->from = 0.0f;
    failFade->to = 1.0f;
    typename Maker::Node failHeart = At(m, failHolder, "FailMainHt", true, 0.0f, 0.0f);
    // The move sits on the heart and the growth and fade on its holder, so the heart drops from 40
    // to 0 while the holder scales around it.
    auto* moveIn = Tween<zunda::TweenPosition>(m, failHeart, kHeartGrowSeconds);
    moveIn->from = Vector3(0.0f, 40.0f, 0.0f);
    moveIn->to = Vector3(0.0f, 0.0f, 0.0f);
    auto* breaking = m.template Behaviour<game::FailHeartEffect>(failHeart, true);
    // Both halves come from one mirrored pass, with `side` as the sign of x. Each piece is 40 wide
    // and rests at -20 or 20, so the two meet in the middle, then end at -60 or 60 and 80 lower.
    for (auto [half, side] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}})
    {
        const std::string name = half;
        // The two waypoints are siblings of the piece, not its children. As children they would
        // move along with the piece that is tweened between them.
        typename Maker::Node rest = At(m, failHeart, (name + "Pos0").c_str(), true, side * 20.0f, 0.0f);
        typename Maker::Node fallen = At(m, failHeart, (name + "Pos1").c_str(), true, side * 60.0f, -80.0f);
        typename Maker::Node piece = At(m, failHeart, (name + "Ht").c_str(), true, side * 20.0f, 0.0f);
        m.Sprite(piece, "white", 40.0f, 80.0f, kHeartDepth + 1)->mColor = KestoEngine::Color(0.6f, 0.2f, 0.3f, 1.0f);
        auto* step = Tween<zunda::TweenTransform>(m, piece, kHeartBreakSeconds);
        step->from = m.TransformOf(rest);
        step->to = m.TransformOf(fallen);
        // Puts the step in a group of its own, apart from the fade on the same piece, which keeps
        // its default group.
        step->tweenGroup = 1;
        auto* fade = Tween<zunda::TweenAlpha>(m, piece, kHeartBreakSeconds);
        fade->from = 1.0f;
        fade->to = 0.0f;
        (side < 0.0f ? breaking->m_LeftHt : breaking->m_RightHt) = m.Handle(piece);
        // The order of the two Add calls matters: the resting place comes first and the fallen
        // place second, as in the step's from and to. The lists are used at once, so the component
        // must have created them by now.
        auto& waypoints = side < 0.0f ? breaking->m_LeftPositions : breaking->m_RightPositions;
        waypoints->Add(m.Handle(rest));
        waypoints->Add(m.Handle(fallen));
    }
    effect->m_FailMainHtP = m.Handle(failHolder);
    effect->m_FailMainHt = breaking;
    // An empty holder: the field gets a real object although nothing is drawn under it. The two
    // success holders of this kind below are the same.
    effect->m_FailSubHtP = m.Handle(At(m, node, "FailSubHtP", false, 0.0f, 0.0f));

    typename Maker::Node successHolder = GrowingHolder(m, node, "SuccessMainHtP");
    effect->m_SuccessMainHtP = m.Handle(successHolder);
    effect->m_SuccessMainHt = PulsingHeart(m, successHolder, "SuccessMainHt", 90.0f, 1);
    effect->m_SuccessSubHtP = m.Handle(At(m, node, "SuccessSubHtP", false, 0.0f, 0.0f));
    typename Maker::Node tripleHolder = GrowingHolder(m, node, "Success3MainHtP");
    effect->m_Success3MainHtP = m.Handle(tripleHolder);
    // Differs from the plain success in its size, 130 against 90, and in pulsing twice instead of
    // once.
    effect->m_Success3MainHt = PulsingHeart(m, tripleHolder, "Success3MainHt", 130.0f, 2);
    effect->m_Success3SubHtP = m.Handle(At(m, node, "Success3SubHtP", false, 0.0f, 0.0f));

    typename Maker::Node wheel = GrowingHolder(m, node, "Wheel");
    // The picture is a child at z 1 with the lowest heart depth, so the wheel grows with its
    // holder and stays behind the hearts.
    m.Sprite(At(m, wheel, "Picture", true, 0.0f, 0.0f, 1.0f), "white", 200.0f, 200.0f, kHeartDepth)->mColor =
        KestoEngine::Color(1.0f, 0.85f, 0.9f, 0.6f);
    effect->m_Wheel = m.Handle(wheel);
    // At z 0.5 the ring lies between the wheel's picture at 1 and the hearts at 0.
    typename Maker::Node ring = At(m, node, "PinkRing", false, 0.0f, 0.0f, 0.5f);
    m.Sprite(At(m, ring, "Picture", true, 0.0f, 0.0f), "white", 170.0f, 170.0f, kHeartDepth + 1)->mColor =
        KestoEngine::Color(1.0f, 0.4f, 0.7f, 0.6f);
    // The turn and the fade below both last 2 seconds, so when started together the ring completes
    // one full turn just as its fade ends. Change both durations together.
    auto* turn = Tween<game::Tween360Rotation>(m, ring, 2.0f);
    turn->to = Vector3(0.0f, 0.0f, 360.0f);
    auto* ringFade = Tween<zunda::TweenAlpha>(m, ring, 2.0f);
    ringFade->from = 1.0f;
    ringFade->to = 0.0f;
    effect->m_PinkRing = m.Handle(ring);
    typename Maker::Node flash = At(m, node, "FlashRingParent", true, 0.0f, 0.0f);
    effect->m_FlashRing =
        m.template Behaviour<game::UISpriteAnimationInstant>(At(m, flash, "FlashRing", true, 0.0f, 0.0f), true);
    for (int i = 0; i < 2; ++i)
    {
        // The light is inactive and its image active, so activating the light alone is enough to
        // show both.
        typename Maker::Node light = At(m, node, ("CrossLight" + std::to_string(i)).c_str(), false, 0.0f, 0.0f);
        typename Maker::Node image = At(m, light, "LightImg", true, 0.0f, 0.0f);
        m.Sprite(image, "white", 240.0f, 12.0f, kHeartDepth)->mColor = KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.7f);
        effect->m_CrossLights->Add(crosslight::CrossLightParts(m, light, image, 0.3f));
    }
    for (int i = 0; i < 3; ++i)
    {
        // Spreads the three starts evenly: -120, 0 and 120 for i = 0, 1 and 2, all at height 200.
        const float x = -120.0f + 120.0f * static_cast<float>(i);
        // The turning holder is separate from the heart and stays where it is placed, so it can
        // serve as the start point of the fall below.
        typename Maker::Node spin = At(m, node, ("Falling" + std::to_string(i)).c_str(), true, x, 200.0f);
        auto* turning = Tween<game::Tween360Rotation>(m, spin, 1.0f);
        turning->to = Vector3(0.0f, 0.0f, 360.0f);
        typename Maker::Node heart = At(m, spin, "Heart", false, 0.0f, 0.0f);
        m.Sprite(heart, "white", 36.0f, 36.0f, kHeartDepth + 1)->mColor = KestoEngine::Color(1.0f, 0.3f, 0.6f, 1.0f);
        auto* fall = Tween<zunda::TweenTransform>(m, heart, kHeartFallSeconds);
        fall->from = m.TransformOf(spin);
        // The target is the effect's own node, so all three hearts converge on the centre, where
        // the main hearts are.
        fall->to = m.TransformOf(node);
        auto* fade = Tween<zunda::TweenAlpha>(m, heart, kHeartFallSeconds);
        // Runs the other way from the fades above: the heart appears during its fall and is fully
        // visible when it lands.
        fade->from = 0.0f;
        fade->to = 1.0f;
        effect->m_FallingHearts->Add(m.Handle(heart));
    }
    return effect;
}
} // namespace affection

// The result is the popup component on the new root, with its fields already set. Its `arBtns`
// must have at least three slots and its `arPosY` at least one value as soon as the Maker returns
// the component, because both are indexed here.
template <class Maker> game::BattleTeamAffectionPopup* TeamAffectionPopup(Maker& m, typename Maker::Node parent)
{
    using namespace affection;
    typename Maker::Node root = m.Object("BattleTeamAffectionPopup", parent, true);
    // The plate a step behind the popup's texts, so the pictures' draw call is drawn first.
    m.Sprite(At(m, root, "Back", true, 0.0f, 0.0f, 1.0f), "bar", 900.0f, 600.0f, kDepth);
    auto* popup = m.template Behaviour<game::BattleTeamAffectionPopup>(root, true);

    typename Maker::Node card = Panel(m, root, "TeamAffectionCard", kCardX, -kSlideIn);
    popup->ParentTeamAffectionCard = m.TransformOf(card);
    typename Maker::Node cardPictures = At(m, card, "Pictures", true, 0.0f, 0.0f);
    popup->SprCardBg =
        m.Sprite(At(m, cardPictures, "SprCardBg", true, 0.0f, 0.0f), "white", 180.0f, 250.0f, kDepth + 1);
    typename Maker::Node texture = At(m, cardPictures, "TexCard", true, 0.0f, 0.0f, -1.0f);
    // The texture gets its size from the node's scale, not from a width and height as the sprites
    // do. 170 by 240 on the 180 by 250 background leaves a rim of 5 on each side.
    m.Scale(texture, Vector3(170.0f, 240.0f, 1.0f));
    popup->TexCard = m.template Behaviour<zunda::UITexture>(texture, true);
    popup->TexCard->mDepth = kDepth + 2;
    // Bubble needs a plain label pointer to write to, so a local takes it and is then assigned to
    // the popup's field.
    zunda::UILabel* cardSpeech = nullptr;
    popup->SpeechBubbleCard = m.Handle(Bubble(m, card, "SpeechBubbleCard", "LabelCardSpeech", cardSpeech));
    popup->LabelCardSpeech = cardSpeech;

    typename Maker::Node user = Panel(m, root, "TeamAffectionUser", kUserX, kSlideIn);
    popup->ParentTeamAffectionUser = m.TransformOf(user);
    // The two figures share one place, size and depth and both start inactive, so only one should
    // be shown at a time.
    popup->SprUserMan = m.Sprite(At(m, user, "SprUserMan", false, 0.0f, 0.0f), "white", 160.0f, 240.0f, kDepth + 1);
    popup->SprUserWoman = m.Sprite(At(m, user, "SprUserWoman", false, 0.0f, 0.0f), "white", 160.0f, 240.0f, kDepth + 1);
    zunda::UILabel* userSpeech = nullptr;
    popup->SpeechBubbleUser = m.Handle(Bubble(m, user, "SpeechBubbleUser", "LabelUserSpeech", userSpeech));
    popup->LabelUserSpeech = userSpeech;

    for (int i = 0; i < 3; ++i)
    {
        // Gives -120, -180 and -240. With a height of 50 and a step of 60, neighbouring answers
        // are 10 apart and their press areas do not overlap.
        const float y = -120.0f - i * 60.0f;
        typename Maker::Node node = At(m, root, ("Btn" + std::to_string(i)).c_str(), false, 0.0f, y, -3.0f);
        m.Sprite(At(m, node, "Face", true, 0.0f, 0.0f), "panel", 520.0f, 50.0f, kDepth + 7);
        // The same size as the face, so the area that reacts to a press is the one that is seen.
        m.Collider(node, 520.0f, 50.0f);
        auto* message = m.template Behaviour<zunda::UIButtonMessage>(node, true);
        // The message goes to the button's own node, where the CBattleTeamAffectionBtn added below
        // receives it. The function is given by name, so renaming the method there means changing
        // the string here.
        message->target = m.Handle(node);
        message->functionName = brask::String::New("ButtonClick");
        auto* slide = m.template Behaviour<zunda::TweenPosition>(node, false);
        // Both ends repeat the row's y and the z of -3 given to At, so the slide is purely
        // horizontal and the answer stays in front of the panels.
        slide->from = Vector3(-600.0f, y, -3.0f);
        slide->to = Vector3(0.0f, y, -3.0f);
        slide->duration = kSlideSeconds;
        auto* fade = m.template Behaviour<game::TweenAlphaGroup>(node, false);
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = kSlideSeconds;
        auto* button = m.template Behaviour<game::CBattleTeamAffectionBtn>(node, true);
        button->LabelTop = m.Label(node, "LabelTop", -200.0f, 0.0f);
        button->LabelTop->mDepth = kDepth + 8;
        button->LabelTalk = m.Label(node, "LabelTalk", 40.0f, 0.0f);
        button->LabelTalk->mDepth = kDepth + 8;
        (*popup->arBtns)[i] = button;
    }

    // The starting height is read from the popup's own table rather than repeated here. Both
    // labels take the same first entry and so begin in the same spot.
    popup->LabelSuccess = m.Label(root, "LabelSuccess", 0.0f, (*popup->arPosY)[0]);
    popup->LabelSuccess->mDepth = kDepth + 9;
    popup->LabelFail = m.Label(root, "LabelFail", 0.0f, (*popup->arPosY)[0]);
    popup->LabelFail->mDepth = kDepth + 9;

    // Inactive as a whole, so the back, hearts and texts below appear together when it is
    // activated. Its z of -5 puts it in front of the answers at -3.
    typename Maker::Node result = At(m, root, "Result", false, 0.0f, 0.0f, -5.0f);
    popup->ParentResult = m.TransformOf(result);
    m.Sprite(At(m, result, "Back", true, 0.0f, 0.0f), "bar", 600.0f, 300.0f, kDepth + 10);
    typename Maker::Node hearts = At(m, result, "Heart", true, 0.0f, 60.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The hearts stand at -80, 0 and 80, which leaves gaps of 20 between pictures 60 wide.
        // Each is inactive on its own, so showing the result does not by itself show any of them.
        zunda::UISprite* heart =
            m.Sprite(At(m, hearts, ("Enable" + std::to_string(i)).c_str(), false, -80.0f + i * 80.0f, 0.0f), "panel",
                     60.0f, 60.0f, kDepth + 11);
        heart->mType = zunda::UISprite::Type::Filled;
    }
    popup->LabelResultEffect = m.Label(result, "LabelResultEffect", 0.0f, -20.0f);
    popup->LabelResultEffect->mDepth = kDepth + 11;
    popup->LabelResultPoint = m.Label(result, "LabelResultPoint", 0.0f, -70.0f);
    popup->LabelResultPoint->mDepth = kDepth + 11;
    // One step nearer than the result panel, and its back is a depth above the result's texts, so
    // the reward is not hidden when both are shown.
    typename Maker::Node reward = At(m, root, "MaxLoveReward", false, 0.0f, -200.0f, -6.0f);
    popup->ParentMaxLoveReward = m.TransformOf(reward);
    m.Sprite(At(m, reward, "Back", true, 0.0f, 0.0f), "panel", 400.0f, 60.0f, kDepth + 12);
    // The effect hangs from the root and not from the result panel, so it can play while that
    // panel is still inactive.
    popup->m_TaEffect = HeartEffect(m, root);
    return popup;
}
} // namespace content
