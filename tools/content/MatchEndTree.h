#pragma once
// The popup panel's own pieces of the match scene and the popups it makes from the resources,
// built the same way into the game's files and into a running world (tests), with the Maker of
// tools/content/BattleSceneTree.h:
//   - PopupHud: on the popup panel, the guide button "GuideBtn" (its slide tween, a press sending
//     "GuideBtnClick"), the guide popup's parent "GuidePopupParent" (hidden), the team-information
//     button "TeamInfoBtn" (CTeamInfo with its slide tween, "TeamInfoBtnClick") and the chat group
//     "ChatGroup" with the chat button "ChatBtn" ("ChatBtnClick") and the chat-server-down marker
//     "ChatServerBroken", each button captioned ("Caption"/"LabelCaption"); the HUD's "Menu" button's
//     message sends "MenuBtnClick" to the panel;
//   - each popup over a dim "Shade" larger than the screen and its plate "Back";
//   - MenuPopup ("Prefab/Battle_New/BattleMenuPopup"): BattleMenuPopup with the sides "User" and
//     "Rival", each with "LabelAce" and the entries "Ace0" and "Ace1" ("SprThumb", "LabelName",
//     "LabelDesc"), the weather display "Weather" (MatchWeather), and the buttons "BtnPlay"
//     ("PlayBtnClick") and "BtnStop" ("StopBtnClick", "Give up");
//   - LosePopup ("Prefab/Battle_New/BattleLosePopup"): BattleLosePopup with its title "LabelTitle",
//     the hint "LabelDesc" under it, its don't-show-again box
//     "DontShow" (a toolkit checkbox reporting "OnActivate" to the popup, its tick "Check") and the
//     close button "BtnClose" ("CloseBtnClick");
//   - GuidePopup ("Prefab/Battle_New/BattleGuidePopup"): BattleGuidePopup with the page picture
//     "TexGuide", the page labels "LabelCurPage" and "LabelTotalPage", the page buttons "BtnLeft"
//     ("LeftPageBtnClick") and "BtnRight" ("RightPageBtnClick"), its don't-show-again box
//     "DontShow" ("OnActivate") and the close button "BtnClose" ("CloseBtnClick").
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/battle-ui/BattleGuidePopup.h"
#include "game/battle-ui/BattleLosePopup.h"
#include "game/battle-ui/BattleMenuPopup.h"
#include "game/battle-ui/CTeamInfo.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/ui-widgets/boxes/MatchWeather.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"
#include "tools/content/WeatherTree.h"

