#pragma once
// The cut-in effects and the battle panel of the "Battle" tree, with every part their components
// bind and the short times authored on them (the Maker is BuildBattleTree's):
//   - the duel "CompeteEffect": the card groups "ParentLeft"/"ParentRight" (an entrance list of a
//     slide and a settle, the picture and its white silhouette with its fades), the HP labels, the
//     ball "ParentBattleBall"/"BattleBall" (a list of two moves and a fade), the two strikes (the
//     second's list of a fade in and out), the flash blinker and the back burst;
//   - the great overlay "CompeteGreat", the goal "GoalEffect" (the still and shaking net, the
//     ball's three flight steps, its shake and scale, the popup with the reward box and the two
//     scorer slides), the kick-off "Kickoff" (coin flip-books, the band with its switch, the text)
//     and the long pass "LongPass" (the ball group with its rise and fall, spin and scale);
//   - "BattlePanel": the background "BG" with its fades, the zoom effect, the fight effect's two
//     flip-books, the shot ball (flight, spin, scale, fade), the trail, the shot result flip-books,
//     the minimap with its clip window and frames, the time-over sign, the keeper box and the
//     active-skill box.
#include <string>

#include "game/battle-ui/BattleCompeteEffect.h"
#include "game/battle-ui/BattleCompeteGreat.h"
#include "game/battle-ui/BattleGoalEffect.h"
#include "game/battle-ui/BattleKickoff.h"
#include "game/battle-ui/BattleLongPass.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CBallShootEffect.h"
#include "game/battle-ui/CBattleActiveSkillInfo.h"
#include "game/battle-ui/CBattleGKInfo.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content::battlecutin
{
using KestoEngine::Vector3;

// The cut-ins draw in front of the head-up display.
constexpr int kDepth = 60;
// The active skill's box: in front of the card views' texts (battletree::kCardTextLift), its top
// where the rival's command backdrop ends, its bottom clear of the acting card's attack info, which
// stands higher over a card pushed into the line ahead.
constexpr float kSkillBoxY = 40.0f;
constexpr float kSkillBoxZ = -30.0f;
// The skill's icon, of the skill icons' atlas (a draw call of its own), stands nearer the camera
// than the box's bar, so that it is drawn over it.
constexpr float kSkillIconLift = -1.0f;
constexpr float kSkillBoxHeight = 50.0f;
// The duel's card entrance (a slide, then a settle), its strikes (in, then out), flashes and burst.
constexpr float kEntrance[2] = {0.2f, 0.25f};
constexpr float kStrike[2] = {0.15f, 0.2f};
constexpr float kFlashSeconds = 0.1f;
constexpr float kBurstSeconds = 0.2f;
constexpr float kCardWidth = 200.0f;
constexpr float kCardHeight = 260.0f;
constexpr float kCardX = 250.0f;
constexpr float kCardY = 40.0f;
// The goal ball's three flight steps and the scorer slides.
constexpr float kGoalStepSeconds = 0.15f;
constexpr float kGoalSlideSeconds = 0.3f;
// Every flip-book of these effects plays its frames at this rate.
constexpr float kFramesPerSecond = 10.0f;
// The shot ball's flight and spin, the boxes' and the minimap's slides, the background's fades.
constexpr float kShotFlightSeconds = 0.4f;
constexpr float kShotSpinSeconds = 0.3f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kFadeSeconds = 0.2f;

template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, Vector3 at)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, at);
    return node;
}

template <class Maker, class T> T* Tween(Maker& m, typename Maker::Node node, float duration)
{
    T* tween = m.template Behaviour<T>(node, false);
    tween->duration = duration;
    return tween;
}

template <class Maker>
zunda::TweenPosition* Slide(Maker& m, typename Maker::Node node, Vector3 from, Vector3 to, float seconds)
{
    auto* tween = Tween<Maker, zunda::TweenPosition>(m, node, seconds);
    tween->from = from;
    tween->to = to;
    return tween;
}

