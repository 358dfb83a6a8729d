#include "tools/content/PvpLeagueScreen.h"

#include <string>

#include "game/ui-widgets/boxes/MainBuffItem.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/PVPArenaViews.h"
#include "zunda/UITexture.h"
#include "tools/content/ButtonIcons.h"
#include "game/modes/PVPLeagueBracket.h"
#include "game/modes/PVPLeagueResultPopups.h"
#include "game/modes/PVPRankingPopup.h"
#include "game/modes/PVPRewardInfoPopup.h"
#include "game/shop/PVPLeagueRewardSelect.h"
#include "game/shop/RewardRenderers.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tools/content/ColosseumPanel.h" // Button
#include "tools/content/PatchScreen.h"
#include "tools/content/SceneObjects.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIDraggablePanel.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace content
{
namespace
{
using KestoEngine::Color;

constexpr int kDepth = 20;
// An arena row's try button: its cost's and reward's badges, left of their numbers.
constexpr float kTryIconSize = 20;
constexpr float kTryIconX = 20;
constexpr int kPopupDepth = 60;
const Color kBackdrop(0.1f, 0.14f, 0.22f, 1);
const Color kCard(0.2f, 0.26f, 0.4f, 1);
// The title bar's band, darker than the back button's and the radio buttons' plates on it.
const Color kTitleBand(0.1f, 0.13f, 0.22f, 1);
const Color kLight(0.95f, 0.95f, 0.98f, 1);
const Color kDark(0.12f, 0.1f, 0.12f, 1);
// A close button beside tabs of kCard: a warm red, apart from the tabs' colours.
const Color kCloseRed(0.72f, 0.28f, 0.26f, 1);
const Color kPopupShade(0.03f, 0.04f, 0.08f, 0.8f);
// How far the league page's popups stand in front of its bracket.
constexpr float kLeaguePopupsInFront = -40;
// The width of a popup's touch box over the whole screen, wider than any screen.
constexpr float kShadeTouchWidth = 2000;

// Players left in each bracket column, its x and the number of matches in it.
struct Column
{
    int step;
    float x;
    int matches;
};
constexpr Column kColumns[] = {{16, -430, 8}, {8, -150, 4}, {4, 130, 2}, {2, 400, 1}};
// A match entry's frame holds its two players' lines, each a name over its club, with room between
// the upper player's club and the lower player's name; the frames of a column stand a little apart.
constexpr float kRowGap = 68;
constexpr float kEntryHeight = 64;
constexpr float kSideY = 15;
// The bracket's visible area below the run panel.
constexpr float kBracketWidth = 1120;
constexpr float kBracketHeight = 370;

KestoEngine::GameObject* H(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::GameObject>(go);
}

KestoEngine::Transform* T(GameObject* go)
{
    return SceneObjects::Handle<KestoEngine::Transform>(go->GetTransformPtr());
}

class Maker
{
public:
    Maker(SceneObjects& scene, const PatchScreen& art) : s(scene), a(art) {}

    GameObject* At(const char* name, GameObject* parent, float x, float y, bool active = true)
    {
        GameObject* go = s.Object(name, active, parent);
        Place(go, Vector3f(x, y, 0), Vector3f(1, 1, 1));
        return go;
    }
    zunda::UILabel* Label(const char* name, GameObject* parent, float x, float y, int size = 18,
                          Color colour = Color(1, 1, 1, 1), int depth = kDepth + 3)
    {
        return AddLabel(s, a, s.Object(name, true, parent), "", Vector3f(x, y, 0), size, 0, depth, colour);
    }
    // A caption of the game's text table: a static label showing `key`'s text.
    zunda::UILabel* Caption(const char* name, GameObject* parent, float x, float y, const char* key, int size = 18,
                            Color colour = Color(1, 1, 1, 1), int depth = kDepth + 3)
    {
        return AddCaption(s, a, s.Object(name, true, parent), key, Vector3f(x, y, 0), size, 0, depth, colour);
    }
    zunda::UISprite* Sprite(const char* name, GameObject* parent, const char* sprite, float x, float y, float w,
                            float h, int depth = kDepth + 1, Color colour = Color(1, 1, 1, 1), bool active = true)
    {
        return AddSprite(s, a, s.Object(name, active, parent), sprite, Vector3f(x, y, 0), Vector3f(w, h, 1), depth,
                         colour);
    }
    // The same, giving the object the sprite is on.
    GameObject* SpriteObject(const char* name, GameObject* parent, const char* sprite, float x, float y, float w,
                             float h, int depth, Color colour = Color(1, 1, 1, 1), bool active = true)
    {
        GameObject* go = s.Object(name, active, parent);
        AddSprite(s, a, go, sprite, Vector3f(x, y, 0), Vector3f(w, h, 1), depth, colour);
        return go;
    }
    // A popup's frame: a panel over the screen. Active itself, so that its copies are; the prefabs'
    // holder keeps the originals out of the screen.
    GameObject* Popup(const char* name, GameObject* parent, float w, float h)
    {
        GameObject* root = s.Object(name, true, parent);
        // A panel of its own in front of the screen, so the pictures of other atlases under it
        // (the bracket's thumbnails) do not draw over it.
        Place(root, Vector3f(0, 0, -40), Vector3f(1, 1, 1));
        s.Behaviour<zunda::UIPanel>(root);
        // A shade of the whole screen under it, so the screen's texts do not mix with the popup's,
        // and a touch box as large a unit behind the popup's buttons, which takes the touches that
        // miss them (the popup closes by its own buttons and the back key): no button of the screen
        // behind answers, nor one of a popup shown under it (the league page stands its reward
        // popups three units apart, nearer than the shade's own distance behind its popup).
        AddScreenBackdrop(s, a, root, kPopupShade, false);
        GameObject* touch = s.Object("BackdropTouch", true, root);
        Place(touch, Vector3f(0, 0, 1), Vector3f(kShadeTouchWidth, 2 * kPatchScreenHeight, 1));
        TakeTouches(s, touch);
        // The background stands behind the popup's widgets, so the pictures of other atlases
        // (the rows' thumbnails) draw over it.
        constexpr float kBehind = 5;
        AddSprite(s, a, s.Object("Background", true, root), "panel", Vector3f(0, 0, kBehind), Vector3f(w, h, 1),
                  kPopupDepth, kLight);
        return root;
    }
    GameObject* Tap(const char* name, GameObject* parent, float x, float y, GameObject* receiver, const char* function,
                    const char* caption, Color plate = kCard, float height = 44)
    {
        GameObject* go = At(name, parent, x, y);
        // The picture on a child: a sprite sizes the object it is on.
        SpriteObject("Bg", go, "panel", 0, 0, 140, height, kPopupDepth + 1, plate);
        AddLabel(s, a, s.Object("Label", true, go), caption, Vector3f(0, 0, 0), 18, 0, kPopupDepth + 2);
        Button(s, go, receiver, function);
        return go;
    }
    // A bonus line of the arena views: its text, its symbol (each pulsing) and its invalid text.
    // A line of what a win streak raises, its text in `colour` (white on a dark panel, dark on a
    // popup's light plate); its symbol stands left of the text, which is centred at 20.
    KestoEngine::Transform* IncLine(const char* name, GameObject* parent, float x, float y, int depth,
                                    Color colour = Color(1, 1, 1, 1))
    {
        GameObject* line = At(name, parent, x, y);
        GameObject* label = s.Object("Label", true, line);
        // A buff's description is long: it wraps within the panel.
        constexpr int kLineWidth = 200;
        AddLabel(s, a, label, "", Vector3f(20, 0, 0), 14, kLineWidth, depth + 2, colour);
        s.Behaviour<zunda::TweenAlpha>(label, false);
        GameObject* symbol = SpriteObject("Symbol", line, "ball", 20 - kLineWidth / 2 - 14, 0, 16, 16, depth + 1);
        s.Behaviour<zunda::TweenAlpha>(symbol, false);
        AddLabel(s, a, s.Object("LabelInvaild", false, line), "-", Vector3f(20, 0, 0), 16, 0, depth + 2, colour);
        return T(line);
    }

    SceneObjects& s;
    const PatchScreen& a;
};

// One player of a match entry: thumbnail, name and club, the win and out marks, the country icon.
void MatchSide(Maker& m, GameObject* enable, const char* name, float y)
{
    GameObject* side = m.At(name, enable, 0, y);
    m.Sprite("SprThumb", side, "panel", -95, 0, 26, 26, kDepth + 2, Color(0.8f, 0.7f, 0.4f, 1));
    m.Label("LabelName", side, -10, 6, 16);
    m.Label("ClubName", side, -10, -9, 11, Color(0.7f, 0.8f, 1, 1));
    m.Sprite("SprWin", side, "ball", 100, 0, 16, 16, kDepth + 3, Color(1, 0.85f, 0.2f, 1), false);
    m.Sprite("SprDie", side, "white", 100, 0, 16, 4, kDepth + 3, Color(0.9f, 0.2f, 0.2f, 1), false);
    m.Sprite("CountryIcon", m.At("CountryIconParent", side, -120, 0), "ball", 0, 0, 12, 12, kDepth + 3,
             Color(1, 1, 1, 1), false);
}

void MatchEntry(Maker& m, GameObject* group, int index, int step, float x, float y)
{
    GameObject* holder = m.At(("MatchList" + std::to_string(index)).c_str(), group, x, y);
    GameObject* item = m.At("PVPMatchItem", holder, 0, 0);
    m.s.Behaviour<game::CPVPMatchItem>(item)->nMatchItemStep = step;
    m.Sprite("Frame", item, "panel", 0, 0, 240, kEntryHeight, kDepth, kCard);
    GameObject* enable = m.At("Enable", item, 0, 0);
    MatchSide(m, enable, "LeftInfo", kSideY);
    MatchSide(m, enable, "RightInfo", -kSideY);
    m.Sprite("SprUserFrame", enable, "panel", 0, 0, 244, kEntryHeight + 2, kDepth - 1, Color(1, 0.85f, 0.2f, 1), false);
    m.Label("Label", m.At("Disable", item, 0, 0, false), 0, 0, 18);
}

// The connector from a match to the next round: the two incoming branches and the outgoing one.
// The round of four's connectors run long; the upper half's branch to the left of the bracket's
// middle, the lower half's to the right.
void LineEntry(Maker& m, GameObject* group, int index, int matches, int step, float x, float y)
{
    GameObject* holder = m.At(("MatchListLine" + std::to_string(index)).c_str(), group, x, y);
    const bool upper = index < (matches + 1) / 2;
    const char* kind =
        step == 4 ? (upper ? "PVPLongLineLeft" : "PVPLongLineRight") : (upper ? "PVPLineLeft" : "PVPLineRight");
    GameObject* line = m.At(kind, holder, 0, 0);
    m.s.Behaviour<game::CPVPLine>(line)->nMatchItemStep = step;
    m.Sprite("Bar", m.At("Left", line, 0, 0), "white", 0, kSideY, 20, 4, kDepth + 1);
    m.Sprite("Bar", m.At("Right", line, 0, 0), "white", 0, -kSideY, 20, 4, kDepth + 1);
    m.Sprite("Bar", m.At("Win", line, 0, 0), "white", 16, 0, 14, 4, kDepth + 1);
}

void BuildBracket(Maker& m, game::GameListLEAGUEInfo* screen, GameObject* league)
{
    // The bracket is taller than the room below the run panel: it scrolls up and down in a clip.
    GameObject* list = m.At("MatchList", league, 0, -115);
    auto* clip = m.s.Behaviour<zunda::UIPanel>(list);
    clip->mClipping = zunda::UIDrawCall::Clipping::SoftClip;
    clip->mClipRange = KestoEngine::Vector4(0, 0, kBracketWidth, kBracketHeight);
    auto* drag = m.s.Behaviour<zunda::UIDraggablePanel>(list);
    drag->scale = KestoEngine::Vector3(0, 1, 0);
    drag->restrictWithinPanel = true;
    auto* holder = m.s.Behaviour<game::CPVPMatchList>(list);
    screen->ParentMatchList = T(list);
    brask::Ref<KestoEngine::Transform>* groups[] = {&holder->ParentGroup16, &holder->ParentGroup8,
                                                    &holder->ParentGroup4, &holder->ParentGroup2};
    brask::Ref<KestoEngine::Transform>* lines[] = {&holder->ParentGroupLine16, &holder->ParentGroupLine8,
                                                   &holder->ParentGroupLine4};
    for (int c = 0; c < 4; ++c)
    {
        const Column& col = kColumns[c];
        GameObject* group = m.At(("Group" + std::to_string(col.step)).c_str(), list, 0, 0);
        *groups[c] = T(group);
        GameObject* lineGroup = c < 3 ? m.At(("GroupLine" + std::to_string(col.step)).c_str(), list, 0, 0) : nullptr;
        if (lineGroup != nullptr)
            *lines[c] = T(lineGroup);
        const float gap = kRowGap * static_cast<float>(8 / col.matches);
        for (int i = 0; i < col.matches; ++i)
        {
            const float y = gap * (static_cast<float>(col.matches - 1) / 2.0f - static_cast<float>(i));
            MatchEntry(m, group, i, col.step, col.x, y);
            if (lineGroup != nullptr)
                LineEntry(m, lineGroup, i, col.matches, col.step, col.x + 135, y);
        }
    }
}

// One ranking row: the medals of the top three, the plain rank, the tier, the names and points.
void RankRow(Maker& m, GameObject* parent)
{
    GameObject* row = m.At("PVPRankItem", parent, 0, 0);
    auto* item = m.s.Behaviour<game::CPVPRankItem>(row);
    GameObject* high = m.At("High", row, -240, 0, false);
    for (int i = 0; i < 3; ++i)
    {
        GameObject* medal = m.At(("Rank" + std::to_string(i)).c_str(), high, 0, 0, false);
        m.Sprite("SprMedal", medal, "ball", 0, 0, 30, 30, kPopupDepth + 2, Color(1, 0.85f - 0.2f * i, 0.2f, 1));
        m.Label("LabelRank", medal, 0, 0, 16, kDark, kPopupDepth + 3);
    }
    GameObject* normal = m.At("Normal", row, -240, 0, false);
    m.Label("LabelRank", normal, 0, 0, 16, kDark, kPopupDepth + 3);
    item->ParentHigh = T(high);
    item->ParentNormal = T(normal);
    item->SprCard = m.Sprite("SprCard", row, "panel", -180, 0, 34, 34, kPopupDepth + 2, Color(0.8f, 0.7f, 0.4f, 1));
    item->SprLeague = m.Sprite("SprLeague", row, "ball", -130, 0, 24, 24, kPopupDepth + 2);
    item->LabelLeague = m.Label("LabelLeague", row, -70, 0, 14, kDark, kPopupDepth + 3);
    item->LabelName = m.Label("LabelName", row, 40, 6, 16, kDark, kPopupDepth + 3);
    m.Label("ClubName", row, 40, -10, 12, Color(0.3f, 0.3f, 0.5f, 1), kPopupDepth + 3);
    item->LabelPoint = m.Label("LabelPoint", row, 200, 0, 16, kDark, kPopupDepth + 3);
    item->CountryIcon =
        m.Sprite("CountryIcon", row, "ball", -205, 12, 10, 10, kPopupDepth + 3, Color(1, 1, 1, 1), false);
}

GameObject* RankingPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPRankingPopup", prefabs, 640, 470);
    auto* popup = m.s.Behaviour<game::CPVPRankingPopup>(root);
    // The rows start under the close button's line, clear of it.
    GameObject* items = m.At("RankItems", root, 0, 48);
    for (int i = 0; i < game::CPVPRankingPopup::c_nRowsPerPage; ++i)
        RankRow(m, m.At(("Item" + std::to_string(i)).c_str(), items, 0, 120.0f - 52.0f * i));
    GameObject* mine = m.At("UserRank", root, 0, -150);
    m.Sprite("Mark", mine, "panel", 0, 0, 600, 46, kPopupDepth + 1, Color(1, 0.9f, 0.6f, 1));
    RankRow(m, mine);
    popup->ParentRankItems = T(items);
    popup->ParentUserRankItem = T(mine);
    popup->LabelPage = m.Label("LabelPage", root, 0, -200, 18, kDark, kPopupDepth + 3);
    GameObject* tabs = m.At("GlobalTabBtns", root, 0, 210, false);
    popup->GlobalTabBtns = H(tabs);
    m.Tap("BtnGlobalRank", tabs, -80, 0, root, "GlobalRankBtnClick", "<@ui_pvp_rank_global>");
    m.Tap("BtnHighRank", tabs, 80, 0, root, "HighRankBtnClick", "<@ui_pvp_rank_top>");
    popup->BtnGlobalRankBackground =
        H(m.SpriteObject("BtnGlobalRankBackground", tabs, "panel", -80, 0, 146, 50, kPopupDepth));
    popup->BtnHighRankBackground =
        H(m.SpriteObject("BtnHighRankBackground", tabs, "panel", 80, 0, 146, 50, kPopupDepth));
    m.Tap("BtnLeft", root, -200, -200, root, "LeftPageBtnClick", "<");
    m.Tap("BtnRight", root, 200, -200, root, "RightPageBtnClick", ">");
    m.Tap("BtnClose", root, 250, 210, root, "CloseBtnClick", "<@ms_ui_close>");
    return root;
}

GameObject* RewardPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPRewardPopup", prefabs, 560, 400);
    auto* popup = m.s.Behaviour<game::CPVPRewardPopup>(root);
    popup->SprIcon = m.Sprite("SprIcon", root, "ball", 0, 140, 48, 48, kPopupDepth + 2);
    popup->LabelLeague = m.Label("LabelLeague", root, 0, 100, 20, kDark, kPopupDepth + 3);
    popup->LabelStage = m.Label("LabelStage", root, 0, 72, 18, kDark, kPopupDepth + 3);
    // The points the league brought and its matches' points, each after its caption on one line.
    GameObject* get = m.At("GetPoint", root, -120, 36);
    m.Caption("Caption", get, -30, 0, "ui_pvp_result_points", 16, kDark, kPopupDepth + 3);
    m.Label("LabelPoint", get, 50, 0, 18, kDark, kPopupDepth + 3);
    GameObject* total = m.At("TotalPoint", root, 120, 36);
    m.Caption("Caption", total, -30, 0, "ui_pvp_result_match_points", 16, kDark, kPopupDepth + 3);
    m.Label("LabelPoint", total, 50, 0, 18, kDark, kPopupDepth + 3);
    popup->ParentGetPoint = T(get);
    popup->ParentTotalPoint = T(total);
    GameObject* win = m.At("WinEffect", root, 0, 170, false);
    m.Sprite("Glow", win, "ball", 0, 0, 90, 90, kPopupDepth + 1, Color(1, 0.85f, 0.2f, 1));
    popup->ParentWinEffect = T(win);
    // The chooser of the reward, its three offers with their jackpot marks.
    GameObject* chooserObj = m.At("RewardSelect", root, 0, -40, false);
    auto* chooser = m.s.Behaviour<game::PVPLeagueRewardSelect>(chooserObj);
    // The league's mark left of the first offer, a gap clear of its face.
    chooser->SprLeague = m.Sprite("SprLeague", chooserObj, "ball", -252, 0, 30, 30, kPopupDepth + 2);
    chooser->PVPRewards = game::PVPLeagueRewardSelect::LabelList::New();
    chooser->PVPRewardJackpots = game::PVPLeagueRewardSelect::ObjectList::New();
    const char* presses[] = {"OnClickPVPRewardGpBtn", "OnClickPVPRewardGoldBtn", "OnClickPVPRewardStoneBtn"};
    for (int i = 0; i < 3; ++i)
    {
        GameObject* offer = m.At(("Reward" + std::to_string(i)).c_str(), chooserObj, -150.0f + 150.0f * i, 0);
        m.SpriteObject("Bg", offer, "panel", 0, 0, 130, 70, kPopupDepth + 1, kCard);
        chooser->PVPRewards->Add(m.Label("LabelReward", offer, 0, 0, 16, Color(1, 1, 1, 1), kPopupDepth + 3));
        chooser->PVPRewardJackpots->Add(H(
            m.SpriteObject("Jackpot", offer, "ball", 50, 28, 18, 18, kPopupDepth + 3, Color(1, 0.3f, 0.3f, 1), false)));
        Button(m.s, offer, chooserObj, presses[i]);
    }
    popup->RewardSelect = chooser;
    popup->PVPRewardResults = game::CPVPRewardPopup::ObjectList::New();
    for (const char* name : {"ResultGP", "ResultGold", "ResultStone"})
    {
        GameObject* result = m.At(name, root, 0, -40, false);
        m.Label("LabelText", result, 0, 0, 18, kDark, kPopupDepth + 3);
        m.Label("LabelGPText", result, 0, 0, 18, kDark, kPopupDepth + 3);
        popup->PVPRewardResults->Add(H(result));
    }
    popup->GoldBuffItem = m.s.Behaviour<game::MainBuffItem>(m.At("GoldBuffItem", root, 200, -40, false));
    popup->GoldBuffOffItemObj = H(m.At("GoldBuffOff", root, 200, -40, false));
    m.Tap("BtnReward", root, -90, -150, root, "RewardBtnClick", "<@ui_ch_button_confirm>");
    m.Tap("BtnReset", root, 90, -150, root, "ResetBtnClick", "<@ui_pvp_again>");
    return root;
}