namespace content
{
constexpr const char* kBattleMenuPopupResourcePath = "Prefab/Battle_New/BattleMenuPopup";
constexpr const char* kBattleLosePopupResourcePath = "Prefab/Battle_New/BattleLosePopup";
constexpr const char* kBattleGuidePopupResourcePath = "Prefab/Battle_New/BattleGuidePopup";

namespace matchend
{
constexpr float kButtonWidth = 120.0f;
constexpr float kButtonHeight = 48.0f;
constexpr int kPopupDepth = 60;
constexpr float kCaptionZ = -1.0f;
// How far the guide and team buttons slide out when pressed.
constexpr float kSlideSeconds = 0.2f;

template <class Maker>
typename Maker::Node At(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Place(node, KestoEngine::Vector3(x, y, 0.0f));
    return node;
}

// A pressable face sending `function` to `target`, with its caption "Caption"/"LabelCaption" over
// it, a static label: a text key of the game's table ("<@key>") or a sign ("<") (none for a button
// whose caption the game writes into a label of its own).
template <class Maker>
typename Maker::Node Button(Maker& m, typename Maker::Node parent, const char* name, bool active, float x, float y,
                            typename Maker::Node target, const char* function, const char* caption)
{
    typename Maker::Node node = At(m, parent, name, active, x, y);
    // The face is a child: a sprite's node takes the sprite's size as its scale. A slate plate,
    // lighter than the sides' dark bands it stands on and apart from the commands' blue.
    m.Sprite(At(m, node, "Face", true, 0.0f, 0.0f), "panel", kButtonWidth, kButtonHeight, kPopupDepth)->mColor =
        KestoEngine::Color(0.3f, 0.35f, 0.5f, 1.0f);
    if (caption != nullptr)
    {
        // The caption is a toolkit panel of its own a step in front of the face: the transparent
        // queue draws each panel's batches farthest first by their middles, and a caption in the
        // popup panel's text batch would move that batch behind the boxes opened over it.
        typename Maker::Node front = At(m, node, "Caption", true, 0.0f, 0.0f);
        m.Place(front, KestoEngine::Vector3(0.0f, 0.0f, kCaptionZ));
        m.template Behaviour<zunda::UIPanel>(front, true);
        zunda::UILabel* label = m.template LabelOf<game::UIStaticLabel>(front, "LabelCaption", 0.0f, 0.0f);
        label->mText = brask::String::New(caption);
        label->mDepth = kPopupDepth + 2;
    }
    m.Collider(node, kButtonWidth, kButtonHeight);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node, true);
    message->target = m.Handle(target);
    message->functionName = brask::String::New(function);
    return node;
}

template <class Maker>
zunda::TweenPosition* Slide(Maker& m, typename Maker::Node node, float x, float y, float dx, float z = 0.0f)
{
    auto* tween = m.template Behaviour<zunda::TweenPosition>(node, false);
    tween->duration = kSlideSeconds;
    tween->from = KestoEngine::Vector3(x, y, z);
    tween->to = KestoEngine::Vector3(x + dx, y, z);
    return tween;
}

// The match HUD's buttons (guide, team, chat) each draw in a toolkit panel of their own set a
// step behind the popup panel's plane, so that every screen the popup panel opens at its plane
// (the result and the clear screen with its backdrop) is drawn over them, their captions too.
constexpr float kHudBehind = 2.0f;

template <class Maker> void BehindPopups(Maker& m, typename Maker::Node node, float x, float y)
{
    m.Place(node, KestoEngine::Vector3(x, y, kHudBehind));
    m.template Behaviour<zunda::UIPanel>(node, true);
}

// The dim shade over the match behind a popup, larger than the screen on every side, a step
// behind the popup's plate, and a touch box as large ("Guard", sending nothing) that keeps the
// taps from the match's cards and buttons behind it.
template <class Maker> void Shade(Maker& m, typename Maker::Node root)
{
    constexpr float kWidth = 2400.0f, kHeight = 1280.0f;
    typename Maker::Node shade = At(m, root, "Shade", true, 0.0f, 0.0f);
    m.Place(shade, KestoEngine::Vector3(0.0f, 0.0f, 1.0f));
    m.Sprite(shade, "white", kWidth, kHeight, kPopupDepth - 2)->mColor = KestoEngine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    typename Maker::Node guard = At(m, root, "Guard", true, 0.0f, 0.0f);
    m.Place(guard, KestoEngine::Vector3(0.0f, 0.0f, 1.0f));
    m.Collider(guard, kWidth, kHeight);
}

// A popup's plate "Back", a lighter blue than the buttons' faces on it, so they read as buttons;
// half a step behind the popup's texts (the shade a whole one), so the popup panel's draw call of
// pictures stands farther out than that of its texts and is drawn first.
const KestoEngine::Color kPlateColour(0.2f, 0.27f, 0.47f, 1.0f);
template <class Maker> void Plate(Maker& m, typename Maker::Node root, float width, float height)
{
    typename Maker::Node plate = At(m, root, "Back", true, 0.0f, 0.0f);
    m.Place(plate, KestoEngine::Vector3(0.0f, 0.0f, 0.5f));
    m.Sprite(plate, "white", width, height, kPopupDepth - 1)->mColor = kPlateColour;
}

// A don't-show-again box at (x, y) reporting "OnActivate" to `root`, its caption right of it.
template <class Maker> zunda::UICheckbox* DontShowBox(Maker& m, typename Maker::Node root, float x, float y)
{
    typename Maker::Node box = At(m, root, "DontShow", true, x, y);
    m.Collider(box, 40.0f, 40.0f);
    zunda::UISprite* tick = m.Sprite(At(m, box, "Check", true, 0.0f, 0.0f), "white", 32.0f, 32.0f, kPopupDepth + 1);
    auto* checkbox = m.template Behaviour<zunda::UICheckbox>(box, true);
    checkbox->checkSprite = tick;
    checkbox->instantTween = true;
    checkbox->eventReceiver = m.Handle(root);
    checkbox->functionName = brask::String::New("OnActivate");
    zunda::UILabel* caption = m.template LabelOf<game::UIStaticLabel>(root, "LabelDontShow", x + 32.0f, y);
    caption->mText = brask::String::New("<@ui_battle_lose_dont_show>");
    caption->mPivot = zunda::UIWidget::Pivot::Left;
    caption->get_transform()->set_localScale(KestoEngine::Vector3(22.0f, 22.0f, 1.0f));
    return checkbox;
}

// The pause menu's ace entries: the thumbnail, right of it the skill's name and under that its
// description, wrapped within the side's half of the plate.
constexpr float kAceTextX = -80.0f;
constexpr float kAceTextWidth = 260.0f;
constexpr float kAceDescSize = 18.0f;

template <class Maker> void AceEntry(Maker& m, typename Maker::Node side, const char* name, float y)
{
    typename Maker::Node entry = At(m, side, name, true, 0.0f, y);
    m.Sprite(At(m, entry, "SprThumb", true, -120.0f, 0.0f), "white", 64.0f, 64.0f, kPopupDepth + 1);
    zunda::UILabel* title = m.Label(entry, "LabelName", kAceTextX, 16.0f);
    title->mPivot = zunda::UIWidget::Pivot::Left;
    title->mMaxLineWidth = static_cast<int>(kAceTextWidth);
    zunda::UILabel* desc = m.Label(entry, "LabelDesc", kAceTextX, 0.0f);
    desc->mPivot = zunda::UIWidget::Pivot::TopLeft;
    desc->get_transform()->set_localScale(KestoEngine::Vector3(kAceDescSize, kAceDescSize, 1.0f));
    desc->mMaxLineWidth = static_cast<int>(kAceTextWidth);
}

template <class Maker> KestoEngine::Transform* MenuSide(Maker& m, typename Maker::Node root, const char* name, float x)
{
    typename Maker::Node side = At(m, root, name, true, x, 40.0f);
    m.Label(side, "LabelAce", 0.0f, 110.0f);
    AceEntry(m, side, "Ace0", 40.0f);
    AceEntry(m, side, "Ace1", -60.0f);
    return m.TransformOf(side);
}
// The guide, team and chat buttons down the screen's left side, above the active skill's box (which
// stands between the two sides' command backdrops and covered the chat button's bottom).
constexpr float kHudButtonX = -440.0f;
constexpr float kGuideButtonY = 214.0f;
constexpr float kTeamButtonY = 154.0f;
constexpr float kChatButtonY = 94.0f;
} // namespace matchend