template <class Maker> zunda::TweenAlpha* Fade(Maker& m, typename Maker::Node node, float from, float to, float seconds)
{
    auto* tween = Tween<Maker, zunda::TweenAlpha>(m, node, seconds);
    tween->from = from;
    tween->to = to;
    return tween;
}

template <class Maker>
zunda::TweenScale* Grow(Maker& m, typename Maker::Node node, Vector3 from, Vector3 to, float seconds)
{
    auto* tween = Tween<Maker, zunda::TweenScale>(m, node, seconds);
    tween->from = from;
    tween->to = to;
    return tween;
}

// A picture of `w` × `h` (a texture widget, its node scaled to its size).
template <class Maker> zunda::UITexture* Picture(Maker& m, typename Maker::Node node, float w, float h, int depth)
{
    m.Scale(node, Vector3(w, h, 1.0f));
    auto* picture = m.template Behaviour<zunda::UITexture>(node, true);
    picture->mDepth = depth;
    return picture;
}

// A one-shot flip-book of the atlas frames "<prefix>0", "<prefix>1", ... on a sprite of its own.
template <class Maker>
game::UISpriteAnimationInstant* OneShot(Maker& m, typename Maker::Node node, const char* prefix, float size)
{
    m.Sprite(node, (std::string(prefix) + "0").c_str(), size, size, kDepth + 2);
    auto* anim = m.template Behaviour<game::UISpriteAnimationInstant>(node, true);
    anim->set_namePrefix(brask::String::New(prefix));
    anim->set_framesPerSecond(kFramesPerSecond);
    return anim;
}

// ---- The duel

