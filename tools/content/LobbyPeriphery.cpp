#include "tools/content/LobbyPeriphery.h"

#include <string>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/TopUserInfo.h"
#include "game/player/CUpdateGlobe.h"
#include "game/player/PlayerAssetUpdater.h"
#include "game/ui-widgets/effects/Blinks.h" // CSwitchOnOff2
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/ScreenBoxMaker.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonColor.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
using KestoEngine::Color;

// The bar lies over the pages and under the boxes; its texts over its own panels.
constexpr int kBarDepth = 6;
constexpr int kBarPartDepth = 7;
constexpr int kBarTextDepth = 8;
constexpr float kBossIconLift = -32;
// Right under the navigation bar, above where the game lists' first rows lie (over the pages'
// titles).
constexpr float kBarY = 235;
constexpr float kBarHeight = 44;
constexpr float kGaugeWidth = 110;
constexpr float kGaugeHeight = 6;
// The gauges lie along the lower edge inside their buttons, under the numbers.
constexpr float kGaugeY = -11;
constexpr int kBarFontSize = 18;
// The top bar's icons, square.
constexpr float kBarIconSize = 22;
// The calendars' day cells, in rows of seven.
constexpr float kCellWidth = 86;
constexpr float kCellHeight = 70;
constexpr int kCellsPerRow = 7;

const Color kBarColour(0.08f, 0.1f, 0.16f, 0.92f);
const Color kButtonColour(0.95f, 0.75f, 0.25f, 1);
const Color kTextColour(1, 1, 1, 1);
const Color kDayColour(0.95f, 0.93f, 0.85f, 1);
const Color kDarkText(0.12f, 0.1f, 0.12f, 1);
const Color kValueBandColour(0.16f, 0.2f, 0.3f, 1);

zunda::UILabel* Text(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name, float x,
                     float y, const Color& colour = kTextColour, int fontSize = kBarFontSize)
{
    return AddLabel(scene, screen, scene.Object(name, true, parent), "", Vector3f(x, y, 0), fontSize, 0, kBarTextDepth,
                    colour);
}

// A small button `width` by `height` at (x, y) whose click sends `handler` to `receiver`.
GameObject* SmallButton(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name, float x,
                        float y, float width, float height, GameObject* receiver, const char* handler,
                        const Color& colour = kButtonColour, int depth = kBarPartDepth, bool active = true,
                        GameObject** background = nullptr)
{
    GameObject* go = scene.Object(name, active, parent);
    Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    GameObject* back = scene.Object("Background", true, go);
    AddSprite(scene, screen, back, "panel", Vector3f(0, 0, 0), Vector3f(width, height, 1), depth, colour);
    if (background != nullptr)
        *background = back;
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(width, height, 0));
    box->SetIsTrigger(true);
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = SceneObjects::Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(handler);
    return go;
}

