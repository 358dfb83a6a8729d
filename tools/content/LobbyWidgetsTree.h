#pragma once
// The lobby's small widgets as object trees, generic over the maker (the scenes' LobbyWidgetMaker
// and the tests' runtime maker): besides Object, Behaviour, Handle, TransformOf, Position, Label
// and LabelOn it uses `zunda::UISprite* SpriteOn(Node, const char* sprite, float w, float h, Color,
// int layer)` (layer: drawn behind, 0, or in front of the widgets' other sprites) and
// `void Tap(Node, float w, float h)` (a touch box the screen's camera finds).
//   - BuffItemTree: a buff icon (MainBuffItem): the kind icons "1" and "2" under "ParentType", the
//     multiplier "LabelDouble", the time left "LabelDay", its blink and its tap;
//   - BuffListTree: "BuffItemList" (CMainBuffItemList) with its four icons, hidden;
//   - GiftBoxTree: "GiftBox" (GiftBoxBehaviour), hidden until the server's update: the box picture
//     with its opening flip-book, the glow and the info label;
//   - EventBannerParts: the banner's notice line with its fade;
//   - NoticeBubbleTree: the main page's notice bubble (NoticeBubble): a pale bubble with its line,
//     faded in and out as a whole;
//   - MaintenanceItemTree: the maintenance banner (CMaintenanceItem) with its text and slide;
//   - PartnerBadgeTree: the partner badge (PartnerInfoBehaviour): icon and fading label;
//   - ItemCollectionRowTree: a collection row (ItemCollectionSet) of stone slots (ItemColInfo).
#include <string>

#include "game/lobby/CMainBuffItemList.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/GiftBoxBehaviour.h"
#include "game/lobby/ItemColInfo.h"
#include "game/lobby/ItemCollectionSet.h"
#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/lobby/NoticeBubble.h"
#include "game/lobby/PartnerInfoBehaviour.h"
#include "game/ui-widgets/boxes/CMaintenanceItem.h"
#include "game/stones/VornStoneBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "tools/content/ButtonIcons.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UISpriteAnimation.h"

namespace content::lobbywidgets
{
// The buff icons' size and spacing in the row.
constexpr float kBuffIconSize = 56;
constexpr float kBuffIconStep = 130;
constexpr float kGiftBoxSize = 96;
// The maintenance banner's slide under the anchor: from the place the reply gives it, above the
// screen's top, down into view.
constexpr float kMaintenanceHiddenY = 400;
constexpr float kMaintenanceShownY = 250;
constexpr float kMaintenanceZ = -240;
constexpr int kCollectionSlots = 4;
constexpr float kStoneSlotStep = 90;

template <class Maker>
typename Maker::Node Picture(Maker& m, typename Maker::Node parent, const char* name, const char* sprite, float x,
                             float y, float w, float h, const KestoEngine::Color& colour,
                             zunda::UISprite** made = nullptr, int layer = 0)
{
    typename Maker::Node go = m.Object(name, parent, true);
    m.Position(go, x, y);
    zunda::UISprite* picture = m.SpriteOn(go, sprite, w, h, colour, layer);
    if (made != nullptr)
        *made = picture;
    return go;
}

template <class Maker>
zunda::UILabel* Line(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                     const KestoEngine::Color& colour, typename Maker::Node* made = nullptr)
{
    typename Maker::Node go = m.Object(name, parent, true);
    if (made != nullptr)
        *made = go;
    zunda::UILabel* label = m.LabelOn(go, x, y);
    label->mText = brask::String::New("");
    label->mColor = colour;
    return label;
}

// A label on a new child, through the maker's Label (for the trees a label's own node need not
// carry more).
template <class Maker>
zunda::UILabel* Text(Maker& m, typename Maker::Node parent, const char* name, float x, float y,
                     const KestoEngine::Color& colour)
{
    zunda::UILabel* label = m.Label(parent, name, x, y);
    label->mText = brask::String::New("");
    label->mColor = colour;
    return label;
}

// A tap on `go` sends `handler` to `go` itself.
template <class Maker> void Tappable(Maker& m, typename Maker::Node go, float w, float h, const char* handler)
{
    m.Tap(go, w, h);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(go);
    message->target = m.Handle(go);
    message->functionName = brask::String::New(handler);
}

template <class Maker> game::MainBuffItem* BuffItemTree(Maker& m, typename Maker::Node node)
{
    auto* item = m.template Behaviour<game::MainBuffItem>(node);
    typename Maker::Node kinds = m.Object("ParentType", node, true);
    item->ParentType = m.TransformOf(kinds);
    // Kind 1 the experience buff, kind 2 the gold buff.
    Picture(m, kinds, "1", "panel", 0, 0, kBuffIconSize, kBuffIconSize, KestoEngine::Color(0.35f, 0.75f, 1.0f, 1));
    Picture(m, kinds, "2", "panel", 0, 0, kBuffIconSize, kBuffIconSize, KestoEngine::Color(1.0f, 0.8f, 0.2f, 1));
    item->LabelDouble = Text(m, node, "LabelDouble", 0, 4, KestoEngine::Color(0.1f, 0.1f, 0.15f, 1));
    item->LabelDay = Text(m, node, "LabelDay", 0, -44, KestoEngine::Color(1, 1, 1, 1));
    auto* blink = m.template Behaviour<game::TweenAlphaGroup>(node, false);
    blink->from = 1.0f;
    blink->to = 0.4f;
    blink->duration = 0.6f;
    item->TwAlphaGroup = blink;
    Tappable(m, node, kBuffIconSize, kBuffIconSize, "BuffItemClick");
    return item;
}

template <class Maker> typename Maker::Node BuffListTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node row = m.Object("BuffItemList", parent, true);
    m.Position(row, x, y);
    auto* list = m.template Behaviour<game::CMainBuffItemList>(row);
    list->arBuffItem = game::CMainBuffItemList::ItemArray::New(game::CMainBuffItemList::c_nMaxBuffCount);
    for (int32_t i = 0; i < game::CMainBuffItemList::c_nMaxBuffCount; ++i)
    {
        typename Maker::Node icon = m.Object(("BuffItem" + std::to_string(i)).c_str(), row, false);
        m.Position(icon, kBuffIconStep * static_cast<float>(i), 0);
        BuffItemTree(m, icon);
        (*list->arBuffItem)[i] = m.Handle(icon);
    }
    return row;
}