template <class Maker> game::BattleCompeteEffect* CompeteEffect(Maker& m, typename Maker::Node panel)
{
    typename Maker::Node effect = At(m, panel, "CompeteEffect", false, Vector3(0, 0, -20.0f));
    // The duel draws in a panel of its own. Batches of different materials are ordered by their
    // distance alone, and a batch's distance is its bounds' centre: in the match's panel the label
    // batch spans every label of the match, centred behind the duel, so the HP numbers drew beneath
    // the card pictures. Here the label batch holds only the HP numbers, set in front.
    m.template Behaviour<zunda::UIPanel>(effect, true);
    // The parts first, so the effect's references are bound when it wakes.
    typename Maker::Node back = At(m, effect, "ParentBackEffect", false, Vector3(0, kCardY, 5.0f));
    zunda::UISprite* burst = m.Sprite(back, "white", 1000.0f, 360.0f, kDepth);
    burst->mColor = KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.3f);
    Fade(m, back, 0.0f, 1.0f, kBurstSeconds);
    KestoEngine::Transform* sides[2] = {};
    zunda::UITexture* pictures[2] = {};
    zunda::UITexture* flashes[2] = {};
    zunda::UILabel* labels[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        // The player's card on the left (negative x), the other side's on the right.
        const float sign = i == 0 ? -1.0f : 1.0f;
        const Vector3 rest(sign * kCardX, kCardY, 0.0f);
        const Vector3 settle(sign * (kCardX + 30.0f), kCardY, 0.0f);
        typename Maker::Node side = At(m, effect, i == 0 ? "ParentLeft" : "ParentRight", false, rest);
        auto* entrance = m.template Behaviour<game::CListTween>(side, true);
        entrance->TweenList->Add(Slide(m, side, Vector3(sign * 700.0f, kCardY, 0.0f), settle, kEntrance[0]));
        entrance->TweenList->Add(Slide(m, side, settle, rest, kEntrance[1]));
        pictures[i] = Picture(m, At(m, side, i == 0 ? "TexLeftCard" : "TexRightCard", true, {}), kCardWidth,
                              kCardHeight, kDepth + 4);
        typename Maker::Node flashNode = At(m, side, i == 0 ? "TexLeftCardFlash" : "TexRightCardFlash", false, {});
        flashes[i] = Picture(m, flashNode, kCardWidth, kCardHeight, kDepth + 5);
        auto* fades = m.template Behaviour<game::CFadeInOut>(flashNode, true);
        fades->FadeIn = Fade(m, flashNode, 0.0f, 1.0f, kFlashSeconds);
        fades->FadeOut = Fade(m, flashNode, 1.0f, 0.0f, kFlashSeconds);
        labels[i] = m.Label(effect, i == 0 ? "LabelLeftHP" : "LabelRightHP", rest.x, rest.y - 65.0f);
        labels[i]->mDepth = kDepth + 8;
        sides[i] = m.TransformOf(side);
    }
    typename Maker::Node ballGroup = At(m, effect, "ParentBattleBall", false, Vector3(0, kCardY, -2.0f));
    typename Maker::Node ball = At(m, ballGroup, "BattleBall", true, {});
    zunda::UISprite* ballSprite = m.Sprite(ball, "ball", 60.0f, 60.0f, kDepth + 7);
    auto* moves = m.template Behaviour<game::CListTween>(ball, true);
    moves->TweenList->Add(Tween<Maker, zunda::TweenPosition>(m, ball, 0.15f));
    moves->TweenList->Add(Tween<Maker, zunda::TweenPosition>(m, ball, 0.3f));
    Fade(m, ball, 1.0f, 0.0f, 0.12f);
    typename Maker::Node hit1 = At(m, ballGroup, "SprBattleBallHit1", false, {});
    zunda::UISprite* hit1Sprite = m.Sprite(hit1, "white", 120.0f, 120.0f, kDepth + 6);
    typename Maker::Node hit2 = At(m, ballGroup, "SprBattleBallHit2", false, {});
    zunda::UISprite* hit2Sprite = m.Sprite(hit2, "white", 200.0f, 40.0f, kDepth + 6);
    auto* strike = m.template Behaviour<game::CListTween>(hit2, true);
    strike->TweenList->Add(Fade(m, hit2, 0.0f, 1.0f, kStrike[0]));
    strike->TweenList->Add(Fade(m, hit2, 1.0f, 0.0f, kStrike[1]));
    typename Maker::Node flashGroup = At(m, effect, "FlashEffect", true, {});
    typename Maker::Node blink = At(m, flashGroup, "FlashSwitch", true, Vector3(0, kCardY, 0));
    zunda::UISprite* blinkSprite = m.Sprite(blink, "white", 1000.0f, 360.0f, kDepth + 9);
    blinkSprite->mColor = KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    auto* blinker = m.template Behaviour<game::CSwitchOnOff2>(blink, false);
    blinker->Target = blinkSprite;
    blinker->SwitchCount = 4;
    blinker->TickTime = 0.03f;
    blinker->TotalTime = 60.0f;
    blinker->Destory = false;
    typename Maker::Node gray = At(m, effect, "TexGrayCard", false, {});

    auto* duel = m.template Behaviour<game::BattleCompeteEffect>(effect, true);
    duel->ParentLeft = sides[0];
    duel->TexLeftCard = pictures[0];
    duel->TexLeftCardFlash = flashes[0];
    duel->ParentRight = sides[1];
    duel->TexRightCard = pictures[1];
    duel->TexRightCardFlash = flashes[1];
    duel->TexGrayCard = Picture(m, gray, kCardWidth, kCardHeight, kDepth + 3);
    duel->LabelLeftHP = labels[0];
    duel->LabelRightHP = labels[1];
    duel->FlashEffectObject = m.Handle(flashGroup);
    duel->FlashSwitchOnOff2 = blinker;
    duel->ParentBattleBall = m.TransformOf(ballGroup);
    duel->BattleBall = m.TransformOf(ball);
    duel->SprBattleBall = ballSprite;
    duel->SprBattleBallHit1 = hit1Sprite;
    duel->SprBattleBallHit2 = hit2Sprite;
    duel->ParentBackEffect = m.TransformOf(back);
    return duel;
}

