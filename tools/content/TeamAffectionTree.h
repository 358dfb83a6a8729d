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
// with "Enable0".."Enable2", "LabelResultEffect", "LabelResultPoint") and the maximum-level reward
// "MaxLoveReward".
#include <string>

#include "game/battle-ui/BattleTeamAffectionPopup.h"
#include "game/battle-ui/CBattleTeamAffectionBtn.h"
#include "game/battle-ui/CBattleTeamAffectionTalkWindow.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
constexpr const char* kBattleTeamAffectionPopupResourcePath = "Prefab/Battle_New/BattleTeamAffectionPopup";

namespace affection
{
using KestoEngine::Vector3;

constexpr int kDepth = 70;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideIn = 300.0f;
constexpr float kPanelY = 60.0f;
constexpr float kCardX = -200.0f;
constexpr float kUserX = 200.0f;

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
    typename Maker::Node panel = At(m, root, name, true, x + dx, kPanelY);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(panel, false);
    slide->from = Vector3(x + dx, kPanelY, 0.0f);
    slide->to = Vector3(x, kPanelY, 0.0f);
    slide->duration = kSlideSeconds;
    typename Maker::Node pictures = At(m, panel, "PanelTexCard", true, 0.0f, 0.0f);
    m.Sprite(At(m, pictures, "SprCardBlack", false, 0.0f, 0.0f, -2.0f), "bar", 180.0f, 250.0f, kDepth + 4);
    return panel;
}

template <class Maker>
typename Maker::Node Bubble(Maker& m, typename Maker::Node panel, const char* name, const char* label,
                            zunda::UILabel*& out)
{
    typename Maker::Node bubble = At(m, panel, name, false, 0.0f, 170.0f);
    m.Sprite(At(m, bubble, "Back", true, 0.0f, 0.0f), "white", 300.0f, 70.0f, kDepth + 5);
    m.template Behaviour<game::CBattleTeamAffectionTalkWindow>(bubble, true);
    out = m.Label(bubble, label, 0.0f, 0.0f);
    out->mDepth = kDepth + 6;
    return bubble;
}
} // namespace affection

template <class Maker> game::BattleTeamAffectionPopup* TeamAffectionPopup(Maker& m, typename Maker::Node parent)
{
    using namespace affection;
    typename Maker::Node root = m.Object("BattleTeamAffectionPopup", parent, true);
    m.Sprite(At(m, root, "Back", true, 0.0f, 0.0f), "bar", 900.0f, 600.0f, kDepth);
    auto* popup = m.template Behaviour<game::BattleTeamAffectionPopup>(root, true);

    typename Maker::Node card = Panel(m, root, "TeamAffectionCard", kCardX, -kSlideIn);
    popup->ParentTeamAffectionCard = m.TransformOf(card);
    typename Maker::Node cardPictures = At(m, card, "Pictures", true, 0.0f, 0.0f);
    popup->SprCardBg =
        m.Sprite(At(m, cardPictures, "SprCardBg", true, 0.0f, 0.0f), "white", 180.0f, 250.0f, kDepth + 1);
    typename Maker::Node texture = At(m, cardPictures, "TexCard", true, 0.0f, 0.0f, -1.0f);
    m.Scale(texture, Vector3(170.0f, 240.0f, 1.0f));
    popup->TexCard = m.template Behaviour<zunda::UITexture>(texture, true);
    popup->TexCard->mDepth = kDepth + 2;
    zunda::UILabel* cardSpeech = nullptr;
    popup->SpeechBubbleCard = m.Handle(Bubble(m, card, "SpeechBubbleCard", "LabelCardSpeech", cardSpeech));
    popup->LabelCardSpeech = cardSpeech;

    typename Maker::Node user = Panel(m, root, "TeamAffectionUser", kUserX, kSlideIn);
    popup->ParentTeamAffectionUser = m.TransformOf(user);
    popup->SprUserMan = m.Sprite(At(m, user, "SprUserMan", false, 0.0f, 0.0f), "white", 160.0f, 240.0f, kDepth + 1);
    popup->SprUserWoman = m.Sprite(At(m, user, "SprUserWoman", false, 0.0f, 0.0f), "white", 160.0f, 240.0f, kDepth + 1);
    zunda::UILabel* userSpeech = nullptr;
    popup->SpeechBubbleUser = m.Handle(Bubble(m, user, "SpeechBubbleUser", "LabelUserSpeech", userSpeech));
    popup->LabelUserSpeech = userSpeech;

    for (int i = 0; i < 3; ++i)
    {
        const float y = -120.0f - i * 60.0f;
        typename Maker::Node node = At(m, root, ("Btn" + std::to_string(i)).c_str(), false, 0.0f, y, -3.0f);
        m.Sprite(At(m, node, "Face", true, 0.0f, 0.0f), "panel", 520.0f, 50.0f, kDepth + 7);
        m.Collider(node, 520.0f, 50.0f);
        auto* message = m.template Behaviour<zunda::UIButtonMessage>(node, true);
        message->target = m.Handle(node);
        message->functionName = brask::String::New("ButtonClick");
        auto* slide = m.template Behaviour<zunda::TweenPosition>(node, false);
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

    popup->LabelSuccess = m.Label(root, "LabelSuccess", 0.0f, (*popup->arPosY)[0]);
    popup->LabelSuccess->mDepth = kDepth + 9;
    popup->LabelFail = m.Label(root, "LabelFail", 0.0f, (*popup->arPosY)[0]);
    popup->LabelFail->mDepth = kDepth + 9;

    typename Maker::Node result = At(m, root, "Result", false, 0.0f, 0.0f, -5.0f);
    popup->ParentResult = m.TransformOf(result);
    m.Sprite(At(m, result, "Back", true, 0.0f, 0.0f), "bar", 600.0f, 300.0f, kDepth + 10);
    typename Maker::Node hearts = At(m, result, "Heart", true, 0.0f, 60.0f);
    for (int i = 0; i < 3; ++i)
    {
        zunda::UISprite* heart =
            m.Sprite(At(m, hearts, ("Enable" + std::to_string(i)).c_str(), false, -80.0f + i * 80.0f, 0.0f), "panel",
                     60.0f, 60.0f, kDepth + 11);
        heart->mType = zunda::UISprite::Type::Filled;
    }
    popup->LabelResultEffect = m.Label(result, "LabelResultEffect", 0.0f, -20.0f);
    popup->LabelResultEffect->mDepth = kDepth + 11;
    popup->LabelResultPoint = m.Label(result, "LabelResultPoint", 0.0f, -70.0f);
    popup->LabelResultPoint->mDepth = kDepth + 11;
    typename Maker::Node reward = At(m, root, "MaxLoveReward", false, 0.0f, -200.0f, -6.0f);
    popup->ParentMaxLoveReward = m.TransformOf(reward);
    m.Sprite(At(m, reward, "Back", true, 0.0f, 0.0f), "panel", 400.0f, 60.0f, kDepth + 12);
    return popup;
}
} // namespace content