// A sliced gauge: its track and, growing from the left end, its child "Foreground".
zunda::UISlider* Gauge(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name, float x,
                       float y, const Color& colour)
{
    GameObject* bar = scene.Object(name, true, parent);
    Place(bar, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    // Plain rectangles: the sliced bar keeps its rounded ends' height, twice the gauge's.
    AddSprite(scene, screen, scene.Object("Track", true, bar), "white", Vector3f(0, 0, 0),
              Vector3f(kGaugeWidth, kGaugeHeight, 1), kBarPartDepth, Color(0.02f, 0.03f, 0.06f, 1));
    GameObject* fill = scene.Object("Foreground", true, bar);
    zunda::UISprite* sprite = AddSprite(scene, screen, fill, "white", Vector3f(-kGaugeWidth / 2, 0, 0),
                                        Vector3f(kGaugeWidth, kGaugeHeight, 1), kBarTextDepth, colour);
    sprite->mPivot = zunda::UIWidget::Pivot::Left;
    auto* slider = scene.Behaviour<zunda::UISlider>(bar);
    slider->foreground = SceneObjects::Handle<KestoEngine::Transform>(fill->GetTransformPtr());
    return slider;
}

zunda::TweenPosition* SlideOf(SceneObjects& scene, GameObject* go, const Vector3f& from, const Vector3f& to)
{
    auto* tween = scene.Behaviour<zunda::TweenPosition>(go, false);
    tween->from = KestoEngine::Vector3(from.x, from.y, from.z);
    tween->to = KestoEngine::Vector3(to.x, to.y, to.z);
    tween->duration = 0.25f;
    return tween;
}

// One day of a calendar at (x, y) under `parent`: its number, reward text and icon, check mark,
// today's frame and the three effects of today, waiting disabled.
template <class Item>
Item* DayCell(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const std::string& name, float x,
              float y, zunda::UISprite** mask)
{
    GameObject* cell = scene.Object(name.c_str(), true, parent);
    Place(cell, Vector3f(x, y, 0), Vector3f(1, 1, 1));
    AddSprite(scene, screen, scene.Object("Back", true, cell), "panel", Vector3f(0, 0, 0),
              Vector3f(kCellWidth - 6, kCellHeight - 6, 1), ScreenBoxMaker::kButtonDepth, kDayColour);
    auto* item = scene.Behaviour<Item>(cell);
    item->LabelDay = Text(scene, screen, cell, "LabelDay", -28, 22, kDarkText, 14);
    // The reward's text takes its kind's colour (gold, pale blue, lime, white: colours for a dark
    // ground), so it stands on a dark band across the cell's foot.
    AddSprite(scene, screen, scene.Object("ValueBand", true, cell), "panel", Vector3f(0, -23, 0),
              Vector3f(kCellWidth - 12, 16, 1), ScreenBoxMaker::kTextDepth, kValueBandColour);
    item->LabelValue = Text(scene, screen, cell, "LabelValue", 0, -23, kDarkText, 12);
    item->LabelValue->mDepth = ScreenBoxMaker::kTextDepth + 1;
    item->SprType = AddSprite(scene, screen, scene.Object("SprType", true, cell), "ball", Vector3f(0, 2, 0),
                              Vector3f(30, 30, 1), ScreenBoxMaker::kTextDepth);
    GameObject* frame = scene.Object("SprTodayFrame", false, cell);
    item->SprTodayFrame =
        AddSprite(scene, screen, frame, "panel", Vector3f(0, 0, 0), Vector3f(kCellWidth - 2, kCellHeight - 2, 1),
                  ScreenBoxMaker::kBackdropDepth + 0, Color(1.0f, 0.55f, 0.1f, 1));
    GameObject* check = scene.Object("ParentCheck", false, cell);
    AddSprite(scene, screen, scene.Object("Check", true, check), "ball", Vector3f(24, 18, 0), Vector3f(20, 20, 1),
              ScreenBoxMaker::kTextDepth + 1, Color(0.2f, 0.8f, 0.3f, 1));
    item->ParentCheck = SceneObjects::Handle<KestoEngine::Transform>(check->GetTransformPtr());
    if (mask != nullptr)
        *mask = AddSprite(scene, screen, scene.Object("SprMask", false, cell), "panel", Vector3f(0, 0, 0),
                          Vector3f(kCellWidth - 6, kCellHeight - 6, 1), ScreenBoxMaker::kTextDepth + 1,
                          Color(0, 0, 0, 0.45f));
    auto* fade = scene.Behaviour<zunda::TweenAlpha>(frame, false);
    fade->from = 1.0f;
    fade->to = 0.4f;
    fade->duration = 0.6f;
    fade->style = zunda::UITweener::Style::PingPong;
    item->TwAlpha = fade;
    auto* pulse = scene.Behaviour<zunda::TweenScale>(scene.Object("Pulse", true, cell), false);
    pulse->style = zunda::UITweener::Style::PingPong;
    item->TwScale = pulse;
    auto* blink = scene.Behaviour<game::CSwitchOnOff2>(scene.Object("Blink", true, cell), false);
    blink->Target = item->LabelDay.Get();
    item->Switchonoff = blink;
    return item;
}

// A calendar's panel: the backdrop, the title, the close button and the bottom bar with its line.
struct CalendarParts
{
    GameObject* popup;
    GameObject* bottom;
    zunda::UILabel* info;
};
CalendarParts Calendar(SceneObjects& scene, const PatchScreen& screen, ScreenBoxMaker& m, const char* name,
                       const char* title, int rows)
{
    GameObject* popup = m.Object(name, nullptr, false);
    // It opens over the lobby: a shade keeps the pages' texts from mixing with the calendar's.
    m.ScreenShade(popup);
    const float height = kCellHeight * static_cast<float>(rows) + 150;
    AddSprite(scene, screen, scene.Object("Backdrop", true, popup), "panel", Vector3f(0, 0, 0),
              Vector3f(kCellWidth * kCellsPerRow + 40, height, 1), ScreenBoxMaker::kBackdropDepth - 1,
              Color(0.2f, 0.25f, 0.4f, 0.97f));
    AddLabel(scene, screen, scene.Object("Title", true, popup), title, Vector3f(0, height / 2 - 26, 0), 24, 0,
             ScreenBoxMaker::kTextDepth);
    SmallButton(scene, screen, popup, "BtnClose", kCellWidth * kCellsPerRow / 2 - 10, height / 2 - 26, 44, 36, popup,
                "CloseBtnClick", Color(0.85f, 0.3f, 0.3f, 1), ScreenBoxMaker::kButtonDepth);
    GameObject* bottom = scene.Object("ParentBottom", false, popup);
    const float bottomY = -height / 2 + 30;
    Place(bottom, Vector3f(0, bottomY, 0), Vector3f(1, 1, 1));
    SlideOf(scene, bottom, Vector3f(0, bottomY - 60, 0), Vector3f(0, bottomY, 0));
    zunda::UILabel* info = AddLabel(scene, screen, scene.Object("LabelInfo", true, bottom), "", Vector3f(0, 0, 0), 20,
                                    0, ScreenBoxMaker::kTextDepth);
    return {popup, bottom, info};
}

float CellX(int i)
{
    return (static_cast<float>(i % kCellsPerRow) - (kCellsPerRow - 1) / 2.0f) * kCellWidth;
}

float CellY(int i, int rows)
{
    return ((rows - 1) / 2.0f - static_cast<float>(i / kCellsPerRow)) * kCellHeight;
}
} // namespace