GameObject* AwayWinPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPAwayWinPopup", prefabs, 520, 300);
    auto* popup = m.s.Behaviour<game::CPVPAwayWinPopup>(root);
    // The description runs down from its first line to the new league's, three lines below: the
    // gold and the gold before and after stand under it.
    popup->LabelDesc = m.Label("LabelDesc", root, 0, 105, 18, kDark, kPopupDepth + 3);
    // The gold won, after the gold's badge.
    m.Sprite("GoldIcon", root, kRewardIconGold, -50, 5, 32, 32, kPopupDepth + 3);
    popup->LabelGold = m.Label("LabelGold", root, 10, 5, 26, Color(0.7f, 0.5f, 0.05f, 1), kPopupDepth + 3);
    popup->LabelPrev = m.Label("LabelPrev", root, -110, -45, 18, kDark, kPopupDepth + 3);
    m.Label("Arrow", root, 0, -45, 18, kDark, kPopupDepth + 3)->set_text(brask::String::New(">"));
    popup->LabelNext = m.Label("LabelNext", root, 110, -45, 18, kDark, kPopupDepth + 3);
    m.Tap("BtnClose", root, 0, -100, root, "CloseBtnClick", "<@ui_ch_button_confirm>");
    return root;
}

// One reward of the promotion popup at (x, -20): its badge and, after it, the amount `Renderer`
// writes.
template <class Renderer>
Renderer* PromotionReward(Maker& m, GameObject* root, const char* name, float x, const char* icon)
{
    GameObject* go = m.At(name, root, x, -20);
    m.Sprite("Icon", go, icon, -30, 0, 32, 32, kPopupDepth + 3);
    auto* renderer = m.s.Behaviour<Renderer>(go);
    renderer->m_LabelValue = m.Label("RewardLabel", go, 20, 0, 18, kDark, kPopupDepth + 3);
    return renderer;
}