template <class Maker>
void PopupHud(Maker& m, typename Maker::Node popups, game::PopupPanelManager* manager, typename Maker::Node menu)
{
    using namespace matchend;
    typename Maker::Node guide = Button(m, popups, "GuideBtn", true, kHudButtonX, kGuideButtonY, popups,
                                        "GuideBtnClick", "<@ui_battle_menu_guide>");
    BehindPopups(m, guide, kHudButtonX, kGuideButtonY);
    Slide(m, guide, kHudButtonX, kGuideButtonY, 60.0f, kHudBehind);
    manager->m_ParentGuide = m.TransformOf(guide);
    // The manager puts the guide popup 1139 units left of its parent: the parent stands that far
    // right of the panel's middle, so the popup comes up in the middle of the screen.
    manager->m_ParentGuidePopup = m.TransformOf(At(m, popups, "GuidePopupParent", false, 1139.0f, 0.0f));
    typename Maker::Node team = Button(m, popups, "TeamInfoBtn", true, kHudButtonX, kTeamButtonY, popups,
                                       "TeamInfoBtnClick", "<@ui_battle_menu_team>");
    auto* teamInfo = m.template Behaviour<game::CTeamInfo>(team, true);
    BehindPopups(m, team, kHudButtonX, kTeamButtonY);
    teamInfo->m_TwPosTeamInfoShow = Slide(m, team, kHudButtonX, kTeamButtonY, 60.0f, kHudBehind);
    manager->m_CTeamInfo = teamInfo;
    typename Maker::Node chat = m.Object("ChatGroup", popups, true);
    BehindPopups(m, chat, 0.0f, 0.0f);
    manager->m_ChatBtnObject = m.Handle(
        Button(m, chat, "ChatBtn", true, kHudButtonX, kChatButtonY, popups, "ChatBtnClick", "<@ui_battle_menu_chat>"));
    manager->m_ChatServerBroken = m.Handle(At(m, chat, "ChatServerBroken", false, kHudButtonX + 40.0f, kChatButtonY));
    // The back bar's menu button's press (its face, caption and touch box are the bar's).
    auto* menuMessage = m.template Behaviour<zunda::UIButtonMessage>(menu, true);
    menuMessage->target = m.Handle(popups);
    menuMessage->functionName = brask::String::New("MenuBtnClick");
}