template <class Maker> game::BattleCompeteGreat* CompeteGreat(Maker& m, typename Maker::Node panel)
{
    typename Maker::Node great = At(m, panel, "CompeteGreat", false, Vector3(0, 200.0f, -22.0f));
    typename Maker::Node anim = At(m, great, "ParentSprAnim", false, {});
    m.Sprite(anim, "white", 300.0f, 80.0f, kDepth + 10)->mColor = KestoEngine::Color(1.0f, 0.8f, 0.1f, 0.6f);
    typename Maker::Node text = At(m, great, "SprGreat", true, {});
    m.Sprite(text, "white", 240.0f, 60.0f, kDepth + 11);
    auto* pop = Grow(m, text, Vector3(0, 0, 1), Vector3(240.0f, 60.0f, 1.0f), kSlideSeconds);
    auto* overlay = m.template Behaviour<game::BattleCompeteGreat>(great, true);
    overlay->ParentSprAnim = m.Handle(anim);
    overlay->TwScaleSprGreat = pop;
    return overlay;
}

// ---- The goal

template <class Maker> game::BattleGoalEffect* GoalEffect(Maker& m, typename Maker::Node panel)
{
    typename Maker::Node effect = At(m, panel, "GoalEffect", false, Vector3(0, 0, -24.0f));
    typename Maker::Node net = At(m, effect, "ParentNet", true, Vector3(0, 150.0f, 0));
    m.Sprite(net, "white", 400.0f, 160.0f, kDepth);
    typename Maker::Node shaking = At(m, effect, "ParentNetEffect", false, Vector3(0, 150.0f, 0));
    auto* netSwitch = m.template Behaviour<game::CSwitchSprite>(shaking, true);
    netSwitch->TickTime = 0.05f;
    netSwitch->TotalTime = 60.0f;
    for (const char* name : {"Net0", "Net1"})
        netSwitch->SwitchList->Add(m.Sprite(At(m, shaking, name, true, {}), "white", 400.0f, 160.0f, kDepth));
    typename Maker::Node flight = At(m, effect, "ParentEffect", true, {});
    typename Maker::Node ball = At(m, flight, "Ball", true, Vector3(0, -200.0f, -1.0f));
    m.Sprite(ball, "ball", 90.0f, 90.0f, kDepth + 2);
    auto* steps = m.template Behaviour<game::CListTween>(ball, true);
    const Vector3 path[4] = {Vector3(0, -200.0f, -1.0f), Vector3(0, 0, -1.0f), Vector3(0, 120.0f, -1.0f),
                             Vector3(0, 150.0f, -1.0f)};
    for (int i = 0; i < 3; ++i)
        steps->TweenList->Add(Slide(m, ball, path[i], path[i + 1], kGoalStepSeconds));
    auto* shake = m.template Behaviour<game::CShakePosition>(ball, false);
    auto* scale = Grow(m, ball, Vector3(90.0f, 90.0f, 1.0f), Vector3(60.0f, 60.0f, 1.0f), kSlideSeconds);
    auto* ballScale = m.template Behaviour<game::BattleGoalEffectBall>(ball, true);
    ballScale->TwScaleOrigin = scale;
    typename Maker::Node popup = At(m, effect, "ParentPopupGoal", false, Vector3(0, -60.0f, 0));
    m.Sprite(At(m, popup, "Back", true, {}), "bar", 520.0f, 160.0f, kDepth + 3);
    typename Maker::Node reward = At(m, popup, "SprGoalReward", false, Vector3(180.0f, 0, 0));
    zunda::UISprite* rewardBox = m.Sprite(reward, "white", 80.0f, 80.0f, kDepth + 4);
    zunda::TweenPosition* slides[2] = {};
    zunda::UITexture* scorers[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        const float sign = i == 0 ? -1.0f : 1.0f;
        typename Maker::Node slide = At(m, effect, i == 0 ? "TwPosUser" : "TwPosRival", false, {});
        slides[i] =
            Slide(m, slide, Vector3(sign * 800.0f, -60.0f, 0), Vector3(sign * 300.0f, -60.0f, 0), kGoalSlideSeconds);
        scorers[i] =
            Picture(m, At(m, slide, i == 0 ? "TexCardUser" : "TexCardRival", true, {}), 160.0f, 200.0f, kDepth + 5);
    }
    auto* goal = m.template Behaviour<game::BattleGoalEffect>(effect, true);
    goal->ParentNet = m.TransformOf(net);
    goal->ParentNetEffect = netSwitch;
    goal->ParentEffect = m.TransformOf(flight);
    goal->BallListTween = steps;
    goal->BallShake = shake;
    goal->GoalEffectBall = ballScale;
    goal->ParentPopupGoal = m.TransformOf(popup);
    goal->SprGoalReward = rewardBox;
    goal->TwPosUser = slides[0];
    goal->TwPosRival = slides[1];
    goal->TexCardUser = scorers[0];
    goal->TexCardRival = scorers[1];
    return goal;
}