GameObject* PromoteRewardPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPPromoteRewardPopup", prefabs, 520, 300);
    auto* popup = m.s.Behaviour<game::PVPPromoteRewardPopup>(root);
    popup->SprLeague = m.Sprite("SprLeague", root, "ball", 0, 90, 48, 48, kPopupDepth + 2);
    popup->LabelDesc = m.Label("LabelDesc", root, 0, 40, 18, kDark, kPopupDepth + 3);
    // The promotion's rewards side by side under its line: the crystals and the dimension stones.
    popup->CryReward = PromotionReward<game::CRYRewardBehaviour>(m, root, "CryReward", -90, kRewardIconCrystal);
    popup->VStoneReward =
        PromotionReward<game::VSTONERewardBehaviour>(m, root, "VStoneReward", 90, kRewardIconDimensionStone);
    m.Tap("BtnClose", root, 0, -100, root, "CloseBtnClick", "<@ui_ch_button_confirm>");
    return root;
}

// One tier row of the reward information: badge and name, and a view per tab.
void RewardInfoRow(Maker& m, GameObject* parent)
{
    GameObject* rowObj = m.At("PVPRewardInfoItem", parent, 0, 0);
    auto* row = m.s.Behaviour<game::CPVPRewardInfoItem>(rowObj);
    row->RewardTypes = game::CPVPRewardInfoItem::ObjectList::New();
    row->SprIcon = m.Sprite("SprIcon", rowObj, "ball", -230, 0, 22, 22, kPopupDepth + 2);
    row->LabelLeague = m.Label("LabelLeague", rowObj, -150, 0, 14, kDark, kPopupDepth + 3);
    GameObject* win = m.At("Win", rowObj, 0, 0, false);
    row->RewardWinGP = m.Label("RewardWinGP", win, -20, 0, 14, kDark, kPopupDepth + 3);
    row->RewardWinGold = m.Label("RewardWinGold", win, 80, 0, 14, kDark, kPopupDepth + 3);
    row->RewardWinStoneBox = m.Label("RewardWinStoneBox", win, 180, 0, 14, kDark, kPopupDepth + 3);
    GameObject* promote = m.At("Promote", rowObj, 0, 0, false);
    row->RewardPromoteCry = m.Label("RewardPromoteCry", m.At("Cry", promote, 0, 0), 0, 0, 14, kDark, kPopupDepth + 3);
    row->RewardPromoteDS = m.Label("RewardPromoteDS", m.At("DS", promote, 100, 0), 0, 0, 14, kDark, kPopupDepth + 3);
    row->RewardPromoteNone = H(m.At("RewardPromoteNone", promote, 50, 0, false));
    GameObject* season = m.At("Season", rowObj, 0, 0, false);
    row->LabelVS = m.Label("LabelVS", m.At("VS", season, 160, 0), 0, 0, 14, kDark, kPopupDepth + 3);
    GameObject* card = m.At("RewardCard", season, 0, 0, false);
    row->RewardCard = H(card);
    row->RewardCardImg =
        m.Sprite("RewardCardImg", card, "panel", 0, 0, 26, 26, kPopupDepth + 2, Color(0.8f, 0.7f, 0.4f, 1));
    row->RewardCardCnt = m.Label("RewardCardCnt", card, 40, 0, 14, kDark, kPopupDepth + 3);
    GameObject* none = m.At("NoReward", season, 0, 0, false);
    m.Label("Label", none, 0, 0, 14, kDark, kPopupDepth + 3)->set_text(brask::String::New("-"));
    row->NoReward = H(none);
    for (GameObject* view : {win, promote, season})
        row->RewardTypes->Add(H(view));
}