GameObject* BuildLobbyTopBar(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, GameObject* buffList)
{
    GameObject* bar = scene.Object("TopUserInfo", true, parent);
    Place(bar, Vector3f(0, kBarY, 0), Vector3f(1, 1, 1));
    // Slid out far enough that the globes under the name (34 below the bar's middle) leave the
    // screen with it: at 120 their lower halves stayed on the top edge of the pages without the bar.
    SlideOf(scene, bar, Vector3f(0, kBarY + 160, 0), Vector3f(0, kBarY, 0));
    AddSprite(scene, screen, scene.Object("Bar", true, bar), "panel", Vector3f(0, 0, 0), Vector3f(1100, kBarHeight, 1),
              kBarDepth, kBarColour);

    auto* info = scene.Behaviour<game::TopUserInfo>(bar);
    auto* assets = scene.Behaviour<game::PlayerAssetUpdater>(bar);
    // The name opens the profile; the currencies their shops; the gauges their refills. Each
    // button shows its icon at its left end and its number (a label the assets fill) beside it,
    // so a number tells what it counts.
    auto counter = [&](const char* name, float x, float width, float height, const char* handler, const Color& colour,
                       const char* icon, const char* label, float labelY = 0) {
        GameObject* button = SmallButton(scene, screen, bar, name, x, 0, width, height, bar, handler, colour);
        AddButtonIcon(scene, screen, button, icon, Vector3f(-width / 2 + kBarIconSize / 2 + 4, 0, 0), kBarIconSize,
                      kBarTextDepth);
        return Text(scene, screen, button, label, kBarIconSize / 2 + 2, labelY);
    };
    info->LabelName = counter("BtnNickName", -430, 200, 36, "NickNameBtnClick", Color(0.25f, 0.3f, 0.45f, 1),
                              kIconProfile, "LabelName", 4);
    info->SliderRank =
        Gauge(scene, screen, bar, "SliderRank", -430 + kBarIconSize / 2 + 2, kGaugeY, Color(0.4f, 0.7f, 1.0f, 1));
    info->LabelGold =
        counter("BtnGold", -250, 120, 32, "BuyGoldBtnClick", Color(0.55f, 0.45f, 0.15f, 1), kIconGold, "LabelGold");
    info->LabelCash =
        counter("BtnCash", -120, 120, 32, "BuyCashBtnClick", Color(0.2f, 0.45f, 0.6f, 1), kIconCash, "LabelCash");
    info->LabelGP =
        counter("BtnGP", 10, 120, 32, "GPBtnClick", Color(0.45f, 0.25f, 0.55f, 1), kIconGamePoints, "LabelGP");
    info->LabelST =
        counter("BtnST", 150, 130, 36, "RestoreSTBtnClick", Color(0.15f, 0.35f, 0.2f, 1), kIconStamina, "LabelST", 6);
    info->SliderST = Gauge(scene, screen, bar, "SliderST", 150 + kBarIconSize / 2, kGaugeY, Color(0.3f, 0.9f, 0.4f, 1));
    info->LabelBP = counter("BtnBP", 290, 130, 36, "RestoreBPBtnClick", Color(0.35f, 0.2f, 0.15f, 1), kIconBattlePoints,
                            "LabelBP", 6);
    info->SliderBP =
        Gauge(scene, screen, bar, "SliderBP", 290 + kBarIconSize / 2, kGaugeY, Color(1.0f, 0.55f, 0.2f, 1));
    info->LabelDimensionStone = counter("BtnDimensionStone", 410, 90, 32, "DimensionStoneBtnClick",
                                        Color(0.3f, 0.3f, 0.35f, 1), kIconStone, "LabelDimensionStone");
    info->SprPVPLeague = AddSprite(scene, screen, scene.Object("SprPVPLeague", true, bar), "ball", Vector3f(475, 8, 0),
                                   Vector3f(18, 18, 1), kBarTextDepth, Color(0.9f, 0.8f, 0.3f, 1));
    // The boss points' icon (a star of the boss icons' atlas) on the button's face. Its atlas draws
    // in a call of its own, which goes after the bar's by standing nearer the camera than the
    // lobby's batch (the bar's plate among it), whose middle the open colosseum (40 units in front
    // of the pages, its reward popup 60) pulls up to 30 units forward; and farther than the screens
    // of levels of their own opened over the lobby (the profile, the packages, the skin store, the
    // calendar, the VIP store), whose backdrops stand 34 in front (their panel 39, the backdrop
    // kScreenBackdropZ behind it) and cover it.
    GameObject* bossPoint = SmallButton(scene, screen, bar, "BtnBossPoint", 475, -11, 22, 20, bar, "BossPointBtnClick",
                                        Color(0.6f, 0.2f, 0.2f, 1));
    // Under it a star of the lobby's own icons, which shows where the boss icons' atlas is not drawn.
    AddButtonIcon(scene, screen, bossPoint, kIconStar, Vector3f(0, 0, 0), 16, kBarTextDepth);
    info->SprBossIcon = AddSprite(scene, screen, scene.Object("SprBossIcon", true, bossPoint), "ball",
                                  Vector3f(0, 0, kBossIconLift), Vector3f(18, 18, 1), kBarTextDepth, Color(1, 1, 1, 1));
    GameObject* chat =
        SmallButton(scene, screen, bar, "BtnChat", 520, 0, 40, 32, bar, "ChatBtnClick", Color(0.3f, 0.6f, 0.6f, 1));
    AddButtonIcon(scene, screen, chat, kIconChat, Vector3f(0, 0, 0), kBarIconSize, kBarTextDepth);

    // Four globes in a row under the name (the arena's tries), each large enough to count at a
    // glance and clear of the bar above and of the pages' top buttons below.
    GameObject* globes = scene.Object("Globe", true, bar);
    auto* globe = scene.Behaviour<game::CUpdateGlobe>(globes);
    globe->arParentBall = game::CUpdateGlobe::BallArray::New(game::CUpdateGlobe::kGlobeCount);
    for (int i = 0; i < game::CUpdateGlobe::kGlobeCount; ++i)
    {
        GameObject* ball = scene.Object(("Ball" + std::to_string(i)).c_str(), true, globes);
        AddSprite(scene, screen, ball, "ball", Vector3f(-518 + 24.0f * static_cast<float>(i), -35, 0),
                  Vector3f(20, 20, 1), kBarTextDepth, Color(0.5f, 0.85f, 1.0f, 1));
        (*globe->arParentBall)[i] = SceneObjects::Handle<KestoEngine::Transform>(ball->GetTransformPtr());
    }
    info->Globe = globe;

    // The recall button under the bar's right end, hidden until an offer comes; it slides out to
    // the right when the page is not the home page.
    GameObject* recallFace = nullptr;
    GameObject* recall = SmallButton(scene, screen, bar, "RecallButton", 480, -50, 110, 34, bar, "RecallBtnClick",
                                     Color(0.9f, 0.35f, 0.6f, 1), kBarPartDepth, false, &recallFace);
    SlideOf(scene, recall, Vector3f(480, -50, 0), Vector3f(700, -50, 0));
    auto* recallButton = scene.Behaviour<zunda::UIButton>(recall);
    recallButton->tweenTarget = SceneObjects::Handle<KestoEngine::GameObject>(recallFace);
    recallButton->disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    // The button's face turns white for an open offer: its caption is dark.
    AddLabel(scene, screen, scene.Object("Label", true, recall), "<@ui_lobby_recall>", Vector3f(0, 0, 0), kBarFontSize,
             0, kBarTextDepth, kDarkText);
    info->RecallButton = recallButton;

    // The updater rewrites the same widgets whenever the assets change.
    assets->m_LabelNameRank = info->LabelName;
    assets->m_GoldLabel = info->LabelGold;
    assets->m_CashLabel = info->LabelCash;
    assets->m_GpLabel = info->LabelGP;
    assets->m_STLabel = info->LabelST;
    assets->m_BPLabel = info->LabelBP;
    assets->m_DimensionStoneLabel = info->LabelDimensionStone;
    assets->m_STSlider = info->SliderST;
    assets->m_BPSlider = info->SliderBP;
    assets->m_ExpSlider = info->SliderRank;
    assets->m_UpdateGlobe = globe;
    assets->m_SprPVPLeague = info->SprPVPLeague;
    assets->m_SprBossIcon = info->SprBossIcon;
    assets->m_fProgressBarSTFullSize = kGaugeWidth;
    assets->m_fProgressBarBPFullSize = kGaugeWidth;
    if (buffList != nullptr)
        assets->m_BuffObjectList = SceneObjects::Handle<KestoEngine::GameObject>(buffList);
    return bar;
}