template <class Maker> game::BattleMenuPopup* MenuPopup(Maker& m, typename Maker::Node parent)
{
    using namespace matchend;
    typename Maker::Node root = m.Object("BattleMenuPopup", parent, true);
    Shade(m, root);
    Plate(m, root, 760.0f, 420.0f);
    auto* menu = m.template Behaviour<game::BattleMenuPopup>(root, true);
    menu->m_ParentUser = MenuSide(m, root, "User", -190.0f);
    menu->m_ParentRival = MenuSide(m, root, "Rival", 190.0f);
    menu->m_MatchWeather =
        weather::DrawnWeatherWidget(m, At(m, root, "Weather", true, -60.0f, 170.0f), 40.0f, kPopupDepth + 1);
    Button(m, root, "BtnPlay", true, -100.0f, -160.0f, root, "PlayBtnClick", "<@ui_battle_pause_resume>");
    Button(m, root, "BtnStop", true, 100.0f, -160.0f, root, "StopBtnClick", "<@ui_battle_pause_give_up>");
    return menu;
}

template <class Maker> game::BattleLosePopup* LosePopup(Maker& m, typename Maker::Node parent)
{
    using namespace matchend;
    typename Maker::Node root = m.Object("BattleLosePopup", parent, true);
    // The popup stands over the clear screen, whose widgets share the popup manager's panel: a
    // panel of its own keeps its draw calls apart from the clear screen's, and in front of them, so
    // the clear screen's texts are not drawn over its plate.
    m.template Behaviour<zunda::UIPanel>(root, true);
    Shade(m, root);
    Plate(m, root, 560.0f, 320.0f);
    auto* popup = m.template Behaviour<game::BattleLosePopup>(root, true);
    m.template LabelOf<game::UIStaticLabel>(root, "LabelTitle", 0.0f, 110.0f)->mText =
        brask::String::New("<@ui_match_lost_title>");
    zunda::UILabel* hint = m.template LabelOf<game::UIStaticLabel>(root, "LabelDesc", 0.0f, 40.0f);
    hint->mText = brask::String::New("<@ui_battle_lose_hint>");
    hint->get_transform()->set_localScale(KestoEngine::Vector3(22.0f, 22.0f, 1.0f));
    hint->mMaxLineWidth = 500;
    popup->m_DontShowBtn = DontShowBox(m, root, -120.0f, -40.0f);
    Button(m, root, "BtnClose", true, 0.0f, -120.0f, root, "CloseBtnClick", "<@ms_ui_close>");
    return popup;
}

template <class Maker> game::BattleGuidePopup* GuidePopup(Maker& m, typename Maker::Node parent)
{
    using namespace matchend;
    typename Maker::Node root = m.Object("BattleGuidePopup", parent, true);
    Shade(m, root);
    Plate(m, root, 820.0f, 560.0f);
    auto* popup = m.template Behaviour<game::BattleGuidePopup>(root, true);
    // The page's picture fills the plate between the close button above it and the page row
    // under it, touching neither.
    typename Maker::Node picture = At(m, root, "TexGuide", true, 0.0f, 20.0f);
    m.Scale(picture, KestoEngine::Vector3(720.0f, 380.0f, 1.0f));
    popup->m_TexGuide = m.template Behaviour<zunda::UITexture>(picture, true);
    popup->m_TexGuide->mDepth = kPopupDepth;
    popup->m_LabelCurPage = m.Label(root, "LabelCurPage", -30.0f, -210.0f);
    popup->m_LabelTotalPage = m.Label(root, "LabelTotalPage", 30.0f, -210.0f);
    m.Label(root, "LabelSlash", 0.0f, -210.0f)->mText = brask::String::New("/");
    Button(m, root, "BtnLeft", true, -340.0f, -210.0f, root, "LeftPageBtnClick", "<");
    Button(m, root, "BtnRight", true, 340.0f, -210.0f, root, "RightPageBtnClick", ">");
    popup->m_DontShowBtn = DontShowBox(m, root, -200.0f, -250.0f);
    Button(m, root, "BtnClose", true, 340.0f, 250.0f, root, "CloseBtnClick", "<@ms_ui_close>");
    return popup;
}
} // namespace content