template <class Maker> game::GiftBoxBehaviour* GiftBoxTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("GiftBox", parent, false);
    m.Position(node, x, y);
    auto* box = m.template Behaviour<game::GiftBoxBehaviour>(node);
    typename Maker::Node eff = m.Object("Eff", node, false);
    Picture(m, eff, "Glow", "panel", 0, 0, kGiftBoxSize * 1.3f, kGiftBoxSize * 1.3f,
            KestoEngine::Color(1.0f, 0.95f, 0.5f, 1), nullptr, -1);
    auto* glow = m.template Behaviour<zunda::TweenAlpha>(eff, false);
    glow->from = 0.3f;
    glow->to = 1.0f;
    glow->duration = 0.8f;
    glow->style = zunda::UITweener::Style::PingPong;
    box->m_Eff = glow;
    zunda::UISprite* picture = nullptr;
    typename Maker::Node background = Picture(m, node, "Background", game::GiftBoxBehaviour::kClosedSprite, 0, 0,
                                              kGiftBoxSize, kGiftBoxSize, KestoEngine::Color(1, 1, 1, 1), &picture);
    box->m_Background = picture;
    auto* opening = m.template Behaviour<zunda::UISpriteAnimation>(background, false);
    opening->mPrefix = brask::String::New("giftBox_open_");
    opening->mFPS = 8;
    opening->mLoop = true;
    // Under the box its count of gifts left ("3/10") or the time to the next one, after a small
    // gift that says what the count counts.
    Picture(m, node, "InfoIcon", kIconGacha, -50, -66, 22, 22, KestoEngine::Color(1, 1, 1, 1));
    box->m_InfoLabel = Line(m, node, "InfoLabel", 12, -66, KestoEngine::Color(1, 1, 1, 1));
    Tappable(m, node, kGiftBoxSize, kGiftBoxSize, "OnClickGiftBox");
    return box;
}

