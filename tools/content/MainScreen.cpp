#include "tools/content/MainScreen.h"

#include "tools/content/GameModeLists.h"
#include "tools/content/TileSummaries.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MatchRankingPopup.h"
#include "tools/content/LeagueViews.h"
#include "tools/content/ButtonIcons.h"
#include "tools/content/ChatScreenTree.h"
#include "tools/content/LobbyPeriphery.h"
#include "tools/content/GuideArrowFlipbook.h"
#include "tools/content/LobbyWidgets.h"
#include "tools/content/MatchRewardPopupPrefab.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "game/cards/CardManageSubMenu.h"
#include "game/lobby/EventBanner.h"
#include "game/lobby/MainArrowIcon.h"
#include "game/lobby/MainBackground.h"
#include "game/lobby/MainMenus.h"
#include "game/lobby/MainNavigation.h"
#include "game/lobby/MainPage.h"
#include "game/modes/MenuAllStarRoomListItem.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/lobby/MenuCharacter.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuContents.h"
#include "game/lobby/MenuMain.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/lobby/OptionInfoPopup.h"
#include "tools/content/PackageBoxTree.h"
#include "tools/content/PackageNoticeTree.h"
#include "game/modes/SubContentsMenuBackground.h"
#include "game/shop/ShopSubMenu.h"
#include "game/subscenes/SubSceneManager.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ContentScenes.h"
#include "tools/content/LevelMaker.h"
#include "tools/content/MatchShopEntryPrefab.h"
#include "tools/content/MessageBoxTree.h"
#include "tools/content/OptionPopupTree.h"
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "tools/content/ScreenBoxMaker.h"
#include "tools/content/ShopSubMenuTree.h"
#include "tools/content/TransferMarketMenuTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIDragPanelContents.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UIPauseSpriteAnimation.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace content
{
namespace
{
using KestoEngine::Color;

// Behind everything the strip's pictures, then the page roots' widgets, the menus and arrows,
// the navigation bar on top; the boxes have their own panel in front.
constexpr int kPictureDepth = 0;
constexpr int kPageDepth = 2;
constexpr int kMenuDepth = 4;
constexpr int kMenuTextDepth = 5;
constexpr float kMenuButton = 72;
// The navigation bar's height and its back and home buttons' side.
constexpr float kNavigationHeight = 60;
constexpr float kNavigationButton = 54;
// A button's icon fills this share of its smaller side alone, less beside a caption under it;
// such a caption is small enough that the longest ("Collection") fits across a menu button.
constexpr float kIconShare = 0.6f;
constexpr float kIconShareWithCaption = 0.5f;
constexpr int kIconCaptionSize = 12;
const Color kMenuInk(0.12f, 0.1f, 0.12f, 1);
constexpr float kRowWidth = 520;
constexpr float kRowHeight = 96;
// A match row's name: its left end right of the ace's picture (72 wide at -220).
constexpr float kMatchNameX = -175;
// A free chapter row's mission count: right, below the middle line.
constexpr float kMissionCountX = 180;
constexpr float kMissionCountY = -20;
// A match row's state (its result, or locked): right, below the middle line.
constexpr float kMatchStateX = 200;
constexpr float kMatchStateY = -28;
// The pages' titles stand under the top bar (TopUserInfo, 213 to 257), over the page's picture and
// under the rows of a game list opened over the page.
constexpr float kPageTitleY = 190;
constexpr int kPageTitleDepth = 1;
// The page pictures' colours, left to right: the battle page, the main page, the club page.
const Color kPageColours[] = {Color(0.55f, 0.2f, 0.2f, 1), Color(0.2f, 0.45f, 0.3f, 1), Color(0.2f, 0.3f, 0.6f, 1)};

// A slide of `go` along its own axis from `from` to `to`, waiting disabled until its owner plays it.
zunda::TweenPosition* Slide(SceneObjects& scene, GameObject* go, const Vector3f& from, const Vector3f& to,
                            float seconds = 0.25f)
{
    auto* tween = scene.Behaviour<zunda::TweenPosition>(go, false);
    tween->from = KestoEngine::Vector3(from.x, from.y, from.z);
    tween->to = KestoEngine::Vector3(to.x, to.y, to.z);
    tween->duration = seconds;
    return tween;
}

// A tap area of `width` by `height` in `go`'s own units; `behind` moves it away from the camera,
// so that a tap on what lies over it (an arrow, a button, a box) reaches that and not the area.
void TouchBox(SceneObjects& scene, GameObject* go, float width, float height, float behind = 0)
{
    auto* box = static_cast<BoxCollider*>(scene.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(width, height, 0));
    box->SetCenter(Vector3f(0, 0, behind));
    box->SetIsTrigger(true);
}

// How far the pages' drag areas lie behind everything tapped over them.
constexpr float kDragAreaBehind = 10;

// A tap on `go` sends `handler` to `receiver`.
void ClickSends(SceneObjects& scene, GameObject* go, GameObject* receiver, const char* handler)
{
    auto* message = scene.Behaviour<zunda::UIButtonMessage>(go);
    message->target = SceneObjects::Handle<KestoEngine::GameObject>(receiver);
    message->functionName = brask::String::New(handler);
}

// A button of `width` by `height` under `parent` whose click sends `handler` to `receiver`, its
// caption (none when null) written on it; with an icon, the icon over a smaller caption.
GameObject* CaptionedButton(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name,
                            const Vector3f& position, GameObject* receiver, const char* handler, const Color& colour,
                            const char* caption, float width, float height, bool active = true,
                            const char* icon = nullptr)
{
    GameObject* go = scene.Object(name, active, parent);
    Place(go, position, Vector3f(1, 1, 1));
    AddSprite(scene, screen, scene.Object("Background", true, go), "panel", Vector3f(0, 0, 0),
              Vector3f(width, height, 1), kMenuDepth, colour);
    const bool both = icon != nullptr && caption != nullptr;
    if (icon != nullptr)
    {
        const float side = std::min(width, height) * (both ? kIconShareWithCaption : kIconShare);
        AddButtonIcon(scene, screen, go, icon, Vector3f(0, both ? height * 0.14f : 0, 0), side, kMenuTextDepth,
                      kMenuInk);
    }
    if (caption != nullptr)
        AddLabel(scene, screen, scene.Object("Caption", true, go), caption, Vector3f(0, both ? -height * 0.3f : 0, 0),
                 both ? kIconCaptionSize : 18, 0, kMenuTextDepth, kMenuInk);
    TouchBox(scene, go, width, height);
    ClickSends(scene, go, receiver, handler);
    return go;
}

// A square button under `parent` whose click sends `handler` to `receiver`.
GameObject* MenuButton(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name,
                       const Vector3f& position, GameObject* receiver, const char* handler, const Color& colour,
                       const char* caption = nullptr, const char* icon = nullptr)
{
    return CaptionedButton(scene, screen, parent, name, position, receiver, handler, colour, caption, kMenuButton,
                           kMenuButton, true, icon);
}

// A menu group at `at`, sliding in from `away`, with its buttons.
struct MenuEntry
{
    const char* name;
    const char* handler;
    const char* caption = nullptr;
    const char* icon = nullptr;
};
GameObject* MenuGroup(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name,
                      const Vector3f& at, const Vector3f& away, GameObject* receiver,
                      std::initializer_list<MenuEntry> entries, float step)
{
    GameObject* group = scene.Object(name, true, parent);
    Place(group, at, Vector3f(1, 1, 1));
    Slide(scene, group, away, at);
    float y = 0;
    for (const MenuEntry& entry : entries)
    {
        MenuButton(scene, screen, group, entry.name, Vector3f(0, y, 0), receiver, entry.handler,
                   Color(0.95f, 0.75f, 0.25f, 1), entry.caption, entry.icon);
        y -= step;
    }
    scene.Behaviour<game::MainMenus>(group);
    return group;
}

GameObject* Arrow(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name, float x,
                  GameObject* receiver, const char* handler)
{
    GameObject* go = scene.Object(name, true, parent);
    Place(go, Vector3f(x, 0, 0), Vector3f(1, 1, 1));
    // Slides in from the screen's edge and rests at `x`, wholly on the screen, where it is tapped.
    const float out = x < 0 ? -40.0f : 40.0f;
    Slide(scene, go, Vector3f(x + out, 0, 0), Vector3f(x, 0, 0), 0.5f);
    // A light face in the menu buttons' yellow with a dark chevron pointing to the page it leads
    // to, apart from every page's ground (the pages' dark lists among them).
    AddSprite(scene, screen, scene.Object("Face", true, go), "panel", Vector3f(0, 0, 0),
              Vector3f(kLobbyArrowSize, kLobbyArrowSize, 1), kMenuDepth, Color(0.95f, 0.85f, 0.45f, 1));
    AddButtonIcon(scene, screen, go, x < 0 ? kIconBack : kIconForward, Vector3f(0, 0, 0), kLobbyArrowSize * 0.6f,
                  kMenuTextDepth, Color(0.15f, 0.12f, 0.1f, 1));
    TouchBox(scene, go, kLobbyArrowSize, kLobbyArrowSize);
    ClickSends(scene, go, receiver, handler);
    scene.Behaviour<game::MainArrowIcon>(go);
    return go;
}

// The card-management sub-menu (hidden until the lobby's card button toggles it): its five
// buttons on one content that slides up as the menu opens. It pops up over the lobby's page on a
// panel of its own in front of the pages, over a shade across the page behind it (the heroine's
// portrait among it), so that the page does not mix with the menu's buttons. The shade takes no
// touch: the card button still closes the menu.
constexpr float kCardMenuInFront = 20;
game::CardManageSubMenu* CardManageSubMenuTree(SceneObjects& scene, const PatchScreen& screen, GameObject* root)
{
    LevelMaker maker(scene, screen);
    GameObject* cards = scene.Object("CardManageSubMenu", false, root);
    maker.InFront(cards, kCardMenuInFront);
    shopmenu::ShadeUnderTopBar(maker, cards, "Backdrop", shopmenu::kMenuShadeColour);
    auto* menu = scene.Behaviour<game::CardManageSubMenu>(cards);
    GameObject* content = scene.Object("Content", true, cards);
    Place(content, Vector3f(-300, -120, 0), Vector3f(1, 1, 1));
    menu->m_ContentTwList = game::CardManageSubMenu::TweenList::New();
    menu->m_ContentTwList->Add(Slide(scene, content, Vector3f(-300, -200, 0), Vector3f(-300, -120, 0)));
    const MenuEntry buttons[] = {{"FormationBtn", "FormationBtnClick", "<@ui_lobby_cards_formation>", kIconFormation},
                                 {"EnchantBtn", "EnchantBtnClick", "<@ui_lobby_cards_enchant>", kIconEnchant},
                                 {"EvolutionBtn", "EvolutionBtnClick", "<@ui_lobby_cards_evolve>", kIconEvolution},
                                 {"SellBtn", "SellBtnClick", "<@ui_lobby_cards_sell>", kIconSell},
                                 {"VornStoneBtn", "VornStoneBtnClick", "<@ui_lobby_cards_stones>", kIconStone}};
    float x = 0;
    for (const MenuEntry& entry : buttons)
    {
        MenuButton(scene, screen, content, entry.name, Vector3f(x, 0, 0), cards, entry.handler,
                   Color(0.4f, 0.7f, 0.95f, 1), entry.caption, entry.icon);
        x += kMenuButton + 10;
    }
    return menu;
}

// The home page's own buttons (under the controls shown only there): a column on the left for the
// attendance calendar (the day's or a returning player's, one shown at a time), the notices, the
// events, the guest's bind and the beginner package; one on the right for the league's chapter
// and the markets reached through the manage page.
struct HomeButtons
{
    GameObject* daily;
    GameObject* quietDaily;
    GameObject* guestBind;
    GameObject* beginnerPackage;
};
constexpr float kHomeButtonWidth = guidearrow::kButtonWidth;
constexpr float kHomeButtonHeight = 56;
constexpr float kHomeButtonStep = 76;
constexpr float kHomeLeftX = -430;
constexpr float kHomeRightX = 430;
constexpr float kHomeTopY = 70;
// The direct-league button's row on the right, above the markets.
constexpr int kDirectLeagueRow = 2;
HomeButtons HomePageButtons(SceneObjects& scene, const PatchScreen& screen, GameObject* controls, GameObject* receiver)
{
    const Color colour(0.95f, 0.85f, 0.55f, 1);
    auto button = [&](const char* name, float x, int row, const char* handler, const char* caption,
                      bool active = true) {
        return CaptionedButton(scene, screen, controls, name,
                               Vector3f(x, kHomeTopY - kHomeButtonStep * static_cast<float>(row), 0), receiver, handler,
                               colour, caption, kHomeButtonWidth, kHomeButtonHeight, active);
    };
    HomeButtons made{};
    made.daily = button("BtnDailyEvent", kHomeLeftX, 0, "DailyEventBtnClick", "<@ui_lobby_home_daily>");
    made.quietDaily =
        button("BtnQuietDailyEvent", kHomeLeftX, 0, "QuietDailyEventBtnClick", "<@ui_lobby_home_welcome>", false);
    button("BtnNotice", kHomeLeftX, 1, "OnClickShowNotice", "<@ui_lobby_home_notices>");
    button("BtnEvent", kHomeLeftX, 2, "OnClickShowEvent", "<@ui_lobby_home_events>");
    made.guestBind = button("BtnGuestBind", kHomeLeftX, 3, "OnClickGuestBind", "<@ui_lobby_home_bind>", false);
    made.beginnerPackage =
        button("BtnBeginnerPackage", kHomeLeftX, 4, "OnClickBeginnerPackage", "<@ui_lobby_home_starter>", false);
    button("BtnDirectMarket", kHomeRightX, 3, "DirectTransferMarketBtnClick", "<@ui_lobby_home_market>");
    button("BtnDirectEventMarket", kHomeRightX, 4, "DirectEventMarketBtnClick", "<@ui_lobby_home_bp_market>");
    // The shortcut to the current league chapter, which the beginner's arrow points at.
    button("BtnDirectLeague", kHomeRightX, kDirectLeagueRow, "LeaguePageDirectGoBtnClick", "<@ui_lobby_home_league>");
    return made;
}

// The strip of three pages, dragged sideways under a panel that clips it to one screen.
struct Strip
{
    GameObject* strip;
    zunda::UIDraggablePanel* drag;
    // The strip's content object of the home page.
    GameObject* homeContent;
};
Strip PageStrip(SceneObjects& scene, const PatchScreen& screen, GameObject* parent)
{
    GameObject* strip = scene.Object("background", true, parent);
    auto* panel = scene.Behaviour<zunda::UIPanel>(strip);
    panel->mClipping = zunda::UIDrawCall::Clipping::AlphaClip;
    panel->mClipRange = KestoEngine::Vector4(0, 0, kLobbyPageWidth, kLobbyPageHeight);
    auto* drag = scene.Behaviour<zunda::UIDraggablePanel>(strip);
    drag->scale = KestoEngine::Vector3(1, 0, 0);
    drag->dragEffect = zunda::UIDraggablePanel::DragEffect::MomentumAndSpring;
    GameObject* gridObject = scene.Object("grid", true, strip);
    auto* grid = scene.Behaviour<zunda::UIGrid>(gridObject);
    grid->arrangement = zunda::UIGrid::Arrangement::Horizontal;
    grid->cellWidth = kLobbyPageWidth;
    grid->cellHeight = kLobbyPageHeight;
    auto* background = scene.Behaviour<game::MainBackground>(strip);
    background->m_Grid = grid;
    background->m_ContentObjs = game::MainBackground::ObjectList::New();
    GameObject* home = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* page = scene.Object(std::to_string(i).c_str(), true, gridObject);
        if (i == 1)
            home = page;
        Place(page, Vector3f(kLobbyPageWidth * static_cast<float>(i), 0, 0), Vector3f(1, 1, 1));
        TouchBox(scene, page, kLobbyPageWidth, kLobbyPageHeight, kDragAreaBehind);
        scene.Behaviour<zunda::UIDragPanelContents>(page)->draggablePanel = drag;
        AddSprite(scene, screen, scene.Object("Picture", true, page), "panel", Vector3f(0, 0, 0),
                  Vector3f(kLobbyPageWidth, kLobbyPageHeight, 1), kPictureDepth, kPageColours[i]);
        background->m_ContentObjs->Add(SceneObjects::Handle<KestoEngine::GameObject>(page));
    }
    GameObject* cover = scene.Object("StripCover", false, parent);
    TouchBox(scene, cover, kLobbyPageWidth, kLobbyPageHeight);
    background->m_ScreenCoverObj = SceneObjects::Handle<KestoEngine::GameObject>(cover);
    return {strip, drag, home};
}

// The content button every content's button is a copy of: its lock over it and, per content, a
// group with its Lock and UnLock faces. Active itself under the hidden prefabs' object, so that
// its copies show.
GameObject* ContentButtonPrefab(SceneObjects& scene, const PatchScreen& screen, GameObject* parent,
                                bool isGameListInfo = false, game::MenuContent** contentOut = nullptr)
{
    GameObject* button = scene.Object("ContentButton", true, parent);
    AddSprite(scene, screen, scene.Object("Background", true, button), "panel", Vector3f(0, 0, 0),
              Vector3f(200, 260, 1), kPageDepth, Color(0.9f, 0.9f, 0.95f, 1));
    TouchBox(scene, button, 200, 260);
    scene.Behaviour<zunda::UIDragPanelContents>(button);
    // The lock's shade is a child of its own: a sprite scales its object to the sprite's size, and
    // the label beside it keeps the button's units (under the shade it would be 200 times its size).
    GameObject* lock = scene.Object("lock", false, button);
    AddSprite(scene, screen, scene.Object("Shade", true, lock), "panel", Vector3f(0, 0, 0), Vector3f(200, 260, 1),
              kMenuDepth, Color(0.2f, 0.2f, 0.2f, 0.8f));
    // A padlock at the top, clear of the content's summary and of its locked face at the bottom.
    AddButtonIcon(scene, screen, lock, kIconLock, Vector3f(0, 100, 0), 44, kMenuTextDepth);
    GameObject* groups = scene.Object("UnLockGroup", true, button);
    const char* const names[] = {"GroupNORMAL", "GroupSPECIAL", "GroupCOLOSSEUM", "GroupPVP", "GroupALLSTAR"};
    // Each group's open face names its content; a locked one says so.
    const char* const faces[] = {"ui_menu_content_normal", "ui_menu_content_special", "ui_menu_content_colosseum",
                                 "ui_menu_content_pvp", "ui_menu_content_allstar"};
    constexpr int kGroups = 5;
    // The home level each content opens at (none for the story, always open, and the all-star rooms).
    const int openLevels[kGroups] = {0, game::MenuContent::c_SpecialOpenLevel, game::MenuContent::c_ColosseumOpenLevel,
                                     game::MenuContent::c_LeagueOpenLevel, 0};
    GameObject* made[kGroups] = {};
    for (int i = 0; i < kGroups; ++i)
    {
        made[i] = scene.Object(names[i], false, groups);
        // A locked face names its content too, and the home level that opens it.
        GameObject* locked = scene.Object("Lock", false, made[i]);
        AddCaption(scene, screen, scene.Object("Name", true, locked), faces[i], Vector3f(0, -95, 0), 22, 0,
                   kMenuTextDepth);
        if (openLevels[i] > 0)
            AddLabelOf<game::UIStaticLabel>(scene, screen, scene.Object("Level", true, locked),
                                            ("<@ui_menu_content_opens_at> " + std::to_string(openLevels[i])).c_str(),
                                            Vector3f(0, -66, 0), 18, 0, kMenuTextDepth);
        GameObject* open = scene.Object("UnLock", true, made[i]);
        AddCaption(scene, screen, open, faces[i], Vector3f(0, -90, 0), 22, 0, kMenuTextDepth,
                   Color(0.12f, 0.1f, 0.12f, 1));
        // The groups follow the content order, so the group's index is its content. The summary
        // stands beside the faces: under a label's object its texts would take the label's scale.
        AddTileSummary(scene, screen, scene.Object("Summary", true, made[i]), static_cast<game::eCONTENT>(i),
                       isGameListInfo, kMenuDepth);
    }
    auto* content = scene.Behaviour<game::MenuContent>(button);
    content->lockObj = SceneObjects::Handle<KestoEngine::GameObject>(lock);
    content->UnlockGroup = SceneObjects::Handle<KestoEngine::GameObject>(groups);
    content->GroupNormal = SceneObjects::Handle<KestoEngine::GameObject>(made[0]);
    content->GroupSpecial = SceneObjects::Handle<KestoEngine::GameObject>(made[1]);
    content->GroupColosseum = SceneObjects::Handle<KestoEngine::GameObject>(made[2]);
    content->GroupLeague = SceneObjects::Handle<KestoEngine::GameObject>(made[3]);
    if (contentOut != nullptr)
        *contentOut = content;
    return button;
}

// The navigation bar along the top: back and home, the coin and item counts, the rank, name,
// stamina and skill-point texts and their gauges.
GameObject* NavigationBar(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, GameObject* receiver)
{
    GameObject* bar = scene.Object("MainNavigation", true, parent);
    Place(bar, Vector3f(0, 290, 0), Vector3f(1, 1, 1));
    Slide(scene, bar, Vector3f(0, 380, 0), Vector3f(0, 290, 0));
    AddSprite(scene, screen, scene.Object("Bar", true, bar), "panel", Vector3f(0, 0, 0),
              Vector3f(kLobbyPageWidth, kNavigationHeight, 1), kMenuDepth, Color(0.1f, 0.12f, 0.2f, 0.9f));
    auto* navigation = scene.Behaviour<game::MainNavigation>(bar);
    // The back and home buttons fit the bar's height, so none hangs off the screen's top edge.
    auto navButton = [&](const char* name, float x, const char* handler, const char* icon) {
        return SceneObjects::Handle<KestoEngine::GameObject>(
            CaptionedButton(scene, screen, bar, name, Vector3f(x, 0, 0), receiver, handler, Color(0.8f, 0.8f, 0.85f, 1),
                            nullptr, kNavigationButton, kNavigationButton, true, icon));
    };
    navigation->BackButton = navButton("BackButton", -520, "onGotoBack", kIconBack);
    navigation->HomeButton = navButton("HomeButton", -440, "onGoToMain", kIconHome);
    // The bar's own texts and gauges stay hidden: the game writes only placeholders into them
    // ("NAME", "0/0"), and the top bar under it shows the player's rank, name, stamina and
    // currencies.
    auto text = [&](const char* name, float x) {
        GameObject* go = scene.Object(name, false, bar);
        AddLabel(scene, screen, go, "", Vector3f(x, 0, 0), 20, 0, kMenuTextDepth);
        return SceneObjects::Handle<KestoEngine::GameObject>(go);
    };
    auto mark = [&](const char* name, float x, float width) {
        GameObject* go = scene.Object(name, false, bar);
        AddSprite(scene, screen, go, "panel", Vector3f(x, -18, 0), Vector3f(width, 8, 1), kMenuTextDepth,
                  Color(0.3f, 0.85f, 0.45f, 1));
        return SceneObjects::Handle<KestoEngine::GameObject>(go);
    };
    navigation->CoinIcon = mark("CoinIcon", 300, 24);
    navigation->CoinText = text("CoinText", 340);
    navigation->ItemIcon = mark("ItemIcon", 420, 24);
    navigation->ItemText = text("ItemText", 460);
    navigation->rankText = text("rankText", -340);
    navigation->nameLabel = text("nameLabel", -240);
    navigation->stLabel = text("stLabel", -100);
    navigation->spLabel = text("spLabel", 60);
    navigation->rankGage = mark("rankGage", -340, 60);
    navigation->stGage = mark("stGage", -100, 100);
    navigation->stGageTail = mark("stGageTail", -50, 8);
    navigation->spGage = mark("spGage", 60, 100);
    navigation->spGageTail = mark("spGageTail", 110, 8);
    return bar;
}

// Under `parent`, one child per name.
void Children(SceneObjects& scene, GameObject* parent, std::initializer_list<const char*> names, bool active = true)
{
    for (const char* name : names)
        scene.Object(name, active, parent);
}

// A row's tap: the row's own ItemClick.
void RowTap(SceneObjects& scene, GameObject* row, float width, float height)
{
    TouchBox(scene, row, width, height);
    auto* tap = scene.Behaviour<zunda::UIButtonMessage>(row);
    tap->target = SceneObjects::Handle<KestoEngine::GameObject>(row);
    tap->functionName = brask::String::New("ItemClick");
}

// The game lists' rows: a dark plate, on which the names the game colours (light green, white,
// pink, orange) and the rows' own light texts read.
const Color kRowPlate(0.2f, 0.24f, 0.36f, 1);
const Color kRowInk(0.92f, 0.92f, 0.96f, 1);

zunda::UILabel* RowLabel(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name, float x)
{
    return AddLabel(scene, screen, scene.Object(name, true, parent), "", Vector3f(x, 0, 0), 20, 0, kMenuTextDepth,
                    kRowInk);
}

GameObject* RowBackdrop(SceneObjects& scene, const PatchScreen& screen, GameObject* parent, const char* name)
{
    GameObject* row = scene.Object(name, true, parent);
    AddSprite(scene, screen, scene.Object("Background", true, row), "panel", Vector3f(0, 0, 0),
              Vector3f(kRowWidth, kRowHeight, 1), kPageDepth, kRowPlate);
    return row;
}

// A room row's state caption, right of its seats and inside the row; the join caption's plate,
// lighter than the row's.
constexpr float kRoomStateX = 215;
constexpr float kRoomJoinPlateWidth = 76;
constexpr float kRoomJoinPlateHeight = 34;
const Color kRoomJoinPlate(0.2f, 0.45f, 0.75f, 1);

// The all-star room row the room list copies: its background, five seat dots, the match name, one
// child per room state and the entered card's picture; a tap reaches the row's ItemClick.
GameObject* AllStarRoomRowTemplate(SceneObjects& scene, const PatchScreen& screen, GameObject* parent)
{
    GameObject* row = scene.Object("AllStarRoomListItem", true, parent);
    auto* item = scene.Behaviour<game::MenuAllStarRoomListItem>(row);
    item->m_Background = AddSprite(scene, screen, scene.Object("Background", true, row), "panel", Vector3f(0, 0, 0),
                                   Vector3f(kRowWidth, kRowHeight, 1), kPageDepth, kRowPlate);
    RowTap(scene, row, kRowWidth, kRowHeight);
    scene.Behaviour<zunda::TweenPosition>(row, false)->duration = 0.25f;
    item->m_NameLabel = RowLabel(scene, screen, row, "LabelName", -150);
    item->m_JoinSlots = game::MenuAllStarRoomListItem::SpriteList::New();
    for (int i = 0; i < 5; ++i)
        item->m_JoinSlots->Add(AddSprite(scene, screen, scene.Object(("Seat" + std::to_string(i)).c_str(), true, row),
                                         "ball", Vector3f(60.0f + 24.0f * static_cast<float>(i), 0, 0),
                                         Vector3f(18, 18, 1), kMenuTextDepth));
    // Each state's child (named as the room's state) shows what the state means to the player.
    GameObject* states = scene.Object("StateCtrls", true, row);
    const std::pair<const char*, const char*> captions[] = {{"NONE_JOIN", "ui_lobby_room_join"},
                                                            {"JOIN_COMPLETE", "ui_lobby_room_joined"},
                                                            {"WIN", "ui_lobby_room_won"},
                                                            {"LOSE", "ui_lobby_room_lost"},
                                                            {"CANCEL", "ui_lobby_room_closed"}};
    for (const auto& [state, key] : captions)
    {
        GameObject* child = scene.Object(state, false, states);
        // A room the player may still join: its caption on a plate, as a button's, which the row's
        // tap takes.
        if (std::string_view(state) == "NONE_JOIN")
            AddSprite(scene, screen, scene.Object("Plate", true, child), "panel", Vector3f(kRoomStateX, 0, 0),
                      Vector3f(kRoomJoinPlateWidth, kRoomJoinPlateHeight, 1), kMenuDepth, kRoomJoinPlate);
        GameObject* label = scene.Object("Label", true, child);
        AddCaption(scene, screen, label, key, Vector3f(kRoomStateX, 0, 0), 20, 0, kMenuTextDepth, kRowInk);
    }
    item->m_StateCtrlsObj = SceneObjects::Handle<KestoEngine::GameObject>(states);
    item->m_CardImg = AddSprite(scene, screen, scene.Object("CardImg", true, row), "ball", Vector3f(-290, 0, 0),
                                Vector3f(64, 64, 1), kMenuTextDepth);
    return row;
}

// A chapter row's marks: the league's trophy just left of its kind label, the red "New" pill right
// of it, and the story's book at the right end above the middle line, clear of the hell mode's eye
// below it.
constexpr float kChapterKindX = 60;
constexpr float kChapterLeagueMarkX = 4;
constexpr float kChapterMarkSize = 30;
constexpr float kChapterNewX = 150;
constexpr float kChapterNewWidth = 56, kChapterNewHeight = 24;
constexpr int kChapterNewCaptionSize = 14;
constexpr float kChapterStoryX = 230, kChapterStoryY = 20;
constexpr float kChapterStorySize = 30;
constexpr float kChapterEyeX = 222, kChapterEyeY = -14;
// A chapter's double-reward marks, in a row under its name at the row's lower left: each the badge
// of what the event doubles (experience, gold, a special match's drops) with "x2" after it.
constexpr float kChapterDoubleX = -225, kChapterDoubleY = -30, kChapterDoublePitch = 62;
constexpr float kChapterDoubleSize = 24;
constexpr float kChapterDoubleCaptionX = 24;
constexpr int kChapterDoubleCaptionSize = 16;
// A match row's story mark: the chapter row's book, at the row's upper right corner, over the
// count of plays left and clear of the result under it.
constexpr float kMatchStoryX = 232, kMatchStoryY = 28;

// The story marks on `row` ("SprStory" while scenes wait, "SprStory_dis" once all are seen), at
// (x, y).
void StoryMarks(SceneObjects& scene, const PatchScreen& screen, GameObject* row, float x, float y)
{
    for (const auto& [name, icon] :
         {std::pair{"SprStory", kIconChapterStory}, std::pair{"SprStory_dis", kIconChapterStorySeen}})
        AddSprite(scene, screen, scene.Object(name, false, row), icon, Vector3f(x, y, 0),
                  Vector3f(kChapterStorySize, kChapterStorySize, 1), kMenuTextDepth);
}

// The chapter row every chapter list copies: its name and remaining time, the story and
// double-reward marks, and under GroupStatus a group per chapter kind; the story group holds one
// child per story mode with its free-match count, new and league marks, kind label and eye.
GameObject* ChapterRowTemplate(SceneObjects& scene, const PatchScreen& screen, GameObject* parent)
{
    GameObject* row = RowBackdrop(scene, screen, parent, "GameChapterListItem");
    RowLabel(scene, screen, row, "LabelName", -150);
    GameObject* remain = scene.Object("LabelRemainTime", false, row);
    zunda::UILabel* remainLabel =
        AddLabel(scene, screen, remain, "", Vector3f(150, 20, 0), 18, 0, kMenuTextDepth, Color(0.8f, 0.2f, 0.2f, 1));
    scene.Behaviour<game::CSwitchOnOff2>(remain, false)->Target = remainLabel;
    // The story mark: a book, bright while the chapter's story scenes are not all seen, grey once
    // they are.
    StoryMarks(scene, screen, row, kChapterStoryX, kChapterStoryY);
    const std::pair<const char*, const char*> doubles[] = {
        {"DoubleExp", kRewardIconExp}, {"DoubleGold", kRewardIconGold}, {"DoubleDrop", kRewardIconItemBox}};
    for (size_t i = 0; i < std::size(doubles); ++i)
    {
        GameObject* mark = scene.Object(doubles[i].first, false, row);
        Place(mark, Vector3f(kChapterDoubleX + kChapterDoublePitch * static_cast<float>(i), kChapterDoubleY, 0),
              Vector3f(1, 1, 1));
        AddSprite(scene, screen, scene.Object("Icon", true, mark), doubles[i].second, Vector3f(0, 0, 0),
                  Vector3f(kChapterDoubleSize, kChapterDoubleSize, 1), kMenuTextDepth);
        AddCaption(scene, screen, scene.Object("Caption", true, mark), "ui_chapter_double",
                   Vector3f(kChapterDoubleCaptionX, 0, 0), kChapterDoubleCaptionSize, 0, kMenuTextDepth,
                   Color(1.0f, 0.85f, 0.3f, 1));
    }
    GameObject* status = scene.Object("GroupStatus", true, row);
    GameObject* story = scene.Object("NORMAL", false, status);
    for (const char* mode : {"NORMAL", "CHALLENGE", "HELL"})
    {
        GameObject* m = scene.Object(mode, false, story);
        // A free chapter's missions cleared of its total, after their caption, in the row's ink.
        GameObject* free = scene.Object("FREE", false, m);
        AddCaption(scene, screen, scene.Object("MissionCntCaption", true, free), "ui_menu_summary_missions",
                   Vector3f(kMissionCountX - 70, kMissionCountY, 0), 18, 0, kMenuTextDepth, kRowInk);
        GameObject* count = scene.Object("MissionCntLabel", true, free);
        AddLabel(scene, screen, count, "", Vector3f(kMissionCountX, kMissionCountY, 0), 18, 0, kMenuTextDepth, kRowInk);
        auto* fade = scene.Behaviour<zunda::TweenAlpha>(count, false);
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->duration = 0.5f;
        fade->style = zunda::UITweener::Style::PingPong;
        // A league chapter's marks: the red "New" pill with its caption, and the league's trophy
        // before its kind label.
        GameObject* isNew = scene.Object("SprNew", false, m);
        Place(isNew, Vector3f(kChapterNewX, 0, 0), Vector3f(1, 1, 1));
        AddSprite(scene, screen, scene.Object("Bg", true, isNew), kNewBadgeSprite, Vector3f(0, 0, 0),
                  Vector3f(kChapterNewWidth, kChapterNewHeight, 1), kMenuTextDepth);
        AddCaption(scene, screen, scene.Object("Caption", true, isNew), "ui_reward_new", Vector3f(0, 0, 0),
                   kChapterNewCaptionSize, 0, kMenuTextDepth + 1, Color(1, 1, 1, 1));
        AddSprite(scene, screen, scene.Object("SprLeague", false, m), kTitleIconLeague,
                  Vector3f(kChapterLeagueMarkX, 0, 0), Vector3f(kChapterMarkSize, kChapterMarkSize, 1), kMenuTextDepth);
        RowLabel(scene, screen, m, "LabelType", kChapterKindX);
        GameObject* eyes = scene.Object("SprEFFEyeParent", true, m);
        GameObject* eye = scene.Object("SprEFFEye", false, eyes);
        AddSprite(scene, screen, eye, "ball", Vector3f(kChapterEyeX, kChapterEyeY, 0), Vector3f(32, 32, 1),
                  kMenuTextDepth);
        scene.Behaviour<zunda::UIPauseSpriteAnimation>(eye, false);
    }
    GameObject* special = scene.Object("SPECIAL", false, status);
    Children(scene, special, {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"}, false);
    Children(scene, status, {"ALLSTAR", "COLOSSEUM", "LEAGUE", "ARENA"}, false);
    Slide(scene, row, Vector3f(kLobbyPageWidth, 0, 0), Vector3f(0, 0, 0), 0.3f);
    RowTap(scene, row, kRowWidth, kRowHeight);
    scene.Behaviour<game::MenuChapterListItem>(row)->m_ParentStatus =
        SceneObjects::Handle<KestoEngine::Transform>(status->GetTransformPtr());
    return row;
}

// The match row every match list copies: name, stamina, the ace's picture and the count of plays
// left; under GroupStatus the free chapter's stars and reward mark and the special kinds; the
// match states with the results of a completed one; the revision-skill and restriction boxes.
GameObject* MatchRowTemplate(SceneObjects& scene, const PatchScreen& screen, GameObject* parent)
{
    GameObject* row = RowBackdrop(scene, screen, parent, "GameMatchListItem");
    // The match's name grows rightwards from beside the ace's picture, so a long name stays on the row.
    RowLabel(scene, screen, row, "LabelName", kMatchNameX)->mPivot = zunda::UIWidget::Pivot::Left;
    RowLabel(scene, screen, row, "LabelST", 120);
    // The stamina a play costs is a bare number: its badge before it says what it counts.
    AddSprite(scene, screen, scene.Object("STIcon", true, row), kRewardIconStamina, Vector3f(92, 0, 0),
              Vector3f(24, 24, 1), kMenuTextDepth);
    RowLabel(scene, screen, row, "CntLabel", 200);
    // The picture draws by a call of its own, which goes after the row's plate by standing nearer
    // the camera.
    GameObject* picture = scene.Object("CharImage", true, row);
    Place(picture, Vector3f(-220, 0, -1), Vector3f(72, 72, 1));
    scene.Behaviour<zunda::UITexture>(picture, false)->mDepth = kMenuDepth;
    AddSprite(scene, screen, scene.Object("CntSpr", false, row), "panel", Vector3f(200, 0, 0), Vector3f(60, 24, 1),
              kMenuDepth);
    Children(scene, row, {"CntComplete"}, false);
    // The match's story mark, the chapter row's book: bright while its scenes wait, grey once seen.
    StoryMarks(scene, screen, row, kMatchStoryX, kMatchStoryY);
    GameObject* status = scene.Object("GroupStatus", true, row);
    GameObject* free = scene.Object("FREE", false, status);
    GameObject* stars = scene.Object("StarGroup", true, free);
    for (int i = 0; i < 3; ++i)
        AddSprite(scene, screen, scene.Object(("Star" + std::to_string(i)).c_str(), false, stars), "ball",
                  Vector3f(40.0f + 24.0f * static_cast<float>(i), -30, 0), Vector3f(20, 20, 1), kMenuTextDepth);
    scene.Object("ValidReward", false, free);
    Children(scene, status, {"NORMAL"}, false);
    GameObject* special = scene.Object("SPECIAL", false, status);
    Children(scene, special, {"DAILY", "EVENT", "BOSS", "RIVAL", "LIMIT", "EXP", "SPECIAL", "QUEST"}, false);
    // A match played shows its result, a match not yet open "Locked", under the stamina it costs
    // and clear of a special match's count of plays left.
    GameObject* states = scene.Object("ParentNormal", true, row);
    Children(scene, states, {"NOTHING", "PROGRESS"}, false);
    GameObject* complete = scene.Object("COMPLETE", false, states);
    const std::pair<const char*, const char*> results[] = {
        {"WIN", "ui_match_state_won"}, {"DRAW", "ui_match_state_drawn"}, {"LOSE", "ui_match_state_lost"}};
    for (const auto& [result, key] : results)
        AddCaption(scene, screen, scene.Object("Label", true, scene.Object(result, false, complete)), key,
                   Vector3f(kMatchStateX, kMatchStateY, 0), 18, 0, kMenuTextDepth, kRowInk);
    AddCaption(scene, screen, scene.Object("Label", true, scene.Object("DISABLE", false, states)),
               "ui_match_state_locked", Vector3f(kMatchStateX, kMatchStateY, 0), 18, 0, kMenuTextDepth, kRowInk);
    GameObject* revision = scene.Object("RevisionMatch", false, row);
    RowLabel(scene, screen, revision, "Label", 0);
    GameObject* restriction = scene.Object("RestrictMatch", false, row);
    GameObject* info = scene.Object("ParentInfo", true, restriction);
    RowLabel(scene, screen, info, "Label", 0);
    for (const char* mark : {"SprOver", "SprUnder"})
        AddSprite(scene, screen, scene.Object(mark, true, info), "panel", Vector3f(0, 0, 0), Vector3f(16, 16, 1),
                  kMenuTextDepth);
    RowTap(scene, row, kRowWidth, kRowHeight);
    auto* item = scene.Behaviour<game::MenuMatchListItem>(row);
    item->m_ParentStatus = SceneObjects::Handle<KestoEngine::Transform>(status->GetTransformPtr());
    item->m_ParentNormal = SceneObjects::Handle<KestoEngine::Transform>(states->GetTransformPtr());
    item->m_ParentRevisionMatch = SceneObjects::Handle<KestoEngine::Transform>(revision->GetTransformPtr());
    item->m_ParentRestrictMatch = SceneObjects::Handle<KestoEngine::Transform>(restriction->GetTransformPtr());
    return row;
}
} // namespace

// The shop sub-menu with its purchase page, over the pages; the match page's items are the match
// shop's offer prefab.
game::ShopSubMenu* BuildLobbyShop(SceneObjects& scene, const PatchScreen& screen, GameObject* root)
{
    LevelMaker maker(scene, screen);
    GameObject* offers = scene.Object("ShopPrefabs", false, root);
    BuildMatchShopListItemPrefab(scene, screen, offers);
    // The prefab is the only child of its holder.
    GameObject* offer = &offers->GetTransformPtr()->GetChild(0).GetGameObject();
    // In front of the pages, so the page and its items draw over the lobby.
    constexpr float kShopInFront = 40;
    GameObject* layer = scene.Object("ShopLayer", true, root);
    maker.InFront(layer, kShopInFront);
    return shopmenu::ShopSubMenuTree(maker, layer, offer);
}

// The transfer market's menu popup, in front of the pages.
game::TransferMarketMenuPopup* BuildLobbyMarketMenu(SceneObjects& scene, const PatchScreen& screen, GameObject* root)
{
    constexpr float kMarketMenuInFront = 45;
    LevelMaker maker(scene, screen);
    GameObject* layer = scene.Object("MarketMenuLayer", true, root);
    maker.InFront(layer, kMarketMenuInFront);
    return marketmenu::TransferMarketMenuTree(maker, layer);
}

void BuildMainScene(builders::FileBuild& build)
{
    SceneObjects scene(build);
    const PatchScreen screen = BuildPatchScreen(scene);
    // The controller's object first, so the buttons can name it; its behaviour comes last, after
    // every object its fields refer to.
    GameObject* root = scene.Object(kMainScene, true, screen.panel);
    // Everything of the lobby's own screen stands under the main scene's root, which a full-screen
    // sub-scene (card management, the gacha) hides while it shows: the strip behind the pages, the
    // page roots, the arrows and the navigation bar. The anchor the screens load under stays.
    GameObject* sceneRoot = scene.Object("MainSceneRoot", true, root);
    GameObject* anchor = scene.Object("Anchor", true, root);
    GameObject* parentBackGround = scene.Object("ParentBackGround", true, sceneRoot);

    const Strip strip = PageStrip(scene, screen, parentBackGround);
    // Hidden: the prefabs the controller and its lists copy.
    GameObject* prefabs = scene.Object("Prefabs", false, root);

    // The page roots: the battle page's, the main page's and the club page's widgets.
    GameObject* pages = scene.Object("pages", true, sceneRoot);
    auto* mainPage = scene.Behaviour<game::MainPage>(pages);
    GameObject* page[3];
    const char* const titles[] = {"<@ui_lobby_page_battle>", "<@ui_lobby_page_main>", "<@ui_lobby_page_club>"};
    for (int i = 0; i < 3; ++i)
    {
        page[i] = scene.Object(("page" + std::to_string(i + 1)).c_str(), i == 1, pages);
        // The battle page's title goes with its content buttons (below), which give way to a game
        // list as it opens: the list's rows would run over it.
        if (i != 0)
            AddLabel(scene, screen, scene.Object("Title", true, page[i]), titles[i], Vector3f(0, kPageTitleY, 0), 28, 0,
                     kPageTitleDepth);
    }
    mainPage->page1 = SceneObjects::Handle<KestoEngine::GameObject>(page[0]);
    mainPage->page2 = SceneObjects::Handle<KestoEngine::GameObject>(page[1]);
    mainPage->page3 = SceneObjects::Handle<KestoEngine::GameObject>(page[2]);
    GameObject* controls = scene.Object("MainPageCtrls", true, page[1]);

    // The menu groups of the battle, main and manage pages, each on its own page (a page the strip
    // does not show hides its group with it); the arrows at the screen's edges.
    GameObject* left =
        MenuGroup(scene, screen, page[0], "leftMenus", Vector3f(-480, 150, 0), Vector3f(-700, 150, 0), root,
                  {{"BtnMail", "MailBtnClick", "<@ui_lobby_menu_mail>", kIconMail},
                   {"BtnShop", "ShopBtnClick", "<@ui_lobby_menu_shop>", kIconShop},
                   {"BtnCollection", "CollectionBtnClick", "<@ui_lobby_menu_collection>", kIconCollection},
                   {"BtnOption", "OptionBtnClick", "<@ui_lobby_menu_options>", kIconOption},
                   {"BtnSponsor", "SponsorBtnClick", "<@ui_lobby_menu_sponsor>", kIconSponsor}},
                  84);
    GameObject* center =
        MenuGroup(scene, screen, page[1], "centerMenus", Vector3f(0, -240, 0), Vector3f(0, -400, 0), root,
                  {{"BtnCardManage", "OnClickCardManage", "<@ui_lobby_menu_cards>", kIconCards}}, 0);
    GameObject* right =
        MenuGroup(scene, screen, page[2], "rightMenus", Vector3f(480, 150, 0), Vector3f(700, 150, 0), root,
                  {{"BtnClub", "ClubBtnClick", "<@ui_lobby_menu_club>", kIconClub},
                   {"BtnFriend", "FriendBtnClick", "<@ui_lobby_menu_friends>", kIconFriend},
                   {"BtnGacha", "OnClickGacha", "<@ui_lobby_menu_gacha>", kIconGacha},
                   {"BtnChat", "ChatBtnClick", "<@ui_lobby_menu_chat>", kIconChat},
                   {"BtnSchedule", "ScheduleBtnClick", "<@ui_lobby_menu_schedule>", kIconSchedule},
                   {"BtnTransferMarket", "TransferMarketBtnClick", "<@ui_lobby_menu_market>", kIconMarket}},
                  84);
    GameObject* leftArrow = Arrow(scene, screen, sceneRoot, "leftArrow", -530, root, "LeftArrowClick");
    GameObject* rightArrow = Arrow(scene, screen, sceneRoot, "rightArrow", 530, root, "RightArrowClick");
    GameObject* cover = scene.Object("ScreenCover", false, root);
    TouchBox(scene, cover, kLobbyPageWidth, kLobbyPageHeight);

    // The main page's character and the heroine with her face; the day and night backgrounds.
    GameObject* character = scene.Object("centerMenuCharacter", true, page[1]);
    Slide(scene, character, Vector3f(0, -400, 0), Vector3f(0, -40, 0), 0.4f);
    scene.Behaviour<game::MenuCharacter>(character);
    GameObject* heroine = scene.Object("MainHeroine", true, character);
    // The body's sprite scales its object to the body's size: the tap area and the face under it
    // are given in that scaled space (one unit is the body's width).
    constexpr float kHeroineSize = 260;
    zunda::UISprite* heroineBody = AddSprite(scene, screen, heroine, "face_smile", Vector3f(0, 0, 0),
                                             Vector3f(kHeroineSize, kHeroineSize, 1), kPageDepth);
    TouchBox(scene, heroine, 1, 1);
    // A tap on her says her voice line with its face.
    ClickSends(scene, heroine, root, "OnClickHeroine");
    zunda::UISprite* heroineFace =
        AddSprite(scene, screen, scene.Object("MainHeroineFace", true, heroine), "face_smile",
                  Vector3f(0, 80 / kHeroineSize, 0), Vector3f(90 / kHeroineSize, 90 / kHeroineSize, 1), kPageDepth + 1);
    auto* daylight = game::MenuMain::SpriteArray::New(2);
    for (int i = 0; i < 2; ++i)
        (*daylight)[i] = AddSprite(scene, screen, scene.Object(i == 0 ? "BgDay" : "BgNight", i == 0, page[1]), "panel",
                                   Vector3f(0, 0, 0), Vector3f(kLobbyPageWidth, kLobbyPageHeight, 1), kPictureDepth + 1,
                                   i == 0 ? Color(0.5f, 0.75f, 0.95f, 0.35f) : Color(0.1f, 0.1f, 0.3f, 0.35f));

    // The battle page: the content-button row, the background behind the lists and the banner.
    GameObject* contents = scene.Object("gameContents", true, page[0]);
    Place(contents, Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    Slide(scene, contents, Vector3f(0, -640, 0), Vector3f(0, 0, 0));
    AddLabel(scene, screen, scene.Object("Title", true, contents), titles[0], Vector3f(0, kPageTitleY, 0), 28, 0,
             kPageTitleDepth);
    auto* row = scene.Behaviour<game::MenuContents>(contents);
    row->contentPrefab = SceneObjects::Handle<KestoEngine::GameObject>(ContentButtonPrefab(scene, screen, prefabs));
    row->dragPanel = strip.drag;
    // The all-star rooms' entry: the row makes its tiles for the four contents it opens only, so
    // this one stands under the row (it slides with it), left of the banner, and its press goes
    // through the row as a tile's does: its content is the all-star one and its game menu asks for
    // the rooms.
    GameObject* allStar =
        CaptionedButton(scene, screen, contents, "ContentButton_4", Vector3f(-100, -250, 0), contents,
                        "onButtonPress_0", Color(0.95f, 0.85f, 0.35f, 1), "<@ui_lobby_allstar_rooms>", 260, 80);
    auto* allStarContent = scene.Behaviour<game::MenuContent>(allStar);
    allStarContent->isLock = false;
    allStarContent->set_ContentType(game::eCONTENT::ALLSTAR);
    scene.Behaviour<game::GameMenuALLSTAR>(allStar);
    GameObject* subBg = scene.Object("subContentsMenuBg", true, page[0]);
    Slide(scene, subBg, Vector3f(-kLobbyPageWidth, 0, 0), Vector3f(0, 0, 0));
    // From under the top bar down to the screen's bottom edge: the event banner in the bottom
    // right corner and the lists' lowest buttons (the colosseum's rewards) stand on it, not
    // half on it and half on the page's colour.
    AddSprite(scene, screen, scene.Object("Backdrop", true, subBg), "panel", Vector3f(0, -30, 0),
              Vector3f(kLobbyPageWidth, 580, 1), kPageDepth - 1, Color(0.15f, 0.15f, 0.2f, 0.8f));
    GameObject* parentBg = scene.Object("ParentBG", true, subBg);
    scene.Behaviour<game::SubContentsMenuBackground>(subBg)->ParentBG =
        SceneObjects::Handle<KestoEngine::Transform>(parentBg->GetTransformPtr());
    GameObject* banner = scene.Object("eventBanner", true, page[0]);
    Slide(scene, banner, Vector3f(kLobbyPageWidth, -250, 0), Vector3f(380, -250, 0));
    AddSprite(scene, screen, scene.Object("Banner", true, banner), "panel", Vector3f(0, 0, 0), Vector3f(320, 100, 1),
              kPageDepth, Color(0.95f, 0.6f, 0.15f, 1));
    auto* bannerBehaviour = scene.Behaviour<game::EventBanner>(banner);

    // The game lists, one per content and "NOTHING", hidden until one opens; the lists' own
    // widgets are built onto these objects by the game lists' builder.
    GameObject* chapterRow = ChapterRowTemplate(scene, screen, prefabs);
    GameObject* roomRow = AllStarRoomRowTemplate(scene, screen, prefabs);
    GameObject* matchRow = MatchRowTemplate(scene, screen, prefabs);
    GameObject* lists = scene.Object("gameList", true, page[0]);
    for (const char* name : kLobbyGameLists)
        scene.Object(name, false, lists);
    GameListArt listArt;
    listArt.screen = &screen;
    listArt.chapterRow = chapterRow;
    listArt.listInfoTile = [&scene, &screen](GameObject* parent) {
        game::MenuContent* content = nullptr;
        ContentButtonPrefab(scene, screen, parent, true, &content);
        return content;
    };
    listArt.matchRow = [&scene, &screen](GameObject* parent, const char* name) {
        GameObject* row = MatchRowTemplate(scene, screen, parent);
        row->SetName(name);
        return row;
    };
    BuildGameModeLists(scene, lists, &listArt);
    GameObject* listInfo = scene.Object("GameListInfo", true, lists);
    Slide(scene, listInfo, Vector3f(0, -640, 0), Vector3f(0, 0, 0));
    GameObject* rewardPopup = BuildMainMatchRewardPopupPrefab(scene, screen, prefabs);
    GameObject* openEffect = BuildLeagueOpenEffectPrefab(scene, screen, prefabs);
    game::MatchRankingPopup* rankingPopup = BuildMatchRankingPopup(scene, screen, root);
    GameObject* effectParent = scene.Object("ParentLeagueOpenEffect", true, root);

    // The main page's package notices: the default package's and the thirty-day package's.
    LevelMaker noticeMaker(scene, screen);
    game::PackageNoticeBehaviour* packageNotice =
        packagenotice::PackageNoticeTree(noticeMaker, page[1], SceneObjects::Handle<KestoEngine::GameObject>(root));
    game::ThirtyDaysPackageNoticeBehaviour* thirtyDays = packagenotice::ThirtyDaysNoticeTree(noticeMaker, page[1]);
    const HomeButtons home = HomePageButtons(scene, screen, controls, root);
    // The event package box waits hidden in front of the lobby.
    GameObject* eventBoxLayer = scene.Object("EventPackageLayer", true, root);
    noticeMaker.InFront(eventBoxLayer, 45);
    game::MsgBoxPurchasePackage* eventBox = packagetree::EventBoxTree(noticeMaker, eventBoxLayer);

    // The sub-menus the main page's buttons open.
    game::ShopSubMenu* shopMenu = BuildLobbyShop(scene, screen, root);
    game::TransferMarketMenuPopup* marketMenu = BuildLobbyMarketMenu(scene, screen, root);
    auto* cardMenu = CardManageSubMenuTree(scene, screen, root);

    NavigationBar(scene, screen, sceneRoot, root);

    // The lobby's sub-scenes (the match information, the friends, ...) load through its manager.
    scene.Behaviour<game::SubSceneManager>(scene.Object("SubSceneManager", true, root));

    // The shared message boxes, as every scene that builds them holds them.
    ScreenBoxMaker boxes(scene, screen);
    game::MsgBoxManager* boxManager = BuildMsgBoxManager<true>(boxes, nullptr);
    // The chat screen the lobby's chat button opens, in front of the lobby.
    boxManager->ChatPopup = BuildChatPanel(scene, screen, nullptr);

    // The options popup the left menu's option button opens.
    game::OptionInfoPopup* optionPopup = BuildOptionInfoPopup(scene, screen);

    // The attendance popups, hidden until the lobby offers them; the top bar over the pages.
    const DailyRewardPopups dailyRewards = BuildDailyRewardPopups(scene, screen);
    // The home page's buff icons and gift box, the banner's notice line and the place the
    // beginner's arrow points at (the direct-league button's); the top bar's asset view keeps the
    // icons' times current.
    const LobbyWidgets widgets =
        BuildLobbyWidgets(scene, screen, page[1], banner, bannerBehaviour, strip.homeContent,
                          Vector3f(kHomeRightX, kHomeTopY - kHomeButtonStep * static_cast<float>(kDirectLeagueRow), 0));
    GameObject* topBar = BuildLobbyTopBar(scene, screen, sceneRoot, widgets.buffList);

    // The chat-server-down marker, hidden while the chat is online; its tween flashes it while a
    // connect is retried.
    GameObject* chatBroken = scene.Object("ChatServerBroken", false, controls);
    AddLabel(scene, screen, scene.Object("Label", true, chatBroken), "<@ui_lobby_chat_broken>", Vector3f(420, 260, 0),
             22, 0, kMenuTextDepth);
    auto* chatFlash = scene.Behaviour<game::TweenAlphaGroup>(chatBroken, false);
    chatFlash->from = 0.2f;
    chatFlash->to = 1.0f;

    auto* menu = scene.Behaviour<game::MenuMain>(root);
    menu->ChatServerBroken = SceneObjects::Handle<KestoEngine::GameObject>(chatBroken);
    menu->MainSceneRootTrans = SceneObjects::Handle<KestoEngine::Transform>(sceneRoot->GetTransformPtr());
    menu->AnchorTrans = SceneObjects::Handle<KestoEngine::Transform>(anchor->GetTransformPtr());
    menu->ParentBackGround = SceneObjects::Handle<KestoEngine::Transform>(parentBackGround->GetTransformPtr());
    menu->MenuRootObj = SceneObjects::Handle<KestoEngine::GameObject>(root);
    menu->background = SceneObjects::Handle<KestoEngine::GameObject>(strip.strip);
    menu->pageObj = SceneObjects::Handle<KestoEngine::GameObject>(pages);
    menu->MainPageCtrls = SceneObjects::Handle<KestoEngine::GameObject>(controls);
    menu->leftMenus = SceneObjects::Handle<KestoEngine::GameObject>(left);
    menu->centerMenus = SceneObjects::Handle<KestoEngine::GameObject>(center);
    menu->rightMenus = SceneObjects::Handle<KestoEngine::GameObject>(right);
    menu->leftArrow = SceneObjects::Handle<KestoEngine::GameObject>(leftArrow);
    menu->rightArrow = SceneObjects::Handle<KestoEngine::GameObject>(rightArrow);
    menu->ScreenCover = SceneObjects::Handle<KestoEngine::GameObject>(cover);
    menu->centerMenuCharacter = SceneObjects::Handle<KestoEngine::GameObject>(character);
    menu->gameContents = SceneObjects::Handle<KestoEngine::GameObject>(contents);
    menu->subContentsMenuBg = SceneObjects::Handle<KestoEngine::GameObject>(subBg);
    menu->eventBanner = SceneObjects::Handle<KestoEngine::GameObject>(banner);
    menu->NoticeBubble = widgets.noticeBubble;
    menu->gameList = SceneObjects::Handle<KestoEngine::GameObject>(lists);
    menu->CardManageSubMenu = cardMenu;
    menu->ShopSubMenu = shopMenu;
    menu->TransMarketPopup = marketMenu;
    menu->GameChapterListItem = SceneObjects::Handle<KestoEngine::GameObject>(chapterRow);
    menu->GameMatchListItem = SceneObjects::Handle<KestoEngine::GameObject>(matchRow);
    menu->AllStarRoomListItem = SceneObjects::Handle<KestoEngine::GameObject>(roomRow);
    menu->PrefabMainMatchRewardPopup = SceneObjects::Handle<KestoEngine::GameObject>(rewardPopup);
    menu->LeagueOpenEffectPrefab = SceneObjects::Handle<KestoEngine::GameObject>(openEffect);
    menu->ParentLeagueOpenEffect = SceneObjects::Handle<KestoEngine::Transform>(effectParent->GetTransformPtr());
    menu->m_MatchRankingPopup = rankingPopup;
    menu->MainHeroine = heroineBody;
    menu->MainHeroineFace = heroineFace;
    menu->MainBackgroundSprs = daylight;
    menu->PackageNotice = packageNotice;
    menu->ThirtyDaysPackageNotice = thirtyDays;
    menu->MsgBoxPurchasePackage = eventBox;
    menu->m_DailyEventPopup = dailyRewards.daily;
    menu->m_QuietDailyEventPopup = dailyRewards.quiet;
    menu->MainTopUserInfo = SceneObjects::Handle<KestoEngine::GameObject>(topBar);
    menu->OptionPopup = optionPopup;
    menu->BuffItemListObject = SceneObjects::Handle<KestoEngine::GameObject>(widgets.buffList);
    menu->GiftBox = widgets.giftBox;
    menu->m_BtnDailyEvent = SceneObjects::Handle<KestoEngine::GameObject>(home.daily);
    menu->m_BtnQuietDailyEvent = SceneObjects::Handle<KestoEngine::GameObject>(home.quietDaily);
    menu->GuestBind = SceneObjects::Handle<KestoEngine::GameObject>(home.guestBind);
    menu->BeginnerPackage = SceneObjects::Handle<KestoEngine::GameObject>(home.beginnerPackage);
}
} // namespace content