GameObject* RewardInfoPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPRewardInfoPopup", prefabs, 640, 500);
    auto* popup = m.s.Behaviour<game::CPVPRewardInfoPopup>(root);
    GameObject* items = m.At("Items", root, 0, 40, false);
    for (int i = 0; i < 7; ++i)
        RewardInfoRow(m, m.At(("Item" + std::to_string(i)).c_str(), items, 0, 120.0f - 36.0f * i));
    popup->m_Items = H(items);
    GameObject* tabs = m.At("Tabs", root, 0, 210);
    const char* names[] = {"TabWin", "TabPromote", "TabSeason"};
    const char* captions[] = {"ui_pvp_reward_tab_wins", "ui_pvp_reward_tab_promotion", "ui_pvp_reward_tab_season"};
    brask::Ref<zunda::UICheckbox>* fields[] = {&popup->m_WinRadioBtn, &popup->m_PromoteRadioBtn,
                                               &popup->m_SeasonRadioBtn};
    popup->m_ExtraInfos = game::CPVPRewardInfoPopup::ObjectList::New();
    popup->m_Notices = game::CPVPRewardInfoPopup::ObjectList::New();
    GameObject* extras[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // The three tabs 140 wide, 10 apart, and the close button 20 right of the last, all inside
        // the popup's edges.
        GameObject* tab = m.At(names[i], tabs, -230.0f + 150.0f * i, 0);
        auto* box = m.s.Behaviour<zunda::UICheckbox>(tab);
        m.SpriteObject("Bg", tab, "panel", 0, 0, 140, 44, kPopupDepth + 1, Color(0.6f, 0.65f, 0.75f, 1));
        box->checkSprite = m.Sprite("Check", tab, "panel", 0, 0, 140, 44, kPopupDepth + 2, kCard);
        m.Caption("Label", tab, 0, 0, captions[i], 18, Color(1, 1, 1, 1), kPopupDepth + 3);
        box->radioButtonRoot = T(tabs);
        *fields[i] = box;
        extras[i] = m.At(("Extra" + std::to_string(i)).c_str(), root, 0, -140, false);
        popup->m_ExtraInfos->Add(H(extras[i]));
        GameObject* notice = m.At(("Notice" + std::to_string(i)).c_str(), root, 0, 40, false);
        m.Caption("Label", notice, 0, 0, "ui_pvp_reward_not_preseason", 18, kDark, kPopupDepth + 3);
        popup->m_Notices->Add(H(notice));
    }
    GameObject* slider = m.At("SliderTime", root, 0, -190);
    popup->m_ResetSliderTime = m.s.Behaviour<zunda::UISlider>(slider);
    popup->m_ResetSliderTimeLabel = m.Label("LabelTime", slider, 0, 0, 16, kDark, kPopupDepth + 3);
    // The season's reward card, a picture of the season tab's extra line (shown with that tab only).
    popup->m_RewardCardImg = m.Sprite("RewardCardImg", extras[static_cast<int>(game::PVPRewardType::SEASON)], "panel",
                                      240, 0, 40, 40, kPopupDepth + 2);
    GameObject* collect = m.At("BtnPrevSeasonReward", root, -200, -140);
    m.SpriteObject("Bg", collect, "panel", 0, 0, 140, 44, kPopupDepth + 1, kCard);
    m.Caption("Label", collect, 0, 0, "ui_pvp_reward_collect", 18, Color(1, 1, 1, 1), kPopupDepth + 3);
    Button(m.s, collect, root, "ClickGetRewardBtn");
    popup->BtnPrevSeasonRewardTw = m.s.Behaviour<game::TweenAlphaGroup>(collect, false);
    // The close button on a plate of its own colour: on the chosen tab's it read as a fourth tab.
    m.Tap("BtnClose", root, 230, 210, root, "CloseBtnClick", "<@ms_ui_close>", kCloseRed);
    return root;
}