template <class Maker> zunda::UILabel* EventBannerParts(Maker& m, typename Maker::Node banner, game::EventBanner* owner)
{
    typename Maker::Node go = nullptr;
    zunda::UILabel* line = Line(m, banner, "LabelNotice", 0, 0, KestoEngine::Color(0.15f, 0.08f, 0.02f, 1), &go);
    // The notice wraps inside the banner's 320-wide picture.
    constexpr int kBannerLineWidth = 300;
    line->mMaxLineWidth = kBannerLineWidth;
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(go, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    owner->LabelNotice = line;
    return line;
}

template <class Maker> game::NoticeBubble* NoticeBubbleTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("NoticeBubble", parent, true);
    m.Position(node, x, y);
    // Clear until its first notice fades it in. Three lines of the screen's font stand in it: the
    // longest notice (the world's greeting, the heroine's reminders) wraps inside it.
    constexpr float kBubbleWidth = 400;
    constexpr float kBubbleHeight = 88;
    constexpr int kBubbleLineWidth = 372;
    Picture(m, node, "Bubble", "panel", 0, 0, kBubbleWidth, kBubbleHeight, KestoEngine::Color(1, 1, 1, 0));
    auto* bubble = m.template Behaviour<game::NoticeBubble>(node);
    bubble->m_Label = Line(m, node, "Label", 0, 0, KestoEngine::Color(0, 0, 0, 0));
    bubble->m_Label->mMaxLineWidth = kBubbleLineWidth;
    auto* fade = m.template Behaviour<game::TweenAlphaGroup>(node, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 0.5f;
    bubble->m_TwAlphaSelf = fade;
    return bubble;
}

template <class Maker> game::CMaintenanceItem* MaintenanceItemTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("MaintenanceItem", parent, true);
    auto* item = m.template Behaviour<game::CMaintenanceItem>(node);
    Picture(m, node, "Backdrop", "panel", 0, 0, 520, 56, KestoEngine::Color(0.55f, 0.1f, 0.12f, 0.92f));
    item->LabelText = Line(m, node, "LabelText", 0, 0, KestoEngine::Color(1, 1, 1, 1));
    // Forward slides the banner into its place; backward, at the end of its time, out again.
    auto* slide = m.template Behaviour<zunda::TweenPosition>(node);
    slide->from = KestoEngine::Vector3(0, kMaintenanceHiddenY, kMaintenanceZ);
    slide->to = KestoEngine::Vector3(0, kMaintenanceShownY, kMaintenanceZ);
    slide->duration = 0.4f;
    return item;
}

template <class Maker>
game::PartnerInfoBehaviour* PartnerBadgeTree(Maker& m, typename Maker::Node parent, float x, float y)
{
    typename Maker::Node node = m.Object("PartnerInfo", parent, true);
    m.Position(node, x, y);
    auto* badge = m.template Behaviour<game::PartnerInfoBehaviour>(node);
    zunda::UISprite* icon = nullptr;
    Picture(m, node, "SprIcon", "global_icon_adventurer", -70, 0, 28, 28, KestoEngine::Color(1, 1, 1, 1), &icon);
    badge->m_Icon = icon;
    typename Maker::Node label = nullptr;
    badge->m_Label = Line(m, node, "Label", 10, 0, KestoEngine::Color(1, 1, 1, 1), &label);
    auto* fade = m.template Behaviour<zunda::TweenAlpha>(label, false);
    fade->from = 0.0f;
    fade->to = 1.0f;
    fade->duration = 1.0f;
    fade->style = zunda::UITweener::Style::PingPong;
    return badge;
}

template <class Maker>
game::ItemCollectionSet* ItemCollectionRowTree(Maker& m, typename Maker::Node parent, const char* name)
{
    typename Maker::Node node = m.Object(name, parent, true);
    auto* row = m.template Behaviour<game::ItemCollectionSet>(node);
    row->m_ItemColInfos = game::ItemCollectionSet::SlotArray::New(kCollectionSlots);
    for (int32_t i = 0; i < kCollectionSlots; ++i)
    {
        typename Maker::Node slot = m.Object(("Item" + std::to_string(i)).c_str(), node, true);
        m.Position(slot, kStoneSlotStep * static_cast<float>(i), 0);
        auto* info = m.template Behaviour<game::ItemColInfo>(slot);
        info->m_VornStone = m.template Behaviour<game::VornStoneBehaviour>(m.Object("VornStone", slot, true));
        typename Maker::Node glow =
            Picture(m, slot, "Glow", "ball", 0, 0, 80, 80, KestoEngine::Color(1, 0.9f, 0.5f, 1));
        info->m_GlowAni = m.template Behaviour<game::UISpriteAnimationInstant>(glow, false);
        Tappable(m, slot, 80, 80, "OnClickItemCollection");
        (*row->m_ItemColInfos)[i] = info;
    }
    return row;
}
} // namespace content::lobbywidgets
