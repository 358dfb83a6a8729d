#pragma once
// The special-match calendar as the "special_schedule" level holds it, generic over the maker
// (scene build or runtime objects): the screen "SpecialSchedule" with its renewal-time label, the
// shared blink tween, the back button sending "AppBackButtonClick" to the screen, the grid of rows
// and the inactive row prefab. A row carries its kind label, its two time labels, seven day
// cells, each with its caption "LabelDay", "SprThumbnail", "ParentEvent" (hidden) and a button
// sending "DayClick<k>" to the row, and its card picture in the first cell.
#include <string>

#include "game/modes/SpecialSchedule.h"
#include "tools/content/ShopSubMenuTree.h" // TapTo
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIGrid.h"
#include "zunda/UIPanel.h"
#include "zunda/UITexture.h"

namespace content::specialschedule
{
constexpr float kRowHeight = 120.0f;
constexpr float kCellWidth = 100.0f;
constexpr float kFirstCellX = -240.0f;
constexpr float kGridTop = 160.0f;
constexpr float kBackX = -480.0f;
constexpr float kBackY = 260.0f;
// In a day cell (a 100-unit touch box): the caption at the top, the picture under it.
constexpr float kDayCaptionY = 36.0f;
constexpr float kThumbnailY = -10.0f;
// Today's ace picture: as tall as a day's slot, a card's width; its texture draws in a call of its
// own, after the slots' by standing a little nearer the camera.
constexpr float kCardWidth = 48.0f;
constexpr float kCardHeight = 64.0f;
constexpr float kCardInFront = -0.25f;
constexpr int kCardDepth = 6;
// An empty day's slot: dim, so it reads as a day without a match, not as a picture.
const KestoEngine::Color kEmptyDay(0.3f, 0.38f, 0.45f, 1);
// Today's slot, which the game never fills: clear, so today's card picture stands over the
// screen's backdrop (and blinks against it while its chapter runs) instead of over a grey box
// that made it read as an empty day.
const KestoEngine::Color kTodaySlot(1, 1, 1, 0);
// The blink of the rows in progress: deep enough to be seen, never so deep that today's card
// fades out of reading.
constexpr float kBlinkLowAlpha = 0.6f;

// The row prefab's node (inactive).
template <class Maker> typename Maker::Node ScheduleRow(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node row = m.Object("SpecialScheduleItem", parent, false);
    auto* item = m.template Behaviour<game::SpecialScheduleItem>(row);
    item->LabelType = m.Label(row, "LabelType", -420, 30);
    item->LabelRemain_E = m.Label(row, "LabelRemain_E", -420, -30);
    item->LabelRemain_D = m.Label(row, "LabelRemain_D", -420, -30);
    // The ace of today's match, in today's box: the game draws no thumbnail into the first day's
    // cell, the row's card picture stands there instead, in front of the cell's slot.
    typename Maker::Node card = m.Object("TexCard", row, true);
    item->TexCard = m.template Behaviour<zunda::UITexture>(card);
    KestoEngine::Transform* at = m.Handle(card)->get_transform();
    at->set_localPosition(KestoEngine::Vector3(kFirstCellX, kThumbnailY, kCardInFront));
    at->set_localScale(KestoEngine::Vector3(kCardWidth, kCardHeight, 1.0f));
    item->TexCard->mDepth = kCardDepth;
    item->arDays = game::SpecialScheduleItem::TransformArray::New(game::SpecialScheduleItem::kDayCount);
    item->arMatchs = brask::Array<int32_t>::New(game::SpecialScheduleItem::kDayCount);
    for (int32_t k = 0; k < game::SpecialScheduleItem::kDayCount; ++k)
    {
        const std::string name = "Day" + std::to_string(k);
        typename Maker::Node cell = m.Object(name.c_str(), row, true);
        m.Button(cell, kFirstCellX + kCellWidth * static_cast<float>(k), 0);
        auto* press = m.template Behaviour<zunda::UIButtonMessage>(cell);
        press->target = m.Handle(row);
        press->functionName = brask::String::New("DayClick" + std::to_string(k));
        // The day's caption over the picture of its match (an empty day's slot until one is set).
        m.Label(cell, "LabelDay", 0, kDayCaptionY);
        m.Sprite(cell, "SprThumbnail", 0, kThumbnailY)->mColor = k == 0 ? kTodaySlot : kEmptyDay;
        m.Sprite(m.Object("ParentEvent", cell, false), "Marker", 30, 30);
        (*item->arDays)[k] = m.TransformOf(cell);
    }
    return row;
}

template <class Maker> game::SpecialSchedule* SpecialScheduleTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node = m.Object("SpecialSchedule", parent, true);
    auto* screen = m.template Behaviour<game::SpecialSchedule>(node);
    screen->LabelTime = m.Label(node, "LabelTime", 0, 260);
    // The back button, top left: it leaves the calendar as the device's back key does.
    shopmenu::TapTo(m, node, node, "BtnBack", "AppBackButtonClick", kBackX, kBackY, "<@ui_schedule_back>");
    // The blink the rows in progress copy: a tween fading the alpha of an empty panel of its own
    // to and fro (the tween reads its alpha from the panel).
    typename Maker::Node blink = m.Object("StandardBlink", node, true);
    m.template Behaviour<zunda::UIPanel>(blink);
    auto* tween = m.template Behaviour<zunda::TweenAlpha>(blink);
    tween->from = 1.0f;
    tween->to = kBlinkLowAlpha;
    tween->duration = 0.8f;
    tween->style = zunda::UITweener::Style::PingPong;
    screen->StandardTwAlpha = tween;
    typename Maker::Node grid = m.Object("Grid", node, true);
    m.Position(grid, 0, kGridTop);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid);
    layout->cellHeight = kRowHeight;
    layout->arrangement = zunda::UIGrid::Arrangement::Vertical;
    screen->ParentGrid = layout;
    screen->PrefabSpecialScheduleItem = m.Handle(ScheduleRow(m, node));
    return screen;
}
} // namespace content::specialschedule