// ---- The kick-off

template <class Maker> game::BattleKickoff* Kickoff(Maker& m, typename Maker::Node panel)
{
    typename Maker::Node effect = At(m, panel, "Kickoff", false, Vector3(0, 0, -26.0f));
    typename Maker::Node band = At(m, effect, "SprBlackBG", false, {});
    zunda::UISprite* bandSprite = m.Sprite(band, "kickOffBG", 1000.0f, 240.0f, kDepth);
    auto* bandSwitch = m.template Behaviour<game::CSwitchPosition>(band, false);
    bandSwitch->Target = m.TransformOf(band);
    bandSwitch->SwitchCount = 4;
    bandSwitch->TickTime = 0.05f;
    bandSwitch->TotalTime = 60.0f;
    bandSwitch->Destory = false;
    auto* flip = OneShot(m, At(m, effect, "SprAnimWinFlippingCoin", false, {}), "coinFlip_", 120.0f);
    auto* winUser = OneShot(m, At(m, effect, "SprAnimWinCoinUser", false, {}), "coinWinUser_", 120.0f);
    auto* winRival = OneShot(m, At(m, effect, "SprAnimWinCoinRival", false, {}), "coinWinRival_", 120.0f);
    auto* coinEffect = OneShot(m, At(m, effect, "SprAnimCoinWinEff", false, {}), "coinEff_", 160.0f);
    auto* ring = OneShot(m, At(m, effect, "SprAnimEffectRing", false, {}), "ring_", 200.0f);
    zunda::UISprite* coin = m.Sprite(At(m, effect, "SprWinCoin", false, {}), game::BattleKickoff::c_strWinCoinUser,
                                     120.0f, 120.0f, kDepth + 3);
    typename Maker::Node text = At(m, effect, "ParentKickoffText", false, Vector3(0, -120.0f, 0));
    m.Sprite(At(m, text, "SprText", true, {}), "white", 300.0f, 60.0f, kDepth + 4);
    Grow(m, text, Vector3(0, 0, 1), Vector3(1, 1, 1), kSlideSeconds);
    auto* textFade = m.template Behaviour<game::TweenAlphaGroup>(text, false);
    textFade->from = 0.0f;
    textFade->to = 1.0f;
    textFade->duration = kSlideSeconds;
    typename Maker::Node textEffect = At(m, effect, "ParentTextEffect", false, Vector3(0, -120.0f, 0));
    m.Sprite(At(m, textEffect, "SprGlow", true, {}), "white", 360.0f, 80.0f, kDepth + 3)->mColor =
        KestoEngine::Color(1.0f, 1.0f, 0.6f, 0.4f);
    auto* kickoff = m.template Behaviour<game::BattleKickoff>(effect, true);
    kickoff->SprAnimWinFlippingCoin = flip;
    kickoff->SprAnimWinCoinUser = winUser;
    kickoff->SprAnimWinCoinRival = winRival;
    kickoff->SprAnimCoinWinEff = coinEffect;
    kickoff->SprAnimEffectRing = ring;
    kickoff->SprBlackBG = bandSprite;
    kickoff->SprWinCoin = coin;
    kickoff->ParentKickoffText = m.TransformOf(text);
    kickoff->ParentTextEffect = m.TransformOf(textEffect);
    return kickoff;
}