GameObject* GlobeShopPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPGlobeShopPopup", prefabs, 480, 260);
    auto* popup = m.s.Behaviour<game::CPVPGlobeShopPopup>(root);
    popup->LabelDesc = m.Label("LabelDesc", root, 0, 40, 18, kDark, kPopupDepth + 3);
    m.Tap("BtnOk", root, -90, -70, root, "OkBtnClick", "<@ui_buy>");
    m.Tap("BtnCancel", root, 90, -70, root, "CancelBtnClick", "<@ui_ch_button_cancel>");
    return root;
}

GameObject* VictoriesPopup(Maker& m, GameObject* prefabs)
{
    GameObject* root = m.Popup("PVPArenaVictoriesPopup", prefabs, 480, 320);
    auto* popup = m.s.Behaviour<game::CPVPArenaVictoriesPopup>(root);
    popup->LabelVictories = m.Label("LabelVictories", root, -60, 110, 26, kDark, kPopupDepth + 3);
    popup->LabelVictoriesTxt = m.Label("LabelVictoriesTxt", root, 60, 110, 18, kDark, kPopupDepth + 3);
    popup->ParentIncEff = m.IncLine("IncEff", root, 0, 60, kPopupDepth, kDark);
    popup->ParentIncGP = m.IncLine("IncGP", root, 0, 25, kPopupDepth, kDark);
    popup->ParentIncGold = m.IncLine("IncGold", root, 0, -10, kPopupDepth, kDark);
    popup->LabelNextVictories = m.Label("LabelNextVictories", root, 0, -50, 16, kDark, kPopupDepth + 3);
    popup->LabelTime = m.Label("LabelTime", root, 0, -85, 16, kDark, kPopupDepth + 3);
    m.Tap("BtnClose", root, 0, -125, root, "CloseBtnClick", "<@ui_ch_button_confirm>");
    return root;
}

