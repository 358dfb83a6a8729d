#pragma once
// The result screens of the end of a match, built the same way into the game's files and into a
// running world (tests), with the Maker of tools/content/BattleSceneTree.h:
//   - ResultPopup ("Prefab/Battle_New/BattleResultPopup"): BattleResultPopup with the sliding panel
//     "MovePopup" (row titles "LabelCategory", the symbols "SymbolResult" Win/Draw/Lose and
//     "SymbolBG" Win/Lose, and "LabelData" with the blocks "Player" and "Rival": "AceCard",
//     "TimeBonus", "Name", "Score", "TotalPoint", "MVPBonus" and "MVP"/"MVPPoint"), the sliding
//     close button "MoveBtn" ("CloseBtnClick"), the effects "Effect"/"WinEffect" and
//     "Effect"/"MVPEffect" ("MoveObject" with "Point" and the mark "MVP" flying over three
//     position tweens, "Flash" with "CardTexture"), and the hidden draw note "PVPDrawPopup";
//   - RankUpRewardPopup ("Prefab/Battle_New/RankUpRewardPopup"): RankUpRewardPopup with the rows
//     "Stamina", "Friend", "Cost" and "BP" ("LabelText", "LabelPrevValue", "LabelNextValue"
//     blinking, "LabelValue"), "LabelRank" and the button "BtnOk" with its "Label" ("OkBtnClick");
//   - ClearScreenHolds: on the popup panel, what the clear screen finds through the popup manager:
//     the friend-request boxes "MsgBoxReqFriend" (yes and no) and "MsgBoxAlreadyFriend" (one
//     button), hidden, each with the other player's card, stats and friendship points, and the
//     card acquisition effect "ShowEffect";
//   - RankUpEffectTree: the rank-up banner (RankUpEffect, hidden) for the screen that plays it:
//     "Bg" (two scales and a fade), "Lights" (a turn), "BlueLight" (a scale), "RankTxt" and "UpTxt"
//     (in, slide and out) and the number "RankLabel" (two scales, a fade and a tint).
#include "game/battle-ui/BattleResultPopup.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/RankUpEffect.h"
#include "tools/content/RevealTree.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ReqFriendBehaviour.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/UIStaticLabel.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "tools/content/MatchEndTree.h"
#include "tools/content/MessageBoxTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace content
{
constexpr const char* kBattleResultPopupResourcePath = "Prefab/Battle_New/BattleResultPopup";
constexpr const char* kRankUpRewardPopupResourcePath = "Prefab/Battle_New/RankUpRewardPopup";

namespace matchresult
{
using KVector3 = KestoEngine::Vector3;
// The panel comes in from above the screen, the button from below.
constexpr float kPanelSlideSeconds = 0.4f;
constexpr float kPanelStartY = 720.0f;
constexpr float kButtonY = -250.0f;
constexpr float kButtonStartY = -560.0f;
// The MVP mark's flight: out from the centre, a pause over the card, down to its block.
constexpr float kMarkSteps[3] = {0.3f, 0.4f, 0.3f};
// The entrance's length from the effect's showing, the popup's first pause and the flight's steps,
// and how long its points then take to fade.
constexpr float kEntranceSeconds = 0.2f + kMarkSteps[0] + kMarkSteps[1] + kMarkSteps[2];
constexpr float kEntranceFadeSeconds = 0.3f;
constexpr float kBlockX = 220.0f;
// The gap between the MVP caption's right end and its points' left end, about the middle.
constexpr float kMVPCaptionGap = 20.0f;
constexpr float kPlateBehind = 1.0f;
// The MVP mark's badge over the ace's upper right corner (the ace 80 square at 90 above the block),
// dark text on gold.
constexpr float kMarkX = 46.0f;
constexpr float kMarkY = 128.0f;
constexpr float kMarkTextSize = 16.0f;
const KestoEngine::Color kMarkGold(0.98f, 0.78f, 0.2f, 1.0f);
const KestoEngine::Color kMarkText(0.1f, 0.08f, 0.05f, 1.0f);
// The text size of the makers' labels.
constexpr float kRowTextSize = 28.0f;
// Where the rank-up rows' rise begins, its sign just before it.
constexpr float kRiseX = 185.0f;
// The shade the rank-up popup dims the clear screen behind it with.
const KestoEngine::Color kRankUpShade(0.03f, 0.04f, 0.08f, 0.88f);

template <class Maker, class T> T* Tween(Maker& m, typename Maker::Node node, float duration, float delay = 0.0f)
{
    T* tween = m.template Behaviour<T>(node, false);
    tween->duration = duration;
    tween->delay = delay;
    return tween;
}

template <class Maker>
zunda::TweenPosition* Move(Maker& m, typename Maker::Node node, KVector3 from, KVector3 to, float seconds)
{
    auto* tween = Tween<Maker, zunda::TweenPosition>(m, node, seconds);
    tween->from = from;
    tween->to = to;
    return tween;
}

template <class Maker>
zunda::TweenScale* Grow(Maker& m, typename Maker::Node node, KVector3 from, KVector3 to, float seconds)
{
    auto* tween = Tween<Maker, zunda::TweenScale>(m, node, seconds);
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

// The result's word (on "Win", "Draw" and "Lose", a static label of its key) large over its plate:
// a plate of the lobby's result stamps for a win, one for the rest.
constexpr float kSymbolTextSize = 44.0f;
template <class Maker> void ResultSymbols(Maker& m, typename Maker::Node parent, float y)
{
    typename Maker::Node words = matchend::At(m, parent, "SymbolResult", true, 0.0f, y);
    for (const auto& [name, key] : {std::pair<const char*, const char*>{"Win", "<@ui_battle_result_win>"},
                                    {"Draw", "<@ui_battle_result_draw>"},
                                    {"Lose", "<@ui_battle_result_lose>"}})
    {
        zunda::UILabel* word = m.template LabelOf<game::UIStaticLabel>(words, name, 0.0f, 0.0f);
        word->mText = brask::String::New(key);
        word->mDepth = matchend::kPopupDepth + 4;
        word->get_transform()->set_localScale(KVector3(kSymbolTextSize, kSymbolTextSize, 1.0f));
    }
    typename Maker::Node plates = matchend::At(m, parent, "SymbolBG", true, 0.0f, y);
    m.Sprite(matchend::At(m, plates, "Win", true, 0.0f, 0.0f), "result_win", 240.0f, 80.0f, matchend::kPopupDepth + 1);
    m.Sprite(matchend::At(m, plates, "Lose", true, 0.0f, 0.0f), "result_lose", 240.0f, 80.0f,
             matchend::kPopupDepth + 1);
}

template <class Maker> void SideBlock(Maker& m, typename Maker::Node data, const char* name, float x)
{
    typename Maker::Node block = matchend::At(m, data, name, true, x, 0.0f);
    m.Sprite(matchend::At(m, block, "AceCard", true, 0.0f, 90.0f), "white", 80.0f, 80.0f, matchend::kPopupDepth + 1);
    m.Label(block, "Name", 0.0f, 30.0f);
    // The side's goals stand on the names' line, halfway to the middle, so the two read as the
    // match's score between the aces' names ("Sora  1   0  Kim"): the rows' titles have none for
    // the goals.
    m.Label(block, "Score", -x * 0.5f, 30.0f);
    m.Label(block, "TimeBonus", 0.0f, -10.0f);
    m.Label(block, "MVPBonus", 0.0f, -50.0f);
    m.Label(block, "TotalPoint", 0.0f, -90.0f);
    // The MVP mark: a gold badge on the ace's upper corner, "MVP" over the side's MVP points, so
    // it names the match's most valuable card where the row of bonuses holds the figures alone.
    typename Maker::Node mvp = matchend::At(m, block, "MVP", false, kMarkX, kMarkY);
    m.Sprite(matchend::At(m, mvp, "Badge", true, 0.0f, 0.0f), "white", 72.0f, 50.0f, matchend::kPopupDepth + 2)
        ->mColor = kMarkGold;
    zunda::UILabel* caption = m.template LabelOf<game::UIStaticLabel>(mvp, "LabelCaption", 0.0f, 11.0f);
    caption->mText = brask::String::New("<@ui_battle_result_mvp>");
    zunda::UILabel* points = m.Label(mvp, "MVPPoint", 0.0f, -11.0f);
    for (zunda::UILabel* text : {caption, points})
    {
        text->mDepth = matchend::kPopupDepth + 4;
        text->mColor = kMarkText;
        text->get_transform()->set_localScale(KVector3(kMarkTextSize, kMarkTextSize, 1.0f));
    }
}

} // namespace matchresult

template <class Maker> game::BattleResultPopup* ResultPopup(Maker& m, typename Maker::Node parent)
{
    using namespace matchend;
    using namespace matchresult;
    typename Maker::Node root = m.Object("BattleResultPopup", parent, true);
    auto* popup = m.template Behaviour<game::BattleResultPopup>(root, true);

    typename Maker::Node panel = At(m, root, "MovePopup", true, 0.0f, kPanelStartY);
    Move(m, panel, KVector3(0.0f, kPanelStartY, 0.0f), KVector3(0.0f, 0.0f, 0.0f), kPanelSlideSeconds);
    // The plate a step behind the panel's texts: the popup panel's draw call of pictures then
    // stands farther out than that of its texts, and is drawn first.
    typename Maker::Node plate = At(m, panel, "Back", true, 0.0f, 0.0f);
    m.Place(plate, KVector3(0.0f, 0.0f, kPlateBehind));
    m.Sprite(plate, "bar", 760.0f, 440.0f, kPopupDepth - 1);
    typename Maker::Node titles = At(m, panel, "LabelCategory", true, 0.0f, 0.0f);
    // The goals' row, the names' line, has no title (the popup leaves "Stage" empty).
    m.Label(titles, "Stage", 0.0f, 30.0f);
    m.Label(titles, "TimeBonus", 0.0f, -10.0f);
    m.Label(titles, "MVPBonus", 0.0f, -50.0f);
    m.Label(titles, "TotalPoint", 0.0f, -90.0f);
    ResultSymbols(m, panel, 170.0f);
    typename Maker::Node data = At(m, panel, "LabelData", true, 0.0f, 0.0f);
    SideBlock(m, data, "Player", -kBlockX);
    SideBlock(m, data, "Rival", kBlockX);

    typename Maker::Node close =
        Button(m, root, "MoveBtn", true, 0.0f, kButtonStartY, root, "CloseBtnClick", "<@ui_battle_result_next>");
    Move(m, close, KVector3(0.0f, kButtonStartY, 0.0f), KVector3(0.0f, kButtonY, 0.0f), kPanelSlideSeconds);

    typename Maker::Node effect = At(m, root, "Effect", true, 0.0f, 0.0f);
    // A faint glow round the win's plate.
    m.Sprite(At(m, effect, "WinEffect", false, 0.0f, 170.0f), "white", 320.0f, 100.0f, kPopupDepth + 2)->mColor =
        KestoEngine::Color(1.0f, 0.8f, 0.2f, 0.4f);
    typename Maker::Node mvpEffect = At(m, effect, "MVPEffect", false, 0.0f, 0.0f);
    typename Maker::Node moving = At(m, mvpEffect, "MoveObject", false, 0.0f, 0.0f);
    // The MVP's points stand between the two aces, over the rows and clear of their titles.
    // The points start right of the middle and their caption ends left of it, on their line, a
    // word's gap between them however long the points are. They belong to the entrance: once the
    // mark has flown to the ace they fade, and the figure stands where the popup keeps it, in the
    // MVP side's badge and its bonus row.
    typename Maker::Node pointNode = m.Object("Point", moving, true);
    m.LabelOn(pointNode, kMVPCaptionGap / 2.0f, 90.0f)->mPivot = zunda::UIWidget::Pivot::Left;
    typename Maker::Node captionNode = m.Object("LabelCaption", moving, true);
    zunda::UILabel* mvpCaption = m.template LabelOnOf<game::UIStaticLabel>(captionNode, -kMVPCaptionGap / 2.0f, 90.0f);
    mvpCaption->mText = brask::String::New("<@ui_battle_result_mvp>");
    mvpCaption->mPivot = zunda::UIWidget::Pivot::Right;
    for (typename Maker::Node entrance : {pointNode, captionNode})
    {
        auto* fade = m.template Behaviour<zunda::TweenAlpha>(entrance, true);
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->delay = kEntranceSeconds;
        fade->duration = kEntranceFadeSeconds;
    }
    typename Maker::Node mark = At(m, moving, "MVP", true, 0.0f, 0.0f);
    auto* flight = m.template Behaviour<game::CListTweenPosition>(mark, true);
    const KVector3 path[4] = {KVector3(0.0f, -300.0f, 0.0f), KVector3(0.0f, 0.0f, 0.0f), KVector3(0.0f, 0.0f, 0.0f),
                              KVector3(-kBlockX + kMarkX, kMarkY - 90.0f, 0.0f)};
    for (int i = 0; i < 3; ++i)
        flight->TwPosList->Add(Move(m, mark, path[i], path[i + 1], kMarkSteps[i]));
    typename Maker::Node flash = At(m, mvpEffect, "Flash", false, 0.0f, 0.0f);
    m.Sprite(At(m, flash, "CardTexture", true, 0.0f, 0.0f), "white", 120.0f, 120.0f, kPopupDepth + 3);

    typename Maker::Node draw = At(m, root, "PVPDrawPopup", false, 0.0f, -200.0f);
    m.Label(draw, "Label", 0.0f, 0.0f);
    popup->ParentPVPDrawPopup = m.TransformOf(draw);
    return popup;
}

template <class Maker> game::RankUpRewardPopup* RankUpRewardPopupTree(Maker& m, typename Maker::Node parent)
{
    using namespace matchend;
    using namespace matchresult;
    typename Maker::Node root = m.Object("RankUpRewardPopup", parent, true);
    // It opens over the clear screen, a popup of the same panel whose texts stand at depths above
    // its own: a panel of its own (in front, where the popup manager places it) draws its shade, its
    // plate and its texts over the screen's, which the shade dims.
    m.template Behaviour<zunda::UIPanel>(root, true);
    m.Sprite(At(m, root, "ScreenShade", true, 0.0f, 0.0f), "white", 2048.0f, 1280.0f, kPopupDepth - 2)->mColor =
        kRankUpShade;
    // The popups' lighter plate, so that the OK button's face reads as a button on it.
    m.Sprite(At(m, root, "Back", true, 0.0f, 0.0f), "white", 640.0f, 400.0f, kPopupDepth - 1)->mColor = kPlateColour;
    // The new level after its caption.
    zunda::UILabel* title = m.template LabelOf<game::UIStaticLabel>(root, "LabelRankCaption", -30.0f, 150.0f);
    title->mText = brask::String::New("<@ui_rankup_title>");
    m.Label(root, "LabelRank", 80.0f, 150.0f);
    typename Maker::Node rows[4];
    const char* names[4] = {"Stamina", "Friend", "Cost", "BP"};
    for (int i = 0; i < 4; ++i)
    {
        rows[i] = At(m, root, names[i], true, 0.0f, 90.0f - 50.0f * static_cast<float>(i));
        m.Label(rows[i], "LabelText", -200.0f, 0.0f);
        zunda::UILabel* prev = m.Label(rows[i], "LabelPrevValue", -40.0f, 0.0f);
        // The next value's node carries its blink beside the label: a label of the previous
        // value's look made on a node of our own.
        typename Maker::Node nextNode = At(m, rows[i], "LabelNextValue", true, 80.0f, 0.0f);
        m.Scale(nextNode, KVector3(kRowTextSize, kRowTextSize, 1.0f));
        auto* next = m.template Behaviour<zunda::UILabel>(nextNode, true);
        next->mFont = prev->mFont;
        next->mColor = prev->mColor;
        next->mDepth = prev->mDepth;
        auto* blink = m.template Behaviour<game::CLabelColorAlphaFlash>(nextNode, true);
        blink->m_LabelAlpha = next;
        // Its blink dims it only so far that the new value stays readable at its faintest.
        blink->m_AlphaValue = 0.6f;
        blink->m_TickTime = 0.5f;
        // Between the old and the new value a ">", and the rise signed: "25 > 26 +1" reads as the
        // step the level brings, where three bare numbers did not.
        m.template LabelOf<game::UIStaticLabel>(rows[i], "LabelStep", 20.0f, 0.0f)->mText = brask::String::New(">");
        zunda::UILabel* plus = m.template LabelOf<game::UIStaticLabel>(rows[i], "LabelPlus", kRiseX - 1.0f, 0.0f);
        plus->mText = brask::String::New("+");
        plus->mPivot = zunda::UIWidget::Pivot::Right;
        m.Label(rows[i], "LabelValue", kRiseX, 0.0f)->mPivot = zunda::UIWidget::Pivot::Left;
    }
    typename Maker::Node ok = Button(m, root, "BtnOk", true, 0.0f, -150.0f, root, "OkBtnClick", nullptr);
    m.Label(ok, "Label", 0.0f, 0.0f);
    // Behaviours last: the popup's Awake (hiding it) finds its rows in place.
    auto* popup = m.template Behaviour<game::RankUpRewardPopup>(root, true);
    popup->m_ParentStamina = m.TransformOf(rows[0]);
    popup->m_ParentFriend = m.TransformOf(rows[1]);
    popup->m_ParentCost = m.TransformOf(rows[2]);
    popup->m_ParentBP = m.TransformOf(rows[3]);
    return popup;
}

// `boxes` is the message-box tree's maker over `m`.
template <class Maker, class BoxMaker>
void ClearScreenHolds(Maker& m, BoxMaker& boxes, typename Maker::Node popups, game::PopupPanelManager* manager)
{
    manager->MsgBoxReqFriend = boxtree::FriendBox(boxes, popups, "MsgBoxReqFriend", true);
    manager->MsgBoxAlreadyFriend = boxtree::FriendBox(boxes, popups, "MsgBoxAlreadyFriend", false);
    manager->m_ShowEffect = reveal::RevealTree(m, popups, [&](typename Maker::Node root) {
        m.Collider(root, reveal::kTouchWidth, reveal::kTouchHeight)->set_enabled(false);
    });
}

template <class Maker> game::RankUpEffect* RankUpEffectTree(Maker& m, typename Maker::Node parent)
{
    using namespace matchend;
    using namespace matchresult;
    typename Maker::Node root = m.Object("RankUpEffect", parent, false);
    const KVector3 one(1.0f, 1.0f, 1.0f);
    const KVector3 none(0.01f, 0.01f, 1.0f);

    typename Maker::Node bg = At(m, root, "Bg", false, 0.0f, 0.0f);
    m.Sprite(At(m, bg, "Face", true, 0.0f, 0.0f), "bar", 960.0f, 240.0f, kPopupDepth + 10);
    Grow(m, bg, KVector3(1.0f, 0.01f, 1.0f), one, 0.2f);
    Grow(m, bg, one, KVector3(1.0f, 0.01f, 1.0f), 0.2f);
    Fade(m, bg, 0.0f, 1.0f, 0.2f);

    typename Maker::Node lights = At(m, root, "Lights", false, 0.0f, 0.0f);
    m.Sprite(At(m, lights, "Face", true, 0.0f, 0.0f), "white", 200.0f, 200.0f, kPopupDepth + 11);
    auto* turn = Tween<Maker, game::Tween360Rotation>(m, lights, 2.0f);
    turn->style = zunda::UITweener::Style::Loop;

    typename Maker::Node blue = At(m, root, "BlueLight", false, 0.0f, 0.0f);
    m.Sprite(At(m, blue, "Face", true, 0.0f, 0.0f), "white", 300.0f, 40.0f, kPopupDepth + 12);
    zunda::TweenScale* blueScale = Grow(m, blue, none, one, 0.3f);

    typename Maker::Node texts[2];
    const char* textNames[2] = {"RankTxt", "UpTxt"};
    for (int i = 0; i < 2; ++i)
    {
        const float y = i == 0 ? 40.0f : -40.0f;
        texts[i] = At(m, root, textNames[i], false, -700.0f, y);
        m.Label(texts[i], "Label", 0.0f, 0.0f);
        Move(m, texts[i], KVector3(-700.0f, y, 0.0f), KVector3(-40.0f, y, 0.0f), 0.25f);
        Move(m, texts[i], KVector3(-40.0f, y, 0.0f), KVector3(40.0f, y, 0.0f), 1.0f);
        Move(m, texts[i], KVector3(40.0f, y, 0.0f), KVector3(700.0f, y, 0.0f), 0.25f);
    }

    typename Maker::Node number = At(m, root, "RankLabel", false, 200.0f, 0.0f);
    zunda::UILabel* label = m.Label(number, "Label", 0.0f, 0.0f);
    Grow(m, number, KVector3(3.0f, 3.0f, 1.0f), one, 0.2f);
    Grow(m, number, one, none, 0.2f);
    Fade(m, number, 0.0f, 1.0f, 0.2f);
    auto* tint = Tween<Maker, zunda::TweenColor>(m, number, 0.3f);
    tint->from = KestoEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    tint->to = KestoEngine::Color(1.0f, 0.85f, 0.2f, 1.0f);

    auto* effect = m.template Behaviour<game::RankUpEffect>(root, true);
    effect->m_BgObj = m.Handle(bg);
    effect->m_LightsObj = m.Handle(lights);
    effect->m_RankTxtObj = m.Handle(texts[0]);
    effect->m_UpTxtObj = m.Handle(texts[1]);
    effect->m_TwScaleBlueLight = blueScale;
    effect->m_RankLabelObj = m.Handle(number);
    effect->m_RankLabel = label;
    return effect;
}
} // namespace content