// ---- The long pass

template <class Maker> game::BattleLongPass* LongPass(Maker& m, typename Maker::Node panel)
{
    typename Maker::Node effect = At(m, panel, "LongPass", true, Vector3(0, 0, -18.0f));
    // Hidden until a pass shows it.
    typename Maker::Node group = At(m, effect, "ParentBall", false, {});
    typename Maker::Node ball = At(m, group, "Ball", true, {});
    m.Sprite(ball, "ball", 50.0f, 50.0f, kDepth + 1);
    auto* longPass = m.template Behaviour<game::BattleLongPass>(effect, true);
    longPass->ParentBall = m.TransformOf(group);
    longPass->TwPosBall = Tween<Maker, zunda::TweenPosition>(m, group, game::BattleLongPass::c_fStartMoveTime);
    longPass->TwRotBall = Tween<Maker, game::Tween360Rotation>(m, group, game::BattleLongPass::c_fStartMoveTime);
    longPass->TwScaleBall =
        Grow(m, group, Vector3(1, 1, 1), Vector3(1.6f, 1.6f, 1.0f), game::BattleLongPass::c_fStartMoveTime);
    return longPass;
}

// ---- The battle panel

template <class Maker> game::BattlePanelManager* BattlePanel(Maker& m, typename Maker::Node root)
{
    typename Maker::Node panel = At(m, root, "BattlePanel", true, Vector3(0, 0, -16.0f));
    // The background behind a sequence, with its two fades.
    typename Maker::Node bg = At(m, panel, "BG", false, Vector3(0, 0, 10.0f));
    zunda::UISprite* bgSprite = m.Sprite(bg, "white", 1200.0f, 700.0f, kDepth - 20);
    bgSprite->mColor = KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    auto* bgFade = m.template Behaviour<game::CFadeInOut>(bg, true);
    bgFade->FadeIn = Fade(m, bg, 0.0f, 1.0f, kFadeSeconds);
    bgFade->FadeOut = Fade(m, bg, 1.0f, 0.0f, kFadeSeconds);
    typename Maker::Node actions = At(m, panel, "ActionList", false, {});
    typename Maker::Node targets = At(m, panel, "TargetEffect", false, {});
    typename Maker::Node zoom = At(m, panel, "ZoomEffect", false, {});
    m.Sprite(At(m, zoom, "Vignette", true, {}), "white", 1200.0f, 700.0f, kDepth - 19)->mColor =
        KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.15f);
    // The fight effect's back and front flip-books.
    typename Maker::Node fight = At(m, panel, "FightEffect", false, {});
    typename Maker::Node fightBack = At(m, fight, "FightBackEffect", false, Vector3(0, 0, 2.0f));
    OneShot(m, At(m, fightBack, "SprAnimEffect", true, {}), "fightEff_", 300.0f);
    typename Maker::Node fightFront = At(m, fight, "FightFrontEffect", false, Vector3(0, 0, -2.0f));
    OneShot(m, At(m, fightFront, "SprAnimEffect", true, {}), "fightEff_", 200.0f);
    // The shot: its ball group (flight) with the spinning ball (scale, fade), the trail, the results.
    typename Maker::Node shoot = At(m, panel, "ShootEffect", false, {});
    typename Maker::Node ballGroup = At(m, shoot, "BallShoot", true, {});
    Tween<Maker, zunda::TweenPosition>(m, ballGroup, kShotFlightSeconds);
    typename Maker::Node ball = At(m, ballGroup, "Ball", false, {});
    Tween<Maker, game::Tween360Rotation>(m, ball, kShotSpinSeconds);
    Grow(m, ball, Vector3(1, 1, 1), Vector3(0.8f, 0.8f, 1.0f), kShotFlightSeconds);
    Fade(m, ball, 1.0f, 0.0f, kFadeSeconds);
    m.Sprite(At(m, ball, "SprBall", true, {}), "ball", 56.0f, 56.0f, kDepth + 1);
    typename Maker::Node trail = At(m, shoot, "BallShootEffect", true, {});
    zunda::UISprite* trailSprite =
        m.Sprite(At(m, trail, "SprTrail", true, Vector3(0, -40.0f, 0)), "white", 20.0f, 80.0f, kDepth);
    trailSprite->mColor = KestoEngine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    auto* shotTrail = m.template Behaviour<game::CBallShootEffect>(trail, true);
    shotTrail->ParentBallShoot = m.Handle(ballGroup);
    shotTrail->SprBallEffect = trailSprite;
    typename Maker::Node success = At(m, shoot, "ShootSuccess", false, {});
    OneShot(m, At(m, success, "SprAnimEffect", true, {}), "shootOk_", 120.0f);
    typename Maker::Node successEffect = At(m, shoot, "ShootSuccessEffect", false, {});
    m.Sprite(At(m, successEffect, "SprEffect", true, {}), "white", 200.0f, 200.0f, kDepth + 2)->mColor =
        KestoEngine::Color(1.0f, 0.9f, 0.2f, 0.5f);
    Grow(m, successEffect, Vector3(0.5f, 0.5f, 1.0f), Vector3(1.5f, 1.5f, 1.0f), kSlideSeconds);
    typename Maker::Node fail = At(m, shoot, "ShootFail", false, {});
    OneShot(m, At(m, fail, "SprAnimEffect", true, {}), "shootNg_", 120.0f);
    // The minimap slides in from the right; its clip window shows the line in play.
    typename Maker::Node minimap = At(m, panel, "Minimap", false, Vector3(700.0f, 0, 0));
    Slide(m, minimap, Vector3(700.0f, 0, 0), Vector3(0, 0, 0), kSlideSeconds);
    typename Maker::Node clip = At(m, minimap, "ClipMap", true, {});
    auto* clipPanel = m.template Behaviour<zunda::UIPanel>(clip, true);
    clipPanel->mClipping = zunda::UIDrawCall::Clipping::HardClip;
    clipPanel->mClipRange = KestoEngine::Vector4(485.0f, -150.0f, 60.0f, 80.0f);
    auto* clipMove = m.template Behaviour<game::CPanelClippingMove>(clip, false);
    clipMove->m_ClipPanel = clipPanel;
    clipMove->TotalMoveTime = game::BattlePanelManager::c_fMinimapMoveTime;
    m.Sprite(At(m, clip, "Lines", true, Vector3(485.0f, -150.0f, 0)), "bar", 60.0f, 240.0f, kDepth - 2);
    for (const char* frame : {"FrameUser", "FrameRival"})
        m.Sprite(At(m, clip, frame, false, Vector3(485.0f, -150.0f, 0)), "white", 60.0f, 80.0f, kDepth - 1);
    typename Maker::Node timeOver = At(m, panel, "TimeOver", false, {});
    m.Sprite(At(m, timeOver, "SprTimeOver", true, {}), "white", 400.0f, 100.0f, kDepth + 5);
    // The keeper box and the active-skill box slide in from the top and from the left.
    typename Maker::Node keeper = At(m, panel, "GKInfo", false, Vector3(0, 400.0f, 0));
    m.Sprite(At(m, keeper, "Back", true, {}), "bar", 260.0f, 90.0f, kDepth - 4);
    auto* keeperBox = m.template Behaviour<game::CBattleGKInfo>(keeper, true);
    keeperBox->SprGKIcon =
        m.Sprite(At(m, keeper, "SprGKIcon", true, Vector3(-100.0f, 0, 0)), "white", 60.0f, 60.0f, kDepth - 3);
    keeperBox->LabelHP = m.Label(keeper, "LabelHP", 40.0f, 16.0f);
    typename Maker::Node hpBar = At(m, keeper, "ProgressHP", true, Vector3(-20.0f, -20.0f, 0));
    typename Maker::Node hpFill = At(m, hpBar, "Foreground", true, {});
    m.Sprite(hpFill, "white", 140.0f, 8.0f, kDepth - 3)->mPivot = zunda::UIWidget::Pivot::Left;
    keeperBox->ProgressHP = m.template Behaviour<zunda::UISlider>(hpBar, true);
    keeperBox->ProgressHP->foreground = m.TransformOf(hpFill);
    keeperBox->SprGKCard =
        m.Sprite(At(m, keeper, "SprGKCard", true, Vector3(-60.0f, 0, 0)), "white", 50.0f, 50.0f, kDepth - 3);
    keeperBox->TwPosGKInfo = Slide(m, keeper, Vector3(0, 400.0f, 0), Vector3(0, 250.0f, 0), kSlideSeconds);
    // The bar holds the icon, the effect's mark and, after them, a description of one line (it
    // starts at the mark's right and runs right), with the side's cap at its end; out, it lies
    // wholly left of the screen.
    // The box is a panel of its own in front of the cards and their texts (the pictures are draw
    // calls of their own, sorted by distance), across the pitch's middle between the rival's side
    // and the attack's line, where it covers no card.
    typename Maker::Node skill = At(m, panel, "ActiveSkillInfo", false, Vector3(-1100.0f, kSkillBoxY, kSkillBoxZ));
    m.template Behaviour<zunda::UIPanel>(skill, true);
    m.Sprite(At(m, skill, "Back", true, Vector3(127.5f, 0, 0)), "bar", 675.0f, kSkillBoxHeight, kDepth - 4);
    auto* skillBox = m.template Behaviour<game::CBattleActiveSkillInfo>(skill, true);
    skillBox->TwPos = Slide(m, skill, Vector3(-1100.0f, kSkillBoxY, kSkillBoxZ),
                            Vector3(-348.0f, kSkillBoxY, kSkillBoxZ), kSlideSeconds);
    skillBox->SprIcon =
        m.Sprite(At(m, skill, "SprIcon", true, Vector3(-170.0f, 0, kSkillIconLift)), "white", 48.0f, 48.0f, kDepth - 3);
    skillBox->SprEff =
        m.Sprite(At(m, skill, "SprEff", true, Vector3(-120.0f, 0, 0)), "white", 32.0f, 32.0f, kDepth - 3);
    skillBox->LabelDec = m.Label(skill, "LabelDec", -95.0f, 0.0f);
    skillBox->LabelDec->mPivot = zunda::UIWidget::Pivot::Left;
    skillBox->SprCap = m.Sprite(At(m, skill, "SprCap", true, Vector3(475.0f, 0, 0)),
                                game::CBattleActiveSkillInfo::c_strCapUser, 20.0f, kSkillBoxHeight, kDepth - 3);

    auto* battle = m.template Behaviour<game::BattlePanelManager>(panel, true);
    battle->m_ActionList = m.TransformOf(actions);
    battle->m_TargetEffect = m.TransformOf(targets);
    battle->m_ZoomEffect = m.TransformOf(zoom);
    battle->m_ParentFightBackEffect = m.TransformOf(fightBack);
    battle->m_ParentFightFrontEffect = m.TransformOf(fightFront);
    battle->m_ParentMinimap = m.TransformOf(minimap);
    battle->m_ParentBallShoot = m.TransformOf(ballGroup);
    battle->m_ParentBallShootBall = m.TransformOf(ball);
    battle->m_ParentShootSuccess = m.TransformOf(success);
    battle->m_ParentShootSuccessEffect = m.TransformOf(successEffect);
    battle->m_ParentShootFail = m.TransformOf(fail);
    battle->m_ParentTimeOver = m.TransformOf(timeOver);
    battle->m_BattleGKInfo = keeperBox;
    battle->m_BallShootEffect = shotTrail;
    battle->m_ActiveSkillInfo = skillBox;
    return battle;
}
} // namespace content::battlecutin