// The arena's ace card picture stands this far in front of its background (a texture of its own,
// drawn over the panel's atlas).
constexpr float kArenaCardImgInFront = -0.25f;
// A rival row's card thumbnail (of the season's thumbnail atlas) stands in front of the row's
// frame, and the beaten rival's cross in front of the thumbnail: the draw calls of two atlases at
// one distance went back to front the other way, the frame's over the thumbnail, hiding all of it.
constexpr float kArenaThumbInFront = -0.25f;
constexpr float kArenaCrossInFront = -0.5f;

void BuildArena(Maker& m, game::GameListLEAGUEInfo* screen, GameObject* arena)
{
    GameObject* panelObj = m.At("PVPArenaUserInfo", arena, -380, -50);
    auto* panel = m.s.Behaviour<game::CPVPArenaUserInfo>(panelObj);
    m.Sprite("Frame", panelObj, "panel", 0, 0, 280, 400, kDepth, kCard);
    panel->SprCardBg = m.Sprite("SprCardBg", panelObj, "panel", 0, 90, 120, 160, kDepth + 1);
    // The ace card's picture over its background: the panel loads it into this texture, whose
    // place (off centre for a card turned left or right) it sets within "CardImgAt".
    GameObject* picture = m.s.Object("CardImg", true, m.At("CardImgAt", panelObj, 0, 90));
    Place(picture, Vector3f(0, 0, kArenaCardImgInFront), Vector3f(120, 160, 1));
    panel->CardImgTexture = m.s.Behaviour<zunda::UITexture>(picture);
    panel->CardImgTexture->mDepth = kDepth + 1;
    panel->SprFrame = m.Sprite("SprFrame", panelObj, "panel", 0, 90, 124, 164, kDepth + 2, Color(1, 1, 1, 0.4f));
    panel->SprPVPIcon = m.Sprite("SprPVPIcon", panelObj, "ball", -100, 170, 30, 30, kDepth + 3);
    panel->LabelName = m.Label("LabelName", panelObj, 0, -20, 20);
    // The streak's count before its caption ("3 wins in a row"), the flame of a running streak
    // after them.
    panel->LabelVictories = m.Label("LabelVictories", panelObj, -52, -60, 26);
    panel->LabelVictories->mPivot = zunda::UIWidget::Pivot::Right;
    m.Caption("LabelVictoriesCaption", panelObj, -44, -60, "ui_pvp_arena_successive", 16)->mPivot =
        zunda::UIWidget::Pivot::Left;
    GameObject* effect = m.At("Effect", panelObj, 100, -60, false);
    m.Sprite("Flame", effect, "ball", 0, 0, 24, 24, kDepth + 3, Color(1, 0.5f, 0.1f, 1));
    panel->ParentEffect = T(effect);
    panel->ParentIncEff = m.IncLine("IncEff", panelObj, 0, -110, kDepth);
    panel->ParentIncGP = m.IncLine("IncGP", panelObj, 0, -140, kDepth);
    panel->ParentIncGold = m.IncLine("IncGold", panelObj, 0, -170, kDepth);
    screen->PVPArenaUserInfo = panel;
    screen->PVPArenaItemList = game::GameListLEAGUEInfo::ArenaItems::New(3);
    for (int i = 0; i < 3; ++i)
    {
        GameObject* itemObj = m.At(("ArenaItem" + std::to_string(i)).c_str(), arena, 120, 100.0f - 125.0f * i);
        auto* item = m.s.Behaviour<game::CPVPArenaItem>(itemObj);
        m.Sprite("Frame", itemObj, "panel", 0, 0, 560, 112, kDepth, kCard);
        item->SprCard = m.Sprite("SprCard", itemObj, "panel", -230, 0, 70, 70, kDepth + 1, Color(0.8f, 0.7f, 0.4f, 1));
        item->SprCard->get_transform()->set_localPosition(KestoEngine::Vector3(-230, 0, kArenaThumbInFront));
        item->SprPVPIcon = m.Sprite("SprPVPIcon", itemObj, "ball", -160, 30, 26, 26, kDepth + 2);
        item->SprCountryIcon =
            m.Sprite("SprCountryIcon", itemObj, "ball", -160, -30, 14, 14, kDepth + 2, Color(1, 1, 1, 1), false);
        // The team's grade, a square badge with its letters.
        item->SprTeamCapacity = m.Sprite("SprTeamCapacity", itemObj, "panel", 220, 30, 24, 24, kDepth + 2);
        item->LabelRank = m.Label("LabelRank", itemObj, -80, 30, 16);
        item->LabelName = m.Label("LabelName", itemObj, -40, 0, 20);
        item->ClubName = m.Label("ClubName", itemObj, -40, -30, 14, Color(0.7f, 0.8f, 1, 1));
        GameObject* tryObj = m.At("Try", itemObj, 180, -10);
        // The try's gold and league points, each after its badge.
        GameObject* gold = m.At("TryGold", tryObj, -40, 0);
        ShowIcon(m.Sprite("Icon", gold, "panel", -kTryIconX, 0, kTryIconSize, kTryIconSize, kDepth + 2),
                 kRewardIconGold);
        m.Label("Label", gold, 0, 0, 16, Color(1, 0.85f, 0.2f, 1));
        GameObject* gp = m.At("TryGP", tryObj, 40, 0);
        ShowIcon(m.Sprite("Icon", gp, "panel", -kTryIconX, 0, kTryIconSize, kTryIconSize, kDepth + 2),
                 kRewardIconGamePoints);
        m.Label("Label", gp, 0, 0, 16, Color(0.6f, 1, 0.6f, 1));
        Button(m.s, tryObj, itemObj, "TryBtnClick");
        GameObject* notTry = m.At("NotTry", itemObj, 180, -10, false);
        GameObject* won = m.At("NotTryWin", notTry, 0, 0, false);
        m.Caption("Label", won, 0, 0, "ui_pvp_arena_win", 18, Color(1, 0.85f, 0.2f, 1));
        GameObject* lost = m.At("NotTryLose", notTry, 0, 0, false);
        m.Caption("Label", lost, 0, 0, "ui_pvp_arena_lose", 18, Color(0.9f, 0.3f, 0.3f, 1));
        item->ParentTry = T(tryObj);
        item->ParentTryGold = T(gold);
        item->ParentTryGP = T(gp);
        item->ParentNotTry = T(notTry);
        item->ParentNotTryWin = T(won);
        item->ParentNOtTryLose = T(lost);
        // A beaten rival's card is crossed out in red.
        // The cross is of the frame's atlas: on a panel of its own, so its draw call is not the frame's.
        GameObject* cross = m.At("CardX", itemObj, -230, 0, false);
        Place(cross, Vector3f(-230, 0, kArenaCrossInFront), Vector3f(1, 1, 1));
        m.s.Behaviour<zunda::UIPanel>(cross);
        m.Sprite("Cross", cross, kCrossSprite, 0, 0, 60, 60, kDepth + 3, Color(0.9f, 0.2f, 0.2f, 1));
        item->CardXObject = H(cross);
        item->AlphaObjects = game::CPVPArenaItem::ObjectArray::New(2);
        (*item->AlphaObjects)[0] = item->SprCard->get_gameObject();
        (*item->AlphaObjects)[1] = item->LabelName->get_gameObject();
        (*screen->PVPArenaItemList)[static_cast<uintptr_t>(i)] = item;
    }
    screen->ParentArenaPopup = T(m.At("ArenaPopups", arena, 0, 0));
}

