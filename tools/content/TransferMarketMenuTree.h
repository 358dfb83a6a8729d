#pragma once
// The lobby's transfer market menu as the "main" level holds it, generic over the maker (scene
// build or runtime objects): "TransferMarketMenuPopup" (hidden) with the GP scout's box and the
// event scout's box side by side, each sliding in from below with its season bar, its time left
// and its way into the market; the event box also shows the event currency's icons.
#include "game/shop/TransferMarketMenuPopup.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ShopSubMenuTree.h" // TapTo
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UISlider.h"

namespace content::marketmenu
{
constexpr float kBoxX = 200.0f;
constexpr float kBoxAwayY = -640.0f;

// A market's box at x: its slide, season bar and time label; its go button sends `handler`.
template <class Maker>
typename Maker::Node MarketBox(Maker& m, typename Maker::Node popup, const char* name, float x, const char* handler,
                               const char* caption, zunda::UISlider*& slider, zunda::UILabel*& remain,
                               typename Maker::Node& go)
{
    typename Maker::Node box = m.Object(name, popup, false);
    m.Position(box, x, 0);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(box, false);
    slide->from = KestoEngine::Vector3(x, kBoxAwayY, 0);
    slide->to = KestoEngine::Vector3(x, 0, 0);
    slide->duration = 0.25f;
    typename Maker::Node bar = m.Object("Slider", box, true);
    m.Position(bar, 0, 90);
    slider = m.template Behaviour<zunda::UISlider>(bar);
    typename Maker::Node fill = m.Object("Foreground", bar, true);
    m.Sprite(fill, "Fill", 0, 0);
    slider->foreground = m.TransformOf(fill);
    remain = m.Label(box, "LabelRemain", 0, 0);
    go = shopmenu::TapTo(m, box, popup, "BtnGo", handler, 0, -80, caption);
    return box;
}

// A button on a tap target of TapTo whose colour goes to the target's picture "Bg": left on the
// target itself, which has no widget, the button's enabled and disabled colours would tint from
// an unset colour and hide the picture.
template <class Maker> zunda::UIButton* ButtonOnPicture(Maker& m, typename Maker::Node target)
{
    auto* button = m.template Behaviour<zunda::UIButton>(target);
    brask::Ref<KestoEngine::Transform> picture = m.Handle(target)->get_transform()->Find(brask::String::New("Bg"));
    if (picture != nullptr)
        button->tweenTarget = picture->get_gameObject();
    return button;
}

template <class Maker> game::TransferMarketMenuPopup* TransferMarketMenuTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("TransferMarketMenuPopup", parent, false);
    auto* popup = m.template Behaviour<game::TransferMarketMenuPopup>(node);
    zunda::UISlider* slider = nullptr;
    zunda::UILabel* remain = nullptr;
    typename Maker::Node go{};
    popup->m_GPInfoBox =
        m.Handle(MarketBox(m, node, "GPInfoBox", -kBoxX, "OnClickGoGpScout", "GP scout", slider, remain, go));
    popup->m_GPSlider = slider;
    popup->m_RemainGPTime = remain;
    typename Maker::Node event =
        MarketBox(m, node, "EVInfoBox", kBoxX, "OnClickGoEventScout", "Event scout", slider, remain, go);
    popup->m_EVInfoBox = m.Handle(event);
    popup->m_EVSlider = slider;
    popup->m_RemainEVTime = remain;
    popup->m_MainEventIcon = m.Sprite(event, "MainEventIcon", -60, 170);
    popup->m_SubEventIcon = m.Sprite(event, "SubEventIcon", 60, 170);
    popup->m_EVBtn = ButtonOnPicture(m, go);
    shopmenu::TapTo(m, node, node, "BtnClose", "AppBackButtonClick", 380, 220, "X");
    return popup;
}
} // namespace content::marketmenu
