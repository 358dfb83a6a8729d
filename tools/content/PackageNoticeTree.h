#pragma once
// The package notices of the lobby's main page as the "main" level holds them, generic over the
// maker (scene build or runtime objects):
//   - PackageNoticeTree: "PackageNotice" (hidden until a package is on offer) with the rotating
//     effect, the monthly bubble (its icon and label) and the bonus bubble, each a scale tween on
//     its own tap area, the one-year object beside them and the review server's list of package
//     buttons "PackageNoticeForReview" laid out by its grid;
//   - ThirtyDaysNoticeTree: "ThirtyDaysPackageNotice" (hidden until the pass is on offer), a tap
//     area with its title, spin effect, crystal count, countdown bar and label, day and get marks.
#include "game/lobby/PackageNoticeBehaviour.h"
#include "game/lobby/PackageNoticeForReviewBehaviour.h"
#include "game/lobby/ThirtyDaysPackageNoticeBehaviour.h"
#include "tools/content/ButtonIcons.h"  // the bonus bubble's icon, the crystals' badge
#include "tools/content/CardListTree.h" // MessageButton
#include "tools/content/VipStoreTree.h" // TimeBar
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIGrid.h"

namespace content::packagenotice
{
// The one-year package, the 30-day pass and, under them, the package bubble stand in the main page's
// free column between the heroine and the right-hand buttons, under the notice bubble and clear of
// the gift box.
constexpr float kNoticeX = 250.0f;
constexpr float kNoticeY = -215.0f;
constexpr float kOneYearX = 250.0f;
constexpr float kOneYearY = 40.0f;
constexpr float kThirtyDaysX = 250.0f;
constexpr float kThirtyDaysY = -110.0f;
constexpr float kBubbleScale = 1.0f;
// The one-year package's and the 30-day pass's plates: each notice a button of its own, its texts
// on a dark plate that sets it apart from the page and from the other. The pass's plate holds its
// day over the title down to its countdown, and ends above the package bubble's icon.
constexpr float kOneYearPlateWidth = 160.0f;
constexpr float kOneYearPlateHeight = 50.0f;
constexpr float kThirtyDaysPlateWidth = 200.0f;
constexpr float kThirtyDaysPlateHeight = 130.0f;
constexpr float kThirtyDaysPlateY = 10.0f;
const KestoEngine::Color kNoticePlateColour(0.08f, 0.2f, 0.16f, 0.85f);
constexpr float kBubbleAway = 0.01f;

// A tap area `name` under `parent` at (x, y), shown or not, whose click sends `handler` to `target`.
template <class Maker>
typename Maker::Node Tap(Maker& m, typename Maker::Node parent, KestoEngine::GameObject* target, const char* name,
                         const char* handler, float x, float y, bool active)
{
    typename Maker::Node node = m.Object(name, parent, active);
    m.Button(node, x, y);
    auto* message = m.template Behaviour<zunda::UIButtonMessage>(node);
    message->target = target != nullptr ? target : m.Handle(node);
    message->functionName = brask::String::New(handler);
    return node;
}

// A notice's plate "Plate" under its texts at (0, y) of `node`, where the maker paints.
template <class Maker> void NoticePlate(Maker& m, typename Maker::Node node, float y, float width, float height)
{
    if constexpr (requires { m.Paint(nullptr, node, "", 0.0f, 0.0f, 0.0f, 0.0f, 0, KestoEngine::Color()); })
    {
        typename Maker::Node plate = m.Object("Plate", node, true);
        m.Paint(m.template Behaviour<zunda::UISprite>(plate), plate, "panel", 0.0f, y, width, height, 1,
                kNoticePlateColour);
    }
}

// A bubble: a tap area sending OnClickBtn to the notice, shrinking to nothing as it switches, its
// caption under its icon and label.
template <class Maker>
zunda::TweenScale* Bubble(Maker& m, typename Maker::Node node, const char* name, const char* caption,
                          typename Maker::Node* made)
{
    typename Maker::Node bubble = Tap(m, node, m.Handle(node), name, "OnClickBtn", 0.0f, 0.0f, false);
    auto* tween = m.template Behaviour<zunda::TweenScale>(bubble, false);
    tween->from = KestoEngine::Vector3(kBubbleScale, kBubbleScale, kBubbleScale);
    tween->to = KestoEngine::Vector3(kBubbleAway, kBubbleAway, kBubbleAway);
    tween->duration = 0.2f;
    m.template LabelOf<game::UIStaticLabel>(bubble, "Caption", 0.0f, -56.0f)->mText =
        brask::String::New(std::string("<@") + caption + ">");
    if (made != nullptr)
        *made = bubble;
    return tween;
}

// With `lobby`, the one-year object is a tap that sends the lobby OnClick1YearPackBtn.
template <class Maker>
game::PackageNoticeBehaviour* PackageNoticeTree(Maker& m, typename Maker::Node parent,
                                                KestoEngine::GameObject* lobby = nullptr)
{
    typename Maker::Node node = m.Object("PackageNotice", parent, false);
    m.Position(node, kNoticeX, kNoticeY);
    auto* notice = m.template Behaviour<game::PackageNoticeBehaviour>(node);
    // The rotating effect behind the bubble draws nothing of its own here.
    notice->m_RotateEffObj = m.Handle(m.Object("RotateEff", node, false));
    typename Maker::Node monthly = nullptr;
    notice->m_TwMonthlyPack = Bubble(m, node, "MonthlyPack", "ui_crystal_icon_monthly", &monthly);
    notice->m_MonthlyIcon = m.Sprite(monthly, "Icon", 0.0f, 16.0f);
    notice->m_MonthlyLabel = m.Label(monthly, "Label", 0.0f, -30.0f);
    typename Maker::Node bonus = nullptr;
    notice->m_TwBonusPack = Bubble(m, node, "BonusPack", "ui_crystal_icon_bonus", &bonus);
    m.Sprite(bonus, "Icon", 0.0f, 16.0f)->mSpriteName = brask::String::New(kRewardIconEventBox);
    typename Maker::Node oneYear =
        lobby != nullptr ? Tap(m, parent, lobby, "1YearPack", "OnClick1YearPackBtn", kOneYearX, kOneYearY, false)
                         : m.Object("1YearPack", parent, false);
    m.Position(oneYear, kOneYearX, kOneYearY);
    NoticePlate(m, oneYear, 0.0f, kOneYearPlateWidth, kOneYearPlateHeight);
    m.template LabelOf<game::UIStaticLabel>(oneYear, "Caption", 0.0f, 0.0f)->mText =
        brask::String::New("<@ui_crystal_icon_1year>");
    notice->m_1YearPackObj = m.Handle(oneYear);

    typename Maker::Node review = m.Object("PackageNoticeForReview", parent, false);
    m.Position(review, kNoticeX, kNoticeY);
    auto* list = m.template Behaviour<game::PackageNoticeForReviewBehaviour>(review);
    KestoEngine::GameObject* self = m.Handle(review);
    typename Maker::Node grid = m.Object("Grid", review, true);
    auto* layout = m.template Behaviour<zunda::UIGrid>(grid);
    layout->cellHeight = 60.0f;
    layout->arrangement = zunda::UIGrid::Arrangement::Vertical;
    layout->hideInactive = true;
    list->m_Grid = layout;
    list->m_BonusPackageObj = m.Handle(cardtree::MessageButton(m, grid, self, "Bonus", "OnClickBonus", 0.0f, 0.0f));
    list->m_SuperbPackageObj = m.Handle(cardtree::MessageButton(m, grid, self, "Superb", "OnClickSuperb", 0.0f, 0.0f));
    list->m_LegendPackageObj = m.Handle(cardtree::MessageButton(m, grid, self, "Legend", "OnClickLegend", 0.0f, 0.0f));
    list->m_DailyPackageObj = m.Handle(cardtree::MessageButton(m, grid, self, "Daily", "OnClickDaily", 0.0f, 0.0f));
    list->m_1YearPackObj = m.Handle(m.Object("1YearPack", grid, false));
    notice->m_PackageNoticeForReview = list;
    return notice;
}

template <class Maker>
game::ThirtyDaysPackageNoticeBehaviour* ThirtyDaysNoticeTree(Maker& m, typename Maker::Node parent)
{
    typename Maker::Node node =
        Tap(m, parent, nullptr, "ThirtyDaysPackageNotice", "OnClickBtn", kThirtyDaysX, kThirtyDaysY, false);
    auto* notice = m.template Behaviour<game::ThirtyDaysPackageNoticeBehaviour>(node);
    NoticePlate(m, node, kThirtyDaysPlateY, kThirtyDaysPlateWidth, kThirtyDaysPlateHeight);
    notice->m_TitleLabel = m.Label(node, "TitleLabel", 0.0f, 40.0f);
    notice->m_SpinEffObj = m.Handle(m.Object("SpinEff", node, false));
    // The crystals after their badge, which says what they count.
    ShowIcon(m.Sprite(node, "CrystalIcon", -kCountIconX, 10.0f, kPriceIconSize), kRewardIconCrystal);
    notice->m_CrystalCntLabel = m.Label(node, "CrystalCntLabel", 0.0f, 10.0f);
    typename Maker::Node remain = m.Object("RemainTime", node, false);
    notice->m_RemainTimeObj = m.Handle(remain);
    notice->m_RemainTimeProgressBar = vipstore::TimeBar(m, remain, 0.0f, -20.0f);
    notice->m_RemainTimeLabel = m.Label(remain, "RemainTimeLabel", 0.0f, -40.0f);
    typename Maker::Node day = m.Object("Day", node, false);
    notice->m_DayObj = m.Handle(day);
    notice->m_DayLabel = m.Label(day, "DayLabel", 0.0f, 60.0f);
    typename Maker::Node get = m.Object("Get", node, false);
    m.template LabelOf<game::UIStaticLabel>(get, "Caption", 0.0f, -40.0f)->mText =
        brask::String::New("<@ui_crystal_month_package_get>");
    notice->m_GetObj = m.Handle(get);
    return notice;
}
} // namespace content::packagenotice