DailyRewardPopups BuildDailyRewardPopups(SceneObjects& scene, const PatchScreen& screen)
{
    ScreenBoxMaker m(scene, screen);
    DailyRewardPopups made;

    constexpr int kDailyRows = 4;
    const CalendarParts daily = Calendar(scene, screen, m, "DailyEventPopup", "<@ui_daily_title>", kDailyRows);
    GameObject* list = scene.Object("ParentList", true, daily.popup);
    Place(list, Vector3f(0, 10, 0), Vector3f(1, 1, 1));
    for (int i = 0; i < game::DailyEventPopup::c_MaxEventCount; ++i)
    {
        zunda::UISprite* mask = nullptr;
        auto* item = DayCell<game::DailyEventItem>(scene, screen, list, "DailyEventItem" + std::to_string(i), CellX(i),
                                                   CellY(i, kDailyRows), &mask);
        item->SprMask = mask;
    }
    GameObject* full = scene.Object("ParentFull", false, daily.popup);
    AddLabel(scene, screen, scene.Object("Label", true, full), "<@ui_daily_complete>", Vector3f(0, 10, 0), 40, 0,
             ScreenBoxMaker::kTextDepth + 2, Color(1.0f, 0.85f, 0.3f, 1));
    made.daily = scene.Behaviour<game::DailyEventPopup>(daily.popup);
    made.daily->m_ParentBottom = SceneObjects::Handle<KestoEngine::Transform>(daily.bottom->GetTransformPtr());
    made.daily->m_ParentList = SceneObjects::Handle<KestoEngine::Transform>(list->GetTransformPtr());
    made.daily->m_ParentFull = SceneObjects::Handle<KestoEngine::Transform>(full->GetTransformPtr());
    made.daily->LabelInfo = daily.info;

    constexpr int kQuietRows = 2;
    const CalendarParts quiet =
        Calendar(scene, screen, m, "QuietDailyEventPopup", "<@ui_daily_quiet_title>", kQuietRows);
    GameObject* quietList = scene.Object("ParentList", true, quiet.popup);
    Place(quietList, Vector3f(0, 10, 0), Vector3f(1, 1, 1));
    auto* items = game::QuietDailyEventPopup::ItemArray::New(game::QuietDailyEventPopup::c_MaxEventCount);
    for (int i = 0; i < game::QuietDailyEventPopup::c_MaxEventCount; ++i)
        (*items)[i] =
            DayCell<game::QuietDailyEventItem>(scene, screen, quietList, "QuietDailyEventItem" + std::to_string(i),
                                               CellX(i), CellY(i, kQuietRows), nullptr);
    made.quiet = scene.Behaviour<game::QuietDailyEventPopup>(quiet.popup);
    made.quiet->m_ParentBottom = SceneObjects::Handle<KestoEngine::Transform>(quiet.bottom->GetTransformPtr());
    made.quiet->arQuietDailyEventItems = items;
    made.quiet->LabelBottomInfo = quiet.info;
    return made;
}
} // namespace content