// A panel of its own in front of the lobby the sub-scene is loaded into, so that the lobby's
// pictures do not draw over the screen's.
void FrontPanel(Maker& m, GameObject* go, float y)
{
    constexpr float kFront = -20;
    Place(go, Vector3f(0, y, kFront), Vector3f(1, 1, 1));
    m.s.Behaviour<zunda::UIPanel>(go);
}

// A tap area of the given size on `go`.
void TapArea(Maker& m, GameObject* go, float w, float h)
{
    auto* box = static_cast<BoxCollider*>(m.s.Component(go, ClassID(BoxCollider)));
    box->SetSize(Vector3f(w, h, 0));
    box->SetIsTrigger(true);
}

// A mode radio button of the title bar: its frame, the checked mark and caption.
zunda::UICheckbox* Radio(Maker& m, const char* name, GameObject* parent, float x, const char* key)
{
    GameObject* go = m.At(name, parent, x, 0);
    auto* box = m.s.Behaviour<zunda::UICheckbox>(go);
    // Neither starts checked: the page the screen opens on checks its own, and a box starting
    // checked would report itself and switch the mode before the screen is shown.
    box->startsChecked = false;
    m.SpriteObject("Bg", go, "panel", 0, 0, 140, 44, kDepth + 1, Color(0.35f, 0.4f, 0.52f, 1));
    box->checkSprite = m.Sprite("Check", go, "panel", 0, 0, 140, 44, kDepth + 2, Color(0.95f, 0.7f, 0.2f, 1));
    m.Caption("Label", go, 0, 0, key, 18, kLight, kDepth + 3);
    box->radioButtonRoot = T(parent);
    TapArea(m, go, 140, 44);
    return box;
}

// The title bar (sliding in from above): the back button, the two mode radio buttons and the
// league page's tier and score. Gives the bar's slide.
zunda::TweenPosition* TitleBar(Maker& m, game::GameListLEAGUEInfo* screen, GameObject* root, GameObject* screenObj)
{
    // Below the lobby's top user info, which stays where it is.
    constexpr float kY = 220;
    GameObject* bar = m.At("TitleBar", root, 0, kY);
    FrontPanel(m, bar, kY);
    auto* slide = m.s.Behaviour<zunda::TweenPosition>(bar, false);
    slide->from = KestoEngine::Vector3(0, kY + 80, -20);
    slide->to = KestoEngine::Vector3(0, kY, -20);
    slide->duration = 0.25f;
    screen->ParentTitleBar = T(bar);
    m.Sprite("Bg", bar, "panel", 0, 0, 1136, 56, kDepth, kTitleBand);
    m.Tap("BtnBack", bar, -480, 0, screenObj, "BackBtnClick", "<@ui_management_select_back>");
    GameObject* radios = m.At("Radios", bar, -200, 0);
    screen->BtnRadioArena = Radio(m, "BtnRadioArena", radios, -75, "ui_pvp_main_title");
    screen->BtnRadioLeague = Radio(m, "BtnRadioLeague", radios, 75, "ui_match_ui_league");
    GameObject* top = m.At("TopInfo", bar, 360, 0);
    // The tier's name, then the score after its caption: the tier reads as the league's, the
    // figure as its points.
    m.Label("LabelLeague", top, -120, 0, 20, Color(1, 0.85f, 0.3f, 1));
    m.Caption("Caption", top, 20, 0, "ui_pvp_league_points");
    m.Label("LabelPoint", top, 120, 0, 20);
    screen->ParentTopInfo = T(top);
    return slide;
}

