#pragma once
// The lobby's transfer market menu as the "main" level holds it, generic over the maker (scene
// build or runtime objects): "TransferMarketMenuPopup" (hidden), a shade over the lobby with the GP
// scout's box and the event scout's box side by side, each sliding in from below on its plate with
// its title, its currency's icon (the GP scout's game points, the event's currencies), its season
// bar, its time left and its way into the market.
#include "game/shop/TransferMarketMenuPopup.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h" // the shade's touch box
#include "tools/content/PanelForms.h"
#include "tools/content/ButtonIcons.h"     // ShowIcon
#include "tools/content/ShopSubMenuTree.h" // TapTo
#include "zunda/TweenColor.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UISlider.h"

namespace content::marketmenu
{
constexpr float kBoxX = 200.0f;
constexpr float kBoxAwayY = -640.0f;
// A market's box: its plate, wide enough for its time left ("Renews in 23 hours") and tall enough
// for its title, the event's currency icons, the season bar, the time left and the go button.
constexpr float kPlateWidth = 340.0f;
constexpr float kPlateHeight = 400.0f;
constexpr float kPlateY = 20.0f;
const KestoEngine::Color kPlateColour(0.16f, 0.2f, 0.3f, 1.0f);
// The shade over the lobby behind the popup: wider than any screen, as tall as the screen.
constexpr float kShadeWidth = 2048.0f;
constexpr float kShadeHeight = 640.0f;
const KestoEngine::Color kShadeColour(0.03f, 0.04f, 0.08f, 0.88f);
constexpr float kShadeTouchBehind = 1.0f;
constexpr float kEventIconSize = 44.0f;

// A season bar `name` at (x, y) under `parent`: a dark track as long as the season, and on it the
// part still to run (the slider's foreground), a thin strip growing from the track's left end.
constexpr float kSeasonBarWidth = 160.0f;
constexpr float kSeasonBarHeight = 10.0f;
constexpr float kSeasonTrackMargin = 3.0f;
const KestoEngine::Color kSeasonTrackColour(0.05f, 0.07f, 0.11f, 1.0f);
// The markets' marks (a season's part to run, the chosen tab, a card's stars) in one colour.
const KestoEngine::Color kMarkColour(0.95f, 0.75f, 0.25f, 1.0f);
template <class Maker>
zunda::UISlider* SeasonBar(Maker& m, typename Maker::Node parent, const char* name, float x, float y)
{
    typename Maker::Node bar = m.Object(name, parent, true);
    m.Position(bar, x, y);
    zunda::UISprite* track = m.Sprite(bar, "Track", 0, 0);
    track->get_transform()->set_localScale(KestoEngine::Vector3(kSeasonBarWidth + 2 * kSeasonTrackMargin,
                                                                kSeasonBarHeight + 2 * kSeasonTrackMargin, 1.0f));
    // Panels of rims that fit bars this thin.
    FitPanel(track, kSeasonBarWidth + 2 * kSeasonTrackMargin, kSeasonBarHeight + 2 * kSeasonTrackMargin);
    track->mColor = kSeasonTrackColour;
    typename Maker::Node fill = m.Object("Foreground", bar, true);
    m.Position(fill, -kSeasonBarWidth / 2.0f, 0);
    zunda::UISprite* strip = m.Sprite(fill, "Fill", 0, 0);
    strip->mPivot = zunda::UIWidget::Pivot::Left;
    strip->get_transform()->set_localScale(KestoEngine::Vector3(kSeasonBarWidth, kSeasonBarHeight, 1.0f));
    FitPanel(strip, kSeasonBarWidth, kSeasonBarHeight);
    strip->mColor = kMarkColour;
    strip->mDepth = track->mDepth + 1;
    auto* slider = m.template Behaviour<zunda::UISlider>(bar);
    slider->foreground = m.TransformOf(fill);
    return slider;
}

// A picture "name" under `parent` at (x, y), `width` by `height`, in `colour`, at `depth`.
template <class Maker>
zunda::UISprite* Plate(Maker& m, typename Maker::Node parent, const char* name, float x, float y, float width,
                       float height, const KestoEngine::Color& colour, int depth)
{
    zunda::UISprite* plate = m.Sprite(parent, name, x, y);
    plate->get_transform()->set_localScale(KestoEngine::Vector3(width, height, 1.0f));
    plate->mColor = colour;
    plate->mDepth = depth;
    return plate;
}

// A disabled button's face, and its caption dimmed to a grey that still reads on it.
const KestoEngine::Color kDisabledFace(0.28f, 0.3f, 0.36f, 1.0f);
const KestoEngine::Color kDimmedCaption(0.8f, 0.8f, 0.8f, 1.0f);

// A label "Label" under `parent` at (x, y) saying `text` (a static label: a text key prints its
// text) that stays readable while the button it
// stands on is shown disabled: the button's disabling dims each of its widgets by the tint its own
// colour tween gives, and without one the caption would take the very grey the button's picture
// takes.
template <class Maker>
zunda::UILabel* DimmableLabel(Maker& m, typename Maker::Node parent, float x, float y, const char* text)
{
    typename Maker::Node caption = m.Object("Label", parent, true);
    zunda::UILabel* label = m.template LabelOnOf<game::UIStaticLabel>(caption, x, y);
    label->mText = brask::String::New(text);
    auto* dim = m.template Behaviour<zunda::TweenColor>(caption, false);
    dim->from = KestoEngine::Color(1, 1, 1, 1);
    dim->to = kDimmedCaption;
    return label;
}

// The same as a button's caption "Caption" in front of its picture.
template <class Maker> void DimmableCaption(Maker& m, typename Maker::Node button, const char* text)
{
    typename Maker::Node front = m.Object("Caption", button, true);
    m.InFront(front, 1.0f);
    DimmableLabel(m, front, 0, 0, text);
}

// An icon "name" under `parent` at (x, y), `size` square, on a panel of its own in front of its
// parent: the game may name a picture of another atlas for it (the event's currency), whose draw
// call would otherwise come in no fixed order with the plate's under it.
template <class Maker>
zunda::UISprite* IconInFront(Maker& m, typename Maker::Node parent, const char* name, float x, float y, float size)
{
    typename Maker::Node front = m.Object(name, parent, true);
    m.InFront(front, 1.0f);
    zunda::UISprite* icon = m.Sprite(front, "Icon", x, y);
    icon->get_transform()->set_localScale(KestoEngine::Vector3(size, size, 1.0f));
    return icon;
}

// A market's box at x: its plate and title (the key `title`), its season bar, its time left and its
// go button, which sends `handler`, as wide as its caption in every language.
constexpr const char* kGoCaption = "<@ui_market_go>";
template <class Maker>
typename Maker::Node MarketBox(Maker& m, typename Maker::Node popup, const char* name, float x, const char* handler,
                               const char* title, zunda::UISlider*& slider, zunda::UILabel*& remain,
                               typename Maker::Node& go)
{
    typename Maker::Node box = m.Object(name, popup, false);
    m.Position(box, x, 0);
    auto* slide = m.template Behaviour<zunda::TweenPosition>(box, false);
    slide->from = KestoEngine::Vector3(x, kBoxAwayY, 0);
    slide->to = KestoEngine::Vector3(x, 0, 0);
    slide->duration = 0.25f;
    Plate(m, box, "Plate", 0, kPlateY, kPlateWidth, kPlateHeight, kPlateColour, 1);
    m.template LabelOf<game::UIStaticLabel>(box, "Title", 0, 180)->mText = brask::String::New(title);
    slider = SeasonBar(m, box, "Slider", 0, 50);
    remain = m.Label(box, "LabelRemain", 0, 10);
    go = shopmenu::TapTo(m, box, popup, "BtnGo", handler, 0, -100, nullptr, shopmenu::CaptionWidth(kGoCaption));
    DimmableCaption(m, go, kGoCaption);
    return box;
}

// A button on a tap target of TapTo whose colour goes to the target's picture "Bg": left on the
// target itself, which has no widget, the button's enabled and disabled colours would tint from
// an unset colour and hide the picture.
template <class Maker> zunda::UIButton* ButtonOnPicture(Maker& m, typename Maker::Node target)
{
    auto* button = m.template Behaviour<zunda::UIButton>(target);
    button->disabledColor = kDisabledFace;
    brask::Ref<KestoEngine::Transform> picture = m.Handle(target)->get_transform()->Find(brask::String::New("Bg"));
    if (picture != nullptr)
        button->tweenTarget = picture->get_gameObject();
    return button;
}

template <class Maker> game::TransferMarketMenuPopup* TransferMarketMenuTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("TransferMarketMenuPopup", parent, false);
    auto* popup = m.template Behaviour<game::TransferMarketMenuPopup>(node);
    // The lobby behind the popup is shaded, so its texts do not mix with the boxes', and the shade
    // takes the touches that miss the popup's buttons (a step behind them): the lobby's buttons
    // under it do not answer.
    typename Maker::Node shade = m.Object("Shade", node, true);
    m.Button(shade, 0, 0);
    if (auto* box = m.Handle(shade)->template GetComponent<KestoEngine::BoxCollider>())
    {
        box->set_size(KestoEngine::Vector3(kShadeWidth, kShadeHeight, 0.0f));
        box->set_center(KestoEngine::Vector3(0.0f, 0.0f, kShadeTouchBehind));
    }
    Plate(m, shade, "Picture", 0, 0, kShadeWidth, kShadeHeight, kShadeColour, 0);
    zunda::UISlider* slider = nullptr;
    zunda::UILabel* remain = nullptr;
    typename Maker::Node go{};
    typename Maker::Node gp =
        MarketBox(m, node, "GPInfoBox", -kBoxX, "OnClickGoGpScout", "<@ui_market_gp_scout>", slider, remain, go);
    popup->m_GPInfoBox = m.Handle(gp);
    // The GP scout's currency, the league's game points, under its title where the event box shows
    // the event's.
    zunda::UISprite* currency = m.Sprite(gp, "CurrencyIcon", 0, 120);
    currency->get_transform()->set_localScale(KestoEngine::Vector3(kEventIconSize, kEventIconSize, 1.0f));
    ShowIcon(currency, kRewardIconGamePoints);
    popup->m_GPSlider = slider;
    popup->m_RemainGPTime = remain;
    typename Maker::Node event =
        MarketBox(m, node, "EVInfoBox", kBoxX, "OnClickGoEventScout", "<@ui_market_event_scout>", slider, remain, go);
    popup->m_EVInfoBox = m.Handle(event);
    popup->m_EVSlider = slider;
    popup->m_RemainEVTime = remain;
    // The event's currencies, side by side under the box's title.
    popup->m_MainEventIcon = IconInFront(m, event, "MainEventIcon", -40, 120, kEventIconSize);
    popup->m_SubEventIcon = IconInFront(m, event, "SubEventIcon", 40, 120, kEventIconSize);
    popup->m_EVBtn = ButtonOnPicture(m, go);
    // On the right box's top right corner.
    shopmenu::TapTo(m, node, node, "BtnClose", "AppBackButtonClick", kBoxX + kPlateWidth / 2 - 20,
                    kPlateY + kPlateHeight / 2 - 20, "<@ui_market_close>");
    return popup;
}
} // namespace content::marketmenu