// One side of the next pairing: the thumbnail, the name and the team's rating.
void PairingSide(Maker& m, GameObject* parent, const char* name, float x)
{
    GameObject* side = m.At(name, parent, x, 0);
    m.Sprite("SprThumb", side, "panel", -70, 0, 50, 50, kDepth + 2, Color(0.8f, 0.7f, 0.4f, 1));
    m.Label("LabelName", side, 20, 10, 18);
    m.Sprite("SprTeamCapacity", side, "RankMark_d", 20, -16, 22, 22, kDepth + 2);
}

// The run panel's two stacked buttons: their height and their middles' distance from the panel's.
constexpr float kRunSideHeight = 36;
constexpr float kRunSideY = 22;

// The league page's run panel: the tier and stage, the next pairing with the battle button while
// the run goes on, the reset button once it has ended, and the ranking and reward buttons.
void RunPanel(Maker& m, game::GameListLEAGUEInfo* screen, GameObject* league, GameObject* screenObj)
{
    GameObject* info = m.At("LeagueInfo", league, 0, 140);
    screen->ParentLeagueInfo = T(info);
    m.Sprite("Frame", info, "panel", 0, 0, 1120, 96, kDepth - 2, kCard);
    m.Sprite("BackgroundLayer", info, "results_layerPopupBg_blue", 0, 0, 1110, 86, kDepth - 1);
    m.Sprite("SprLeague", info, "pvpCon_Bronze", -520, 0, 40, 40, kDepth + 2);
    m.Label("LabelLeague", info, -440, 14, 20, Color(1, 0.85f, 0.3f, 1));
    m.Label("LabelStage", info, -440, -16, 18);
    GameObject* start = m.At("GroupStart", info, 0, 0);
    GameObject* battle = m.At("BattleInfo", start, 0, 0);
    PairingSide(m, battle, "LeftInfo", -230);
    m.Caption("LabelVs", battle, -60, 0, "ui_pvp_vs", 22, Color(1, 0.5f, 0.3f, 1));
    PairingSide(m, battle, "RightInfo", 60);
    m.Tap("BtnBattle", start, 250, 0, screenObj, "BattleStartBtnClick", "<@ui_pvp_battle>");
    GameObject* reset = m.At("GroupReset", info, 0, 0, false);
    m.Tap("BtnReset", reset, 250, 0, screenObj, "BattleResetBtnClick", "<@ui_pvp_again>");
    // The ranking and reward buttons one over the other at the panel's right end, lower than the
    // others so that the two stand apart and within the panel's frame (at 44 they touched each
    // other and the frame's edges).
    m.Tap("BtnRanking", info, 400, kRunSideY, screenObj, "ShowPVPRankingBtnClick", "<@ui_pvp_ranking>", kCard,
          kRunSideHeight);
    GameObject* reward = m.Tap("BtnReward", info, 400, -kRunSideY, screenObj, "ShowRewardBtnClick", "<@ui_pvp_rewards>",
                               kCard, kRunSideHeight);
    // The reward button blinks while last season's reward waits to be claimed.
    screen->BtnPrevSeasonRewardTw = m.s.Behaviour<game::TweenAlphaGroup>(reward, false);
}

// The arena page's refresh and victories buttons.
void ArenaButtons(Maker& m, GameObject* arena, GameObject* screenObj)
{
    m.Tap("BtnRefresh", arena, 400, -290, screenObj, "ArenaRefreshBtnClick", "<@ui_pvp_refresh>");
    m.Tap("BtnVictories", arena, 120, -290, screenObj, "VictoriesInfoBtnClick", "<@ui_pvp_streak>");
}
} // namespace

void BuildPvpCard(SceneObjects& scene, GameObject* root)
{
    auto* card = scene.Behaviour<game::SubScene_PVP>(root);
    const PatchScreen art = BuildLevelArt(scene);
    AddScreenBackdrop(scene, art, root, kBackdrop);
    Maker m(scene, art);
    GameObject* screenObj = m.At("PVPLeagueInfo", root, 0, 0);
    FrontPanel(m, screenObj, 0);
    auto* screen = scene.Behaviour<game::GameListLEAGUEInfo>(screenObj);
    card->PVPLeagueInfo = screen;
    card->ParentTitleBar = TitleBar(m, screen, root, screenObj);
    GameObject* league = m.At("PVPLeague", screenObj, 0, 0);
    GameObject* arena = m.At("PVPArena", screenObj, 0, 0, false);
    screen->ParentPVPLeague = T(league);
    screen->ParentPVPArena = T(arena);
    RunPanel(m, screen, league, screenObj);
    BuildBracket(m, screen, league);
    // The league page puts some of its popups at local position zero (the standings, the reward
    // information): the popups' parent stands in front of the bracket, whose rows would otherwise
    // draw over them.
    GameObject* leaguePopups = m.At("LeaguePopups", league, 0, 0);
    Place(leaguePopups, Vector3f(0, 0, kLeaguePopupsInFront), Vector3f(1, 1, 1));
    screen->ParentLeaguePopup = T(leaguePopups);
    BuildArena(m, screen, arena);
    ArenaButtons(m, arena, screenObj);
    GameObject* prefabs = m.At("Prefabs", screenObj, 0, 0, false);
    screen->PrefabRankingPopup = H(RankingPopup(m, prefabs));
    screen->PrefabRewardPopup = H(RewardPopup(m, prefabs));
    screen->PrefabAwayWinPopup = H(AwayWinPopup(m, prefabs));
    screen->PrefabPromoteRewardPopup = H(PromoteRewardPopup(m, prefabs));
    screen->PrefabRewardInfoPopup = H(RewardInfoPopup(m, prefabs));
    screen->PrefabGlobeShopPopup = H(GlobeShopPopup(m, prefabs));
    screen->PrefabArenaVictoriesPopup = H(VictoriesPopup(m, prefabs));
}
} // namespace content
